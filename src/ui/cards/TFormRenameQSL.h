#pragma once
#include "cards/QslRename.h"
#include "support/HelpLocation.h"

#include <QDialog>
#include <functional>
#include <optional>

class Dialogs;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class Settings;

// The rename dialog: proposes the call, date and time read from a card's
// name and gives the QSL card name made of them.
class TFormRenameQSL : public QDialog
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        Dialogs &dialogs;
    };
    explicit TFormRenameQSL(Deps deps, QWidget *parent = nullptr);

    // Shows the dialog modally for `cardName` (no folder); the name chosen,
    // nullopt when cancelled.
    std::optional<QString> showrenamedialog(const QString &cardName, const QString &myQslCall);

    // The card library's "HS suffix strip in rename" option.
    std::function<bool()> hsSuffixStrip = [] { return false; };

    QslRename &rules() { return m_rules; }

signals:
    void helpRequested(HelpTopic topic);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showFields();
    void takeFields();
    void takeYear();
    void spin(bool up);
    void pressOk();
    QLineEdit *field(const char *name, const QString &tip);

    Deps m_deps;
    QslRename m_rules;
    QString m_myQslCall;
    QLineEdit *m_call = nullptr;
    QComboBox *m_year = nullptr;
    QLineEdit *m_month = nullptr;
    QLineEdit *m_day = nullptr;
    QLineEdit *m_hour = nullptr;
    QLineEdit *m_minute = nullptr;
    QPushButton *m_ok = nullptr;
};
