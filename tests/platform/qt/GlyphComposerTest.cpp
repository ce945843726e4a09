// The composer puts the status values together exactly as shaping lays them
// out, and a realised font switches to it without a pixel changing.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/qt/GlyphComposer.h"
#include "platform/qt/QtFonts.h"
#include "support/FontOf.h"

namespace {

// The values as the panel formats them, and texts that start or end with a
// space or hold every pair that a face may kern.
const char* const kTexts[] = {"      0", "    -44", "  12345", "-2147483648", "   -406/m", "   1", "  100%",
                              " ",       "  ",      "7",       "0 ",          "1-1/7%m 4", "//%%mm--77"};

void ExpectSameLine(const LaidOutLine& composed, const LaidOutLine& shaped, const std::string& what)
{
    ASSERT_TRUE(shaped.valid) << what;
    ASSERT_EQ(shaped.runs.size(), 1) << what;
    ASSERT_EQ(composed.runs.size(), 1) << what;
    EXPECT_EQ(composed.advance, shaped.advance) << what;
    EXPECT_EQ(composed.baseline, shaped.baseline) << what;
    EXPECT_EQ(composed.runs[0].glyphIndexes(), shaped.runs[0].glyphIndexes()) << what;
    EXPECT_EQ(composed.runs[0].positions(), shaped.runs[0].positions()) << what;
    EXPECT_EQ(composed.runs[0].rawFont(), shaped.runs[0].rawFont()) << what;
    EXPECT_EQ(composed.runs[0].flags(), shaped.runs[0].flags()) << what;
}

TEST(GlyphComposer, EveryRoleComposesTheValuesAsShapingLaysThemOut)
{
    CodePage codePage;
    for (const char* face : {"Arial Black", "Arial", "仿宋_GB2312", "Courier"}) {
        for (int height : {12, 15, 17, 20, 30}) {
            Font font = FontOf(codePage, face, height);
            const QFont mapped = MapFont(&font.description);
            GlyphComposer composer;
            ASSERT_TRUE(composer.Learn(mapped)) << face << " " << height;
            for (const char* text : kTexts)
                ExpectSameLine(composer.Compose(text), LayOutLine(QString::fromLatin1(text), mapped),
                               std::string(face) + " " + std::to_string(height) + " '" + text + "'");
        }
    }
}

TEST(GlyphComposer, FaceWhoseCharactersShapeOtherwiseDoesNotCompose)
{
    // Small capitals lay 'm' out in a smaller face of its own.
    QFont smallCaps(QStringLiteral("Liberation Sans"));
    smallCaps.setPixelSize(17);
    smallCaps.setCapitalization(QFont::SmallCaps);
    EXPECT_FALSE(GlyphComposer().Learn(smallCaps));
}

TEST(GlyphComposer, OnlyTextsOfItsCharactersAreComposable)
{
    for (const char* text : {"0", "    -44", "   -406/m", "  100%"})
        EXPECT_TRUE(GlyphComposer::Composable(text)) << text;
    for (const char* text : {"", "SCORE", "00'59", "  NORMAL", "1.5", "\xD6\xD0"})
        EXPECT_FALSE(GlyphComposer::Composable(text)) << text;
}

// A font that has switched to the composer gives every new value the runs,
// advance, ink and pixels that a font laying it out whole gives.
TEST(GlyphComposer, FontSwitchesToItWithoutAPixelChanging)
{
    CodePage codePage;
    for (const char* face : {"Arial Black", "Arial"}) {
        Font font = FontOf(codePage, face, 17);
        QtFontBook book;
        const QtFont& composing = book.Realise(&font.description);
        for (int value = 0; value < 80; ++value) {
            char text[32];
            std::snprintf(text, sizeof text, value % 2 ? "%7.1d" : "%7.1d/m", -value * 37);
            QtFontBook fresh;
            const QtFont& whole = fresh.Realise(&font.description);
            QtFont::Text& composed = composing.Layout(text, codePage);
            QtFont::Text& laidOut = whole.Layout(text, codePage);
            const std::string what = std::string(face) + " '" + text + "'";
            EXPECT_EQ(composed.advance, laidOut.advance) << what;
            EXPECT_EQ(composed.ink, laidOut.ink) << what;
            ASSERT_EQ(composed.runs.size(), laidOut.runs.size()) << what;
            for (qsizetype i = 0; i < composed.runs.size(); ++i) {
                EXPECT_EQ(composed.runs[i].positions(), laidOut.runs[i].positions()) << what;
                EXPECT_EQ(composed.runs[i].boundingRect(), laidOut.runs[i].boundingRect()) << what;
            }
            for (int dpr : {1, 2})
                EXPECT_EQ(composing.Tile(composed, Colour{255, 255, 0}, dpr), whole.Tile(laidOut, Colour{255, 255, 0}, dpr))
                    << what << " at ratio " << dpr;
        }
    }
}

}  // namespace
