#pragma once
#include "MaintenanceContext.h"

#include <QString>

class QIODevice;

// "Import › CSV file": a comma-separated log replaces the table. The records
// reach a file only with a save, under the imported file's name with ".adi".
class CsvImporter
{
public:
    explicit CsvImporter(MaintenanceContext &context) : m_context(context) {}

    enum class Format {
        Csv,     // the first line names the columns' ADIF fields
        WsjtLog, // the station program's plain-text log, columns known
    };

    // Asks for the file, then imports; the number of records read, -1 when
    // nothing changed.
    int importCsv(Format format = Format::Csv);
    int importFrom(const QString &path, Format format);
    // The records of an open comma-separated file replace the table's rows;
    // the number read. The log's path and flags are the caller's.
    int readInto(QIODevice &file, Format format);

    // The ".adi" file the imported records are saved to; asks for another
    // name when that file exists, since a save would replace it. Empty when
    // the operator gave none.
    QString targetFor(const QString &imported);

private:
    MaintenanceContext &m_context;
};
