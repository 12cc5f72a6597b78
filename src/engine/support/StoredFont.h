#pragma once
#include <QFont>
#include <QString>

// A font as the settings file keeps it: a family name and a height in
// pixels, negative when it is the character height without leading (both
// are taken as the pixel size here). A height that no one can read (0, or a
// damaged file's 5000) falls back to a readable size.
QFont storedFont(const QString &family, int height);
