#pragma once
#include "QslQso.h"
#include "settings/SettingsKeyNames.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class DebugSink;
class Dialogs;
class LogBook;
class LogTable;
class Settings;

// The QSL card being made: the picture behind it, the twelve texts drawn on
// it, and the QSO it confirms. Where the texts stand is kept in the settings
// ([QSL]), so the settings window and the information templates move them;
// their colours are taken from there each time the card is shown.
class QslCardCreator : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        LogBook &log;
        Dialogs &dialogs;
        DebugSink &debug;
        // The main window's edit mode switched on ("Save changes" enabled).
        std::function<void()> editModeOn = [] {};
    };
    explicit QslCardCreator(Deps deps, QObject *parent = nullptr);

    enum Field { MyCall, Qth, Grid, HisCall, Date, Time, Band, Mode, Power, Report, Comments, Notice, FieldCount };
    struct FieldInfo
    {
        const char *control; // the field's name in the settings window and the tests
        GeoKey left;
        GeoKey top;
        ColourKey colour;
        QPoint defaultPosition;
        int pixelSize;
        QSize box;        // empty: as large as the text
        bool centred;     // in its box
    };
    static const FieldInfo &info(Field field);
    // -1 for a name that is no field.
    static int fieldNamed(const QString &control);

    QString text(Field field) const { return m_text[field]; }
    bool visible(Field field) const { return m_visible[field]; }
    QColor colour(Field field) const { return m_colour[field]; }
    QPoint position(Field field) const;
    void setPosition(Field field, const QPoint &at);
    // The rectangle the text takes on the card.
    QRect fieldRect(Field field) const;

    // The texts the settings window chooses for this run.
    QString comments() const { return m_comments; }
    void setComments(const QString &text);
    QString notice() const { return m_notice; }
    void setNotice(const QString &text);

    // The QSO of the card last made, as the log holds it.
    QString QSLcardcall;
    QString QSLcarddate;
    QString QSLcardtime;
    QString SWLcall;

    // The cells of a log row that a card is made from.
    static QslQso qsoOfRow(const LogTable &table, int row);

    // Fills the card for the QSO; a listener's card asks for the listener's
    // call first. False (nothing changed but the station call) when cancelled.
    bool CreateQSLcard(const QslQso &qso, bool flagswl);

    // The card's file extension: ".jpg", ".bmp" or ".png".
    QString cardType() const;
    void setCardType(const QString &extension);
    // The name proposed for saving the card (a listener's card with `swl`).
    QString proposedName(bool swl) const;
    QString sentCardsFolder() const;
    QString receivedCardsFolder() const;
    QString templatesFolder() const;
    QString imagesFolder() const;
    QString templateFile() const;

    // "Mark QSO as card sent (P)" on the log's selected row (0: none).
    bool markSent(int selectedrow);

    // Every field back to where it stood at first.
    void resetPositions();
    void hideDetails();
    // Every field shown; the grid only with "show grid".
    void showDetails();
    bool detailsShown() const { return m_detailsShown; }

    // The window came up: details shown, colours from the settings, the
    // default picture read again; the first time the card folders are made.
    void windowShown();
    bool foldersMade() const { return m_foldersMade; }

    const QImage &background() const { return m_background; }
    // The picture file read behind the card; false (and told) when it cannot be read.
    bool loadImage(const QString &path);
    // The default picture when its file exists; false when it does not.
    bool loadDefaultImage();
    QString defaultImage() const;

    // An information template: the layout read from it or written to it.
    void loadTemplate(const QString &path);
    bool saveTemplate(const QString &path);

    // The card as shown on a canvas of `size`: the picture stretched to it
    // and every visible field.
    QImage compose(const QSize &size) const;
    // The card composed once for every change: the canvas shows it and a save
    // writes it, so the two never differ by a pixel.
    QImage card(const QSize &size) const;
    // Writes the image in the format its name's extension names (BMP, JPEG
    // or PNG); a file is either written whole or left as it was.
    static bool saveImage(const QImage &image, const QString &path, QString *error = nullptr);
    // Composes and saves; the operator is told when it fails. The file last
    // saved is remembered for the e-mail.
    bool saveCard(const QSize &canvas, const QString &path);
    QString lastSavedCard() const { return m_lastSaved; }

signals:
    // Something drawn on the card changed.
    void changed();

private:
    void followSetting(const QString &section, const QString &key);
    void coloursFromSettings();
    QColor errorColour() const;

    Deps m_deps;
    std::array<QString, FieldCount> m_text;
    std::array<bool, FieldCount> m_visible{};
    std::array<QColor, FieldCount> m_colour;
    QString m_comments = QStringLiteral("73, TNX QSO");
    QString m_notice = QStringLiteral("Software is TAVLog (which printed the card) and VOZerurove ");
    QImage m_background;
    mutable QImage m_card;
    mutable bool m_cardValid = false;
    QString m_lastSaved;
    bool m_detailsShown = true;
    bool m_foldersMade = false;
    bool m_shownOnce = false;
    bool m_readingLayout = false;
};
