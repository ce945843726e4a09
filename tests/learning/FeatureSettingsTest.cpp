// The settings file of the game's own features: its bytes as the layout in
// learning/FeatureSettings.h writes them down, what a damaged file gives,
// and how it is read and replaced on the disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "learning/FeatureSettings.h"
#include "platform/FileSystem.h"

namespace {

// The switches are plain 0 or 1 integers. The practice fields keep their defaults, so a parse case
// compared with this result also checks that reading [hints] leaves them alone.
FeatureSettings Settings(HintMode mode, int32_t pinyin, int32_t wubi)
{
    FeatureSettings settings;
    settings.hintMode = static_cast<int32_t>(mode);
    settings.hintPinyin = pinyin;
    settings.hintWubi = wubi;
    return settings;
}

// The values are spelled out here because the cases compared with kDefaults would follow a changed
// default without failing.
TEST(FeatureSettings, TheDefaultsAreHintsOnAMissWithPinyin)
{
    const FeatureSettings settings;
    EXPECT_EQ(settings.Hints(), HintMode::OnMiss);
    EXPECT_EQ(settings.hintPinyin, 1);
    EXPECT_EQ(settings.hintWubi, 0);
}

// The practice section as the defaults write it.
constexpr char kDefaultPractice[] = "\n[practice]\nsource=texts\nown-text=\ngame=texts\n";

// The counterpart of Settings(): here the hint fields keep their defaults, so an expected text
// still begins with on-miss, true, false.
FeatureSettings Practice(TextSource source, std::string path, TextSource game)
{
    FeatureSettings settings;
    settings.practiceSource = static_cast<int32_t>(source);
    settings.ownTextPath = std::move(path);
    settings.gameSource = static_cast<int32_t>(game);
    return settings;
}

TEST(FeatureSettings, AreWrittenAsTheLayoutGivesThem)
{
    EXPECT_EQ(FormatFeatureSettings(FeatureSettings{}),
              std::string("[hints]\nmode=on-miss\npinyin=true\nwubi=false\n") + kDefaultPractice);
    EXPECT_EQ(FormatFeatureSettings(Settings(HintMode::Always, 0, 1)),
              std::string("[hints]\nmode=always\npinyin=false\nwubi=true\n") + kDefaultPractice);
    EXPECT_EQ(FormatFeatureSettings(Settings(HintMode::Off, 1, 1)),
              std::string("[hints]\nmode=off\npinyin=true\nwubi=true\n") + kDefaultPractice);
    // A path is written as it is, up to a line break it may hold.
    EXPECT_EQ(FormatFeatureSettings(Practice(TextSource::Own, "/home/李/我的 文本.txt", TextSource::Missed)),
              "[hints]\nmode=on-miss\npinyin=true\nwubi=false\n\n[practice]\nsource=own\n"
              "own-text=/home/李/我的 文本.txt\ngame=missed\n");
    // Of "/a\nb.txt" just "/a" is written, with game= directly on the next line. Were the rest
    // kept, "b.txt" would become a line of its own without an equals sign, which the parser
    // reports as damage.
    EXPECT_NE(
        FormatFeatureSettings(Practice(TextSource::Own, "/a\nb.txt", TextSource::Texts)).find("own-text=/a\ngame="),
        std::string::npos);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct ParseCase {
    const char* name;
    const char* text;
    FeatureSettings settings;
    bool damaged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseSettings : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettings, GiveWhatWasUnderstood)
{
    const ParseCase& c = GetParam();
    // Starts as the opposite of what is expected, so a parser that never sets the flag fails in
    // either direction.
    bool damaged = !c.damaged;
    EXPECT_EQ(ParseFeatureSettings(c.text, &damaged), c.settings);
    EXPECT_EQ(damaged, c.damaged);
}

const FeatureSettings kDefaults;

// Damage is reported without giving up the lines that were understood: with mode=sometimes and
// wubi=true, the mode stays on-miss and wubi still becomes 1. Of a repeated key the first value
// wins, so off followed by always gives off. Keys below an unknown or unclosed section header are
// not applied, but a later valid header takes effect again. Blanks around a path are trimmed while
// those inside it stay.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSettings,
    testing::Values(
        ParseCase{"Empty", "", kDefaults, false},
        ParseCase{"Written", "[hints]\nmode=always\npinyin=false\nwubi=true\n", Settings(HintMode::Always, 0, 1),
                  false},
        ParseCase{"SpacesCommentsAndCrLf",
                  "; the hints\r\n# of the panel\r\n\r\n [ hints ] \r\n mode = off \r\n\twubi\t=\ttrue\r\n",
                  Settings(HintMode::Off, 1, 1), false},
        ParseCase{"NoLastLineEnd", "[hints]\nwubi=true", Settings(HintMode::OnMiss, 1, 1), false},
        ParseCase{"MissingKeysKeepTheirDefaults", "[hints]\npinyin=false\n", Settings(HintMode::OnMiss, 0, 0), false},
        ParseCase{"ValueOutsideItsList", "[hints]\nmode=sometimes\nwubi=true\n", Settings(HintMode::OnMiss, 1, 1),
                  true},
        ParseCase{"ValuesAreCaseSensitive", "[hints]\npinyin=False\n", kDefaults, true},
        ParseCase{"UnknownKey", "[hints]\ncolour=red\nmode=off\n", Settings(HintMode::Off, 1, 0), true},
        ParseCase{"UnknownSection", "[sound]\nmode=off\n[hints]\nwubi=true\n", Settings(HintMode::OnMiss, 1, 1), true},
        ParseCase{"KeyOutsideASection", "mode=off\n", kDefaults, true},
        ParseCase{"KeyGivenTwice", "[hints]\nmode=off\nmode=always\n", Settings(HintMode::Off, 1, 0), true},
        ParseCase{"LineWithoutEquals", "[hints]\nwubi\n", kDefaults, true},
        ParseCase{"UnclosedSection", "[hints\nmode=off\n", kDefaults, true},
        ParseCase{"Binary", "\x89PNG\r\n\x1a\n\0\0\0", kDefaults, true},
        ParseCase{"Practice", "[practice]\nsource=common\nown-text = /tmp/a b.txt \ngame=own\n",
                  Practice(TextSource::Common, "/tmp/a b.txt", TextSource::Own), false},
        ParseCase{"UnknownSource", "[practice]\nsource=poems\nown-text=\n", kDefaults, true}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// GoogleTest builds a new fixture for each test, so the directory starts empty and a fault hook
// set in one test does not reach another.
class SettingsFile : public testing::Test {
protected:
    SettingsFile()
    {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the pointer it
        // returns points into that buffer; m_dir takes its copy before pattern goes away.
        std::string pattern = (std::filesystem::temp_directory_path() / "marlune-settings-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        m_path = (m_dir / kFeatureSettingsFile).string();
    }
    ~SettingsFile() override { std::filesystem::remove_all(m_dir); }

    std::string Contents() const
    {
        // Binary mode keeps line ends untranslated, so the comparison is byte for byte. A file
        // that cannot be opened reads as an empty string.
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    size_t FilesInDir() const
    {
        // The empty braces become a default directory_iterator, which is the end iterator.
        // Subdirectories count as one entry each.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }

    std::filesystem::path m_dir;
    std::string m_path;
    FileSystem m_files;
};

TEST_F(SettingsFile, MissingGivesTheDefaultsAndIsNoDamage)
{
    bool damaged = true;
    EXPECT_EQ(ReadFeatureSettings(m_files, m_path, &damaged), kDefaults);
    EXPECT_FALSE(damaged);
}

TEST_F(SettingsFile, ADirectoryOrAnOverlongFileGivesTheDefaults)
{
    std::filesystem::create_directory(m_path);
    bool damaged = false;
    EXPECT_EQ(ReadFeatureSettings(m_files, m_path, &damaged), kDefaults);
    EXPECT_TRUE(damaged);
    // The directory has to go before a regular file can be created under the same name.
    std::filesystem::remove(m_path);

    // The text itself is well formed, a setting and one long comment, 70018 bytes in all. Getting
    // the defaults and not mode off shows that an overlong file is refused whole rather than read
    // up to a limit. The temporary stream closes at the end of the statement, so the bytes are on
    // file before the read.
    std::ofstream(m_path) << "[hints]\nmode=off\n" << std::string(70000, ';') << "\n";
    damaged = false;
    EXPECT_EQ(ReadFeatureSettings(m_files, m_path, &damaged), kDefaults);
    EXPECT_TRUE(damaged);
}

TEST_F(SettingsFile, ADamagedFileIsReplacedWholeAtTheNextWrite)
{
    std::ofstream(m_path) << "[hints]\nmode=always\ngarbage\n";
    bool damaged = false;
    FeatureSettings settings = ReadFeatureSettings(m_files, m_path, &damaged);
    EXPECT_TRUE(damaged);
    EXPECT_EQ(settings.Hints(), HintMode::Always);

    settings.hintWubi = 1;
    int error = 0;
    ASSERT_TRUE(WriteFeatureSettings(m_files, m_path, settings, error));
    EXPECT_EQ(Contents(), std::string("[hints]\nmode=always\npinyin=true\nwubi=true\n") + kDefaultPractice);
    EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left beside it
    // The flag is still true from the first read, so this also checks that a good read clears it.
    EXPECT_EQ(ReadFeatureSettings(m_files, m_path, &damaged), settings);
    EXPECT_FALSE(damaged);
}

TEST_F(SettingsFile, AFailedWriteLeavesThePreviousFile)
{
    std::ofstream(m_path) << "[hints]\nmode=off\n";
    // The passes share one file, so each relies on the one before having left it untouched. A
    // failure at Rename comes after the new contents were written elsewhere, and the count of one
    // file then requires that leftover to be removed.
    for (DiskCall failing : {DiskCall::Create, DiskCall::Write, DiskCall::Sync, DiskCall::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // Zero lets a call go ahead; any other value is the errno it fails with, which the write
        // must hand back through error.
        m_files.m_faultHook = [failing](DiskCall call) { return call == failing ? ENOSPC : 0; };
        int error = 0;
        EXPECT_FALSE(WriteFeatureSettings(m_files, m_path, Settings(HintMode::Always, 0, 1), error));
        EXPECT_EQ(error, ENOSPC);
        EXPECT_EQ(Contents(), "[hints]\nmode=off\n");
        EXPECT_EQ(FilesInDir(), 1u);
    }
}

}  // namespace
