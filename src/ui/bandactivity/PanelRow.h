#pragma once
#include <QWidget>

class QBoxLayout;

// Two panels side by side while there is room for both, one above the other
// when the row is narrower: the band activity group can then be made as
// narrow as its widest panel.
class PanelRow : public QWidget
{
    Q_OBJECT
public:
    PanelRow(QWidget *first, QWidget *second, QWidget *parent = nullptr);

    bool sideBySide() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool fitsSideBySide(int width) const;
    void arrange(int width);

    QWidget *m_first;
    QWidget *m_second;
    QBoxLayout *m_layout;
};
