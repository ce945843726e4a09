// The generated images and sounds are embedded where the program looks for
// them, in the sizes and lengths the game's layout and cues rely on.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <set>

#include "ResourceFiles.h"
#include "platform/WaveHeader.h"

namespace {

QImage Image(int id) { return QImage(ImageResourcePath(id)); }

TEST(EmbeddedImages, EveryImageHasItsSize)
{
    const struct {
        std::vector<int> ids;
        int width, height;
        bool transparentAreas;
    } groups[] = {
        {{225, 226, 227, 228, 229, 230, 231, 232, 233, 234}, 13, 23, false},
        {{237, 238, 239, 240, 241, 242, 243, 244, 245, 246}, 13, 23, false},
        {{247, 251}, 13, 23, false},
        {{250, 252}, 143, 47, false},
        {{186, 253}, 150, 75, false},
        {{207}, 280, 300, false},
        {{173, 174, 128, 129, 202, 203}, 32, 32, true},
    };
    for (const auto& g : groups) {
        for (int id : g.ids) {
            SCOPED_TRACE(id);
            const QImage image = Image(id);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(g.width, g.height));
            EXPECT_EQ(image.hasAlphaChannel(), g.transparentAreas);
            if (g.transparentAreas) {
                EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0);
            }
        }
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
    const struct {
        int cue;
        int lengthMs;
    } cues[] = {{136, 550}, {142, 780}, {146, 710}, {148, 800}, {150, 160}, {151, 60}, {152, 780},
                {154, 910}, {155, 3570}, {156, 910}, {157, 5370}, {158, 3770}, {208, 140}};
    for (const auto& c : cues) {
        SCOPED_TRACE(c.cue);
        QFile file(SoundResourcePath(c.cue));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto header = ReadWaveHeader(std::string_view(bytes.constData(), size_t(bytes.size())));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->formatTag, 1);
        EXPECT_NEAR(header->DurationMs(), c.lengthMs, c.lengthMs / 20 + 1);
        EXPECT_LE(qint64(header->dataBytes) + 44, bytes.size());
    }
}

}  // namespace
