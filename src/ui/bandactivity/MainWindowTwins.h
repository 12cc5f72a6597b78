#pragma once

class Engine;
class QWidget;

// The main window's twins of the band activity window's boxes: "Show Band"
// and "Show Mode" mirror the band and mode typed here, "Band" and "Mode"
// follow the shared search flags, and the window's call and grid commands run
// the main window's search boxes. Bound by object name through the engine's
// shared state, so neither window calls the other.
namespace mainwindowtwins {
void bind(Engine &engine, QWidget *mainWindow);
}
