// The game's entry point: checks that there is a display, sets up Qt with its
// Chinese translations, and hands over to the application shell.
#include <QApplication>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "shell/qt/AppShell.h"
#include "app/MarluneApp.h"

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether Qt will find a display to open its window on. Without one Qt
// would abort, so the program says what is missing instead.
bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool wantsX11 = platform && std::strncmp(platform, "xcb", 3) == 0;
    const bool wantsWayland = platform && std::strncmp(platform, "wayland", 7) == 0;
    if (platform && *platform && !wantsX11 && !wantsWayland)
        return true;  // offscreen, vnc, ...: Qt brings its own display
    if (!wantsX11 && IsSet("WAYLAND_DISPLAY"))
        return true;
    if (wantsWayland || !IsSet("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay()) {
        std::fputs("marlune: no display to open the game window on (set DISPLAY or WAYLAND_DISPLAY to a running "
                   "desktop)\n",
                   stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QTranslator translator;
    SetUpApplication(translator);

    const QStringList arguments = QApplication::arguments();
    const QString file = arguments.size() > 1 ? arguments.at(1) : QString();

    // A write past a file-size limit then fails as a write (and the save
    // says so) instead of ending the program part way through a save.
    std::signal(SIGXFSZ, SIG_IGN);

    AppShell shell(theApp);
    if (!shell.InitInstance(file)) {
        if (shell.m_bClosed)
            return shell.m_nExitStatus;
        std::fprintf(stderr, "marlune: cannot open %s\n", file.toLocal8Bit().constData());
        return 1;
    }
    const int status = application.exec();
    return status != 0 ? status : shell.m_nExitStatus;
}
