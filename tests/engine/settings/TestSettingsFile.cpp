/*
 * Checks how Settings reads its ini file, which values it corrects or refuses, and what it writes
 * back. Each test has a SettingsFixture with its own folder; most put bytes in the file, load
 * them, look at the values, then save and compare the file itself. The loops over
 * settingskeys::all() take the key table as the reference for what must be written and read back.
 * Further tests cover card layout templates, which hold only part of the settings, and saves that
 * fail and must leave the old file intact.
 */
#include "SettingsFixture.h"
#include "TestRegistry.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/Colours.h"
#include <QDir>
#include <QSet>
#include <QTest>
#include <unistd.h>

namespace {
// Parses the saved bytes with a fresh IniFile, so the checks see what is in the file and not what
// Settings still holds in memory.
IniFile iniOf(const QByteArray &bytes)
{
    IniFile ini;
    ini.setText(QString::fromUtf8(bytes));
    return ini;
}
// The value an upload date has when the file gives none, in the same format that Settings uses for
// text.
QString today()
{
    return QDate::currentDate().toString(Settings::kDateFormat);
}
} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    // Each row loads a small file into default settings and asks for one value as text. Where the
    // file's value is refused, the expected text is the built-in default, so changing a default in
    // Settings also means changing rows here.
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray call25 = "Q7ABCDEFGHIJKLMNOPQRSTUVW";
        const QString call20 = "Q7ABCDEFGHIJKLMNOPQR";
        // The key's own name begins with a blank. The text is cut from 25 to 20 characters; the
        // next row shows that the key is found without the blank too, both in the file and in the
        // call to text().
        QTest::newRow("alert call written with blank, cut to 20")
            << "[Activity]\n Alert call=" + call25 + "\n" << "Activity" << " Alert call" << call20;
        QTest::newRow("alert call without the blank") << QByteArray("[Activity]\nAlert call=Q7ABC\n") << "Activity" << "Alert call" << "Q7ABC";
        QTest::newRow("lower-case section and key") << QByteArray("[second log]\nauto search=1\n") << "Second log" << "Auto search" << "1";
        QTest::newRow("upper-case section") << QByteArray("[SECOND LOG]\nSECOND LOG=/x.adi\n") << "Second log" << "Second log" << "/x.adi";
        QTest::newRow("port cut to 6") << QByteArray("[UDP]\nPortCluster=12345678\n") << "UDP" << "PortCluster" << "123456";
        // Blanks inside a name count: "My  SIG" and "My SIG" are two different keys, so the later
        // SOTA does not replace POTA.
        QTest::newRow("two-blank key") << QByteArray("[SIG activation]\nMy  SIG=POTA\nMy SIG=SOTA\n") << "SIG activation" << "My  SIG" << "POTA";
        // A flag is read as a number: "yes" is none and leaves the default 1, while 2 in the next
        // row is nonzero and comes back as 1.
        QTest::newRow("flag yes keeps default") << QByteArray("[Log page]\nUptime=yes\n") << "Log page" << "Uptime" << "1";
        QTest::newRow("flag 2 is true") << QByteArray("[Log page]\nShow first QSO=2\n") << "Log page" << "Show first QSO" << "1";
        // Numbers may be written in hexadecimal with $ or 0x: $FF gives 255 and 0x1E gives 30.
        // They come back in decimal.
        QTest::newRow("hex colour") << QByteArray("[Colours]\nError prompt=$FF\n") << "Colours" << "Error prompt" << "255";
        QTest::newRow("0x integer") << QByteArray("[Log page]\nMax delay reset calls heard=0x1E\n") << "Log page" << "Max delay reset calls heard" << "30";
        QTest::newRow("bad integer keeps default") << QByteArray("[UDP]\nCFreq=wide\n") << "UDP" << "CFreq" << "45";
        // An empty text replaces the default, whereas an empty number or date could not be
        // converted.
        QTest::newRow("empty text is a value") << QByteArray("[Station]\nMypower=\n") << "Station" << "Mypower" << "";
        QTest::newRow("text cut at 2047") << "[Filter]\ncomments=" + QByteArray(2100, 'c') + "\n" << "Filter" << "comments" << QString(2047, 'c');
        // An empty or blank date means 01/01/1900, unlike text that is no date, such as "last
        // week" below, which leaves the value as it was.
        QTest::newRow("empty eQSL date") << QByteArray("[Last log upload]\neQSL=\n") << "Last log upload" << "eQSL" << "01/01/1900";
        QTest::newRow("blank eQSL date") << QByteArray("[Last log upload]\neQSL=   \n") << "Last log upload" << "eQSL" << "01/01/1900";
        QTest::newRow("short date form") << QByteArray("[Last log upload]\nLoTW=5/3/2024\n") << "Last log upload" << "LoTW" << "05/03/2024";
        QTest::newRow("unconvertible date keeps the old one")
            << QByteArray("[Last log upload]\nOQRS=last week\nHrdLog=01/02/2023\n") << "Last log upload" << "OQRS" << today();
        QTest::newRow("reading goes on after a bad date")
            << QByteArray("[Last log upload]\nOQRS=last week\nHrdLog=01/02/2023\n") << "Last log upload" << "HrdLog" << "01/02/2023";
        // The message text in the file is not used: it is built again from the grid, so "heard in
        // VK5" becomes "Heard in QF22".
        QTest::newRow("SWL message follows the grid read")
            << QByteArray("[Station]\nMygrid=QF22\n[SWL]\nMessage 1=heard in VK5\n") << "SWL" << "Message 1" << "Heard in QF22";
        QTest::newRow("manual entry alone") << QByteArray("[Log page]\nManual entry=0\n") << "Log page" << "Show manual entry panel" << "0";
        // Both names lead to the same setting. "Manual entry" counts only when the other key is
        // absent, as in the row above; here the 1 wins over the later 0 and is returned under
        // either name.
        QTest::newRow("show manual entry panel decides")
            << QByteArray("[Log page]\nShow manual entry panel=1\nManual entry=0\n") << "Log page" << "Manual entry" << "1";
        QTest::newRow("copy mode 2") << QByteArray("[Backups]\nChanged files=2\n") << "Backups" << "Changed files" << "2";
        QTest::newRow("copy mode 3 (new/changed)") << QByteArray("[Backups]\nChanged files=3\n") << "Backups" << "Changed files" << "3";
        // The two rows above show that 2 and 3 are accepted; 5 is out of range and leaves the
        // default 0.
        QTest::newRow("copy mode 5 ignored") << QByteArray("[Backups]\nChanged files=5\n") << "Backups" << "Changed files" << "0";
        QTest::newRow("write-only key not read") << QByteArray("[Second log]\nUTC Bold=1\n") << "Log page" << "UTC Bold" << "0";
        // The index in the file does not move the column: after loading, Column Date is 0 again.
        QTest::newRow("column index back to its place") << QByteArray("[Log page]\nColumn Date=5\n") << "Log page" << "Column Date" << "0";
        // A key that Settings does not know is still kept and can be asked for in any letter case,
        // without the blanks around the equals sign.
        QTest::newRow("unknown key readable") << QByteArray("[Private]\nShoe size = 44\n") << "private" << "shoe size" << "44";
    }
    void readRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        SettingsFixture f;
        QVERIFY(f.load(file));
        QCOMPARE(f.settings.text(section, key), expected);
        // Refused and shortened values are handled silently; none of these rows may open a dialog.
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void internetEntriesRead_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        QTest::newRow("caption, address") << QByteArray("My LoTW,https://lotw.example/u") << "My LoTW" << "https://lotw.example/u";
        // Without a comma the whole text is the address and the caption is empty. The save then
        // writes the comma in front, so the entry reads the same next time.
        QTest::newRow("no comma") << QByteArray("https://lotw.example/u") << "" << "https://lotw.example/u";
        QTest::newRow("empty leaves the entry") << QByteArray("") << "ARRL LOTW" << "https://lotw.arrl.org/lotwuser/default";
        QTest::newRow("URL0 is never read") << QByteArray() << "ARRL LOTW" << "https://lotw.arrl.org/lotwuser/default";
    }
    void internetEntriesRead()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, caption);
        QFETCH(QString, address);
        SettingsFixture f;
        QVERIFY(f.load("[Internet]\nURL0=Elsewhere,https://x.example/\nURL3=" + value + "\n"));
        QCOMPARE(f.settings.urlCaption(3), caption);
        QCOMPARE(f.settings.urlAddress(3), address);
        // The file offers another URL0 in every row, and the built-in entry has to stay.
        QCOMPARE(f.settings.urlCaption(0), QString("MURN (check for updates)"));
        QVERIFY(f.settings.savesettings());
        QCOMPARE(iniOf(f.fileBytes()).value(u"Internet", u"URL3"), std::optional<QString>(caption + ',' + address));
    }

    // A column index outside the log table stops the counted width block of
    // the second log; reading goes on with the file name after it.
    void secondLogBlock_data()
    {
        QTest::addColumn<QByteArray>("column");
        QTest::addColumn<QString>("message"); // empty: no dialog
        QTest::addColumn<int>("dateWidth");
        QTest::addColumn<int>("qthWidth");
        // The widths are read in column order and stop at the bad index. Here that is the first
        // line, so the date keeps its default 62 and the QTH its default 90, although the file
        // gives 80 and 120.
        QTest::newRow("Column Date 99") << QByteArray("Column Date=99") << "Line 1" << 62 << 90;
        QTest::newRow("Column Time -1") << QByteArray("Column Time=-1") << "Line 2" << 80 << 90;
        // 28 is the first index past the table and 27, in the next row, the last one inside it.
        // The lower-case key is recognised as well.
        QTest::newRow("Column Name 28") << QByteArray("column name=28") << "Line 10" << 80 << 90;
        QTest::newRow("Column Date 27 is in the table") << QByteArray("Column Date=27") << "" << 80 << 120;
        QTest::newRow("remembered width needs no column") << QByteArray("Column Comments=99") << "" << 80 << 120;
    }
    void secondLogBlock()
    {
        QFETCH(QByteArray, column);
        QFETCH(QString, message);
        QFETCH(int, dateWidth);
        QFETCH(int, qthWidth);
        SettingsFixture f;
        // Font style stands before the counted widths, and the file name, Auto search and the
        // About section after them. Their values show that only the width block is cut short.
        QVERIFY(f.load("[Colours]\nError prompt=255\n[Log page]\n" + column
                       + "\n[Second log]\nFont style=3\nDate width=80\nQTH width=120\nSecond log=/logs/two.adi\n"
                         "Auto search=1\n[About]\nTop=7\n"));
        const Settings &s = f.settings;
        if (message.isEmpty()) {
            QVERIFY(f.dialogs.shown.isEmpty());
        } else {
            QCOMPARE(f.dialogs.shown.size(), 1);
            QCOMPARE(f.dialogs.last()->caption, QString("REad error"));
            QCOMPARE(f.dialogs.last()->message, message);
            // The dialog uses the error colour given in this same file, so the colours must have
            // been read before the second log block.
            QCOMPARE(f.dialogs.last()->colour, colours::toQColor(255));
        }
        QCOMPARE(s.integer(u"Second log", u"Font style"), 3);
        QCOMPARE(s.integer(u"Second log", u"Date width"), dateWidth);
        QCOMPARE(s.integer(u"Second log", u"QTH width"), qthWidth);
        QCOMPARE(s.text(u"Second log", u"Second log"), QString("/logs/two.adi"));
        QVERIFY(s.flag(u"Second log", u"Auto search"));
        QCOMPARE(s.integer(u"About", u"Top"), 7);
    }

    // A missing file is no error: loading succeeds with the defaults, and the first save then
    // creates a complete file.
    void missingFileThenFirstSaveWritesEveryKey()
    {
        SettingsFixture f;
        QVERIFY(!QFile::exists(f.settings.settingsfile()));
        QVERIFY(f.settings.loadsettings());
        QCOMPARE(f.settings.text(u"Station", u"Mycall"), QString("CALLSIGN"));
        QCOMPARE(f.settings.text(u"Files", u"Current logfile"), f.pd() + "Logs/q7xyz_log.adi");
        QCOMPARE(f.settings.integer(u"UDP", u"message"), 150);
        QCOMPARE(f.settings.text(u"Last log upload", u"eQSL"), today());

        QString error;
        QVERIFY2(f.settings.savesettings(&error), qPrintable(error));
        const IniFile ini = iniOf(f.fileBytes());
        QVERIFY(!f.fileBytes().contains('\r'));

        int written = 0;
        QStringList sections;
        // Sections are collected in the order of their first key, which is also the order expected
        // in the file. Names that differ only in letter case count as one section.
        for (const SettingKey &k : settingskeys::all()) {
            const QString section = QString::fromLatin1(k.section), key = QString::fromLatin1(k.key);
            if (!sections.contains(section, Qt::CaseInsensitive))
                sections << section;
            // Such a key is understood when reading but must not appear in a saved file, so it is
            // left out of the count.
            if (k.access == SettingAccess::ReadOnly) {
                QVERIFY2(!ini.contains(section, key), k.key);
                continue;
            }
            ++written;
            QVERIFY2(ini.value(section, key) == f.settings.text(section, key), k.key);
        }
        QCOMPARE(ini.sectionNames(), sections);
        int keyLines = 0;
        for (const QString &section : ini.sectionNames())
            keyLines += int(ini.keyNames(section).size());
        // The loop proved that every expected key is there; equal totals prove that there are no
        // others.
        QCOMPARE(keyLines, written);
        // One line per key and one per section heading: a new file has no blank lines or comments.
        QCOMPARE(f.fileBytes().count('\n'), written + sections.size());

        // Spellings that must survive as they are.
        for (const char *line : {"\n Alert call=\n", "\nMy  SIG=WWFF\n", "\nAuoto prompt=1\n", "\ndelete tinmeout=1\n",
                                 "\nInofrmation template=QSL template.ini\n", "\nGrid stop=110\n", "\n[Index color]\n",
                                 "\n Active=0\n", "\nURL0=MURN (check for updates),"})
            QVERIFY2(f.fileBytes().contains(line), line);
        // Sections written in several stretches keep each key once, in order.
        QCOMPARE(ini.keyNames(u"Grid"), (QStringList{"Show", "Font name", "Font color", "Font height", "Grid to filter"}));
        QCOMPARE(ini.keyNames(u"Settings"), (QStringList{"width", "height", "top", "left", "Auto DX alert"}));
        // Only the keys from the 28th on are compared, so a key added earlier in this section
        // shifts the list and fails here.
        QCOMPARE(ini.keyNames(u"UDP").mid(27), (QStringList{"PortCluster", "PortEditor", "Portwsjt", "portLink",
                                                             "PortLog", "PortPSK", "PortContest", "New grid alert",
                                                             "New DXCC alert", "Multicast group", "Highlight calls", "Free texts"}));
        QCOMPARE(ini.keyNames(u"Second log").last(), QString("Auto search"));
        QCOMPARE(ini.sectionNames().last(), QString("Backups"));
    }

    // Every key written is read back under the same name.
    void everyKeyRoundTrips()
    {
        // Gives every key a value of its own kind, saves, and reads the file with a second
        // Settings object. The counter n makes texts and dates differ from key to key, so two keys
        // that were mixed up would show.
        SettingsFixture first;
        Settings &s = first.settings;
        int n = 0;
        for (const SettingKey &k : settingskeys::all()) {
            const QString section = QString::fromLatin1(k.section), key = QString::fromLatin1(k.key);
            ++n;
            // These two rules need values of a special form: an entry has to contain a comma to be
            // split into caption and address, and a copy mode has to be one of the accepted
            // numbers.
            if (k.rule == SettingRule::InternetEntry)
                s.setText(section, key, QString("c%1,a%1").arg(n));
            else if (k.rule == SettingRule::CopyMode)
                s.setInteger(section, key, 2);
            else if (k.type == SettingType::Date)
                s.setDate(section, key, QDate(2020, 1, 1).addDays(n));
            else if (k.type == SettingType::Text)
                s.setText(section, key, QString("v%1").arg(n));
            else
                s.setInteger(section, key, s.integer(section, key) == 0 ? 1 : s.flag(section, key) ? 0 : n);
        }
        // The loop gave the grid a numbered text; this sets a known one, from which the SWL
        // message is built on loading.
        s.setText(u"Station", u"Mygrid", "QF22");
        QVERIFY(s.savesettings());

        SettingsFixture second;
        // Points the second object at the first one's folder, so it loads the file just saved.
        second.settings.setProgramDirectory(first.dir.path());
        QVERIFY(second.settings.loadsettings());
        for (const SettingKey &k : settingskeys::all()) {
            const QString section = QString::fromLatin1(k.section), key = QString::fromLatin1(k.key);
            // Keys used in one direction only cannot come back, and the SWL texts are rebuilt from
            // the grid; that is checked separately below.
            if (k.access != SettingAccess::ReadWrite || section == "SWL")
                continue;
            QVERIFY2(second.settings.text(section, key) == s.text(section, key), k.key);
        }
        QCOMPARE(second.settings.text(u"SWL", u"Message 1"), QString("Heard in QF22"));
    }

    void saveKeepsWhatItDoesNotOwn()
    {
        SettingsFixture f;
        const QByteArray before = "; written by hand\n[Station]\nMYCALL = Q7XYZ\nShoe size = 44\n\n[Private]\nanything = goes   here\n";
        QVERIFY(f.load(before));
        QCOMPARE(f.settings.text(u"Private", u"anything"), QString("goes   here"));
        f.settings.setText(u"Private", u"added", "new");
        QVERIFY(f.settings.savesettings());
        const QByteArray after = f.fileBytes();
        // Known keys are rewritten in place with their standard spelling, so "MYCALL = Q7XYZ"
        // becomes "Mycall=Q7XYZ". Unknown lines and the comment keep their exact blanks. Missing
        // keys go to the end of their section, before its blank line, and missing sections follow
        // at the end of the file.
        QVERIFY2(after.startsWith("; written by hand\n[Station]\nMycall=Q7XYZ\nShoe size = 44\nMygrid=GRID\nDebug=0\n"
                                  "Mypower=0.5\n\n[Private]\nanything = goes   here\nadded=new\n[Files]\nLogfile=0\n"),
                 after.left(300).constData());

        // A second save changes nothing.
        QVERIFY(f.settings.loadsettings());
        QVERIFY(f.settings.savesettings());
        // Saving has to settle after one pass; otherwise keys or blank lines would pile up with
        // every save.
        QCOMPARE(f.fileBytes(), after);
    }

    void otherLetterCasesAndLineEndings()
    {
        SettingsFixture f;
        QFile fixture(QStringLiteral(TAV_TEST_DATA "/settings/othercase.ini"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QVERIFY(f.load(fixture.readAll()));
        const Settings &s = f.settings;
        QCOMPARE(s.text(u"Files", u"Current logfile"), QString("/home/op/logs/q7abc.adi"));
        QVERIFY(s.flag(u"Second log", u"Auto search"));
        QCOMPARE(s.text(u"Second log", u"Second log"), QString()); // only the first [Second log] counts
        QCOMPARE(s.text(u"Activity", u"Alert call"), QString("Q7ABCDEFGHIJKLMNOPQR"));
        QCOMPARE(s.text(u"Activity", u"Special call"), QString("Q7SPC"));
        QCOMPARE(s.text(u"Station", u"Mycall"), QString("Q7ABC"));
        QCOMPARE(s.text(u"SWL", u"Message 1"), QString("Heard in QF22le"));
        QVERIFY(s.flag(u"Sounds", u"Active"));

        QVERIFY(f.settings.savesettings());
        const QByteArray after = f.fileBytes();
        // Every line feed has a carriage return before it, so lines added by the save follow the
        // line ending of the file that was loaded.
        QCOMPARE(after.count("\r\n"), after.count('\n'));
        QVERIFY(after.startsWith("; Saved by an older version, edited by hand\r\n[FILES]\r\n"
                                 "Current logfile=/home/op/logs/q7abc.adi\r\nLogfile=0\r\nWSJT logfile="));
        // The section heading keeps the letter case found in the file, while its keys are written
        // in their standard spelling.
        QVERIFY(after.contains("\r\n[second LOG]\r\nAuto search=1\r\nwidth="));
        QVERIFY(after.contains("\r\n[activity]\r\n Alert call=Q7ABCDEFGHIJKLMNOPQR\r\n Special call=Q7SPC\r\nwidth="));
        QVERIFY(after.contains("\r\n[SOUNDS]\r\n Active=1\r\n"));
        // A repeated section is neither read nor merged nor removed; its text stays as it was.
        QVERIFY(after.contains("\r\n[Second log]\r\nSecond log=ignored: only the first section of a name counts\r\n"));
    }

    void copyModeOutOfRangeIsWrittenUnchanged()
    {
        SettingsFixture f;
        // Starts from 1 so that the test can tell "value kept" from "value reset to the default
        // 0".
        f.settings.setInteger(u"Backups", u"Changed files", 1);
        QVERIFY(f.load("[Backups]\nChanged files=5\n"));
        QCOMPARE(f.settings.integer(u"Backups", u"Changed files"), 1);
        QVERIFY(f.settings.savesettings());
        QVERIFY(f.fileBytes().startsWith("[Backups]\nChanged files=1\n[Files]\n"));

        // A mode that is none of the four is never written.
        f.settings.setInteger(u"Backups", u"Changed files", 7);
        // The 7 is held in memory but the save passes over it, so the line from the previous save
        // is still there.
        QVERIFY(f.settings.savesettings());
        QVERIFY(f.fileBytes().startsWith("[Backups]\nChanged files=1\n[Files]\n"));
    }

    void cardLayoutTemplates()
    {
        SettingsFixture f;
        // Values that differ from the defaults, so that the second fixture can only get them from
        // the template. Mycall belongs to no card layout and must not travel along.
        f.settings.setInteger(u"QSL", u"Date top", 77);
        f.settings.setInteger(u"QSL", u"Grid colour", 255);
        f.settings.setText(u"QSL", u"Default QSL image", "/cards/bg.png");
        f.settings.setInteger(u"Backups", u"Changed files", 2);
        f.settings.setText(u"Station", u"Mycall", "Q7ABC");
        const QString path = f.dir.filePath("layout.ini");
        QString error;
        QVERIFY2(f.settings.savecardlayout(path, &error), qPrintable(error));

        IniFile ini;
        QVERIFY(ini.load(path));
        QCOMPARE(ini.sectionNames(), (QStringList{"QSL", "Backups"}));
        // The exact order of the keys in a template, with their odd spellings; a renamed or moved
        // key fails this comparison.
        const QStringList order{"Top", "left", "Mycall colour", "Hiscall colour", "Mycall Left", "Mycall Top",
                                "Hiscall Top", "Hiscall Left", "Date top", "Date Left", "Time top", "Time Left",
                                "Band top", "Band Left", "Mode top", "Mode Left", "Power top", "Power Left",
                                "Comments top", "Comments Left", "Default image", "QTH top", "QTH Left", "Grid stop",
                                "Grid Left", "Report top", "Report Left", "Notice top", "Notice left", "Date colour",
                                "Time colour", "Band colour", "Mode colour", "Power colour", "Comments colour",
                                "QTH colour", "Grid colour", "Report colour", "Notice colour", "My qth", "show grid",
                                "change all", "Autoenter eQSL", "Inofrmation template", "Default QSL image", "Card type"};
        QCOMPARE(ini.keyNames(u"QSL"), order);
        // The image path is written under two keys. Only "Default QSL image" is read back, which
        // the changed "Default image" below puts to the test.
        QCOMPARE(ini.value(u"QSL", u"Default image"), std::optional<QString>("/cards/bg.png"));

        SettingsFixture other;
        // Adds a foreign section and a false image path to the template; loading must ignore both
        // and leave Mycall at its default.
        ini.writeString(u"Station", u"Mycall", "Q7ZZZ");
        ini.writeString(u"QSL", u"Default image", "/not/read.png");
        QVERIFY(ini.save(path));
        other.settings.loadcardlayout(path);
        QCOMPARE(other.settings.integer(u"QSL", u"Date top"), 77);
        QCOMPARE(other.settings.integer(u"QSL", u"Grid colour"), 255);
        QCOMPARE(other.settings.text(u"QSL", u"Default QSL image"), QString("/cards/bg.png"));
        QCOMPARE(other.settings.integer(u"Backups", u"Changed files"), 2);
        QCOMPARE(other.settings.text(u"Station", u"Mycall"), QString("CALLSIGN"));
    }

    // Two ways to make a save fail before the old file is replaced: no new file may be created in
    // the folder, or the temporary file's name becomes too long.
    void unwritableFileKeepsTheOldOne_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("no room for the temporary copy") << false;
    }
    void unwritableFileKeepsTheOldOne()
    {
        QFETCH(bool, readOnlyFolder);
        SettingsFixture f;
        if (!readOnlyFolder)
            f.settings.setProgramDirectory(f.dir.path(), QString(250, 'n')); // the longest name a folder takes
        const QByteArray old = "[Station]\nMycall=Q7OLD\n";
        f.writeFile(old);
        // Reading the text back proves that the long name itself is still accepted, so the later
        // failure comes from the even longer name of the temporary copy.
        QCOMPARE(f.fileBytes(), old);
        QVERIFY(f.settings.loadsettings());
        f.settings.setText(u"Station", u"Mycall", "Q7NEW");
        if (readOnlyFolder) {
            // The execute right stays, since without it the file inside could not be reached at
            // all. Taking away the write right stops new files and renaming, but not writing into
            // the existing file.
            QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            // Permission bits do not hold back root, so the save would succeed and the test would
            // prove nothing. The rights are given back before the skip, because QSKIP leaves the
            // function.
            if (::access(qPrintable(f.dir.path()), W_OK) == 0) {
                QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("file permissions do not bind this user");
            }
        }
        QString error;
        const bool saved = f.settings.savesettings(&error);
        // Restored before the checks: a failing QVERIFY returns at once and would leave a folder
        // whose contents cannot be deleted.
        QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QCOMPARE(f.fileBytes(), old);
        // The old settings file is the only one listed, so the failed save left no partial copy
        // beside it.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files).size(), 1);
    }
};
TAV_TEST(TestSettingsFile)
#include "TestSettingsFile.moc"
