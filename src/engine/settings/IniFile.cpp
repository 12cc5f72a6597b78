/*
 * Parses sectioned settings text into a list of classified lines, looks values up in it, edits it
 * and writes it back. Loading fills m_lines through parseLine; a lookup goes from findSection to
 * findKey and then to the text behind the equals sign. Writes put freshly parsed lines into the
 * same list, and text() joins it again for save. Each line keeps its raw text beside its kind and
 * name, which lets unedited lines come out as they went in, apart from line ends, which become
 * uniform.
 */
#include "IniFile.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <climits>

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A value must stay on its own line.
QString oneLine(const QString &value)
{
    if (!value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString v = value;
    // Each break character becomes one blank, so a CR LF pair leaves two blanks.
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    return v;
}

} // namespace

IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line{text, {}, Line::Other};
    const QStringView t = QStringView(text).trimmed();
    if (t.startsWith(u'[')) {
        // Without a closing bracket, close is -1 and the name runs to the end of the line. For
        // "[Main] x" close is 5 and mid(1, 4) gives "Main"; the rest lives on only in line.text.
        const qsizetype close = t.indexOf(u']');
        line.kind = Line::Section;
        line.name = t.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
        return line;
    }
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return line;
    const qsizetype eq = t.indexOf(u'=');
    // A line with no "=" or with nothing before it stays Other: lookups pass over it, but it is
    // still written back.
    if (eq > 0) {
        const QStringView name = t.left(eq).trimmed();
        if (!name.isEmpty()) {
            line.kind = Line::Key;
            line.name = name.toString();
        }
    }
    return line;
}

bool IniFile::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        setText({});
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray bytes = file.readAll();
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom)
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data count as an error, so that case
    // takes the fallback below too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // Files saved by older Windows tools may be in the local 8-bit code page.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    setText(text);
    // setText clears m_bom, so the mark found in the file can only be recorded after that call;
    // save then writes it back.
    m_bom = bom;
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
        if (error)
            *error = QStringLiteral("%1 is read-only").arg(path);
        return false;
    }
    QSaveFile file(path);
    QByteArray bytes = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += text().toUtf8();
    // The tests run in order: commit is reached only when the file opened and every byte was
    // accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void IniFile::setText(const QString &text)
{
    m_lines.clear();
    m_bom = false;
    // One CR LF anywhere in the text selects CR LF for all lines when they are joined again.
    m_eol = text.contains(u"\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QStringList parts = text.split(u'\n');
    // A final newline makes split return an empty last part that is no line: "a\nb\n" gives three
    // parts but two lines. Empty text gives one part and no lines.
    const qsizetype count = parts.size() - (text.endsWith(u'\n') || text.isEmpty() ? 1 : 0);
    m_lines.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        QString line = parts.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        m_lines.push_back(parseLine(line));
    }
}

QString IniFile::text() const
{
    QString out;
    // Every line gets an ending, so a last line that came without one gains it.
    for (const Line &line : m_lines)
        out += line.text + m_eol;
    return out;
}

int IniFile::findSection(QStringView section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].name, section))
            return int(i);
    return -1;
}

int IniFile::findKey(int sectionLine, QStringView key) const
{
    // Takes the -1 of findSection as it comes, which lets callers chain the two without a check
    // between them.
    if (sectionLine < 0)
        return -1;
    for (std::size_t i = std::size_t(sectionLine) + 1; i < m_lines.size(); ++i) {
        // The search ends at the next header, so keys under a repeated section of the same name
        // are not found.
        if (m_lines[i].kind == Line::Section)
            break;
        if (m_lines[i].kind == Line::Key && sameName(m_lines[i].name, key))
            return int(i);
    }
    return -1;
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    return findKey(findSection(section), key) >= 0;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const int at = findKey(findSection(section), key);
    if (at < 0)
        return std::nullopt;
    const QString &text = m_lines[std::size_t(at)].text;
    // The first "=" divides name and value, so "a=b=c" gives "b=c".
    return QStringView(text).mid(text.indexOf(u'=') + 1).trimmed().toString();
}

QString IniFile::readString(QStringView section, QStringView key, const QString &fallback) const
{
    const auto v = value(section, key);
    // The fallback is for a missing key only; a key with nothing after "=" gives an empty string.
    return v ? v->left(kMaxValueLength) : fallback;
}

int IniFile::readInteger(QStringView section, QStringView key, int fallback) const
{
    const auto v = value(section, key);
    if (!v)
        return fallback;
    return parseInteger(*v).value_or(fallback);
}

bool IniFile::readBool(QStringView section, QStringView key, bool fallback) const
{
    // Any number but 0 counts as true. A word such as "yes" does not parse and gives the fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(QStringView section, QStringView key, const QString &value)
{
    // The line is built from the caller's spelling of the key, so replacing a line also replaces
    // its old letter case and spacing.
    const QString text = key.toString() + u'=' + oneLine(value);
    const int sectionLine = findSection(section);
    if (sectionLine < 0) {
        m_lines.push_back(parseLine(u'[' + section.toString() + u']'));
        m_lines.push_back(parseLine(text));
        return;
    }
    const int at = findKey(sectionLine, key);
    if (at >= 0) {
        m_lines[std::size_t(at)] = parseLine(text);
        return;
    }
    // Starting from the header puts the first key of an empty section right under it. Otherwise
    // the new line follows the last key, ahead of blank lines or comments that close the section.
    std::size_t after = std::size_t(sectionLine);
    for (std::size_t i = after + 1; i < m_lines.size() && m_lines[i].kind != Line::Section; ++i)
        if (m_lines[i].kind == Line::Key)
            after = i;
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(after + 1), parseLine(text));
}

void IniFile::writeInteger(QStringView section, QStringView key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(QStringView section, QStringView key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines)
        if (line.kind == Line::Section && findSection(line.name) == int(&line - m_lines.data()))
            names << line.name;
    return names;
}

QStringList IniFile::keyNames(QStringView section) const
{
    QStringList names;
    const int sectionLine = findSection(section);
    if (sectionLine < 0)
        return names;
    for (std::size_t i = std::size_t(sectionLine) + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Section)
            break;
        if (m_lines[i].kind == Line::Key && findKey(sectionLine, m_lines[i].name) == int(i))
            names << m_lines[i].name;
    }
    return names;
}

std::optional<int> IniFile::parseInteger(QStringView text)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return std::nullopt;
    quint64 v = 0;
    for (QChar c : t) {
        const char16_t u = c.toLower().unicode();
        const int digit = (u >= u'0' && u <= u'9') ? u - u'0' : (u >= u'a' && u <= u'f') ? u - u'a' + 10 : -1;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        v = v * quint64(base) + quint64(digit);
        // Testing after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit sum cannot overflow however long the text is.
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal is the 32-bit pattern, as colours are written by hand.
        const quint32 bits = quint32(v);
        // Negation is done unsigned, where it wraps: "-$1" becomes 0xFFFFFFFF, which is -1 as int.
        return int(negative ? 0u - bits : bits);
    }
    // The sign is applied in 64 bits before the range test, so -2147483648 passes while 2147483648
    // is refused.
    const qint64 signedValue = negative ? -qint64(v) : qint64(v);
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return std::nullopt;
    return int(signedValue);
}
