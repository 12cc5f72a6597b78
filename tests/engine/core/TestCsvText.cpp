/*
 * Checks how comma-separated log lines become records. splitcsv cuts a line into values, csvtoadif
 * joins them with the header's names into ADIF text, and parseadifline reads that text into a
 * QsoRecord, so the record tests cover the whole path and not the text in between. Date conversion
 * and the fixed column names of the station log are checked on their own.
 */
#include "TestRegistry.h"
#include "core/AdifReader.h"
#include "core/CsvText.h"

#include <QTest>

Q_DECLARE_METATYPE(QsoField)

using namespace csvtext;

class TestCsvText : public QObject
{
    Q_OBJECT
private slots:
    void splitsValues_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("trimmed") << " K1ABC , 2024-03-15,18:30 ,14.074" << QStringList{"K1ABC", "2024-03-15", "18:30", "14.074"};
        // A comma at the end opens one more value, so three commas give four values.
        QTest::newRow("empty values") << "a,,c," << QStringList{"a", "", "c", ""};
        QTest::newRow("cut to 30") << QString(40, u'x') << QStringList{QString(30, u'x')};
        QTest::newRow("quoted commas") << "K1ABC,\"nice, strong signal\",59"
                                       << QStringList{"K1ABC", "nice, strong signal", "59"};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x" << QStringList{"say \"hi\"", "x"};
        // A quote counts as quoting just at the start of a value; further in it is an ordinary
        // character. An opening quote that is never closed takes the rest of the line.
        QTest::newRow("quote inside unquoted") << "6\" dish,x" << QStringList{"6\" dish", "x"};
        QTest::newRow("unclosed quote") << "\"open, to the end" << QStringList{"open, to the end"};
    }
    void splitsValues()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, values);
        const Split s = splitcsv(line);
        QCOMPARE(s.values, values);
        QVERIFY(!s.tooMany);
    }

    // Fifty commas: the rest of the line is one last value, and the reader is told.
    void tooManyValues()
    {
        // The cells are 0 to 52. The first fifty get a value each, and 50, 51 and 52 stay joined
        // in the last one, commas included, so kMaxValues is 51. Fifty cells have 49 commas and
        // stay under the limit.
        QStringList cells;
        for (int i = 0; i < 53; ++i)
            cells << QString::number(i);
        const Split s = splitcsv(cells.join(u','));
        QVERIFY(s.tooMany);
        QCOMPARE(s.values.size(), kMaxValues);
        QCOMPARE(s.values.at(49), QString("49"));
        QCOMPARE(s.values.last(), QString("50,51,52"));
        QVERIFY(!splitcsv(cells.mid(0, 50).join(u',')).tooMany);
    }

    void buildsRecords_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("line");
        // A row lists just the fields it cares about; others are not compared. An empty string
        // means that the field must have no value.
        QTest::addColumn<QList<QPair<QsoField, QString>>>("expected");
        using F = QList<QPair<QsoField, QString>>;
        // There is no band column, so band 20 has to be worked out from 14.074.
        QTest::newRow("dates, times, band from freq")
            << "Call,QSO_DATE,time_on,freq" << "K1ABC,2024-03-15,18:30,14.074"
            << F{{QsoField::call, "K1ABC"}, {QsoField::qso_date, "2024/03/15"}, {QsoField::time_on, "1830"},
                 {QsoField::freq, "14.074"}, {QsoField::band, "20"}};
        QTest::newRow("slashed date, seconds dropped")
            << "call,qso_date,time_off" << "K1ABC,2024/03/15,18:30:15"
            << F{{QsoField::qso_date, "2024/03/15"}, {QsoField::time_off, "1830"}};
        QTest::newRow("fewer values than names") << "call,gridsquare,name" << "K1ABC"
                                                 << F{{QsoField::call, "K1ABC"}, {QsoField::gridsquare, ""}, {QsoField::name, ""}};
        // The frequency is kept as it was typed, but no band can be derived from it.
        QTest::newRow("bad frequency, no band") << "call,freq" << "K1ABC,14.07x"
                                                << F{{QsoField::freq, "14.07x"}, {QsoField::band, ""}};
        QTest::newRow("quoted comment") << "call,comment" << "K1ABC,\"tnx, 73\"" << F{{QsoField::comment, "tnx, 73"}};
        // Written out as a tag, a column named <eor> would end the record early and qth would be
        // lost.
        QTest::newRow("names that are no field are left out")
            << "call,<eor>,my notes,qth" << "K1ABC,x,y,Paris" << F{{QsoField::call, "K1ABC"}, {QsoField::qth, "Paris"}};
        QTest::newRow("characters beyond ASCII") << "call,name" << "K1ABC,Jürgen" << F{{QsoField::name, "Jürgen"}};
    }
    void buildsRecords()
    {
        QFETCH(QString, header);
        QFETCH(QString, line);
        using F = QList<QPair<QsoField, QString>>;
        QFETCH(F, expected);
        QStringList bad;
        const std::string adif = csvtoadif(headerNames(header), splitcsv(line).values, &bad);
        QsoRecord qso;
        QVERIFY(parseadifline(adif, qso, AdifReadOptions{}).ok);
        for (const auto &[field, value] : expected)
            QVERIFY2(qso.get(field) == value, adif.c_str());
        // The bad list must have an entry for the row with 14.07x and stay empty for the others.
        QCOMPARE(bad.isEmpty(), !line.contains(u"14.07x"));
        // Nothing may land in extras: a column whose name is no field has to be dropped before the
        // ADIF text is made.
        QVERIFY(qso.extras.empty());
    }

    // The two functions answer different questions: a date with a month name is converted, yet it
    // is not numeric. A date that can't be read gives an empty string.
    void datesOfCommaLogs_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("numeric") << "2024-03-15" << "2024/03/15" << true;
        QTest::newRow("month name") << "2024-Mar-15" << "2024/03/15" << false;
        QTest::newRow("December") << "2023-Dec-01" << "2023/12/01" << false;
        QTest::newRow("unknown month") << "2024-Mrz-15" << "" << false;
        // "anF" occurs where Jan and Feb meet in a joined list of month names. A search in such a
        // list must accept hits at multiples of three only, and this one is at 1.
        QTest::newRow("month text across steps") << "2024-anF-15" << "" << false;
    }
    void datesOfCommaLogs()
    {
        QFETCH(QString, value);
        QFETCH(QString, date);
        QFETCH(bool, numeric);
        QCOMPARE(csvdate(value), date);
        QCOMPARE(csvdatenumeric(value), numeric);
    }

    // qso_date stands twice, once before time_on and once before time_off, so these names are not
    // unique and the position of a column matters.
    void stationLogHeader()
    {
        QCOMPARE(wsjtLogHeader(), QStringList({"qso_date", "time_on", "qso_date", "time_off", "call", "gridsquare", "freq",
                                               "mode", "rst_sent", "rst_rcvd", "tx_pwr", "comment", "name"}));
    }
};
TAV_TEST(TestCsvText)
#include "TestCsvText.moc"
