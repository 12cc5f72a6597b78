/*
 * Shows the module's sound table, one row per entry, with the master switch and a way to try a
 * cue. The module owns all the state: the box and the module are connected both ways, and the grid
 * is a copy that refresh() rewrites. Each showing has the module load its table first and then
 * copies it, so the grid does not lag behind.
 */
#include "TFormSound.h"
#include "sounds/SoundModule.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

TFormSound::TFormSound(SoundModule &sounds, QWidget *parent) : QDialog(parent), m_sounds(sounds)
{
    setObjectName(QStringLiteral("FormSound"));
    setWindowTitle(QStringLiteral("Sounds Menu"));

    m_on = new QCheckBox(QStringLiteral("On"), this);
    m_on->setObjectName(QStringLiteral("On1"));
    m_on->setChecked(m_sounds.soundsOn());
    connect(m_on, &QCheckBox::toggled, &m_sounds, &SoundModule::setSoundsOn);
    // The main window, the band activity window and a device failure switch it too.
    connect(&m_sounds, &SoundModule::soundsSwitched, this, [this](bool on) {
        // The signal is blocked so that following the module does not send toggled back to
        // setSoundsOn.
        const QSignalBlocker block(m_on);
        m_on->setChecked(on);
    });

    m_table = new QTableWidget(SoundTable::kEntries, 3, this);
    m_table->setObjectName(QStringLiteral("SoundTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("File"), QStringLiteral("Found")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { playSelected(); });

    auto *play = new QPushButton(QStringLiteral("Play"), this);
    play->setObjectName(QStringLiteral("PlayButton"));
    connect(play, &QPushButton::clicked, this, &TFormSound::playSelected);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    // Hides the dialog and keeps the object, so the same window can be shown again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    m_folder = new QLabel(this);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_on);
    buttons->addStretch();
    buttons->addWidget(play);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_folder);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(520, 480);
    // Comes last because it writes into both the table and the folder label.
    refresh();
}

// Row n always holds entry n, which playSelected() relies on. setItem deletes the item it
// replaces, so refilling the grid leaks nothing.
void TFormSound::refresh()
{
    const SoundTable &table = m_sounds.table();
    for (int n = 0; n < SoundTable::kEntries; ++n) {
        const QString file = table.file(n);
        m_table->setItem(n, 0, new QTableWidgetItem(QString::number(n)));
        auto *name = new QTableWidgetItem(QFileInfo(file).fileName());
        name->setToolTip(file);
        m_table->setItem(n, 1, name);
        m_table->setItem(n, 2, new QTableWidgetItem(QFileInfo::exists(file) ? QStringLiteral("yes")
                                                                            : QStringLiteral("no")));
    }
    m_folder->setText(QStringLiteral("Sounds folder: ") + m_sounds.soundsFolder());
}

void TFormSound::playSelected()
{
    const int row = m_table->currentRow();
    // currentRow() is -1 while no cell is current; there is then no entry to play.
    if (row < 0)
        return;
    m_sounds.TrytoPlaySoundFile(m_sounds.table().file(row));
}

void TFormSound::showEvent(QShowEvent *event)
{
    // Loading must precede refresh(), which only reads the table the module already holds.
    m_sounds.loadtable();
    refresh();
    {
        // The box is set to the module's state without reporting that back as the operator's
        // click.
        const QSignalBlocker block(m_on);
        m_on->setChecked(m_sounds.soundsOn());
    }
    QDialog::showEvent(event);
}
