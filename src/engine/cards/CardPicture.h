#pragma once
#include <QImage>
#include <QString>

class DebugSink;
class Dialogs;
class Settings;

// Card pictures on disk: finding a card's file and reading it.
namespace cardpicture {

// The path of the card `name` in `folder`. A "/" in the name (a call's) is
// written "-"; the folder part is left as it is. When no file of exactly that
// name exists, one whose name differs only in letter case is taken.
QString resolve(const QString &folder, const QString &name);

// The image formats a card may be read from, for file dialogs ("*.png *.jpg ...").
QString readablePatterns();

} // namespace cardpicture

// Loads the card `name` from `folder` into `image`. On failure the debugging
// window gets "Error loading " + name, the operator is told, and `image`
// keeps the picture it held.
bool PictureLoadFromFile(QImage &image, const QString &folder, const QString &name, const Settings &settings,
                         Dialogs &dialogs, DebugSink &debug);
