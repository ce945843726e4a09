/*
 * Checks what the view paints around and over the blocks: fonts, the colour scheme that follows
 * the focus, the background, the playfield's frame, and the texts for each game state. A test
 * builds a ViewRig, sets document fields directly and then calls the view's handlers. Where exact
 * coverage matters, pixels are read back from rig.screen, which needs Output::Pixels; elsewhere a
 * RecordingSurface logs each call with the pen, brush, font and clip in force at that moment.
 * OnSetFocus and OnKillFocus choose the colours for the next OnPaint or OnEraseBkgnd, so they have
 * to come first.
 */
#include <gtest/gtest.h>

#include "ViewRig.h"

namespace {

constexpr Colour kGreenField = RGB(0, 128, 0);
constexpr Colour kGreyField = RGB(128, 128, 128);

// The fonts are made in turn from one shared template, m_lfBanner, so it ends up holding only the
// last face and height while each font keeps its own description.
TEST(ViewConstruction, MakesTheFixedFontsFromTheTemplateAndNoBlockFont)
{
    ViewRig rig;
    const CMarluneView& view = *rig.view;
    const std::tuple<const Font*, const char*, int32_t> fonts[] = {
        {&view.m_fontHeading, "Arial Black", 30},
        {&view.m_fontPanel, "Arial Black", 17},
        {&view.m_fontSheetRow, "Arial Black", 17},
        {&view.m_fontSheetDate, "Arial", 15},
    };
    for (auto [font, face, height] : fonts) {
        EXPECT_EQ(font->description.Face(), face);
        EXPECT_EQ(font->description.height, height);
        EXPECT_EQ(font->description.charSet, 1);
        EXPECT_EQ(font->description.weight, 0);
    }
    EXPECT_EQ(view.m_lfBanner.Face(), "Arial");  // the last one written
    EXPECT_EQ(view.m_lfBanner.height, 15);
    EXPECT_EQ(view.BlockFont(), nullptr);
    // The label starts in the grey of the unfocused scheme although the view already counts as
    // active; OnSetFocus turns it white.
    EXPECT_EQ(view.m_crLabel, RGB(192, 192, 192));
    EXPECT_EQ(view.m_bActive, 1);
}

// MakeBlockFont writes a face and the height 20 into the document's m_logFont for each group here,
// but builds a Font only for group 1. Drawing code must therefore accept a null BlockFont().
TEST(BlockFont, FollowsTheGroupAndWritesItsFaceIntoTheDocument)
{
    struct Case {
        int32_t group;
        const char* face;
        bool made;
    } cases[] = {
        {1, "\xB7\xC2\xCB\xCE_GB2312", true},  // 仿宋_GB2312
        {0, "WST_Engl", false},
        {5, "WST_Engl", false},  // any other group draws as English
        {1, "\xB7\xC2\xCB\xCE_GB2312", true},
    };
    ViewRig rig;
    // One rig serves all the cases, so group 0 has to drop the font left by group 1, and the last
    // case has to make it again.
    for (const Case& c : cases) {
        rig.doc->m_nGroup = c.group;
        rig.view->MakeBlockFont();
        EXPECT_EQ(rig.doc->m_logFont.Face(), c.face);
        EXPECT_EQ(rig.doc->m_logFont.height, 20);
        ASSERT_EQ(rig.view->BlockFont() != nullptr, c.made) << "group " << c.group;
        if (c.made) {
            EXPECT_EQ(rig.view->BlockFont()->description, rig.doc->m_logFont);
        }
    }
}

TEST(FocusScheme, ColoursFollowTheFocusAndTheViewIsRepainted)
{
    ViewRig rig;
    CMarluneView& view = *rig.view;
    view.OnKillFocus();
    EXPECT_EQ(std::vector<Colour>({view.m_crField, view.m_crText, view.m_crLabel, view.m_crValue}),
              std::vector<Colour>({kGreyField, RGB(192, 192, 192), RGB(192, 192, 192), RGB(192, 192, 192)}));
    EXPECT_EQ(view.m_bActive, 0);
    view.OnSetFocus();
    EXPECT_EQ(std::vector<Colour>({view.m_crField, view.m_crText, view.m_crLabel, view.m_crValue}),
              std::vector<Colour>({kGreenField, RGB(0, 255, 0), RGB(255, 255, 255), RGB(255, 255, 0)}));
    EXPECT_EQ(view.m_bActive, 1);
    // No rectangle means the whole client area, and true asks for the erase. The erase matters
    // because the fill in OnPaint stops one column and one row short.
    const RecordingHost::Invalidation whole{std::nullopt, true};
    EXPECT_EQ(rig.host.invalidations, (std::vector<RecordingHost::Invalidation>{whole, whole}));
}

TEST(Repaint, FillsTheBackgroundAndFramesThePlayfieldInTheFocusColour)
{
    ViewRig rig{ViewRig::Output::Pixels};
    struct Case {
        bool active;
        Colour field;
        Colour frame;
    } cases[] = {{true, kGreenField, RGB(0, 64, 0)}, {false, kGreyField, RGB(0, 0, 0)}, {true, kGreenField, RGB(0, 64, 0)}};
    // The third case returns to the first scheme on the same screen, so leftovers of the grey
    // drawing would show.
    for (const Case& c : cases) {
        if (c.active)
            rig.view->OnSetFocus();
        else
            rig.view->OnKillFocus();
        auto surface = rig.screen->MakeSurface();
        rig.view->OnPaint(*surface);
        EXPECT_EQ(rig.view->m_rcPlayfield, kPlayfield);
        auto& s = *rig.screen;
        // The outline of (164, 2) to (668, 514): columns 164 and 667, rows 2
        // and 513.
        for (Point p : {Point{164, 300}, Point{667, 300}, Point{400, 2}, Point{400, 513}, Point{164, 2}, Point{667, 513}})
            EXPECT_EQ(s.At(p.x, p.y), c.frame) << p.x << "," << p.y;
        // Points on both sides of the frame must have the field colour, which pins the frame to a
        // width of one pixel: column 164 is frame, 165 is not.
        for (Point p : {Point{165, 300}, Point{666, 300}, Point{668, 300}, Point{400, 3}, Point{400, 512},
                        Point{400, 514}, Point{400, 1}, Point{0, 0}, Point{668, 514}, Point{160, 300},
                        Point{600, 500}})
            EXPECT_EQ(s.At(p.x, p.y), c.field) << p.x << "," << p.y;
        // The background fill without a pen leaves the last column and row
        // to the erase that precedes every repaint.
        EXPECT_EQ(s.At(669, 300), RGB(255, 255, 255));
        EXPECT_EQ(s.At(300, 515), RGB(255, 255, 255));
    }
}

// The playfield is 500 wide, 20 columns of 25, with a margin of 4 at the top, right and bottom;
// extra width goes to its left. Here right is 700 - 4 = 696, left is 696 - 500 = 196 and bottom is
// 600 - 4 = 596.
TEST(Repaint, PlayfieldRectangleComesFromTheClientArea)
{
    ViewRig rig;
    RecordingSurface surface(Size{700, 600});
    rig.view->OnPaint(surface);
    EXPECT_EQ(rig.view->m_rcPlayfield, (Rect{196, 4, 696, 596}));
    // The log keeps the order of drawing. The fill has to come first or it would cover the frame,
    // which is the playfield grown by 2 on each side.
    auto rectangles = surface.log.Calls(DrawOp::Rectangle);
    ASSERT_GE(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0]->AsRect(), (Rect{0, 0, 700, 600}));
    EXPECT_EQ(rectangles[0]->state.pen, Pen::Null());
    EXPECT_EQ(rectangles[1]->AsRect(), (Rect{194, 2, 698, 598}));
    EXPECT_EQ(rectangles[1]->state.pen, Pen::Solid(RGB(0, 64, 0)));
    EXPECT_EQ(rectangles[1]->state.brush, Brush::Solid(kGreenField));
    EXPECT_EQ(surface.state.pen, Pen::Null());
    EXPECT_EQ(surface.state.brush, Brush::Null());
}

// What the playfield shows by state, drawn in the playfield's clip after the
// status panel's labels.
TEST(Repaint, PlayfieldContentFollowsTheState)
{
    struct Case {
        const char* name;
        int32_t countdown, gameOver;
        const char* expected;  // a text drawn in the playfield, or nullptr for none
    } cases[] = {
        {"idle", 0, 0, "GROUP ENG"},
        {"countdown", 1, 0, nullptr},
        {"game over", 0, 1, "GAME OVER"},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        // The ring lies inside the playfield, so an empty result for the countdown means that the
        // blocks are held back, not that they are out of sight.
        rig.LayOutRing(kPlayfield.top);
        rig.doc->m_bCountdown = c.countdown;
        rig.doc->m_bGameOver = c.gameOver;
        rig.doc->m_nSeqTick = 30;
        RecordingSurface surface{kClientSize};
        rig.view->OnPaint(surface);
        // The status panel draws on the same surface, so the clip is what tells its texts from the
        // playfield's.
        std::vector<std::string> inPlayfield;
        for (const DrawCall* call : surface.log.Calls(DrawOp::TextOut))
            if (call->state.clip == kPlayfield)
                inPlayfield.push_back(call->text);
        if (c.expected) {
            EXPECT_NE(std::find(inPlayfield.begin(), inPlayfield.end(), c.expected), inPlayfield.end()) << c.name;
        } else {
            EXPECT_TRUE(inPlayfield.empty()) << c.name;
        }
        // A repaint during the game-over sequence is one step of it.
        EXPECT_EQ(rig.doc->m_nSeqTick, c.gameOver ? 31 : 30) << c.name;
    }
}

TEST(Repaint, PausedGameShowsThePauseBannerOverTheBlocks)
{
    ViewRig rig;
    rig.LayOutRing(kPlayfield.top);
    rig.doc->m_bRunning = 1;
    rig.doc->m_bPaused = 1;
    rig.doc->m_bFrozen = 1;
    RecordingSurface surface{kClientSize};
    rig.view->OnPaint(surface);
    const DrawCall* pause = surface.log.FindText("PAUSE");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->state.clip, kPlayfield);
    EXPECT_EQ(pause->state.textColour, RGB(255, 0, 0));
    EXPECT_EQ(surface.log.Texts().back(), "PAUSE");  // after everything else
}

TEST(EraseBackground, FillsTheClipBoxWithTheFieldColour)
{
    ViewRig rig;
    // A fresh view paints green; going grey first shows that the erase uses the current scheme.
    rig.view->OnKillFocus();
    RecordingSurface surface{kClientSize};
    // The clip is smaller than the client area, to show that the fill takes its extent from the
    // clip box.
    const Rect area{10, 20, 300, 200};
    surface.SetClipRect(&area);
    const Brush before = surface.state.brush;
    // A true result tells Windows that the background is done, so it does no erasing of its own.
    EXPECT_TRUE(rig.view->OnEraseBkgnd(surface));
    auto fills = surface.log.Calls(DrawOp::PatBlt);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->AsRect(), area);
    EXPECT_EQ(fills[0]->state.brush, Brush::Solid(kGreyField));
    EXPECT_EQ(surface.state.brush, before);
}

}  // namespace
