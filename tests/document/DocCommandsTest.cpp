// The document's commands: File Open, Save and Save As, and the two
// developer commands with their enable rule.
#include <time.h>

#include "DocTestSupport.h"

namespace {

TEST_F(Document, DeveloperCommandsRunOnlyInDeveloperMode)
{
    WriteWholeFile(PathOf("text"), {0xB0, 0xA1});
    // The answer is queued before the refusals, so a command that ran in spite of being disabled
    // would reach the dialog and show up in fileDialogs.
    m_host.fileAnswers = {PathOf("text")};
    CommandRoute route{m_doc.get()};
    for (int32_t id : {ID_DEV_ORGANIZE, ID_DEV_EXPORT}) {
        EXPECT_FALSE(route.Query(id).enabled);
        EXPECT_FALSE(route.Run(id));
    }
    EXPECT_TRUE(m_host.fileDialogs.empty());

    m_app.m_bDeveloperMode = 1;
    EXPECT_TRUE(route.Query(ID_DEV_EXPORT).enabled);
    EXPECT_FALSE(route.Query(ID_DEV_EXPORT).checked);
    EXPECT_TRUE(route.Run(ID_DEV_ORGANIZE));
    // m_nLastByte is the index of the last stored byte, -1 for an empty store, so the one two-byte
    // character in the file leaves it at 1.
    EXPECT_EQ(m_doc->m_nLastByte, 1);
    for (int32_t id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS})
        EXPECT_TRUE(route.Query(id).enabled);
    EXPECT_FALSE(route.Query(ID_FILE_CLOSE).enabled);
}

TEST_F(Document, OrganizeAppendsTheChosenFileUnderTheWaitPointer)
{
    // Only the two double-byte characters of these six bytes are stored; the 'a' and the newline
    // are dropped. Each run adds 4 bytes, so two runs end at index 7 and the second copy starts
    // with 0xB4 at index 4.
    WriteWholeFile(PathOf("poem.txt"), {'a', 0xB4, 0xBA, 0xC3, 0xDF, '\n'});
    m_host.fileAnswers = {PathOf("poem.txt"), PathOf("poem.txt")};
    m_doc->OnOrganizeResources();
    m_doc->OnOrganizeResources();
    EXPECT_EQ(m_host.fileDialogs.front().filter, "所有文件(*.*)|*.*||");
    EXPECT_EQ(m_doc->m_nLastByte, 7);
    EXPECT_EQ(m_doc->m_chars[4], 0xB4);
    EXPECT_EQ(m_host.pointerShapes.front(), PointerShape::Wait);
    EXPECT_EQ(m_host.pointerShapes.back(), PointerShape::Arrow);

    // Neither a file that cannot be opened nor a cancelled dialog (nullopt) changes the store, and
    // neither shows a message.
    m_host.fileAnswers = {PathOf("missing.txt")};
    m_doc->OnOrganizeResources();
    m_host.fileAnswers = {std::nullopt};
    m_doc->OnOrganizeResources();
    EXPECT_EQ(m_doc->m_nLastByte, 7);
    EXPECT_TRUE(m_host.messageBoxes.empty());
}

class Export : public Document {
protected:
    Export()
    {
        // The suggested file name is built from local time, so the zone is pinned; tzset makes the
        // C library take up the new TZ.
        setenv("TZ", "UTC", 1);
        tzset();
        m_host.now = 1700000000;  // 2023-11-14 22:13:20 UTC
        m_doc->AppendChar(0xB4, 0xBA);
    }
};

TEST_F(Export, SuggestsTheDateAndPicksTheFormByExtension)
{
    struct Case {
        const char* name;
        bool dataFile;
    };
    // Only a name ending in lower-case ".dat" gives the data form. Upper case, a bare "dat"
    // without the dot and a ".dat" in the directory part all fall back to text.
    for (Case c : {Case{"phrases.dat", true}, Case{"phrases.DAT", false}, Case{"phrases.txt", false},
                   Case{"dat", false}, Case{"my.dat/phrases", false}}) {
        SCOPED_TRACE(c.name);
        // The last case writes inside this directory, so it has to exist first; repeating the call
        // on later passes does no harm.
        std::filesystem::create_directories(m_dir / "my.dat");
        m_host.fileAnswers = {PathOf(c.name)};
        m_doc->OnExportPhrases();
        EXPECT_EQ(m_doc->m_nExportMode, c.dataFile ? 1 : -1);
        std::vector<uint8_t> bytes = ReadWholeFile(PathOf(c.name));
        if (c.dataFile)
            EXPECT_EQ(bytes.size(), 15u + 4u);
        else
            EXPECT_EQ(bytes, (std::vector<uint8_t>{0xB4, 0xBA}));
    }
    const RecordingHost::FileDialogCall& request = m_host.fileDialogs.front();
    EXPECT_EQ(request.filter, "字词文本(*.txt)|*.txt|字词扩展(*.dat)|*.dat||");
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.suggestedName, "2023-11-14 221320");
    // Five exports leave the count at 0: it is raised by writing a save record, not by exporting.
    EXPECT_EQ(m_app.m_nSaveCount, 0);
}

TEST_F(Export, CancelWritesNothingAndLeavesTheMode)
{
    // No file answer is queued here, which the host plays as a cancelled dialog.
    m_doc->OnExportPhrases();
    EXPECT_EQ(m_doc->m_nExportMode, 0);
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));
}

// Save As writes a save record, also right after an export of either form,
// so the file opens again.
TEST_F(Document, SaveAsWritesASaveRecordToTheChosenFile)
{
    m_doc->AppendChar(0xB4, 0xBA);
    for (int32_t mode : {0, 1, -1}) {
        SCOPED_TRACE(mode);
        // 1 and -1 are the modes a data export and a text export leave behind; a mode still in
        // force would put phrases in the file instead of a record.
        m_doc->m_nExportMode = mode;
        m_host.fileAnswers = {PathOf("mine.ml")};
        m_doc->OnCommand(ID_FILE_SAVE_AS);
        std::vector<uint8_t> bytes = ReadWholeFile(PathOf("mine.ml"));
        // The default state has a fixed size: 177 bytes up to the clock, 40 unnamed entries of 25
        // and 20 x 18 blocks of 39, so 177 + 1000 + 14040 = 15217.
        ASSERT_EQ(bytes.size(), 15217u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MLAS");
        auto doc = NewDoc();
        EXPECT_TRUE(doc->OnOpenDocument(PathOf("mine.ml")));
    }
    EXPECT_EQ(m_host.fileDialogs.front().defaultExtension, "ml");
    // Each reopening loads the count just written back into the shared app, so three saves still
    // add up to 3.
    EXPECT_EQ(m_app.m_nSaveCount, 3);
    EXPECT_TRUE(m_host.messageBoxes.empty());
}

TEST_F(Document, FileSaveWritesNothing)
{
    // The command counts as handled although it leaves no file behind.
    EXPECT_TRUE(m_doc->OnCommand(ID_FILE_SAVE));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));
    EXPECT_EQ(m_app.m_nSaveCount, 0);
}

TEST_F(Document, FileOpenCopiesTheFirstSixBytesOverTheStore)
{
    for (int i = 0; i < 4; ++i)
        m_doc->AppendChar(0xB0, static_cast<uint8_t>(0xA1 + i));
    // Of these eight bytes the last two (0xBA, 0xC3) are not copied, so the store keeps its fourth
    // character, 0xB0 0xA4, and its end stays at index 7.
    WriteWholeFile(PathOf("three.txt"), {0xD6, 0xD0, 0xCE, 0xC4, 0xD7, 0xD6, 0xBA, 0xC3});
    m_host.fileAnswers = {PathOf("three.txt")};
    m_doc->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(m_host.fileDialogs.front().filter, "Zelvo成绩表(*.ml)|*.*|所有文件(*.*)|*.*||");
    EXPECT_EQ(std::vector<uint8_t>(m_doc->m_chars.begin(), m_doc->m_chars.begin() + 8),
              (std::vector<uint8_t>{0xD6, 0xD0, 0xCE, 0xC4, 0xD7, 0xD6, 0xB0, 0xA4}));
    EXPECT_EQ(m_doc->m_nLastByte, 7);

    // A shorter file replaces only what it holds; a missing one nothing.
    WriteWholeFile(PathOf("short"), {0x41, 0x42});
    m_host.fileAnswers = {PathOf("short")};
    m_doc->OnFileOpen();
    m_host.fileAnswers = {PathOf("missing")};
    m_doc->OnFileOpen();
    EXPECT_EQ(m_doc->m_chars[0], 0x41);
    // Index 2 still holds 0xCE from the first open, as the short file covers indexes 0 and 1 only.
    EXPECT_EQ(m_doc->m_chars[2], 0xCE);
    EXPECT_TRUE(m_host.messageBoxes.empty());
    // Both files were written by the test itself; opening the missing one did not create it.
    EXPECT_EQ(FilesIn(m_dir).size(), 2u);
}

TEST(ProgramFiles, ProgramDirIsTheExecutablesDirectory)
{
    std::string dir = GetProgramDir();
    EXPECT_EQ(dir, std::filesystem::canonical("/proc/self/exe").parent_path().string());
    // Paths are formed by appending "/name", so the directory must come without a trailing slash.
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(FileExists("/proc/self/exe"));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_FALSE(FileExists(dir + "/no-such-file"));

    CMarluneApp app;
    RecordingHost host;
    // Built directly, not through the fixture's NewDoc, which would replace the constructor's
    // default paths with temporary ones.
    CMarluneDoc doc(&app, host);
    EXPECT_EQ(doc.m_strSavePath, dir + "/ml17.sav");
    EXPECT_EQ(doc.m_strDataDir, dir);
    EXPECT_EQ(doc.m_strUserDir, dir);
    EXPECT_EQ(doc.m_logFont.height, 20);
    EXPECT_EQ(doc.m_logFont.charSet, 1);
}

}  // namespace
