#pragma once
#include <QString>

// Texts the two-log commands share.
namespace twologstext {
// With its trailing blank, as the operator has always seen it.
inline const QString kInformation = QStringLiteral("Information ");
// "Adi files|*.adi|CSV files|*.csv|ZuzUrur export|*.log|All files|*.*|Text files|*.txt" in Qt's form.
inline const QString kOpenFilter =
    QStringLiteral("Adi files (*.adi);;CSV files (*.csv);;ZuzUrur export (*.log);;All files (*.*);;Text files (*.txt)");
inline const QString kSaveFilter =
    QStringLiteral("Log files (adi) (*.adi);;ZuzUrur log files (*.log);;Text files (*.txt)");
} // namespace twologstext
