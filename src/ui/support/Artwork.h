#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures drawn by the program itself, so it ships no image files for them.
namespace artwork {
QPixmap dialogBanner(const QSize &size);
QIcon appIcon();
QPixmap splash(const QSize &size);
} // namespace artwork
