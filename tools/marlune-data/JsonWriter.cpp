/*
 * Builds JSON text in one string. Keys, values and opening brackets first go through BeforeItem,
 * which picks the comma and line break from a stack of the open containers. Callers must pair each
 * begin with its end and, inside an object, give a key before each value.
 */
#include "JsonWriter.h"

#include <cstdio>

std::string JsonQuote(std::string_view utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        // Where char is signed, bytes of multi-byte characters are negative and would pass for
        // control characters without this conversion.
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void JsonWriter::NewLine(size_t depth)
{
    m_out += '\n';
    m_out.append(2 * depth, ' ');
}

void JsonWriter::BeforeItem()
{
    // A value after its key stays on the key's line; Key has already written the separator.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_empty.empty())
        return;
    if (!m_empty.back())
        m_out += m_empty.size() > static_cast<size_t>(m_lineDepth) ? ", " : ",";
    m_empty.back() = false;
    if (m_empty.size() <= static_cast<size_t>(m_lineDepth))
        NewLine(m_empty.size());
}

void JsonWriter::Open(char bracket)
{
    BeforeItem();
    m_out += bracket;
    m_empty.push_back(true);
}

void JsonWriter::Close(char bracket)
{
    // The flag must be read before it is popped; an empty container closes on the same line, as []
    // or {}.
    bool wasEmpty = m_empty.back();
    m_empty.pop_back();
    if (!wasEmpty && m_empty.size() < static_cast<size_t>(m_lineDepth))
        NewLine(m_empty.size());
    m_out += bracket;
}

void JsonWriter::Key(std::string_view name)
{
    BeforeItem();
    m_out += JsonQuote(name);
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::Int(int64_t v)
{
    BeforeItem();
    m_out += std::to_string(v);
}

void JsonWriter::String(std::string_view utf8)
{
    BeforeItem();
    m_out += JsonQuote(utf8);
}
