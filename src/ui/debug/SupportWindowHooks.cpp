#include "SupportWindowHooks.h"
#include "Engine.h"
#include "TFormDebug.h"
#include "mainwindow/LogSearchPanel.h"
#include "mainwindow/TForm1.h"
#include "sounds/QtSoundOutput.h"
#include "sounds/TFormSound.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>

void hookSupportWindows(Engine &engine, TForm1 *main, TFormSound *sound, TFormDebug *debug, QWidget *settings,
                        QWidget *bandWindow)
{
    // Band alerts play on the system's sound device from now on.
    engine.sounds.setOutput(new QtSoundOutput(sound));
    engine.band.setSoundPlayer(engine.sounds);

    // The main window's "Sounds" box follows the switch wherever it is changed.
    if (auto *box = main->findChild<QCheckBox *>(QStringLiteral("CheckBox2"))) {
        QObject::connect(&engine.sounds, &SoundModule::soundsSwitched, box, [box](bool on) {
            const QSignalBlocker block(box);
            box->setChecked(on);
        });
    }

    // So does the band activity window's "Sounds" > "On".
    if (QAction *on = bandWindow ? bandWindow->findChild<QAction *>(QStringLiteral("SoundsOn1")) : nullptr) {
        QObject::connect(&engine.sounds, &SoundModule::soundsSwitched, on, [on](bool state) {
            const QSignalBlocker block(on);
            on->setChecked(state);
        });
    }

    const auto showDebug = [debug] {
        debug->show();
        debug->raise();
    };
    if (auto *test = main->findChild<QAction *>(QStringLiteral("Test2")))
        QObject::connect(test, &QAction::triggered, debug, showDebug);
    QObject::connect(debug, &TFormDebug::debugModeSwitched, main, [main](bool on) {
        if (auto *panel = main->findChild<QWidget *>(QStringLiteral("Panel1")))
            panel->setVisible(on);
        if (auto *test = main->findChild<QAction *>(QStringLiteral("Test2")))
            test->setVisible(on);
    });
    QObject::connect(debug, &TFormDebug::findInLogRequested, main, [main](const QString &text) {
        main->searchPanel()->setCallText(text);
        main->searchPanel()->runCallCheck();
    });
    if (settings)
        QObject::connect(debug, &TFormDebug::settingsRequested, settings, [settings] {
            settings->show();
            settings->raise();
        });
}
