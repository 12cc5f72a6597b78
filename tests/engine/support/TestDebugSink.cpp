/*
 * Writes ten lines more than the sink keeps and checks that it stays at its limit, with the newest
 * line last.
 */
#include "TestRegistry.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include <QTest>

class TestDebugSink : public QObject
{
    Q_OBJECT
private slots:
    void keepsRecentLinesCapped()
    {
        ManualClock clock;
        DebugSink sink(clock);
        for (int i = 0; i < int(DebugSink::kMaxKept) + 10; ++i)
            sink.Debugdisplay(DebugKind::Always, "Submode", QString::number(i));
        QCOMPARE(sink.recent().size(), DebugSink::kMaxKept);
        // Numbering starts at 0, so the last line written is kMaxKept + 9.
        QCOMPARE(sink.recent().back().text, QString::number(DebugSink::kMaxKept + 9));
    }
};
TAV_TEST(TestDebugSink)
#include "TestDebugSink.moc"
