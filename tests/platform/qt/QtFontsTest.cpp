// The font roles: which face each description gets and the cell it gives.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <cmath>
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/qt/QtFonts.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "support/FontOf.h"
#include "support/GeometryPrinters.h"

namespace {

// The extent must equal the asked height exactly, although the pixel size behind it may give a
// cell a little shorter than that. So the surface reports the height asked and not the height the
// font measures.
TEST(FontRoles, EachRoleGetsItsFaceAndTheCellHeightAsked)
{
    QtSurfaces screen{Size{10, 10}};
    struct Case {
        const char* face;
        int32_t height;
        const char* family;
    };
    const Case cases[] = {
        {"Arial", 15, "Liberation Sans"},         {"Arial", 40, "Liberation Sans"},
        {"Arial", 250, "Liberation Sans"},        {"Arial Black", 17, "Lato"},
        {"Arial Black", 30, "Lato"},              {"Arial Black", 100, "Lato"},
        {"仿宋_GB2312", 20, "AR PL KaitiM GB"},
    };
    // QFontInfo names the family Qt really found, while the QFont itself repeats the one
    // requested. A face that is not installed therefore fails here and is not hidden by a
    // substitute.
    for (const Case& c : cases) {
        Font font = FontOf(screen.codePage, c.face, c.height);
        QFont mapped = MapFont(&font.description);
        EXPECT_EQ(QFontInfo(mapped).family().toStdString(), c.family) << c.face << " " << c.height;
        auto surface = screen.MakeSurface();
        surface->SelectFont(&font);
        EXPECT_EQ(surface->GetTextExtent("A").cy, c.height) << c.face << " " << c.height;
    }
    // The family name is the same at every weight, so the heavy face needs a check of its own.
    Font black = FontOf(screen.codePage, "Arial Black", 17);
    EXPECT_EQ(MapFont(&black.description).weight(), QFont::Black);
}

// The pixel size of each sized role is the largest whose cell, as a font of
// that size measures it, is no taller than the height asked.
TEST(FontRoles, PixelSizeIsTheLargestWhoseCellFits)
{
    CodePage codePage;
    // The font is taken by value, so trying another pixel size leaves the mapped font as it was.
    const auto cellAt = [](QFont font, int pixelSize) {
        font.setPixelSize(pixelSize);
        QFontMetrics metrics(font);
        return metrics.ascent() + metrics.descent();
    };
    for (const char* face : {"Arial", "Arial Black", "仿宋_GB2312"}) {
        for (int32_t height = 6; height <= 64; ++height) {
            Font font = FontOf(codePage, face, height);
            const QFont mapped = MapFont(&font.description);
            const int size = mapped.pixelSize();
            // The two bounds together pin the size. A size one too small would pass the first and
            // fail the second; a size one too large would fail the first.
            EXPECT_LE(cellAt(mapped, size), height) << face << " " << height;
            EXPECT_GT(cellAt(mapped, size + 1), height) << face << " " << height;
        }
    }
}

// The fixed font has one cell whatever is asked of it, so each width is 8 times the number of
// characters: "Wi .," has five and measures 40.
TEST(FontRoles, StockAndUnknownFacesGetTheEightByFifteenFixedFont)
{
    QtSurfaces screen{Size{10, 10}};
    auto surface = screen.MakeSurface();
    // Nothing has been selected yet, so this measures the font a new surface starts with.
    EXPECT_EQ(surface->GetTextExtent("W"), (Size{8, 15}));
    EXPECT_EQ(surface->GetTextExtent("Wi .,"), (Size{40, 15}));
    // Height 20 is asked for and the cell still stays 15 high: the fixed font does not scale.
    Font english = FontOf(screen.codePage, "WST_Engl", 20);
    surface->SelectFont(&english);
    EXPECT_EQ(surface->GetTextExtent("Wi"), (Size{16, 15}));
    EXPECT_EQ(QFontInfo(MapFont(nullptr)).family().toStdString(), "DejaVu Sans Mono");
}

TEST(FontRoles, BlockFontDrawsGb2312BytesAtFullWidth)
{
    QtSurfaces screen{Size{10, 10}};
    auto surface = screen.MakeSurface();
    Font block = FontOf(screen.codePage, "仿宋_GB2312", 20);
    surface->SelectFont(&block);
    // Two bytes make one character here, and it is as wide as the cell is high. Read byte by byte,
    // the text would measure as two characters.
    EXPECT_EQ(surface->GetTextExtent("\xD6\xD0"), (Size{20, 20}));  // 中
}

TEST(FontRoles, TextExtentIsTheFontMetricsAdvanceRoundedUp)
{
    // The extent comes from the laid-out line, not from a second shaping:
    // it must stay the font metrics' advance, spaces at either end included.
    QtSurfaces screen{Size{10, 10}};
    auto surface = screen.MakeSurface();
    // The texts cover spaces in front and behind, a lone space, no text at all, two-byte
    // characters, and letter pairs such as AV and Te that fonts commonly kern, where adding up
    // single advances would give another width.
    const char* const texts[] = {"      SIMPLE", "  NORMAL", "    123/m", "  100%", "SCORE", "abc  ", " ", "",
                                 "00'59", "\xD6\xD0\xCE\xC4 ", "AVWa.Te"};
    for (const char* face : {"Arial", "Arial Black", "仿宋_GB2312", "Courier"}) {
        for (int height : {12, 15, 16, 20, 27}) {
            Font font = FontOf(screen.codePage, face, height);
            surface->SelectFont(&font);
            const QFontMetricsF metrics(MapFont(&font.description));
            for (const char* text : texts) {
                const QString string = QString::fromStdU32String(screen.codePage.GbkToUnicode(text));
                // Taking off a sixty-fourth before rounding up keeps a tiny excess from costing a
                // whole pixel: 40.01 becomes about 39.99 and gives 40, while 40.5 becomes about
                // 40.48 and gives 41. The empty text gives a value just below zero, which rounds
                // up to 0.
                const auto expected = static_cast<int32_t>(std::ceil(metrics.horizontalAdvance(string) - 1.0 / 64));
                EXPECT_EQ(surface->GetTextExtent(text).cx, expected) << face << " " << height << " '" << text << "'";
            }
        }
    }
}

TEST(FontRoles, BlockFontHasAGlyphForEveryGb2312Hanzi)
{
    CodePage codePage;
    Font block = FontOf(codePage, "仿宋_GB2312", 20);
    // A raw font is one physical font without Qt's fallback fonts, so a character that Qt would
    // borrow from another face counts as missing.
    QRawFont raw = QRawFont::fromFont(MapFont(&block.description));
    ASSERT_TRUE(raw.isValid());
    int hanzi = 0;
    std::vector<std::string> missing;
    // Lead bytes B0 to F7 make 72 rows and trail bytes A1 to FE make 94 places in each, 6768 in
    // all. Less the five places skipped in row D7, that leaves 6763, the count expected below.
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail >= 0xFA)
                continue;  // D7FA..D7FE name no character
            std::optional<char32_t> ch = codePage.FromGb2312({uint8_t(lead), uint8_t(trail)});
            ASSERT_TRUE(ch) << std::hex << lead << trail;
            ++hanzi;
            if (!raw.supportsCharacter(static_cast<uint>(*ch)))
                missing.push_back(EncodeUtf8(std::u32string(1, *ch)));
        }
    }
    EXPECT_EQ(hanzi, 6763);
    // The message is only evaluated when the check fails, and then there is a first entry to name.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

// The caches start afresh as play makes new values all game long; every
// text still draws as a font that has never dropped anything draws it.
TEST(FontCaches, TextsDrawTheSameAfterTheCachesStartAfresh)
{
    CodePage codePage;
    const Colour yellow{255, 255, 0}, white{255, 255, 255};
    Font panel = FontOf(codePage, "Arial Black", 17);
    QtFontBook book;
    const QtFont& font = book.Realise(&panel.description);
    // Each round asks for a new number, padded to seven places, in changing colour and ratio, to
    // fill the caches. The two held texts are asked for in every round, so they are in use
    // whenever a cache starts afresh.
    for (int value = 0; value < 3000; ++value) {
        char text[32];
        std::snprintf(text, sizeof text, "%7.1d", -value);
        font.Tile(font.Layout(text, codePage), value % 3 ? yellow : white, 1 + value % 2);
        for (const char* held : {"    -12", "SCORE"})
            font.Tile(font.Layout(held, codePage), yellow, 1);
    }
    // Besides the held texts this takes the last number made and one from the start of the loop.
    // Both were made at ratio 2 only, so their tiles at ratio 1 are new.
    for (const char* text : {"    -12", "SCORE", "  -2999", "     -5"}) {
        // A new book for each text has made nothing but that text, so its caches cannot have been
        // filled up before.
        QtFontBook fresh;
        const QtFont& never = fresh.Realise(&panel.description);
        for (int dpr : {1, 2})
            EXPECT_EQ(font.Tile(font.Layout(text, codePage), yellow, dpr),
                      never.Tile(never.Layout(text, codePage), yellow, dpr))
                << text << " at ratio " << dpr;
    }
}

}  // namespace
