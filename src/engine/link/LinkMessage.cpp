/*
 * Cuts one comma-separated link text from left to right. next() only moves a view along, so the
 * text passed in must outlive the object.
 */
#include "LinkMessage.h"

LinkMessage::LinkMessage(QStringView text) : m_rest(text)
{
    m_sender = next().left(20);
    m_addressee = next();
    const QString kind = next();
    m_kind = kind.isEmpty() ? QChar() : kind.front();
}

QString LinkMessage::next()
{
    const qsizetype comma = m_rest.indexOf(u',');
    if (comma < 0) {
        const QString all = m_rest.toString();
        m_rest = {};
        return all;
    }
    const QString field = m_rest.left(comma).toString();
    m_rest = m_rest.mid(comma + 1);
    return field;
}
