#pragma once
#include <QDialog>

// The about box, also shown as a splash while the log loads at start.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
};
