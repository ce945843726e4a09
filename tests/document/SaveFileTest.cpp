// Saves replace the file atomically: a save that fails or is killed part
// way leaves the previous file exactly as it was.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DocTestSupport.h"

namespace {

// Makes every write beyond `bytes` in any file fail (as a full disk would)
// for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

TEST_F(DocTest, FailedWriteAtAnyPointLeavesThePreviousFile)
{
    const std::string& path = m_doc->m_strSavePath;
    m_doc->m_nScore = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    std::vector<uint8_t> previous = ReadWholeFile(path);
    ASSERT_EQ(previous.size(), 15217u);

    m_doc->m_nScore = 2;
    for (rlim_t limit : {0, 1, 4, 37, 512, 4096, 8191, 15000, 15216}) {
        SCOPED_TRACE(limit);
        m_host.messageBoxes.clear();
        bool saved;
        {
            FileSizeLimit full(limit);
            saved = m_doc->OnSaveDocument(path);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(Messages(), std::vector<std::string>{"无法保存文件 " + path + "。"});
        EXPECT_EQ(ReadWholeFile(path), previous);
        EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"ml17.sav"});
    }
    // With room again the new state goes in.
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(ReadWholeFile(path)[149], 2);
}

// A child saves over and over and is killed at a different moment each
// time; the file is always one complete record (only the save count, which
// every save raises, differs from one to the next).
TEST_F(DocTest, SaveKilledAtAnyMomentLeavesACompleteFile)
{
    const std::string& path = m_doc->m_strSavePath;
    m_doc->m_nScore = 5;
    m_doc->m_blocks[200].m_szText[0] = 'k';
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    std::vector<uint8_t> reference = ReadWholeFile(path);

    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                m_doc->OnSaveDocument(path);
        }
        usleep(static_cast<useconds_t>(round * 300));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        std::vector<uint8_t> now = ReadWholeFile(path);
        ASSERT_EQ(now.size(), reference.size()) << "round " << round;
        std::copy(now.begin() + 37, now.begin() + 41, reference.begin() + 37);
        ASSERT_EQ(now, reference) << "round " << round;
    }
}

TEST_F(DocTest, SaveIntoAMissingDirectoryIsReportedWithItsPath)
{
    std::string path = PathOf("no-such-dir/ml17.sav");
    EXPECT_FALSE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{"无法保存文件 " + path + "。"});
}

TEST_F(DocTest, SaveKeepsTheFilesPermissions)
{
    const std::string& path = m_doc->m_strSavePath;
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"ml17.sav"});
}

TEST_F(DocTest, CloseTimeSaveWritesASaveRecordEvenAfterAnExport)
{
    m_doc->m_nExportMode = 1;
    EXPECT_TRUE(m_doc->SaveModified());
    EXPECT_EQ(m_doc->m_nExportMode, 0);
    std::vector<uint8_t> bytes = ReadWholeFile(m_doc->m_strSavePath);
    ASSERT_EQ(bytes.size(), 15217u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MLAS");
}

TEST_F(DocTest, FailedCloseTimeSaveIsReportedAndClosingGoesOn)
{
    m_doc->m_strSavePath = PathOf("gone/ml17.sav");
    EXPECT_TRUE(m_doc->SaveModified());
    EXPECT_EQ(m_host.messageBoxes.size(), 1u);
}

}  // namespace
