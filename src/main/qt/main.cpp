// The game's entry point: checks that there is a display, sets up Qt with its
// Chinese translations, and hands over to the application shell.
#include <QApplication>
#include <QTranslator>
#include <csignal>
#include <cstdio>

#include "app/MarluneApp.h"
#include "shell/qt/AppShell.h"
#include "shell/qt/DisplayCheck.h"

int main(int argc, char** argv)
{
    if (!HasDisplay(ReadDisplayEnvironment(argc, argv))) {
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
