#include "platform/qt/ResourceImages.h"

#include <QPixmap>

#include "ResourceFiles.h"
#include "platform/ImageSizes.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/RawImage.h"

namespace {

// The image over the resource's own bytes; a null image when there are no
// such bytes or they are not an image.
QImage ImageOverResource(const QString& path)
{
    const auto bytes = ResourceBytes(path);
    return bytes ? RawImageOver(*bytes) : QImage();
}

// The embedded art: at twice its size when the screen wants it and the art
// has it, otherwise at its own size; a null image when neither is there.
QImage FromResource(int32_t id, int dpr)
{
    if (dpr >= 2) {
        QImage image = ImageOverResource(ImageResourcePath(id, 2));
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return ImageOverResource(ImageResourcePath(id));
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
    const QImage::Format format = ImageFormatFor(info->kind);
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
