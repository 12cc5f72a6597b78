/*
 * Builds the picture of a QSL card from a QSO. Texts, visibility and colours are kept in arrays
 * indexed by Field, while positions are read from the settings at each use. CreateQSLcard fills
 * the texts, compose paints them over the background, and card keeps that painting until the
 * changed signal marks it stale. Whatever alters something drawn must therefore lead to changed,
 * or canvas and saved file go on showing the old card. Edits in the settings arrive through
 * followSetting, and markSent accepts only the log row that matches the card last made.
 */
#include "QslCardCreator.h"
#include "CardPicture.h"
#include "QslFileNames.h"
#include "core/LogColumns.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

using namespace logcols;

namespace {
constexpr int kCallLength = 20;

// The rows stand in the order of the Field enum, because the enum value is the index used
// everywhere; a new field needs its row at the same place. An empty box makes fieldRect measure
// the text instead.
const QslCardCreator::FieldInfo kFields[QslCardCreator::FieldCount] = {
    {"Labelmycall", keys::qslMycallLeft, keys::qslMycallTop, keys::qslMycallColour, {10, 0}, 93, {463, 105}, true},
    {"Labelmyqth", keys::qslQTHLeft, keys::qslQTHTop, keys::qslQTHColour, {10, 110}, 16, {}, false},
    {"Labelmygrid", keys::qslGridLeft, keys::qslGridStop, keys::qslGridColour, {340, 110}, 16, {}, false},
    {"Labelhiscall", keys::qslHiscallLeft, keys::qslHiscallTop, keys::qslHiscallColour, {10, 130}, 16, {}, false},
    {"Labeldate", keys::qslDateLeft, keys::qslDateTop, keys::qslDateColour, {300, 130}, 16, {}, false},
    {"Labeltime", keys::qslTimeLeft, keys::qslTimeTop, keys::qslTimeColour, {10, 150}, 16, {114, 19}, false},
    {"Labelband", keys::qslBandLeft, keys::qslBandTop, keys::qslBandColour, {130, 150}, 16, {}, false},
    {"Labelmode", keys::qslModeLeft, keys::qslModeTop, keys::qslModeColour, {230, 150}, 16, {90, 19}, false},
    {"Labelpower", keys::qslPowerLeft, keys::qslPowerTop, keys::qslPowerColour, {10, 170}, 16, {}, false},
    {"Labelreport", keys::qslReportLeft, keys::qslReportTop, keys::qslReportColour, {230, 170}, 16, {106, 22}, false},
    {"Labelcomments", keys::qslCommentsLeft, keys::qslCommentsTop, keys::qslCommentsColour, {220, 250}, 16, {}, false},
    {"LabelNotice", keys::qslNoticeLeft, keys::qslNoticeTop, keys::qslNoticeColour, {10, 300}, 16, {}, false},
};

QFont cardFont(int pixelSize)
{
    // The card's face; where it is not installed a plain sans-serif stands in.
    QFont font(QStringLiteral("Tahoma"));
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, keeps the text in proportion to the pixel positions whatever
    // the resolution of the device.
    font.setPixelSize(pixelSize);
    return font;
}

QByteArray formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"bmp")
        return "BMP";
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "JPG";
    if (suffix == u"png")
        return "PNG";
    // An empty result marks an extension that is not supported; saveImage then gives up before it
    // opens a file.
    return {};
}

bool sameKey(const QString &section, const QString &key, QStringView s, QStringView k)
{
    return section.compare(s, Qt::CaseInsensitive) == 0 && key.compare(k, Qt::CaseInsensitive) == 0;
}
} // namespace

QslCardCreator::QslCardCreator(Deps deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
    m_visible.fill(true);
    m_visible[Notice] = false;
    m_text[Qth] = m_deps.settings.text(keys::qslMyQth);
    m_text[Comments] = m_comments;
    m_text[Notice] = m_notice;
    coloursFromSettings();
    // Connected in the constructor, ahead of any outside listener. Qt calls direct slots in the
    // order of connection, so the cached card is already stale when a window reacts to the same
    // signal and asks for it.
    connect(this, &QslCardCreator::changed, this, [this] { m_cardValid = false; });
    connect(&m_deps.settings, &Settings::changed, this, &QslCardCreator::followSetting);
}

const QslCardCreator::FieldInfo &QslCardCreator::info(Field field)
{
    return kFields[field];
}

int QslCardCreator::fieldNamed(const QString &control)
{
    for (int f = 0; f < FieldCount; ++f)
        if (control == QLatin1String(kFields[f].control))
            return f;
    return -1;
}

QPoint QslCardCreator::position(Field field) const
{
    const FieldInfo &f = kFields[field];
    return {m_deps.settings.integer(f.left), m_deps.settings.integer(f.top)};
}

// Sends no changed signal itself; the redraw comes when Settings reports the new value to
// followSetting.
void QslCardCreator::setPosition(Field field, const QPoint &at)
{
    m_deps.settings.setInteger(kFields[field].left, at.x());
    m_deps.settings.setInteger(kFields[field].top, at.y());
}

QRect QslCardCreator::fieldRect(Field field) const
{
    const FieldInfo &f = kFields[field];
    QSize size = f.box;
    // A fixed box is used as it is: Labeltime at its default place (10, 150) with 114 by 19 covers
    // x 10 to 123 and y 150 to 168. Without a box the rectangle grows and shrinks with the text.
    if (size.isEmpty()) {
        const QFontMetrics metrics(cardFont(f.pixelSize));
        size = QSize(metrics.horizontalAdvance(m_text[field]), metrics.height());
    }
    return {position(field), size};
}

void QslCardCreator::setComments(const QString &text)
{
    m_comments = text;
    m_text[Comments] = text;
    emit changed();
}

void QslCardCreator::setNotice(const QString &text)
{
    m_notice = text;
    m_text[Notice] = text;
    emit changed();
}

QslQso QslCardCreator::qsoOfRow(const LogTable &t, int row)
{
    // The cells are matched to QslQso by position, so this order must change together with that
    // type.
    return {t.cell(row, colmycall), t.cell(row, colcall),  t.cell(row, coldate),
            t.cell(row, coltime),   t.cell(row, colband),  t.cell(row, colmode),
            t.cell(row, coltx),     t.cell(row, colpower), t.cell(row, colmygrid)};
}

bool QslCardCreator::CreateQSLcard(const QslQso &qso, bool flagswl)
{
    m_text[MyCall] = qso.mycall.isEmpty() ? QStringLiteral("No Mycall") : qso.mycall;
    if (flagswl) {
        if (!m_deps.dialogs.userprompt(QStringLiteral("Enter SWL call"), QString(), QString(),
                                       colours::toQColor(colours::kWindowBackground), true)) {
            emit changed();
            return false;
        }
        // The prompt's answer is kept in capitals and cut to 20 characters; proposedName uses it
        // later for the listener's file name.
        SWLcall = m_deps.dialogs.userresponse().toUpper().left(kCallLength);
        m_text[HisCall] = QStringLiteral("To ") + SWLcall + QStringLiteral(" confirming report of my 2X QSO with ") +
                          qso.hiscall;
    } else {
        m_text[HisCall] = QStringLiteral("Confirming 2X QSO with ") + qso.hiscall;
    }
    // The result is ignored on purpose of the flow: with no default picture, or an unreadable one,
    // the card keeps the background it had.
    loadDefaultImage();
    // These three identify the QSO for proposedName and markSent, so they hold the log's raw
    // values and not the decorated texts below.
    QSLcarddate = qso.date;
    QSLcardtime = qso.time;
    QSLcardcall = qso.hiscall.left(kCallLength);
    m_text[Qth] = m_deps.settings.text(keys::qslMyQth);
    m_text[Grid] = QStringLiteral("Grid ") + qso.mygrid;
    m_text[Date] = QStringLiteral("on ") + qso.date;
    // Expects digits without separators: "143205" becomes "at 14:32 UTC", the seconds being left
    // out.
    m_text[Time] = QStringLiteral("at ") + qso.time.left(2) + u':' + qso.time.mid(2, 2) + QStringLiteral(" UTC");
    m_text[Band] = QStringLiteral("on ") + qso.band + u'M';
    m_text[Mode] = QStringLiteral("using ") + qso.mode;
    m_text[Power] = QStringLiteral("transmitting ") + qso.power + u'W';
    m_text[Report] = QStringLiteral("UR Sigs. ") + qso.report;
    m_text[Comments] = m_comments;
    // Comes last because it sends changed, and by then all the texts are in place.
    showDetails();
    return true;
}

QString QslCardCreator::cardType() const
{
    return m_deps.settings.text(keys::qslCardType);
}

void QslCardCreator::setCardType(const QString &extension)
{
    m_deps.settings.setText(keys::qslCardType, extension);
}

QString QslCardCreator::proposedName(bool swl) const
{
    QString date = QSLcarddate;
    // The date becomes part of a file name, where its slashes would be read as directories.
    date.replace(u'/', u'-');
    const QString datetime = date + u' ' + QSLcardtime;
    const QString mycall = m_deps.settings.text(keys::stationMycall);
    return swl ? qslnames::Makeswlqslfilename(datetime, QSLcardcall, mycall, SWLcall, cardType())
               : qslnames::Makeqslfilename(datetime, QSLcardcall, mycall, cardType(), true);
}

QString QslCardCreator::sentCardsFolder() const
{
    return m_deps.settings.resolvePath(m_deps.settings.text(keys::directoryQSLTX));
}

QString QslCardCreator::receivedCardsFolder() const
{
    return m_deps.settings.resolvePath(m_deps.settings.text(keys::directoryQSLRX));
}

QString QslCardCreator::templatesFolder() const
{
    return m_deps.settings.resolvePath(m_deps.settings.text(keys::directoryQSLTemplates));
}

QString QslCardCreator::imagesFolder() const
{
    return m_deps.settings.resolvePath(m_deps.settings.text(keys::directoryQSLImages));
}

QString QslCardCreator::templateFile() const
{
    return m_deps.settings.text(keys::qslInofrmationTemplate);
}

bool QslCardCreator::markSent(int selectedrow)
{
    LogTable &table = m_deps.log.table();
    // The range is tested first, so no cell is read for row 0 or a row past the end. Call, time
    // and date must all agree, since the selection may have moved to another QSO after the card
    // was made.
    const bool isTheCard = selectedrow > 0 && selectedrow <= m_deps.log.logcount() &&
                           table.cell(selectedrow, colcall) == QSLcardcall &&
                           table.cell(selectedrow, coltime) == QSLcardtime &&
                           table.cell(selectedrow, coldate) == QSLcarddate;
    if (!isTheCard) {
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error not found"), QSLcardcall, false, errorColour());
        return false;
    }
    const QString marked = table.cell(selectedrow, colqsltx);
    // A row with any mark is refused, so an earlier mark is not overwritten.
    if (!marked.isEmpty()) {
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error QSL sent"), QStringLiteral("Already marked as ") + marked,
                                  false, errorColour());
        return false;
    }
    m_deps.editModeOn();
    table.setCell(selectedrow, colqsltx, u"P");
    m_deps.log.setLogchanged(true);
    m_deps.dialogs.showconfirm(QStringLiteral("Record updated"), 2, QColor(Qt::cyan));
    return true;
}

void QslCardCreator::resetPositions()
{
    for (const FieldInfo &f : kFields) {
        m_deps.settings.setInteger(f.left, f.defaultPosition.x());
        m_deps.settings.setInteger(f.top, f.defaultPosition.y());
    }
    emit changed();
}

void QslCardCreator::hideDetails()
{
    // The fields are only hidden; their texts stay, and showDetails brings them back. While
    // m_detailsShown is false, followSetting leaves the grid hidden as well.
    m_visible.fill(false);
    m_detailsShown = false;
    emit changed();
}

void QslCardCreator::showDetails()
{
    m_visible.fill(true);
    m_visible[Grid] = m_deps.settings.flag(keys::qslShowGrid);
    m_detailsShown = true;
    emit changed();
}

void QslCardCreator::windowShown()
{
    if (!m_shownOnce) {
        // Set before the folders are made, so a failure is reported once and not each time the
        // window comes up. If the first folder fails, the second is not tried.
        m_shownOnce = true;
        m_foldersMade = QDir().mkpath(receivedCardsFolder()) && QDir().mkpath(sentCardsFolder());
        if (!m_foldersMade)
            m_deps.dialogs.userdialog(QStringLiteral("Errorstring"), QStringLiteral("creating QSL directories"), false,
                                      errorColour());
    }
    coloursFromSettings();
    loadDefaultImage();
    showDetails();
}

QString QslCardCreator::defaultImage() const
{
    const QString image = m_deps.settings.text(keys::qslDefaultQSLImage);
    // An unset picture stays an empty string, which loadDefaultImage takes as nothing to load.
    return image.isEmpty() ? QString() : m_deps.settings.resolvePath(image);
}

bool QslCardCreator::loadImage(const QString &path)
{
    // The path is split because the loader turns every "/" of the name into "-"; the directories
    // have to go in as the folder, which it leaves alone.
    const QFileInfo file(path);
    if (!PictureLoadFromFile(m_background, file.path(), file.fileName(), m_deps.settings, m_deps.dialogs,
                             m_deps.debug))
        return false;
    emit changed();
    return true;
}

bool QslCardCreator::loadDefaultImage()
{
    const QString image = defaultImage();
    // Testing for the file here keeps a missing default picture quiet; loadImage would tell the
    // operator about it.
    if (image.isEmpty() || !QFileInfo(image).isFile())
        return false;
    return loadImage(image);
}

void QslCardCreator::loadTemplate(const QString &path)
{
    showDetails();
    // Colours read here show the next time the window comes up.
    m_readingLayout = true;
    m_deps.settings.loadcardlayout(path);
    // While the flag is set, followSetting skips colours but still handles the other layout keys.
    // Left set, it would also keep later colour choices off the card.
    m_readingLayout = false;
    m_deps.settings.setText(keys::qslInofrmationTemplate, path);
    m_text[Qth] = m_deps.settings.text(keys::qslMyQth);
    showDetails();
}

bool QslCardCreator::saveTemplate(const QString &path)
{
    m_deps.settings.setText(keys::qslInofrmationTemplate, path);
    QString error;
    if (m_deps.settings.savecardlayout(path, &error))
        return true;
    m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Error saving ") + path + u' ' + error,
                              false, errorColour());
    return false;
}

QImage QslCardCreator::compose(const QSize &size) const
{
    QImage card(size, QImage::Format_RGB32);
    // The format has no transparency and a new QImage holds undefined pixels, so the fill gives
    // the card a defined ground when there is no picture.
    card.fill(colours::toQColor(colours::kWindowBackground));
    QPainter painter(&card);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_background.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), m_background);
    // Fields are painted in enum order, so where two overlap the later one lies on top.
    for (int f = 0; f < FieldCount; ++f) {
        if (!m_visible[f])
            continue;
        const FieldInfo &field = kFields[f];
        painter.setFont(cardFont(field.pixelSize));
        painter.setPen(m_colour[f]);
        const QRect rect = fieldRect(Field(f));
        painter.save();
        // Text wider than its box is cut at the edge and does not run into its neighbour. The save
        // and restore around it keep the clip from reaching the next field.
        painter.setClipRect(rect);
        painter.drawText(rect, (field.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                         m_text[f]);
        painter.restore();
    }
    return card;
}

QImage QslCardCreator::card(const QSize &size) const
{
    // A painting is reused only for the same size; another canvas size composes anew and replaces
    // the one kept.
    if (!m_cardValid || m_card.size() != size) {
        m_card = compose(size);
        m_cardValid = true;
    }
    return m_card;
}

bool QslCardCreator::saveImage(const QImage &image, const QString &path, QString *error)
{
    const QByteArray format = formatOf(path);
    if (format.isEmpty()) {
        if (error)
            *error = QStringLiteral("the name ends in no BMP, JPEG or PNG extension");
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so each failure before
    // that leaves an existing card as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    // Set for JPEG alone, since for PNG Qt takes the same value as a compression level.
    if (format == "JPG")
        writer.setQuality(95);
    if (!writer.write(image)) {
        if (error)
            *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool QslCardCreator::saveCard(const QSize &canvas, const QString &path)
{
    QString error;
    if (!saveImage(card(canvas), path, &error)) {
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Error saving ") + path + u' ' + error,
                                  false, errorColour());
        return false;
    }
    // Reached only after a successful save, so a failed one leaves the previous path remembered.
    m_lastSaved = path;
    return true;
}

// Sends no signal: windowShown goes on to showDetails, which does, and in the constructor no card
// has been painted yet.
void QslCardCreator::coloursFromSettings()
{
    for (int f = 0; f < FieldCount; ++f)
        m_colour[f] = m_deps.settings.colour(kFields[f].colour);
}

void QslCardCreator::followSetting(const QString &section, const QString &key)
{
    if (section.compare(u"QSL", Qt::CaseInsensitive) != 0)
        return;
    if (sameKey(section, key, keys::qslMyQth.section, keys::qslMyQth.key)) {
        m_text[Qth] = m_deps.settings.text(keys::qslMyQth);
    } else if (sameKey(section, key, keys::qslShowGrid.section, keys::qslShowGrid.key)) {
        // With the details hidden the new value is not applied here; showDetails reads it when
        // they return.
        if (m_detailsShown)
            m_visible[Grid] = m_deps.settings.flag(keys::qslShowGrid);
    } else if (!m_readingLayout) {
        // A colour chosen in the settings window shows at once; with "change
        // all" on every field, and the comments' colour on the notice too.
        for (int f = 0; f < FieldCount; ++f) {
            if (!sameKey(section, key, kFields[f].colour.section, kFields[f].colour.key))
                continue;
            const QColor c = m_deps.settings.colour(kFields[f].colour);
            if (m_deps.settings.flag(keys::qslChangeAll))
                m_colour.fill(c);
            else
                m_colour[f] = c;
            if (f == Comments)
                m_colour[Notice] = c;
        }
    }
    // Sent for every key of the section, matched above or not. Moved fields depend on this: no
    // branch handles positions, yet the card has to be painted again.
    emit changed();
}

QColor QslCardCreator::errorColour() const
{
    return m_deps.settings.colour(keys::coloursErrorPrompt);
}
