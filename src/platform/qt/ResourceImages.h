#pragma once
// The one loader of the program's images by resource number (bitmaps, icons
// and cursors; the numbers and sizes are in platform/ImageSizes.h).
//
// An image comes from the Qt resource ":/images/<id>.raw" (and
// ":/images/<id>@2x.raw" for a device pixel ratio of 2 or more, when the art
// has one); every image of the table is embedded at build time, uncompressed
// and in the form of platform/qt/RawImage.h, and the QImage is built over
// the embedded pixels without decoding or copying them. A number without an
// embedded image, or a damaged one, gives a null image.
//
// Bitmaps come back opaque (RGB32); icons and cursors with transparency
// (ARGB32, premultiplied).
#include <QCursor>
#include <QImage>
#include <cstdint>
#include <memory>

class CodePage;
class Surface;

// The image, or a null QImage when no image of the table has that number.
QImage LoadResourceImage(int32_t resourceId, int dpr = 1);
// A pointer by resource number with the hot spot of the image table, or the
// fallback shape when there is no such image.
QCursor LoadResourceCursor(int32_t resourceId, Qt::CursorShape fallback);

// The image in a memory surface of its own, or nullptr.
std::unique_ptr<Surface> LoadResourceSurface(int32_t resourceId, const CodePage& codePage, int dpr = 1);
