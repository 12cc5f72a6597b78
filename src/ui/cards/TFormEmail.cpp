/*
 * Gathers a mail from editable combo boxes and hands it to the desktop as a mailto link. The
 * constructor lays out the boxes through addBox(), showForCard() puts a card path into the file
 * box, and send() reads the boxes as they stand when it runs. The widgets' own text is the only
 * state between the two, so a path typed by the user counts as much as one passed in.
 */
#include "TFormEmail.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both the text shown and the mark for "no card": send() compares the file box with it.
const QString kNoFile = QStringLiteral("Send Function does not work, need to open a file");
const QString kProgram = QStringLiteral("TAV log v  ") + QStringLiteral(TAV_VERSION);
} // namespace

TFormEmail::TFormEmail(Deps deps, QWidget *parent) : QWidget(parent, Qt::Window), m_deps(deps)
{
    setObjectName(QStringLiteral("FormEmail"));
    setWindowTitle(QStringLiteral("Email"));
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    column->addLayout(grid);
    m_to = addBox("ComboBoxto", QStringLiteral("Email to:"));
    m_subject = addBox("ComboBoxsubject", QStringLiteral("Subject"));
    m_file = addBox("ComboBoxqslfile", QStringLiteral("QSL file"));
    addBox("ComboBoxsender", QStringLiteral("Sender"));
    addBox("ComboBoxhost", QStringLiteral("Host"));
    addBox("ComboBoxport", QStringLiteral("Port"));
    addBox("ComboBoxpassword", QStringLiteral("Password"));
    int n = 0;
    // Two boxes to a row in the order of the addBox() calls: the third has n = 2 and lands in row
    // 1, column 0. The grid takes the group box around each combo, which is its parent.
    for (QComboBox *box : std::as_const(m_boxes)) {
        grid->addWidget(box->parentWidget(), n / 2, n % 2);
        ++n;
    }
    m_file->setEditText(kNoFile);
    m_file->parentWidget()->setMinimumWidth(360);

    auto *messageGroup = new QGroupBox(QStringLiteral("Message text"), this);
    auto *messageLayout = new QVBoxLayout(messageGroup);
    m_message = new QPlainTextEdit(messageGroup);
    m_message->setObjectName(QStringLiteral("Memomessage"));
    m_message->setPlainText(QStringLiteral("Tnx QSO please QSL"));
    messageLayout->addWidget(m_message);
    column->addWidget(messageGroup, 1);

    m_send = new QPushButton(QStringLiteral("Send"), this);
    m_send->setObjectName(QStringLiteral("ButtonSend"));
    connect(m_send, &QPushButton::clicked, this, &TFormEmail::send);
    column->addWidget(m_send, 0, Qt::AlignRight);
    resize(560, 420);
}

QComboBox *TFormEmail::addBox(const char *objectName, const QString &group)
{
    auto *box = new QGroupBox(group, this);
    auto *layout = new QVBoxLayout(box);
    auto *combo = new QComboBox(box);
    combo->setObjectName(QLatin1String(objectName));
    combo->setEditable(true);
    layout->addWidget(combo);
    m_boxes << combo;
    return combo;
}

// Finds a box by the object name given to addBox(); null when no combo box bears it.
QComboBox *TFormEmail::box(const QString &objectName) const
{
    return findChild<QComboBox *>(objectName);
}

QUrl TFormEmail::mailto(const QString &to, const QString &subject, const QString &body)
{
    // Every value percent-encoded whole ("&", "=", "+", "?" and line ends
    // included), lines ending in CR LF as mail wants them.
    QString text = body;
    // CR LF pairs are cut to LF first, or the next step would make CR CR LF of them: "a\r\nb\nc"
    // becomes "a\nb\nc", then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    // "@" and "," stay bare so that several recipients remain separate; a subject "73 & Tnx"
    // becomes "73%20%26%20Tnx".
    QByteArray address = "mailto:" + QUrl::toPercentEncoding(to.trimmed(), "@,");
    address += "?subject=" + QUrl::toPercentEncoding(subject);
    address += "&body=" + QUrl::toPercentEncoding(text);
    // The text is encoded already and is read as such; encoding it again would turn %26 into
    // %2526.
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

void TFormEmail::showForCard(const QString &cardFile)
{
    m_file->setEditText(cardFile.isEmpty() ? kNoFile : QDir::toNativeSeparators(cardFile));
    show();
    raise();
}

void TFormEmail::send()
{
    const QString body = m_message->toPlainText();
    m_deps.opener.openUrl(mailto(m_to->currentText(), m_subject->currentText(), body));
    const QFileInfo card(QDir::fromNativeSeparators(m_file->currentText()));
    // isFile() also turns down a folder or a path that no longer exists; the closing message then
    // says that no card is attached.
    const bool hasCard = !m_file->currentText().isEmpty() && m_file->currentText() != kNoFile && card.isFile();
    if (hasCard)
        m_deps.opener.openUrl(QUrl::fromLocalFile(card.absolutePath()));
    QApplication::clipboard()->setText(body);
    const QString message =
        hasCard ? QStringLiteral("The message is open in your mail program. A mail link cannot carry the card: "
                                 "attach ") +
                      card.fileName() +
                      QStringLiteral(" from its folder, which is open now. The message text is on the clipboard too.")
                : QStringLiteral("The message is open in your mail program; no card is attached (save a card "
                                 "first). The message text is on the clipboard too.");
    m_deps.dialogs.userdialog(kProgram, message, false, colours::toQColor(colours::kWindowBackground));
}
