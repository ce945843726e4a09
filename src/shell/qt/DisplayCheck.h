#pragma once
// Whether Qt will find a display to open the game's window on, asked before
// Qt starts: where Qt finds none it aborts, so the program says what is
// missing instead. The rules are Qt's: each platform plug-in of its list in
// turn, an X display or a Wayland socket counting only when it answers.
#include <string>
#include <vector>

// What Qt reads to choose its platform, read once so that tests can set it.
struct DisplayEnvironment {
    std::string platform{};        // QT_QPA_PLATFORM, or the -platform argument
    std::string display{};         // DISPLAY, or the -display argument
    std::string waylandDisplay{};  // WAYLAND_DISPLAY
    std::string waylandSocket{};   // WAYLAND_SOCKET (a connection handed down)
    std::string runtimeDir{};      // XDG_RUNTIME_DIR
    std::string sessionType{};     // XDG_SESSION_TYPE
};

DisplayEnvironment ReadDisplayEnvironment(int argc, char** argv);

// The platform plug-ins Qt tries, in its order, without their arguments:
// QT_QPA_PLATFORM's list, or else Wayland (when the session is one) and X11.
std::vector<std::string> PlatformsToTry(const DisplayEnvironment& environment);

// Whether the Wayland compositor that Qt would connect to accepts a
// connection; whether the X server does.
bool WaylandAnswers(const DisplayEnvironment& environment);
bool XServerAnswers(const DisplayEnvironment& environment);

// Whether one of the platforms to try finds its display. Platforms other
// than X11 and Wayland (offscreen, vnc, ...) bring their own.
bool HasDisplay(const DisplayEnvironment& environment);
