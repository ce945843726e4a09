// Draws the program's images and writes each as <id>.raw into the directory
// given, and as <id>@2x.raw at twice the size for screens of pixel ratio 2
// (the pointers have only their own size), in the form the program embeds
// (platform/qt/RawImage.h, in the format of the image's kind). With --sheets
// DIR it also writes a contact sheet of each set there; with --desktop-icons
// 16,32,... the program and document icons at those sizes too, as
// <id>-<size>px.png for the desktop's icon theme.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "Art.h"
#include "platform/ImageSizes.h"
#include "platform/qt/RawImage.h"

namespace {

// The pixel-by-pixel images at twice their size, every pixel a 2 x 2 square,
// so they stay as crisp as they were drawn.
ArtSet Doubled(ArtSet set)
{
    for (ArtImage& art : set)
        art.image = art.image.scaled(art.image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return set;
}

bool WriteRawImage(const QString& path, const ArtImage& art)
{
    const std::optional<ImageInfo> info = FindImageInfo(art.id);
    if (!info)
        return false;
    const QByteArray bytes = ToRawImage(art.image, ImageFormatFor(info->kind));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Each image of the set as <id><suffix>.raw, or as <id><suffix>.png.
bool WriteSet(const QDir& out, const ArtSet& set, const char* suffix, bool raw)
{
    for (const ArtImage& art : set) {
        const QString path = out.filePath(QString("%1%2.%3").arg(art.id).arg(suffix).arg(raw ? "raw" : "png"));
        if (!(raw ? WriteRawImage(path, art) : art.image.save(path, "PNG"))) {
            std::fprintf(stderr, "marlune-art: cannot write image %d%s\n", art.id, suffix);
            return false;
        }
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
        if (!WriteSet(out, s.set, "", true) || !WriteSet(out, s.doubled, "@2x", true))
            return 1;
    // The icons for the desktop, <id>-<size>px.png.
    for (int pixels : iconSizes)
        if (!WriteSet(out, DrawDesktopIcons(pixels), qPrintable(QString("-%1px").arg(pixels)), false))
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
