#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <vector>

// The two-log window's own settings file, "<program>-2logs.ini" beside the
// program's settings file. Read at the window's first showing, written when
// it closes; every value read falls back to what the window holds now.
struct TwoLogsSettings
{
    int top = 0, left = 0, width = 0, height = 0;
    int secondPaneHeight = 0; // [2logs] "Current log": the lower pane
    QString firstLog, secondLog;
    bool autoOpen = true;
    bool stayOnTop = false;
    QString zuzururFile = QStringLiteral("zuzurur.log");
    QString eqslFile = QStringLiteral("eqsl.adi");
    QString wwffFile = QStringLiteral("logserach.csv");
    QString notLoggedFile = QStringLiteral("QSOs not logged.adi");
    int allTxtTimespan = 30;
    QString allText = QStringLiteral("ALL.text ");
    QString allTextExtracted = QStringLiteral("ALL Q7XYZ 1968-05-01.txt");
    // Column -> width in pixels, for the columns [Log page] names.
    QMap<int, int> columnWidths;
    // Menu entry name ("Power", "Contest", ...) -> shown.
    QMap<QString, bool> shownColumns;

    // [Log page] key and the column it sizes ("Call width" is the My call column).
    struct WidthKey
    {
        const char *key;
        int column;
    };
    static const std::vector<WidthKey> &widthKeys();
    // [Columns] key and the columns its menu entry shows or hides.
    struct ColumnKey
    {
        const char *key;
        QList<int> columns;
        bool shownByDefault;
    };
    static const std::vector<ColumnKey> &columnKeys();

    // The settings file's name with ".ini" replaced by "-2logs.ini".
    static QString fileFor(const QString &programSettingsFile);

    // Missing keys keep the values there; false when the file exists but cannot be read.
    bool read(const QString &path);
    bool write(const QString &path, QString *error = nullptr) const;
};
