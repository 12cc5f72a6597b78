/*
 * Checks IniFile as a text that is edited line by line: finding names, changing one line without
 * touching the rest, reading numbers and flags, and loading and saving files. Most tests hand a
 * text to fromText, make one call and compare the value or the whole text afterwards; the last two
 * go through real files in a temporary folder to check encoding, byte order mark and line ends.
 */
#include "TestRegistry.h"
#include "settings/IniFile.h"
#include <QDir>
#include <QFile>
#include <climits>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds the object without a file, so these tests depend on the parser alone.
IniFile fromText(const QString &text)
{
    IniFile ini;
    ini.setText(text);
    return ini;
}
} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void namesIgnoreCaseAndBlanks_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("as written") << "Second log" << "Auto search";
        QTest::newRow("lower") << "second log" << "auto search";
        QTest::newRow("upper") << "SECOND LOG" << "AUTO SEARCH";
        QTest::newRow("leading blank on key") << "Second Log" << " Auto search";
        QTest::newRow("blanks around both") << "  Second log " << "Auto search  ";
    }
    void namesIgnoreCaseAndBlanks()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        // The text has blanks inside the brackets, around the key and after the value, and a CRLF
        // end. All rows must find this one line and get 1 without blanks or carriage return.
        const IniFile ini = fromText("[ second LOG ]\n  AUTO search = 1 \r\n");
        QCOMPARE(ini.value(section, key), std::optional<QString>("1"));
        // Inner blanks are part of the name.
        QVERIFY(!ini.contains(section, u"Autosearch"));
    }

    // Exact text after writes: the line is replaced in place, a new key goes
    // after the last key of its section (before blank lines and comments),
    // a new section goes to the end; everything else stays as it was.
    void writeKeepsTheRestOfTheText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("after");
        // Holds what a write could easily lose: a comment, an unknown key, a blank after a value,
        // a blank line and a second section.
        const QString file = "; my notes\n[Activity]\nalert CALL = Q7OLD\nUnknown=keep me \n\n[Other]\nx=1\n";
        // The key is found in spite of its other letter case and blanks. The whole line is then
        // written anew as the caller spells it, without blanks around the equals sign.
        QTest::newRow("replace in place, written spelling")
            << file << "Activity" << " Alert call" << "Q7NEW"
            << "; my notes\n[Activity]\n Alert call=Q7NEW\nUnknown=keep me \n\n[Other]\nx=1\n";
        // The section is found as activity, but its header keeps the spelling of the file.
        QTest::newRow("new key after last key of its section")
            << file << "activity" << "DX lookfor" << "1"
            << "; my notes\n[Activity]\nalert CALL = Q7OLD\nUnknown=keep me \nDX lookfor=1\n\n[Other]\nx=1\n";
        QTest::newRow("new section at the end")
            << file << "Station" << "Mycall" << "Q7ABC" << file + "[Station]\nMycall=Q7ABC\n";
        QTest::newRow("empty section gets its first key under the header")
            << "[A]\n\n[B]\n" << "A" << "k" << "v" << "[A]\nk=v\n\n[B]\n";
        // Reading and writing both stop at the first section of a name; k=2 under the second one
        // stays.
        QTest::newRow("second header of the same name is not used")
            << "[A]\nk=1\n[a]\nk=2\n" << "A" << "k" << "3" << "[A]\nk=3\n[a]\nk=2\n";
        // The line break in the value becomes a blank. Written as it is, the rest of the value
        // would be a line of its own in the file.
        QTest::newRow("value on one line") << "" << "A" << "k" << "two\nlines" << "[A]\nk=two lines\n";
    }
    void writeKeepsTheRestOfTheText()
    {
        QFETCH(QString, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, after);
        IniFile ini = fromText(before);
        // The whole text is compared afterwards, so a change anywhere else fails too.
        ini.writeString(section, key, value);
        QCOMPARE(ini.text(), after);
    }

    void lineEndingIsKept()
    {
        // New lines take the line end already used in the text, so key and section both get CRLF.
        // Reading the value back must not bring the carriage return along.
        IniFile crlf = fromText("[A]\r\nk=1\r\n");
        crlf.writeString(u"A", u"k", "2");
        crlf.writeString(u"B", u"j", "3");
        QCOMPARE(crlf.text(), QString("[A]\r\nk=2\r\n[B]\r\nj=3\r\n"));
        QCOMPARE(crlf.readString(u"A", u"k", {}), QString("2"));

        // An empty text has no line end to follow, so a plain newline is used.
        IniFile fresh;
        fresh.writeString(u"A", u"k", "1");
        QCOMPARE(fresh.text(), QString("[A]\nk=1\n"));
    }

    void textIsCutAt2047()
    {
        const QString longValue(3000, 'x');
        const IniFile ini = fromText("[A]\nk=" + longValue + "   \n");
        QCOMPARE(ini.readString(u"A", u"k", {}).size(), 2047);
        // The default is for a missing key only. A key that is there with nothing after the equals
        // sign gives an empty text.
        QCOMPARE(ini.readString(u"A", u"missing", "dflt"), QString("dflt"));
        QCOMPARE(fromText("[A]\nk=\n").readString(u"A", u"k", "dflt"), QString());
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -7 is the fallback
        QTest::newRow("decimal") << "42" << 42;
        QTest::newRow("negative colour") << "-16777211" << -16777211;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("0x") << "0x1F" << 31;
        QTest::newRow("0X upper") << "0XFF" << 255;
        QTest::newRow("dollar") << "$FF" << 255;
        // Hex takes a full 32-bit pattern and keeps its bits: FF000005 is 4278190085, and less
        // 4294967296 this is -16777211, the same colour as in the negative row above.
        QTest::newRow("hex 32-bit pattern") << "$FF000005" << -16777211;
        QTest::newRow("blanks around") << "  12 " << 12;
        QTest::newRow("word") << "yes" << -7;
        QTest::newRow("trailing junk") << "12px" << -7;
        QTest::newRow("empty") << "" << -7;
        QTest::newRow("bare prefix") << "0x" << -7;
        // Without a prefix the text is decimal, so a hex letter makes it unreadable; it is not
        // read as 1.
        QTest::newRow("hex digit in decimal") << "1A" << -7;
        // One above the largest int. Decimal numbers do not wrap to negative as hex patterns do;
        // they give the fallback.
        QTest::newRow("too large") << "2147483648" << -7;
        QTest::newRow("smallest") << "-2147483648" << int(INT_MIN);
        QTest::newRow("more than 32 bits of hex") << "$100000000" << -7;
        // These are digits in Unicode, but only 0 to 9 of ASCII count.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << -7;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(fromText("[A]\nk=" + text + "\n").readInteger(u"A", u"k", -7), expected);
    }

    void flags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        // Any number but 0 is true. Text that is no number keeps the fallback, which is tried both
        // ways to show that it is not simply false.
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("2 is true") << "2" << false << true;
        QTest::newRow("-1 is true") << "-1" << false << true;
        QTest::newRow("yes keeps false") << "yes" << false << false;
        QTest::newRow("yes keeps true") << "yes" << true << true;
    }
    void flags()
    {
        QFETCH(QString, text);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(fromText("[A]\nk=" + text + "\n").readBool(u"A", u"k", fallback), expected);
    }

    void saveReplacesWholeFileAndMissingFileIsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ini");
        IniFile ini;
        // A file that does not exist is no error: load succeeds and the text is empty.
        QVERIFY(ini.load(path));
        QCOMPARE(ini.text(), QString());

        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // UTF-8 with a byte order mark and CRLF ends. Both must still be there after a save, and
        // the added line must follow them.
        f.write("\xEF\xBB\xBF[A]\r\nname=J\xC3\xB6rg\r\n");
        // Closing writes the buffered bytes out; without it load could see an empty file.
        f.close();
        QVERIFY(ini.load(path));
        QCOMPARE(ini.readString(u"A", u"name", {}), QString::fromUtf8("J\xC3\xB6rg"));
        ini.writeBool(u"A", u"on", true);
        QString error;
        QVERIFY2(ini.save(path, &error), qPrintable(error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared as bytes, because reading through IniFile would hide the byte order mark and
        // the line ends.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF[A]\r\nname=J\xC3\xB6rg\r\non=1\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.ini"}); // no temporary left
    }

    void eightBitFileIsReadAsLatin1()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("x.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The single byte F6 is not valid UTF-8, so the file is taken as Latin-1, where it is the
        // letter ö.
        f.write("[A]\nqth=K\xF6ln\n");
        f.close();
        IniFile ini;
        QVERIFY(ini.load(f.fileName()));
        QCOMPARE(ini.readString(u"A", u"qth", {}), QString::fromUtf8("K\xC3\xB6ln"));
    }
};
// As the class is declared in a .cpp file, its moc file has to follow it.
TAV_TEST(TestIniFile)
#include "TestIniFile.moc"
