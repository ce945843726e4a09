// The watch on the display connection: Qt's line about a broken Wayland
// connection runs the loss's handler once, on the GUI thread; other
// messages pass through to Qt's output untouched.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "shell/qt/DisplayLoss.h"

namespace {

TEST(DisplayLoss, TheBrokenConnectionsLineRunsTheHandlerOnce)
{
    int runs = 0;
    WatchDisplayConnection([&runs] { ++runs; });
    qWarning("The Wayland connection broke. Did the Wayland compositor die?");
    qWarning("The Wayland connection experienced a fatal error: Protocol error");
    EXPECT_EQ(runs, 1);
    WatchDisplayConnection({});
}

TEST(DisplayLoss, OtherMessagesAndASecondWatchRunNothing)
{
    int first = 0, second = 0;
    WatchDisplayConnection([&first] { ++first; });
    WatchDisplayConnection([&second] { ++second; });
    qWarning("QSocketNotifier: Invalid socket specified");
    qInfo("The Wayland connection broke, as an information only");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    WatchDisplayConnection({});
    qWarning("The Wayland connection broke. Did the Wayland compositor die?");
    EXPECT_EQ(second, 0);
}

}  // namespace
