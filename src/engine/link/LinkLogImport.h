#pragma once
#include <QString>

class LogTable;

// Reads the text log of the link program (linkformat) or of a park-activation
// logger into a table of the log layout. The first line is a heading.
// Returns the number of records read; -1 when the file cannot be read.
int importlinklog(LogTable &grid, const QString &path, bool linkformat);
