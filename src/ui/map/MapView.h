#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

// The map picture stretched over the widget, with grid squares drawn on it:
// worked squares filled in their band's colour, heard squares outlined.
// Squares are placed as on an equirectangular world map.
class MapView : public QWidget
{
    Q_OBJECT
public:
    struct Square
    {
        QString grid;
        QColor colour;
    };

    explicit MapView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    QSize pictureSize() const { return m_picture.size(); }

    // Empty lists draw nothing; `legend` names the bands of the worked squares.
    void setWorked(QList<Square> squares, QStringList legend);
    void setHeard(QStringList squares);
    void setGridsShown(bool shown);

    // The four-character square under a point of the widget; empty off the map.
    QString squareAt(QPoint pos) const;

signals:
    void hovered(const QString &square);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawLegend(QPainter &p) const;

    QImage m_picture;
    QPixmap m_scaled; // the picture at the widget's size, made once per size
    QList<Square> m_worked;
    QStringList m_legend;
    QStringList m_heard;
    bool m_gridsShown = false;
};
