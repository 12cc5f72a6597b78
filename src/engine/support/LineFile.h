#pragma once
#include <QStringList>

// Lists and notes kept as text files, one entry a line.

// The lines of a text file, UTF-8 or, where that does not fit, Latin-1;
// without line-end characters and without the empty line after the last
// line end. Empty for a missing file and for one far larger than any list.
QStringList readLinesFile(const QString &path);

// Writes the lines in UTF-8, each ended by "\n": the file is replaced whole
// or not at all.
bool writeLinesFile(const QString &path, const QStringList &lines);
