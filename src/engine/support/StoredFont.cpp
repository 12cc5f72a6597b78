#include "StoredFont.h"

#include <algorithm>
#include <cstdlib>

QFont storedFont(const QString &family, int height)
{
    QFont font;
    if (!family.trimmed().isEmpty())
        font.setFamily(family.trimmed());
    const int pixels = std::abs(height);
    font.setPixelSize(pixels < 6 || pixels > 96 ? 13 : pixels);
    return font;
}
