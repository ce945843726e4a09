/*
 * Answers what kind, size and hot spot an image number has from one constant table, without
 * loading an image. The table is fixed at compile time, so both functions can be called at any
 * moment with no setup. The lookup is a binary search that relies on the table's order, which a
 * compile-time check guards.
 */
#include "platform/ImageSizes.h"

#include <algorithm>
#include <iterator>

#include "platform/ResourceIds.h"

namespace {

// Shared by the bright and dim digits and both blanks, so any of them fills the same clock cell.
constexpr Size kDigit{13, 23};
constexpr Size kClockFrame{143, 47};
constexpr Size kLogo{150, 75};
constexpr Size kAboutPicture{280, 300};
constexpr Size kIcon{32, 32};

// Sorted by resource number.
constexpr ImageInfo kImages[] = {
    {kImageProgramIcon, ImageKind::Icon, kIcon, {}},
    {kImageDocumentIcon, ImageKind::Icon, kIcon, {}},
    {kImageLitBulb, ImageKind::Icon, kIcon, {}},
    {kImageUnlitBulb, ImageKind::Icon, kIcon, {}},
    {kImageActiveLogo, ImageKind::Bitmap, kLogo, {}},
    {kImageLinkPointer, ImageKind::Cursor, kIcon, {11, 1}},  // a pointing hand
    {kImageMovePointer, ImageKind::Cursor, kIcon, {1, 1}},   // an arrow with a move sign
    {kImageAboutPicture, ImageKind::Bitmap, kAboutPicture, {}},
    {BrightDigitImage(0), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(1), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(2), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(3), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(4), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(5), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(6), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(7), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(8), ImageKind::Bitmap, kDigit, {}},
    {BrightDigitImage(9), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(0), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(1), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(2), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(3), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(4), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(5), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(6), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(7), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(8), ImageKind::Bitmap, kDigit, {}},
    {DimDigitImage(9), ImageKind::Bitmap, kDigit, {}},
    {kImageDimBlank, ImageKind::Bitmap, kDigit, {}},
    {kImageActiveFrame, ImageKind::Bitmap, kClockFrame, {}},
    {kImageBrightBlank, ImageKind::Bitmap, kDigit, {}},
    {kImageInactiveFrame, ImageKind::Bitmap, kClockFrame, {}},
    {kImageInactiveLogo, ImageKind::Bitmap, kLogo, {}},
};

// A new entry must go in by its number, not beside its relatives: the inactive logo (253) comes
// last, far from the active one (186). An entry out of order stops the build here instead of
// making lookups miss.
static_assert(std::is_sorted(std::begin(kImages), std::end(kImages),
                             [](const ImageInfo& a, const ImageInfo& b) { return a.id < b.id; }));

}  // namespace

std::optional<ImageInfo> FindImageInfo(int32_t resourceId)
{
    auto it = std::lower_bound(std::begin(kImages), std::end(kImages), resourceId,
                               [](const ImageInfo& info, int32_t id) { return info.id < id; });
    // The search stops at the first number not below the one asked for, so 130 lands on 173 and is
    // refused as unequal. Above 253 it reaches the end, which must be tested before the entry is
    // read.
    if (it == std::end(kImages) || it->id != resourceId)
        return std::nullopt;
    return *it;
}

// The span views the static table itself, so it stays valid for as long as the program runs.
std::span<const ImageInfo> AllImageInfo() { return kImages; }
