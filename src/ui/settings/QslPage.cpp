// Page 5 "QSL": where each field stands on the QSL card and its colour, the
// card's texts and the dates of the last log uploads.
#include "SettingsBinder.h"
#include "TFormSettings.h"
#include "cards/QslCardCreator.h"
#include "maintenance/ProgramLogPicker.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
struct CardField
{
    const char *caption;
    // Also the tail of three object names: for Band they are SpinEdittopLabelband,
    // SpinEditleftLabelband and ColourLabelband.
    const char *field; // the card creator's label
    GeoKey top;
    GeoKey left;
    ColourKey colour;
};
// The order decides the place on the page: the first six rows fill "Labels", the next six "More
// labels". A thirteenth row would get row = 12, which gives grid row 1 of "More labels" and lands
// on top of Mode.
const CardField kFields[] = {
    {"My call", "Labelmycall", keys::qslMycallTop, keys::qslMycallLeft, keys::qslMycallColour},
    {"QSO with", "Labelhiscall", keys::qslHiscallTop, keys::qslHiscallLeft, keys::qslHiscallColour},
    {"Date", "Labeldate", keys::qslDateTop, keys::qslDateLeft, keys::qslDateColour},
    {"Time", "Labeltime", keys::qslTimeTop, keys::qslTimeLeft, keys::qslTimeColour},
    {"Band", "Labelband", keys::qslBandTop, keys::qslBandLeft, keys::qslBandColour},
    {"Report", "Labelreport", keys::qslReportTop, keys::qslReportLeft, keys::qslReportColour},
    {"Mode", "Labelmode", keys::qslModeTop, keys::qslModeLeft, keys::qslModeColour},
    {"Power", "Labelpower", keys::qslPowerTop, keys::qslPowerLeft, keys::qslPowerColour},
    {"Notice", "LabelNotice", keys::qslNoticeTop, keys::qslNoticeLeft, keys::qslNoticeColour},
    {"My QTH", "Labelmyqth", keys::qslQTHTop, keys::qslQTHLeft, keys::qslQTHColour},
    {"My grid", "Labelmygrid", keys::qslGridStop, keys::qslGridLeft, keys::qslGridColour},
    {"Comments", "Labelcomments", keys::qslCommentsTop, keys::qslCommentsLeft, keys::qslCommentsColour},
};
} // namespace

// Position, colour and date controls write to the settings as soon as the operator changes them.
// The comment and notice texts go to the card creator instead, if there is one. Values are put in
// later by the binder's fills, so the controls start out without them.
QWidget *TFormSettings::buildQslPage()
{
    SettingsBinder &b = *m_bind;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *labels = new QGroupBox(QStringLiteral("Labels"));
    auto *moreLabels = new QGroupBox(QStringLiteral("More labels"));
    auto *labelGrid = new QGridLayout(labels);
    auto *moreGrid = new QGridLayout(moreLabels);
    // Row 0 of both grids holds the headings, which is why the fields start at row 1.
    for (QGridLayout *g : {labelGrid, moreGrid}) {
        g->addWidget(new QLabel(QStringLiteral("Top")), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Left")), 0, 2);
    }
    int row = 0;
    for (const CardField &f : kFields) {
        QGridLayout *g = row < 6 ? labelGrid : moreGrid;
        // Row 7, Power, becomes 7 % 6 + 1 = 2, the second field row of the right-hand group.
        const int r = row % 6 + 1;
        const QString field = QString::fromLatin1(f.field);
        // The name is passed as null because it has to be put together from the field's label,
        // which the next line does. A stored value outside 0 to 300 is shown at the nearest limit,
        // and the setting keeps its value until the operator changes the box.
        QSpinBox *top = b.spin(nullptr, f.top, 0, 300, 10);
        top->setObjectName(QStringLiteral("SpinEdittop") + field);
        QSpinBox *left = b.spin(nullptr, f.left, 0, 500, 10);
        left->setObjectName(QStringLiteral("SpinEditleft") + field);
        // The binder's colourBox is not used here, because a click may have to repaint the other
        // fields' boxes as well.
        ClickEdit *colour = new ClickEdit(QString::fromLatin1(f.caption));
        colour->setObjectName(QStringLiteral("Colour") + field);
        colour->setReadOnly(true);
        // The click handler reads this list when it runs, not when it is connected, so the first
        // field's handler also reaches the boxes added after it.
        m_cardColourBoxes << colour;
        const ColourKey key = f.colour;
        connect(colour, &ClickEdit::clicked, this, [this, colour, key] {
            // The dialog starts from the stored colour; if the operator cancels, neither the
            // setting nor a box is touched.
            QColor c = m_deps.settings.colour(key);
            if (!m_deps.dialogs.chooseColour(c))
                return;
            // The field's own colour is the one stored; "Change all colours"
            // shows the others in it too for this card.
            m_deps.settings.setInteger(key, colours::fromQColor(c));
            // Only the boxes are painted here. The other fields keep their own stored colours, and
            // the next fill shows those again.
            if (m_deps.settings.flag(keys::qslChangeAll))
                for (ClickEdit *box : std::as_const(m_cardColourBoxes))
                    SettingsBinder::paint(box, c);
            else
                SettingsBinder::paint(colour, c);
            showColourValue(c);
        });
        // Painting emits no text signal, so this fill needs no signal blocker.
        b.onFill([this, colour, key] { SettingsBinder::paint(colour, m_deps.settings.colour(key)); });
        g->addWidget(new QLabel(QString::fromLatin1(f.caption)), r, 0);
        g->addWidget(top, r, 1);
        g->addWidget(left, r, 2);
        g->addWidget(colour, r, 3);
        ++row;
    }

    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(labels);
    leftColumn->addWidget(b.check("CheckBox26", QStringLiteral("Change all colours"), keys::qslChangeAll));
    leftColumn->addWidget(b.check("CheckBox24", QStringLiteral("Show grid"), keys::qslShowGrid));
    QCheckBox *eqsl = b.check("CheckBox27", QStringLiteral("Autoenter eQSL"), keys::qslAutoenterEQSL);
    eqsl->setToolTip(QStringLiteral("Inserts E in QSL received column when eQSL is renamed"));
    leftColumn->addWidget(eqsl);
    leftColumn->addStretch(1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(moreLabels);
    {
        // Typing in this box is stored by the binder; a click opens the file dialog through
        // onPick.
        ClickEdit *image = b.edit("Edit56", keys::qslDefaultQSLImage);
        onPick(
            image, QStringLiteral("Select default image file ?"),
            [this] { return m_deps.settings.programdirectory() + QStringLiteral("qsl"); },
            ProgramLogPicker::filters(QStringLiteral("QSL jpg files (*.jpg)")),
            [this, image](const QString &f) {
                // setText on the box emits no textEdited, so the binder does not see the picked
                // file and it has to be stored here.
                m_deps.settings.setText(keys::qslDefaultQSLImage, f);
                image->setText(f);
            });
        middle->addWidget(captioned(QStringLiteral("Default image file"), image));
    }
    {
        // This box has no setting behind it and no fill: its list and text last as long as the
        // window does.
        auto *comments = new QComboBox;
        comments->setObjectName(QStringLiteral("ComboBox2"));
        comments->setEditable(true);
        comments->addItems({QStringLiteral("73 TNX QSO"), QStringLiteral("73 TNX QSL"), QStringLiteral("73 PSE QSL")});
        connect(comments->lineEdit(), &QLineEdit::returnPressed, comments, [comments] {
            // findText gives -1 for a text not in the list, so pressing Enter twice on the same
            // comment adds it once.
            if (comments->findText(comments->currentText()) < 0)
                comments->addItem(comments->currentText());
        });
        // Covers both typing and picking from the list. The creator may not exist yet, hence the
        // test.
        connect(comments, &QComboBox::currentTextChanged, this, [this](const QString &t) {
            if (m_cardCreator)
                m_cardCreator->setComments(t);
        });
        middle->addWidget(captioned(QStringLiteral("Comments"), comments));
    }
    middle->addWidget(captioned(QStringLiteral("My QTH text"), b.edit("Edit59", keys::qslMyQth)));
    {
        // Made by hand rather than with the binder's edit, because the notice belongs to the card
        // creator and not to a setting.
        auto *notice = new QLineEdit;
        notice->setObjectName(QStringLiteral("Edit84"));
        connect(notice, &QLineEdit::textEdited, this, [this](const QString &t) {
            // Kept here even when a creator exists, so the text is still at hand for a fill that
            // finds none.
            m_noticeText = t;
            if (m_cardCreator)
                m_cardCreator->setNotice(t);
        });
        b.onFill([this, notice] {
            const QSignalBlocker block(notice);
            // The creator's notice wins when there is one, as it may differ from what was last
            // typed here.
            notice->setText(m_cardCreator ? m_cardCreator->notice() : m_noticeText);
        });
        middle->addWidget(captioned(QStringLiteral("Notice text"), notice));
    }
    middle->addStretch(1);

    auto *uploads = new QGroupBox(QStringLiteral("Last log uploads"));
    uploads->setToolTip(QStringLiteral("Manual reminder"));
    auto *uploadList = new QVBoxLayout(uploads);
    struct Upload
    {
        const char *caption;
        DateKey key;
    };
    // The order gives the object names: LoTW is DateTimePicker1 and HrdLog/Ham365 is
    // DateTimePicker6.
    const Upload uploadItems[] = {
        {"LoTW", keys::lastLogUploadLoTW}, {"eQSL", keys::lastLogUploadEQSL},
        {"QRZ", keys::lastLogUploadQRZ},   {"Club log", keys::lastLogUploadClubLog},
        {"OQRS", keys::lastLogUploadOQRS}, {"HrdLog/Ham365", keys::lastLogUploadHrdLog},
    };
    int n = 1;
    for (const Upload &u : uploadItems) {
        auto *date = new QDateEdit;
        date->setObjectName(QStringLiteral("DateTimePicker%1").arg(n++));
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        // A copy, because uploadItems is gone once the page is built while both lambdas go on
        // using the key.
        const DateKey key = u.key;
        connect(date, &QDateEdit::dateChanged, this, [this, key](QDate d) { m_deps.settings.setDate(key, d); });
        b.onFill([this, date, key] {
            // dateChanged is also emitted for dates set from code, so without the blocker each
            // fill would store the dates again.
            const QSignalBlocker block(date);
            // QDateEdit ignores an invalid date, so if the setting gives one the box keeps the
            // date it had.
            date->setDate(m_deps.settings.date(key));
        });
        uploadList->addWidget(captioned(QString::fromLatin1(u.caption), date));
    }
    uploadList->addStretch(1);

    grid->addLayout(leftColumn, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(uploads, 0, 2);
    return page;
}
