/*
 * Drives the Cabrillo window through its widgets, as a user would, and checks what ends up on
 * screen, in Cabrillo.ini and in the written log. A Program pairs the engine with the window; a
 * test puts down stored files, QSOs or dialog answers, shows the window, then types and clicks. An
 * answer must be queued before the click that asks for it, because the click runs its action
 * before it returns. OK writes a bare 2.0 header, while the export writes a 3.0 header with QSO
 * lines and an end mark.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "cabrillo/TFormCabrillo.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {
// Finds a widget at whatever depth by object name and type. A miss ends the whole run through
// qFatal with the name in the message, so callers can use the result without a null check.
template<typename T> T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// The program with its Cabrillo window.
struct Program : EngineFixture
{
    // Built after the EngineFixture base, whose engine members it is given, and destroyed before
    // them.
    TFormCabrillo window{{engine.settings, engine.dialogs, engine.log, engine.saver}};

    // Runs when the window already exists, so the call reaches it later, through the settings. It
    // is stored in lower case; the tests expect Q7ABC on screen and in the files.
    Program() { engine.settings.setText(keys::stationMycall, u"q7abc"_qs); }
    QString ini() const { return path(u"Cabrillo.ini"_qs); }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(&window, name); }
    QComboBox *box(const char *name) { return child<QComboBox>(&window, name); }
    // Replaces the box's text by key presses, so the window reacts as it does to typing. Backspace
    // clears the old text first: with an empty text keyClicks sends nothing, and without that key
    // the old choice would stay.
    void choose(const char *name, const QString &text)
    {
        QComboBox *b = box(name);
        b->lineEdit()->selectAll();
        QTest::keyClick(b->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(b->lineEdit(), text);
    }
};
} // namespace

class TestCabrilloWindow : public QObject
{
    Q_OBJECT
private slots:
    // Showing: my call from the station, the stored data over it, the
    // contest's log format; a four-word category leaves the overlay.
    void showLoadsTheStoredHeader()
    {
        Program p;
        p.write(u"Cabrillo.ini"_qs, "[My Station]\r\nNAME=Ann Smith\r\nCATEGORY=ROVER 40M HIGH CW\r\n"
                                     "[Contest]\r\nCONTEST=CQ-WAZ-CW\r\nSent text=14\r\n");
        p.write(u"Files/soapbox.txt"_qs, "Fun contest\r\n73\r\n");
        // Chosen before show(), so the value is already there when the stored header is loaded and
        // could be overwritten by it.
        p.choose("ComboBoxOverlay", u"HQ"_qs);
        p.window.show();
        QCOMPARE(p.window.windowTitle(), u"Cabrillo Version 2.0"_qs);
        QCOMPARE(p.edit("EditMycall")->text(), u"Q7ABC"_qs);
        QCOMPARE(p.edit("Editcabrillofilename")->text(), u"Q7ABC.log"_qs);
        QCOMPARE(p.edit("EditName")->text(), u"Ann Smith"_qs);
        QCOMPARE(p.edit("EditSenttext")->text(), u"14"_qs);
        QCOMPARE(p.box("ComboBoxCAtop")->currentText(), u"ROVER"_qs);
        QCOMPARE(p.box("ComboBoxBand")->currentText(), u"40M"_qs);
        QCOMPARE(p.box("ComboBoxPower")->currentText(), u"HIGH"_qs);
        QCOMPARE(p.box("ComboBoxMode")->currentText(), u"CW"_qs);
        QCOMPARE(p.box("ComboBoxOverlay")->currentText(), u"HQ"_qs);
        // The file's CR LF breaks arrive as plain line feeds, and the one after "73" adds no empty
        // last line.
        QCOMPARE(child<QPlainTextEdit>(&p.window, "Memosoapbox")->toPlainText(), u"Fun contest\n73"_qs);
        // The stored data holds no log format: 2 and the caption "Zone" both follow from the
        // contest CQ-WAZ-CW.
        QCOMPARE(child<QSpinBox>(&p.window, "SpinEditLogformat")->value(), 2);
        QCOMPARE(child<QGroupBox>(&p.window, "GroupBoxSenttext")->title(), u"Zone"_qs);
    }

    void contestSetsLogFormat_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("caption");
        QTest::newRow("CQ-WAZ-CW") << u"CQ-WAZ-CW"_qs << 2 << u"Zone"_qs;
        QTest::newRow("CQ-WPX-SSB") << u"CQ-WPX-SSB"_qs << 3 << u"Sent msg"_qs;
        QTest::newRow("typed contest") << u"OCEANIA DX"_qs << 6 << u"Sent msg"_qs;
        QTest::newRow("none") << QString() << 0 << u"Sent msg"_qs;
    }
    void contestSetsLogFormat()
    {
        QFETCH(QString, contest);
        QFETCH(int, format);
        QFETCH(QString, caption);
        Program p;
        p.window.show();
        // Another contest is entered first, so each row checks a change from an earlier choice and
        // the "none" row has text to clear.
        p.choose("ComboBoxContest", u"CQ-WAZ-SSB"_qs);
        p.choose("ComboBoxContest", contest);
        QCOMPARE(child<QSpinBox>(&p.window, "SpinEditLogformat")->value(), format);
        QCOMPARE(child<QGroupBox>(&p.window, "GroupBoxSenttext")->title(), caption);
    }

    // OK stores the fields, then writes the header as a new file: a name
    // without a dot gets ".log"; an existing file is reported and kept; a
    // cancelled save dialog leaves the window open.
    void okWritesTheHeader_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("name without a dot") << u"Q7ABC-waz"_qs << u"Q7ABC-waz.log"_qs << false << false;
        QTest::newRow("own extension") << u"waz.cbr"_qs << u"waz.cbr"_qs << false << false;
        QTest::newRow("file exists") << u"Q7ABC.log"_qs << u"Q7ABC.log"_qs << true << false;
        QTest::newRow("cancelled") << QString() << QString() << false << true;
    }
    void okWritesTheHeader()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, existing);
        QFETCH(bool, staysOpen);
        Program p;
        p.window.show();
        p.choose("ComboBoxContest", u"CQ-WAZ-CW"_qs);
        QTest::keyClicks(p.edit("EditName"), u"Ann Smith"_qs);
        QTest::keyClicks(p.edit("Editsection"), u"nsw"_qs);
        // The blanks around 14 are there to be trimmed: both the ini line and the field itself
        // must hold "14" afterwards.
        QTest::keyClicks(p.edit("EditSenttext"), u" 14 "_qs);
        // Stays empty for the cancelled row, which is how the checks below recognise that no file
        // is expected.
        const QString target = written.isEmpty() ? QString() : p.path(written);
        if (existing)
            p.write(written, "old file\r\n");
        if (!chosen.isEmpty())
            p.dialogs.fileNames.enqueue(p.path(chosen));
        child<QPushButton>(&p.window, "BitBtnOK")->click();

        QCOMPARE(p.window.isVisible(), staysOpen);
        // The fields are stored whatever became of the file.
        const QString ini = tavtest::readText(p.ini());
        QVERIFY(ini.contains(u"NAME=Ann Smith"_qs));
        QVERIFY(ini.contains(u"ARRL-SECTION=NSW"_qs));
        QVERIFY(ini.contains(u"Sent text=14"_qs));
        QCOMPARE(p.edit("EditSenttext")->text(), u"14"_qs);
        if (target.isEmpty()) {
            // Cancelling is no error, so no message appears.
            QVERIFY(p.dialogs.shown.isEmpty());
            return;
        }
        // The window closes in this case too, but after one message, and the old bytes must still
        // be in the file.
        if (existing) {
            QCOMPARE(p.dialogs.shown.size(), 1);
            QCOMPARE(p.dialogs.shown[0].caption, u"TAV Log error"_qs);
            // The path is followed directly by the text, with no space between them.
            QCOMPARE(p.dialogs.shown[0].message, target + u"File exists"_qs);
            QCOMPARE(tavtest::readFile(target), QByteArray("old file\r\n"));
            return;
        }
        // The file made by OK ends with the header: neither QSO lines nor the end mark may appear.
        // The section typed as "nsw" comes out as NSW.
        const QStringList lines = tavtest::readText(target).split(u"\r\n"_qs);
        QCOMPARE(lines.first(), u"START-OF-LOG: 2.0"_qs);
        QVERIFY(lines.contains(u"ARRL-SECTION: NSW"_qs));
        QVERIFY(lines.contains(u"CALLSIGN: Q7ABC"_qs));
        QVERIFY(lines.contains(u"CONTEST: CQ-WAZ-CW"_qs));
        QVERIFY(lines.contains(u"NAME: Ann Smith"_qs));
        QVERIFY(!lines.filter(u"QSO:"_qs).size());
        QVERIFY(!lines.contains(u"END-OF-LOG:"_qs));
        // No overlay was chosen: none is claimed.
        QVERIFY(lines.filter(u"CATEGORY-OVERLAY"_qs).isEmpty());
    }

    // "Export log": the QSOs the log filter lets through, after the 3.0
    // header; text outside ASCII is written as UTF-8 and the window says so;
    // an existing file is kept.
    void exportLogWritesTheQsos()
    {
        Program p;
        p.add({{QsoField::call, u"K1ABC"_qs}, {QsoField::freq, u"14.025"_qs}, {QsoField::mode, u"CW"_qs},
               {QsoField::qso_date, u"2024/11/30"_qs}, {QsoField::time_on, u"0001"_qs},
               {QsoField::rst_sent, u"599"_qs}, {QsoField::rst_rcvd, u"579"_qs}, {QsoField::srx, u"05"_qs}});
        // This QSO has a band but no frequency. It is the one the filter below holds back, so it
        // must not add a line to the export.
        p.add({{QsoField::call, u"JA1XYZ"_qs}, {QsoField::band, u"40"_qs}, {QsoField::mode, u"SSB"_qs},
               {QsoField::qso_date, u"2024/11/30"_qs}, {QsoField::time_on, u"0105"_qs}});
        p.engine.saver.logFilter.accepts = [](const QsoRecord &q) { return q.get(QsoField::call) == u"K1ABC"; };
        p.window.show();
        QLabel *note = child<QLabel>(&p.window, "LabelEncoding");
        QVERIFY(note->isHidden());
        // Typed as the keyboard would put it in: the test keys are ASCII only.
        p.edit("EditName")->insert(u"José"_qs);
        QTest::keyClicks(p.edit("EditSenttext"), u"14"_qs);
        QVERIFY(!note->isHidden());
        QVERIFY(note->text().contains(u"UTF-8"_qs));

        const QString out = p.path(u"contest.log"_qs);
        p.dialogs.fileNames.enqueue(out);
        child<QToolButton>(&p.window, "SpeedButtonExportlog")->click();
        QVERIFY(p.window.isVisible());
        const QByteArray bytes = tavtest::readFile(out);
        // Checked on the raw bytes before decoding: é is the two bytes C3 A9 in UTF-8, where a
        // one-byte encoding would give E9.
        QVERIFY(bytes.contains("NAME: Jos\xc3\xa9\r\n"));
        // Empty parts are dropped because the break after the end mark would otherwise make an
        // empty string the last element.
        const QStringList lines = QString::fromUtf8(bytes).split(u"\r\n"_qs, Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), u"START-OF-LOG: 3.0"_qs);
        // The frequency 14.025 becomes 14025, the slashes in the date become dashes, and the sent
        // number 14 comes from the window, not the QSO. The received 05 keeps its leading zero.
        // The calls and the sent number are padded with blanks to fixed columns, so the spacing
        // counts in this comparison.
        QCOMPARE(lines.filter(u"QSO:"_qs),
                 QStringList{u"QSO: 14025 CW 2024-11-30 0001 Q7ABC         599 14     K1ABC         579 05"_qs});
        QCOMPARE(lines.last(), u"END-OF-LOG:"_qs);
        QVERIFY(p.dialogs.last()->message.startsWith(u"1 QSOs written to "_qs));

        p.dialogs.fileNames.enqueue(out);
        // With the filter gone JA1XYZ is no longer held back, so a second write would not give the
        // same bytes. Equal bytes therefore show that the file was left alone.
        p.engine.saver.logFilter.accepts = nullptr;
        child<QToolButton>(&p.window, "SpeedButtonExportlog")->click();
        QCOMPARE(p.dialogs.last()->message, out + u"File exists"_qs);
        QCOMPARE(tavtest::readFile(out), bytes);
    }
};

TAV_TEST(TestCabrilloWindow)
#include "TestCabrilloWindow.moc"
