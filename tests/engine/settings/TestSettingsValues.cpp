/*
 * Checks how Settings stores, converts and reports values, using a new SettingsFixture in each
 * test so that nothing set in one reaches the next. Values are mostly written through one accessor
 * or spelling and read back through another, which shows that both reach the same stored text.
 * Tests of unknown keys first put an UnknownKeyRecorder in place, so that such a read is noted
 * instead of stopping the run. Tests of the changed signal attach their spy before the write they
 * watch. The remaining checks hold the key table, the named keys and the lookup to one another.
 */
#include "SettingsFixture.h"
#include "TestRegistry.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {
// Records the unknown keys read while it lives, instead of stopping.
struct UnknownKeyRecorder
{
    // Static because the handler below captures nothing and so has no object to write to. All
    // recorders share the list, which is why the constructor empties it; a second recorder would
    // also wipe what the first had noted.
    static inline QStringList reads;
    // The handler in force before, held so that the destructor can put it back and later tests
    // meet unknown keys as they did before.
    Settings::UnknownKeyHandler previous;
    UnknownKeyRecorder()
    {
        reads.clear();
        previous = Settings::setUnknownKeyHandler(
            [](QStringView section, QStringView key) { reads << section.toString() + '|' + key.toString(); });
    }
    ~UnknownKeyRecorder() { Settings::setUnknownKeyHandler(previous); }
};

// Recovers the SettingType that a named key carries as its template argument. The compiler deduces
// T and the key's value is not used, so the type fixed at compile time can be compared with the
// one in the run-time table.
template <SettingType T>
SettingType typeOf(TypedSettingKey<T>)
{
    return T;
}
} // namespace

class TestSettingsValues : public QObject
{
    Q_OBJECT
private slots:
    void namesMatchWithoutCaseOrBlanks_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("as listed") << "Activity" << "Alert call";
        QTest::newRow("as written") << "Activity" << " Alert call";
        QTest::newRow("lower") << "activity" << "alert call";
        QTest::newRow("upper with blanks") << " ACTIVITY " << "ALERT CALL ";
    }
    void namesMatchWithoutCaseOrBlanks()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        SettingsFixture f;
        // Writes under the row's spelling, then reads once under a fixed spelling and once under
        // the row's own. The first read shows that the value did not land in a separate entry.
        f.settings.setText(section, key, "Q7XYZ");
        QCOMPARE(f.settings.text(u"Activity", u" Alert call"), QString("Q7XYZ"));
        QCOMPARE(f.settings.text(section, key), QString("Q7XYZ"));
        QVERIFY(f.settings.keyInfo(section, key));
    }

    void defaults()
    {
        SettingsFixture f;
        Settings &s = f.settings;
        QCOMPARE(s.text(u"Station", u"Mycall"), QString("CALLSIGN"));
        // File defaults come back as full paths that begin with the fixture's pd(), not as the
        // relative names alone.
        QCOMPARE(s.text(u"Files", u"Current logfile"), f.pd() + "Logs/q7xyz_log.adi");
        QCOMPARE(s.text(u"Files", u"Non contest logfile"), f.pd() + "Logs/q7xyz_log.adi");
        QCOMPARE(s.text(u"Files", u"WSJT logfile"), f.pd() + "q7abc_log.adi");
        QCOMPARE(s.text(u"Directory", u"Files"), f.pd() + "Files");
        QCOMPARE(s.text(u"Sounds", u"New px"), f.pd() + "Sounds/qtc.mp3");
        QCOMPARE(s.text(u"SWL", u"Message 1"), QString("heard in GRID"));
        // A negative default must keep its sign on the way from text to integer.
        QCOMPARE(s.integer(u"Colours", u"Call found"), -16777211);
        QCOMPARE(s.integer(u"UDP", u"CFreq"), 45);
        QCOMPARE(s.integer(u"width", u"Calls heard"), 221);
        QCOMPARE(s.flag(u"Log page", u"Ignore seconds"), true);
        QCOMPARE(s.date(u"Last log upload", u"eQSL"), QDate::currentDate());
        // Entry 0 of the internet list has a default too; urlCaption gives the part before its
        // first comma.
        QCOMPARE(s.urlCaption(0), QString("MURN (check for updates)"));
        QVERIFY(!s.text(u"Files", u"TAV Edit").isEmpty());
        // Default paths use forward slashes, so one built with Windows separators fails here.
        QVERIFY(!s.text(u"Directory", u"Backup files").contains('\\'));

        // setdefaults puts back what was changed, and leaves unknown keys alone.
        s.setText(u"Station", u"Mycall", "Q7ABC");
        s.setText(u"Private", u"Mine", "x");
        s.setdefaults();
        QCOMPARE(s.text(u"Station", u"Mycall"), QString("CALLSIGN"));
        QCOMPARE(s.text(u"Private", u"Mine"), QString("x"));
    }

    void typedValues()
    {
        SettingsFixture f;
        Settings &s = f.settings;
        // Text can have a maximum length, and longer input is cut, not refused: these 25
        // characters keep their first 20, and the port's 12345678 keeps its first six digits.
        s.setText(u"Station", u"Mycall", "Q7ABCDEFGHIJKLMNOPQRSTUVW");
        QCOMPARE(s.text(u"Station", u"Mycall"), QString("Q7ABCDEFGHIJKLMNOPQR"));
        s.setText(u"UDP", u"PortCluster", "12345678");
        QCOMPARE(s.integer(u"UDP", u"PortCluster"), 123456);

        // A leading $ marks hexadecimal: 1E is 1 * 16 + 14 = 30.
        s.setText(u"Log page", u"Max delay reset calls heard", "$1E");
        QCOMPARE(s.integer(u"Log page", u"Max delay reset calls heard"), 30);
        // Text that is no number is not kept as it stands; the setting still reads 30.
        s.setText(u"Log page", u"Max delay reset calls heard", "soon");
        QCOMPARE(s.text(u"Log page", u"Max delay reset calls heard"), QString("30"));

        // Uptime holds a flag, so the integer 2 is stored as 1. Flag and integer accessors share
        // the stored text, and false reads back as 0.
        s.setInteger(u"Log page", u"Uptime", 2);
        QCOMPARE(s.text(u"Log page", u"Uptime"), QString("1"));
        s.setFlag(u"Log page", u"Uptime", false);
        QCOMPARE(s.integer(u"Log page", u"Uptime"), 0);

        // Dates are stored day first with leading zeros: day 5 of month 3 becomes 05/03 and then
        // the four-digit year.
        s.setDate(u"Last log upload", u"LoTW", QDate(2024, 3, 5));
        QCOMPARE(s.text(u"Last log upload", u"LoTW"), QString("05/03/2024"));
    }

    void unknownKeys()
    {
        // Built before the fixture and so destroyed after it, which keeps the recorder in force
        // for the fixture's whole life.
        UnknownKeyRecorder unknown;
        SettingsFixture f;
        Settings &s = f.settings;
        // isKnown and keyInfo only ask about a key and report nothing. Of the six calls up to the
        // comparison, just text, integer and flag add an entry.
        QVERIFY(!s.isKnown(u"Nowhere", u"Nothing"));
        QCOMPARE(s.text(u"Nowhere", u"Nothing"), QString());
        QCOMPARE(s.integer(u"Nowhere", u"Nothing"), 0);
        QVERIFY(!s.flag(u"Nowhere", u"Nothing"));
        QVERIFY(!s.keyInfo(u"Nowhere", u"Nothing"));
        // Only blanks at the ends of a name are ignored; those inside it count.
        QVERIFY(!s.isKnown(u"SIG activation", u"My SIG")); // the key has two blanks

        // Each read of a key in no table is reported; a misspelt name is caught.
        QCOMPARE(unknown.reads, (QStringList{"Nowhere|Nothing", "Nowhere|Nothing", "Nowhere|Nothing"}));
        QCOMPARE(s.text(u"Station", u"Mycal"), QString());
        QCOMPARE(unknown.reads.last(), QString("Station|Mycal"));

        // Setting a key that is in no table creates it. From then on isKnown finds it in any case,
        // and reads of it are not reported.
        s.setInteger(u"Nowhere", u"Nothing", 7);
        QVERIFY(s.isKnown(u"nowhere", u"NOTHING"));
        QCOMPARE(s.text(u"NOWHERE", u" nothing"), QString("7"));
        // keyInfo describes table entries only, so it stays null for a key that merely has a
        // value.
        QVERIFY(!s.keyInfo(u"Nowhere", u"Nothing"));
        // Known keys, by name or spelt out, and keys once set are no news.
        unknown.reads.clear();
        QCOMPARE(s.text(keys::stationMycall), QString("CALLSIGN"));
        QVERIFY(s.flag(u"log page", u"ignore seconds"));
        QCOMPARE(s.integer(u"Nowhere", u"Nothing"), 7);
        QVERIFY(unknown.reads.isEmpty());
    }

    // A named key reads and writes the very setting its section and key name.
    void namedKeys()
    {
        UnknownKeyRecorder unknown;
        SettingsFixture f;
        Settings &s = f.settings;
        QCOMPARE(s.text(keys::filesCurrentLogfile), f.pd() + "Logs/q7xyz_log.adi");
        QCOMPARE(s.integer(keys::coloursCallFound), -16777211);
        QCOMPARE(s.integer(keys::udpCFreq), 45);
        QCOMPARE(s.date(keys::lastLogUploadEQSL), QDate::currentDate());
        s.setFlag(keys::gridCountFlagbymode, true);
        QVERIFY(s.flag(u"Grid count", u"Flagbymode"));
        s.setText(keys::activityAlertCall, "Q7XYZ");
        QCOMPARE(s.text(u"Activity", u" Alert call"), QString("Q7XYZ"));
        s.setInteger(keys::udpG, 33);
        QCOMPARE(s.integer(u"UDP", u"G"), 33);
        // Every key of the table has its name, and each name finds its key.
        int named = 0;
// The include expands this once for each row, and named is the index of that row in all(), so both
// must list the keys in the same order. The lookup has to return the address of that very element,
// not just an equal one.
#define TAV_KEY(kind, name, sectionName, keyName, value, ...)                                             \
    QCOMPARE(s.keyInfo(keys::name.section, keys::name.key), &settingskeys::all()[std::size_t(named)]);     \
    QCOMPARE(typeOf(keys::name), settingskeys::all()[std::size_t(named)].type);                            \
    ++named;
#include "settings/SettingsKeyTable.inc"
#undef TAV_KEY
        // Catches entries of all() that the include did not walk through.
        QCOMPARE(std::size_t(named), settingskeys::all().size());
        QVERIFY(unknown.reads.isEmpty());
    }

    // Two names of one setting: whichever is set, both read the same.
    void sharedSettings_data()
    {
        QTest::addColumn<QString>("setSection");
        QTest::addColumn<QString>("setKey");
        QTest::addColumn<QString>("readSection");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QString>("value");
        // Each value must differ from the default of its setting. Writing an equal value sends no
        // signal, and the count of two expected below would not be reached.
        QTest::newRow("manual entry panel") << "Log page" << "Manual entry" << "Log page" << "Show manual entry panel" << "0";
        QTest::newRow("manual entry, other way") << "Log page" << "Show manual entry panel" << "Log page" << "Manual entry" << "0";
        QTest::newRow("UTC bold") << "Log page" << "UTC Bold" << "Second log" << "UTC Bold" << "1";
        QTest::newRow("default image") << "QSL" << "Default QSL image" << "QSL" << "Default image" << "/cards/bg.jpg";
    }
    void sharedSettings()
    {
        QFETCH(QString, setSection);
        QFETCH(QString, setKey);
        QFETCH(QString, readSection);
        QFETCH(QString, readKey);
        QFETCH(QString, value);
        SettingsFixture f;
        QSignalSpy spy(&f.settings, &Settings::changed);
        f.settings.setText(setSection, setKey, value);
        QCOMPARE(f.settings.text(readSection, readKey), value);
        // One write sends a signal for each of the two names, so a listener that knows only the
        // partner name is told as well. The second signal carries that partner.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1), (QList<QVariant>{readSection, readKey}));
    }

    void changedOnlyWhenTheValueChanges()
    {
        SettingsFixture f;
        QSignalSpy spy(&f.settings, &Settings::changed);
        // Three writes, one signal: the first changes the value, the second repeats it under
        // another spelling, and the third sets a flag that is on by default.
        f.settings.setText(u"activity", u"alert CALL", "Q7ABC");
        f.settings.setText(u"Activity", u" Alert call", "Q7ABC");
        f.settings.setFlag(u"UDP", u"Stay on top", true); // already set
        QCOMPARE(spy.size(), 1);
        // The signal gives the names in one fixed form without outer blanks, not as the caller
        // spelt them, so listeners can compare them directly.
        QCOMPARE(spy.at(0), (QList<QVariant>{QString("Activity"), QString("Alert call")}));
    }

    void internetEntries_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        QTest::newRow("caption and address") << "LoTW,https://lotw.example/u" << "LoTW" << "https://lotw.example/u";
        QTest::newRow("first comma splits") << "A,b,c" << "A" << "b,c";
        QTest::newRow("no comma") << "https://x.example/" << "" << "https://x.example/";
    }
    void internetEntries()
    {
        QFETCH(QString, value);
        QFETCH(QString, caption);
        QFETCH(QString, address);
        SettingsFixture f;
        f.settings.setText(u"Internet", u"URL3", value);
        QCOMPARE(f.settings.urlCaption(3), caption);
        QCOMPARE(f.settings.urlAddress(3), address);
        // setUrl joins the two parts with a comma again. For the row without a comma the stored
        // text therefore gains a leading one, and still splits into an empty caption and the same
        // address.
        f.settings.setUrl(3, caption, address);
        QCOMPARE(f.settings.text(u"Internet", u"url3"), caption + ',' + address);
        // Numbers outside the list, here 16 and -1, give empty text.
        QCOMPARE(f.settings.urlCaption(16), QString());
        QCOMPARE(f.settings.urlAddress(-1), QString());
    }

    void registryIsConsistent()
    {
        SettingsFixture f;
        QSet<QString> names;
        // Taken by reference because the address of k is compared below; a copy would have another
        // address and fail.
        for (const SettingKey &k : settingskeys::all()) {
            // Repeats the matching rule of the lookup, trimmed and lower case. Two rows that
            // differ only in case or outer blanks would thus count as one name, and one of them
            // could not be reached.
            const QString name = QString::fromLatin1(k.section).trimmed().toLower() + '|'
                + QString::fromLatin1(k.key).trimmed().toLower();
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            QCOMPARE(f.settings.keyInfo(QString::fromLatin1(k.section), QString::fromLatin1(k.key)), &k);
            // Types other than Text and Date are read as numbers, so their default text has to
            // parse as an integer.
            if (k.type != SettingType::Text && k.type != SettingType::Date)
                QVERIFY2(IniFile::parseInteger(QString::fromLatin1(k.defaultValue)), k.key);
        }
    }
};
TAV_TEST(TestSettingsValues)
#include "TestSettingsValues.moc"
