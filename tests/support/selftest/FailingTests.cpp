// Tests of the shared test main (TestRegistry::runAll), not of the program.
// Built only into the small executable test_support_failures (see
// tests/CMakeLists.txt), never into a suite.
//
// Its classes fail 256 times in all: a status taken as a sum of failure
// counts modulo 256 would report that run as a success. QtTest counts at most
// 127 failures a class, so three classes make the 256: 127 + 127 + 2.
#include "TestRegistry.h"

#include <QTest>

class FailingRows : public QObject
{
    Q_OBJECT
public:
    explicit FailingRows(int rows) : m_rows(rows) {}

private slots:
    void fails_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < m_rows; ++i)
            QTest::addRow("row %d", i) << i;
    }
    void fails()
    {
        QFETCH(int, row);
        QVERIFY2(row < 0, "fails on purpose");
    }

private:
    int m_rows;
};

// The same main with only this class chosen (TAV_TEST_CLASS) must succeed.
class Passes : public QObject
{
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
};

static const bool kRegistered = tavtest::registerTest("FailingRowsA", [] { return new FailingRows(127); }) &&
                                tavtest::registerTest("FailingRowsB", [] { return new FailingRows(127); }) &&
                                tavtest::registerTest("FailingRowsC", [] { return new FailingRows(2); });
TAV_TEST(Passes)

#include "FailingTests.moc"
