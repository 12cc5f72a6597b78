/*
 * Maps a clicked column to the search it starts, and to the letter that stands for that column.
 * Nothing is searched or remembered here; the caller passes in the current search texts and acts
 * on the result.
 */
#include "CellClicks.h"
#include "core/LogColumns.h"

using namespace logcols;

namespace cellclicks {

Action forLogCell(int column, const QString &cell, const Current &current, bool secondTry)
{
    // The match is exact, including case: with `secondTry` set, a click on "20" while the band box
    // holds "20" gives None, while "40" starts a band search.
    auto unlessSame = [&](Action a, const QString &now) { return secondTry && cell == now ? Action::None : a; };
    switch (column) {
    case colband: return unlessSame(Action::Band, current.band);
    case colcall: return unlessSame(Action::Call, current.call);
    case colmode: return unlessSame(Action::Mode, current.mode);
    case colgrid: return unlessSame(Action::Grid, current.grid);
    case colcomments: return unlessSame(Action::Comments, current.comments);
    case coliota: return unlessSame(Action::Iota, current.iota);
    // Current has no text for these three columns, so `secondTry` does not affect them; only an
    // empty cell stops them.
    case colsig: return cell.isEmpty() ? Action::None : Action::Sig;
    case colsiginfo: return cell.isEmpty() ? Action::None : Action::SigInfo;
    case colqslrx: return cell.isEmpty() ? Action::None : Action::QslCard;
    default: return Action::None;
    }
}

Action forResultCell(int column)
{
    switch (column) {
    case colband: return Action::Band;
    case colcall: return Action::Call;
    case colmode: return Action::Mode;
    case colgrid: return Action::Grid;
    default: return Action::None;
    }
}

QChar columnKind(int column)
{
    switch (column) {
    case colband: return u'B';
    case colcall: return u'C';
    case colmode: return u'M';
    case colgrid: return u'G';
    case colcomments: return u'O';
    case coliota: return u'I';
    case colsig: return u'S';
    case colsiginfo: return u'P';
    default: return QChar();
    }
}

} // namespace cellclicks
