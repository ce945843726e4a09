// What typed text and keys become for the view.
#include <gtest/gtest.h>

#include <QString>

#include "platform/CodePage.h"
#include "shell/qt/KeyInput.h"

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TextCase {
    const char* name;
    QString text;
    std::vector<uint32_t> codes;
};

// GoogleTest finds this by its name and argument type, and prints the case name in place of raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CharCodes : public testing::TestWithParam<TextCase> {
protected:
    CodePage codePage;
};

TEST_P(CharCodes, AreWhatTheGameCompares)
{
    EXPECT_EQ(CharCodesForText(GetParam().text, codePage), GetParam().codes);
}

// A Chinese character becomes two codes, lead byte then trail byte, and a longer commit is simply
// strung together: three characters give five codes. A character without a GB2312 form gives a
// single kUnmatchableCode, so it counts as one mistake and not two. DEL gives an empty list
// because the Delete key is handled by its key number.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharCodes,
    testing::Values(TextCase{"Letter", QStringLiteral("a"), {0x61}},
                    TextCase{"Enter", QStringLiteral("\r"), {13}},
                    TextCase{"Backspace", QStringLiteral("\b"), {8}},
                    TextCase{"Tab", QStringLiteral("\t"), {9}},
                    TextCase{"Esc", QString(QChar(0x1B)), {27}},
                    TextCase{"DeleteIsNoCharacter", QString(QChar(0x7F)), {}},
                    TextCase{"ChineseAsLeadThenTrail", QStringLiteral("中"), {0xD6, 0xD0}},
                    TextCase{"FullWidthComma", QStringLiteral("，"), {0xA3, 0xAC}},
                    TextCase{"CommitOfSeveral", QStringLiteral("中a国"), {0xD6, 0xD0, 0x61, 0xB9, 0xFA}},
                    // GBK has 國 but GB2312 does not: one unmatchable code.
                    TextCase{"TraditionalOnlyInGbk", QStringLiteral("國"), {kUnmatchableCode}},
                    TextCase{"Euro", QStringLiteral("€"), {kUnmatchableCode}},
                    // One character outside the BMP (a surrogate pair) is one mistake.
                    TextCase{"OutsideTheBmp", QString::fromUcs4(U"😀", 1), {kUnmatchableCode}},
                    TextCase{"Empty", QString(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyNumbers, DeleteAndPauseHaveTheirNumbers)
{
    // These are the Windows virtual-key codes. Qt numbers both keys differently, so a translation
    // is needed.
    EXPECT_EQ(KeyNumberForQtKey(Qt::Key_Delete), 46u);
    EXPECT_EQ(KeyNumberForQtKey(Qt::Key_Pause), 19u);
}

TEST(KeyNumbers, OtherKeysNeverLookLikeDeleteOrPause)
{
    // 0x4E2D is the character 中 arriving as a key, as some typing tools send it.
    for (int key : {int(Qt::Key_A), int(Qt::Key_F1), int(Qt::Key_Return), int(Qt::Key_Shift), 0x4E2D,
                    int(Qt::Key_unknown)}) {
        const uint32_t number = KeyNumberForQtKey(key);
        EXPECT_NE(number, 46u) << key;
        EXPECT_NE(number, 19u) << key;
    }
}

}  // namespace
