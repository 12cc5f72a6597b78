#pragma once
#include <QFont>
#include <QString>

// A font as the settings file keeps it: a family name and a height in
// pixels, negative when it is the character height without leading (both
// are taken as the pixel size here). A height that no one can read (0, or a
// damaged file's 5000) falls back to a readable size.
// `style` is the stored bit set: 1 bold, 2 italic, 4 underline, 8 strike-out.
QFont storedFont(const QString &family, int height, int style = 0);
