#pragma once
#include "bandactivity/ActivityColours.h"

#include <QDialog>

class QGridLayout;
class QLabel;

// The band activity window's colour key: every colour of its tables as a
// sample cell, what it means and the setting it comes from.
class ColourKeyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ColourKeyDialog(QWidget *parent = nullptr);
    // Shows the colours as they are set now.
    void fill(const QList<ColourKeyEntry> &key);
    // The sample cell of the line whose meaning is `meaning`; null when none.
    QLabel *swatch(const QString &meaning) const;

private:
    QWidget *m_body = nullptr;
};
