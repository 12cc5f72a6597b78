#pragma once
#include <QString>
#include <QStringView>

// One received LAN link text: sender, addressee and kind, then the fields of
// the kind read from left to right. Missing fields read as empty texts.
class LinkMessage
{
public:
    explicit LinkMessage(QStringView text);

    QString sender() const { return m_sender; }
    QString addressee() const { return m_addressee; }
    QChar kind() const { return m_kind; }

    // The text up to the next comma; the whole remainder when there is none.
    QString next();
    // Everything after the last comma taken.
    QString rest() const { return m_rest.toString(); }

private:
    QStringView m_rest;
    QString m_sender;
    QString m_addressee;
    QChar m_kind;
};
