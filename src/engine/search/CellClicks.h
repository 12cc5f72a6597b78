#pragma once
#include <QString>

// Which search a click on a cell of the log table or the results table starts.
namespace cellclicks {

enum class Action { None, Band, Call, Mode, Grid, Comments, Iota, Sig, SigInfo, QslCard };

// The texts the searches looked for last (the search boxes).
struct Current
{
    QString band, call, mode, grid, comments, iota;
};

// With [Log page] "Second try", clicking a cell that holds what its search
// already shows does nothing.
Action forLogCell(int column, const QString &cell, const Current &current, bool secondTry);
Action forResultCell(int column);
// The last clicked column kind ("B", "C", "M", "G", "O", "I", "S", "P"); empty for others.
QChar columnKind(int column);

} // namespace cellclicks
