// A contact sheet of one image set: each image enlarged to a readable size
// on a checkered ground (so transparent areas show), with its number and
// role below it.
#include <QPainter>
#include <algorithm>

#include "Art.h"

namespace {

constexpr int kMargin = 12;
constexpr int kLabelHeight = 30;
constexpr int kTitleHeight = 28;
constexpr int kMaxRowWidth = 760;

// The longest side picks the factor: 32 pixels become 96, 33 to 50 are doubled to at most 100, and
// anything larger keeps its own size.
int ScaleFor(const QImage& image)
{
    const int longest = std::max(image.width(), image.height());
    if (longest <= 32)
        return 3;
    if (longest <= 50)
        return 2;
    return 1;
}

void DrawChecks(QPainter& p, QRect r)
{
    p.save();
    // Squares near the right and bottom edges may stick out: at a width of 100 the last one starts
    // at 96 and would end at 102.
    p.setClipRect(r);
    for (int y = r.top(); y < r.bottom(); y += 6)
        for (int x = r.left(); x < r.right(); x += 6)
            p.fillRect(x, y, 6, 6, ((x - r.left()) / 6 + (y - r.top()) / 6) % 2 ? QColor(204, 204, 204)
                                                                                 : QColor(240, 240, 240));
    p.restore();
}

}  // namespace

// Layout comes before painting, since the sheet's size is known only once the last image has its
// place.
QImage DrawContactSheet(const QString& title, const ArtSet& set)
{
    // Lay the images out in rows, left to right.
    struct Placed {
        QRect target;
        const ArtImage* art;
    };
    std::vector<Placed> placed;
    int x = kMargin, y = kMargin + kTitleHeight, rowHeight = 0, width = 0;
    for (const ArtImage& art : set) {
        const int scale = ScaleFor(art.image);
        // A narrow image still takes a cell 64 pixels wide, which leaves room for its label.
        const int w = std::max(art.image.width() * scale, 64);
        const int h = art.image.height() * scale;
        // The first test keeps an image wider than a whole row from leaving an empty row above it.
        if (x > kMargin && x + w > kMaxRowWidth) {
            x = kMargin;
            y += rowHeight + kLabelHeight + kMargin;
            rowHeight = 0;
        }
        placed.push_back({QRect(x, y, art.image.width() * scale, h), &art});
        x += w + kMargin;
        rowHeight = std::max(rowHeight, h);
        // x already includes the margin after this image, so it serves as the sheet's width.
        width = std::max(width, x);
    }
    const int height = y + rowHeight + kLabelHeight + kMargin;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont titleFont("Lato", 10, QFont::Black);
    // The pixel size replaces the point size given above.
    titleFont.setPixelSize(16);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(QRect(kMargin, kMargin, width, kTitleHeight), Qt::AlignLeft | Qt::AlignTop, title);

    QFont labelFont("Liberation Sans");
    labelFont.setPixelSize(11);
    p.setFont(labelFont);
    for (const Placed& item : placed) {
        DrawChecks(p, item.target);
        p.drawImage(item.target, item.art->image);
        const QRect label(item.target.left() - 4, item.target.bottom() + 3, std::max(item.target.width(), 64) + 8,
                          kLabelHeight);
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QString("%1  %2").arg(item.art->id).arg(item.art->role));
    }
    return sheet;
}
