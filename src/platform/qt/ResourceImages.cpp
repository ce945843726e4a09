#include "ResourceImages.h"

#include <QFile>
#include <QPixmap>
#include <QPainter>
#include <QPainterPath>

#include "platform/ImageSizes.h"
#include "platform/qt/QImageSurface.h"

namespace {

// Segments of a 13 x 23 LED cell: top, upper right, lower right, bottom,
// lower left, upper left, middle.
constexpr QRect kSegments[7] = {
    {3, 1, 7, 2}, {10, 3, 2, 7}, {10, 12, 2, 8}, {3, 20, 7, 2}, {1, 12, 2, 8}, {1, 3, 2, 7}, {3, 10, 7, 2},
};
// Lit segments of each digit, bit k for segment k.
constexpr uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

const QColor kBrightLit(255, 0, 0);
const QColor kDimLit(128, 0, 0);
const QColor kUnlit(56, 0, 0);

// Draws one LED cell at `origin`: `lit` segments in `litColour`, the others
// in `unlitColour` unless it is invalid.
void DrawLedCell(QPainter& p, QPoint origin, uint8_t lit, QColor litColour, QColor unlitColour)
{
    for (int k = 0; k < 7; ++k) {
        bool on = (lit >> k) & 1;
        if (on)
            p.fillRect(kSegments[k].translated(origin), litColour);
        else if (unlitColour.isValid())
            p.fillRect(kSegments[k].translated(origin), unlitColour);
    }
}

QImage DigitCell(uint8_t lit, QColor litColour, QColor unlitColour)
{
    QImage image(13, 23, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    DrawLedCell(p, QPoint(0, 0), lit, litColour, unlitColour);
    return image;
}

// A raised panel with a dark window of seven unlit cells where the clock
// draws its digits (cells at x = 24 + k x 13, y = 11 in the frame).
QImage ClockFrame(QColor panel)
{
    QImage image(143, 47, QImage::Format_RGB32);
    image.fill(panel);
    QPainter p(&image);
    p.fillRect(0, 0, 143, 2, panel.lighter(150));
    p.fillRect(0, 0, 2, 47, panel.lighter(150));
    p.fillRect(0, 45, 143, 2, panel.darker(200));
    p.fillRect(141, 0, 2, 47, panel.darker(200));
    p.fillRect(20, 8, 103, 31, panel.darker(200));
    p.fillRect(22, 10, 99, 27, Qt::black);
    for (int k : {0, 1, 3, 4, 6})
        DrawLedCell(p, QPoint(24 + k * 13, 11), 0, kBrightLit, kUnlit);
    return image;
}

QImage Panel(Size size, QColor ground, QColor mark)
{
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.fillRect(8, 8, size.cx - 16, 2, mark);
    p.fillRect(8, size.cy - 10, size.cx - 16, 2, mark);
    p.fillRect(8, 8, 2, size.cy - 16, mark);
    p.fillRect(size.cx - 10, 8, 2, size.cy - 16, mark);
    return image;
}

QImage Transparent(Size size)
{
    QImage image(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Bulb(QColor glass, bool glow)
{
    QImage image = Transparent(Size{32, 32});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (glow) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 128, 160));
        p.drawEllipse(QRectF(1, 0, 30, 26));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(glass);
    p.drawEllipse(QRectF(7.5, 3.5, 17, 17));
    p.fillRect(12, 21, 8, 7, QColor(128, 128, 128));
    p.fillRect(13, 28, 6, 2, QColor(64, 64, 64));
    return image;
}

QImage Keyboard()
{
    QImage image = Transparent(Size{32, 32});
    QPainter p(&image);
    p.fillRect(1, 8, 30, 17, QColor(64, 64, 64));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 7; ++col)
            p.fillRect(3 + col * 4, 10 + row * 4, 3, 3, Qt::white);
    p.fillRect(8, 22, 16, 2, Qt::white);
    return image;
}

QImage Pointer(bool hand)
{
    QImage image = Transparent(Size{32, 32});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    QPainterPath path;
    if (hand) {
        // A raised finger with its tip at the hot spot (11, 1).
        path.addRoundedRect(QRectF(9.5, 1.5, 4, 14), 2, 2);
        path.addRoundedRect(QRectF(6.5, 11.5, 16, 13), 3, 3);
        p.drawPath(path.simplified());
    } else {
        // An arrow with its tip at (1, 1) and a move sign beside it.
        path.moveTo(1.5, 1.5);
        path.lineTo(1.5, 17.5);
        path.lineTo(5.5, 13.5);
        path.lineTo(11.5, 13.5);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(21, 14), QPointF(21, 28));
        p.drawLine(QPointF(14, 21), QPointF(28, 21));
    }
    return image;
}

QImage StandIn(const ImageInfo& info)
{
    int id = info.id;
    if (id >= 225 && id <= 234)
        return DigitCell(kDigitSegments[id - 225], kBrightLit, kUnlit);
    if (id >= 237 && id <= 246)
        return DigitCell(kDigitSegments[id - 237], kDimLit, QColor());
    switch (id) {
    case 247: return DigitCell(0, kDimLit, QColor());
    case 251: return DigitCell(0, kBrightLit, kUnlit);
    case 250: return ClockFrame(QColor(0, 128, 0));
    case 252: return ClockFrame(QColor(128, 128, 128));
    case 186: return Panel(info.size, QColor(0, 128, 0), QColor(0, 255, 0));
    case 253: return Panel(info.size, QColor(128, 128, 128), QColor(192, 192, 192));
    case 207: return Panel(info.size, Qt::white, QColor(0, 128, 0));
    case 173: return Bulb(QColor(255, 255, 0), true);
    case 174: return Bulb(QColor(160, 160, 160), false);
    case 128:
    case 129: return Keyboard();
    case 202: return Pointer(true);
    case 203: return Pointer(false);
    default: return Panel(info.size, QColor(128, 128, 128), QColor(64, 64, 64));
    }
}

QImage FromResource(int32_t id, int dpr)
{
    if (dpr >= 2) {
        QString name = QStringLiteral(":/images/%1@2x.png").arg(id);
        if (QFile::exists(name)) {
            QImage image(name);
            if (!image.isNull()) {
                image.setDevicePixelRatio(2);
                return image;
            }
        }
    }
    QString name = QStringLiteral(":/images/%1.png").arg(id);
    if (QFile::exists(name))
        return QImage(name);
    return QImage();
}

}  // namespace

QImage LoadResourceImage(int32_t resourceId, int dpr)
{
    std::optional<ImageInfo> info = FindImageInfo(resourceId);
    if (!info)
        return QImage();
    QImage image = FromResource(resourceId, dpr);
    if (image.isNull())
        image = StandIn(*info);
    QImage::Format format =
        info->kind == ImageKind::Bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (image.format() != format) {
        qreal ratio = image.devicePixelRatio();
        image = image.convertToFormat(format);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

std::unique_ptr<Surface> LoadResourceSurface(int32_t resourceId, const CodePage& codePage, int dpr)
{
    QImage image = LoadResourceImage(resourceId, dpr);
    if (image.isNull())
        return nullptr;
    return QImageSurface::ForImage(std::move(image), codePage);
}

QCursor LoadResourceCursor(int32_t resourceId, Qt::CursorShape fallback)
{
    const QImage image = LoadResourceImage(resourceId);
    const auto info = FindImageInfo(resourceId);
    if (image.isNull() || !info)
        return QCursor(fallback);
    return QCursor(QPixmap::fromImage(image), info->hotSpot.x, info->hotSpot.y);
}
