// The save record byte for byte, the dispatch by tag, the adjustments after
// reading, and records that are cut short or hold values the document
// cannot take.
#include "DocTestSupport.h"
#include "platform/Archive.h"

namespace {

// The game-state fields from offset 57 on, in file order.
constexpr int32_t CMarluneDoc::* kStateInFileOrder[] = {
    &CMarluneDoc::m_bRunning,      &CMarluneDoc::m_bCountdown,     &CMarluneDoc::m_bGameOver,
    &CMarluneDoc::m_nPickedLevel,  &CMarluneDoc::m_nTypeLevel,     &CMarluneDoc::m_nInterval,
    &CMarluneDoc::m_nStep,         &CMarluneDoc::m_nLap,           &CMarluneDoc::m_nSkips,
    &CMarluneDoc::m_nGotPerMinute, &CMarluneDoc::m_nLostPerMinute, &CMarluneDoc::m_nTimerId,
    &CMarluneDoc::m_bFrozen,       &CMarluneDoc::m_bPaused,        &CMarluneDoc::m_bRedrawAll,
    &CMarluneDoc::m_bShowScores,   &CMarluneDoc::m_nSeqTick,       &CMarluneDoc::m_nInitialInterval,
    &CMarluneDoc::m_nColumns,      &CMarluneDoc::m_nRows,          &CMarluneDoc::m_nHeadRow,
    &CMarluneDoc::m_nCurRow,       &CMarluneDoc::m_nCurCol,        &CMarluneDoc::m_nScore,
    &CMarluneDoc::m_nGot,          &CMarluneDoc::m_nLost,
};

std::vector<uint8_t> Store(CMarluneDoc& doc)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Direction::Store);
    doc.Serialize(ar);
    return stream.m_bytes;
}

// One free high-score entry made at `time`.
void FreeEntry(Bytes& b, uint32_t time)
{
    b.U8(0).I32(0).I32(0).I32(0).I32(time).U8(0).U8(0).U8(0).I32(0).U8(0);
}

void ZeroBlock(Bytes& b)
{
    for (int k = 0; k < 9; ++k)
        b.I32(0);
    b.U8(0).U8(0).U8(0);
}

TEST_F(Document, DefaultStateWritesTheRecordOfTheTable)
{
    m_app.m_nSaveCount = 6;
    Bytes b;
    b.Raw("MLAS").I32(20070110).I32(1722).U8(12).Raw("ZOMA BRIVETT");
    b.I32(0).I32(0).I32(0);       // group, reserved, simple mode
    b.I32(7).I32(0);              // save count (incremented), game count
    b.I32(0).I32(0).I32(0);       // reserved
    b.I32(0).I32(0).I32(0);       // running, countdown, game over
    b.I32(0).I32(0).I32(1);       // picked level, type level, interval
    b.I32(0).I32(0).I32(0);       // step, lap, skips
    b.I32(0).I32(0).I32(0);       // per-minute values, timer id
    b.I32(0).I32(0).I32(0).I32(0);  // frozen, paused, redraw all, show scores
    b.I32(0).I32(5);              // sequence tick, initial interval
    b.I32(20).I32(18);            // columns, rows
    b.I32(0).I32(0).I32(0);       // head row, current row and column
    b.I32(0).I32(0).I32(0);       // score, got, lost
    b.I32(0).I32(0).I32(0).I32(0);  // clock
    for (int i = 0; i < 40; ++i)
        FreeEntry(b, 1700000000);
    for (int i = 0; i < 360; ++i)
        ZeroBlock(b);

    std::vector<uint8_t> bytes = Store(*m_doc);
    ASSERT_EQ(bytes.size(), 15217u);
    EXPECT_EQ(bytes, b.v);
    EXPECT_EQ(m_app.m_nSaveCount, 7);
    // The landmarks: version at 8, signature at 12, save count at 37.
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 1722);
    EXPECT_EQ(std::string(bytes.begin() + 13, bytes.begin() + 25), "ZOMA BRIVETT");
    EXPECT_EQ(bytes[37], 7);
}

// A record with a distinct value in every field, a 3 x 2 grid, one named
// entry per group and numbered blocks, written out by hand.
class DistinctRecord : public Document {
protected:
    DistinctRecord()
    {
        CMarluneDoc& d = *m_doc;
        d.m_nGroup = 1;
        d.m_nReserved = 2;
        d.m_bSimpleMode = 3;
        m_app.m_nSaveCount = 40;
        m_app.m_nGameCount = 42;
        int32_t v = 11;
        for (auto field : kStateInFileOrder)
            d.*field = v++;
        d.m_nColumns = 3;
        d.m_nRows = 2;
        d.m_nHeadRow = 1;
        d.m_nCurRow = 1;
        d.m_nCurCol = 2;
        d.m_nLost = -35;
        d.m_clock.Reset(1, 2, 3);
        QXUserInfo& first = d.m_scores[0];
        first.m_strName = "\xD5\xC5\xC8\xFD";  // 张三 in GBK
        first.m_nScore = 120;
        first.m_nGot = 130;
        first.m_nLost = -10;
        first.m_time = 0x01020304;
        first.m_byMinutes = 4;
        first.m_bySeconds = 5;
        first.m_byNew = 255;
        first.m_nPerMinute = 66;
        first.m_bySimple = 1;
        d.m_scores[25].m_strName = "ann";
        d.m_scores[25].m_nScore = 9;
        for (int i = 0; i < kBlockCount; ++i)
            d.m_blocks[i].m_nLeft = i;
        d.m_blocks[19].m_szText[0] = 0xB9;
        d.m_blocks[19].m_szText[1] = 0xFA;
        d.m_blocks[19].m_nState = -1;

        Bytes& b = m_expected;
        b.Raw("MLAS").I32(20070110).I32(1722).U8(12).Raw("ZOMA BRIVETT");
        b.I32(1).I32(2).I32(3).I32(41).I32(42).I32(0).I32(0).I32(0);
        b.I32(11).I32(12).I32(13).I32(14).I32(15).I32(16).I32(17).I32(18).I32(19).I32(20).I32(21).I32(22);
        b.I32(23).I32(24).I32(25).I32(26).I32(27).I32(28);
        b.I32(3).I32(2).I32(1).I32(1).I32(2).I32(34).I32(35).I32(-35);
        b.I32(1).I32(2).I32(3).I32(623);
        b.U8(4).Raw("\xD5\xC5\xC8\xFD").I32(120).I32(130).I32(-10).I32(0x01020304).U8(4).U8(5).U8(255).I32(66).U8(1);
        for (int i = 1; i < 40; ++i) {
            if (i == 25)
                b.U8(3).Raw("ann").I32(9).I32(0).I32(0).I32(1700000000).U8(0).U8(0).U8(0).I32(0).U8(0);
            else
                FreeEntry(b, 1700000000);
        }
        // Row 0 is blocks 0, 18, 36; row 1 is blocks 1, 19, 37.
        for (int index : {0, 18, 36, 1, 19, 37}) {
            b.I32(index);
            for (int k = 0; k < 5; ++k)
                b.I32(0);
            b.I32(index == 19 ? -1 : 0).I32(0).I32(0);
            if (index == 19)
                b.U8(0xB9).U8(0xFA).U8(0);
            else
                b.U8(0).U8(0).U8(0);
        }
    }
    Bytes m_expected;
};

TEST_F(DistinctRecord, EveryFieldLandsAtItsPlace)
{
    EXPECT_EQ(Store(*m_doc), m_expected.v);
}

TEST_F(DistinctRecord, ReadingTakesEveryFieldAndAdjustsTheFlags)
{
    WriteWholeFile(PathOf("game.sav"), m_expected.v);
    CMarluneApp app;
    RecordingHost host;
    CMarluneDoc doc(&app, host);
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("game.sav")));
    EXPECT_TRUE(host.messageBoxes.empty());

    EXPECT_EQ(doc.m_nSavedVersion, 1722);
    EXPECT_EQ(app.m_nSaveCount, 41);
    EXPECT_EQ(app.m_nGameCount, 42);
    EXPECT_EQ(doc.m_nGroup, 1);
    EXPECT_EQ(doc.m_nReserved, 2);
    EXPECT_EQ(doc.m_bSimpleMode, 3);
    // Stored running 11 with countdown 12: the countdown is cancelled.
    EXPECT_EQ(doc.m_bRunning, 0);
    EXPECT_EQ(doc.m_bCountdown, 0);
    EXPECT_EQ(doc.m_bPaused, 1);
    EXPECT_EQ(doc.m_bShowScores, 0);
    for (auto field : kStateInFileOrder) {
        if (field != &CMarluneDoc::m_bRunning && field != &CMarluneDoc::m_bCountdown &&
            field != &CMarluneDoc::m_bPaused && field != &CMarluneDoc::m_bShowScores) {
            EXPECT_EQ(doc.*field, m_doc.get()->*field);
        }
    }
    EXPECT_EQ(doc.m_clock, m_doc->m_clock);
    EXPECT_EQ(doc.m_scores, m_doc->m_scores);
    for (int index : {0, 18, 36, 1, 19, 37})
        EXPECT_EQ(doc.m_blocks[index], m_doc->m_blocks[index]);
    // Blocks outside the stored 3 x 2 grid are not touched.
    EXPECT_EQ(doc.m_blocks[2], QXCharBlock{});
    EXPECT_EQ(doc.m_blocks[54], QXCharBlock{});
}

struct FlagCase {
    const char* name;
    int32_t running, countdown;
    int32_t wantRunning;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class FlagAdjustment : public Document, public testing::WithParamInterface<FlagCase> {};

TEST_P(FlagAdjustment, RunningStaysAndCountdownIsCancelled)
{
    const FlagCase& c = GetParam();
    m_doc->m_bRunning = c.running;
    m_doc->m_bCountdown = c.countdown;
    m_doc->m_bPaused = 0;
    m_doc->m_bShowScores = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("flags.sav")));
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(PathOf("flags.sav")));
    EXPECT_EQ(doc->m_bRunning, c.wantRunning);
    EXPECT_EQ(doc->m_bCountdown, 0);
    EXPECT_EQ(doc->m_bPaused, 1);
    EXPECT_EQ(doc->m_bShowScores, 0);
}

INSTANTIATE_TEST_SUITE_P(SaveRecord, FlagAdjustment,
                         testing::Values(FlagCase{"Stopped", 0, 0, 0}, FlagCase{"Running", 1, 0, 1},
                                         FlagCase{"CountingDown", 0, 1, 0},
                                         FlagCase{"RunningAndCountingDown", 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Document, SavedGameComesBackWithEverythingButTheAdjustedFlags)
{
    m_doc->m_bRunning = 1;
    m_doc->m_nScore = 17;
    m_doc->m_nLost = -3;
    m_doc->m_nCurRow = 4;
    m_doc->m_clock.Reset(2, 30, 5);
    m_doc->m_blocks[100].m_szText[0] = 'q';
    m_doc->m_scores[3].m_strName = "x";
    m_app.m_nGameCount = 9;
    ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->m_strSavePath));
    ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->m_strSavePath));
    EXPECT_EQ(m_app.m_nSaveCount, 2);

    m_app = CMarluneApp();
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(doc->m_strSavePath));
    EXPECT_EQ(m_app.m_nSaveCount, 2);
    EXPECT_EQ(m_app.m_nGameCount, 9);
    EXPECT_EQ(doc->m_nSavedVersion, 1722);
    EXPECT_EQ(doc->m_bRunning, 1);
    EXPECT_EQ(doc->m_bPaused, 1);
    EXPECT_EQ(doc->m_nScore, 17);
    EXPECT_EQ(doc->m_nLost, -3);
    EXPECT_EQ(doc->m_nCurRow, 4);
    EXPECT_EQ(doc->m_clock, m_doc->m_clock);
    EXPECT_EQ(doc->m_blocks, m_doc->m_blocks);
    EXPECT_EQ(doc->m_scores, m_doc->m_scores);
    EXPECT_TRUE(m_host.messageBoxes.empty());
}

struct TagCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool opens;
    std::vector<std::string> messages;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class TagDispatch : public Document, public testing::WithParamInterface<TagCase> {};

TEST_P(TagDispatch, DecidesByTheFirstFourBytes)
{
    const TagCase& c = GetParam();
    WriteWholeFile(PathOf("file"), c.bytes);
    EXPECT_EQ(m_doc->OnOpenDocument(PathOf("file")), c.opens);
    EXPECT_EQ(Messages(), c.messages);
    // None of these touches the game state or the store.
    EXPECT_EQ(m_doc->m_nSavedVersion, 0);
    EXPECT_EQ(m_doc->m_nLastByte, -1);
    EXPECT_EQ(m_app.m_nSaveCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SaveRecord, TagDispatch,
    testing::Values(TagCase{"ScoreTable", Bytes().Raw("MLML").I32(20070110).I32(1722).v, true, {}},
                    TagCase{"UnknownTag", Bytes().Raw("MLAX").I32(20070110).I32(1722).v, true, {"存档文件错误！"}},
                    TagCase{"Empty", {}, true, {}},
                    TagCase{"ShorterThanATag", Bytes().Raw("MLA").v, false, {"非预期的文件格式。"}}),
    [](const testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST_F(Document, MissingFileOrDirectoryFailsSilently)
{
    EXPECT_FALSE(m_doc->OnOpenDocument(PathOf("nothing-here")));
    EXPECT_FALSE(m_doc->OnOpenDocument(m_dir.string()));
    EXPECT_TRUE(m_host.messageBoxes.empty());
    EXPECT_TRUE(m_host.pointerShapes.empty());
}

TEST_F(Document, OpenShowsTheWaitPointerWhileReading)
{
    WriteWholeFile(PathOf("scores.ml"), Bytes().Raw("MLML").v);
    ASSERT_TRUE(m_doc->OnOpenDocument(PathOf("scores.ml")));
    EXPECT_EQ(m_host.pointerShapes, (std::vector<PointerShape>{PointerShape::Wait, PointerShape::Arrow}));
}

TEST_F(DistinctRecord, RecordCutShortFailsAndKeepsWhatWasRead)
{
    // Cut inside the tag, the version, the signature, the state, the clock,
    // the entries and the last block.
    for (size_t cut : {1u, 6u, 20u, 69u, 100u, 163u, 180u, 1000u, 1200u, 1417u}) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> bytes(m_expected.v.begin(), m_expected.v.begin() + cut);
        WriteWholeFile(PathOf("cut.sav"), bytes);
        m_host.messageBoxes.clear();
        auto doc = NewDoc();
        EXPECT_FALSE(doc->OnOpenDocument(PathOf("cut.sav")));
        EXPECT_EQ(Messages(), std::vector<std::string>{"非预期的文件格式。"});
        if (cut == 69) {
            // Running, countdown and game over were read; the adjustments
            // come after the state fields and never happened.
            EXPECT_EQ(doc->m_bGameOver, 13);
            EXPECT_EQ(doc->m_bCountdown, 12);
            EXPECT_EQ(doc->m_nPickedLevel, 0);
            EXPECT_EQ(doc->m_bPaused, 0);
        }
        if (cut == 180) {
            EXPECT_EQ(doc->m_nCurCol, 2);
            EXPECT_EQ(doc->m_bPaused, 1);
            EXPECT_EQ(doc->m_clock.m_nTotalTenths, 623);
        }
    }
    ASSERT_EQ(m_expected.v.size(), 1418u);
}

TEST_F(Document, SignatureLongerThanTheFileFailsBeforeAllocating)
{
    // A length just under 4 GiB, and 0xFFFFFFFF itself, which is a length
    // too and not the marker of a wide string (here of no units, before the
    // rest of a sound record).
    const std::vector<uint8_t> record = Store(*m_doc);
    for (uint32_t claim : {0xFFFFFFF0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(claim);
        m_host.messageBoxes.clear();
        Bytes b;
        b.Raw("MLAS").I32(20070110).I32(1722).U8(0xFF).U16(0xFFFF).I32(claim).U8(0);
        b.Append({record.begin() + 25, record.end()});
        WriteWholeFile(PathOf("long.sav"), b.v);
        auto doc = NewDoc();
        EXPECT_FALSE(doc->OnOpenDocument(PathOf("long.sav")));
        EXPECT_EQ(Messages(), std::vector<std::string>{"非预期的文件格式。"});
        EXPECT_EQ(doc->m_nSavedVersion, 1722);
    }
}

// A signature of a whole gigabyte, in a file that really is that long, is
// passed over (it is never held) and the record after it loads.
TEST_F(Document, GigabyteSignatureIsSkippedAndTheRecordLoads)
{
    m_doc->m_nScore = 77;
    m_doc->m_nGot = 78;
    std::vector<uint8_t> record = Store(*m_doc);
    const uint32_t claim = 1u << 30;
    Bytes head;
    head.Append({record.begin(), record.begin() + 12}).U8(0xFF).U16(0xFFFF).I32(claim);
    const std::vector<uint8_t> rest(record.begin() + 25, record.end());
    WriteSparseFile(PathOf("huge.sav"), head.v, head.v.size() + claim + rest.size(), rest);

    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(PathOf("huge.sav")));
    EXPECT_TRUE(m_host.messageBoxes.empty());
    EXPECT_EQ(doc->m_nScore, 77);
    EXPECT_EQ(doc->m_nGot, 78);
    EXPECT_EQ(doc->m_blocks, m_doc->m_blocks);
}

// Names come from a dialog that takes 16 bytes and are stored behind a
// one-byte length: a longer one is a damaged file, refused before it is held.
TEST_F(Document, NameBeyondItsOneBytePrefixIsADamagedFile)
{
    for (size_t length : {254u, 255u}) {
        SCOPED_TRACE(length);
        m_host.messageBoxes.clear();
        m_doc->m_scores[7].m_strName = std::string(length, 'n');
        ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("names.sav")));
        auto doc = NewDoc();
        EXPECT_EQ(doc->OnOpenDocument(PathOf("names.sav")), length == 254);
        EXPECT_EQ(m_host.messageBoxes.size(), length == 254 ? 0u : 1u);
        EXPECT_EQ(doc->m_scores[7].m_strName.size(), length == 254 ? 254u : 0u);
    }
}

TEST_F(Document, AnySignatureIsAccepted)
{
    std::vector<uint8_t> bytes = Store(*m_doc);
    // "ZOMA BRIVETT" (13 bytes) becomes the 3-byte "abc".
    Bytes b;
    b.Append({bytes.begin(), bytes.begin() + 12}).U8(3).Raw("abc").Append({bytes.begin() + 25, bytes.end()});
    WriteWholeFile(PathOf("other.sav"), b.v);
    EXPECT_TRUE(m_doc->OnOpenDocument(PathOf("other.sav")));
    EXPECT_TRUE(m_host.messageBoxes.empty());
}

struct DamageCase {
    const char* name;
    size_t offset;
    int32_t value;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedValue : public Document, public testing::WithParamInterface<DamageCase> {};

// A value that would take the document outside its arrays (or keep the rows
// from moving) is reported as a damaged file; the field and those after it
// keep their old values, those before it take the new ones.
TEST_P(DamagedValue, IsReportedAndNotTaken)
{
    const DamageCase& c = GetParam();
    m_doc->m_nLost = -7;  // the last state field, at offset 157
    std::vector<uint8_t> bytes = Store(*m_doc);
    for (int k = 0; k < 4; ++k)
        bytes[c.offset + k] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * k));
    // A grid of 10 x 5 before the field under test, for the position cases.
    auto put = [&](size_t offset, int32_t v) {
        if (offset < c.offset)
            for (int k = 0; k < 4; ++k)
                bytes[offset + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
    };
    put(129, 10);
    put(133, 5);
    WriteWholeFile(PathOf("bad.sav"), bytes);
    auto doc = NewDoc();
    EXPECT_FALSE(doc->OnOpenDocument(PathOf("bad.sav")));
    EXPECT_EQ(Messages(), std::vector<std::string>{"非预期的文件格式。"});
    EXPECT_EQ(doc->m_nSavedVersion, 1722);
    EXPECT_EQ(doc->m_nLost, 0);
    EXPECT_LE(doc->m_nColumns, 20);
    EXPECT_LE(doc->m_nRows, 18);
    EXPECT_LT(doc->m_nCurRow, doc->m_nRows);
    EXPECT_LT(doc->m_nCurCol, doc->m_nColumns);
    EXPECT_GE(doc->m_nInterval, 1);
    EXPECT_GE(doc->m_nInitialInterval, 1);
    EXPECT_TRUE(doc->m_nGroup == 0 || doc->m_nGroup == 1);
}

INSTANTIATE_TEST_SUITE_P(SaveRecord, DamagedValue,
                         testing::Values(DamageCase{"GroupTwo", 25, 2}, DamageCase{"GroupNegative", 25, -1},
                                         DamageCase{"IntervalZero", 77, 0},
                                         DamageCase{"InitialIntervalZero", 125, 0},
                                         DamageCase{"InitialIntervalNegative", 125, -3},
                                         DamageCase{"ColumnsZero", 129, 0},
                                         DamageCase{"Columns21", 129, 21}, DamageCase{"RowsZero", 133, 0},
                                         DamageCase{"Rows19", 133, 19}, DamageCase{"HeadRowBelowGrid", 137, 5},
                                         DamageCase{"HeadRowNegative", 137, -1},
                                         DamageCase{"CurrentRowBelowGrid", 141, 5},
                                         DamageCase{"CurrentColumnBeyondGrid", 145, 10}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(Document, DataFileUnderTheSaveFileNameFillsTheStore)
{
    m_doc->AppendChar(0xB0, 0xA1);
    m_doc->m_nExportMode = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->m_strSavePath));
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(doc->m_strSavePath));
    EXPECT_EQ(doc->m_nLastByte, 1);
    EXPECT_EQ(doc->m_chars[0], 0xB0);
    EXPECT_EQ(doc->m_nSavedVersion, 0);
    EXPECT_EQ(doc->m_nInterval, 1);
    EXPECT_EQ(doc->m_bPaused, 0);
}

}  // namespace
