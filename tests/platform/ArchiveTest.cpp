#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/Archive.h"
#include "platform/CodePage.h"

namespace {

std::vector<uint8_t> Stored(const std::function<void(Archive&)>& write)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Direction::Store);
    write(ar);
    return stream.m_bytes;
}

TEST(Archive, IntegersAreLittleEndianWithoutGaps)
{
    auto bytes = Stored([](Archive& ar) {
        ar.WriteU8(0x01);
        ar.WriteI16(-2);
        ar.WriteU32(0x12345678);
        ar.WriteI32(-1);
        ar.WriteTime(0xA0B0C0D0u);
    });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xD0, 0xC0,
                                           0xB0, 0xA0}));

    MemoryStream in(bytes);
    Archive ar(in, Archive::Direction::Load);
    EXPECT_EQ(ar.ReadU8(), 0x01);
    EXPECT_EQ(ar.ReadI16(), -2);
    EXPECT_EQ(ar.ReadU32(), 0x12345678u);
    EXPECT_EQ(ar.ReadI32(), -1);
    EXPECT_EQ(ar.ReadTime(), 0xA0B0C0D0u);
    EXPECT_THROW(ar.ReadU8(), EndOfData);
}

TEST(Archive, ReadPastTheEndIsEndOfData)
{
    MemoryStream in({0x01, 0x02, 0x03});
    Archive ar(in, Archive::Direction::Load);
    EXPECT_THROW(ar.ReadU32(), EndOfData);
}

// The prefix forms: one byte below 255; 0xFF + 16 bits below 65,534;
// 0xFF 0xFFFF + 32 bits otherwise.
struct PrefixCase {
    size_t length;
    std::vector<uint8_t> prefix;
};

class StringPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(StringPrefix, IsWrittenAndReadBack)
{
    const PrefixCase& c = GetParam();
    std::string text(c.length, 'x');
    auto bytes = Stored([&](Archive& ar) { ar.WriteString(text); });
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);

    MemoryStream in(bytes);
    Archive ar(in, Archive::Direction::Load);
    EXPECT_EQ(ar.ReadString(), text);
    EXPECT_EQ(in.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StringPrefix,
                         testing::Values(PrefixCase{0, {0x00}}, PrefixCase{254, {0xFE}},
                                         PrefixCase{255, {0xFF, 0xFF, 0x00}},
                                         PrefixCase{65533, {0xFF, 0xFD, 0xFF}},
                                         PrefixCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}),
                         [](const auto& info) { return "Length" + std::to_string(info.param.length); });

TEST(Archive, WideStringIsConvertedToTheCodePage)
{
    CodePage codePage;
    // 0xFF 0xFFFE marks the wide form; then 3 UTF-16LE units: 'A', 中, 'b'.
    MemoryStream in({0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00, 0x2D, 0x4E, 0x62, 0x00});
    Archive ar(in, Archive::Direction::Load, &codePage);
    EXPECT_EQ(ar.ReadString(), "A\xD6\xD0"
                               "b");
}

TEST(Archive, LengthPrefixBeyondTheDataFailsBeforeAllocating)
{
    // A 32-bit prefix claiming 4 GiB on a 7-byte buffer; a wide string
    // claiming 65,000 units; a short prefix one byte past the end.
    for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                       std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xE8, 0xFD, 0x41},
                                       std::vector<uint8_t>{0x03, 'a', 'b'}}) {
        MemoryStream in(bytes);
        Archive ar(in, Archive::Direction::Load);
        EXPECT_THROW(ar.ReadString(), EndOfData);
    }
}

TEST(FileStream, ReadsThroughItsBufferAndReportsWhatIsLeft)
{
    auto path = std::filesystem::temp_directory_path() / ("marlune-archive-" + std::to_string(getpid()) + ".bin");
    std::vector<uint8_t> bytes(200000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    {
        FileStream out(path.string(), FileStream::Mode::Write);
        out.Write(bytes.data(), bytes.size());
        out.Close();
    }
    FileStream in(path.string(), FileStream::Mode::Read);
    EXPECT_EQ(in.Length(), bytes.size());
    Archive ar(in, Archive::Direction::Load);
    std::vector<uint8_t> back(bytes.size());
    for (size_t i = 0; i < back.size(); ++i)
        back[i] = ar.ReadU8();
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_THROW(ar.ReadU8(), EndOfData);
    std::filesystem::remove(path);
}

TEST(FileStream, MissingFileCannotBeOpened)
{
    EXPECT_THROW(FileStream("/nonexistent/dir/file.sav", FileStream::Mode::Read), std::runtime_error);
}

}  // namespace
