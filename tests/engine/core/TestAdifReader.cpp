/*
 * Checks how one ADIF record, given as text, is turned into a QsoRecord, and what the reader does
 * with awkward input. The table test parses a small record for each row and compares a single
 * field; the other tests look at the parse result itself, at the text kept in extras, at
 * single-tag lookup and at the UTF-8 check. Each test starts from a fresh record, so no state
 * passes between them and their order does not matter.
 */
#include "TestRegistry.h"
#include "core/AdifReader.h"
#include "core/Utf8.h"
#include <QTest>

// QTest columns hold their values as Qt meta-types, so the enum has to be known there before a
// column or QFETCH can use it.
Q_DECLARE_METATYPE(QsoField)

class TestAdifReader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot first and then runs field() once for each row. The column names and
    // types here must match the QFETCH lines there.
    void field_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("ignoreSeconds");
        QTest::addColumn<QsoField>("field");
        QTest::addColumn<QString>("value");
        const QByteArray base = "<CALL:5>Q7ABC<QSO_DATE:8>20240315<TIME_ON:6>123456";
        QTest::newRow("call") << base + "<EOR>" << true << QsoField::call << "Q7ABC";
        QTest::newRow("lower-case tag keeps data case") << QByteArray("<call:5>q7Abc<eor>") << true << QsoField::call << "q7Abc";
        QTest::newRow("date slashes") << base << true << QsoField::qso_date << "2024/03/15";
        QTest::newRow("type indicator") << QByteArray("<QSO_DATE:8:D>20240315<EOR>") << true << QsoField::qso_date << "2024/03/15";
        QTest::newRow("seconds cut") << base << true << QsoField::time_on << "1234";
        QTest::newRow("seconds kept") << base << false << QsoField::time_on << "123456";
        // Just the final M is taken off, in either case, so 70CM is held as 70C and not as 70.
        QTest::newRow("band 70CM") << QByteArray("<BAND:4>70CM") << true << QsoField::band << "70C";
        QTest::newRow("band 20M") << QByteArray("<BAND:3>20M") << true << QsoField::band << "20";
        QTest::newRow("band 2m") << QByteArray("<band:2>2m") << true << QsoField::band << "2";
        QTest::newRow("grid upper-cased") << QByteArray("<GRIDSQUARE:6>qf22le") << true << QsoField::gridsquare << "QF22LE";
        QTest::newRow("call cut to 20") << QByteArray("<CALL:25>ABCDEFGHIJKLMNOPQRSTUVWXY") << true << QsoField::call
                                         << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("missing call") << QByteArray("<BAND:3>20M<EOR>") << true << QsoField::call << "";
        // José is four characters but five UTF-8 bytes. A length taken as bytes would cut the é in
        // half, and in the next row it would put the reader out of step before QTH.
        QTest::newRow("length counts characters") << QByteArray("<NAME:4>José<QTH:3>Köln") << true << QsoField::name << "José";
        QTest::newRow("field after non-ASCII") << QByteArray("<NAME:4>José<QTH:4>Köln") << true << QsoField::qth << "Köln";
        QTest::newRow("first occurrence wins") << QByteArray("<CALL:3>AAA<CALL:3>BBB") << true << QsoField::call << "AAA";
        // A key at the start of a comment moves its value to the field it names. Here nothing is
        // left over, so the comment ends up empty; in the 32-character rows below, "nice QSO"
        // remains.
        QTest::newRow("comment iota only") << QByteArray("<COMMENT:11>IOTA OC-001") << true << QsoField::iota << "OC-001";
        QTest::newRow("comment emptied") << QByteArray("<COMMENT:11>IOTA OC-001") << true << QsoField::comment << "";
        QTest::newRow("comment iota freq") << QByteArray("<COMMENT:32>IOTA OC-001 FREQ 14.074 nice QSO") << true
                                           << QsoField::freq << "14.074";
        QTest::newRow("comment rest") << QByteArray("<COMMENT:32>IOTA OC-001 FREQ 14.074 nice QSO") << true
                                      << QsoField::comment << "nice QSO";
        QTest::newRow("comment state") << QByteArray("<COMMENT:16>state=CA from LA") << true << QsoField::state << "CA";
        QTest::newRow("ordinary comment") << QByteArray("<COMMENT:9>Some text") << true << QsoField::comment << "Some text";
        QTest::newRow("stray < between fields") << QByteArray("a < b <CALL:3>ABC") << true << QsoField::call << "ABC";
        // Nine characters are announced and three are there: the reader takes what is left and
        // still reports ok.
        QTest::newRow("short data at end") << QByteArray("<CALL:9>ABC") << true << QsoField::call << "ABC";
    }
    // The parse must succeed for each row, including those without <EOR> or without a call.
    void field()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, ignoreSeconds);
        QFETCH(QsoField, field);
        QFETCH(QString, value);
        QsoRecord qso;
        const AdifParseResult r = parseadifline(record.toStdString(), qso, AdifReadOptions{ignoreSeconds});
        QVERIFY(r.ok);
        QCOMPARE(qso.get(field), value);
    }

    void longComment()
    {
        for (int n : {120, 1500}) {
            const QByteArray data(n, 'x');
            // The call stands after the long comment, so finding it shows that the reader went on
            // at the right place.
            const QByteArray rec = "<COMMENT:" + QByteArray::number(n) + ">" + data + "<CALL:3>ABC<EOR>";
            QsoRecord qso;
            QVERIFY(parseadifline(rec.toStdString(), qso, {}).ok);
            QCOMPARE(qso[QsoField::comment].size(), std::size_t(n));
            QCOMPARE(qso.get(QsoField::call), QString("ABC"));
        }
    }

    void unknownFieldsKept()
    {
        QsoRecord qso;
        // The second CALL is kept as text because the first one already filled the field. The
        // unreadable length in APP_X does no harm, as that field is not a known one; compare
        // BAND:x in the next test.
        const auto r = parseadifline("<CALL:3>ABC<DXCC:3>291<cqz:2>05<CALL:3>XYZ<APP_X:zz>free<EOR>", qso, {});
        QVERIFY(r.ok);
        QVERIFY(r.endOfRecord);
        QCOMPARE(QString::fromStdString(qso.extras), QString("<DXCC:3>291<cqz:2>05<CALL:3>XYZ<APP_X:zz>free"));
    }

    void badLengthOnKnownField()
    {
        QsoRecord qso;
        const auto r = parseadifline("<CALL:5>Q7ABC<BAND:x>20M<EOR>", qso, {});
        QVERIFY(!r.ok);
    }

    void commentKeysReported()
    {
        QsoRecord qso;
        QVERIFY(parseadifline("<COMMENT:10>FREQ=7.074", qso, {}).movedFromComment);
        QVERIFY(!parseadifline("<COMMENT:4>nice", qso, {}).movedFromComment);
    }

    void getadiffieldForms()
    {
        QCOMPARE(getadiffield("<call:5>Q7ABC", "<CALL:").value(), std::string("Q7ABC"));
        QVERIFY(!getadiffield("<band:3>20m", "CALL").has_value());
        bool bad = false;
        // An absent tag and a bad length both give no value. The optional flag tells them apart,
        // and it starts as false so that the check proves the call set it.
        QVERIFY(!getadiffield("<CALL:a>Q7", "CALL", &bad).has_value());
        QVERIFY(bad);
    }

    void latin1Detection()
    {
        // In Latin-1 the byte FC is ü, but it can't occur in UTF-8. The escape ends by itself,
        // since r is no hex digit.
        const std::string latin1 = "<NAME:5>J\xFCrgen";
        QVERIFY(!utf8::isValid(latin1));
        QsoRecord qso;
        parseadifline(utf8::fromLatin1(latin1), qso, {});
        // The tag announces five characters of a six-letter name, so "Jürge" is expected, even
        // though ü takes two bytes after the conversion.
        QCOMPARE(qso.get(QsoField::name), QString::fromUtf8("Jürgen").left(5));
        QVERIFY(utf8::isValid("<NAME:4>José"));
        QVERIFY(!utf8::isValid("\xC3"));
        QVERIFY(!utf8::isValid("\xED\xA0\x80")); // surrogate
    }
};
TAV_TEST(TestAdifReader)
#include "TestAdifReader.moc"
