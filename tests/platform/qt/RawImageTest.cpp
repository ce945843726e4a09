// The embedded images' form: a tiny image written out byte by byte reads back
// over those very bytes, the writer writes the same bytes, and damaged or cut
// bytes give a null image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/RawImage.h"

namespace {

// 2 x 2 pixels, opaque (QImage::Format_RGB32 is 4) and premultiplied (6):
// the header, little-endian, then each pixel's 32-bit value in the machine's
// byte order (blue, green, red, alpha on this one).
const std::vector<char> kOpaque = {
    'M', 'L', 'R', 'I', 2, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0,
    0x30, 0x20, 0x10, char(0xFF), char(0xFF), 0x00, 0x00, char(0xFF),  // 0x102030, blue
    0x00, char(0xFF), 0x00, char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),  // green, white
};
const std::vector<char> kPremultiplied = {
    'M', 'L', 'R', 'I', 2, 0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40,  // transparent, full red at a quarter
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

QByteArrayView View(const std::vector<char>& bytes) { return QByteArrayView(bytes.data(), qsizetype(bytes.size())); }

TEST(RawImage, ReadsTheImageOverItsBytesAndWritesTheSameBytes)
{
    const struct {
        const std::vector<char>& bytes;
        QImage::Format format;
        std::vector<QRgb> drawn;   // the colours of the image written, row after row
        std::vector<QRgb> stored;  // as QImage::pixel reads them (premultiplied as stored)
    } cases[] = {
        {kOpaque, QImage::Format_RGB32, {0xFF102030, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF},
         {0xFF102030, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF}},
        {kPremultiplied, QImage::Format_ARGB32_Premultiplied, {0, qRgba(255, 0, 0, 64), 0, 0},
         {0, qRgba(64, 0, 0, 64), 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QImage image = RawImageOver(View(c.bytes));
        ASSERT_EQ(image.size(), QSize(2, 2));
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(c.bytes.data()) + sizeof(RawImageHeader));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.pixel(i % 2, i / 2), c.stored[size_t(i)]) << i;

        QImage drawn(2, 2, QImage::Format_ARGB32);
        for (int i = 0; i < 4; ++i)
            drawn.setPixel(i % 2, i / 2, c.drawn[size_t(i)]);
        const QByteArray written = ToRawImage(drawn, c.format);
        EXPECT_EQ(std::vector<char>(written.begin(), written.end()), c.bytes);
    }
}

// Bytes that do not lie 4-aligned are read into pixels of the image's own.
TEST(RawImage, ReadsUnalignedBytesIntoACopy)
{
    std::vector<char> shifted(1);
    shifted.insert(shifted.end(), kOpaque.begin(), kOpaque.end());
    const QImage image = RawImageOver(QByteArrayView(shifted.data() + 1, qsizetype(kOpaque.size())));
    EXPECT_EQ(image, RawImageOver(View(kOpaque)));
    EXPECT_NE(image.constBits(), reinterpret_cast<const uchar*>(shifted.data()) + 1 + sizeof(RawImageHeader));
}

// Every cut and every damaged header field gives a null image. Each case
// is read from a buffer of exactly its length, so reading past its end is
// an error the address sanitizer reports.
TEST(RawImage, DamagedOrShortBytesGiveANullImage)
{
    std::vector<std::vector<char>> damaged;
    for (size_t length = 0; length < kOpaque.size(); ++length)
        damaged.emplace_back(kOpaque.begin(), kOpaque.begin() + std::ptrdiff_t(length));
    std::vector<char> longer = kOpaque;
    longer.push_back(0);
    damaged.push_back(longer);
    const struct {
        size_t offset;
        char value;
    } fields[] = {
        {0, 'X'},         // magic
        {4, 0},           // no width
        {8, 0},           // no height
        {8, 3},           // more rows than there are
        {4, 1},           // narrower than the rows
        {7, char(0x80)},  // wider than any image
        {11, char(0xFF)}, // taller than any image
        {12, 5},          // QImage::Format_ARGB32, not premultiplied
        {12, 0},          // QImage::Format_Invalid
        {15, 1},          // a format beyond QImage's
    };
    for (const auto& field : fields) {
        std::vector<char> bytes = kOpaque;
        bytes[field.offset] = field.value;
        damaged.push_back(bytes);
    }
    for (const std::vector<char>& bytes : damaged) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        EXPECT_TRUE(RawImageOver(View(bytes)).isNull());
    }
}

}  // namespace
