#pragma once
#include <QString>

namespace safecopy {

struct Result
{
    bool ok = false;
    QString error; // why not, in the system's words
};

// Copies `source` over `target` so that `target` is at every moment either
// its old self or a whole copy: the bytes go to a temporary file beside it,
// which then takes its name. A failure leaves both files as they were. The
// copy keeps the source's last-write time, so later date comparisons see the
// source's date, as a copy on the operator's own file manager would.
Result replaceFile(const QString &source, const QString &target);

} // namespace safecopy
