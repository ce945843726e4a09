// Draws the program's images and writes each as <id>.png into the directory
// given, and as <id>@2x.png at twice the size for screens of pixel ratio 2
// (the pointers have only their own size). With --sheets DIR it also writes
// a contact sheet of each set there; with --desktop-icons 16,32,... the
// program and document icons at those sizes too, as <id>-<size>px.png.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "Art.h"

namespace {

// The pixel-by-pixel images at twice their size, every pixel a 2 x 2 square,
// so they stay as crisp as they were drawn.
ArtSet Doubled(ArtSet set)
{
    for (ArtImage& art : set)
        art.image = art.image.scaled(art.image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return set;
}

bool WriteSet(const QDir& out, const ArtSet& set, const char* suffix)
{
    for (const ArtImage& art : set)
        if (!art.image.save(out.filePath(QString("%1%2.png").arg(art.id).arg(suffix)), "PNG")) {
            std::fprintf(stderr, "marlune-art: cannot write image %d%s\n", art.id, suffix);
            return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString sheetDir;
    QList<int> iconSizes;
    bool usage = args.size() < 2 || args.size() % 2 != 0;
    for (qsizetype i = 2; !usage && i + 1 < args.size(); i += 2) {
        if (args[i] == "--sheets") {
            sheetDir = args[i + 1];
        } else if (args[i] == "--desktop-icons") {
            for (const QString& size : args[i + 1].split(u',')) {
                const int pixels = size.toInt();
                usage = usage || pixels <= 0;
                iconSizes << pixels;
            }
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr, "usage: marlune-art OUTPUT_DIR [--sheets SHEET_DIR] [--desktop-icons SIZE,...]\n");
        return 2;
    }

    const ArtSet clock = DrawClockImages();
    const struct {
        const char* name;
        const char* title;
        ArtSet set;
        ArtSet doubled;  // empty: no @2x images
    } sets[] = {
        {"clock", "Clock: bright digits, dim digits, blanks, frames", clock, Doubled(clock)},
        {"logos", "Maker's logo (active, inactive) and about picture", DrawLogoImages(), DrawLogoImages(2)},
        {"icons", "Light bulbs and icons", DrawIconImages(), DrawIconImages(2)},
        {"cursors", "Pointers", DrawCursorImages(), {}},
    };

    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "marlune-art: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const auto& s : sets)
        if (!WriteSet(out, s.set, "") || !WriteSet(out, s.doubled, "@2x"))
            return 1;
    // The icons for the desktop, <id>-<size>px.png.
    for (int pixels : iconSizes)
        if (!WriteSet(out, DrawDesktopIcons(pixels), qPrintable(QString("-%1px").arg(pixels))))
            return 1;

    if (!sheetDir.isEmpty()) {
        const QDir sheets(sheetDir);
        QDir().mkpath(sheets.path());
        for (const auto& s : sets)
            if (!DrawContactSheet(s.title, s.set).save(sheets.filePath(QString("art-%1.png").arg(s.name)), "PNG")) {
                std::fprintf(stderr, "marlune-art: cannot write the %s sheet\n", s.name);
                return 1;
            }
    }
    return 0;
}
