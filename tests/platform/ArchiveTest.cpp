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

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.length << " bytes"; }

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
    // A 32-bit prefix claiming 4 GiB on a 7-byte buffer; the same with a
    // byte after it (0xFFFFFFFF is a length, not the wide marker); a wide
    // string claiming 65,000 units; a wide marker where its count belongs; a
    // short prefix one byte past the end.
    for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                       std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
                                       std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xE8, 0xFD, 0x41},
                                       std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00},
                                       std::vector<uint8_t>{0x03, 'a', 'b'}}) {
        MemoryStream in(bytes);
        Archive ar(in, Archive::Direction::Load);
        EXPECT_THROW(ar.ReadString(), EndOfData);
    }
}

TEST(Archive, StringLongerThanItsFieldIsRefusedLikeOneBeyondTheData)
{
    for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{0x03, 'a', 'b', 'c'},
                                       std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c', 0}}) {
        MemoryStream in(bytes);
        Archive ar(in, Archive::Direction::Load);
        EXPECT_THROW(ar.ReadString(2), EndOfData);
        MemoryStream again(bytes);
        Archive fits(again, Archive::Direction::Load);
        EXPECT_EQ(fits.ReadString(3), "abc");
    }
}

// Counts the bytes handed out by Read, so a test can tell a skip from a read.
class CountingStream : public MemoryStream {
public:
    using MemoryStream::MemoryStream;
    size_t Read(uint8_t* dest, size_t n) override
    {
        size_t got = MemoryStream::Read(dest, n);
        m_read += got;
        return got;
    }
    size_t m_read = 0;
};

// Each form of prefix, a string of a megabyte among them, then a marker
// byte: the skip reads only the prefix and lands on the marker.
TEST(Archive, SkipStringReadsOnlyThePrefix)
{
    struct Case {
        std::vector<uint8_t> prefix;
        size_t textBytes;
    };
    for (const Case& c : {Case{{0x03}, 3}, Case{{0xFF, 0x00, 0x01}, 256},
                          Case{{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00}, 1u << 20},
                          Case{{0xFF, 0xFE, 0xFF, 0x02}, 4}}) {
        std::vector<uint8_t> bytes = c.prefix;
        bytes.resize(bytes.size() + c.textBytes, 'x');
        bytes.push_back(0x5A);
        CountingStream in(bytes);
        Archive ar(in, Archive::Direction::Load);
        ar.SkipString();
        EXPECT_EQ(in.m_read, c.prefix.size());
        EXPECT_EQ(ar.ReadU8(), 0x5A);
    }
    // A claim beyond the data fails as any read past the end does.
    CountingStream in({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
    Archive ar(in, Archive::Direction::Load);
    EXPECT_THROW(ar.SkipString(), EndOfData);
}

// Writes `bytes` (a pattern of bytes going up by `step`) through a
// FileStream into a temporary file and returns its path.
std::filesystem::path PatternFile(const std::string& name, std::vector<uint8_t>& bytes, uint8_t step)
{
    auto path = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".bin");
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * step);
    FileStream out(path.string(), FileStream::Mode::Write);
    out.Write(bytes.data(), bytes.size());
    out.Close();
    return path;
}

TEST(FileStream, ReadsThroughItsBufferAndReportsWhatIsLeft)
{
    std::vector<uint8_t> bytes(200000);
    auto path = PatternFile("marlune-archive-", bytes, 7);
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

TEST(FileStream, SkipMovesPastTheBufferWithoutReading)
{
    std::vector<uint8_t> bytes(300000);
    auto path = PatternFile("marlune-skip-", bytes, 13);
    FileStream in(path.string(), FileStream::Mode::Read);
    Archive ar(in, Archive::Direction::Load);
    // Inside the buffer, then far beyond it, then to the very end.
    EXPECT_EQ(ar.ReadU8(), bytes[0]);
    in.Skip(9);
    EXPECT_EQ(ar.ReadU8(), bytes[10]);
    in.Skip(200000);
    EXPECT_EQ(in.Remaining(), bytes.size() - 200011);
    EXPECT_EQ(ar.ReadU8(), bytes[200011]);
    in.Skip(in.Remaining());
    EXPECT_THROW(ar.ReadU8(), EndOfData);
    std::filesystem::remove(path);
}

TEST(FileStream, MissingFileCannotBeOpened)
{
    EXPECT_THROW(FileStream("/nonexistent/dir/file.sav", FileStream::Mode::Read), std::runtime_error);
}

}  // namespace
