// Page 6 "Directories": the working folders and their backup folders.
#include "SettingsBinder.h"
#include "TFormSettings.h"
#include "maintenance/ProgramLogPicker.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Shows two columns of folder boxes, one for the working folders and one for their backups, both
// driven by tables of this type. For each row, addGroup makes a box bound to the row's key and
// attaches a file picker to it. The user picks a file inside the wanted folder; its folder is then
// stored in the setting and shown in the box. A new folder needs just a new row.
struct FolderItem
{
    const char *name;
    const char *caption;
    TextKey key;
    const char *title; // empty: the dialog's own
    // Chooses the ReadOnly kind of edit. Picking still works for such a box, because the pick
    // handler writes the setting and the text itself.
    bool readOnly;
    bool cardImages; // opens in the stored folder with the card image filter
};
const FolderItem kWorking[] = {
    {"Edit72", "QSL TX ", keys::directoryQSLTX, "Set QSL cards TX directory", false, true},
    {"Edit71", "QSL RX", keys::directoryQSLRX, "Set QSL cards RX directory", false, true},
    {"Edit73", "FT8 club awards ", keys::directoryFT8Awards, "Set FT8 club awards directory", false, true},
    {"Edit77", "Images directory", keys::directoryQSLImages, "Set QSL images directory", false, true},
    {"Edit80", "Index cards", keys::directoryIndexCards, "Set index card directory", true, false},
    {"Edit81", "QSL templates", keys::directoryQSLTemplates, "", false, false},
    {"Edit86", "Data files", keys::directoryFiles, "", false, false},
};
// Some captions, such as "Index cards", also appear in the working table, so the object name and
// the key tell the rows apart, not the caption.
const FolderItem kBackups[] = {
    {"Edit76", "Backup QSL TX", keys::directoryBackupQSLTX, "", false, false},
    {"Edit75", "Backup QSL RX", keys::directoryBackupQSLRX, "Set Backup QSL RX directory", false, false},
    {"Edit74", "Backup FT8 club awards", keys::directoryBackupFT8Awards, "Set Backup FT8 awards directory", false,
     false},
    {"Edit78", "Backup images", keys::directoryBackupQSLImages, "Set Backup qsl images directory", false, false},
    {"Edit79", "Index cards", keys::directoryBackupIndexCards, "Set Backup index directory", true, false},
    {"Edit82", "QSL templates", keys::directoryBackupQSLTemplates, "", false, false},
    {"Edit85", "Backup data files", keys::directoryBackupFiles, "Set directory for data files", false, false},
};
} // namespace

QWidget *TFormSettings::buildDirectoriesPage()
{
    using K = SettingsBinder::EditKind;
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    // Called just while the page is being built, but the handlers made inside it live on. They
    // therefore hold the box pointer and copies of the key and image flag, not the lambda's own
    // parameters.
    auto addGroup = [this, columns](const QString &caption, const FolderItem *items, std::size_t count,
                                    const QColor &colour) {
        auto *group = new QGroupBox(caption);
        auto *list = new QVBoxLayout(group);
        for (std::size_t i = 0; i < count; ++i) {
            const FolderItem &f = items[i];
            ClickEdit *box = m_bind->edit(f.name, f.key, f.readOnly ? K::ReadOnly : K::Plain);
            SettingsBinder::paint(box, colour);
            const TextKey key = f.key;
            const bool images = f.cardImages;
            QString title = QString::fromLatin1(f.title);
            if (title.isEmpty())
                title = QStringLiteral("Select directory ?");
            // The folder of the file chosen becomes the setting.
            onPick(
                box, title,
                [this, box, key, images] {
                    // Passed as a function, so the start folder is read when it is called and not
                    // when the page is built. Image folders start from the stored setting resolved
                    // to a full path, the others from the text now in the box.
                    return images ? m_deps.settings.resolvePath(m_deps.settings.text(key)) : box->text();
                },
                ProgramLogPicker::filters(images ? QStringLiteral("QSL jpg files (*.jpg)")
                                                 : QStringLiteral("All files (*.*)")),
                [this, box, key](const QString &chosen) {
                    const QString folder =
                        QDir::toNativeSeparators(QFileInfo(chosen).absolutePath()) + QDir::separator();
                    m_deps.settings.setText(key, folder);
                    // setText does not count as user editing, so the setting and the box are each
                    // updated explicitly.
                    box->setText(folder);
                });
            list->addWidget(captioned(QString::fromLatin1(f.caption), box));
        }
        list->addStretch(1);
        columns->addWidget(group);
    };
    // The row count is passed separately because the table reaches addGroup as a plain pointer,
    // which no longer knows its length.
    addGroup(QStringLiteral("Operating directories"), kWorking, std::size(kWorking), QColor(Qt::cyan));
    addGroup(QStringLiteral("Backup directories"), kBackups, std::size(kBackups), QColor(Qt::yellow));
    return page;
}
