#pragma once
#include <QString>

class QComboBox;
class QWidget;

namespace boxhelpers {
// An editable box with remembered items; `objectName` as the window names it.
QComboBox *rememberingBox(const QString &objectName, QWidget *parent);
// Texts typed into the box are shown in upper case.
void upperCase(QComboBox *box);
// Adds the box's current text to its items when it is not empty and not there yet.
void remember(QComboBox *box);
} // namespace boxhelpers
