/*
 * Builds a QFont from stored settings; a blank family leaves Qt's default in place, and the style
 * bits switch on bold, italic, underline and strike-out.
 */
#include "StoredFont.h"

#include <algorithm>
#include <cstdlib>

QFont storedFont(const QString &family, int height, int style)
{
    QFont font;
    if (!family.trimmed().isEmpty())
        font.setFamily(family.trimmed());
    const int pixels = std::abs(height);
    font.setPixelSize(pixels < 6 || pixels > 96 ? 13 : pixels);
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    return font;
}
