#pragma once
// One running game per save folder: two games on one folder would write the
// same temporary file and rename it from under each other, so the second one
// is refused while the first holds the folder. The lock is the kernel's
// (flock on "hamlet.lock" in the folder): it ends with the process, also
// when it is killed, so a crash never leaves the folder locked.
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
        Unavailable,  // no lock can be taken here (a read-only folder, say)
    };
    // Anything but Held comes with the reason.
    Result acquire(const std::filesystem::path& folder, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "hamlet.lock";

  private:
    int fd_ = -1;
};

}  // namespace desktop
