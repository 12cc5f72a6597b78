#pragma once
#include <QString>

class LinkOutbox;
class QsoRecord;
class Settings;

// The DX alert for a logged QSO: "VOZErurove,6," call "," frequency "," spot
// comment, to the cluster port. Built from a copy, so the record keeps its
// frequency and comment.
namespace clusteralert {
// With `khz` the record's FREQ (MHz) is sent in kHz.
QString alertText(const QsoRecord &qso, const QString &mygrid, bool khz);
void sendalerttocluster(const QsoRecord &qso, Settings &settings, LinkOutbox &outbox, bool khz);
} // namespace clusteralert
