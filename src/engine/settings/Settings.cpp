/*
 * Keeps the program's settings in memory as typed values found by section and key, and moves them
 * to and from INI files. The constructor makes one entry for each key of the table and fills in
 * defaults; names outside the table are appended behind them when the file or a setter brings
 * them. Entries refer to value slots by number, so two names can share one value. Setters and file
 * reading both end in storeText or storeNumber, which convert, limit and signal changes. Saving
 * first loads the target file and then lays the values over it, which keeps its other lines.
 */
#include "Settings.h"
#include "IniFile.h"
#include "SettingsKeys.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/ProgramPaths.h"
#include <QDir>
#include <QStandardPaths>
#include <deque>
#include <utility>
#include <unordered_map>
#include <vector>

namespace {

bool isNumeric(SettingType t)
{
    // Decides which half of a slot holds the value: number for these types, text for the other
    // two.
    return t != SettingType::Text && t != SettingType::Date;
}

// A (section, key) pair seen through views, so lookups allocate nothing.
struct NameView
{
    QStringView section;
    QStringView key;
};

struct NameHash
{
    static std::size_t fold(std::size_t h, QStringView s)
    {
        for (QChar c : s) {
            char16_t u = c.unicode();
            // Case is folded here because the map needs names that NameEq calls equal to hash
            // alike. A change to the folding on one side must be made on the other as well.
            u = u < 128 ? (u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u) : c.toCaseFolded().unicode();
            h = (h ^ u) * 1099511628211ull;
        }
        return h;
    }
    std::size_t operator()(const NameView &n) const
    {
        // The section's hash, multiplied by 31, seeds that of the key. Without the multiplication
        // "ab" with "c" would collide with "a" with "bc".
        return fold(fold(14695981039346656037ull, n.section) * 31, n.key);
    }
};

struct NameEq
{
    // Names are ASCII nearly always; the general comparison is the fallback.
    static bool same(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return a.compare(b, Qt::CaseInsensitive) == 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            char16_t x = a[i].unicode();
            char16_t y = b[i].unicode();
            if (x == y)
                continue;
            if (x >= 128 || y >= 128)
                return a.compare(b, Qt::CaseInsensitive) == 0;
            x = x >= 'A' && x <= 'Z' ? char16_t(x + 32) : x;
            y = y >= 'A' && y <= 'Z' ? char16_t(y + 32) : y;
            if (x != y)
                return false;
        }
        return true;
    }
    bool operator()(const NameView &a, const NameView &b) const
    {
        return same(a.section, b.section) && same(a.key, b.key);
    }
};

QDate parseDate(const QString &text)
{
    // The program's own format goes first; the second pattern has the day before the month. When
    // neither fits, the result is an invalid date, which callers must test for.
    QDate d = QDate::fromString(text, QString::fromLatin1(Settings::kDateFormat));
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return d;
}

} // namespace

// One name of a setting. The value is not held here but in Impl::values under slot, so entries
// with the same slot always show the same value.
struct Settings::Entry
{
    const SettingKey *def = nullptr; // null for keys the program does not know
    QString section;                 // as written
    QString key;                     // as written, leading blank included
    QString sectionName;             // trimmed
    QString keyName;                 // trimmed
    // This type and the zero capacity are what a name outside the table keeps: plain text that
    // storeText does not cut.
    SettingType type = SettingType::Text;
    int capacity = 0;
    int slot = 0;
    int twin = -1; // the other key sharing this value
};

struct Settings::Impl
{
    // Only the half that fits the entry's type is used; the other keeps its initial value.
    struct Slot
    {
        QString text;
        int number = 0;
    };
    std::deque<Entry> entries; // registry first, in write order; a deque keeps the views valid
    std::vector<Slot> values; // one per setting; two names of one setting share
    // The map's keys are views into sectionName and keyName of the stored entries, so those two
    // strings must not be changed once an entry is added.
    std::unordered_map<NameView, int, NameHash, NameEq> index;
    std::size_t registryCount = 0;

    int add(Entry e)
    {
        e.sectionName = e.section.trimmed();
        e.keyName = e.key.trimmed();
        entries.push_back(std::move(e));
        const int at = int(entries.size() - 1);
        const Entry &stored = entries.back();
        // Indexed only after the push, so the views refer to the strings in the deque and not to
        // the parameter that was moved from. For a name already present, emplace leaves the
        // earlier index entry in place.
        index.emplace(NameView{stored.sectionName, stored.keyName}, at);
        return at;
    }
    Entry *find(QStringView section, QStringView key)
    {
        const auto it = index.find(NameView{section.trimmed(), key.trimmed()});
        return it == index.end() ? nullptr : &entries[std::size_t(it->second)];
    }
};

Settings::Settings(Dialogs &dialogs, QObject *parent) : QObject(parent), d(new Impl), m_dialogs(dialogs)
{
    const auto keys = settingskeys::all();
    for (const SettingKey &k : keys) {
        Entry e;
        e.def = &k;
        e.section = QString::fromLatin1(k.section);
        e.key = QString::fromLatin1(k.key);
        e.type = k.type;
        e.capacity = k.capacity;
        e.slot = int(d->values.size());
        d->values.emplace_back();
        d->add(std::move(e));
    }
    d->registryCount = d->entries.size();
    // A repeated name adds an entry but no index element, so the two sizes then differ.
    Q_ASSERT_X(d->index.size() == d->registryCount, "Settings", "a key is listed twice");
    // A few keys are two names of one setting and share its value.
    for (std::size_t i = 0; i < d->registryCount; ++i) {
        Entry &e = d->entries[i];
        if (!e.def->sameAs)
            continue;
        // The link has the form "section|key". This entry gives up its own slot for that of the
        // other one, and each records the other as twin so that notify can report both names.
        const QString link = QString::fromLatin1(e.def->sameAs);
        const qsizetype bar = link.indexOf(u'|');
        const auto it = d->index.find(NameView{QStringView(link).left(bar), QStringView(link).mid(bar + 1)});
        Q_ASSERT(it != d->index.end());
        Entry &other = d->entries[std::size_t(it->second)];
        e.slot = other.slot;
        e.twin = it->second;
        other.twin = int(i);
    }
    // Defaults are expanded with the program directory known at this moment. setProgramDirectory
    // does not expand them again, so values built from it need another setdefaults after that
    // call.
    setdefaults();
}

Settings::~Settings()
{
    delete d;
}

void Settings::setProgramDirectory(const QString &dir, const QString &programName)
{
    // With "/opt/app" and the name "prog" the settings file becomes "/opt/app/prog.ini"; a slash
    // already there is not doubled.
    m_programDirectory = dir.endsWith('/') ? dir : dir + '/';
    m_settingsFile = m_programDirectory + programName + ".ini";
}

QString Settings::expandDefault(const char *value) const
{
    QString v = QString::fromLatin1(value);
    if (!v.contains(u'{'))
        return v;
    v.replace(QLatin1String("{pd}"), m_programDirectory);
    v.replace(QLatin1String("{sounds}"), m_programDirectory + QLatin1String("Sounds/"));
    v.replace(QLatin1String("{home}"), QDir::homePath() + u'/');
    v.replace(QLatin1String("{today}"), QDate::currentDate().toString(QString::fromLatin1(kDateFormat)));
    // Takes the grid in force now. As setdefaults goes in table order, the grid's own default is
    // seen here only when its key stands before the one being expanded.
    v.replace(QLatin1String("{mygrid}"), text(keys::stationMygrid));
    const qsizetype exe = v.indexOf(QLatin1String("{exe:"));
    if (exe >= 0) {
        const qsizetype end = v.indexOf(u'}', exe);
        // For "{exe:abc}" exe is 0 and end is 8: mid(5, 3) gives "abc", and the replacement below
        // removes all 9 characters. A program that is not found leaves its bare name.
        const QString name = v.mid(exe + 5, end - exe - 5);
        const QString found = QStandardPaths::findExecutable(name);
        v.replace(exe, end - exe + 1, found.isEmpty() ? name : found);
    }
    return v;
}

void Settings::setdefaults()
{
    for (std::size_t i = 0; i < d->registryCount; ++i) {
        Entry &e = d->entries[i];
        // Second names are passed over, since their shared slot is filled through the entry they
        // point to.
        if (!e.def->sameAs)
            storeText(e, expandDefault(e.def->defaultValue));
    }
}

void Settings::resetToDefault(QStringView section, QStringView key)
{
    Entry *e = find(section, key);
    // Does nothing for a name outside the table or for a second name; a shared value is reset
    // through the name that carries the default.
    if (e && e->def && !e->def->sameAs)
        storeText(*e, expandDefault(e->def->defaultValue));
}

// --- values ---------------------------------------------------------------

Settings::Entry *Settings::find(QStringView section, QStringView key) const
{
    return d->find(section, key);
}

namespace {
void stopOnUnknownKey(QStringView section, QStringView key)
{
#ifndef NDEBUG
    // A debug build ends the program here, so a mistyped key shows at its first read. With NDEBUG
    // the read goes on and gives empty text or 0.
    qFatal("Setting [%s] \"%s\" is in no key table", qPrintable(section.toString()), qPrintable(key.toString()));
#else
    qWarning("Setting [%s] \"%s\" is in no key table", qPrintable(section.toString()), qPrintable(key.toString()));
#endif
}
Settings::UnknownKeyHandler g_unknownKeyHandler = &stopOnUnknownKey;
} // namespace

Settings::UnknownKeyHandler Settings::setUnknownKeyHandler(UnknownKeyHandler handler)
{
    // Returns the former handler so a caller can put it back; null restores the built-in one. The
    // handler is one global, shared by all Settings objects.
    return std::exchange(g_unknownKeyHandler, handler ? handler : &stopOnUnknownKey);
}

Settings::Entry *Settings::findToRead(QStringView section, QStringView key) const
{
    Entry *e = d->find(section, key);
    // Only reads by value go through this report. Setters create the name instead, and isKnown,
    // keyInfo and the URL methods use the silent find.
    if (!e)
        g_unknownKeyHandler(section, key);
    return e;
}

Settings::Entry &Settings::findOrCreate(QStringView section, QStringView key)
{
    if (Entry *e = d->find(section, key))
        return *e;
    Entry e;
    e.section = section.toString();
    e.key = key.toString();
    e.slot = int(d->values.size());
    // Growing the vector can move the slots, so a Slot reference must not be held across this
    // call. Entry references stay valid, because the deque only grows at its end.
    d->values.emplace_back();
    return d->entries[std::size_t(d->add(std::move(e)))];
}

QString Settings::entryText(const Entry &e) const
{
    const Impl::Slot &s = d->values[std::size_t(e.slot)];
    return isNumeric(e.type) ? QString::number(s.number) : s.text;
}

void Settings::notify(const Entry &e)
{
    emit changed(e.sectionName, e.keyName);
    // Listeners may follow either name of a shared setting, so a change through one is signalled
    // for both.
    if (e.twin >= 0) {
        const Entry &t = d->entries[std::size_t(e.twin)];
        emit changed(t.sectionName, t.keyName);
    }
}

void Settings::storeText(Entry &e, const QString &value)
{
    if (isNumeric(e.type)) {
        // Text that is no integer leaves the number in force, without a signal.
        if (const auto n = IniFile::parseInteger(value))
            storeNumber(e, *n);
        return;
    }
    const QString v = e.capacity > 0 ? value.left(e.capacity) : value;
    Impl::Slot &s = d->values[std::size_t(e.slot)];
    // Compared after cutting to capacity, so a longer text with the same kept part counts as no
    // change and sends no signal.
    if (s.text == v)
        return;
    s.text = v;
    notify(e);
}

void Settings::storeNumber(Entry &e, int value)
{
    // storeText and storeNumber pass a value to each other by type. Both ask isNumeric about the
    // same entry, so a value is handed over once at most.
    if (!isNumeric(e.type)) {
        storeText(e, QString::number(value));
        return;
    }
    // Reduced to 0 or 1 before the comparison, so storing 5 over a set flag is no change.
    if (e.type == SettingType::Flag)
        value = value != 0 ? 1 : 0;
    Impl::Slot &s = d->values[std::size_t(e.slot)];
    if (s.number == value)
        return;
    s.number = value;
    notify(e);
}

QString Settings::text(QStringView section, QStringView key) const
{
    const Entry *e = findToRead(section, key);
    return e ? entryText(*e) : QString();
}

int Settings::integer(QStringView section, QStringView key) const
{
    const Entry *e = findToRead(section, key);
    if (!e)
        return 0;
    if (isNumeric(e->type))
        return d->values[std::size_t(e->slot)].number;
    // A text setting can be read as a number too; text that does not parse gives 0.
    return IniFile::parseInteger(d->values[std::size_t(e->slot)].text).value_or(0);
}

bool Settings::flag(QStringView section, QStringView key) const
{
    return integer(section, key) != 0;
}

void Settings::setText(QStringView section, QStringView key, const QString &value)
{
    storeText(findOrCreate(section, key), value);
}

void Settings::setInteger(QStringView section, QStringView key, int value)
{
    storeNumber(findOrCreate(section, key), value);
}

void Settings::setFlag(QStringView section, QStringView key, bool value)
{
    storeNumber(findOrCreate(section, key), value ? 1 : 0);
}

bool Settings::isKnown(QStringView section, QStringView key) const
{
    // Also true for names outside the table once a file or a setter has added them; keyInfo
    // returns null for those.
    return find(section, key) != nullptr;
}

const SettingKey *Settings::keyInfo(QStringView section, QStringView key) const
{
    const Entry *e = find(section, key);
    return e ? e->def : nullptr;
}

QDate Settings::date(QStringView section, QStringView key) const
{
    return parseDate(text(section, key));
}

void Settings::setDate(QStringView section, QStringView key, QDate value)
{
    // An invalid date turns into empty text, which date() gives back as an invalid date.
    setText(section, key, value.toString(QString::fromLatin1(kDateFormat)));
}

Settings::Entry *Settings::urlEntry(int entry) const
{
    if (entry < 0 || entry >= kInternetEntries)
        return nullptr;
    // Entries are named "URL0" up to kInternetEntries - 1; a number outside that range gives null,
    // which the callers turn into an empty result or no action.
    return find(u"Internet", QString(QLatin1String("URL") + QString::number(entry)));
}

QString Settings::urlCaption(int entry) const
{
    const Entry *e = urlEntry(entry);
    if (!e)
        return {};
    const QString t = entryText(*e);
    const qsizetype comma = t.indexOf(u',');
    // The value is "caption,address", divided at the first comma. Without a comma there is no
    // caption and urlAddress returns the whole text, because indexOf gives -1 and mid then starts
    // at 0.
    return comma < 0 ? QString() : t.left(comma);
}

QString Settings::urlAddress(int entry) const
{
    const Entry *e = urlEntry(entry);
    if (!e)
        return {};
    const QString t = entryText(*e);
    return t.mid(t.indexOf(u',') + 1);
}

void Settings::setUrl(int entry, const QString &caption, const QString &address)
{
    // The first comma divides the two on reading, so the address may contain commas but the
    // caption must not.
    if (Entry *e = urlEntry(entry))
        storeText(*e, caption + u',' + address);
}

QString Settings::resolvePath(const QString &path) const { return resolveProgramPath(m_programDirectory, path); }

QColor Settings::colour(ColourKey k) const { return colours::toQColor(integer(k)); }

// The grid is copied into the message, so a later change of grid shows only after another call.
void Settings::setSwlHeardIn() { setText(keys::swlMessage1, QLatin1String("Heard in ") + text(keys::stationMygrid)); }

// --- reading ----------------------------------------------------------------

void Settings::readEntry(const IniFile &ini, Entry &e)
{
    // In the cases below the value in force serves as the fallback or is left alone, so a key
    // missing from the file changes nothing.
    const SettingRule rule = e.def ? e.def->rule : SettingRule::None;
    switch (rule) {
    case SettingRule::InternetEntry: {
        const QString v = ini.readString(e.section, e.key, QString());
        // A value without a comma is taken as a bare address and gets an empty caption: "abc" is
        // stored as ",abc".
        if (!v.isEmpty())
            storeText(e, v.contains(u',') ? v : u',' + v);
        return;
    }
    case SettingRule::UploadDate: {
        // A missing key and an empty one differ here: the first falls back to the present date,
        // the second becomes kNoUploadDate. Whichever pattern the file used, the date is stored in
        // kDateFormat.
        QString v = ini.readString(e.section, e.key, entryText(e)).trimmed();
        if (v.isEmpty())
            v = QString::fromLatin1(kNoUploadDate);
        // A date that cannot be converted keeps the one in force.
        const QDate date = parseDate(v);
        if (date.isValid())
            storeText(e, date.toString(QString::fromLatin1(kDateFormat)));
        return;
    }
    case SettingRule::CopyMode: {
        const int v = ini.readInteger(e.section, e.key, d->values[std::size_t(e.slot)].number);
        // Modes outside 0 to 3 are dropped and the present one stays; writeCardLayout applies the
        // same range.
        if (v >= 0 && v <= 3)
            storeNumber(e, v);
        return;
    }
    default:
        break;
    }
    if (isNumeric(e.type))
        storeNumber(e, ini.readInteger(e.section, e.key, d->values[std::size_t(e.slot)].number));
    else
        storeText(e, ini.readString(e.section, e.key, entryText(e)));
}

bool Settings::loadsettings()
{
    IniFile ini;
    QString reason;
    // A missing file loads as empty text, so a first start goes on with the values in force; only
    // a file that cannot be read ends here.
    if (!ini.load(m_settingsFile, &reason))
        return false;

    // The second log's widths are counted; a width bound for a column that
    // is not in the table ends the block, and reading goes on after it.
    int steps = 0;
    bool blockFailed = false;
    for (std::size_t i = 0; i < d->registryCount; ++i) {
        Entry &e = d->entries[i];
        // Card layout keys wait for readCardLayout further down, and write-only keys are not taken
        // from the file at all.
        if (e.def->cardLayout || e.def->access == SettingAccess::WriteOnly)
            continue;
        if (e.def->rule == SettingRule::SecondLogBlock) {
            if (blockFailed)
                continue;
            if (e.def->column) {
                // Uses the column number held in memory, so the file's number counts only if that
                // "Log page" key stands earlier in the table.
                const int column = integer(u"Log page", QString::fromLatin1(e.def->column));
                if (column < 0 || column >= settingskeys::kLogColumns) {
                    // The remaining entries of the block keep their values, and the message comes
                    // once; steps tells how many entries of the block were read before it.
                    blockFailed = true;
                    m_dialogs.userdialog(QStringLiteral("REad error"), QStringLiteral("Line ") + QString::number(steps),
                                         false, colour(keys::coloursErrorPrompt));
                    continue;
                }
            }
            readEntry(ini, e);
            ++steps;
            continue;
        }
        readEntry(ini, e);
    }

    // Keys of this file that the program does not know are kept as they are.
    for (const QString &section : ini.sectionNames()) {
        for (const QString &key : ini.keyNames(section)) {
            // Three cases: a name never seen is created, one with a def was handled in the loop
            // above, and one without a def, left by an earlier load or a setter, takes the file's
            // value again.
            Entry *e = find(section, key);
            if (!e)
                e = &findOrCreate(section, key);
            else if (e->def)
                continue;
            storeText(*e, ini.readString(section, key, QString()));
        }
    }

    readCardLayout(ini);

    // The station grid read last wins over whatever the file held here.
    setSwlHeardIn();
    // The log table layout set up after reading has fixed column indexes.
    for (std::size_t i = 0; i < d->registryCount; ++i) {
        Entry &e = d->entries[i];
        if (e.def->rule == SettingRule::ColumnIndex)
            storeText(e, QString::fromLatin1(e.def->defaultValue));
    }
    return true;
}

void Settings::readCardLayout(const IniFile &ini)
{
    // Works on whichever file the caller loaded: the main settings file or a separate layout file.
    for (std::size_t i = 0; i < d->registryCount; ++i) {
        Entry &e = d->entries[i];
        if (e.def->cardLayout && e.def->access != SettingAccess::WriteOnly)
            readEntry(ini, e);
    }
}

void Settings::loadcardlayout(const QString &fileName)
{
    IniFile ini;
    // A missing file leaves the layout as it is, since each read falls back to the value in force;
    // a file that cannot be read is passed over without a message.
    if (ini.load(fileName))
        readCardLayout(ini);
}

// --- writing ----------------------------------------------------------------

void Settings::writeEntry(IniFile &ini, const Entry &e) const
{
    // Two names of one setting read the same slot, so both of their lines receive the same value.
    const Impl::Slot &s = d->values[std::size_t(e.slot)];
    if (e.type == SettingType::Flag)
        ini.writeBool(e.section, e.key, s.number != 0);
    else if (isNumeric(e.type))
        ini.writeInteger(e.section, e.key, s.number);
    else
        ini.writeString(e.section, e.key, s.text);
}

void Settings::writeCardLayout(IniFile &ini) const
{
    for (std::size_t i = 0; i < d->registryCount; ++i) {
        const Entry &e = d->entries[i];
        if (!e.def->cardLayout || e.def->access == SettingAccess::ReadOnly)
            continue;
        // An out-of-range mode is not written, so the line already in the file stays.
        if (e.def->rule == SettingRule::CopyMode) {
            const int mode = d->values[std::size_t(e.slot)].number;
            if (mode < 0 || mode > 3)
                continue;
        }
        writeEntry(ini, e);
    }
}

bool Settings::savesettings(QString *error)
{
    IniFile ini;
    // The present file is the base for the writes below. If it cannot be read, saving stops here
    // rather than replacing it with the known settings alone.
    if (!ini.load(m_settingsFile, error))
        return false;
    for (std::size_t i = 0; i < d->registryCount; ++i) {
        const Entry &e = d->entries[i];
        if (!e.def->cardLayout && e.def->access != SettingAccess::ReadOnly)
            writeEntry(ini, e);
    }
    // Unknown keys are written only when their value differs from the file's,
    // so lines the program does not own stay byte for byte.
    for (std::size_t i = d->registryCount; i < d->entries.size(); ++i) {
        const Entry &e = d->entries[i];
        const QString v = entryText(e);
        // A key the file lacks gives nullopt, which differs from any text, so new names are added
        // as well.
        if (ini.value(e.section, e.key) != v)
            ini.writeString(e.section, e.key, v);
    }
    writeCardLayout(ini);
    return ini.save(m_settingsFile, error);
}

bool Settings::savecardlayout(const QString &fileName, QString *error)
{
    IniFile ini;
    // The target may hold other settings; loading it first keeps them, and only card layout keys
    // are changed.
    if (!ini.load(fileName, error))
        return false;
    writeCardLayout(ini);
    return ini.save(fileName, error);
}
