/*
 * Converts stored colour numbers to QColor and back. A system colour is looked up in the current
 * palette, so converting it back gives a plain colour number, not the system one.
 */
#include "Colours.h"
#include <QGuiApplication>
#include <QPalette>

namespace colours {

QColor toQColor(int stored)
{
    const quint32 v = static_cast<quint32>(stored);
    if ((v & 0xFF000000u) == 0xFF000000u) {
        // Without a GUI application, index 8 becomes black and every other index white.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return (v & 0xFFu) == 8 ? QColor(Qt::black) : QColor(Qt::white); // no desktop palette to ask
        const QPalette pal = QGuiApplication::palette();
        switch (v & 0xFFu) {
        case 5: return pal.color(QPalette::Base);           // window background
        case 15: return pal.color(QPalette::Button);        // button face
        case 8: return pal.color(QPalette::Text);           // window text
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is the low byte: 0x000000FF gives (255, 0, 0).
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int fromQColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace colours
