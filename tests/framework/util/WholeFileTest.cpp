#include "framework/util/WholeFile.h"
#include "framework/documents/TXT.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ZEFA;
using namespace testsupport;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Whether another save would take the file for a temporary of a save that died: no one holds its lock.
bool lockFree(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// The names beside the targets, each locked, and left by a save of the first target that cleans up.
void expectLockedBeside(TempDir& dir, const std::vector<std::string>& targets, size_t count) {
    std::vector<std::string> beside;
    for (const std::string& entry : dir.entries())
        if (std::find(targets.begin(), targets.end(), entry) == targets.end())
            beside.push_back(entry);
    EXPECT_EQ(beside.size(), count);
    for (const std::string& entry : beside)
        EXPECT_FALSE(lockFree(dir.file(entry))) << entry;
    removeStaleTemporaries(dir.file(targets.front()));
    EXPECT_EQ(dir.entries().size(), targets.size() + count);
}

// The descriptors of this process open on files of the folder that a program it starts would inherit
// (those without close-on-exec), by the file's name.
std::vector<std::string> inheritedIn(const TempDir& dir) {
    std::vector<std::string> inherited;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::read_symlink(entry.path(), error);
        if (error || file.parent_path() != std::filesystem::path(dir.path()))
            continue;
        const int flags = ::fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0)
            inherited.push_back(file.filename().string());
    }
    return inherited;
}

// Sets the process's umask for the lifetime of the object.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }

private:
    mode_t saved_;
};

} // namespace

TEST(WholeFileTest, ANewFileGetsTheModeTheUmaskLeaves) {
    TempDir dir;
    ScopedUmask mask(027);
    std::string error;
    ASSERT_TRUE(writeWholeFile(dir.file("new.txt"), "fresh", &error)) << error;
    EXPECT_EQ(TempDir::read(dir.file("new.txt")), "fresh");
    EXPECT_EQ(modeOf(dir.file("new.txt")), 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"new.txt"});
}

TEST(WholeFileTest, AReplacementKeepsTheOldFilesMode) {
    for (mode_t mode : {0600, 0640, 0755, 0644}) {
        TempDir dir;
        const std::string path = dir.file("task.kbx");
        TempDir::write(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(writeWholeFile(path, "new", &error)) << error;
        EXPECT_EQ(TempDir::read(path), "new");
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
    }
    // The document writer saves through it.
    TempDir dir;
    const std::string path = dir.file("items.txt");
    TempDir::write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    {
        TXT doc(path, std::ios_base::out, "list", "2");
        EXPECT_TRUE(doc.close());
    }
    EXPECT_EQ(TempDir::read(path), "#kbx-list format version: 2\n");
    EXPECT_EQ(modeOf(path), 0600u);
}

// A file no one may write (its mode has no write bit), or that this process may not write, is
// refused before anything is made: it stays as it was and nothing is left beside it.
TEST(WholeFileTest, AReadOnlyFileIsNotReplaced) {
    for (mode_t mode : {0444, 0555}) {
        TempDir dir;
        const std::string path = dir.file("brief.xml");
        TempDir::write(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        std::string error;
        EXPECT_FALSE(writeWholeFile(path, "new", &error)) << std::oct << mode;
        EXPECT_EQ(error, "\"" + path + "\" is read-only");
        EXPECT_EQ(TempDir::read(path), "old");
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"brief.xml"});
    }
}

TEST(WholeFileTest, AReplacementKeepsTheOldFilesOwnerWhereAllowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file away";
    TempDir dir;
    const std::string path = dir.file("owned.txt");
    TempDir::write(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(writeWholeFile(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

// A save through a symbolic link (or a chain of them) writes the file the link names, in that file's
// folder, and the link stays a link.
TEST(WholeFileTest, ASaveThroughALinkWritesTheLinksTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    std::filesystem::create_directory(dir.file("links"));
    const std::string real = dir.file("real/task.kbx");
    TempDir::write(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("../real/task.kbx", dir.file("links/first").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("links/first").c_str(), dir.file("links/second").c_str()), 0);

    WholeFileWriter writer(dir.file("links/second"));
    std::string error;
    ASSERT_TRUE(writer.open(&error)) << error;
    EXPECT_EQ(std::filesystem::canonical(writer.targetPath()), std::filesystem::canonical(real));
    writer.stream() << "new";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}),
              2); // with the temporary
    ASSERT_TRUE(writer.commit(&error)) << error;

    EXPECT_EQ(TempDir::read(real), "new");
    EXPECT_EQ(modeOf(real), 0600u);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("links/first")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("links/second")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}), 1);

    // A link to a file not yet there makes that file.
    ASSERT_EQ(::symlink("../real/later.kbx", dir.file("links/dangling").c_str()), 0);
    ASSERT_TRUE(writeWholeFile(dir.file("links/dangling"), "made", &error)) << error;
    EXPECT_EQ(TempDir::read(dir.file("real/later.kbx")), "made");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("links/dangling")));
}

TEST(WholeFileTest, ALinkLoopIsRefused) {
    TempDir dir;
    ASSERT_EQ(::symlink("b", dir.file("a").c_str()), 0);
    ASSERT_EQ(::symlink("a", dir.file("b").c_str()), 0);
    std::string error;
    EXPECT_FALSE(writeWholeFile(dir.file("a"), "x", &error));
    EXPECT_NE(error.find("links"), std::string::npos) << error;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b"}));
}

// Whatever goes wrong, the target keeps its bytes and no temporary stays behind.
TEST(WholeFileTest, AFailedSaveLeavesTheTargetAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("task.kbx");
    const std::string old(5000, 'o');
    TempDir::write(path, old);
    std::string error;
    {
        FileSizeLimit limit(1000); // a full disk
        EXPECT_FALSE(writeWholeFile(path, std::string(200000, 'n'), &error));
    }
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(TempDir::read(path), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"task.kbx"});

    {
        WholeFileWriter abandoned(path);
        ASSERT_TRUE(abandoned.open());
        abandoned.stream() << "never committed";
        abandoned.stream().flush();
        EXPECT_EQ(dir.entries().size(), 2u);
    }
    EXPECT_EQ(TempDir::read(path), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"task.kbx"});

    WholeFileWriter unopened(path);
    EXPECT_FALSE(unopened.commit(&error));
    EXPECT_FALSE(unopened.stream().good());

    EXPECT_FALSE(writeWholeFile(dir.file("no/such/folder.kbx"), "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // A folder or a device where the file should be is never replaced.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(writeWholeFile(dir.file("folder"), "x", &error));
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    ASSERT_EQ(::symlink("/dev/null", dir.file("null").c_str()), 0);
    EXPECT_FALSE(writeWholeFile(dir.file("null"), "x", &error));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"folder", "null", "task.kbx"}));
}

// Files finished first replace their targets only when committed; one abandoned after finishing leaves
// its target and no temporary, and a full disk shows when the file is finished.
TEST(WholeFileTest, FinishedFilesReplaceTheirTargetsOnlyWhenCommitted) {
    TempDir dir;
    TempDir::write(dir.file("a"), "old a");
    TempDir::write(dir.file("b"), "old b");
    {
        WholeFileWriter a(dir.file("a"));
        WholeFileWriter b(dir.file("b"));
        ASSERT_TRUE(a.open() && b.open());
        a.stream() << "new a";
        b.stream() << "new b";
        ASSERT_TRUE(a.finish());
        ASSERT_TRUE(b.finish());
        EXPECT_TRUE(a.finish()); // once is enough
        EXPECT_EQ(TempDir::read(dir.file("a")), "old a");
        EXPECT_EQ(dir.entries().size(), 4u);
        EXPECT_TRUE(a.commit());
        // b is abandoned.
    }
    EXPECT_EQ(TempDir::read(dir.file("a")), "new a");
    EXPECT_EQ(TempDir::read(dir.file("b")), "old b");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b"}));

    std::string error;
    WholeFileWriter full(dir.file("a"));
    ASSERT_TRUE(full.open());
    {
        FileSizeLimit limit(1000);
        full.stream() << std::string(200, 'x');
        full.stream() << std::string(200000, 'n');
        EXPECT_FALSE(full.finish(&error));
    }
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_FALSE(full.commit());
    EXPECT_EQ(TempDir::read(dir.file("a")), "new a");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b"}));
}

// Files committed together replace all their targets or none: a rename that fails part-way puts back
// the old files replaced before it and removes a target that was new, and leaves no temporary.
TEST(WholeFileTest, FilesCommittedTogetherReplaceAllTargetsOrNone) {
    TempDir dir;
    const auto stage = [&](std::vector<std::unique_ptr<WholeFileWriter>>& files) {
        files.clear();
        for (const char* name : {"a", "b", "new"}) {
            files.push_back(std::make_unique<WholeFileWriter>(dir.file(name)));
            EXPECT_TRUE(files.back()->open());
            files.back()->stream() << "fresh " << name;
        }
        std::vector<WholeFileWriter*> together;
        for (const auto& file : files)
            together.push_back(file.get());
        return together;
    };
    const auto renameFile = WholeFileWriter::renameFile;
    static int renames = 0;
    static int failAt = 0;
    WholeFileWriter::renameFile = [](const char* from, const char* to) {
        if (++renames != failAt)
            return std::rename(from, to);
        errno = EXDEV;
        return -1;
    };
    for (const int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        TempDir::write(dir.file("a"), "old a");
        TempDir::write(dir.file("b"), "old b");
        std::vector<std::unique_ptr<WholeFileWriter>> files;
        const std::vector<WholeFileWriter*> together = stage(files);
        renames = 0;
        failAt = failing;
        std::string error;
        EXPECT_FALSE(WholeFileWriter::commitAll(together, &error));
        const char* names[] = {"a", "b", "new"};
        EXPECT_EQ(error,
                  "cannot replace \"" + dir.file(names[failing - 1]) + "\": Invalid cross-device link");
        EXPECT_EQ(TempDir::read(dir.file("a")), "old a");
        EXPECT_EQ(TempDir::read(dir.file("b")), "old b");
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b"}));
    }
    failAt = 0;
    std::vector<std::unique_ptr<WholeFileWriter>> files;
    std::string error;
    EXPECT_TRUE(WholeFileWriter::commitAll(stage(files), &error)) << error;
    WholeFileWriter::renameFile = renameFile;
    EXPECT_EQ(TempDir::read(dir.file("a")), "fresh a");
    EXPECT_EQ(TempDir::read(dir.file("new")), "fresh new");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b", "new"}));
}

// Until a save is done, what it keeps beside the target stays locked, so that another running copy of
// the program saving the same file leaves it: the temporary once finished and waiting for its commit,
// and the second names of the old files that files replaced together keep until the last rename. A
// temporary whose lock is free is a dead save's and goes. No descriptor of a save reaches a program
// started while it runs.
TEST(WholeFileTest, WhatASaveKeepsBesideTheTargetStaysLockedUntilTheSaveIsDone) {
    TempDir dir;
    TempDir::write(dir.file("a"), "old a");
    TempDir::write(dir.file("b"), "old b");
    const std::string dead = dir.file("a.tmp" + std::to_string(::getpid()) + "_999999");
    TempDir::write(dead, "half");
    {
        WholeFileWriter a(dir.file("a"));
        ASSERT_TRUE(a.open());
        EXPECT_FALSE(std::filesystem::exists(dead));
        a.stream() << "new a";
        ASSERT_TRUE(a.finish());
        expectLockedBeside(dir, {"a", "b"}, 1);
        // A program started meanwhile would hold the lock for good.
        EXPECT_EQ(inheritedIn(dir), std::vector<std::string>{});
        ASSERT_TRUE(a.commit());
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b"}));

    // Together: at each rename, the temporaries still waiting and the old files' second names.
    static TempDir* folder = nullptr;
    static std::vector<size_t> counts;
    folder = &dir;
    counts.clear();
    const auto renameFile = WholeFileWriter::renameFile;
    WholeFileWriter::renameFile = [](const char* from, const char* to) {
        const std::vector<std::string> targets = {"a", "b", "new"};
        std::vector<std::string> present;
        for (const std::string& entry : folder->entries())
            if (std::find(targets.begin(), targets.end(), entry) != targets.end())
                present.push_back(entry);
        counts.push_back(folder->entries().size() - present.size());
        expectLockedBeside(*folder, present, counts.back());
        EXPECT_EQ(inheritedIn(*folder), std::vector<std::string>{});
        return std::rename(from, to);
    };
    std::vector<std::unique_ptr<WholeFileWriter>> files;
    std::vector<WholeFileWriter*> together;
    for (const char* name : {"a", "b", "new"}) {
        files.push_back(std::make_unique<WholeFileWriter>(dir.file(name)));
        ASSERT_TRUE(files.back()->open());
        files.back()->stream() << "fresh " << name;
        together.push_back(files.back().get());
    }
    std::string error;
    EXPECT_TRUE(WholeFileWriter::commitAll(together, &error)) << error;
    WholeFileWriter::renameFile = renameFile;
    // Three temporaries and a's second name; two and both second names; one and both.
    EXPECT_EQ(counts, (std::vector<size_t>{4, 4, 3}));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b", "new"}));
    EXPECT_EQ(TempDir::read(dir.file("b")), "fresh b");
}

// A save that expects its target as its writer saw it replaces only that file (or none): a file written
// meanwhile, replaced or changed in place, is kept and the save says so. The check holds the old file's
// lock up to the rename, so that of two saves at once the second finds the first's file.
TEST(WholeFileTest, ASaveExpectingItsTargetReplacesOnlyTheFileItSaw) {
    TempDir dir;
    const std::string file = dir.file("task.kbx");
    TempDir::write(file, "opened");
    const FileIdentity seen = fileIdentity(file);
    ASSERT_TRUE(seen.exists);
    const auto save = [&](const FileIdentity& expected, const std::string& text, std::string* error) {
        WholeFileWriter writer(file);
        writer.expectTarget(expected);
        EXPECT_TRUE(writer.open());
        writer.stream() << text;
        const bool done = writer.commit(error);
        EXPECT_EQ(writer.targetChanged(), !done);
        return std::make_pair(done, writer.written());
    };
    std::string error;
    const auto [first, written] = save(seen, "first", &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(written, fileIdentity(file));
    EXPECT_FALSE(save(seen, "second", &error).first);
    EXPECT_EQ(error, "\"" + file + "\" was changed since it was opened or saved here");
    EXPECT_EQ(TempDir::read(file), "first");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"task.kbx"});

    // Changed in place: the same file, another size.
    TempDir::write(file, "first, edited");
    EXPECT_FALSE(save(written, "third", nullptr).first);
    EXPECT_TRUE(save(fileIdentity(file), "third", nullptr).first);
    // Gone meanwhile: nothing is written over.
    std::filesystem::remove(file);
    EXPECT_TRUE(save(seen, "fourth", nullptr).first);
    EXPECT_EQ(TempDir::read(file), "fourth");
    // A file made meanwhile where there was none is another's.
    FileIdentity none;
    EXPECT_FALSE(save(none, "fifth", nullptr).first);

    // Two saves at once: the second looks while the first is between its look and its rename.
    const FileIdentity both = fileIdentity(file);
    static WholeFileWriter* second = nullptr;
    static bool secondDone = true;
    static std::thread racing;
    WholeFileWriter other(file);
    other.expectTarget(both);
    ASSERT_TRUE(other.open());
    other.stream() << "other";
    ASSERT_TRUE(other.finish());
    second = &other;
    const auto renameFile = WholeFileWriter::renameFile;
    WholeFileWriter::renameFile = [](const char* from, const char* to) {
        if (second) {
            WholeFileWriter* late = second;
            second = nullptr;
            racing = std::thread([late] { secondDone = late->commit(); });
            ::usleep(200000);
        }
        return std::rename(from, to);
    };
    const bool firstDone = save(both, "mine", nullptr).first;
    racing.join();
    WholeFileWriter::renameFile = renameFile;
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondDone);
    EXPECT_TRUE(other.targetChanged());
    EXPECT_EQ(TempDir::read(file), "mine");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"task.kbx"});
}
