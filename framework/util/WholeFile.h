#pragma once
// Saving a file whole: the bytes go to a temporary file beside the target, which replaces the target
// only when it is complete and on the disk, so a failed save never leaves a half-written file.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ZEFA {

// The longest name, in bytes, of a file written whole: its temporary beside it takes the name and a
// suffix ".tmp<pid>_<n>" of at most 24 bytes within the 255 a file name may have.
constexpr size_t maxWholeFileNameLength = 255 - 24;

// Which file a name held when it was looked at, and what it was then: a save that found another file,
// or the same file changed (its size or time), knows that someone wrote it meanwhile.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
    // Another file than `seen` stands at the path now (none standing there is no change).
    bool replaces(const FileIdentity& seen) const { return exists && *this != seen; }
};

// The file a path names now (symbolic links followed); `exists` false when there is none.
FileIdentity fileIdentity(const std::string& path);

// Writes one file whole: a temporary name in the target's folder (the folder of a symbolic link's final
// target when the path is a link), flushed to disk, renamed over the target, the folder flushed.
// The new file keeps the old file's mode (and owner where allowed); a new file gets 0666 & ~umask. A
// read-only target (no write bit, or one this process may not write) is refused.
// Temporaries that saves which died left beside the target are removed: a temporary stays locked until
// its save is done (finished and waiting for its commit too, and the old files' second names of
// `commitAll`), so one whose lock is free is stale whatever process has the number in its name now
// (process ids and thread ids are used again). On any failure the target is unchanged, nothing is left
// behind, and the answer is false with a reason in `error`.
class WholeFileWriter {
public:
    explicit WholeFileWriter(std::string path);
    ~WholeFileWriter();                      // aborts (removes the temporary) unless committed
    bool open(std::string* error = nullptr); // makes the temporary
    std::ostream& stream();                  // where the bytes go (binary)
    // Puts the bytes on the disk and closes the temporary, the target still untouched: several files
    // finished first replace their targets nearly together when committed.
    bool finish(std::string* error = nullptr);
    bool commit(std::string* error = nullptr); // finishes when not yet finished, then replaces the target
    // Finishes the files, then replaces all their targets or none: the old files keep a second name
    // until every rename is done, and a failure part-way puts them back (a target that was new goes).
    // False with the reason; every temporary is gone then.
    static bool commitAll(const std::vector<WholeFileWriter*>& files, std::string* error = nullptr);
    void abort();
    const std::string& targetPath() const; // the real file written (links resolved)
    // The target as its writer last saw it: commit (not commitAll) replaces it only while it still is that
    // file, or while there is none, checked under the old file's lock right before the rename (so that of two
    // saves at once the second finds the first's file); otherwise it fails and `targetChanged` says so.
    void expectTarget(const FileIdentity& seen);
    bool targetChanged() const { return targetChanged_; }
    // The file the last commit made its target.
    const FileIdentity& written() const { return written_; }
    // Why bytes did not reach the temporary, with the system's reason; empty while every write went
    // through (and after commit or abort).
    std::string writeFailure() const;

    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // How a temporary replaces its target; tests put in one that fails.
    static int (*renameFile)(const char* from, const char* to);

private:
    class Buffer;

    bool fail(std::string* error, const std::string& reason);
    // A second name of the target, if there is one, for putting it back (`moved`: its only name, where
    // the file system makes no second one); false with the reason.
    // `lock` holds the old file's lock (-1 where it cannot be taken), so that no other save takes the
    // second name for stale.
    bool keepOldFile(std::string& backup, bool& moved, int& lock, std::string* error);

    std::string path_;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    // The finished temporary's lock, held until it has replaced its target or gone.
    int lock_ = -1;
    bool finished_ = false;
    bool expects_ = false;
    FileIdentity expected_;
    bool targetChanged_ = false;
    FileIdentity written_;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporary files that saves of `target` by processes no longer running left beside it.
void removeStaleTemporaries(const std::string& target);

} // namespace ZEFA
