#include "LogFixture.h"
#include "TestRegistry.h"
#include "logbook/LogSaver.h"
#include "logging/QsoLogger.h"

#include <QTest>

class TestQsoLogger : public QObject
{
    Q_OBJECT
private slots:
    void qsoLoggedWhileActivatingCarriesOwnSig()
    {
        LogFixture fx;
        QsoLogger logger(fx.book, fx.settings);
        LogSaver saver(fx.book, fx.settings, fx.dialogs, fx.debug);
        fx.book.setCurrentlogfile(fx.path("log.adi"));
        fx.settings.setFlag(u"SIG activation", u"Active", true);
        fx.book.currentqso.set(QsoField::call, u"K1ABC");
        QVERIFY(logger.LogFT8QSO(true));
        QVERIFY(LogFixture::read(fx.path("log.adi")).contains(" <MY_SIG:4>WWFF <MY_SIG_INFO:9>VKFF-9999 <EOR>"));
        // The table row keeps them too, so a later save without the switch loses nothing.
        fx.settings.setFlag(u"SIG activation", u"Active", false);
        QVERIFY(saver.writelogtofile(fx.path("later.adi")).ok);
        QVERIFY(LogFixture::read(fx.path("later.adi")).contains("<MY_SIG:4>WWFF <MY_SIG_INFO:9>VKFF-9999 <EOR>"));
    }
};
TAV_TEST(TestQsoLogger)
#include "TestQsoLogger.moc"
