#pragma once
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// Windows that exist for the whole run but whose content comes with later
// work. Each is created once at start, in the program's order, and can be
// shown; it says plainly that it is not ready yet.
class PlaceholderWindow : public QWidget
{
    Q_OBJECT
public:
    PlaceholderWindow(const QString &objectName, const QString &caption, QWidget *parent = nullptr)
        : QWidget(parent, Qt::Window)
    {
        setObjectName(objectName);
        setWindowTitle(caption);
        auto *label = new QLabel(QStringLiteral("%1\n\nThis window is not available in this version yet.").arg(caption), this);
        label->setAlignment(Qt::AlignCenter);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
        resize(420, 240);
    }
};

#define TAV_LATER_WINDOW(Class, Caption)                                                              \
    class Class : public PlaceholderWindow                                                             \
    {                                                                                                  \
    public:                                                                                            \
        explicit Class(QWidget *parent = nullptr) : PlaceholderWindow(QStringLiteral(#Class).mid(1), \
                                                                      QStringLiteral(Caption), parent) {} \
    };

TAV_LATER_WINDOW(TFormMap, "DX map")
