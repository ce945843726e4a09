// The character store: data files read and written byte for byte, the text
// import's pairing rule, the full store, and the start-up check and load.
#include "DocTestSupport.h"
#include "platform/Archive.h"

namespace {

std::vector<uint8_t> StoreBytes(const CMarluneDoc& doc)
{
    return {doc.m_chars.begin(), doc.m_chars.begin() + (doc.m_nLastByte + 1)};
}

// A data file whose store bytes are encoded with multiplier m and offset k.
std::vector<uint8_t> DataFile(int32_t n, uint32_t m, uint32_t k, const std::vector<uint32_t>& storeBytes)
{
    Bytes b;
    b.Raw("MLCH").I32(19991231).I32(n).U8(m).U16(k);
    for (uint32_t byte : storeBytes)
        b.U16(k + m * byte);
    return b.v;
}

// Bytes that decode to no lead byte, to bring a file past the header's
// minimum of 1,000 words.
std::vector<uint32_t> WithPadding(std::vector<uint32_t> bytes, size_t total)
{
    bytes.resize(total, 0x20);
    return bytes;
}

struct DataFileCase {
    const char* name;
    std::vector<uint8_t> file;
    bool opens;
    std::vector<uint8_t> store;
    std::vector<std::string> messages;
};

void PrintTo(const DataFileCase& c, std::ostream* os) { *os << c.name; }

const char* kHeaderMessage = "中文扩展文件有问题，程序无法保证能正常运行！";
const char* kFormatMessage = "非预期的文件格式。";

class DataFileReading : public Document, public testing::WithParamInterface<DataFileCase> {};

TEST_P(DataFileReading, AppendsTheValidPairs)
{
    const DataFileCase& c = GetParam();
    WriteWholeFile(PathOf("chars.dat"), c.file);
    EXPECT_EQ(m_doc->OnOpenDocument(PathOf("chars.dat")), c.opens);
    EXPECT_EQ(StoreBytes(*m_doc), c.store);
    EXPECT_EQ(Messages(), c.messages);
}

// The start-up notes a file it finds sound and reads it when the store is
// first needed, and reads any other at once: either way the store and the
// messages come out as an open of the file gives them.
TEST_P(DataFileReading, StartupOpenEndsAsAnOpen)
{
    const DataFileCase& c = GetParam();
    WriteWholeFile(PathOf("chars.dat"), c.file);
    m_doc->OpenDataFile(PathOf("chars.dat"));
    m_doc->LoadCharStore();
    EXPECT_EQ(StoreBytes(*m_doc), c.store);
    EXPECT_EQ(Messages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    CharStore, DataFileReading,
    testing::Values(
        // B0 A1, then AF (dropped alone: the next word is a lead again), C4 E3,
        // D6 41 (a lead without a trail drops both words), F7 FE.
        DataFileCase{"OtherMultiplierAndOffset",
                     DataFile(1001, 3, 5, WithPadding({0xB0, 0xA1, 0xAF, 0xC4, 0xE3, 0xD6, 0x41, 0xF7, 0xFE}, 1002)),
                     true,
                     {0xB0, 0xA1, 0xC4, 0xE3, 0xF7, 0xFE},
                     {}},
        // With N = 999 the header is unsound, but the file is read all the same.
        DataFileCase{"CountBelowAThousand", DataFile(999, 7, 7, WithPadding({0xB0, 0xA1}, 1000)), true, {0xB0, 0xA1},
                     {kHeaderMessage}},
        DataFileCase{"EvenCount", DataFile(1002, 7, 7, WithPadding({0xB0, 0xA1}, 1003)), true, {0xB0, 0xA1},
                     {kHeaderMessage}},
        // A lead at the last counter asks for one word more than the file has.
        DataFileCase{"LeadAtTheLastWord", DataFile(1002, 7, 7, WithPadding({0xC4, 0xE3}, 1002)), false, {0xC4, 0xE3},
                     {kHeaderMessage, kFormatMessage}},
        DataFileCase{"CutInsideTheWords", Bytes().Append(DataFile(1001, 7, 7, WithPadding({0xC4, 0xE3}, 500))).v, false,
                     {0xC4, 0xE3}, {kFormatMessage}},
        DataFileCase{"CutInsideTheHeader", Bytes().Raw("MLCH").I32(20070110).I32(1001).U8(7).v, false, {},
                     {kFormatMessage}},
        DataFileCase{"MultiplierZero", DataFile(1001, 0, 7, WithPadding({0xB0, 0xA1}, 1002)), false, {},
                     {kFormatMessage}},
        // More words than the store has bytes: the reading stops at that
        // count, as for a full store, and the words beyond are never read.
        DataFileCase{"MoreWordsThanTheStoreHolds",
                     DataFile(1000001, 7, 7, WithPadding({0xB0, 0xA1}, 1000002)), true, {0xB0, 0xA1},
                     {"数组已满！"}}),
    [](const testing::TestParamInfo<DataFileCase>& info) { return std::string(info.param.name); });

// A header claiming two thousand million words, in a file that holds them
// all (none of them a character): the reading ends at the store's capacity
// instead of going through four gigabytes.
TEST_F(Document, DataFileClaimingBillionsOfWordsStopsAtTheStoresCapacity)
{
    const int32_t n = 0x7FFFFFFF;
    WriteSparseFile(PathOf("huge.dat"), Bytes().Raw("MLCH").I32(20070110).I32(n).U8(7).U16(7).v,
                    15 + 2 * (uint64_t{n} + 1));
    EXPECT_TRUE(m_doc->OnOpenDocument(PathOf("huge.dat")));
    EXPECT_EQ(Messages(), std::vector<std::string>{"数组已满！"});
    EXPECT_EQ(m_doc->m_nLastByte, -1);
}

// Offset above the words: (w - k) / m is negative and only its low eight
// bits count, so -80 is the lead B0 and -95 the trail A1.
TEST_F(Document, NegativeQuotientDecodesByItsLowByte)
{
    Bytes b;
    b.Raw("MLCH").I32(20070110).I32(1001).U8(1).U16(300).U16(300 - 80).U16(300 - 95);
    for (int i = 2; i < 1002; ++i)
        b.U16(300);
    WriteWholeFile(PathOf("wrap.dat"), b.v);
    ASSERT_TRUE(m_doc->OnOpenDocument(PathOf("wrap.dat")));
    EXPECT_EQ(StoreBytes(*m_doc), (std::vector<uint8_t>{0xB0, 0xA1}));
}

TEST_F(Document, DataFileIsWrittenWithTheProgramsMultiplier)
{
    ASSERT_NE(m_doc->m_byDataMul, 0);
    m_doc->m_byDataMul = 7;
    m_doc->AppendChar(0xB0, 0xA1);
    m_doc->AppendChar(0xC4, 0xE3);
    MemoryStream stream;
    Archive ar(stream, Archive::Direction::Store);
    m_doc->WriteCharStore(ar, 1);
    Bytes b;
    b.Raw("MLCH").I32(20070110).I32(3).U8(7).U16(7).U16(7 * 0xB1).U16(7 * 0xA2).U16(7 * 0xC5).U16(7 * 0xE4);
    EXPECT_EQ(stream.m_bytes, b.v);

    MemoryStream text;
    Archive textAr(text, Archive::Direction::Store);
    m_doc->WriteCharStore(textAr, -1);
    EXPECT_EQ(text.m_bytes, (std::vector<uint8_t>{0xB0, 0xA1, 0xC4, 0xE3}));
}

TEST_F(Document, EmptyStoreExportsAHeaderOrAnEmptyFile)
{
    m_doc->m_byDataMul = 7;
    m_doc->m_nExportMode = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("empty.dat")));
    EXPECT_EQ(ReadWholeFile(PathOf("empty.dat")), Bytes().Raw("MLCH").I32(20070110).I32(-1).U8(7).U16(7).v);
    m_doc->m_nExportMode = -1;
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("empty.txt")));
    EXPECT_TRUE(ReadWholeFile(PathOf("empty.txt")).empty());
    EXPECT_EQ(m_app.m_nSaveCount, 0);  // exports are not save records
}

// Both export forms read back to the same characters, appended to what the
// store holds.
TEST_F(Document, ExportThenImportReproducesTheStore)
{
    for (int i = 0; i < 3000; ++i)
        m_doc->AppendChar(static_cast<uint8_t>(0xB0 + i % 72), static_cast<uint8_t>(0xA1 + i % 94));
    std::vector<uint8_t> original = StoreBytes(*m_doc);
    m_doc->m_nExportMode = -1;
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("store.txt")));
    m_doc->m_nExportMode = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("store.dat")));

    ASSERT_TRUE(m_doc->ImportText(PathOf("store.txt")));
    std::vector<uint8_t> twice = original;
    twice.insert(twice.end(), original.begin(), original.end());
    EXPECT_EQ(StoreBytes(*m_doc), twice);

    auto fresh = NewDoc();
    ASSERT_TRUE(fresh->OnOpenDocument(PathOf("store.dat")));
    ASSERT_TRUE(fresh->OnOpenDocument(PathOf("store.dat")));
    EXPECT_EQ(StoreBytes(*fresh), twice);
    EXPECT_TRUE(m_host.messageBoxes.empty());
}

struct TextCase {
    const char* name;
    std::string text;
    std::vector<uint8_t> store;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// 作者：柳宗元 in GB2312.
const std::string kAuthorLine = "\xD7\xF7\xD5\xDF\xA3\xBA\xC1\xF8\xD7\xDA\xD4\xAA";

class TextImport : public Document, public testing::WithParamInterface<TextCase> {};

// From a file and from memory alike.
TEST_P(TextImport, KeepsTheHanziOfTheTextInOrder)
{
    const TextCase& c = GetParam();
    WriteWholeFile(PathOf("text"), std::vector<uint8_t>(c.text.begin(), c.text.end()));
    ASSERT_TRUE(m_doc->ImportText(PathOf("text")));
    EXPECT_EQ(StoreBytes(*m_doc), c.store);
    auto fromMemory = NewDoc();
    fromMemory->ImportTextBytes(c.text);
    EXPECT_EQ(StoreBytes(*fromMemory), c.store);
    EXPECT_TRUE(m_host.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CharStore, TextImport,
    testing::Values(TextCase{"LatinAroundOneCharacter", "ab\xD6\xD0\n", {0xD6, 0xD0}},
                    TextCase{"OneByte", "\xB0", {}},
                    TextCase{"TrailingLeadByte", "\xC4\xE3\xB0", {0xC4, 0xE3}},
                    // Pairs are taken from the start: B0 B0 is a pair, the A1
                    // after it stays alone.
                    TextCase{"PairsFromTheStart", "\xB0\xB0\xA1", {0xB0, 0xB0}},
                    TextCase{"PunctuationRow", "\xA1\xA2\xA3\xAC", {}},
                    TextCase{"RangeEdges", "\xF7\xFE\xF8\xA1\xB0\xA0\xB0\xFF\xAF\xA1\xB0\xA1", {0xF7, 0xFE, 0xB0, 0xA1}},
                    TextCase{"Empty", "", {}},
                    // 作者：柳宗元: the colon's second byte is no lead.
                    TextCase{"FullWidthSymbol", kAuthorLine, {0xD7, 0xF7, 0xD5, 0xDF, 0xC1, 0xF8, 0xD7, 0xDA, 0xD4, 0xAA}},
                    // A GBK character whose second byte is a hanzi lead.
                    TextCase{"GbkCharacter", "\x81\xB0\xC4\xE3", {0xC4, 0xE3}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(Document, ImportOfAMissingFileReportsNothing)
{
    EXPECT_FALSE(m_doc->ImportText(PathOf("missing.txt")));
    EXPECT_EQ(m_doc->m_nLastByte, -1);
    EXPECT_TRUE(m_host.messageBoxes.empty());
}

// With 999,998 bytes in use one more character fits; then the store is full.
TEST_F(Document, FullStoreStopsBothReadersWithOneMessage)
{
    m_doc->m_nLastByte = 999997;
    m_doc->ImportTextBytes("\xB0\xA1\xB0\xA2\xB0\xA3");
    EXPECT_EQ(m_doc->m_nLastByte, 999999);
    EXPECT_EQ(m_doc->m_chars[999998], 0xB0);
    EXPECT_EQ(m_doc->m_chars[999999], 0xA1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"数组已满！"});

    m_host.messageBoxes.clear();
    m_doc->m_nLastByte = 999997;
    WriteWholeFile(PathOf("more.dat"), DataFile(1001, 7, 7, WithPadding({0xB0, 0xA4, 0xB0, 0xA5}, 1002)));
    EXPECT_TRUE(m_doc->OnOpenDocument(PathOf("more.dat")));
    EXPECT_EQ(m_doc->m_nLastByte, 999999);
    EXPECT_EQ(m_doc->m_chars[999999], 0xA4);
    EXPECT_EQ(Messages(), std::vector<std::string>{"数组已满！"});
}

struct CheckCase {
    const char* name;
    int32_t lastByte;
    int32_t group;
    std::vector<std::string> messages;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name << " (last byte " << c.lastByte << ")"; }

class StartupCheck : public Document, public testing::WithParamInterface<CheckCase> {};

TEST_P(StartupCheck, ForcesEnglishWhenTheStoreIsShort)
{
    const CheckCase& c = GetParam();
    m_doc->m_nGroup = 1;
    m_doc->m_nLastByte = c.lastByte;
    m_doc->CheckStore();
    EXPECT_EQ(m_doc->m_nGroup, c.group);
    EXPECT_EQ(Messages(), c.messages);
}

const char* kBothMissing = "文件 *.dat 丢失或破坏！程序无法保证正常运行！";
const char* kSecondMissing = "文件 mlchs16.dat 丢失或破坏！程序无法保证正常运行！";

INSTANTIATE_TEST_SUITE_P(CharStore, StartupCheck,
                         testing::Values(CheckCase{"EmptyStore", -1, 0, {kBothMissing}},
                                         CheckCase{"JustShortOfTheFirstFile", 33263, 0, {kBothMissing}},
                                         CheckCase{"FirstFileOnly", 33265, 0, {kSecondMissing}},
                                         CheckCase{"JustShortOfBothFiles", 39999, 0, {kSecondMissing}},
                                         CheckCase{"BothFiles", 40001, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store of n characters written as a data file.
void WriteDataFileOf(CMarluneDoc& doc, const std::string& path, int n, uint8_t lead)
{
    for (int i = 0; i < n; ++i)
        doc.AppendChar(lead, static_cast<uint8_t>(0xA1 + i % 94));
    doc.m_nExportMode = 1;
    ASSERT_TRUE(doc.OnSaveDocument(path));
}

TEST_F(Document, StartupLoadReadsSaveFileThenBothDataFilesOnce)
{
    WriteWholeFile(PathOf("user@example.com"), {});
    auto maker = NewDoc();
    WriteDataFileOf(*maker, PathOf("mlchs.dat"), 16633, 0xB0);
    maker = NewDoc();
    WriteDataFileOf(*maker, PathOf("mlchs16.dat"), 3500, 0xC0);
    maker = NewDoc();
    maker->m_nGroup = 1;
    maker->m_nScore = 77;
    maker->m_nExportMode = 0;
    ASSERT_TRUE(maker->OnSaveDocument(maker->m_strSavePath));
    m_app.m_nSaveCount = 0;

    m_doc->LoadStartupFiles();
    EXPECT_EQ(m_app.m_bDeveloperMode, 1);
    EXPECT_EQ(m_app.m_bDataLoaded, 1);
    EXPECT_EQ(m_app.m_nSaveCount, 1);
    EXPECT_EQ(m_doc->m_nScore, 77);
    EXPECT_EQ(m_doc->m_nLastByte, 2 * (16633 + 3500) - 1);
    EXPECT_EQ(m_doc->m_chars[2 * 16632], 0xB0);
    EXPECT_EQ(m_doc->m_chars[2 * 16633], 0xC0);
    EXPECT_EQ(m_doc->m_nGroup, 1);
    EXPECT_TRUE(m_host.messageBoxes.empty());

    m_doc->LoadStartupFiles();
    EXPECT_EQ(m_doc->m_nLastByte, 2 * (16633 + 3500) - 1);
}

// In the English group the data files count at start-up but are read only
// when the store is first needed: then they give the store that a start-up
// in the Chinese group reads at once.
TEST_F(Document, StartupLoadOfTheEnglishGroupReadsTheDataFilesWhenNeeded)
{
    auto maker = NewDoc();
    WriteDataFileOf(*maker, PathOf("mlchs.dat"), 16633, 0xB0);
    maker = NewDoc();
    WriteDataFileOf(*maker, PathOf("mlchs16.dat"), 3500, 0xC0);
    auto chinese = NewDoc();
    chinese->m_nGroup = 1;
    chinese->LoadStartupFiles();
    m_app.m_bDataLoaded = 0;

    m_doc->LoadStartupFiles();
    EXPECT_EQ(m_doc->m_nLastByte, 2 * (16633 + 3500) - 1);
    EXPECT_EQ(m_doc->m_pendingDataFiles.size(), 2u);
    EXPECT_EQ(m_doc->m_chars[0], 0);
    EXPECT_TRUE(m_host.messageBoxes.empty());
    m_doc->LoadCharStore();
    EXPECT_EQ(StoreBytes(*m_doc), StoreBytes(*chinese));
    EXPECT_TRUE(m_doc->m_pendingDataFiles.empty());

    // A data file opened later comes after them.
    m_app.m_bDataLoaded = 0;
    auto later = NewDoc();
    later->LoadStartupFiles();
    ASSERT_TRUE(later->OnOpenDocument(PathOf("mlchs16.dat")));
    EXPECT_EQ(later->m_nLastByte, 2 * (16633 + 2 * 3500) - 1);
    EXPECT_EQ(later->m_chars[2 * (16633 + 3500)], 0xC0);
    EXPECT_TRUE(later->m_pendingDataFiles.empty());
}

TEST_F(Document, StartupLoadWithoutDataFilesForcesEnglish)
{
    m_doc->m_nGroup = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->m_strSavePath));
    auto doc = NewDoc();
    doc->LoadStartupFiles();
    EXPECT_EQ(m_app.m_bDeveloperMode, 0);
    EXPECT_EQ(doc->m_nGroup, 0);
    EXPECT_EQ(doc->m_nLastByte, -1);
    EXPECT_EQ(Messages(), std::vector<std::string>{kBothMissing});
}

TEST_F(Document, StartupLoadWithOnlyTheFirstDataFileNamesTheSecond)
{
    auto maker = NewDoc();
    WriteDataFileOf(*maker, PathOf("mlchs.dat"), 16633, 0xB0);
    m_doc->LoadStartupFiles();
    EXPECT_EQ(m_doc->m_nLastByte, 33265);
    EXPECT_EQ(Messages(), std::vector<std::string>{kSecondMissing});
}

}  // namespace
