/*
 * Keeps the mode and submode lists behind a dialog sorted and free of duplicates, and adds a row
 * to the shared mode list when a submode is taken that starts none of its rows. The constructor
 * fills that shared list. Later additions stay in memory until save writes them out.
 */
#include "SubmodeChoice.h"
#include "ModeListFile.h"
#include "core/ModeList.h"

#include <algorithm>

SubmodeChoice::SubmodeChoice(ModeList &modelist, const QString &filesFolder)
    : m_modelist(modelist), m_file(modelistfile::pathIn(filesFolder)), m_submodes({QStringLiteral("GTOR"), QStringLiteral("PSK31")})
{
    if (const auto fromFile = modelistfile::load(m_file)) {
        m_modelist.setRows(*fromFile);
    } else {
        // Without a loadable file the three rows join whatever the list already holds; nothing is
        // written to disk here.
        QStringList rows = m_modelist.rows();
        rows << QStringLiteral("FT4,MFSK") << QStringLiteral("Q65,MFSK") << QStringLiteral("PSK31,PSK");
        m_modelist.setRows(rows);
    }
}

void SubmodeChoice::addSorted(QStringList &list, const QString &text)
{
    if (list.contains(text))
        return;
    // The binary search needs a list that is already in order, which is why the constructor's GTOR
    // and PSK31 stand sorted.
    list.insert(std::lower_bound(list.begin(), list.end(), text), text);
}

void SubmodeChoice::show(const QStringList &mainModeItems)
{
    m_modes.clear();
    for (const QString &m : mainModeItems)
        if (!m.isEmpty())
            addSorted(m_modes, m);
    addSorted(m_modes, QStringLiteral("USB"));
    addSorted(m_modes, QStringLiteral("LSB"));
}

void SubmodeChoice::takeMode(const QString &text)
{
    if (text.isEmpty())
        return;
    addSorted(m_modes, text);
    selectedmode = text;
}

void SubmodeChoice::takeSubmode(const QString &text, const QString &modeBoxText)
{
    if (text.isEmpty())
        return;
    addSorted(m_submodes, text);
    selectedsubmode = text;
    const QStringList &rows = m_modelist.rows();
    // A plain prefix test on the stored row: "FT" is taken as known by "FT4,MFSK".
    const bool known = std::any_of(rows.begin(), rows.end(), [&text](const QString &row) { return row.startsWith(text); });
    // A submode "FT8" taken with "MFSK" in the mode box becomes the row "FT8,MFSK".
    if (!known)
        m_modelist.setRows(rows + QStringList{text + u',' + modeBoxText});
}

void SubmodeChoice::hide(const QString &modeBoxText, const QString &submodeBoxText, bool accepted)
{
    submodeaccepted = accepted;
    takeMode(modeBoxText);
    takeSubmode(submodeBoxText, modeBoxText);
}

bool SubmodeChoice::save(QString *error) const
{
    return modelistfile::save(m_file, m_modelist.rows(), error);
}
