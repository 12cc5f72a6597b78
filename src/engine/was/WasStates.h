#pragma once
#include <QString>
#include <QStringList>
#include <array>

// The fifty states of the award, their call areas and the marks a state
// holds on a band.
namespace was {

inline constexpr int kStateCount = 50;
inline constexpr int kAreaCount = 10;

// Row order of the award grid: state n (1..50) is row n.
const QStringList &stateCodes();
// 1..50, or 0 for a text that is not a state code.
int stateNumber(QStringView code);

struct CallArea
{
    const char *name; // "W1" … "W0"
    QStringList states;
};
const std::array<CallArea, kAreaCount> &callAreas();

// Ordered by how far a state has come: a mark is only ever raised by the
// station's own traffic.
enum class Mark { Needed = 0, Heard = 1, Worked = 2, Qsled = 3 };
// "", "H", "W", "Q"; any other text reads as needed.
Mark markOf(QStringView cell);
QString markText(Mark mark);
// A cell that holds a text that is none of the marks (drawn as an error).
bool isForeignText(QStringView cell);

// What UpdateWAS is asked to do.
enum class Hwq { Heard = 0, Worked = 1, Confirmed = 2, Reset = 3 };

// The band list's built-in items and the grid's band columns.
const QStringList &defaultBands();
const QStringList &gridBands();

// QSL received letters that confirm a QSO (cards, eQSL, bureau, manager,
// paper card, direct, online log).
bool isQslReceived(QStringView letter);

} // namespace was
