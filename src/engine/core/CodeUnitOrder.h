#pragma once
#include <QString>
#include <algorithm>
#include <string>

// QString's order (UTF-16 code units) without a call into the library:
// sorted lists of calls and grids are searched several times a decode.
inline bool lessByCodeUnits(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    // constData(), not utf16(): the latter is a library call that may copy.
    const int c = std::char_traits<char16_t>::compare(reinterpret_cast<const char16_t *>(a.constData()),
                                                      reinterpret_cast<const char16_t *>(b.constData()), std::size_t(n));
    return c < 0 || (c == 0 && a.size() < b.size());
}

// The first four code units packed so that comparing two packs orders as
// lessByCodeUnits does whenever the packs differ: a sorted table keeps it
// beside each row and mostly decides a search step without reading the text.
inline quint64 leadingCodeUnits(const QString &s)
{
    quint64 lead = 0;
    const qsizetype n = std::min<qsizetype>(s.size(), 4);
    const QChar *c = s.constData();
    for (qsizetype i = 0; i < 4; ++i)
        lead = (lead << 16) | (i < n ? c[i].unicode() : 0u);
    return lead;
}
