#pragma once
// The form the program's images are embedded in, so that they reach the game
// with no decoding: a header of 16 bytes, then the pixels row after row as a
// QImage of the header's format holds them in memory (4 bytes a pixel in the
// machine's own byte order, no gaps between rows). The art generator writes
// it at build time; the image loader builds each QImage over the embedded
// bytes themselves.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <cstdint>

#include "platform/ImageSizes.h"

struct RawImageHeader {
    char magic[4] = {'M', 'L', 'R', 'I'};
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;  // QImage::Format_RGB32 or QImage::Format_ARGB32_Premultiplied
};
static_assert(sizeof(RawImageHeader) == 16, "the pixels follow at a multiple of 4 bytes");

// The format the program draws an image of `kind` in: bitmaps opaque, icons
// and pointers with premultiplied transparency.
QImage::Format ImageFormatFor(ImageKind kind);

// `image` converted to `format` (one of the header's two), in the form above.
QByteArray ToRawImage(const QImage& image, QImage::Format format);

// The image whose pixels are `bytes` after the header, without a copy (the
// bytes must outlive it; drawing on it detaches it from them first). A null
// image when the bytes are not one whole image: short, longer than the header
// says, another magic or format, or no pixels.
QImage RawImageOver(QByteArrayView bytes);
