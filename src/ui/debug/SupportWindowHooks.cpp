#include "SupportWindowHooks.h"
#include "TFormDebug.h"
#include "bandactivity/BandActivity.h"
#include "bandactivity/TFormUDP.h"
#include "mainwindow/TForm1.h"
#include "sounds/QtSoundOutput.h"
#include "sounds/SoundModule.h"
#include "sounds/TFormSound.h"

void hookSupportWindows(SoundModule &sounds, BandActivity &band, TForm1 *main, TFormSound *sound, TFormDebug *debug,
                        QWidget *settings, TFormUDP *bandWindow)
{
    // Band alerts play on the system's sound device from now on.
    sounds.setOutput(new QtSoundOutput(sound));
    band.setSoundPlayer(sounds);

    // The main window's "Sounds" box and the band activity window's
    // "Sounds" > "On" follow the switch wherever it is changed.
    QObject::connect(&sounds, &SoundModule::soundsSwitched, main, &TForm1::showSoundsOn);
    if (bandWindow)
        QObject::connect(&sounds, &SoundModule::soundsSwitched, bandWindow, &TFormUDP::showSoundsOn);

    QObject::connect(main, &TForm1::testWindowRequested, debug, [debug] {
        debug->show();
        debug->raise();
    });
    QObject::connect(debug, &TFormDebug::debugModeSwitched, main, &TForm1::showTestControls);
    QObject::connect(debug, &TFormDebug::findInLogRequested, main, &TForm1::searchCallInLog);
    if (settings)
        QObject::connect(debug, &TFormDebug::settingsRequested, settings, [settings] {
            settings->show();
            settings->raise();
        });
}
