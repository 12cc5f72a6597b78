// The country file (cty.dat) and the super check partial list (MASTER.SCP):
// files the operator downloads from anywhere. The bytes are read as a country
// file, then every word of them is looked up as a call, and the same bytes
// are read as a call list and searched. No crash, no hang, no read outside
// the bytes.
#include "dxcc/CountryFile.h"
#include "dxcc/SuperCheckPartial.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CountryFile countries;
    (void)countries.parse(bytes);
    (void)countries.description();
    for (const QByteArray &word : bytes.split('\n')) {
        const QByteArray call = word.trimmed().left(64);
        const CallEntity e = countries.lookup(std::string_view(call.constData(), std::size_t(call.size())));
        if (e.valid())
            (void)countries.entity(e.entity).name;
        (void)countries.lookup(QStringView(QString::fromUtf8(call)));
    }
    // Calls that exercise the portable rules against whatever was read.
    for (const char *call : {"K1ABC", "PJ4/K1ABC", "K1ABC/4", "UA1ABC/9", "K1ABC/MM", "<K1ABC>", "A/B/C/D/E", "/", "//"})
        (void)countries.lookup(std::string_view(call));

    const QString path = dir.filePath(QStringLiteral("MASTER.SCP"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    SuperCheckPartial scp;
    (void)scp.load(path);
    for (const char *typed : {"K1A", "ABC", "/", "1", "QQQQQQQQQQQQQQQQQQQQQQ"})
        (void)scp.matches(QString::fromLatin1(typed));
    return 0;
}
