#pragma once
#include <QColor>

// Colours are stored as signed numbers of 0x00BBGGRR (red in the low byte);
// 0xFF0000nn names system colour nn (5 is the window background).
namespace colours {
constexpr int kWindowBackground = -16777211; // 0xFF000005
QColor toQColor(int stored);
int fromQColor(const QColor &c);
} // namespace colours
