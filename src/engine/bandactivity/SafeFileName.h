#pragma once
#include <QString>

// A file name made from a call that came off the air stays in its folder: as
// with QSL card names every "/" is written "-", and so is "\"; runs of dots
// (".." and longer) become dashes; control characters go.
QString safeFileStem(const QString &call);
