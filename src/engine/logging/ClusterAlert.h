#pragma once
#include <QString>

#include <optional>

class DebugSink;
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
// Sends the alert (to no one without an outbox); false, with a debug line
// saying why, when FREQ is no number and nothing was sent.
bool sendalerttocluster(const QsoRecord &qso, Settings &settings, LinkOutbox *outbox, bool khz, DebugSink &debug);
} // namespace clusteralert
