// Draws the program's images and writes each as <id>.png into the directory
// given. With --sheets DIR it also writes a contact sheet of each set there.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "Art.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--sheets")) {
        std::fprintf(stderr, "usage: marlune-art OUTPUT_DIR [--sheets SHEET_DIR]\n");
        return 2;
    }

    const struct {
        const char* name;
        const char* title;
        ArtSet set;
    } sets[] = {
        {"clock", "Clock: bright digits, dim digits, blanks, frames", DrawClockImages()},
        {"logos", "Maker's logo (active, inactive) and about picture", DrawLogoImages()},
        {"icons", "Light bulbs and icons", DrawIconImages()},
        {"cursors", "Pointers", DrawCursorImages()},
    };

    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "marlune-art: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const auto& s : sets)
        for (const ArtImage& art : s.set)
            if (!art.image.save(out.filePath(QString("%1.png").arg(art.id)), "PNG")) {
                std::fprintf(stderr, "marlune-art: cannot write image %d\n", art.id);
                return 1;
            }

    if (args.size() == 4) {
        const QDir sheets(args[3]);
        QDir().mkpath(sheets.path());
        for (const auto& s : sets)
            if (!DrawContactSheet(s.title, s.set).save(sheets.filePath(QString("art-%1.png").arg(s.name)), "PNG")) {
                std::fprintf(stderr, "marlune-art: cannot write the %s sheet\n", s.name);
                return 1;
            }
    }
    return 0;
}
