// The generated images and sounds are embedded where the program looks for
// them, in the sizes and lengths the game's layout and cues rely on.
#include <gtest/gtest.h>

#include <QImage>
#include <QResource>
#include <set>

#include "ResourceFiles.h"
#include "platform/CodePage.h"
#include "platform/ImageSizes.h"
#include "platform/pulse/PulseCueOutput.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/QtSoundCues.h"
#include "platform/qt/RawImage.h"
#include "platform/qt/ResourceImages.h"

namespace {

// The embedded image as it is stored; null when there is none.
QImage Image(int id, int scale = 1)
{
    const QResource resource(ImageResourcePath(id, scale));
    return RawImageOver(QByteArrayView(resource.data(), resource.size()));
}

// Every image the program draws is embedded in the size its
// layout relies on; icons and pointers have transparent surroundings.
TEST(EmbeddedImages, EveryImageIsThereInItsSize)
{
    for (const ImageInfo& info : AllImageInfo()) {
        SCOPED_TRACE(info.id);
        const QImage image = Image(info.id);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(info.size.cx, info.size.cy));
        const bool transparent = info.kind != ImageKind::Bitmap;
        EXPECT_EQ(image.hasAlphaChannel(), transparent);
        if (transparent) {
            EXPECT_EQ(qAlpha(image.pixel(0, info.size.cy - 1)), 0);
        }
    }
}

// For screens of pixel ratio 2 every image but the pointers comes at twice
// its size; the clock's pixel art is the same picture, each pixel doubled.
TEST(EmbeddedImages, DoubleSizeVersionsMatchTheirImages)
{
    for (const ImageInfo& info : AllImageInfo()) {
        SCOPED_TRACE(info.id);
        const QImage doubled = Image(info.id, 2);
        if (info.kind == ImageKind::Cursor) {
            EXPECT_TRUE(doubled.isNull());
            continue;
        }
        ASSERT_FALSE(doubled.isNull());
        EXPECT_EQ(doubled.size(), QSize(info.size.cx, info.size.cy) * 2);
    }
    for (int id : {225, 245, 250, 252}) {
        SCOPED_TRACE(id);
        const QImage image = Image(id);
        EXPECT_EQ(Image(id, 2),
                  image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

// The game's images are the embedded pixels themselves, at each ratio: stored
// uncompressed, in the format of their kind, and neither decoded nor copied.
TEST(EmbeddedImages, TheLoaderGivesTheStoredPixelsThemselves)
{
    for (const ImageInfo& info : AllImageInfo())
        for (int scale : {1, 2}) {
            if (scale == 2 && info.kind == ImageKind::Cursor)
                continue;
            SCOPED_TRACE(testing::Message() << info.id << " at " << scale);
            const QResource resource(ImageResourcePath(info.id, scale));
            ASSERT_TRUE(resource.isValid());
            EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
            const QImage image = LoadResourceImage(info.id, scale);
            EXPECT_EQ(image.format(), ImageFormatFor(info.kind));
            EXPECT_EQ(image.devicePixelRatio(), scale);
            EXPECT_EQ(image.constBits(), resource.data() + sizeof(RawImageHeader));
        }
}

// A surface that draws on a loaded image draws on pixels of its own; the
// embedded ones stay as they are for the next load.
TEST(EmbeddedImages, DrawingOnALoadedImageLeavesTheEmbeddedOne)
{
    CodePage codePage;
    for (int id : {225, 128}) {  // a bitmap, an icon
        SCOPED_TRACE(id);
        const QImage before = Image(id).copy();
        auto surface = QImageSurface::ForImage(LoadResourceImage(id), codePage);
        surface->SelectBrush(Brush::Solid(RGB(1, 2, 3)));
        surface->PatBlt(Rect{0, 0, 4, 4});
        surface->canvas->End();
        EXPECT_EQ(qRed(surface->canvas->image.pixel(1, 1)), 1);
        EXPECT_EQ(Image(id), before);
    }
}

// The frame's window shows the unlit cells exactly where the clock copies
// its seven cells (at x = 24 + 13k, y = 11 inside the frame), so a cell
// copied there lines up with what was around it.
TEST(EmbeddedImages, FrameWindowShowsTheBrightBlankAtEachCellPosition)
{
    const QImage blank = Image(251).convertToFormat(QImage::Format_RGB32);
    for (int frameId : {250, 252}) {
        const QImage frame = Image(frameId).convertToFormat(QImage::Format_RGB32);
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << frameId << " cell " << k);
            EXPECT_EQ(frame.copy(24 + 13 * k, 11, 13, 23), blank);
        }
    }
}

// Bright digits light segments that the bright blank shows unlit; dim digits
// show nothing but their lit segments on black, and the dim blank is black.
TEST(EmbeddedImages, DigitSetsDifferOnlyInTheLitSegments)
{
    auto colours = [](const QImage& image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    const QImage blank = Image(251);
    const QImage eight = Image(233);
    const QImage dimEight = Image(245);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 13; ++x) {
            const bool segment = (blank.pixel(x, y) & 0xFFFFFF) != 0;
            EXPECT_EQ((eight.pixel(x, y) & 0xFFFFFF) != 0, segment) << x << "," << y;
            EXPECT_EQ((dimEight.pixel(x, y) & 0xFFFFFF) != 0, segment) << x << "," << y;
        }
    EXPECT_EQ(colours(Image(247)), std::set<QRgb>{0});
    EXPECT_EQ(colours(Image(245)).size(), 2u);
}

TEST(EmbeddedSounds, EveryCueHasASoundOfAboutItsLength)
{
    const std::map<int32_t, int32_t> stated = {{136, 550}, {142, 780}, {146, 710},  {148, 800}, {150, 160},
                                               {151, 60},  {152, 780}, {154, 910},  {155, 3570}, {156, 910},
                                               {157, 5370}, {158, 3770}, {208, 140}};
    const std::map<int32_t, int32_t> lengths = EmbeddedCueLengthsMs();
    ASSERT_EQ(lengths.size(), stated.size());
    for (const auto& [cue, lengthMs] : stated) {
        SCOPED_TRACE(cue);
        ASSERT_TRUE(lengths.count(cue));
        EXPECT_NEAR(lengths.at(cue), lengthMs, lengthMs / 20 + 1);
    }
}

// The sounds are played from the resources' own bytes: every one is stored
// uncompressed, in a format the sound server plays as it is.
TEST(EmbeddedSounds, EverySoundIsPlayableWhereItIsStored)
{
    const std::map<int32_t, std::string_view> sounds = EmbeddedSounds();
    const PulseCueOutput output(sounds);
    for (const auto& [cue, lengthMs] : EmbeddedCueLengthsMs()) {
        SCOPED_TRACE(cue);
        ASSERT_TRUE(output.m_sounds.count(cue));
        const PulseCueOutput::Sound& sound = output.m_sounds.at(cue);
        EXPECT_NEAR(double(pa_bytes_to_usec(sound.samples.size(), &sound.spec)) / 1000, lengthMs, 1);
    }
}

}  // namespace
