// The display check before Qt starts: Qt's list of platforms, and a Wayland
// socket that counts only when a compositor answers on it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "shell/qt/DisplayCheck.h"

namespace {

struct PlatformCase {
    const char* name;
    DisplayEnvironment environment;
    std::vector<std::string> platforms;
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

class QtPlatformList : public testing::TestWithParam<PlatformCase> {};

TEST_P(QtPlatformList, IsTriedInQtsOrder) { EXPECT_EQ(PlatformsToTry(GetParam().environment), GetParam().platforms); }

INSTANTIATE_TEST_SUITE_P(
    Environments, QtPlatformList,
    testing::Values(
        PlatformCase{
            "NothingSetIsX11", {    },
             {"xcb"}
},
        PlatformCase{"WaylandDisplayFirstThenX11", {.waylandDisplay = "wayland-1"}, {"wayland", "xcb"}},
        PlatformCase{"WaylandSessionFirstThenX11", {.sessionType = "wayland"}, {"wayland", "xcb"}},
        PlatformCase{"X11SessionIsX11", {.display = ":0", .sessionType = "x11"}, {"xcb"}},
        PlatformCase{"ListAsGiven", {.platform = "wayland;xcb"}, {"wayland", "xcb"}},
        PlatformCase{"ArgumentsAndCaseDropped", {.platform = "xcb:foo=1;Wayland-EGL"}, {"xcb", "wayland-egl"}},
        PlatformCase{"EmptyEntriesSkipped", {.platform = ";offscreen;"}, {"offscreen"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A directory with a socket a compositor listens on ("live") and one that
// was left behind by a compositor that is gone ("stale").
struct Sockets {
    QTemporaryDir dir;
    int listener = -1;

    Sockets()
    {
        listener = Bind("live");
        listen(listener, 4);
        close(Bind("stale"));
    }
    ~Sockets() { close(listener); }

    std::string Path(const char* name) const { return dir.path().toStdString() + "/" + name; }

    int Bind(const char* name) const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = Path(name);
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return fd;
    }
};

struct DisplayCase {
    const char* name;
    DisplayEnvironment environment;  // "@" in runtimeDir or waylandDisplay: the sockets' directory
    bool found;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayFound : public testing::TestWithParam<DisplayCase> {
protected:
    Sockets sockets;

    DisplayEnvironment Environment() const
    {
        DisplayEnvironment environment = GetParam().environment;
        for (std::string* value : {&environment.runtimeDir, &environment.waylandDisplay})
            if (!value->empty() && value->front() == '@')
                value->replace(0, 1, sockets.dir.path().toStdString());
        return environment;
    }
};

TEST_P(DisplayFound, OnlyWhereAPlatformOfTheListAnswers) { EXPECT_EQ(HasDisplay(Environment()), GetParam().found); }

// No X server answers in these tests: DISPLAY names one that is not there.
constexpr const char* kNoXServer = ":65000";

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayFound,
    testing::Values(
        DisplayCase{
            "WaylandFirstFallsBackToNothing", {.platform = "wayland;xcb", .display = kNoXServer},
             false
},
        DisplayCase{"X11FirstThenTheCompositor",
                    {.platform = "xcb;wayland", .waylandDisplay = "live", .runtimeDir = "@"},
                    true},
        DisplayCase{
            "CompositorOnItsSocket", {.platform = "wayland", .waylandDisplay = "live", .runtimeDir = "@"}, true},
        DisplayCase{"SocketNamedByItsPath", {.platform = "wayland", .waylandDisplay = "@/live"}, true},
        DisplayCase{"StaleSocket", {.platform = "wayland", .waylandDisplay = "stale", .runtimeDir = "@"}, false},
        DisplayCase{"NoSocketOfThatName", {.platform = "wayland", .waylandDisplay = "gone", .runtimeDir = "@"}, false},
        DisplayCase{"NoRuntimeDirectory", {.platform = "wayland", .waylandDisplay = "live"}, false},
        DisplayCase{"DefaultSocketName", {.platform = "wayland", .runtimeDir = "@"}, false},
        DisplayCase{"ConnectionHandedDown", {.platform = "wayland", .waylandSocket = "5"}, true},
        DisplayCase{"StaleWaylandDisplayWithoutX11",
                    {.display = kNoXServer, .waylandDisplay = "stale", .runtimeDir = "@"},
                    false},
        DisplayCase{"CompositorByDefault", {.waylandDisplay = "live", .runtimeDir = "@"}, true},
        DisplayCase{"NoDisplayAtAll", {}, false},
        DisplayCase{"OwnDisplayOfThePlugIn", {.platform = "offscreen"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
