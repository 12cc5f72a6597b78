#include "ClusterAlert.h"
#include "core/QsoRecord.h"
#include "settings/Settings.h"
#include "support/LinkOutbox.h"

#include <QLocale>

namespace clusteralert {

std::optional<QString> alertText(const QsoRecord &qso, const QString &mygrid, bool khz)
{
    QString freq = qso.get(QsoField::freq);
    if (khz && !freq.isEmpty()) {
        bool ok = false;
        const double mhz = freq.trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        freq = QString::number(mhz * 1000.0, 'f', QLocale::FloatingPointShortest).left(10);
    }
    const QString grid = qso.get(QsoField::gridsquare);
    QString comment;
    if (!grid.isEmpty())
        comment = (mygrid + QStringLiteral(" <-=-> ") + grid + u',' + qso.get(QsoField::rst_sent)).left(31);
    const QString submode = qso.get(QsoField::submode);
    const QString prefix = ((submode.isEmpty() ? qso.get(QsoField::mode) : submode) + QStringLiteral(": ")).left(12);
    const QString head = (QStringLiteral("VOZErurove,6,") + qso.get(QsoField::call)).left(33);
    return (head + u',' + freq).left(44) + u',' + prefix + comment;
}

bool sendalerttocluster(const QsoRecord &qso, Settings &settings, LinkOutbox &outbox, bool khz)
{
    const std::optional<QString> text = alertText(qso, settings.text(keys::stationMygrid), khz);
    if (text)
        outbox.SendUDPMessage(settings.text(keys::udpPortCluster), *text);
    return text.has_value();
}

} // namespace clusteralert
