#pragma once
#include <QDialog>

// The about box, also shown as a splash while the log loads at start.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    // `countryFile`: which country file the DXCC entities come from.
    explicit TAboutBox(const QString &countryFile, QWidget *parent = nullptr);
};
