/*
 * Checks the ADIF text written for a QsoRecord: the exact line for a typical contact, the form of
 * single fields, and the order of the pieces when nearly everything is filled in. The tests fill a
 * record, pass it through the line() helper to makeadifline and compare strings with case
 * respected, so the mixed upper and lower case of the tags is part of what is fixed here. Lengths
 * are expected in characters, not bytes.
 */
#include "TestRegistry.h"
#include "core/AdifWriter.h"

#include <QTest>

namespace {
// Values are in the form the record holds, which differs from ADIF: 2024/03/15 must come out as
// 20240315 and band 20 as 20M. Two tests build on this record, and one compares its whole line, so
// a field added here changes that expected text.
QsoRecord exampleQso()
{
    QsoRecord q;
    q.set(QsoField::call, u"K1ABC");
    q.set(QsoField::gridsquare, u"FN42");
    q.set(QsoField::qso_date, u"2024/03/15");
    q.set(QsoField::time_on, u"1830");
    q.set(QsoField::mode, u"FT8");
    q.set(QsoField::band, u"20");
    q.set(QsoField::freq, u"14.074");
    q.set(QsoField::rst_sent, u"-10");
    q.set(QsoField::rst_rcvd, u"-12");
    q.set(QsoField::tx_pwr, u"50");
    q.set(QsoField::station_callsign, u"Q7ABC");
    q.set(QsoField::my_gridsquare, u"QF22");
    return q;
}

// Turns the writer's UTF-8 result into a QString, so that comparisons work on characters.
// sigActive matters just for where MY_SIG and MY_SIG_INFO go.
QString line(const QsoRecord &q, bool sigActive = false)
{
    return QString::fromStdString(makeadifline(q, AdifWriteOptions{sigActive}));
}
} // namespace

class TestAdifWriter : public QObject
{
    Q_OBJECT
private slots:
    void exampleRecordIsExact()
    {
        // Every piece starts with a blank, so the line does too.
        QCOMPARE(line(exampleQso()),
                 QStringLiteral(" <call:5>K1ABC <gridsquare:4>FN42 <qso_date:8>20240315 <time_on:4>1830 <mode:3>FT8 "
                                "<band:3>20M <FREQ:6>14.074 <rst_sent:3>-10 <rst_rcvd:3>-12 <tx_pwr:2>50 "
                                "<station_callsign:5>Q7ABC <my_gridsquare:4>QF22 <EOR>"));
    }

    void singlePieces_data()
    {
        // The field travels as a plain int, which needs no meta-type declaration, and
        // singlePieces() casts it back.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("band 70c") << int(QsoField::band) << "70c" << " <band:4>70cM <EOR>";
        // Both 70c and 0.7 stand for the same band and give 70cM. The length of 4 includes the M
        // that the writer adds.
        QTest::newRow("band 0.7") << int(QsoField::band) << "0.7" << " <band:4>70cM <EOR>";
        QTest::newRow("band 20") << int(QsoField::band) << "20" << " <band:3>20M <EOR>";
        QTest::newRow("time on with seconds") << int(QsoField::time_on) << "183045" << " <time_on:6>183045 <EOR>";
        // Times are cut to six or four characters and never padded: seven characters become six,
        // five become four, and three stay three.
        QTest::newRow("short time keeps its length") << int(QsoField::time_on) << "930" << " <time_on:3>930 <EOR>";
        QTest::newRow("time on of five characters") << int(QsoField::time_on) << "18304" << " <time_on:4>1830 <EOR>";
        QTest::newRow("time on longer than six") << int(QsoField::time_on) << "1830451" << " <time_on:6>183045 <EOR>";
        QTest::newRow("time off with seconds") << int(QsoField::time_off) << "183045" << " <TIME_OFF:6>183045 <EOR>";
        QTest::newRow("time off without seconds") << int(QsoField::time_off) << "1830" << " <TIME_OFF:4>1830 <EOR>";
        QTest::newRow("date off") << int(QsoField::qso_date_off) << "2024/03/16" << " <QSO_DATE_OFF:8>20240316 <EOR>";
        QTest::newRow("10-character grid") << int(QsoField::gridsquare) << "FN42AB12CD" << " <gridsquare:10>FN42AB12CD <EOR>";
        // Eight characters, though ten bytes in UTF-8, since ü and Ø take two each.
        QTest::newRow("characters, not bytes") << int(QsoField::name) << "Jürgen Ø" << " <name:8>Jürgen Ø <EOR>";
        QTest::newRow("qsl received") << int(QsoField::qsl_rcvd) << "Y" << " <QSL_rcvd:1>Y <EOR>";
        QTest::newRow("sat name") << int(QsoField::sat_name) << "AO-91" << " <Sat_Name:5>AO-91 <EOR>";
        // The blank counts as no value, so the record is empty and not even <EOR> is written.
        QTest::newRow("single blank is no value") << int(QsoField::comment) << " " << "";
        QTest::newRow("operator") << int(QsoField::operator_) << "Q7XYZ" << " <Operator:5>Q7XYZ <EOR>";
    }
    void singlePieces()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QsoRecord q;
        q.set(QsoField(field), value);
        QCOMPARE(line(q), expected);
    }

    // A comment of 150 characters must come out uncut, with its full length in the tag.
    void longCommentWrittenWhole()
    {
        QsoRecord q;
        const QString comment(150, u'x');
        q.set(QsoField::comment, comment);
        QCOMPARE(line(q), QStringLiteral(" <comment:150>") + comment + QStringLiteral(" <EOR>"));
    }

    void emptyRecordGivesNoLineButAnyFieldDoes()
    {
        QsoRecord q;
        QCOMPARE(line(q), QString());
        q.set(QsoField::gridsquare, u"FN42");
        QCOMPARE(line(q), QStringLiteral(" <gridsquare:4>FN42 <EOR>"));
    }

    // Fills the remaining fields on top of the example and checks that the pieces follow one
    // another in the expected order, for both settings of sigActive.
    void everyFieldInItsPlaceThenKeptFields()
    {
        QsoRecord q = exampleQso();
        q.set(QsoField::submode, u"FT4");
        q.set(QsoField::name, u"Ann");
        q.set(QsoField::qth, u"Town");
        q.set(QsoField::comment, u"tnx");
        q.set(QsoField::iota, u"OC-001");
        q.set(QsoField::qsl_sent, u"N");
        q.set(QsoField::qsl_rcvd, u"Y");
        q.set(QsoField::sat_name, u"AO-91");
        q.set(QsoField::srx, u"001");
        q.set(QsoField::stx, u"002");
        q.set(QsoField::state, u"MA");
        q.set(QsoField::sig, u"WWFF");
        q.set(QsoField::sig_info, u"KFF-1");
        q.set(QsoField::my_sig, u"POTA");
        q.set(QsoField::my_sig_info, u"K-0001");
        q.set(QsoField::qso_date_off, u"2024/03/15");
        q.set(QsoField::time_off, u"1840");
        q.set(QsoField::operator_, u"Q7OP");
        // Fields without a place of their own. They stand here without a blank between them, yet
        // the search below expects one before each, so the writer has to separate them.
        q.extras = "<DXCC:3:N>291<NOTES:2>ab";
        const QStringList fixedOrder = {"<call:", "<gridsquare:", "<qso_date:", "<time_on:", "<mode:", "<submode:",
                                        "<band:", "<FREQ:", "<rst_sent:", "<rst_rcvd:", "<tx_pwr:", "<name:", "<qth:",
                                        "<comment:", "<iota:", "<qsl_sent:", "<QSL_rcvd:", "<station_callsign:",
                                        "<Sat_Name:", "<srx:", "<stx:", "<state:", "<my_gridsquare:", "<SIG:",
                                        "<SIG_INFO:"};
        const QStringList tail = {"<QSO_DATE_OFF:", "<TIME_OFF:", "<Operator:"};
        // With sigActive the MY_SIG pair comes before the end date, end time and operator; without
        // it, the pair follows them. The kept fields and <EOR> close the line either way.
        for (bool active : {true, false}) {
            QStringList order = fixedOrder;
            if (active)
                order << "<MY_SIG:" << "<MY_SIG_INFO:" << tail;
            else
                order << tail << "<MY_SIG:" << "<MY_SIG_INFO:";
            order << "<DXCC:3:N>291" << "<NOTES:2>ab" << "<EOR>";
            const QString text = line(q, active);
            qsizetype at = -1;
            for (const QString &piece : order) {
                // Each search starts after the previous hit. A piece that is missing or stands too
                // early gives -1, which is never greater than at, not even on the first round when
                // at is itself -1.
                const qsizetype next = text.indexOf(u' ' + piece, at + 1, Qt::CaseSensitive);
                QVERIFY2(next > at, qPrintable(piece + " out of place in " + text));
                at = next;
            }
            QVERIFY(text.endsWith(u" <EOR>"));
        }
    }

    // The tag is given in upper case and comes out in lower case. K1ÄBC counts as five characters,
    // and an empty value gives no piece at all, not a tag with length 0.
    void adiffieldLowerCasesTag()
    {
        QCOMPARE(QString::fromStdString(adiffield("CALL", "K1ÄBC")), QStringLiteral(" <call:5>K1ÄBC"));
        QCOMPARE(QString::fromStdString(adiffield("CALL", "")), QString());
    }
};

TAV_TEST(TestAdifWriter)
#include "TestAdifWriter.moc"
