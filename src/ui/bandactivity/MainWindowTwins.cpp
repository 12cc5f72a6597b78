#include "MainWindowTwins.h"
#include "Engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace mainwindowtwins {

void bind(Engine &engine, QWidget *main)
{
    ActivityBoxes &boxes = engine.band.boxes;
    auto *band = main->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    auto *mode = main->findChild<QComboBox *>(QStringLiteral("ComboBox5"));
    auto *byBand = main->findChild<QCheckBox *>(QStringLiteral("CheckBoxbyband"));
    auto *byMode = main->findChild<QCheckBox *>(QStringLiteral("CheckBoxbymode"));
    auto *call = main->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *grid = main->findChild<QComboBox *>(QStringLiteral("ComboBox2grid"));

    if (band)
        QObject::connect(&boxes, &ActivityBoxes::bandChanged, band, [band](const QString &b) {
            const QSignalBlocker block(band);
            band->setEditText(b);
        });
    // The entry panel's band follows the station's band too; a change made
    // here is not the operator's, so the siblings are not told of it.
    QObject::connect(&boxes, &ActivityBoxes::bandChanged, &engine.link, [&engine](const QString &b) {
        if (b.isEmpty() || engine.link.entry.band == b)
            return;
        engine.link.entry.band = b;
        emit engine.link.entryChanged();
    });
    if (mode)
        QObject::connect(&boxes, &ActivityBoxes::modeChanged, mode, [mode](const QString &m) {
            const QSignalBlocker block(mode);
            mode->setEditText(m);
        });
    if (byBand && byMode) {
        // Set without their click actions; the flags are already stored.
        QObject::connect(&boxes, &ActivityBoxes::searchFlagsChanged, byBand, [byBand, byMode](bool b, bool m) {
            const QSignalBlocker b1(byBand), b2(byMode);
            byBand->setChecked(b);
            byMode->setChecked(m);
        });
        QObject::connect(byBand, &QCheckBox::clicked, &boxes, [&boxes](bool on) { boxes.setByBand(on); });
        QObject::connect(byMode, &QCheckBox::clicked, &boxes, [&boxes](bool on) { boxes.setByMode(on); });
    }
    // The call and grid boxes run their own search on Enter.
    if (call && call->lineEdit())
        QObject::connect(&engine.band, &BandActivity::callSearchRequested, call, [call](const QString &c) {
            call->setEditText(c.left(20));
            emit call->lineEdit()->returnPressed();
        });
    if (grid && grid->lineEdit())
        QObject::connect(&engine.band, &BandActivity::gridSearchRequested, grid, [grid](const QString &g) {
            grid->setEditText(g);
            emit grid->lineEdit()->returnPressed();
        });
}

} // namespace mainwindowtwins
