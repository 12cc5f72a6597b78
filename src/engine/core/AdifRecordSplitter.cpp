/*
 * Finds where the records of an ADIF text begin, then hands them out one by one as views into the
 * caller's text, which has to outlive the splitter and its records. The constructor sets the start
 * position; next moves it past the record it returns.
 */
#include "AdifRecordSplitter.h"
#include "AdifScanner.h"
#include "Utf8.h"

bool isBlank(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v')
            return false;
    return true;
}

AdifRecordSplitter::AdifRecordSplitter(std::string_view text) : m_text(text)
{
    const std::size_t eoh = adif::findUpper(text, "<EOH>");
    if (eoh != std::string_view::npos) {
        m_header = Header::Found;
        m_pos = eoh + 5;
        return;
    }
    std::size_t first = 0;
    while (first < text.size() && isBlank(text.substr(first, 1)))
        ++first;
    if (first < text.size() && text[first] == '<') {
        m_header = Header::None;
        m_pos = first;
    } else {
        m_pos = text.size();
    }
}

bool AdifRecordSplitter::next(std::string_view &record)
{
    if (m_pos >= m_text.size())
        return false;
    const std::size_t start = m_pos;
    adif::Scanner scanner(m_text, start);
    adif::Field field;
    for (;;) {
        const adif::Scan s = scanner.next(field);
        if (s == adif::Scan::End)
            break;
        // An end tag is recognized by the field scanner, so the characters "<EOR>" inside a
        // field's counted data do not cut the record short.
        if (s == adif::Scan::Field && !field.hasLength && utf8::equalsIgnoreCase(field.name, "EOR")) {
            m_pos = scanner.position();
            record = m_text.substr(start, m_pos - start);
            return true;
        }
    }
    m_pos = m_text.size();
    record = m_text.substr(start);
    return !isBlank(record);
}
