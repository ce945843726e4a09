#pragma once
// The image resources the program draws, by number (ResourceIds.h), with their
// sizes in logical pixels. Both the Qt loader and the recording host use this
// table, so a test that never touches pixels still sees the right sizes.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Geometry.h"

enum class ImageKind : uint8_t { Bitmap, Icon, Cursor };

struct ImageInfo {
    int32_t id = 0;
    ImageKind kind = ImageKind::Bitmap;
    Size size;
    Point hotSpot;  // cursors only
};

// The entry for a resource number, or nothing when there is no such image.
std::optional<ImageInfo> FindImageInfo(int32_t resourceId);

// Every image resource, in ascending resource number.
std::span<const ImageInfo> AllImageInfo();
