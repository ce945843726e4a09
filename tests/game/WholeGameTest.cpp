// Whole games played tick by tick and key by key, as the window would drive
// them: on recording surfaces (what was drawn) and on a QImage (pixels).
#include <algorithm>
#include <set>

#include "GameFixture.h"
#include "platform/ResourceIds.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "support/GeometryPrinters.h"

namespace {

struct Variant {
    const char* name;
    int32_t group;
    bool pixels;
};

std::string VariantName(const testing::TestParamInfo<Variant>& info) { return info.param.name; }
void PrintTo(const Variant& variant, std::ostream* os) { *os << variant.name; }

const Variant kEnglishRecorded{"EnglishRecorded", 0, false};
const Variant kChineseRecorded{"ChineseRecorded", 1, false};
const Variant kEnglishPixels{"EnglishPixels", 0, true};
const Variant kChinesePixels{"ChinesePixels", 1, true};

class WholeGame : public GameFixture, public testing::WithParamInterface<Variant> {
protected:
    void SetUp() override
    {
        if (GetParam().pixels)
            screen.Attach(host);
        // A store of real GB2312 codes, so every block can be typed.
        for (int32_t k = 0; k < 40000; ++k) {
            doc->m_chars[2 * k] = static_cast<uint8_t>(0xB0 + (k / 94) % 40);
            doc->m_chars[2 * k + 1] = static_cast<uint8_t>(0xA1 + k % 94);
        }
        doc->m_nLastByte = 79999;
        doc->m_nGroup = GetParam().group;
    }
    bool Recording() const { return !GetParam().pixels; }
    // Runs ticks until the condition holds; false after `limit` ticks.
    template <class Condition>
    bool TickUntil(Condition done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Tick();
        }
        return done();
    }
    // The orders of the 18 rows, each row's blocks agreeing.
    std::vector<int32_t> Orders()
    {
        std::vector<int32_t> orders;
        for (int32_t row = 0; row < 18; ++row) {
            for (int32_t col = 1; col < 20; ++col)
                EXPECT_EQ(Block(row, col).m_nOrder, Block(row, 0).m_nOrder);
            orders.push_back(Block(row, 0).m_nOrder);
        }
        return orders;
    }
    void ExpectRingIntact()
    {
        for (int32_t row = 0; row < 18; ++row) {
            EXPECT_EQ(Block(row, 0).m_nOrder, (row - doc->m_nHeadRow + 18) % 18) << row;
            int32_t order = Block(row, 0).m_nOrder;
            EXPECT_EQ(RowTop(row), RowTop(doc->m_nHeadRow) + order * 30) << row;
        }
    }

    CommandRoute route{view.get()};
    QtSurfaces screen{kClientSize};
};

TEST_P(WholeGame, CountdownThenTheFirstStepClampsAndTheRowsRise)
{
    ASSERT_TRUE(route.Run(ID_GAME_START));
    EXPECT_TRUE(host.runningTimers.contains(kGameTimer));
    host.cues.clear();

    // Ticks 1 to 51 show the countdown frames 0 to 50.
    std::vector<std::pair<int, int32_t>> cues;
    std::vector<std::pair<int, std::string>> texts;
    for (int tick = 1; tick <= 51; ++tick) {
        host.cues.clear();
        Tick();
        ASSERT_EQ(doc->m_bCountdown, 1) << tick;
        ASSERT_EQ(doc->m_nSeqTick, tick);
        for (auto& cue : host.cues) {
            EXPECT_EQ(cue.mode, CueMode::Interrupting);
            cues.push_back({tick, cue.cue});
        }
        for (const std::string& text : host.clientLog.Texts())
            if (!text.empty())
                texts.push_back({tick, text});
    }
    EXPECT_EQ(cues, (std::vector<std::pair<int, int32_t>>{
                        {11, kCueCountdown},
                        {21, kCueCountdown},
                        {31, kCueCountdown},
                        {41, kCueGo       }
    }));
    if (Recording()) {
        EXPECT_EQ(texts, (std::vector<std::pair<int, std::string>>{{11, "3"}, {21, "2"}, {31, "1"}, {41, "Go!"}}));
    }
    EXPECT_EQ(RowTop(0), kPlayfield.bottom) << "the rows wait below the playfield";

    // The 52nd tick starts the game; the clock starts with the next one.
    host.invalidations.clear();
    Tick();
    EXPECT_EQ(doc->m_bCountdown, 0);
    EXPECT_EQ(doc->m_bRunning, 1);
    EXPECT_EQ(doc->m_clock.m_nTotalTenths, 0);
    EXPECT_EQ(host.invalidations, (std::vector<RecordingHost::Invalidation>{{kPlayfield, true}}));

    // The first running tick clamps row 0 onto the bottom edge and clears the
    // playfield, "Go!" included.
    Tick();
    EXPECT_EQ(doc->m_clock.m_nTotalTenths, 1);
    EXPECT_EQ(RowTop(0), kPlayfield.bottom - 30);
    EXPECT_EQ(RowTop(17), kPlayfield.bottom - 30 + 17 * 30);
    EXPECT_EQ(doc->m_bRedrawAll, 0);
    if (GetParam().pixels) {
        for (int32_t y = kPlayfield.top; y < kPlayfield.bottom - 30; y += 3)
            for (int32_t x = kPlayfield.left; x < kPlayfield.right; x += 3)
                ASSERT_EQ(screen.At(x, y), RGB(0, 128, 0)) << x << "," << y;
        // The current block's black inner box.
        EXPECT_EQ(screen.At(kPlayfield.left + 1, kPlayfield.bottom - 30 + 10), RGB(0, 0, 0));
    }

    // Rows rise one pixel every interval: 5 ticks, twice that for Chinese.
    std::vector<int32_t> risesAt;
    for (int32_t i = 0; i < 20; ++i) {
        int32_t before = RowTop(0);
        Tick();
        if (RowTop(0) != before) {
            EXPECT_EQ(before - RowTop(0), 1);
            risesAt.push_back(doc->m_clock.m_nTotalTenths);
        }
    }
    const std::vector<int32_t> english{5, 10, 15, 20}, chinese{10, 20};
    EXPECT_EQ(risesAt, GetParam().group ? chinese : english);
}

TEST_P(WholeGame, TypingRightWrongAndSkippedCharactersThroughTheWholeRing)
{
    StartRunning();
    Tick();
    host.cues.clear();

    // A wrong key, then the right one, then a skip.
    view->OnChar('~');
    EXPECT_EQ(Current().m_nState, -1);
    EXPECT_EQ(host.cues, (Cues{
                             {kCueMiss, CueMode::Yielding}
    }));
    TypeText(Current());
    EXPECT_EQ(Block(0, 0).m_nState, 1);
    view->OnKeyDown(46);
    EXPECT_EQ(Block(0, 1).m_nState, -1);
    EXPECT_EQ(doc->m_nScore, 1 - 1 - 2);
    EXPECT_EQ(doc->m_nGot, 1);
    EXPECT_EQ(doc->m_nLost, -3);
    EXPECT_EQ(doc->m_nSkips, 1);

    // GB2312 B9 FA arrives as two messages; a lead byte followed by a
    // single-byte code is dropped.
    std::memcpy(Current().m_szText, "\xB9\xFA", 3);
    view->OnChar(0xB9);
    EXPECT_EQ(doc->m_nCurCol, 2);
    view->OnChar(0xFA);
    EXPECT_EQ(doc->m_nCurCol, 3);
    std::memcpy(Current().m_szText, "x\0", 3);
    view->OnChar(0xB9);
    view->OnChar('x');
    EXPECT_EQ(doc->m_nCurCol, 4);
    EXPECT_EQ(doc->m_nGot, 3);

    // Type on through the ring, a tick after every third character, until
    // the mark has come round to block (0, 0).
    std::set<int32_t> recycled;
    int32_t typed = 0;
    while (!(doc->m_nCurRow == 0 && doc->m_nCurCol == 0)) {
        ASSERT_LT(typed, 360);
        const int32_t head = doc->m_nHeadRow;
        TypeText(Current());
        if (++typed % 3 == 0)
            Tick();
        ASSERT_TRUE(doc->m_bRunning);
        if (doc->m_nHeadRow != head) {
            recycled.insert(head);
            std::vector<int32_t> orders = Orders();
            std::sort(orders.begin(), orders.end());
            for (int32_t i = 0; i < 18; ++i)
                ASSERT_EQ(orders[i], i);
            for (int32_t col = 0; col < 20; ++col)
                EXPECT_EQ(Block(head, col).m_nState, 0) << "a recycled row is untyped again";
            ExpectRingIntact();
        }
    }
    Tick();
    EXPECT_EQ(typed, 360 - 4);
    EXPECT_EQ(doc->m_nGot, 3 + typed);
    EXPECT_EQ(doc->m_nScore, doc->m_nGot - 3);
    EXPECT_TRUE(recycled.count(0)) << "row 0 came back below row 17";
    EXPECT_EQ(Block(0, 0).m_bCurrent, 1);
    int32_t marked = 0;
    for (const QXCharBlock& b : doc->m_blocks)
        marked += b.m_bCurrent;
    EXPECT_EQ(marked, 1);
    // The clamp keeps the row being typed on screen at the bottom.
    EXPECT_EQ(RowTop(0), kPlayfield.bottom - 30);
    ExpectRingIntact();
}

// The English games cover both surfaces.
class LapsGame : public WholeGame {};

TEST_P(LapsGame, LapsSpeedUpAndTheFifthRaisesTheTypeLevel)
{
    StartRunning();
    std::vector<std::pair<int32_t, int32_t>> lapCues;
    std::array<uint8_t[3], kBlockCount> texts{};
    while (doc->m_clock.m_nTotalTenths < 1200) {
        if (doc->m_clock.m_nTotalTenths == 1199)
            for (int i = 0; i < kBlockCount; ++i)
                std::memcpy(texts[i], doc->m_blocks[i].m_szText, 3);
        host.cues.clear();
        Tick();
        ASSERT_TRUE(doc->m_bRunning) << doc->m_clock.m_nTotalTenths;
        for (auto& cue : host.cues)
            lapCues.push_back({doc->m_clock.m_nTotalTenths, cue.cue});
        if (doc->m_clock.m_nTotalTenths == 300) {
            EXPECT_EQ(doc->m_nLap, 2);
            EXPECT_EQ(doc->m_nInterval, 4);
        }
    }
    EXPECT_EQ(lapCues, (std::vector<std::pair<int32_t, int32_t>>{
                           {290,  kCueLapWarning},
                           {300,  kCueLapTick   },
                           {590,  kCueLapWarning},
                           {600,  kCueLapTick   },
                           {890,  kCueLapWarning},
                           {900,  kCueLapTick   },
                           {1190, kCueLapWarning},
                           {1200, kCueLapTick   }
    }));
    EXPECT_EQ(doc->m_nLap, 5);
    EXPECT_EQ(doc->m_nTypeLevel, 2);
    EXPECT_EQ(doc->m_nPickedLevel, 2);
    EXPECT_EQ(doc->m_nInterval, 5);

    // The same tick refilled every row more than one below the current row
    // (rows 2 to 17 of a ring still headed by row 0).
    ASSERT_EQ(doc->m_nCurRow, 0);
    for (int32_t row = 0; row < 18; ++row) {
        int32_t changed = 0;
        for (int32_t col = 0; col < 20; ++col)
            changed += std::memcmp(texts[col * 18 + row], Block(row, col).m_szText, 3) != 0;
        if (row <= 1)
            EXPECT_EQ(changed, 0) << row;
        else
            EXPECT_GT(changed, 10) << row;
    }
}

TEST_P(WholeGame, LostAtTheTopThenSixtyNineTicksOfGameOverThenTheName)
{
    StartRunning();
    for (int i = 0; i < 5; ++i)
        TypeText(Current());
    const int32_t col = doc->m_nCurCol;
    ASSERT_TRUE(TickUntil([&] { return doc->m_bGameOver == 1; }, 6000));
    EXPECT_EQ(RowTop(0), kPlayfield.top);
    EXPECT_EQ(doc->m_bRunning, 0);
    EXPECT_EQ(doc->m_bFrozen, 1);
    EXPECT_EQ(Block(0, col).m_bCurrent, 0);
    const auto clock = doc->m_clock;

    host.nameAnswers = {std::string("Wang")};
    host.cues.clear();
    for (int tick = 1; tick <= 68; ++tick) {
        Tick();
        ASSERT_EQ(host.nameDialogs, 0) << tick;
        const int32_t v = tick - 1;
        if (v < 18) {
            // One more row turns "typed" per tick, from the top.
            for (int32_t row = 0; row < 18; ++row)
                EXPECT_EQ(Block(row, 10).m_nState, row <= v ? 1 : 0) << v << "," << row;
        }
        if (Recording()) {
            const DrawCall* banner = host.clientLog.FindText("GAME OVER");
            if (v < 18) {
                EXPECT_EQ(banner, nullptr) << v;
            } else {
                ASSERT_NE(banner, nullptr) << v;
                EXPECT_EQ(banner->state.textColour, v % 2 == 0 ? RGB(255, 255, 0) : RGB(255, 0, 0)) << v;
            }
        }
    }
    EXPECT_EQ(host.cues, (Cues{
                             {kCueRowsAtTop, CueMode::Interrupting},
                             {kCueGameOver,  CueMode::Interrupting}
    }));
    EXPECT_EQ(doc->m_clock, clock) << "the clock stands still";

    // The 69th tick is red and asks for the name; the result enters the
    // table as the group's new best.
    Tick();
    if (Recording()) {
        ASSERT_NE(host.clientLog.FindText("GAME OVER"), nullptr);
        EXPECT_EQ(host.clientLog.FindText("GAME OVER")->state.textColour, RGB(255, 0, 0));
    }
    EXPECT_EQ(host.nameDialogs, 1);
    const QXUserInfo& best = doc->m_scores[GetParam().group * 20];
    EXPECT_EQ(best.m_strName, "Wang");
    EXPECT_EQ(best.m_nScore, 5);
    EXPECT_EQ(host.cues.back(), (RecordingHost::CueCall{kCueNewBest, CueMode::Interrupting}));
    EXPECT_EQ(doc->m_bGameOver, 0);
    EXPECT_EQ(doc->m_bShowScores, 1);
    EXPECT_FALSE(host.runningTimers.contains(kGameTimer));
    EXPECT_TRUE(host.runningTimers.contains(kScoreSheetTimer));
    EXPECT_EQ(app.m_nGameCount, 1);

    // The sheet blinks for 22 steps of timer 2, then stops its timer.
    for (int step = 1; step <= 22; ++step) {
        ASSERT_EQ(doc->m_bShowScores, 1) << step;
        view->OnTimer(kScoreSheetTimer);
    }
    EXPECT_EQ(doc->m_bShowScores, 0);
    EXPECT_FALSE(host.runningTimers.contains(kScoreSheetTimer));
}

// Drawing is covered by the full sequence.
class RecordedGame : public WholeGame {};

TEST_P(RecordedGame, AKeyOnceGameOverShowsEndsTheSequenceOnTheNextTick)
{
    StartRunning();
    ASSERT_TRUE(TickUntil([&] { return doc->m_bGameOver == 1; }, 6000));
    Tick(18);  // frames 0 to 17: the rows fade
    view->OnKeyDown('Q');
    EXPECT_EQ(doc->m_nSeqTick, 18) << "too early: no banner yet";
    Tick();  // frame 18: "GAME OVER" shows
    view->OnKeyDown('Q');
    EXPECT_EQ(doc->m_nSeqTick, 68);
    EXPECT_EQ(host.nameDialogs, 0);
    Tick();
    EXPECT_EQ(host.nameDialogs, 1);
    // Cancelled: the game ends without a record; the stray timer does
    // nothing.
    EXPECT_EQ(doc->m_bGameOver, 0);
    for (const QXUserInfo& entry : doc->m_scores)
        EXPECT_EQ(entry.m_strName, "");
    Tick(5);
    EXPECT_EQ(host.nameDialogs, 1);
}

INSTANTIATE_TEST_SUITE_P(Games, WholeGame,
                         testing::Values(kEnglishRecorded, kChineseRecorded, kEnglishPixels, kChinesePixels),
                         VariantName);
INSTANTIATE_TEST_SUITE_P(Games, LapsGame, testing::Values(kEnglishRecorded, kChineseRecorded, kEnglishPixels),
                         VariantName);
INSTANTIATE_TEST_SUITE_P(Games, RecordedGame, testing::Values(kEnglishRecorded, kChineseRecorded), VariantName);

}  // namespace
