#pragma once
#include <QUrl>
#include <QWidget>

class Dialogs;
class PlatformOpener;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The e-mail window: a card and a message handed to the desktop's mail
// program. A mailto: address cannot carry the card, so the card's folder is
// opened beside it to attach it from there.
class TFormEmail : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        PlatformOpener &opener;
        Dialogs &dialogs;
    };
    explicit TFormEmail(Deps deps, QWidget *parent = nullptr);

    QComboBox *box(const QString &objectName) const;
    QPlainTextEdit *message() const { return m_message; }

    // The mailto: address of a message: recipients, subject and text.
    static QUrl mailto(const QString &to, const QString &subject, const QString &body);

public slots:
    // QSL › Email of the card creator: the window on the card saved last
    // (none yet: the box says a card is needed).
    void showForCard(const QString &cardFile);
    // "Send".
    void send();

private:
    QComboBox *addBox(const char *objectName, const QString &group);

    Deps m_deps;
    QList<QComboBox *> m_boxes;
    QComboBox *m_to = nullptr;
    QComboBox *m_subject = nullptr;
    QComboBox *m_file = nullptr;
    QPlainTextEdit *m_message = nullptr;
    QPushButton *m_send = nullptr;
};
