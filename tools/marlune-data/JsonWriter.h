#pragma once
// Writes one JSON value: objects and arrays are laid out one member a line
// down to a given depth and on one line below it, so that a record of
// hundreds of entries stays readable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(int lineDepth) : m_lineDepth(lineDepth) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The name of the next member of the current object.
    void Key(std::string_view name);
    void Int(int64_t v);
    // Text that is already UTF-8.
    void String(std::string_view utf8);

    // Member shorthands.
    void Field(std::string_view name, int64_t v) { Key(name); Int(v); }
    void Field(std::string_view name, std::string_view utf8) { Key(name); String(utf8); }

    const std::string& Text() const { return m_out; }

private:
    void Open(char bracket);
    void Close(char bracket);
    // Separator and line break before a value or a key.
    void BeforeItem();
    void NewLine(size_t depth);

    std::string m_out;
    std::vector<bool> m_empty;  // one per open container: nothing in it yet
    bool m_afterKey = false;
    int m_lineDepth;
};

// s as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view utf8);
