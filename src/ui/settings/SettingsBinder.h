#pragma once
#include "settings/SettingsKeyNames.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <functional>
#include <vector>

class Dialogs;
class Settings;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QWidget;

// A text box that reports clicks: the settings window's file, folder and
// colour boxes open their dialog on a click.
class ClickEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        QLineEdit::mouseReleaseEvent(event);
    }
};

// Makes the settings window's controls, each bound to one setting: filled
// from it when the window shows (with the control's signals blocked, so
// filling changes nothing), and storing the operator's own changes at once.
class SettingsBinder : public QObject
{
    Q_OBJECT
public:
    enum class EditKind { Plain, Upper, ReadOnly, NotStored };

    SettingsBinder(Settings &settings, Dialogs &dialogs, QObject *parent = nullptr);

    QCheckBox *check(const char *name, const QString &caption, FlagKey key, std::function<void(bool)> also = {});
    ClickEdit *edit(const char *name, TextKey key, EditKind kind = EditKind::Plain,
                    std::function<void(const QString &)> also = {});
    QSpinBox *spin(const char *name, IntKey key, int min, int max, int step = 1)
    {
        return spinFor(name, key.section, key.key, min, max, step);
    }
    QSpinBox *spin(const char *name, GeoKey key, int min, int max, int step = 1)
    {
        return spinFor(name, key.section, key.key, min, max, step);
    }
    // A read-only box painted in the colour; a click opens the colour dialog.
    ClickEdit *colourBox(const char *name, const QString &text, ColourKey key);
    // Paints a colour box (or its text, for boxes that show a font colour).
    static void paint(QLineEdit *box, const QColor &colour, bool asText = false);

    // Something to set again each time the window shows.
    void onFill(std::function<void()> fill) { m_fills.push_back(std::move(fill)); }
    void fill();

    Settings &settings;
    Dialogs &dialogs;

signals:
    // A colour was chosen in a colour box (already stored in its setting).
    void colourChosen(const QColor &colour, const QString &boxName);

private:
    QSpinBox *spinFor(const char *name, QStringView section, QStringView key, int min, int max, int step);
    std::vector<std::function<void()>> m_fills;
};

// A group box around one control, as the window's boxes stand under captions.
QGroupBox *captioned(const QString &caption, QWidget *control);
