// Saves replace the file atomically: a save that fails or is killed part
// way leaves the previous file exactly as it was, and a failed close-time
// save asks what to do.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DocTestSupport.h"
#include "platform/NullHost.h"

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

TEST_F(Document, FailedWriteAtAnyPointLeavesThePreviousFile)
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
        EXPECT_EQ(Messages(), std::vector<std::string>{"无法保存文件 " + path + "。\n原因：文件超出了允许的大小。"});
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
TEST_F(Document, SaveKilledAtAnyMomentLeavesACompleteFile)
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
    // What the killed saves left behind goes at the next start.
    NewDoc()->LoadStartupFiles();
    EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"ml17.sav"});
}

TEST_F(Document, SaveIntoAMissingDirectoryIsReportedWithItsPath)
{
    std::string path = PathOf("no-such-dir/ml17.sav");
    EXPECT_FALSE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{"无法保存文件 " + path + "。\n原因：文件或目录不存在。"});
}

TEST_F(Document, SaveKeepsTheFilesPermissions)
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

TEST_F(Document, CloseTimeSaveWritesASaveRecordEvenAfterAnExport)
{
    m_doc->m_nExportMode = 1;
    EXPECT_TRUE(m_doc->SaveModified());
    EXPECT_EQ(m_doc->m_nExportMode, 0);
    std::vector<uint8_t> bytes = ReadWholeFile(m_doc->m_strSavePath);
    ASSERT_EQ(bytes.size(), 15217u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MLAS");
}

// The player's answer to the save-changes question that follows a failed
// close-time save: Yes tries again, No closes, Cancel keeps the window.
TEST_F(Document, FailedCloseTimeSaveAsksWhatToDo)
{
    const std::string dir = PathOf("gone");
    m_doc->m_strSavePath = dir + "/ml17.sav";
    const std::string failed = "无法保存文件 " + m_doc->m_strSavePath + "。\n原因：文件或目录不存在。";
    const std::string ask = "是否保存对 Zelvo 的更改？";

    m_host.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Cancel};
    EXPECT_FALSE(m_doc->SaveModified());
    ASSERT_EQ(m_host.messageBoxes.size(), 2u);
    EXPECT_EQ(m_host.messageBoxes[1].text, ask);
    EXPECT_EQ(m_host.messageBoxes[1].buttons, MessageButtons::YesNoCancel);

    m_host.messageBoxes.clear();
    m_host.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
    EXPECT_TRUE(m_doc->SaveModified());
    EXPECT_EQ(m_host.messageBoxes.size(), 2u);
    EXPECT_EQ(m_host.messageBoxes[0].text, failed);

    // Yes once the directory is back: the second try saves and closes.
    m_host.messageBoxes.clear();
    m_host.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Yes};
    m_host.whileModal = [&] { std::filesystem::create_directory(dir); };
    EXPECT_TRUE(m_doc->SaveModified());
    EXPECT_EQ(m_host.messageBoxes.size(), 2u);
    EXPECT_EQ(ReadWholeFile(m_doc->m_strSavePath).size(), 15217u);
}

// Without a window (the data tool's host) nobody is asked: the close goes on.
TEST_F(Document, FailedSaveOnAWindowlessHostClosesAllTheSame)
{
    NullHost windowless;
    auto doc = std::make_unique<CMarluneDoc>(&m_app, windowless);
    doc->m_strSavePath = PathOf("gone/ml17.sav");
    EXPECT_TRUE(doc->SaveModified());
}

// How many calls to the disk a save of the document makes.
int DiskCallsOfASave(CMarluneDoc& doc, const std::string& path)
{
    int calls = 0;
    CMarluneDoc copy = doc;
    copy.m_files.m_faultHook = [&](DiskCall) { return ++calls, 0; };
    int error = 0;
    EXPECT_TRUE(copy.WriteDocument(path, error));
    std::filesystem::remove(path);
    return calls;
}

// Counts the calls a save makes to the disk and fails one of them.
struct DiskFault {
    int failAt = 0;      // the call that fails (from 1); 0: none
    int error = 0;       // and the errno it fails with
    bool removes = false;  // also fail every removal after it
    int calls = 0;
    int operator()(DiskCall call)
    {
        ++calls;
        if (calls == failAt || (removes && calls > failAt && call == DiskCall::Remove))
            return error;
        return 0;
    }
};

// The close-time save against a failing disk: each call it makes fails in
// turn with each error a disk gives. The player answers No: the previous
// file is there byte for byte, and no temporary file outlives the next start
// (even when removing it failed too).
TEST_F(Document, CloseTimeSaveFailingAtAnyDiskCallKeepsThePreviousFile)
{
    const std::string& path = m_doc->m_strSavePath;
    m_doc->m_nScore = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    const std::vector<uint8_t> previous = ReadWholeFile(path);
    m_doc->m_nScore = 2;

    auto counter = std::make_shared<DiskFault>();
    m_doc->m_files.m_faultHook = [counter](DiskCall call) { return (*counter)(call); };
    const int calls = DiskCallsOfASave(*m_doc, PathOf("count.sav"));
    ASSERT_GE(calls, 5);  // create, write, sync, close, rename

    struct Error {
        int error;
        const char* reason;
    };
    for (Error e : {Error{ENOSPC, "磁盘已满。"}, Error{EACCES, "权限不足。"}, Error{EFBIG, "文件超出了允许的大小。"}}) {
        for (int failAt = 1; failAt <= calls; ++failAt) {
            for (bool removes : {false, true}) {
                SCOPED_TRACE(testing::Message() << e.reason << " at call " << failAt << (removes ? " and removals" : ""));
                *counter = DiskFault{failAt, e.error, removes};
                m_host.messageBoxes.clear();
                m_host.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
                EXPECT_TRUE(m_doc->SaveModified());
                ASSERT_EQ(m_host.messageBoxes.size(), 2u);
                EXPECT_EQ(m_host.messageBoxes[0].text, "无法保存文件 " + path + "。\n原因：" + e.reason);
                EXPECT_EQ(ReadWholeFile(path), previous);

                auto next = NewDoc();
                next->LoadStartupFiles();
                EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"ml17.sav"});
                m_app.m_bDataLoaded = 0;
            }
        }
    }
}

// A save killed by SIGKILL just before each of its disk calls: the previous
// file is intact byte for byte, and the next start removes what is left.
TEST_F(Document, CloseTimeSaveKilledBeforeAnyDiskCallKeepsThePreviousFile)
{
    const std::string& path = m_doc->m_strSavePath;
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    const std::vector<uint8_t> previous = ReadWholeFile(path);
    m_doc->m_nScore = 3;

    const int calls = DiskCallsOfASave(*m_doc, PathOf("count.sav"));
    for (int killAt = 1; killAt <= calls; ++killAt) {
        SCOPED_TRACE(killAt);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int calls = 0;
            m_doc->m_files.m_faultHook = [&](DiskCall) {
                if (++calls == killAt)
                    raise(SIGKILL);
                return 0;
            };
            m_doc->SaveModified();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(ReadWholeFile(path), previous);

        auto next = NewDoc();
        next->LoadStartupFiles();
        EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"ml17.sav"});
        m_app.m_bDataLoaded = 0;
    }
}

}  // namespace

namespace {

// A link to the save file is followed: its target is replaced in the
// target's directory, the link stays a link, and nothing is left over in
// either directory. A dangling link makes its target.
TEST_F(Document, SaveThroughALinkReplacesItsTarget)
{
    struct Case {
        const char* name;
        std::string link;  // what ml17.sav points to
        std::string target;
    };
    std::filesystem::create_directory(m_dir / "synced");
    for (const Case& c : {Case{"relative", "synced/real.sav", "synced/real.sav"},
                          Case{"absolute", PathOf("synced/abs.sav"), "synced/abs.sav"},
                          Case{"chain", "hop.sav", "synced/chained.sav"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(m_doc->m_strSavePath);
        std::filesystem::remove(PathOf("hop.sav"));
        std::filesystem::create_symlink(c.link, m_doc->m_strSavePath);
        if (std::string(c.name) == "chain")
            std::filesystem::create_symlink("synced/chained.sav", PathOf("hop.sav"));
        for (int32_t score : {1, 2}) {  // makes the target, then replaces it
            m_doc->m_nScore = score;
            ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->m_strSavePath)) << Messages().back();
            EXPECT_TRUE(std::filesystem::is_symlink(m_doc->m_strSavePath));
            EXPECT_EQ(ReadWholeFile(PathOf(c.target))[149], score);
        }
        for (const std::string& name : FilesIn(m_dir / "synced"))
            EXPECT_NE(name.front(), '.') << name;
    }
}

// A path that names anything but a regular file is refused with the reason,
// and left as it was.
TEST_F(Document, SaveOverANonFileIsRefused)
{
    std::filesystem::create_directory(PathOf("dir.sav"));
    ASSERT_EQ(mkfifo(PathOf("fifo.sav").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", PathOf("null.sav"));
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{PathOf("dir.sav"), "这是一个目录。"}, Case{PathOf("fifo.sav"), "这不是普通文件。"},
                          Case{PathOf("null.sav"), "这不是普通文件。"}, Case{"/dev/null", "这不是普通文件。"}}) {
        SCOPED_TRACE(c.path);
        m_host.messageBoxes.clear();
        EXPECT_FALSE(m_doc->OnSaveDocument(c.path));
        EXPECT_EQ(Messages(), std::vector<std::string>{"无法保存文件 " + c.path + "。\n原因：" + c.reason});
    }
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("dir.sav")));
    EXPECT_TRUE(std::filesystem::is_fifo(PathOf("fifo.sav")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(FilesIn(m_dir), (std::vector<std::string>{"dir.sav", "fifo.sav", "null.sav"}));
}

// A written save can always be read and written by its owner: an existing
// file's mode gains those bits, a new file's too under any umask.
TEST_F(Document, SavedFileIsReadableAndWritableByItsOwner)
{
    const std::string& path = m_doc->m_strSavePath;
    auto mode = [&] {
        struct stat st{};
        stat(path.c_str(), &st);
        return st.st_mode & 0777;
    };
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    chmod(path.c_str(), 0200);
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(mode(), 0600u);

    std::filesystem::remove(path);
    mode_t old = umask(0277);
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    umask(old);
    EXPECT_EQ(mode(), 0600u);
}

// A save file that exists but does not load is kept aside at start-up under
// the first free name, and the close-time save then replaces it.
TEST_F(Document, SaveThatDidNotLoadIsKeptAside)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string firstMessage;
    };
    for (const Case& c : {Case{"cut", Bytes().Raw("MLAS").I32(20070110).v, "非预期的文件格式。"},
                          Case{"unknown tag", Bytes().Raw("PK\x03\x04").I32(7).v, "存档文件错误！"}}) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : FilesIn(m_dir))
            std::filesystem::remove(m_dir / name);
        WriteWholeFile(PathOf("ml17.sav.bad"), {'o', 'l', 'd'});
        for (const char* aside : {"ml17.sav.bad.1", "ml17.sav.bad.2"}) {
            WriteWholeFile(m_doc->m_strSavePath, c.bytes);
            m_host.messageBoxes.clear();
            m_app.m_bDataLoaded = 0;
            auto doc = NewDoc();
            doc->LoadStartupFiles();
            ASSERT_GE(m_host.messageBoxes.size(), 2u);
            EXPECT_EQ(m_host.messageBoxes[0].text, c.firstMessage);
            EXPECT_EQ(m_host.messageBoxes[1].text, "存档文件未能载入，原来的文件已保留为 " + PathOf(aside) + "。");
            EXPECT_EQ(ReadWholeFile(PathOf(aside)), c.bytes);
            EXPECT_TRUE(doc->SaveModified());
            EXPECT_EQ(ReadWholeFile(doc->m_strSavePath).size(), 15217u);
        }
        EXPECT_EQ(ReadWholeFile(PathOf("ml17.sav.bad")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    }
}

// Where the disk has no second names for a file the bytes are copied; where
// neither works the save file is not replaced, and the player is told why.
TEST_F(Document, SaveThatCannotBeKeptAsideIsNotReplaced)
{
    const std::vector<uint8_t> cut = Bytes().Raw("MLAS").I32(20070110).v;
    WriteWholeFile(m_doc->m_strSavePath, cut);
    m_doc->m_files.m_faultHook = [](DiskCall call) { return call == DiskCall::Link ? EPERM : 0; };
    m_doc->LoadStartupFiles();
    EXPECT_EQ(ReadWholeFile(PathOf("ml17.sav.bad")), cut);

    m_app.m_bDataLoaded = 0;
    m_host.messageBoxes.clear();
    auto doc = NewDoc();
    doc->m_files.m_faultHook = [](DiskCall call) {
        return call == DiskCall::Link || call == DiskCall::Create ? EACCES : 0;
    };
    doc->LoadStartupFiles();
    ASSERT_GE(m_host.messageBoxes.size(), 2u);
    EXPECT_EQ(m_host.messageBoxes[1].text, "存档文件未能载入，也无法另外保留一份，为免丢失，本次不会覆盖它。\n原因：权限不足。");
    doc->m_files.m_faultHook = nullptr;
    m_host.messageBoxes.clear();
    m_host.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(m_host.messageBoxes[0].text, "无法保存文件 " + doc->m_strSavePath + "。\n原因：权限不足。");
    EXPECT_EQ(ReadWholeFile(doc->m_strSavePath), cut);
}

// Only the temporary files of this save file whose process is gone go.
TEST_F(Document, StartUpRemovesTheTemporaryFilesOfKilledSaves)
{
    pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string live = std::to_string(getppid());
    const std::string gone = std::to_string(dead);
    const std::vector<std::string> stay{".ml17.sav." + live + ".1f", ".ml17.sav.x.1f", ".other.sav." + gone + ".1f",
                                        "ml17.sav." + gone + ".1f"};
    for (const std::string& name : stay)
        WriteWholeFile(PathOf(name), {1});
    WriteWholeFile(PathOf(".ml17.sav." + gone + ".5eed"), {1});
    m_doc->LoadStartupFiles();
    std::vector<std::string> expected = stay;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(m_dir), expected);
}

// A FIFO at the save path is a file that cannot be opened: reported, and
// the start-up goes on without waiting for a writer.
TEST_F(Document, FifoAtTheSavePathIsReportedWithoutWaiting)
{
    ASSERT_EQ(mkfifo(m_doc->m_strSavePath.c_str(), 0600), 0);
    EXPECT_FALSE(FileExists(m_doc->m_strSavePath));
    m_doc->LoadStartupFiles();
    ASSERT_FALSE(m_host.messageBoxes.empty());
    EXPECT_EQ(m_host.messageBoxes[0].text, "无法打开文件 " + m_doc->m_strSavePath + "。\n原因：这不是普通文件。");
    EXPECT_EQ(m_doc->KindOfFile(m_doc->m_strSavePath), FileKind::Unreadable);
    EXPECT_TRUE(std::filesystem::is_fifo(m_doc->m_strSavePath));
}

}  // namespace
