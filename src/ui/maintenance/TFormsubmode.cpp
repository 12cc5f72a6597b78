/*
 * Lets the user pick a mode and a submode in a modal dialog, with m_choice holding the lists and
 * the two boxes displaying them. A list click or Enter passes the box's text to m_choice, after
 * which refreshItems() reloads both boxes. showEvent() restores position and texts from the
 * settings and gives m_choice the main window's modes. However the dialog ends, done() hands the
 * final texts to m_choice, saves the mode list and stores position and texts for the next show.
 */
#include "TFormsubmode.h"
#include "BoxHelpers.h"
#include "logbook/LogBook.h"
#include "maintenance/LogMaintenance.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFormsubmode::TFormsubmode(const Deps &deps, std::function<QStringList()> mainModeItems, QWidget *parent)
    : QDialog(parent),
      m_deps(deps),
      m_mainModeItems(std::move(mainModeItems)),
      // The file name comes from the data folder known now, at creation.
      m_choice(deps.log.modelist, deps.maintenance.context.filesFolder())
{
    setObjectName(QStringLiteral("Formsubmode"));
    setWindowTitle(QStringLiteral("Select mode and submode?"));
    setModal(true);

    // Returns the group for the layout and sets the member pointer through the reference
    // parameter, so m_mode and m_submode are null until their call here.
    auto box = [this](const QString &title, const char *name, QComboBox *&combo) {
        auto *g = new QGroupBox(title, this);
        combo = boxhelpers::rememberingBox(QString::fromLatin1(name), g);
        auto *l = new QVBoxLayout(g);
        l->addWidget(combo);
        return g;
    };
    QGroupBox *modeGroup = box(QStringLiteral("Mode"), "ComboBoxmode", m_mode);
    QGroupBox *submodeGroup = box(QStringLiteral("Submode"), "ComboBoxsubmode", m_submode);
    boxhelpers::upperCase(m_submode);
    // Starting texts until the first show, when showEvent() replaces both with the stored ones.
    // refreshItems() keeps edit texts, so PSK survives the call that follows.
    m_mode->setEditText(QStringLiteral("PSK"));
    refreshItems();
    m_submode->setEditText(QStringLiteral("PSK31"));

    // A click on a list item or the Enter key takes the box's text.
    connect(m_mode, &QComboBox::textActivated, this, &TFormsubmode::takeMode);
    // returnPressed carries no text, so the slots read the box themselves and can serve both
    // signals.
    connect(m_mode->lineEdit(), &QLineEdit::returnPressed, this, &TFormsubmode::takeMode);
    connect(m_submode, &QComboBox::textActivated, this, &TFormsubmode::takeSubmode);
    connect(m_submode->lineEdit(), &QLineEdit::returnPressed, this, &TFormsubmode::takeSubmode);

    auto *convert = new QPushButton(QStringLiteral("OK"), this);
    convert->setObjectName(QStringLiteral("BitBtn3"));
    convert->setToolTip(QStringLiteral("Converts entries in log display from sub mode to mode"));
    convert->setAutoDefault(false);
    // Both OK buttons end in accept(), so done() treats them alike.
    connect(convert, &QPushButton::clicked, this, &QDialog::accept);

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // QDialog makes its push buttons auto default, and one that gets the focus would then take
        // over the Enter key from the default OK.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton *ok = button("BitBtn1", QStringLiteral("OK"), {});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Writes the mode list at once and leaves the dialog open; done() saves it again on closing.
    connect(button("BitBtn4", QStringLiteral("Load"), QStringLiteral("Loads new submode into dislay list")),
            &QPushButton::clicked, this, [this] { m_choice.save(); });
    connect(button("BitBtn2", QStringLiteral("Cancel"), {}), &QPushButton::clicked, this, &QDialog::reject);

    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpTopic::Submodes); });

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(modeGroup);
    boxes->addWidget(submodeGroup);
    boxes->addWidget(convert, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(bar);
}

void TFormsubmode::refreshItems()
{
    // Reloads a list without losing what the user sees. With PSK31 in the field, clear() empties
    // it and addItems() puts the first item there, so the text is saved before and restored after.
    // The blocker keeps these passing states from the box's listeners.
    auto fill = [](QComboBox *box, const QStringList &items) {
        const QSignalBlocker block(box);
        const QString text = box->currentText();
        box->clear();
        box->addItems(items);
        box->setEditText(text);
    };
    fill(m_mode, m_choice.modeItems());
    fill(m_submode, m_choice.submodeItems());
}

void TFormsubmode::takeMode()
{
    m_choice.takeMode(m_mode->currentText());
    refreshItems();
}

// The mode goes along as it stands in its box, even if it was typed and not yet confirmed with
// Enter.
void TFormsubmode::takeSubmode()
{
    m_choice.takeSubmode(m_submode->currentText(), m_mode->currentText());
    refreshItems();
}

// The stored texts go into the boxes before refreshItems(), which carries them over into the newly
// filled lists.
void TFormsubmode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Settings &s = m_deps.settings;
    move(s.integer(keys::submodeLeft), s.integer(keys::submodeTop));
    m_mode->setEditText(s.text(keys::submodeMode));
    m_submode->setEditText(s.text(keys::submodeCall));
    // The function is called unchecked, so the constructor must be given a callable one; an empty
    // std::function throws here.
    m_choice.show(m_mainModeItems());
    refreshItems();
    // No control has the focus when the dialog becomes active.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

// Accept, reject, Escape and the window's close button all arrive here. Only the flag passed to
// hide() tells them apart: after Cancel it is false, yet the texts are still stored.
void TFormsubmode::done(int result)
{
    // Hidden for whatever reason: the boxes are taken, also on Cancel, and
    // the mode list goes to its file.
    m_choice.hide(m_mode->currentText(), m_submode->currentText(), result == QDialog::Accepted);
    refreshItems();
    m_choice.save();
    Settings &s = m_deps.settings;
    s.setInteger(keys::submodeTop, y());
    s.setInteger(keys::submodeLeft, x());
    s.setText(keys::submodeMode, m_mode->currentText());
    s.setText(keys::submodeCall, m_submode->currentText());
    // The base class comes last because it hides the dialog and emits the finished signals; their
    // receivers then find m_choice and the settings up to date.
    QDialog::done(result);
}
