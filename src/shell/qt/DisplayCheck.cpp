/*
 * Decides, before Qt starts, whether a window could be opened. ReadDisplayEnvironment gathers the
 * settings into one structure, PlatformsToTry turns that into an ordered list of plug-in names,
 * and HasDisplay walks the list until one entry passes. The Wayland and X11 probes open a real
 * connection and close it again straight away, so nothing is kept between calls.
 */
#include "shell/qt/DisplayCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// An unset variable and one set to nothing both come back as an empty string, so callers only test
// for empty.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Lowercase(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// With a start position of 0, rfind can only match at the beginning and does not search the rest
// of the text.
bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

}  // namespace

DisplayEnvironment ReadDisplayEnvironment(int argc, char** argv)
{
    DisplayEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                   Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"),
                                   Variable("XDG_RUNTIME_DIR"), Variable("XDG_SESSION_TYPE")};
    // Qt takes these from the command line before the environment, with one
    // dash or two.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string argument = argv[i];
        if (StartsWith(argument, "--"))
            argument.erase(0, 1);
        if (argument == "-platform")
            environment.platform = argv[++i];
        else if (argument == "-display")
            environment.display = argv[++i];
    }
    return environment;
}

std::vector<std::string> PlatformsToTry(const DisplayEnvironment& environment)
{
    if (environment.platform.empty()) {
        if (!environment.waylandDisplay.empty() || environment.sessionType == "wayland")
            return {"wayland", "xcb"};
        return {"xcb"};
    }
    std::vector<std::string> platforms;
    size_t start = 0;
    // With "xcb;" the second pass starts at 4, equal to the size, finds an empty entry that is
    // dropped, and moves start to 5, which ends the loop. A list of separators alone gives an
    // empty result, for which HasDisplay returns false.
    while (start <= environment.platform.size()) {
        size_t end = environment.platform.find(';', start);
        if (end == std::string::npos)
            end = environment.platform.size();
        // "name:argument,...": the arguments are the plug-in's own.
        const std::string entry = environment.platform.substr(start, end - start);
        const std::string name = Lowercase(entry.substr(0, entry.find(':')));
        if (!name.empty())
            platforms.push_back(name);
        start = end + 1;
    }
    return platforms;
}

bool WaylandAnswers(const DisplayEnvironment& environment)
{
    // A connection handed down by the compositor is taken as it is.
    if (!environment.waylandSocket.empty())
        return true;
    // The socket's name, and where a name that is not a path lives, as the
    // Wayland client library finds them.
    const std::string name = environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
    std::string path = name;
    if (name.front() != '/') {
        if (!StartsWith(environment.runtimeDir, "/"))
            return false;
        path = environment.runtimeDir + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating zero, which the memcpy below copies too.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

bool XServerAnswers(const DisplayEnvironment& environment)
{
    if (environment.display.empty())
        return false;
    xcb_connection_t* connection = xcb_connect(environment.display.c_str(), nullptr);
    // xcb_connect returns a connection object even on failure, so the error is asked for
    // separately and the object is released either way.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool HasDisplay(const DisplayEnvironment& environment)
{
    for (const std::string& platform : PlatformsToTry(environment)) {
        if (platform == "xcb") {
            if (XServerAnswers(environment))
                return true;
        } else if (StartsWith(platform, "wayland")) {
            if (WaylandAnswers(environment))
                return true;
        } else {
            return true;
        }
    }
    return false;
}
