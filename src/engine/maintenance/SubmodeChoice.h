#pragma once
#include <QString>
#include <QStringList>

class ModeList;

// The state behind the mode and submode dialog: its two lists, the mode and
// submode last taken from its boxes, and whether it was left with OK.
// `modelist` is kept in its file.
class SubmodeChoice
{
public:
    // The file name is fixed here, from the data folder known at this moment.
    SubmodeChoice(ModeList &modelist, const QString &filesFolder);

    QString modelistfile() const { return m_file; }
    QString selectedmode;
    QString selectedsubmode;
    bool submodeaccepted = false;

    const QStringList &modeItems() const { return m_modes; }
    const QStringList &submodeItems() const { return m_submodes; }

    // Showing: the modes of the main window's mode box, with "USB" and "LSB".
    void show(const QStringList &mainModeItems);
    // Taking from the boxes; empty texts are not taken.
    void takeMode(const QString &text);
    void takeSubmode(const QString &text, const QString &modeBoxText);
    // Hiding for whatever reason takes both boxes, mode first.
    void hide(const QString &modeBoxText, const QString &submodeBoxText, bool accepted);
    // Writes `modelist` to its file (closing, "Load").
    bool save(QString *error = nullptr) const;

private:
    static void addSorted(QStringList &list, const QString &text);

    ModeList &m_modelist;
    QString m_file;
    QStringList m_modes;
    QStringList m_submodes;
};
