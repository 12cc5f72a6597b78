#pragma once
#include <QString>

#include <optional>

class LinkOutbox;
class QsoRecord;
class Settings;

// The DX alert for a logged QSO: "VOZErurove,6," call "," frequency "," spot
// comment, to the cluster port. Built from a copy, so the record keeps its
// frequency and comment. Every way of logging sends it through here.
namespace clusteralert {
// With `khz` the record's FREQ (MHz) is sent in kHz; a FREQ that is no
// number then gives no text at all: no half-made alert leaves.
std::optional<QString> alertText(const QsoRecord &qso, const QString &mygrid, bool khz);
// False when no alert was sent (FREQ is no number).
bool sendalerttocluster(const QsoRecord &qso, Settings &settings, LinkOutbox &outbox, bool khz);
} // namespace clusteralert
