/*
 * Shows the help pages in a text browser beside a list of their topics. openHelp(), the list and
 * the links inside a page all end in the browser's setSource(), which keeps the history for Back
 * and Forward. The browser's sourceChanged signal then leads to onSourceChanged(), which rebuilds
 * the list for a new page and selects the current topic. While another modal window is open the
 * help becomes modal too, and an event filter on that window undoes this once it hides.
 */
#include "HelpWindow.h"
#include "settings/Settings.h"
#include "support/Artwork.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// The page's topics are its second-level headings that carry an anchor.
constexpr int kTopicLevel = 2;

QUrl withoutFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}
} // namespace

HelpWindow::HelpWindow(const Deps &deps, QWidget *parent) : QWidget(parent), m_deps(deps), m_helpFile(helpFilePath())
{
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(QStringLiteral("TAV Log help"));
    setWindowIcon(artwork::appIcon());
    resize(1000, 700);

    m_back = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), this);
    m_back->setObjectName(QStringLiteral("HelpBack"));
    m_forward = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"), this);
    m_forward->setObjectName(QStringLiteral("HelpForward"));
    for (QPushButton *b : {m_back, m_forward}) {
        // The browser's availability signals enable them once there is a history to move through.
        b->setEnabled(false);
        b->setAutoDefault(false);
    }

    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_contents->setSpacing(3);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed here, so that web addresses leave for the browser.
    m_browser->setOpenLinks(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addStretch(1);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_contents);
    split->addWidget(m_browser);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 780});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::onSourceChanged);
    // Click and activation are both connected, so a topic can be opened with the mouse or the
    // keyboard.
    const auto openItem = [this](QListWidgetItem *item) { openAnchor(item->data(Qt::UserRole).toString()); };
    connect(m_contents, &QListWidget::itemClicked, this, openItem);
    connect(m_contents, &QListWidget::itemActivated, this, openItem);
}

void HelpWindow::openHelp(HelpTopic topic)
{
    // Only the folder of m_helpFile counts here: with "help/index.html" the first steps open
    // "help/first-steps.html".
    const QFileInfo file(QFileInfo(m_helpFile).dir().filePath(helpPage(topic)));
    if (!file.isFile()) {
        m_deps.dialogs.userdialog(file.fileName(), QStringLiteral("Not found"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    // A modal window asking for help would keep the operator out of this
    // one: it is then modal itself, over that window, until that one closes.
    if (QWidget *modal = QApplication::activeModalWidget(); modal != this) {
        // This part is skipped when the help window is itself the active modal one, so a request
        // from within it keeps its modality.
        const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (modality != windowModality()) {
            // Qt ignores a change of modality on a visible window, so it is hidden first; the
            // show() further down brings it back.
            hide();
            setWindowModality(modality);
        }
        if (modal && modal != m_over) {
            // Only one window is watched at a time. m_over is a QPointer, so it is already null if
            // the earlier window was destroyed.
            if (m_over)
                m_over->removeEventFilter(this);
            m_over = modal;
            modal->installEventFilter(this);
        }
    }
    // Shown before the page is set: the topic goes to the top of the view at its real size.
    show();
    raise();
    activateWindow();
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (const QString anchor = helpAnchor(topic); !anchor.isEmpty())
        url.setFragment(anchor);
    m_browser->setSource(url);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The modal window is gone: help stays open without keeping the others out.
    if (watched == m_over && event->type() == QEvent::Hide) {
        m_over->removeEventFilter(this);
        m_over = nullptr;
        if (windowModality() != Qt::NonModal) {
            // Hidden again for the modality change, then put back as it was: help the operator has
            // already closed does not reappear.
            const bool shown = isVisible();
            hide();
            setWindowModality(Qt::NonModal);
            setVisible(shown);
        }
    }
    // The event is only observed; the modal window still receives its own hide event.
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::openAnchor(const QString &anchor)
{
    // Keeps the current page and swaps the fragment, so the browser jumps without leaving the
    // page.
    QUrl url = m_browser->source();
    url.setFragment(anchor);
    m_browser->setSource(url);
}

void HelpWindow::followLink(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
        m_deps.opener.openUrl(link);
        return;
    }
    // Relative links are resolved against the page shown: "#topic-1010" stays on it, while a plain
    // file name opens a neighbour in the same folder.
    m_browser->setSource(m_browser->source().resolved(link));
}

void HelpWindow::onSourceChanged(const QUrl &source)
{
    // A move between topics changes just the fragment, so the list is rebuilt only when the page
    // itself differs.
    if (withoutFragment(source) != m_contentsOf) {
        m_contentsOf = withoutFragment(source);
        buildContents();
    }
    // The list follows the topic shown, however it was reached.
    const QSignalBlocker block(m_contents);
    // A page top, or an anchor that is not in the list, leaves no topic selected.
    m_contents->clearSelection();
    for (int i = 0; i < m_contents->count(); ++i) {
        if (m_contents->item(i)->data(Qt::UserRole).toString() == source.fragment()) {
            m_contents->setCurrentRow(i);
            break;
        }
    }
}

void HelpWindow::buildContents()
{
    m_contents->clear();
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != kTopicLevel)
            continue;
        QString anchor;
        // Qt keeps anchor names in the character format of the text pieces, not in the block. The
        // loop stops at the first piece that has one.
        for (auto it = block.begin(); anchor.isEmpty() && !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (!names.isEmpty())
                anchor = names.first();
        }
        // A heading without an anchor could not be jumped to, so it gets no entry.
        if (anchor.isEmpty())
            continue;
        // Passing the list as parent appends the item and hands over its ownership. The anchor
        // stored with it is what a click opens and what onSourceChanged() compares.
        auto *item = new QListWidgetItem(block.text().trimmed(), m_contents);
        item->setData(Qt::UserRole, anchor);
    }
}
