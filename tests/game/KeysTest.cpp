// Keystroke matching: single and double-byte characters, scoring, the move
// to the next block, and the keys that run commands.
#include "GameFixture.h"
#include "platform/ResourceIds.h"

namespace {

// Each test begins in a running game whose first block holds "a", so a single typed 'a' is a right
// key until the test changes that block.
class Keys : public GameFixture {
protected:
    void SetUp() override
    {
        StartWithoutCountdown();
        SetText(0, 0, "a");
    }
    // Clears three bytes before copying, so a one-byte text set over a double-byte one leaves no
    // old trail byte behind. The copy has no bound of its own: keep the text to two bytes, which
    // leaves the third as terminator.
    void SetText(int32_t row, int32_t col, std::string_view text)
    {
        uint8_t* t = Block(row, col).m_szText;
        t[0] = t[1] = t[2] = 0;
        std::memcpy(t, text.data(), text.size());
    }
    // Compared as one value, so a test also notices a counter that moved when it should not have.
    struct Counters {
        int32_t score, got, lost;
        bool operator==(const Counters&) const = default;
    };
    Counters Now() const { return {doc->m_nScore, doc->m_nGot, doc->m_nLost}; }
};


// Waiting means that a lead byte is held in m_szTyped and nothing has been counted yet.
enum class Outcome { Right, Wrong, Waiting };

struct Typing {
    const char* what;
    std::vector<uint32_t> codes;
    const char* blockText;
    Outcome outcome;
};

TEST_F(Keys, TypedCodesAgainstTheCurrentBlock)
{
    // In the dropped lead byte case, 0xB9 is discarded without a miss and 'x' is judged alone,
    // giving one right key and no loss. Code 128 is not held as a lead byte but counts as wrong at
    // once.
    const Typing cases[] = {
        {"same letter", {'a'}, "a", Outcome::Right},
        {"other case", {'A'}, "a", Outcome::Wrong},
        {"double-byte pair", {0xB9, 0xFA}, "\xB9\xFA", Outcome::Right},
        {"lead byte dropped by a single-byte code", {0xB9, 'x'}, "x", Outcome::Right},
        {"lead byte and the wrong trail", {0xB9, 0xFB}, "\xB9\xFA", Outcome::Wrong},
        {"trail byte alone waits as a lead byte", {0xFA}, "\xB9\xFA", Outcome::Waiting},
        {"code 128 with nothing pending", {128}, "a", Outcome::Wrong},
        {"Enter", {13}, "a", Outcome::Wrong},
        {"Backspace", {8}, "a", Outcome::Wrong},
        {"Tab", {9}, "a", Outcome::Wrong},
        {"space", {' '}, " ", Outcome::Right},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithoutCountdown();
        SetText(0, 0, c.blockText);
        // Only the cues of this case's own codes may be left for the checks below.
        host.cues.clear();
        for (uint32_t code : c.codes)
            view->OnChar(code);
        if (c.outcome == Outcome::Waiting) {
            EXPECT_EQ(view->m_szTyped[0], c.codes.back());
            EXPECT_EQ(Now(), (Counters{0, 0, 0}));
            // Taken out by hand, since the next case needs to begin with no byte pending.
            view->m_szTyped[0] = 0;
            continue;
        }
        EXPECT_EQ(view->m_szTyped[0], 0);
        if (c.outcome == Outcome::Right) {
            EXPECT_EQ(Now(), (Counters{1, 1, 0}));
            EXPECT_EQ(Block(0, 0).m_nState, 1);
            EXPECT_EQ(Block(0, 0).m_bCurrent, 0);
            EXPECT_EQ(Block(0, 1).m_bCurrent, 1);
            EXPECT_EQ(doc->m_nCurCol, 1);
            EXPECT_TRUE(host.cues.empty());
        } else {
            // A miss costs one point and marks the block, but the block stays current until it is
            // typed right or skipped.
            EXPECT_EQ(Now(), (Counters{-1, 0, -1}));
            EXPECT_EQ(Block(0, 0).m_nState, -1);
            EXPECT_EQ(Block(0, 0).m_bCurrent, 1);
            EXPECT_EQ(doc->m_nCurCol, 0);
            EXPECT_EQ(host.cues, (Cues{
                                     {kCueMiss, CueMode::Yielding}
            }));
        }
    }
}

TEST_F(Keys, TheFirstByteOfAPairChangesNothingVisible)
{
    SetText(0, 0, "\xB9\xFA");
    auto before = doc->m_blocks;
    view->OnChar(0xB9);
    EXPECT_EQ(doc->m_blocks, before);
    EXPECT_EQ(Now(), (Counters{0, 0, 0}));
    EXPECT_EQ(view->m_szTyped[0], 0xB9);
}

TEST_F(Keys, MistypedTwiceThenRight)
{
    view->OnChar('b');
    view->OnChar('c');
    view->OnChar('a');
    // Two misses and a hit: the score goes -1, -2, -1. The hit turns the block's state to 1 but
    // does not take back the two in lost.
    EXPECT_EQ(Now(), (Counters{-1, 1, -2}));
    EXPECT_EQ(Block(0, 0).m_nState, 1);
}

TEST_F(Keys, CharactersAreIgnoredOutsidePlayAndEscapeAlways)
{
    struct State {
        const char* name;
        int32_t running, paused, countdown, gameOver;
    };
    const State states[] = {
        {"paused", 1, 1, 0, 0},
        {"countdown", 0, 0, 1, 0},
        {"game over", 0, 0, 0, 1},
        {"idle", 0, 0, 0, 0},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        doc->m_bRunning = s.running;
        doc->m_bPaused = s.paused;
        doc->m_bCountdown = s.countdown;
        doc->m_bGameOver = s.gameOver;
        view->OnChar('a');
        // A lead byte must not be kept either, or it could pair with the first code typed once
        // play goes on.
        view->OnChar(0xB9);
        EXPECT_EQ(Now(), (Counters{0, 0, 0}));
        EXPECT_EQ(view->m_szTyped[0], 0);
    }
    doc->m_bRunning = 1;
    doc->m_bPaused = doc->m_bCountdown = doc->m_bGameOver = 0;
    // Escape is ignored even in play, whereas Enter, Backspace and Tab count as wrong keys.
    view->OnChar(27);
    EXPECT_EQ(Now(), (Counters{0, 0, 0}));
    EXPECT_EQ(Block(0, 0).m_nState, 0);
}

TEST_F(Keys, TheLastBlockOfTheLastRowWrapsToTheFirst)
{
    // The current block is recorded twice, in its own flag and in the document's row and column,
    // so moving it by hand means changing both.
    Block(0, 0).m_bCurrent = 0;
    doc->m_nCurRow = 17;
    doc->m_nCurCol = 19;
    Block(17, 19).m_bCurrent = 1;
    SetText(17, 19, "q");
    view->OnChar('q');
    EXPECT_EQ(doc->m_nCurRow, 0);
    EXPECT_EQ(doc->m_nCurCol, 0);
    EXPECT_EQ(Block(0, 0).m_bCurrent, 1);
    EXPECT_EQ(Block(17, 19).m_bCurrent, 0);

    // The end of an ordinary row moves to the next row's first block.
    doc->m_nCurRow = 4;
    doc->m_nCurCol = 19;
    // Called directly, so the text of the block at row 4 does not matter.
    view->AdvanceCurrent(true);
    EXPECT_EQ(doc->m_nCurRow, 5);
    EXPECT_EQ(doc->m_nCurCol, 0);
}

TEST_F(Keys, DeleteSkipsAndPauseTogglesOnlyDuringPlay)
{
    view->OnKeyDown(46);
    // A skip costs two points, against one for a miss, and moves on although the block is marked
    // as missed.
    EXPECT_EQ(Now(), (Counters{-2, 0, -2}));
    EXPECT_EQ(doc->m_nSkips, 1);
    EXPECT_EQ(Block(0, 0).m_nState, -1);
    EXPECT_EQ(Block(0, 1).m_bCurrent, 1);

    view->OnKeyDown(19);
    EXPECT_EQ(doc->m_bPaused, 1);
    view->OnKeyDown(46);  // no skipping while paused
    EXPECT_EQ(doc->m_nSkips, 1);
    view->OnKeyDown(19);
    EXPECT_EQ(doc->m_bPaused, 0);

    doc->m_bRunning = 0;
    view->OnKeyDown(19);
    view->OnKeyDown(46);
    EXPECT_EQ(doc->m_bPaused, 0);
    EXPECT_EQ(doc->m_nSkips, 1);
}

TEST_F(Keys, AKeyLateInTheGameOverSequenceShortensIt)
{
    doc->m_bRunning = 0;
    doc->m_bGameOver = 1;
    // Tick 18 is the last at which a key changes nothing; from 19, tested below, it jumps the
    // sequence to 68.
    for (int32_t tick : {0, 18}) {
        doc->m_nSeqTick = tick;
        view->OnKeyDown('A');
        EXPECT_EQ(doc->m_nSeqTick, tick) << "not before GAME OVER shows";
    }
    for (uint32_t key : {uint32_t{'A'}, uint32_t{46}, uint32_t{19}}) {
        // Set back for each key, as the one before has already moved the tick to 68. Delete and
        // Pause shorten the sequence like a letter does.
        doc->m_nSeqTick = 19;
        view->OnKeyDown(key);
        EXPECT_EQ(doc->m_nSeqTick, 68) << key;
    }
}

}  // namespace
