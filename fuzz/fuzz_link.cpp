// Any LAN link text through PRocessmessage: no crash, no hang, no read
// outside its bytes, whatever the fields and kinds.
#include "Engine.h"
#include "support/Clock.h"
#include "support/Dialogs.h"
#include "support/LinkOutbox.h"
#include "support/PlatformOpener.h"
#include "FuzzApp.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdint>

namespace {
class NullOutbox : public LinkOutbox
{
public:
    void SendUDPMessage(const QString &, const QString &text) override { (void)text.size(); }
};
class NullOpener : public PlatformOpener
{
public:
    bool openUrl(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
};

struct Harness
{
    QTemporaryDir dir;
    ManualClock clock;
    SilentDialogs dialogs;
    NullOpener opener;
    Engine engine{dir.path(), clock, dialogs, opener};
    NullOutbox outbox;
    LinkProcessor link{{engine.settings, engine.log, engine.searchResults, engine.logger, engine.debug, dialogs,
                        outbox, engine.linkStatus, clock}};
    Harness()
    {
        engine.settings.setFlag(u"Station", u"Debug", true);
        engine.settings.setFlag(u"Logbook", u"Auto TAV Link log", true);
        engine.settings.setFlag(u"Auto log", u"beacons", true);
        engine.log.table().setlogcolumns();
        // Kind Z reloads these; keep them inside the temporary folder.
        engine.settings.setText(u"Files", u"Non contest logfile", dir.filePath("q.adi"));
        engine.log.setCurrentlogfile(dir.filePath("q.adi"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness &h = fuzzHarness<Harness>("fuzz_link");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    h.link.PRocessmessage(bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes));
    // The log grows with every logged QSO; start again now and then.
    if (h.engine.log.logcount() > 2000)
        h.engine.log.clearLog();
    return 0;
}
