#include "learning/FeatureSettings.h"

#include <array>
#include <cerrno>
#include <span>
#include <string>

#include "platform/FileSystem.h"
#include "platform/ReplacingFileStream.h"

namespace {

// One key of the file: where it is, the field it sets, and its values by
// the field's number (a choice's index). A key with no values holds a
// number from `least` to `most`, or, when it names a text field, a text.
struct SettingKey {
    std::string_view section;
    std::string_view key;
    int32_t FeatureSettings::*field;
    std::span<const std::string_view> values;
    int32_t least = 0;
    int32_t most = 0;
    std::string FeatureSettings::*text = nullptr;
};

constexpr std::array<std::string_view, 3> kHintModes = {"off", "on-miss", "always"};
constexpr std::array<std::string_view, 2> kFlags = {"false", "true"};

// Every key, in the order the file is written; the keys of one section
// stand together.
const SettingKey kSettingKeys[] = {
    {"hints",    "mode",     &FeatureSettings::hintMode,       kHintModes,       0, 0, nullptr                      },
    {"hints",    "pinyin",   &FeatureSettings::hintPinyin,     kFlags,           0, 0, nullptr                      },
    {"hints",    "wubi",     &FeatureSettings::hintWubi,       kFlags,           0, 0, nullptr                      },
    {"practice", "source",   &FeatureSettings::practiceSource, kTextSourceNames, 0, 0, nullptr                      },
    {"practice", "own-text", nullptr,                          {},               0, 0, &FeatureSettings::ownTextPath},
    {"practice", "game",     &FeatureSettings::gameSource,     kTextSourceNames, 0, 0, nullptr                      },
};

// A settings file is a few hundred bytes; anything much longer is not one.
constexpr size_t kLongestFile = 64 * 1024;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The number a value gives for its key; false when the key has no such value.
bool ValueOf(const SettingKey& key, std::string_view text, int32_t& value)
{
    if (!key.values.empty()) {
        for (size_t i = 0; i < key.values.size(); ++i) {
            if (key.values[i] == text) {
                value = static_cast<int32_t>(i);
                return true;
            }
        }
        return false;
    }
    if (text.empty() || text.size() > 10)
        return false;
    int64_t number = 0;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    if (text[0] == '-')
        number = -number;
    if (number < key.least || number > key.most)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

}  // namespace

FeatureSettings ParseFeatureSettings(std::string_view text, bool* damaged)
{
    FeatureSettings settings;
    bool bad = false;
    bool seen[std::size(kSettingKeys)] = {};
    std::string_view section;
    bool knownSection = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                bad = true;
                knownSection = false;
                continue;
            }
            section = Trimmed(line.substr(1, line.size() - 2));
            knownSection = false;
            for (const SettingKey& key : kSettingKeys)
                knownSection = knownSection || key.section == section;
            bad = bad || !knownSection;
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || !knownSection) {
            bad = true;
            continue;
        }
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        bool known = false;
        for (size_t i = 0; i < std::size(kSettingKeys); ++i) {
            const SettingKey& key = kSettingKeys[i];
            if (key.section != section || key.key != name)
                continue;
            known = true;
            int32_t number = 0;
            if (seen[i] || (!key.text && !ValueOf(key, value, number))) {
                bad = true;
                break;
            }
            seen[i] = true;
            if (key.text)
                settings.*key.text = std::string(value);
            else
                settings.*key.field = number;
        }
        bad = bad || !known;
    }
    if (damaged)
        *damaged = bad;
    return settings;
}

std::string FormatFeatureSettings(const FeatureSettings& settings)
{
    std::string text;
    std::string_view section;
    for (const SettingKey& key : kSettingKeys) {
        if (key.section != section) {
            if (!text.empty())
                text += '\n';
            section = key.section;
            text.append("[").append(section).append("]\n");
        }
        text.append(key.key).append("=");
        if (key.text) {
            // A text with a line break would end its line there and give
            // the rest as a line of its own: it is kept only up to it.
            const std::string& value = settings.*key.text;
            text.append(value.substr(0, value.find_first_of("\r\n"))).append("\n");
            continue;
        }
        const int32_t value = settings.*key.field;
        if (key.values.empty())
            text += std::to_string(value);
        else
            text.append(key.values[value >= 0 && static_cast<size_t>(value) < key.values.size() ? value : 0]);
        text += '\n';
    }
    return text;
}

FeatureSettings ReadFeatureSettings(const FileSystem& files, const std::string& path, bool* damaged)
{
    std::string bytes;
    if (!files.ReadStart(path, kLongestFile + 1, bytes)) {
        // Missing is the first start; unreadable is treated as damaged.
        if (damaged)
            *damaged = errno != ENOENT;
        return {};
    }
    if (bytes.size() > kLongestFile) {
        if (damaged)
            *damaged = true;
        return {};
    }
    return ParseFeatureSettings(bytes, damaged);
}

bool WriteFeatureSettings(const FileSystem& files, const std::string& path, const FeatureSettings& settings, int& error)
{
    const std::string text = FormatFeatureSettings(settings);
    return WriteReplacing(
        files, path,
        [&text](ReplacingFileStream& file) { file.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()); },
        error);
}
