/*
 * Composes one comma-separated alert line from a record and hands it to the link outbox. alertText
 * only builds text, so sendalerttocluster is left to send it or to note in the debug output why
 * there is none.
 */
#include "ClusterAlert.h"
#include "core/QsoRecord.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/LinkOutbox.h"

#include <QLocale>

namespace clusteralert {

std::optional<QString> alertText(const QsoRecord &qso, const QString &mygrid, bool khz)
{
    QString freq = qso.get(QsoField::freq);
    // For example, 14.25 becomes 14250. An empty FREQ skips the conversion and leaves its place
    // between the commas empty.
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
    // The fixed start takes 13 of the 33 characters of head and leaves 20 for the call. 33 + 1 +
    // 10 gives the 44, so this cut shortens the frequency only when khz is off.
    return (head + u',' + freq).left(44) + u',' + prefix + comment;
}

bool sendalerttocluster(const QsoRecord &qso, Settings &settings, LinkOutbox *outbox, bool khz, DebugSink &debug)
{
    const std::optional<QString> text = alertText(qso, settings.text(keys::stationMygrid), khz);
    if (!text) {
        // Nothing half-made leaves; the QSO itself stays logged.
        debug.Debugdisplay(DebugKind::DxAlertSkipped, QStringLiteral("UDP out"),
                           QStringLiteral("No DX alert: the frequency \"") + qso.get(QsoField::freq)
                               + QStringLiteral("\" is no number"));
        return false;
    }
    if (outbox)
        outbox->SendUDPMessage(settings.text(keys::udpPortCluster), *text);
    return true;
}

} // namespace clusteralert
