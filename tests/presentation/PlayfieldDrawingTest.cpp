/*
 * Checks how blocks are drawn, from a single block up to a whole playfield step, and where the
 * input method's boxes are placed. Some tests call QXCharBlock::DrawBlock directly;
 * PlayfieldStepDrawing goes through the view's DrawPlayfield and DrawTwoBlocks over a ring of 18
 * rows by 20 columns. Drawing also changes state: a mistyped current block advances its blink
 * count, DrawPlayfield clears m_bRedrawAll, and the view remembers its picture so that the next
 * step can shift it. So the flag has to be set before each full step, and a shift can only follow
 * an earlier drawing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/Grid.h"

#include "ViewRig.h"

namespace {

constexpr Colour kField = RGB(0, 128, 0);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kBlack = RGB(0, 0, 0);

// One block at (200, 100), drawn on the pixel screen with the view's block
// font, clipped to the playfield, as the drawing code's callers do.
struct BlockOnScreen : ::testing::Test {
    ViewRig rig{ViewRig::Output::Pixels};
    QXCharBlock block;

    BlockOnScreen()
    {
        block.m_nLeft = 200;
        block.m_nTop = 100;
        block.m_nWidth = 25;
        block.m_nHeight = 30;
        block.m_szText[0] = ' ';  // no glyph over the pixels looked at
    }

    // Each call takes a new surface on the same screen, so pixels stay from one drawing to the
    // next, while the block itself carries the blink count.
    void Draw(bool frozen = false)
    {
        auto surface = rig.screen->MakeSurface();
        surface->SetClipRect(&kPlayfield);
        surface->SetBkMode(BkMode::Transparent);
        surface->SelectFont(rig.view->BlockFont());
        // Offsets of zero ask for the character to be centred.
        block.DrawBlock(kField, RGB(0, 255, 0), *surface, 0, 0, frozen);
    }
    Colour At(int32_t dx, int32_t dy) const { return rig.screen->At(200 + dx, 100 + dy); }
};

// The count goes up before the colour is chosen: the first drawing in the loop turns 2 into 3,
// which is odd and gives the field colour, and the second makes 4, which is even and gives red.
TEST_F(BlockOnScreen, MistypedCurrentBlockBlinksRedOnEvenCountsFromThree)
{
    Draw();  // drawn once while not current: the count starts at 2
    ASSERT_EQ(block.m_nBlink, 2);
    block.m_bCurrent = 1;
    block.m_nState = -1;

    const Colour expected[] = {kField, kRed, kField, kRed, kField};
    for (int32_t i = 0; i < 5; ++i) {
        Draw();
        EXPECT_EQ(block.m_nBlink, 3 + i);
        // The inner box (left + 1, top + 2) to (right - 1, bottom - 2) without
        // a pen fills columns 1..22 and rows 2..26 of the block.
        EXPECT_EQ(At(1, 2), expected[i]) << "drawing " << i;
        EXPECT_EQ(At(22, 26), expected[i]) << "drawing " << i;
        EXPECT_EQ(At(23, 26), kField);
        EXPECT_EQ(At(22, 27), kField);
        EXPECT_EQ(At(0, 1), kField);
    }
}

// The count runs from 0 to 100 and then starts again at 0. Both ends are even, so the colours do
// not alternate across the wrap.
TEST_F(BlockOnScreen, BlinkCountWrapsAfterHundredSoRedShowsTwiceInARow)
{
    block.m_bCurrent = 1;
    block.m_nState = -1;
    block.m_nBlink = 99;
    const std::pair<int32_t, Colour> expected[] = {{100, kRed}, {0, kRed}, {1, kField}};
    for (auto [count, colour] : expected) {
        Draw();
        EXPECT_EQ(block.m_nBlink, count);
        EXPECT_EQ(At(10, 10), colour) << "count " << count;
    }
}

// Freezing stops the count but not the drawing: 4 is even, so the block is filled red again each
// time.
TEST_F(BlockOnScreen, FrozenBlockKeepsItsCountAndFill)
{
    block.m_bCurrent = 1;
    block.m_nState = -1;
    block.m_nBlink = 4;
    Draw(/*frozen=*/true);
    Draw(/*frozen=*/true);
    EXPECT_EQ(block.m_nBlink, 4);
    EXPECT_EQ(At(10, 10), kRed);
}

// The inner box is drawn with a pen here, so it reaches one column and one row further than the
// red fill of a mistyped block: 23 and 27 instead of 22 and 26.
TEST_F(BlockOnScreen, CurrentBlockHasABlackInnerOutlineOnTheBackground)
{
    // A red leftover from an earlier drawing must be covered.
    {
        auto surface = rig.screen->MakeSurface();
        surface->SelectBrush(Brush::Solid(kRed));
        surface->SelectPen(Pen::Null());
        // The patch extends beyond the block on all sides, so whatever the block does not cover
        // stays red.
        surface->Rectangle(190, 90, 240, 140);
    }
    block.m_bCurrent = 1;
    block.m_nBlink = 7;
    Draw();
    EXPECT_EQ(block.m_nBlink, 7);  // left alone while not mistyped
    // Outline of (left + 1, top + 2) to (right - 1, bottom - 2): columns 1
    // and 23, rows 2 and 27.
    EXPECT_EQ(At(1, 2), kBlack);
    EXPECT_EQ(At(23, 27), kBlack);
    EXPECT_EQ(At(12, 2), kBlack);
    EXPECT_EQ(At(12, 28), kField);
    EXPECT_EQ(At(10, 10), kField);
    EXPECT_EQ(At(0, 0), kField);
    EXPECT_EQ(At(23, 28), kField);
    // The block's own clear without a pen leaves its right column and its
    // bottom row as they were.
    EXPECT_EQ(At(24, 10), kRed);
    EXPECT_EQ(At(10, 29), kRed);
}

// The block starts at 166 - 10 = 156 and its red box covers columns 157 to 178. Column 168 is
// inside the playfield and turns red; column 165 is within the box too, but the clip set by the
// caller keeps it as it was.
TEST_F(BlockOnScreen, BlockAcrossThePlayfieldEdgeIsCutAtIt)
{
    block.m_nLeft = kPlayfield.left - 10;
    block.m_bCurrent = 1;
    block.m_nState = -1;
    block.m_nBlink = 3;
    Draw();  // count 4: red
    EXPECT_EQ(rig.screen->At(kPlayfield.left + 2, 110), kRed);
    EXPECT_NE(rig.screen->At(kPlayfield.left - 1, 110), kRed);
}

// Text colour and position by state, with the recording surface's extents
// (the stock font: 8 x 15 per byte).
TEST(DrawBlock, CharacterColourAndCentringFollowTheState)
{
    struct Case {
        int32_t state;
        int32_t current;
        Colour colour;
    } cases[] = {
        {0, 0, RGB(0, 255, 0)},    {1, 0, RGB(0, 64, 0)},       {-1, 0, RGB(128, 64, 0)},
        {0, 1, RGB(255, 255, 255)}, {-1, 1, RGB(255, 255, 255)},
    };
    // Being current overrides the state: the character is white for 0 and -1 alike. Otherwise
    // state 0 takes the text colour passed in, while 1 and -1 get other colours.
    for (const Case& c : cases) {
        QXCharBlock block;
        block.m_nLeft = 200;
        block.m_nTop = 100;
        block.m_nWidth = 25;
        block.m_nHeight = 30;
        block.m_szText[0] = 'q';
        block.m_nState = c.state;
        block.m_bCurrent = c.current;
        // Set beforehand because drawing clears it; starting from 0 would prove nothing.
        block.m_bSpare = 1;
        RecordingSurface surface{kClientSize};
        block.DrawBlock(kField, RGB(0, 255, 0), surface, 0, 0, false);
        const DrawCall* text = surface.log.FindText("q");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->state.textColour, c.colour) << "state " << c.state << " current " << c.current;
        // In integer division x is 200 + 17 / 2 = 208 and y is 100 + 15 / 2 - 1 = 106.
        EXPECT_EQ(text->a, 200 + (25 - 8) / 2);
        EXPECT_EQ(text->b, 100 + (30 - 15) / 2 - 1);
        EXPECT_EQ(block.m_bSpare, 0);
        EXPECT_EQ(surface.state.brush, Brush::Null());
    }
}

TEST(DrawBlock, OffsetPlacesTheCharacterInsteadOfCentring)
{
    QXCharBlock block;
    block.m_nLeft = 200;
    block.m_nTop = 100;
    block.m_nWidth = 25;
    block.m_nHeight = 30;
    block.m_szText[0] = 0xD6;
    block.m_szText[1] = 0xD0;
    RecordingSurface surface{kClientSize};
    block.DrawBlock(kField, RGB(0, 255, 0), surface, 3, 4, false);
    const DrawCall* text = surface.log.FindText("\xD6\xD0");
    ASSERT_NE(text, nullptr);
    // Centred, this two-byte character, 16 wide, would stand at 200 + 9 / 2 = 204; the offset of 3
    // puts it at 203.
    EXPECT_EQ(text->a, 203);
    EXPECT_EQ(text->b, 106);
}

struct PlayfieldStepDrawing : ::testing::Test {
    ViewRig rig;
    RecordingSurface surface{kClientSize};
    PlayfieldStepDrawing() { rig.LayOutRing(kPlayfield.bottom - 30); }
    std::vector<const DrawCall*> Texts() const { return surface.log.Calls(DrawOp::TextOut); }
};

TEST_F(PlayfieldStepDrawing, RedrawAllDrawsEveryBlockRowByRowAndClearsTheFlag)
{
    rig.doc->m_bRedrawAll = 1;
    rig.view->DrawPlayfield(surface, false);
    auto texts = Texts();
    // All 18 * 20 blocks are drawn, even though row 0 starts only 30 above the bottom edge and the
    // rows after it lie below the playfield. Cutting them off is left to the clip.
    ASSERT_EQ(texts.size(), 360u);
    // Row 0 first, column by column.
    EXPECT_EQ(texts[0]->a, 166 + 8);
    EXPECT_EQ(texts[19]->a, 166 + 19 * 25 + 8);
    // Rows carry the letters from 'a' on, so text 20 is the first block of row 1.
    EXPECT_EQ(texts[20]->text, "b");
    for (const DrawCall* t : texts) {
        EXPECT_EQ(t->state.clip, kPlayfield);
        EXPECT_EQ(t->state.bkMode, BkMode::Transparent);
        // The English group has no block font, so the surface's own font stays selected.
        EXPECT_TRUE(t->state.stockFont);
    }
    EXPECT_EQ(rig.doc->m_bRedrawAll, 0);
    // Each block clears its own area before its character is drawn, hence at least one rectangle
    // per block.
    EXPECT_TRUE(surface.log.Calls(DrawOp::Rectangle).size() >= 360u);
}

TEST_F(PlayfieldStepDrawing, ClampClearsThePlayfieldFirst)
{
    rig.doc->m_bRedrawAll = 1;
    rig.view->DrawPlayfield(surface, true);
    auto rectangles = surface.log.Calls(DrawOp::Rectangle);
    ASSERT_FALSE(rectangles.empty());
    // The clear has to be the first rectangle; any later it would wipe out blocks already drawn.
    EXPECT_EQ(rectangles[0]->AsRect(), kPlayfield);
    EXPECT_EQ(rectangles[0]->state.brush, Brush::Solid(kField));
    EXPECT_EQ(rectangles[0]->state.pen, Pen::Null());
}

// With m_bRedrawAll at 0, a step looks only at the block under m_nCurRow and m_nCurCol and draws
// it only if it is mistyped. That keeps the blink going while the rows stand still.
TEST_F(PlayfieldStepDrawing, BetweenMovesOnlyAMistypedCurrentBlockIsDrawn)
{
    rig.view->DrawPlayfield(surface, false);
    EXPECT_TRUE(Texts().empty());

    rig.doc->m_nCurRow = 2;
    rig.doc->m_nCurCol = 3;
    // The document's position picks the block to draw, and the block's own flag makes DrawBlock
    // treat it as current, so the two have to agree.
    rig.Block(2, 3).m_bCurrent = 1;
    rig.Block(2, 3).m_nState = -1;
    rig.Block(2, 3).m_nBlink = 10;
    rig.view->DrawPlayfield(surface, false);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "c");
    EXPECT_EQ(rig.Block(2, 3).m_nBlink, 11);
}

TEST_F(PlayfieldStepDrawing, PausedOrFrozenStepsDoNotAdvanceTheBlink)
{
    rig.Block(0, 0).m_nState = -1;
    rig.Block(0, 0).m_nBlink = 10;
    for (auto [paused, frozen] : {std::pair{1, 0}, std::pair{0, 1}}) {
        rig.doc->m_bPaused = paused;
        rig.doc->m_bFrozen = frozen;
        // Needed in each round, since DrawPlayfield clears it.
        rig.doc->m_bRedrawAll = 1;
        rig.view->DrawPlayfield(surface, false);
        EXPECT_EQ(rig.Block(0, 0).m_nBlink, 10);
    }
}

TEST_F(PlayfieldStepDrawing, ChineseGroupDrawsInTheBlockFont)
{
    rig.doc->m_nGroup = 1;
    // Assigning m_nGroup does not make the font; without this call the text would stay in the
    // stock font.
    rig.view->MakeBlockFont();
    rig.doc->m_bRedrawAll = 1;
    rig.view->DrawPlayfield(surface, false);
    const DrawCall* text = Texts().front();
    EXPECT_FALSE(text->state.stockFont);
    EXPECT_EQ(text->state.font.Face(), "\xB7\xC2\xCB\xCE_GB2312");
    EXPECT_EQ(text->state.font.height, 20);
    EXPECT_TRUE(surface.state.stockFont);  // the previous font is back
}

// The arguments index the blocks column by column, 18 to a column: 0 is row 0 of column 0, and 18
// is row 0 of column 1. The drawing goes to the host's client surface, so the view has to set the
// clip and the background mode itself.
TEST_F(PlayfieldStepDrawing, TwoBlockUpdateDrawsTheOldThenTheNewCurrentBlock)
{
    rig.Block(0, 0).m_bCurrent = 0;
    rig.Block(0, 0).m_nState = 1;
    rig.Block(0, 1).m_bCurrent = 1;
    rig.view->DrawTwoBlocks(0, 18);
    auto texts = rig.host.clientLog.Calls(DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->a, 166 + 8);
    EXPECT_EQ(texts[0]->state.textColour, RGB(0, 64, 0));
    EXPECT_EQ(texts[1]->a, 166 + 25 + 8);
    EXPECT_EQ(texts[1]->state.textColour, RGB(255, 255, 255));
    EXPECT_EQ(texts[1]->state.clip, kPlayfield);
    EXPECT_EQ(texts[1]->state.bkMode, BkMode::Transparent);
}

// After a step that drew every block, the next move shifts the picture and
// draws only what looks different (the ring's top row at the playfield's
// top: rows 0 to 15 lie wholly above its bottom edge, row 16 reaches below
// it, row 17 lies below it).
TEST_F(PlayfieldStepDrawing, AMoveShiftsThePictureAndDrawsOnlyWhatChanged)
{
    struct Case {
        const char* name;
        std::function<void(ViewRig&)> change;
        bool clamped;
        int32_t shift;      // the ShiftCells move up (0: none)
        size_t rowsMoved;   // rows in it
        std::string drawn;  // the characters drawn, in order
    };
    // Row 16 holds 'q'. The bottom edge cut it off in the first drawing, so its lower part was
    // never on the screen to be shifted, and it is drawn anew after each move.
    const std::string rowQ(20, 'q');
    // Moves the hidden rows as well, so that the distances between rows stay the same.
    const auto up = [](int32_t pixels) {
        return [pixels](ViewRig& rig) {
            for (QXCharBlock& block : rig.doc->m_blocks)
                block.m_nTop -= pixels;
        };
    };
    // Blocks whose look changed are drawn on top of the shift, in row order. A typed block in row
    // 3 adds one 'd'; moving the frame adds "aa", since both its old and its new place change.
    const Case cases[] = {
        {"one pixel up",             up(1),           false, 1,                             16,       rowQ                                       },
        {"two pixels up",            up(2),           false, 2,                             16,       rowQ                                       },
        {"no move",                  [](ViewRig&) {}, false, 0,                             0,        ""                                         },
        {"a block typed on the way",
         [&](ViewRig& rig) {
             up(1)(rig);
             rig.Block(3, 5).m_nState = 1;
         },                                           false, 1,                             16,       "d" + rowQ                                 },
        {"the frame moved on",
         [&](ViewRig& rig) {
             up(1)(rig);
             rig.Block(0, 0).m_bCurrent = 0;
             rig.Block(0, 1).m_bCurrent = 1;
             rig.doc->m_nCurCol = 1;
         },                                           false, 1,                             16,       "aa" + rowQ                                },
        {"one row moved further",
         [&](ViewRig& rig) {
             // Row 4 goes up by 2 in all and the others by 1. One ShiftCells call has a single
             // distance, so it carries the 15 rows that moved by 1, and row 4 is drawn as twenty
             // 'e'.
             up(1)(rig);
             ForRow(*rig.doc, 4, [](QXCharBlock& block) { block.m_nTop -= 1; });
         },                                           false, 1,                             15,       std::string(20,                              'e') + rowQ},
        {"a new colour scheme",
         [&](ViewRig& rig) {
             // Pixels in the old colours cannot be reused, so all the blocks are drawn.
             up(1)(rig);
             rig.view->OnKillFocus();
         },                     false,                                                  0,                                                      0,            "all"},
        {"a clamp",                          up(1),                                 true,        0, 0, "all"                                          },
        {"a repaint in between",
         [&](ViewRig& rig) {
             // The repaint draws over the picture that the first step left, so the next step has
             // nothing it may shift.
             RecordingSurface paint{kClientSize};
             rig.view->OnPaint(paint);
             up(1)(rig);
         },                    false,                                                  0,                                                       0,             "all"},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        rig.LayOutRing(kPlayfield.top);
        RecordingSurface first{kClientSize};
        rig.doc->m_bRedrawAll = 1;
        // Gives the view a picture to compare with. The change has to come after it, and the flag
        // has to be set again for the second step.
        rig.view->DrawPlayfield(first, false);
        c.change(rig);
        RecordingSurface surface{kClientSize};
        rig.doc->m_bRedrawAll = 1;
        rig.view->DrawPlayfield(surface, c.clamped);
        const auto shifts = surface.log.Calls(DrawOp::ShiftCells);
        std::string drawn;
        for (const std::string& text : surface.log.Texts())
            drawn += text;
        // Each block holds one byte here, so 360 characters mean that all of them were drawn.
        EXPECT_EQ(drawn.size() == 360 ? "all" : drawn, c.drawn) << c.name;
        ASSERT_EQ(shifts.size(), c.shift ? 1u : 0u) << c.name;
        if (c.shift) {
            // A negative distance moves the picture up.
            EXPECT_EQ(shifts[0]->a, -c.shift) << c.name;
            EXPECT_EQ(shifts[0]->rows.size(), c.rowsMoved) << c.name;
            // Spans give the place after the move: one pixel up takes row 0 from 4 to 3. They are
            // 29 high and 24 wide because that is what a block of 30 by 25 clears when it is drawn
            // without a pen.
            EXPECT_EQ(shifts[0]->rows[0], (Span{kPlayfield.top - c.shift, kPlayfield.top - c.shift + 29})) << c.name;
            ASSERT_EQ(shifts[0]->columns.size(), 20u);
            EXPECT_EQ(shifts[0]->columns[19], (Span{166 + 19 * 25, 166 + 19 * 25 + 24})) << c.name;
            EXPECT_EQ(shifts[0]->state.clip, kPlayfield);
        }
    }
}

// States only a damaged save file brings back: nothing is drawn outside the
// 360 blocks and nothing overflows.
TEST_F(PlayfieldStepDrawing, OutlandishSavedStateDrawsWithoutFault)
{
    // Drawing has to keep to the 18 by 20 blocks that exist; loops bounded by these two counts
    // would run far past them.
    rig.doc->m_nRows = 1000;
    rig.doc->m_nColumns = INT_MAX;
    rig.doc->m_nCurRow = -4;
    rig.doc->m_nCurCol = 400;
    QXCharBlock& odd = rig.Block(5, 5);
    odd.m_nLeft = INT_MAX;
    odd.m_nTop = INT_MIN;
    odd.m_nWidth = INT_MAX;
    odd.m_nHeight = INT_MIN;
    // Adding 1 to this would be signed overflow, which is undefined, so the count has to wrap to 0
    // without the addition.
    odd.m_nBlink = INT_MAX;
    odd.m_bCurrent = 1;
    odd.m_nState = -1;
    odd.m_szText[0] = odd.m_szText[1] = odd.m_szText[2] = 0xB0;  // no terminating zero
    rig.doc->m_bRedrawAll = 1;
    rig.view->DrawPlayfield(surface, false);
    EXPECT_EQ(Texts().size(), 360u);
    EXPECT_EQ(odd.m_nBlink, 0);
    rig.view->DrawPlayfield(surface, false);  // the current position is outside: nothing
    // Valid indices run from 0 to 359; these lie just outside at either end, and both are skipped.
    rig.view->DrawTwoBlocks(-1, 360);
    EXPECT_EQ(rig.host.clientLog.Calls(DrawOp::TextOut).size(), 0u);
}

}  // namespace

namespace {

// The place of the current block for the input method, and of the preedit
// box beside it, in the 670 x 516 client area.
TEST(InputMethodPlace, CurrentBlockStaysInsideThePlayfield)
{
    ViewRig rig;
    rig.LayOutRing(200);
    struct Case {
        const char* what;
        int32_t left, top, width;
        Rect place;
    } cases[] = {
        {"inside", 216, 200, 25, Rect{216, 200, 241, 230}},
        {"still below the playfield", 216, 600, 25, Rect{216, 482, 241, 512}},
        {"a saved block far away", INT32_MIN, INT32_MAX, 25, Rect{166, 482, 191, 512}},
        {"no size", 216, 200, 0, Rect{166, 4, 191, 34}},
    };
    // The block's rectangle is pushed back into the playfield, 166 to 666 by 4 to 512, and keeps
    // its size: a top of 600 becomes 512 - 30 = 482, and a far left becomes 166. A block without
    // width gives the playfield's first cell instead.
    for (const Case& c : cases) {
        QXCharBlock& block = rig.Block(0, 0);
        block.m_nLeft = c.left;
        block.m_nTop = c.top;
        block.m_nWidth = c.width;
        EXPECT_EQ(rig.view->CurrentBlockRect(), c.place) << c.what;
    }
    // A column that does not exist gives the same first cell, so the caller still gets a usable
    // rectangle.
    rig.doc->m_nCurCol = 99;  // outside the ring
    EXPECT_EQ(rig.view->CurrentBlockRect(), (Rect{166, 4, 191, 34}));
}

// The box rests on the top of the current row and is at least as high as a row: 26 becomes 30,
// giving 170 to 200, while 40 stays 40. At column 19 it would run from 166 + 19 * 25 = 641 to 701,
// past the client's 670, so it moves left to 610.
TEST(InputMethodPlace, PreeditBoxLeavesTheCurrentRowFree)
{
    ViewRig rig;
    rig.LayOutRing(200);
    const Rect client{0, 0, 670, 516};
    struct Case {
        const char* what;
        int32_t column, top;
        Size box;
        Rect place;
    } cases[] = {
        {"over the row above", 2, 200, Size{60, 26}, Rect{216, 170, 276, 200}},
        {"taller than a row", 2, 200, Size{60, 40}, Rect{216, 160, 276, 200}},
        {"moved left at the right edge", 19, 200, Size{60, 26}, Rect{610, 170, 670, 200}},
        {"below when the row is at the top", 0, 10, Size{60, 26}, Rect{166, 40, 226, 70}},
        {"wider than the client", 0, 200, Size{900, 26}, Rect{0, 170, 900, 200}},
    };
    // With the row at 10, a box above it would start at 10 - 30 = -20, so it goes below, from 40
    // to 70. A box wider than the client keeps its left edge at 0 and runs out on the right.
    for (const Case& c : cases) {
        rig.doc->m_nCurCol = c.column;
        for (int32_t column = 0; column < 20; ++column)
            rig.Block(0, column).m_nTop = c.top;
        const Rect place = rig.view->PreeditRect(c.box, client);
        EXPECT_EQ(place, c.place) << c.what;
        // Nothing of the current row lies under it.
        const Rect row{166, c.top, 666, c.top + 30};
        // Touching is allowed, because bottom edges are exclusive: a box ending at 200 leaves a
        // row starting at 200 free.
        EXPECT_TRUE(place.bottom <= row.top || place.top >= row.bottom) << c.what;
    }
}

}  // namespace
