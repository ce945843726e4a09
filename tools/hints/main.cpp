// Makes the hint table (learning/HintTable.h gives its layout) from the
// text files of three Debian packages:
//
//   unicode-data            Unihan_Readings.txt: each character's readings
//                           (kMandarin, the most customary one, then those
//                           of kTGHZ2013, the current standard dictionary,
//                           else kXHC1983, else kHanyuPinyin), and
//                           Unihan_Variants.txt: the simplified form of a
//                           traditional character (kSimplifiedVariant)
//   rime-data-wubi          wubi86.dict.yaml: the wubi 86 codes, the
//                           longest the full one, the shortest the short one
//                           (codes starting with z are its look-up keys)
//   rime-data-terra-pinyin  terra_pinyin.dict.yaml: words with their
//                           readings, tone numbers, mostly in traditional
//                           characters, turned into simplified ones
//
// A word is kept when one of its characters has more than one reading; a
// word's reading of a character that is not one of the character's own
// readings gives way to its most common one: the tone changes of 一 and 不
// in words are not readings of theirs, and those two keep their own
// readings in every word. Words whose readings are the common ones are
// kept too, so that a word of common readings beside a character is found
// before a shorter or later one that reads it otherwise (快乐 lè before
// 乐音 yuè in 快乐音乐).
//
//   marlune-hints OUT Unihan_Readings.txt Unihan_Variants.txt wubi86.dict.yaml terra_pinyin.dict.yaml
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "learning/HintTable.h"
#include "platform/CodePage.h"

namespace {

struct Entry {
    std::vector<std::string> readings;  // the most common first
    std::string wubi;
    int64_t wubiWeight = -1;
    std::string wubiShort;
};

std::vector<std::string> Fields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        if (!field.empty())
            fields.push_back(field);
    return fields;
}

// A numbered syllable ("zhong1", "lv4", "de5") with its tone mark: on a or
// e, else on the o of ou, else on the last vowel; v and u: are ü. Nothing
// for a syllable without a vowel or tone.
std::string MarkTone(std::string syllable)
{
    if (syllable.empty())
        return {};
    const char last = syllable.back();
    if (last < '1' || last > '5')
        return {};
    const int tone = last - '1';
    syllable.pop_back();
    std::u32string s;
    for (size_t i = 0; i < syllable.size(); ++i) {
        if (syllable[i] == 'v') {
            s += U'ü';
        } else if (syllable[i] == 'u' && i + 1 < syllable.size() && syllable[i + 1] == ':') {
            s += U'ü';
            ++i;
        } else if (syllable[i] >= 'a' && syllable[i] <= 'z') {
            s += static_cast<char32_t>(syllable[i]);
        } else {
            return {};
        }
    }
    static const std::u32string vowels = U"aeiouü";
    static const char32_t marks[6][4] = {
        {U'ā', U'á', U'ǎ', U'à'},
        {U'ē', U'é', U'ě', U'è'},
        {U'ī', U'í', U'ǐ', U'ì'},
        {U'ō', U'ó', U'ǒ', U'ò'},
        {U'ū', U'ú', U'ǔ', U'ù'},
        {U'ǖ', U'ǘ', U'ǚ', U'ǜ'}
    };
    size_t at = s.find_first_of(U"ae");
    if (at == std::u32string::npos)
        at = s.find(U"ou");
    if (at == std::u32string::npos)
        at = s.find_last_of(vowels);
    if (at == std::u32string::npos)
        return {};
    if (tone < 4)
        s[at] = marks[vowels.find(s[at])][tone];
    return EncodeUtf8(s);
}

char32_t CodePointOf(const std::string& field)  // "U+4E2D"
{
    return field.size() > 2 && field[0] == 'U' && field[1] == '+'
               ? static_cast<char32_t>(std::stoul(field.substr(2), nullptr, 16))
               : 0;
}

// The readings of a Unihan field value: "480.020:zhōng 481.040:zhòng" or
// "10028.100:zhōng,zhòng" or "zhōng".
std::vector<std::string> ReadingsOf(const std::string& value)
{
    std::vector<std::string> readings;
    for (const std::string& part : Fields(value, ' ')) {
        const size_t colon = part.find(':');
        for (const std::string& reading : Fields(colon == std::string::npos ? part : part.substr(colon + 1), ','))
            readings.push_back(reading);
    }
    return readings;
}

void AddReadings(std::vector<std::string>& to, const std::vector<std::string>& readings)
{
    for (const std::string& r : readings)
        if (std::find(to.begin(), to.end(), r) == to.end())
            to.push_back(r);
}

bool ReadLines(const char* path, std::vector<std::string>& lines)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "marlune-hints: cannot read " << path << "\n";
        return false;
    }
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return true;
}

// The entries of a Rime dictionary: its lines after the header's "..." line
// that are no comment, each as its tab-separated fields (at least two).
bool ReadDictionary(const char* path, std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return false;
    rows.clear();
    bool body = false;
    for (const std::string& line : lines) {
        if (!body) {
            body = line == "...";
            continue;
        }
        std::vector<std::string> fields = Fields(line, '\t');
        if (fields.size() >= 2 && line[0] != '#')
            rows.push_back(std::move(fields));
    }
    return true;
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i) & 0xFF);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: marlune-hints OUT Unihan_Readings.txt Unihan_Variants.txt wubi86.dict.yaml "
                     "terra_pinyin.dict.yaml\n";
        return 2;
    }
    const CodePage codePage;
    std::map<int32_t, Entry> entries;  // by cell
    auto cellOf = [&](char32_t c) -> int32_t {
        const std::optional<Gb2312Code> code = codePage.ToGb2312(c);
        return code ? HintCell(*code) : -1;
    };

    // Readings.
    std::vector<std::string> lines;
    if (!ReadLines(argv[2], lines))
        return 1;
    std::map<int32_t, std::map<std::string, std::vector<std::string>>> fields;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line, '\t');
        if (f.size() != 3 || line[0] == '#')
            continue;
        const int32_t cell = cellOf(CodePointOf(f[0]));
        if (cell >= 0)
            fields[cell][f[1]] = ReadingsOf(f[2]);
    }
    for (auto& [cell, byField] : fields) {
        Entry& entry = entries[cell];
        AddReadings(entry.readings, byField["kMandarin"]);
        for (const char* name : {"kTGHZ2013", "kXHC1983", "kHanyuPinyin"}) {
            if (!byField[name].empty()) {
                AddReadings(entry.readings, byField[name]);
                break;
            }
        }
    }

    // Simplified forms.
    std::map<char32_t, char32_t> simplified;
    lines.clear();
    if (!ReadLines(argv[3], lines))
        return 1;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line, '\t');
        if (f.size() == 3 && f[1] == "kSimplifiedVariant")
            simplified[CodePointOf(f[0])] = CodePointOf(Fields(f[2], ' ')[0]);
    }

    // Wubi codes.
    std::vector<std::vector<std::string>> rows;
    if (!ReadDictionary(argv[4], rows))
        return 1;
    for (const std::vector<std::string>& f : rows) {
        const std::u32string text = DecodeUtf8(f[0]);
        if (text.size() != 1)
            continue;
        const int32_t cell = cellOf(text[0]);
        if (cell < 0 || !entries.count(cell))
            continue;
        Entry& entry = entries[cell];
        const std::string& code = f[1];
        // Codes starting with z are the table's look-up keys, not wubi.
        if (code.empty() || code[0] == 'z')
            continue;
        const int64_t weight = f.size() > 2 ? std::stoll(f[2]) : 0;
        if (code.size() > entry.wubi.size() || (code.size() == entry.wubi.size() && weight > entry.wubiWeight)) {
            entry.wubi = code;
            entry.wubiWeight = weight;
        }
        if (entry.wubiShort.empty() || code.size() < entry.wubiShort.size())
            entry.wubiShort = code;
    }

    // Words.
    const int32_t yi = cellOf(U'一'), bu = cellOf(U'不');
    std::map<std::string, std::string> words;  // GB2312 bytes -> places of their readings
    if (!ReadDictionary(argv[5], rows))
        return 1;
    for (const std::vector<std::string>& f : rows) {
        const std::u32string text = DecodeUtf8(f[0]);
        const std::vector<std::string> syllables = Fields(f[1], ' ');
        if (text.size() < 2 || text.size() > kLongestWord || syllables.size() != text.size())
            continue;
        std::string key, places;
        bool usable = true, kept = false;
        for (size_t i = 0; i < text.size() && usable; ++i) {
            char32_t c = text[i];
            if (cellOf(c) < 0 && simplified.count(c))
                c = simplified[c];
            const int32_t cell = cellOf(c);
            auto found = entries.find(cell);
            if (cell < 0 || found == entries.end() || found->second.readings.empty()) {
                usable = false;
                break;
            }
            const std::vector<std::string>& own = found->second.readings;
            std::string reading = MarkTone(syllables[i]);
            if (cell == yi || cell == bu || std::find(own.begin(), own.end(), reading) == own.end())
                reading = own.front();
            kept = kept || (own.size() > 1 && cell != yi && cell != bu);
            const std::optional<Gb2312Code> code = codePage.ToGb2312(c);
            key.append({static_cast<char>(code->lead), static_cast<char>(code->trail)});
            places += static_cast<char>(std::find(own.begin(), own.end(), reading) - own.begin());
        }
        if (usable && kept)
            words.emplace(key, places);  // the first of two entries wins
    }

    // The file.
    std::string text;
    std::string cells;
    uint32_t missing = 0;
    for (int32_t cell = 0; cell < static_cast<int32_t>(kHintCells); ++cell) {
        auto found = entries.find(cell);
        std::string own;
        if (found != entries.end() && !found->second.readings.empty() && !found->second.wubi.empty()) {
            const Entry& e = found->second;
            for (size_t i = 0; i < e.readings.size(); ++i)
                own += (i ? " " : "") + e.readings[i];
            own += "\t" + e.wubi + "\t" + e.wubiShort;
        } else if (codePage.FromGb2312(
                       {static_cast<uint8_t>(0xB0 + cell / 94), static_cast<uint8_t>(0xA1 + cell % 94)})) {
            ++missing;
        }
        Put32(cells, static_cast<uint32_t>(text.size()));
        cells += static_cast<char>(own.size() & 0xFF);
        cells += static_cast<char>(own.size() >> 8);
        text += own;
    }
    std::string index;
    for (const auto& [key, places] : words) {
        Put32(index, static_cast<uint32_t>(text.size()));
        text += static_cast<char>(key.size() / 2);
        text += key + places;
    }
    std::string out(kHintTag, 4);
    Put32(out, kHintVersion);
    Put32(out, static_cast<uint32_t>(words.size()));
    Put32(out, static_cast<uint32_t>(text.size()));
    out += cells + index + text;

    const std::string temp = std::string(argv[1]) + ".new";
    std::ofstream file(temp, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file || std::rename(temp.c_str(), argv[1]) != 0) {
        std::cerr << "marlune-hints: cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "marlune-hints: " << entries.size() << " characters (" << missing << " without a hint), "
              << words.size() << " words, " << out.size() << " bytes\n";
    return missing == 0 ? 0 : 1;
}
