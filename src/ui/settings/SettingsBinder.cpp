/*
 * Ties widgets to settings in both directions. Each factory method creates a control, connects its
 * change signal to a handler that stores the value, and registers a function that loads the value
 * back; fill() later runs those functions in the order they were added. A new control therefore
 * shows no stored value until the first fill(). The registered functions hold plain pointers to
 * the controls, so the controls must still exist whenever fill() is called.
 */
#include "SettingsBinder.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

SettingsBinder::SettingsBinder(Settings &s, Dialogs &d, QObject *parent) : QObject(parent), settings(s), dialogs(d) {}

// `also` runs after the flag is stored, so it can read the new value from the settings. It may be
// left empty, hence the test before the call.
QCheckBox *SettingsBinder::check(const char *name, const QString &caption, FlagKey key, std::function<void(bool)> also)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    // `clicked` comes only from the operator, never from filling.
    connect(box, &QCheckBox::clicked, this, [this, key, also](bool on) {
        settings.setFlag(key, on);
        if (also)
            also(on);
    });
    onFill([this, box, key] {
        const QSignalBlocker block(box);
        box->setChecked(settings.flag(key));
    });
    return box;
}

// The kind governs typing alone: a NotStored box is still filled from its key, but what is typed
// reaches only `also`.
ClickEdit *SettingsBinder::edit(const char *name, TextKey key, EditKind kind, std::function<void(const QString &)> also)
{
    auto *box = new ClickEdit;
    box->setObjectName(QString::fromLatin1(name));
    connect(box, &QLineEdit::textEdited, this, [this, box, key, kind, also](const QString &typed) {
        switch (kind) {
        case EditKind::ReadOnly:
            // Only the box's dialog changes it: typing is undone.
            box->setText(settings.text(key));
            // Leaves before `also`, since nothing has changed.
            return;
        case EditKind::NotStored: break;
        case EditKind::Upper: {
            // setText moves the cursor to the end. Typing "a" in front of "BC" leaves it at 1;
            // without restoring it, the next letter would go in after "ABC".
            const int at = box->cursorPosition();
            box->setText(typed.toUpper());
            box->setCursorPosition(at);
            settings.setText(key, typed.toUpper());
            break;
        }
        case EditKind::Plain: settings.setText(key, typed); break;
        }
        if (also)
            also(box->text());
    });
    onFill([this, box, key] {
        const QSignalBlocker block(box);
        box->setText(settings.text(key));
    });
    return box;
}

// Serves both spin overloads, which differ only in their key type. The section and key are kept as
// views, so their text must outlive the box.
QSpinBox *SettingsBinder::spinFor(const char *name, QStringView section, QStringView key, int min, int max, int step)
{
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    box->setSingleStep(step);
    // The names come from the key table, which lives for the whole run.
    connect(box, &QSpinBox::valueChanged, this, [this, section, key](int v) { settings.setInteger(section, key, v); });
    onFill([this, box, section, key] {
        // valueChanged also fires for values set from code. Unblocked, a stored value outside the
        // range would be overwritten by the limit shown.
        const QSignalBlocker block(box);
        box->setValue(settings.integer(section, key));
    });
    return box;
}

void SettingsBinder::paint(QLineEdit *box, const QColor &colour, bool asText)
{
    QPalette pal = box->palette();
    if (asText) {
        pal.setColor(QPalette::Text, colour);
    } else {
        pal.setColor(QPalette::Base, colour);
        // Text stays readable on dark colours.
        pal.setColor(QPalette::Text, qGray(colour.rgb()) < 110 ? Qt::white : Qt::black);
    }
    box->setPalette(pal);
}

// The box shows its colour as background and keeps its text. Cancelling the dialog leaves setting,
// box and listeners as they were.
ClickEdit *SettingsBinder::colourBox(const char *name, const QString &text, ColourKey key)
{
    auto *box = new ClickEdit(text);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setCursor(Qt::PointingHandCursor);
    connect(box, &ClickEdit::clicked, this, [this, box, key] {
        QColor colour = settings.colour(key);
        if (!dialogs.chooseColour(colour))
            return;
        settings.setInteger(key, colours::fromQColor(colour));
        paint(box, colour);
        // Sent last, so listeners find the setting stored and the box painted.
        emit colourChosen(colour, box->objectName());
    });
    onFill([this, box, key] { paint(box, settings.colour(key)); });
    return box;
}

void SettingsBinder::fill()
{
    for (const auto &f : m_fills)
        f();
}

// The layout gives the control to the group box as its child, so deleting the group deletes both.
QGroupBox *captioned(const QString &caption, QWidget *control)
{
    auto *group = new QGroupBox(caption);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->addWidget(control);
    return group;
}
