// The recording doubles' own logic: made-up extents and text cells, state
// snapshots, scripted answers and the default image surfaces.
#include <gtest/gtest.h>

#include "platform/recording/RecordingHost.h"
#include "platform/recording/RecordingSurface.h"
#include "support/GeometryPrinters.h"

namespace {

TEST(RecordingSurface, RecordsTextCellsFromAlignmentAndMadeUpExtents)
{
    RecordingSurface surface{
        Size{200, 300}
    };
    surface.SetTextAlign(TextAlign::Right);
    // With right alignment x is the right edge: 7 bytes of 8 make 56, so the cell runs from 151 -
    // 56 = 95 to 151, and from 75 to 75 + 15 = 90.
    surface.TextOut(151, 75, "     -3");  // stock font: 8 x 15 per byte
    Font panel;
    panel.description.height = 17;
    panel.description.SetFace("Arial Black");
    surface.SelectFont(&panel);
    panel.description.height = 99;  // the font was realised when selected
    surface.SetTextAlign(TextAlign::Left);
    // Extents count bytes, not characters. A byte is half the font's height wide in integer
    // division, 17 / 2 = 8, so two bytes give 16 by 17; the later height of 99 plays no part.
    EXPECT_EQ(surface.GetTextExtent("\xD6\xD0"), (Size{16, 17}));
    surface.TextOut(10, 90, "GOT");

    const DrawCall* lost = surface.log.FindText("     -3");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->TextCell(), (Rect{95, 75, 151, 90}));
    const DrawCall* got = surface.log.FindText("GOT");
    ASSERT_NE(got, nullptr);
    // Left-aligned, three bytes of 8 run from 10 to 34, and the height of 17 takes 90 to 107.
    EXPECT_EQ(got->TextCell(), (Rect{10, 90, 34, 107}));
    EXPECT_EQ(got->state.font.Face(), "Arial Black");
    EXPECT_EQ(got->state.font.height, 17);
    EXPECT_EQ(surface.log.Texts(), (std::vector<std::string>{"     -3", "GOT"}));
}

TEST(RecordingSurface, SharedLogNumbersSurfacesAndDescribesCalls)
{
    // Surfaces sharing this log are numbered in the order they join it. The image is built between
    // the two but has no shared log, so it takes no number and the second surface is still #2.
    DrawLog log;
    RecordingSurface first(Size{670, 516}, &log);
    RecordingSurface image(Size{13, 23}, nullptr, 225);
    {
        // This surface is gone before the log is described; its calls remain because the log
        // belongs to the test. Its clip shows only in its own calls, not in the first surface's
        // rectangle.
        RecordingSurface second(Size{670, 516}, &log);
        Rect clip{166, 4, 666, 512};
        second.SetClipRect(&clip);
        second.BitBlt(32, 21, 13, 23, image);
    }
    first.SelectBrush(Brush::Solid(RGB(0, 128, 0)));
    first.SelectPen(Pen::Null());
    first.Rectangle(0, 0, 670, 516);
    EXPECT_EQ(log.Describe(),
              "#2 SetClipRect(166, 4, 666, 512)\n"
              "#2 BitBlt(32, 21, 13, 23) image 225 clip(166, 4, 666, 512)\n"
              "#1 SelectBrush (0,128,0)\n"
              "#1 SelectPen null\n"
              "#1 Rectangle(0, 0, 670, 516) brush (0,128,0) pen null\n");
    // Being the source of a BitBlt leaves no call in the image's own log.
    EXPECT_TRUE(image.log.calls.empty());
}

TEST(RecordingHost, AnswersFromScriptsThenDefaults)
{
    RecordingHost host;
    // A scripted answer serves one box. After that a yes/no box answers Yes and an OK box Ok.
    host.messageAnswers.push_back(MessageAnswer::No);
    EXPECT_EQ(host.MessageBox("a", MessageButtons::YesNo, MessageIcon::Question), MessageAnswer::No);
    EXPECT_EQ(host.MessageBox("b", MessageButtons::YesNo, MessageIcon::Question), MessageAnswer::Yes);
    EXPECT_EQ(host.MessageBox("c", MessageButtons::Ok, MessageIcon::Warning), MessageAnswer::Ok);
    ASSERT_EQ(host.messageBoxes.size(), 3u);
    EXPECT_EQ(host.messageBoxes[0].answer, MessageAnswer::No);

    host.nameAnswers.push_back(std::string("Wang"));
    // The first dialog uses up the scripted name; the second finds none and returns nullopt, yet
    // still counts as a dialog.
    EXPECT_EQ(host.AskName(), std::optional<std::string>("Wang"));
    EXPECT_EQ(host.AskName(), std::nullopt);
    EXPECT_EQ(host.nameDialogs, 2);

    int modalRuns = 0;
    // Set only now, so the earlier message boxes and name dialogs do not count towards the one run
    // expected.
    host.whileModal = [&] { ++modalRuns; };
    host.AskOpenFileName("x|*.ml||");
    EXPECT_EQ(modalRuns, 1);
}

TEST(RecordingHost, TracksRunningTimers)
{
    RecordingHost host;
    EXPECT_EQ(host.SetTimer(1, 100), 1);
    EXPECT_EQ(host.SetTimer(2, 200), 2);
    EXPECT_TRUE(host.KillTimer(1));
    EXPECT_FALSE(host.KillTimer(1));
    EXPECT_EQ(host.runningTimers, (std::map<int32_t, int32_t>{{2, 200}}));
    // A failing SetTimer returns 0 instead of the id and must not enter the timer as running.
    host.failTimers = true;
    EXPECT_EQ(host.SetTimer(1, 100), 0);
    EXPECT_FALSE(host.runningTimers.contains(1));
}

TEST(RecordingHost, DefaultSurfacesRecordIntoTheClientLogAndImagesHaveTheirSizes)
{
    RecordingHost host;
    // Each call gives a surface that lives for one statement, so the texts can only be found in
    // the host's log, in the order drawn.
    host.GetClientSurface()->TextOut(1, 2, "x");
    host.GetClientSurface()->TextOut(3, 4, "y");
    EXPECT_EQ(host.clientLog.Texts(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(host.LoadImage(250)->GetClientRect(), (Rect{0, 0, 143, 47}));
    EXPECT_EQ(host.LoadImage(12345), nullptr);
    // The id is noted even when no image comes back.
    EXPECT_EQ(host.loadedImages, (std::vector<int32_t>{250, 12345}));
}

}  // namespace
