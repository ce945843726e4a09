// The way to the disk: what a read open makes of each kind of path, links,
// and the single-copy lock.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/FileSystem.h"
#include "platform/SingleCopyLock.h"

namespace {

class Files : public testing::Test {
protected:
    Files()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marlune-fs-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
    }
    ~Files() override { std::filesystem::remove_all(m_dir); }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
    FileSystem m_files;
};

// Only a regular file opens; a FIFO with no writer and a device are refused
// at once instead of blocking, each with its reason.
TEST_F(Files, OnlyARegularFileOpensForReading)
{
    std::ofstream(PathOf("file")) << "abc";
    ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        int error;  // 0: opens
    };
    for (const Case& c : {Case{PathOf("file"), 0}, Case{PathOf("missing"), ENOENT}, Case{m_dir.string(), EISDIR},
                          Case{PathOf("fifo"), kNotRegularFile}, Case{"/dev/zero", kNotRegularFile}}) {
        SCOPED_TRACE(c.path);
        errno = 0;
        int fd = m_files.OpenForReading(c.path);
        EXPECT_EQ(fd >= 0 ? 0 : errno, c.error);
        if (fd >= 0)
            close(fd);
    }
    std::string start;
    ASSERT_TRUE(m_files.ReadStart(PathOf("file"), 2, start));
    EXPECT_EQ(start, "ab");
    EXPECT_EQ(DescribeFileError(kNotRegularFile), "Not a regular file");
}

TEST_F(Files, LinksAreFollowedToWhatTheyLeadTo)
{
    std::filesystem::create_directory(PathOf("sub"));
    std::filesystem::create_symlink("sub/b", PathOf("a"));
    std::filesystem::create_symlink("c", PathOf("sub/b"));  // relative to sub/
    std::string target;
    ASSERT_TRUE(m_files.FollowLinks(PathOf("a"), target));
    EXPECT_EQ(target, PathOf("sub/c"));  // not made yet
    ASSERT_TRUE(m_files.FollowLinks(PathOf("sub/c"), target));
    EXPECT_EQ(target, PathOf("sub/c"));

    std::filesystem::create_symlink("loop2", PathOf("loop1"));
    std::filesystem::create_symlink("loop1", PathOf("loop2"));
    EXPECT_FALSE(m_files.FollowLinks(PathOf("loop1"), target));
    EXPECT_EQ(errno, ELOOP);
}

TEST_F(Files, FaultHookFailsTheCallWithoutMakingIt)
{
    m_files.m_faultHook = [](DiskCall call) { return call == DiskCall::Create ? ENOSPC : 0; };
    EXPECT_EQ(m_files.CreateExclusive(PathOf("new"), 0600), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(std::filesystem::exists(PathOf("new")));
}

// A second lock on the same file is refused, also within one process; the
// lock goes with its holder, even one killed by SIGKILL.
TEST_F(Files, OneCopyHoldsTheLockUntilItEnds)
{
    const std::string path = PathOf("ml17.sav.lock");
    {
        SingleCopyLock first;
        SingleCopyLock second;
        EXPECT_EQ(first.Take(path), SingleCopyLock::Result::Taken);
        EXPECT_EQ(second.Take(path), SingleCopyLock::Result::HeldByAnother);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleCopyLock held;
        held.Take(path);
        pause();
        _exit(0);
    }
    auto heldByChild = [&] { return SingleCopyLock().Take(path) == SingleCopyLock::Result::HeldByAnother; };
    while (!heldByChild())
        usleep(1000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(SingleCopyLock().Take(path), SingleCopyLock::Result::Taken);
    EXPECT_EQ(SingleCopyLock().Take(PathOf("no-dir/x.lock")), SingleCopyLock::Result::Unavailable);
}

}  // namespace
