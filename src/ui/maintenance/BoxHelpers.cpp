/*
 * Makes editable combo boxes that take typed text into their lists through remember(), and can
 * turn typing into upper case.
 */
#include "BoxHelpers.h"

#include <QComboBox>
#include <QLineEdit>

namespace boxhelpers {

QComboBox *rememberingBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    // Otherwise Enter would add the text to the list by itself.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(110);
    return box;
}

void upperCase(QComboBox *box)
{
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        QLineEdit *edit = box->lineEdit();
        const int cursor = edit->cursorPosition();
        // setText() sends no textEdited, so the lambda is not entered again, but it moves the
        // cursor to the end; hence the saved position.
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

void remember(QComboBox *box)
{
    const QString text = box->currentText();
    // The match minds the case: "cw" and "CW" become two items.
    if (!text.isEmpty() && box->findText(text, Qt::MatchExactly) < 0)
        box->addItem(text);
}

} // namespace boxhelpers
