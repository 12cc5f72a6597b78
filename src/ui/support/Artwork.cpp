/*
 * Paints the program's pictures at run time from one shared waterfall background. The banner and
 * the splash go through titled(), which adds the text, while the icon clips the same background to
 * a rounded square.
 */
#include "Artwork.h"
#include "support/Version.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace artwork {
namespace {
// A stylised waterfall with a few signal traces: the program's motif.
void paintWaterfall(QPainter &p, const QRect &r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(12, 28, 64));
    sky.setColorAt(1, QColor(18, 70, 110));
    p.fillRect(r, sky);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor traces[] = {QColor(255, 214, 10), QColor(80, 220, 120), QColor(255, 120, 60), QColor(120, 200, 255)};
    for (int i = 0; i < 4; ++i) {
        // Places the traces at 1/9, 3/9, 5/9 and 7/9 of the width, so 7, 21, 35 and 49 in a 64
        // pixel icon. Each starts 7 pixels lower and is 9 shorter than the one before, so the
        // lower ends rise by 2.
        const int x = r.left() + r.width() * (i * 2 + 1) / 9;
        QRect bar(x, r.top() + r.height() / 6 + i * 7, std::max(4, r.width() / 28), r.height() * 2 / 3 - i * 9);
        QColor c = traces[i];
        c.setAlpha(200);
        p.fillRect(bar, c);
    }
}
} // namespace

// The waterfall with the program's name and an optional line below it.
QPixmap titled(const QSize &size, int titlePoints, Qt::Alignment side, const QString &subtitle)
{
    // A new pixmap has undefined content; the waterfall covers all of it, so no fill is needed
    // first.
    QPixmap pm(size);
    QPainter p(&pm);
    paintWaterfall(p, pm.rect());
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(titlePoints);
    p.setFont(f);
    // The larger margin lifts the name clear of the subtitle, which ends 18 pixels above the edge.
    const int titleBottom = subtitle.isEmpty() ? 8 : 40;
    p.drawText(pm.rect().adjusted(24, 0, -12, -titleBottom), side | Qt::AlignBottom, QStringLiteral("TAV Log"));
    if (!subtitle.isEmpty()) {
        f.setBold(false);
        f.setPointSize(11);
        p.setFont(f);
        p.drawText(pm.rect().adjusted(26, 0, 0, -18), side | Qt::AlignBottom, subtitle);
    }
    return pm;
}

QPixmap dialogBanner(const QSize &size)
{
    return titled(size, 18, Qt::AlignRight, QString());
}

QPixmap splash(const QSize &size)
{
    return titled(size, 28, Qt::AlignLeft, QStringLiteral("FT8 / FT4 logbook  ·  v " TAV_VERSION));
}

QIcon appIcon()
{
    QPixmap pm(64, 64);
    // The clip keeps the corners unpainted, so they must be made transparent beforehand.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setClipPath(rounded);
    paintWaterfall(p, QRect(0, 0, 64, 64));
    return QIcon(pm);
}
} // namespace artwork
