#pragma once

class BandActivity;
class SoundModule;
class QWidget;
class TForm1;
class TFormDebug;
class TFormUDP;
class TFormSound;

// Binds the sounds and the test and debugging windows to the rest of the
// program: the real sound device, the main window's "Sounds" box, "Test"
// menu and test panel, the band activity window's "Sounds" menu and the
// settings window.
void hookSupportWindows(SoundModule &sounds, BandActivity &band, TForm1 *main, TFormSound *sound, TFormDebug *debug,
                        QWidget *settings, TFormUDP *bandWindow = nullptr);
