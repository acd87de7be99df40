#pragma once
// One running game per save folder: two games on one folder would write the
// same temporary file and rename it from under each other, so the second one
// is refused while the first holds the folder. The lock is the kernel's
// (flock on "hamlet.lock" in the folder): it ends with the process, also
// when it is killed, so a crash never leaves the folder locked. A lock file
// that cannot guard the folder (a folder, a link or a FIFO under its name,
// another user's file) refuses the start too, and one removed or replaced
// while the game runs is noticed before the next save.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace desktop {

class SaveFolderLock {
  public:
    SaveFolderLock() = default;
    ~SaveFolderLock() { release(); }
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    enum class Result {
        Held,
        Busy,         // another game holds the folder
        Refused,      // the lock file is not one this game can trust to keep others out
        Unavailable,  // no lock can be made here (a read-only folder, say)
    };
    // Anything but Held comes with the reason.
    Result acquire(const std::filesystem::path& folder, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }
    // False, with the reason, once the lock file held is no longer the one
    // under its name (removed or replaced): another game may have started on
    // the folder since. True while the lock holds, and when none was taken.
    bool stillHeld(std::string& why) const;

    static constexpr const char* kFileName = "hamlet.lock";

  private:
    int fd_ = -1;
    std::filesystem::path path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

}  // namespace desktop
