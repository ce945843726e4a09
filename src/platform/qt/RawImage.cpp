/*
 * Writes a QImage as a flat block of header and pixels, and turns such a block back into a QImage
 * that normally reads the pixels in place. Reading checks the header and the exact length before
 * any pixel is used, and answers a mismatch with a null image.
 */
#include "platform/qt/RawImage.h"

#include <climits>
#include <cstring>

QImage::Format ImageFormatFor(ImageKind kind)
{
    return kind == ImageKind::Bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

QByteArray ToRawImage(const QImage& image, QImage::Format format)
{
    const QImage pixels = image.convertToFormat(format);
    RawImageHeader header;
    header.width = uint32_t(pixels.width());
    header.height = uint32_t(pixels.height());
    header.format = uint32_t(format);
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    // Only the pixel bytes of a row are taken, so an image 3 pixels wide adds 12 bytes a row.
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    return bytes;
}

QImage RawImageOver(QByteArrayView bytes)
{
    RawImageHeader header;
    if (size_t(bytes.size()) < sizeof header)
        return QImage();
    // Copied out, as the bytes may not be aligned for the header's integers.
    std::memcpy(&header, bytes.data(), sizeof header);
    const RawImageHeader expected;
    // Compared as numbers: a damaged one need not be a QImage::Format.
    if (std::memcmp(header.magic, expected.magic, sizeof header.magic) != 0 ||
        (header.format != QImage::Format_RGB32 && header.format != QImage::Format_ARGB32_Premultiplied) ||
        header.width == 0 || header.width > INT_MAX / 4 || header.height == 0 || header.height > INT_MAX)
        return QImage();
    const auto format = QImage::Format(header.format);
    // Both sides below INT_MAX, so their product cannot overflow.
    const qsizetype bytesPerLine = qsizetype(header.width) * 4;
    // An image of 2 by 3 pixels needs exactly 16 + 24 = 40 bytes; 39 or 41 give a null image.
    if (bytes.size() - qsizetype(sizeof header) != bytesPerLine * qsizetype(header.height))
        return QImage();
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data()) + sizeof header;
    const QImage image(pixels, int(header.width), int(header.height), bytesPerLine, format);
    // QImage reads its pixels as 32-bit words: bytes at another alignment
    // are copied.
    return reinterpret_cast<uintptr_t>(pixels) % alignof(quint32) == 0 ? image : image.copy();
}
