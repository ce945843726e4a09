// The image loader gives every image of the table at its size and kind, and
// a null image for a number without one.
#include <gtest/gtest.h>

#include <set>

#include "platform/ImageSizes.h"
#include "platform/qt/ResourceImages.h"

namespace {

TEST(ResourceImages, EveryImageLoadsAtItsTableSize)
{
    for (const ImageInfo& info : AllImageInfo()) {
        QImage image = LoadResourceImage(info.id);
        ASSERT_FALSE(image.isNull()) << info.id;
        EXPECT_EQ(image.size(), QSize(info.size.cx, info.size.cy)) << info.id;
        if (info.kind == ImageKind::Bitmap) {
            EXPECT_FALSE(image.hasAlphaChannel()) << info.id;
        } else {
            EXPECT_TRUE(image.hasAlphaChannel()) << info.id;
            // Row 31 is the last row of an image 32 pixels high, so this is the bottom left
            // corner.
            EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0) << "icon " << info.id << " has a transparent corner";
        }
    }
    EXPECT_TRUE(LoadResourceImage(999).isNull());
    // The first set of clock digits has the numbers 225 to 234; the number right after them has no
    // entry.
    EXPECT_FALSE(FindImageInfo(235));
}

TEST(ResourceImages, ClockDigitsOfEachSetDifferFromEachOther)
{
    for (int first : {225, 237}) {
        std::set<std::vector<QRgb>> distinct;
        for (int id = first; id < first + 10; ++id) {
            QImage image = LoadResourceImage(id);
            // Reading width times height values in one run needs 32-bit pixels, whose rows have no
            // padding between them. In a narrower format this would run past the pixels.
            const QRgb* bits = reinterpret_cast<const QRgb*>(image.constBits());
            distinct.insert(std::vector<QRgb>(bits, bits + image.width() * image.height()));
        }
        // Two equal images would fall together in the set and leave fewer than ten.
        EXPECT_EQ(distinct.size(), 10u) << first;
    }
}

TEST(ImageSizes, CursorsCarryTheirHotSpots)
{
    EXPECT_EQ(FindImageInfo(202)->hotSpot, (Point{11, 1}));
    EXPECT_EQ(FindImageInfo(203)->hotSpot, (Point{1, 1}));
    EXPECT_EQ(FindImageInfo(250)->size, (Size{143, 47}));
}

}  // namespace
