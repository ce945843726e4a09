// The maker's logo (a badge with a key cap and the maker's name, on the
// panel's ground, inside the area that acts as a link) and the about box's
// picture (the program's name on a row of key caps, the maker's mark below).
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Art.h"

namespace {

const char* const kMaker = "Zelvo";
const char* const kProgram = "MARLUNE";

struct LogoColours {
    QColor ground;
    QColor badgeTop, badgeBottom;
    QColor badgeEdge;
    QColor name;
    QColor nameShadow;
    QColor capFace, capSide;
    QColor capLetter;
    QColor tagline;
};

const LogoColours kGreenLogo{QColor(0, 128, 0),      QColor(0, 112, 0),     QColor(0, 76, 0),
                             QColor(150, 230, 150),  QColor(255, 255, 0),   QColor(0, 40, 0),
                             QColor(246, 252, 246),  QColor(170, 206, 170), QColor(0, 120, 0),
                             QColor(200, 245, 200)};
const LogoColours kGreyLogo{QColor(128, 128, 128),   QColor(116, 116, 116), QColor(88, 88, 88),
                            QColor(212, 212, 212),   QColor(226, 226, 226), QColor(60, 60, 60),
                            QColor(236, 236, 236),   QColor(180, 180, 180), QColor(110, 110, 110),
                            QColor(210, 210, 210)};

QFont HeavyFont(int pixelSize)
{
    QFont font("Lato", 10, QFont::Black);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont LightFont(int pixelSize, int letterSpacing = 0)
{
    QFont font("Lato", 10, QFont::Bold);
    font.setPixelSize(pixelSize);
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// A key cap seen from above: a darker side below a rounded face, with its
// letter centred on the face.
void DrawKeyCap(QPainter& p, QRectF r, QChar letter, QColor face, QColor side, QColor ink, int fontSize)
{
    const qreal radius = r.width() / 6;
    p.setPen(Qt::NoPen);
    p.setBrush(side.darker(115));
    p.drawRoundedRect(r, radius, radius);
    const QRectF top = r.adjusted(r.width() * 0.08, r.height() * 0.05, -r.width() * 0.08, -r.height() * 0.16);
    QLinearGradient shade(top.topLeft(), top.bottomLeft());
    shade.setColorAt(0, face.lighter(104));
    shade.setColorAt(1, face.darker(108));
    p.setBrush(shade);
    p.drawRoundedRect(top, radius * 0.8, radius * 0.8);
    p.setFont(HeavyFont(fontSize));
    p.setPen(ink);
    p.drawText(top, Qt::AlignCenter, QString(letter));
}

// Text with a one-pixel drop shadow, centred vertically in `r`.
void DrawShadowedText(QPainter& p, QRectF r, const QString& text, QColor ink, QColor shadow, int flags)
{
    p.setPen(shadow);
    p.drawText(r.translated(1.5, 1.5), flags, text);
    p.setPen(ink);
    p.drawText(r, flags, text);
}

// The maker's mark inside `badge`: a key cap with the initial, the name and
// a small tag line.
void DrawMakerBadge(QPainter& p, QRectF badge, const LogoColours& c)
{
    QLinearGradient ground(badge.topLeft(), badge.bottomLeft());
    ground.setColorAt(0, c.badgeTop);
    ground.setColorAt(1, c.badgeBottom);
    p.setPen(QPen(c.badgeEdge, 1.5));
    p.setBrush(ground);
    p.drawRoundedRect(badge.adjusted(0.75, 0.75, -0.75, -0.75), 9, 9);

    const qreal cap = badge.height() - 20;
    const QRectF capRect(badge.left() + 10, badge.top() + 10, cap, cap);
    DrawKeyCap(p, capRect, QChar('Z'), c.capFace, c.capSide, c.capLetter, int(cap * 0.62));

    const QRectF nameRect(capRect.right() + 6, badge.top() + 4, badge.right() - capRect.right() - 12,
                          badge.height() * 0.62);
    p.setFont(HeavyFont(int(badge.height() * 0.5)));
    DrawShadowedText(p, nameRect, kMaker, c.name, c.nameShadow, Qt::AlignHCenter | Qt::AlignBottom);

    const QRectF tagRect(nameRect.left(), nameRect.bottom() + 1, nameRect.width(), badge.height() * 0.22);
    p.setFont(LightFont(int(badge.height() * 0.16), 2));
    p.setPen(c.tagline);
    p.drawText(tagRect, Qt::AlignHCenter | Qt::AlignTop, "SOFTWARE");
}

QImage Logo(const LogoColours& colours, int scale)
{
    QImage image(150 * scale, 75 * scale, QImage::Format_RGB32);
    image.fill(colours.ground);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The link area of the panel lies at (8, 8) to (142, 67) of the logo.
    DrawMakerBadge(p, QRectF(8, 8, 134, 59), colours);
    return image;
}

// The about picture: white, the program's name on seven green key caps
// below the box's title bar, a line of description and the maker's mark,
// all above the first text line at y 130. The box shows 254 x 249 of it.
QImage AboutPicture(int scale)
{
    QImage image(280 * scale, 300 * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const int visibleWidth = 254;
    const int capSize = 30, gap = 3;
    const int count = int(strlen(kProgram));
    const int rowWidth = count * capSize + (count - 1) * gap;
    qreal x = (visibleWidth - rowWidth) / 2.0;
    for (int i = 0; i < count; ++i, x += capSize + gap)
        DrawKeyCap(p, QRectF(x, 25, capSize, capSize + 2), QChar(kProgram[i]), QColor(40, 170, 40),
                   QColor(0, 100, 0), QColor(255, 255, 255), 19);

    p.setFont(LightFont(12, 1));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, 62, visibleWidth, 16), Qt::AlignCenter, "a typing game");

    DrawMakerBadge(p, QRectF(visibleWidth / 2.0 - 52, 82, 104, 38), kGreenLogo);

    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawLine(QPointF(37, 125.5), QPointF(visibleWidth - 37, 125.5));
    return image;
}

}  // namespace

ArtSet DrawLogoImages(int scale)
{
    return {
        {kImageActiveLogo, "logo, active", Logo(kGreenLogo, scale)},
        {kImageInactiveLogo, "logo, inactive", Logo(kGreyLogo, scale)},
        {kImageAboutPicture, "about picture", AboutPicture(scale)},
    };
}
