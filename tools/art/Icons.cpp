// The score sheet's light bulbs and the program's two icons, 32 x 32 with
// transparent surroundings; the icons also at the desktop's sizes.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "Art.h"

namespace {

// Paints bulbs and icons as vector shapes on a grid of this many units a side, with the painter
// scaled so that the same coordinates serve any output size. A bulb is built from back to front:
// glow and rays if lit, then glass, filament, highlight and base. Both icons share one keyboard
// routine, which fits its keys to the width of the body it is given.
constexpr int kIconSize = 32;

QImage Transparent(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The glass of the bulb: a round top narrowing into a neck.
QPainterPath BulbGlass()
{
    // The left curve ends at (7, 11.5), the leftmost point of a circle of radius 9 around (16,
    // 11.5). The arc must start there, at 180 degrees, or arcTo would add a joining line. Its
    // negative sweep runs clockwise over the top to (25, 11.5), where the right curve begins.
    QPainterPath path;
    path.moveTo(12.5, 22);
    path.cubicTo(12.5, 18.5, 7, 16.5, 7, 11.5);
    path.arcTo(QRectF(7, 2.5, 18, 18), 180, -180);
    path.cubicTo(25, 16.5, 19.5, 18.5, 19.5, 22);
    path.closeSubpath();
    return path;
}

void DrawBulbBase(QPainter& p)
{
    p.setPen(QPen(QColor(70, 70, 70), 1));
    for (int i = 0; i < 3; ++i) {
        QLinearGradient metal(12, 0, 20, 0);
        metal.setColorAt(0, QColor(150, 150, 150));
        metal.setColorAt(0.4, QColor(235, 235, 235));
        metal.setColorAt(1, QColor(120, 120, 120));
        p.setBrush(metal);
        // The three rings are stacked without gaps, from y 22.5 to 30; the tip drawn afterwards
        // overlaps the last one by half a unit.
        p.drawRoundedRect(QRectF(12.5, 22.5 + i * 2.5, 7, 2.5), 1, 1);
    }
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(14.5, 29.5, 3, 2));
}

QImage Bulb(bool lit, int scale)
{
    QImage image = Transparent(kIconSize * scale);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);

    if (lit) {
        // A soft yellow glow and short rays around the glass.
        QRadialGradient glow(16, 11.5, 15);
        glow.setColorAt(0, QColor(255, 255, 160, 200));
        glow.setColorAt(0.6, QColor(255, 230, 60, 90));
        glow.setColorAt(1, QColor(255, 220, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        // The circle has the gradient's centre and radius, so the glow has faded to nothing at its
        // edge.
        p.drawEllipse(QRectF(1, -3.5, 30, 30));
        p.setPen(QPen(QColor(255, 200, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
        // With y pointing down, negative angles lie above the centre; the lower side is left out
        // because the neck is there. Angle 0 gives a ray from x 27.5 to 30.5, starting 2.5 units
        // outside the glass.
        for (int angle : {-150, -120, -90, -60, -30, 0, 180}) {
            const double a = angle * M_PI / 180;
            p.drawLine(QPointF(16 + 11.5 * std::cos(a), 11.5 + 11.5 * std::sin(a)),
                       QPointF(16 + 14.5 * std::cos(a), 11.5 + 14.5 * std::sin(a)));
        }
    }

    QRadialGradient glass(13, 8, 14);
    if (lit) {
        glass.setColorAt(0, QColor(255, 255, 235));
        glass.setColorAt(0.45, QColor(255, 240, 90));
        glass.setColorAt(1, QColor(245, 190, 0));
    } else {
        glass.setColorAt(0, QColor(250, 250, 250));
        glass.setColorAt(0.5, QColor(205, 210, 215));
        glass.setColorAt(1, QColor(150, 155, 160));
    }
    p.setBrush(glass);
    p.setPen(QPen(lit ? QColor(190, 130, 0) : QColor(95, 95, 100), 1));
    p.drawPath(BulbGlass());

    // The filament, glowing white in the lit bulb.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit ? QColor(255, 255, 255) : QColor(110, 100, 90), 1.1));
    QPainterPath filament;
    filament.moveTo(14, 21);
    filament.lineTo(14, 14);
    filament.lineTo(15, 12);
    filament.lineTo(16, 14);
    filament.lineTo(17, 12);
    filament.lineTo(18, 14);
    filament.lineTo(18, 21);
    // The path is open, and a brush would fill it as if closed, hence the NoBrush above.
    p.drawPath(filament);

    // A highlight on the glass.
    p.setPen(QPen(QColor(255, 255, 255, lit ? 230 : 200), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from the right: this runs
    // from 110 to 170 degrees, along the upper left of the glass.
    p.drawArc(QRectF(9.5, 5, 12, 12), 110 * 16, 60 * 16);

    DrawBulbBase(p);
    return image;
}

// A keyboard seen from above: a dark body with three rows of light keys and
// a space bar.
void DrawKeyboard(QPainter& p, QRectF body)
{
    QLinearGradient shell(body.topLeft(), body.bottomLeft());
    shell.setColorAt(0, QColor(80, 86, 92));
    shell.setColorAt(1, QColor(40, 44, 48));
    p.setPen(QPen(QColor(20, 22, 24), 1));
    p.setBrush(shell);
    p.drawRoundedRect(body, 2.5, 2.5);

    // Eight keys fill the width between margins of 2: a body 29 wide gives 3.125, one 16 wide
    // gives 1.5. The body's height plays no part, so it must leave room for four rows; the 16-wide
    // keyboard needs 8.9 of its 9 units.
    const qreal key = (body.width() - 4) / 8.0;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        const qreal y = body.top() + 2 + row * (key + 0.5);
        // The middle row has one key fewer and starts half a key further in, so it stays centred
        // and its key 3, the green one, sits on the body's centre line.
        const int keys = row == 1 ? 7 : 8;
        const qreal x0 = body.left() + 2 + (row == 1 ? key / 2 : 0);
        for (int k = 0; k < keys; ++k) {
            const bool marked = row == 1 && (k == 3);
            p.setBrush(marked ? QColor(0, 200, 0) : QColor(235, 238, 240));
            p.drawRoundedRect(QRectF(x0 + k * key + 0.4, y, key - 0.8, key - 0.6), 0.8, 0.8);
        }
    }
    const qreal y = body.top() + 2 + 3 * (key + 0.5);
    p.setBrush(QColor(235, 238, 240));
    // Two key widths are left free on either side of the four-key bar.
    p.drawRoundedRect(QRectF(body.left() + 2 + 2 * key, y, 4 * key, key - 0.6), 0.8, 0.8);
}

// The icons are drawn on a 32 x 32 grid scaled to `pixels`.
QImage ProgramIcon(int pixels)
{
    QImage image = Transparent(pixels);
    QPainter p(&image);
    // The division must be in floating point: 48 pixels give a factor of 1.5, where whole numbers
    // would give 1.
    p.scale(pixels / qreal(kIconSize), pixels / qreal(kIconSize));
    p.setRenderHint(QPainter::Antialiasing);
    DrawKeyboard(p, QRectF(1.5, 8.5, 29, 17));
    return image;
}

// A page with a folded corner and a small keyboard on it.
QImage DocumentIcon(int pixels)
{
    QImage image = Transparent(pixels);
    QPainter p(&image);
    p.scale(pixels / qreal(kIconSize), pixels / qreal(kIconSize));
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    page.moveTo(5.5, 1.5);
    page.lineTo(20.5, 1.5);
    page.lineTo(27.5, 8.5);
    page.lineTo(27.5, 30.5);
    page.lineTo(5.5, 30.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // Only two sides are stroked; the fill closes the triangle along the slanted edge, which the
    // page outline has already drawn.
    QPainterPath fold;
    fold.moveTo(20.5, 1.5);
    fold.lineTo(20.5, 8.5);
    fold.lineTo(27.5, 8.5);
    p.setBrush(QColor(210, 210, 210));
    p.drawPath(fold);
    p.setPen(QPen(QColor(0, 150, 0), 1.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(9, 7 + i * 3.5), QPointF(i == 0 ? 17 : 23, 7 + i * 3.5));
    DrawKeyboard(p, QRectF(8.5, 18.5, 16, 9));
    return image;
}

}  // namespace

ArtSet DrawIconImages(int scale)
{
    return {
        {kImageLitBulb, "bulb, lit", Bulb(true, scale)},
        {kImageUnlitBulb, "bulb, unlit", Bulb(false, scale)},
        {kImageProgramIcon, "program icon", ProgramIcon(kIconSize * scale)},
        {kImageDocumentIcon, "document icon", DocumentIcon(kIconSize * scale)},
    };
}

// Uses the same resource numbers as the set above, without the bulbs, and takes a side length in
// pixels instead of a factor.
ArtSet DrawDesktopIcons(int pixels)
{
    return {
        {kImageProgramIcon, "program icon", ProgramIcon(pixels)},
        {kImageDocumentIcon, "document icon", DocumentIcon(pixels)},
    };
}
