#include "ImageSizes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr Size kDigit{13, 23};
constexpr Size kClockFrame{143, 47};
constexpr Size kLogo{150, 75};
constexpr Size kAboutPicture{280, 300};
constexpr Size kIcon{32, 32};

// Sorted by resource number.
constexpr ImageInfo kImages[] = {
    {128, ImageKind::Icon, kIcon, {}},    // main window icon
    {129, ImageKind::Icon, kIcon, {}},    // document icon
    {173, ImageKind::Icon, kIcon, {}},    // lit bulb
    {174, ImageKind::Icon, kIcon, {}},    // unlit bulb
    {186, ImageKind::Bitmap, kLogo, {}},  // maker's logo, active view
    {202, ImageKind::Cursor, kIcon, {11, 1}},  // pointing hand
    {203, ImageKind::Cursor, kIcon, {1, 1}},   // arrow with a move sign
    {207, ImageKind::Bitmap, kAboutPicture, {}},
    {225, ImageKind::Bitmap, kDigit, {}},  // bright digits 0..9
    {226, ImageKind::Bitmap, kDigit, {}},
    {227, ImageKind::Bitmap, kDigit, {}},
    {228, ImageKind::Bitmap, kDigit, {}},
    {229, ImageKind::Bitmap, kDigit, {}},
    {230, ImageKind::Bitmap, kDigit, {}},
    {231, ImageKind::Bitmap, kDigit, {}},
    {232, ImageKind::Bitmap, kDigit, {}},
    {233, ImageKind::Bitmap, kDigit, {}},
    {234, ImageKind::Bitmap, kDigit, {}},
    {237, ImageKind::Bitmap, kDigit, {}},  // dim digits 0..9
    {238, ImageKind::Bitmap, kDigit, {}},
    {239, ImageKind::Bitmap, kDigit, {}},
    {240, ImageKind::Bitmap, kDigit, {}},
    {241, ImageKind::Bitmap, kDigit, {}},
    {242, ImageKind::Bitmap, kDigit, {}},
    {243, ImageKind::Bitmap, kDigit, {}},
    {244, ImageKind::Bitmap, kDigit, {}},
    {245, ImageKind::Bitmap, kDigit, {}},
    {246, ImageKind::Bitmap, kDigit, {}},
    {247, ImageKind::Bitmap, kDigit, {}},       // dim blank cell
    {250, ImageKind::Bitmap, kClockFrame, {}},  // clock frame, active view
    {251, ImageKind::Bitmap, kDigit, {}},       // bright blank cell
    {252, ImageKind::Bitmap, kClockFrame, {}},  // clock frame, inactive view
    {253, ImageKind::Bitmap, kLogo, {}},        // maker's logo, inactive view
};

}  // namespace

std::optional<ImageInfo> FindImageInfo(int32_t resourceId)
{
    auto it = std::lower_bound(std::begin(kImages), std::end(kImages), resourceId,
                               [](const ImageInfo& info, int32_t id) { return info.id < id; });
    if (it == std::end(kImages) || it->id != resourceId)
        return std::nullopt;
    return *it;
}

std::span<const ImageInfo> AllImageInfo() { return kImages; }
