#pragma once
// The settings of the game's own features (the hints and the practice
// sources), kept in one INI file of ours beside the save file's world: the
// save file never holds them. They are read once at start-up
// and written whole whenever a choice changes.
//
// The file is UTF-8 text, one `key=value` a line under `[section]` headers;
// blank lines and lines starting with `;` or `#` are comments. What it may
// hold, with each key's values (the first value is the default):
//
//   [hints]
//   mode=on-miss        off | on-miss | always
//   pinyin=true         true | false
//   wubi=false          true | false
//
//   [practice]
//   source=texts        texts | common | missed | own: where the next
//                       game's characters come from (TextSourceName)
//   own-text=           the path of the own text (自选文本), any text
//                       up to the line end (so a path with a line break,
//                       or blanks at either end, cannot be kept); empty:
//                       none chosen yet
//   game=texts          texts | common | missed | own: the source of the
//                       game the save file holds, which it goes on with
//
// Whitespace around keys and values and a CR before the line end are
// ignored. A missing key keeps its default. A line that is neither, a key
// not known, a value outside its key's list or a key given twice mark the
// file as damaged: what was understood is kept, the rest is the defaults,
// and the next write replaces the file with a whole one of the current
// values. Written out, every key of the table is given, in its order, each
// section once, with LF line ends.
//
// A new setting is a field of FeatureSettings (int32_t: a choice's index,
// or a number; std::string: a text) and one row of kSettingKeys in
// FeatureSettings.cpp, and a line of the table above.
#include <cstdint>
#include <string>
#include <string_view>

#include "history/TextSource.h"

class FileSystem;

// When the hint is shown: never, from a miss on the framed block until it
// is typed or skipped, or for every framed block.
enum class HintMode : int32_t { Off = 0, OnMiss = 1, Always = 2 };

struct FeatureSettings {
    int32_t hintMode = static_cast<int32_t>(HintMode::OnMiss);
    int32_t hintPinyin = 1;
    int32_t hintWubi = 0;
    int32_t practiceSource = static_cast<int32_t>(TextSource::Texts);
    std::string ownTextPath = {};  // UTF-8 as the file dialog gives it
    int32_t gameSource = static_cast<int32_t>(TextSource::Texts);

    HintMode Hints() const { return static_cast<HintMode>(hintMode); }
    TextSource Practice() const { return static_cast<TextSource>(practiceSource); }
    TextSource GameSource() const { return static_cast<TextSource>(gameSource); }
    bool operator==(const FeatureSettings&) const = default;
};

// The file's name, beside the save file or in the user's configuration
// directory (ProgramPlaces::configDir).
constexpr const char* kFeatureSettingsFile = "marlune.ini";

// The settings a file's text gives; `damaged` (when given) tells whether
// anything in it was not understood.
FeatureSettings ParseFeatureSettings(std::string_view text, bool* damaged = nullptr);
// The whole file for the settings.
std::string FormatFeatureSettings(const FeatureSettings& settings);

// Reads the file at `path`: the defaults when it is missing, unreadable or
// damaged (`damaged` then tells which), never a question.
FeatureSettings ReadFeatureSettings(const FileSystem& files, const std::string& path, bool* damaged = nullptr);
// Writes the file whole by way of a temporary file renamed over it, so the
// file is always the old one or the new one; false with the reason (an
// errno value) in `error`, the previous file untouched.
bool WriteFeatureSettings(const FileSystem& files, const std::string& path, const FeatureSettings& settings,
                          int& error);
