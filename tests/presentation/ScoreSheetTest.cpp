/*
 * Draws the score sheet onto a recording surface and compares the logged texts, icons, rectangles
 * and blits with fixed positions, colours and fonts. Each test fills document entries, calls
 * DrawScoreSheet and picks a row's calls out of the log by its y. With false the static sheet is
 * drawn; with true one blink step is drawn, which also moves the document's counter, flag and
 * timer on, so the 22 steps have to run in sequence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "ViewRig.h"

namespace {

constexpr Colour kField = RGB(0, 128, 0);
constexpr Colour kText = RGB(0, 255, 0);
constexpr Colour kValue = RGB(255, 255, 0);
constexpr Colour kWhite = RGB(255, 255, 255);
// The rank column starts here; the other columns, the headings and the bulbs are offsets from it.
constexpr int32_t kX0 = kPlayfield.left + 50;

struct ScoreSheet : ::testing::Test {
    ViewRig rig;
    RecordingSurface surface{kClientSize};
    CMarluneDoc& doc = *rig.doc;

    ScoreSheet()
    {
        // The sheet shows local time, so the zone is fixed before drawing; otherwise the expected
        // 22:13 and 12:00 would shift with the machine's setting.
        setenv("TZ", "UTC", 1);
        tzset();
        for (QXUserInfo& entry : doc.m_scores)
            entry.m_time = 1709294400;  // 2024-03-01 12:00 UTC
    }
    std::vector<const DrawCall*> TextsAt(int32_t y) const
    {
        // The date is drawn one pixel lower than the rest of its row, hence y + 1. Rows are 20
        // apart, so a neighbour's text is not caught. The result keeps the drawing order, which
        // the tests use as column index.
        std::vector<const DrawCall*> found;
        for (const DrawCall* call : surface.log.Calls(DrawOp::TextOut))
            if (call->b == y || call->b == y + 1)
                found.push_back(call);
        return found;
    }
};

TEST_F(ScoreSheet, StaticSheetShowsBothGroupsWithHeadingsBulbsAndRows)
{
    QXUserInfo& best = doc.m_scores[0];
    best.m_strName = "\xCD\xF5\xB7\xBC";  // a name in GBK bytes
    best.m_nScore = 1234;
    best.m_byMinutes = 5;
    best.m_bySeconds = 7;
    best.m_nPerMinute = 88;
    best.m_time = 1700000000;  // 2023-11-14 22:13 UTC
    // The second group starts at entry 20, so this is its row 7, drawn at 294 + 7 * 20 = 434.
    doc.m_scores[20 + 7].m_strName = "Lee";
    doc.m_scores[20 + 7].m_nScore = -4;
    doc.m_nGroup = 1;

    rig.view->DrawScoreSheet(surface, false);

    // Headings, and the bulb lit for the chosen group.
    const DrawCall* eng = surface.log.FindText("GROUP ENG");
    const DrawCall* chn = surface.log.FindText("GROUP CHN");
    ASSERT_TRUE(eng && chn);
    EXPECT_EQ(TopLeft(eng), (Point{kX0 + 10, 10}));
    EXPECT_EQ(TopLeft(chn), (Point{kX0 + 10, 257}));
    EXPECT_EQ(chn->state.font.Face(), "Arial Black");
    EXPECT_EQ(chn->state.font.height, 30);
    EXPECT_EQ(chn->state.textColour, kValue);
    auto icons = surface.log.Calls(DrawOp::DrawIcon);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->image, 174);
    EXPECT_EQ(TopLeft(icons[0]), (Point{kX0 - 30, 10}));
    EXPECT_EQ(icons[1]->image, 173);
    EXPECT_EQ(TopLeft(icons[1]), (Point{kX0 - 30, 257}));
    auto rectangles = surface.log.Calls(DrawOp::Rectangle);
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0]->AsRect(), (Rect{kX0 - 30, 10, kX0 + 2, 42}));
    EXPECT_EQ(rectangles[0]->state.brush, Brush::Solid(kField));

    // The best English row: columns, alignments, formats and colours.
    struct Column {
        const char* text;
        int32_t x, y;
        TextAlign align;
        Colour colour;
        const char* face;
        int32_t height;
    } columns[] = {
        {" 1", kX0, 47, TextAlign::Left, kValue, "Arial Black", 17},
        {"\xCD\xF5\xB7\xBC", kX0 + 25, 47, TextAlign::Left, kValue, "Arial Black", 17},
        {"1234", kX0 + 195, 47, TextAlign::Right, kValue, "Arial Black", 17},
        {"05'07", kX0 + 235, 47, TextAlign::Right, kText, "Arial Black", 17},
        {"88/m", kX0 + 285, 47, TextAlign::Right, kText, "Arial Black", 17},
        {"2023.11.14 22:13", kX0 + 290, 48, TextAlign::Left, kText, "Arial", 15},
    };
    auto row = TextsAt(47);
    ASSERT_EQ(row.size(), std::size(columns));
    for (size_t i = 0; i < row.size(); ++i) {
        const Column& c = columns[i];
        EXPECT_EQ(row[i]->text, c.text);
        EXPECT_EQ(TopLeft(row[i]), (Point{c.x, c.y})) << c.text;
        EXPECT_EQ(row[i]->state.align, c.align) << c.text;
        EXPECT_EQ(row[i]->state.textColour, c.colour) << c.text;
        EXPECT_EQ(row[i]->state.font.Face(), c.face);
        EXPECT_EQ(row[i]->state.font.height, c.height);
        EXPECT_EQ(row[i]->state.bkMode, BkMode::Opaque);
        EXPECT_EQ(row[i]->state.bkColour, kField);
    }

    // An entry never filled: rank, empty name, zeros and its creation date.
    std::vector<std::string> texts;
    for (const DrawCall* call : TextsAt(67))
        texts.push_back(call->text);
    EXPECT_EQ(texts, (std::vector<std::string>{" 2", "", "0", "00'00", "0/m", "2024.03.01 12:00"}));

    // The last Chinese row sits at 434.
    auto last = TextsAt(434);
    ASSERT_EQ(last.size(), 6u);
    EXPECT_EQ(last[0]->text, " 8");
    EXPECT_EQ(last[1]->text, "Lee");
    EXPECT_EQ(last[2]->text, "-4");
    // Two headings, then 8 rows of 6 texts for each of the two groups: 98 in all, so a ninth row
    // or a text drawn twice would show.
    EXPECT_EQ(surface.log.Calls(DrawOp::TextOut).size(), 2u + 16u * 6u);
    EXPECT_TRUE(surface.state.stockFont);
    EXPECT_EQ(surface.state.brush, Brush::Null());
}

TEST_F(ScoreSheet, NewEntryIsWhiteOnTheStaticSheet)
{
    doc.m_scores[3].m_byNew = 255;
    rig.view->DrawScoreSheet(surface, false);
    // Row 3 is at 107. The marker turns its rank white, while the time stays green and the
    // unmarked first row yellow.
    auto row = TextsAt(47 + 3 * 20);
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[0]->state.textColour, kWhite);
    EXPECT_EQ(row[3]->state.textColour, kText);
    EXPECT_EQ(TextsAt(47)[0]->state.textColour, kValue);
}

TEST_F(ScoreSheet, BlinkRunsTwentyTwoStepsOnTheNewRowAndTheClock)
{
    doc.m_nGroup = 1;
    doc.m_scores[20 + 2].m_byNew = 255;
    doc.m_scores[20 + 2].m_strName = "Wang";
    doc.m_scores[5].m_byNew = 255;  // a marker in the other group does not blink
    doc.m_bShowScores = 1;
    // Steps 0 to 20 raise this counter to 21 and step 21 puts it back to 0, so the count of 22
    // holds only from a start at 0.
    doc.m_nSeqTick = 0;
    doc.m_clock.Reset(1, 2, 3);
    // The steps are called directly; the timer runs only so that the last step can be seen to stop
    // it.
    rig.host.SetTimer(2, 200);

    for (int32_t step = 0; step < 22; ++step) {
        surface.log.Clear();
        EXPECT_EQ(rig.view->DrawScoreSheet(surface, true), 1);
        auto texts = surface.log.Calls(DrawOp::TextOut);
        ASSERT_EQ(texts.size(), 6u) << "step " << step;  // the new row only
        EXPECT_EQ(texts[1]->text, "Wang");
        EXPECT_EQ(texts[1]->b, 294 + 2 * 20);
        EXPECT_TRUE(surface.log.Calls(DrawOp::DrawIcon).empty());
        auto blits = surface.log.Calls(DrawOp::BitBlt);
        if (step <= 20) {
            // Even steps show the row in white and the clock in the digit set from 237; odd steps
            // hide the row in its background colour and use the set from 225. Digit d is the set's
            // first image plus d, so the minute ones, 1, are 238 or 226.
            const bool even = step % 2 == 0;
            EXPECT_EQ(texts[0]->state.textColour, even ? kWhite : kField) << "step " << step;
            EXPECT_EQ(texts[3]->state.textColour, kText);
            ASSERT_EQ(blits.size(), 8u) << "step " << step;  // frame and seven cells
            EXPECT_EQ(blits[1]->image, even ? 237 : 225) << "step " << step;  // minute tens: 0
            EXPECT_EQ(blits[2]->image, even ? 238 : 226);
            EXPECT_EQ(doc.m_nSeqTick, step + 1);
            EXPECT_EQ(doc.m_bShowScores, 1);
            EXPECT_TRUE(rig.host.runningTimers.contains(2));
        } else {
            // The closing step leaves the row readable and draws no clock.
            EXPECT_EQ(texts[0]->state.textColour, kWhite);
            EXPECT_TRUE(blits.empty());
            EXPECT_EQ(doc.m_nSeqTick, 0);
            EXPECT_EQ(doc.m_bShowScores, 0);
            EXPECT_FALSE(rig.host.runningTimers.contains(2));
        }
    }
}

TEST_F(ScoreSheet, LongNameRunsUnderTheScoreDrawnAfterIt)
{
    doc.m_scores[0].m_strName = std::string(255, 'W');  // as long as a stored name can be
    doc.m_scores[0].m_nScore = 9;
    rig.view->DrawScoreSheet(surface, false);
    // The name reaches the surface uncut. The score comes after it in the log, so its opaque text
    // covers the part of the name beneath.
    auto row = TextsAt(47);
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[1]->text.size(), 255u);
    EXPECT_EQ(row[2]->text, "9");
}

}  // namespace
