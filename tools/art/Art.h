#pragma once
// The program's pictures, drawn from code: every image has the resource
// number the game loads it by and a short role shown on the contact sheet.
#include <QImage>
#include <QString>
#include <vector>

#include "platform/ResourceIds.h"

struct ArtImage {
    int id = 0;
    QString role;
    QImage image;
};

using ArtSet = std::vector<ArtImage>;

// The 24 clock images: bright and dim digits, the two blanks, the two frames.
ArtSet DrawClockImages();
// The maker's logo on the green and on the grey ground, and the about picture,
// at `scale` times their size (for screens of that pixel ratio).
ArtSet DrawLogoImages(int scale = 1);
// The two light bulbs of the score sheet and the program and document icons,
// at `scale` times their size.
ArtSet DrawIconImages(int scale = 1);
// The program and document icons at `pixels` x `pixels`, for the desktop's
// icon theme.
ArtSet DrawDesktopIcons(int pixels);
// The pointing hand and the arrow with the move sign.
ArtSet DrawCursorImages();

// One picture of every image of a set, each with its number and role, for
// the documentation.
QImage DrawContactSheet(const QString& title, const ArtSet& set);
