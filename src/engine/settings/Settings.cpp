#include "Settings.h"
#include "support/Dialogs.h"

// Temporary in-memory store; the file engine replaces it.
struct Settings::Impl
{
    QHash<QString, QVariant> values;
};

static QString norm(QStringView s, QStringView k)
{
    return s.trimmed().toString().toLower() + u'\x1f' + k.trimmed().toString().toLower();
}

Settings::Settings(Dialogs &dialogs, QObject *parent) : QObject(parent), d(new Impl), m_dialogs(dialogs) {}
Settings::~Settings() { delete d; }

void Settings::setProgramDirectory(const QString &dir, const QString &programName)
{
    m_programDirectory = dir.endsWith('/') ? dir : dir + '/';
    m_settingsFile = m_programDirectory + programName + ".ini";
}

void Settings::setdefaults()
{
    d->values.clear();
    setText(u"Station", u"Mycall", "CALLSIGN");
    setText(u"Station", u"Mygrid", "GRID");
    setFlag(u"Log page", u"Ignore seconds", true);
    setFlag(u"Grid count", u"Flagbymode", true);
    setText(u"Grid count", u"Flabymode", "FT8");
    setText(u"Grid", u"Grid to filter", "RR73");
    setFlag(u"Controls", u"Save Session Stats", true);
    setFlag(u"Log page", u"Uptime", true);
    setText(u"Files", u"Current logfile", m_programDirectory + "Logs/q7xyz_log.adi");
    setText(u"Files", u"WSJT logfile", m_programDirectory + "q7abc_log.adi");
    setText(u"Files", u"JTDX logfile", m_programDirectory + "q7abc_log.adi");
    setText(u"Directory", u"Files", m_programDirectory + "Files");
}

QString Settings::text(QStringView s, QStringView k) const { return d->values.value(norm(s, k)).toString(); }
int Settings::integer(QStringView s, QStringView k) const { return d->values.value(norm(s, k)).toInt(); }
bool Settings::flag(QStringView s, QStringView k) const { return d->values.value(norm(s, k)).toBool(); }
void Settings::setText(QStringView s, QStringView k, const QString &v) { d->values.insert(norm(s, k), v); }
void Settings::setInteger(QStringView s, QStringView k, int v) { d->values.insert(norm(s, k), v); }
void Settings::setFlag(QStringView s, QStringView k, bool v) { d->values.insert(norm(s, k), v); }
bool Settings::isKnown(QStringView s, QStringView k) const { return d->values.contains(norm(s, k)); }
bool Settings::loadsettings() { return true; }
bool Settings::savesettings(QString *) { return true; }
void Settings::loadcardlayout(const QString &) {}
bool Settings::savecardlayout(const QString &, QString *) { return true; }
