#include "ResourceImages.h"

#include <QPixmap>

#include "ResourceFiles.h"
#include "platform/ImageSizes.h"
#include "platform/qt/QImageSurface.h"

namespace {

// The embedded art: at twice its size when the screen wants it and the art
// has it, otherwise at its own size; a null image when neither is there.
QImage FromResource(int32_t id, int dpr)
{
    if (dpr >= 2) {
        QImage image(ImageResourcePath(id, 2));
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return QImage(ImageResourcePath(id));
}

}  // namespace

QImage LoadResourceImage(int32_t resourceId, int dpr)
{
    std::optional<ImageInfo> info = FindImageInfo(resourceId);
    if (!info)
        return QImage();
    QImage image = FromResource(resourceId, dpr);
    if (image.isNull())
        return image;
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
