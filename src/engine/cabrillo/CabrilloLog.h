#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class LogTable;
class ModeList;
class QsoRecord;
class Settings;

namespace cabrillo {

// What the Cabrillo window holds: the station and contest data of the log.
struct Header
{
    QString name, address, fileName, mycall, contest, section, score, club, sentText, operators;
    QString category, band, power, mode, overlay; // the category boxes
    int logFormat = 0;
    QStringList soapbox;
};

constexpr int kSentTextWidth = 20;
inline constexpr const char *kCreatedBy = "TAV log v  6.37.60";

// The contest's log format number: 1 ARRL-DX, 2 CQ-WAZ, 3 CQ-WPX, 6 OCEA..., else 0.
int logFormatFor(const QString &contest);
// The five category boxes as one text for "Cabrillo.ini".
QString categoryText(const Header &h);
// A stored category text back into the boxes; fewer words leave or empty boxes.
void splitCategory(const QString &stored, Header &h);

// The header lines, "START-OF-LOG: <version>" first.
QStringList headerLines(const Header &h, const QString &version = QStringLiteral("2.0"));

// One QSO line; `sentExchange` stands in when the record has no sent exchange.
QString qsoLine(const QsoRecord &qso, const QString &mycall, const QString &sentExchange);
// The frequency field: kHz below 30 MHz, the band's designator above; the
// band's lower edge when the record has no frequency.
QString frequencyField(const QString &freqMhz, const QString &band);
// CW, PH, FM, RY or DG for an ADIF mode.
QString modeField(const QString &adifMode);

// The whole log: header with START-OF-LOG 3.0, a QSO line for every record
// that is not marked deleted and that `accepts` lets through, END-OF-LOG.
struct LogLines
{
    QStringList lines;
    int qsos = 0;
};
LogLines logLines(const Header &h, const LogTable &table, int logcount, const ModeList &modes,
                  const std::function<bool(const QsoRecord &)> &accepts = {});

// True when the lines hold text outside ASCII (written as UTF-8).
bool hasNonAscii(const QStringList &lines);

struct WriteResult
{
    bool ok = false;
    bool existed = false; // refused: the file was there already
    QString error;
};
// Writes the lines as a new file, whole or not at all; an existing file is
// never touched.
WriteResult writeNewFile(const QString &path, const QStringList &lines);

// A name without any "." gets ".log".
QString withLogExtension(const QString &path);

// "Cabrillo.ini" and "soapbox.txt": where they live and what they hold.
class HeaderStore
{
public:
    HeaderStore(QString iniPath, QString soapboxPath)
        : m_ini(std::move(iniPath)), m_soapbox(std::move(soapboxPath)) {}
    // The program folder's "Cabrillo.ini", the data files folder's "soapbox.txt".
    static HeaderStore forSettings(const Settings &settings);

    QString iniPath() const { return m_ini; }
    QString soapboxPath() const { return m_soapbox; }

    // Every key read with the field's present text as default.
    void LoadCabrilloheader(Header &h) const;
    // Stores every field and the soapbox; false with a reason on failure.
    bool store(const Header &h, QString *error = nullptr) const;

private:
    QString m_ini, m_soapbox;
};

} // namespace cabrillo
