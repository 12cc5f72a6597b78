/*
 * Builds the whole about box in its constructor: a splash picture, the program caption and the
 * country file it is given, stacked above an OK button that accepts the dialog.
 */
#include "TAboutBox.h"
#include "support/Artwork.h"
#include "support/Version.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(const QString &countryFile, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About TAV Log"));
    auto *picture = new QLabel(this);
    picture->setPixmap(artwork::splash(QSize(420, 200)));
    auto *text = new QLabel(QStringLiteral("<b>" TAV_CAPTION "</b><br>A logbook for FT8 and FT4 operators."), this);
    text->setAlignment(Qt::AlignCenter);
    // The caller's text is escaped before it goes in, since QLabel detects markup by itself and
    // would take a "<" in the name for a tag.
    auto *countries = new QLabel(QStringLiteral("DXCC entities: ") + countryFile.toHtmlEscaped(), this);
    countries->setObjectName(QStringLiteral("LabelCountryFile"));
    countries->setAlignment(Qt::AlignCenter);
    countries->setWordWrap(true);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(text);
    layout->addWidget(countries);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}
