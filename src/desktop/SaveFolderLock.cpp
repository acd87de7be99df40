/*
 * Takes and keeps an exclusive kernel lock on one file in the save folder. Taking it looks at the
 * name, opens it, checks the opened file, locks it, then compares name and file once more; only
 * after that are the descriptor, path, device and inode stored. The later check compares the
 * stored device and inode with whatever carries the name by then. Releasing closes the descriptor
 * and leaves the file in the folder.
 */
#include "desktop/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Why this lock file cannot keep another game out, or empty.
std::string untrusted(const struct stat& st, const std::filesystem::path& path) {
    if (!S_ISREG(st.st_mode)) return path.string() + " is " + kindOf(st.st_mode) + ", not a regular file";
    if (st.st_uid != ::geteuid())
        return path.string() + " belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    return {};
}

}  // namespace

SaveFolderLock::Result SaveFolderLock::acquire(const std::filesystem::path& folder, std::string& error) {
    // A flock belongs to the open file, not the process: without this, a second acquire on the
    // same folder would meet its own earlier lock and report Busy.
    release();
    const std::filesystem::path path = folder / kFileName;
    auto refuse = [&](const std::string& why) {
        error = "cannot lock the save folder " + folder.string() + ": " + why +
                ", so no game can be sure to be alone on it; remove it, or give this game another --save-dir";
        return Result::Refused;
    };
    struct stat before {};
    // lstat describes a link itself, not its target. A failure here is no error yet: usually there
    // is no file, and the open below makes one.
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    if (existed)
        if (std::string why = untrusted(before, path); !why.empty()) return refuse(why);
    // Not through a link, and never blocking on a FIFO put there meanwhile.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    // A lock file of ours that is read-only locks as well through a reading handle.
    if (fd < 0 && existed && errno == EACCES)
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, since the lstat below may overwrite errno.
        const int why = errno;
        if (why == ELOOP) return refuse(path.string() + " is a link, not a regular file");
        // Something put under the name between the look and the open.
        struct stat now {};
        // For example, a folder put there makes the open fail with EISDIR; this look turns that
        // into Refused with a clear reason, not Unavailable.
        if (::lstat(path.c_str(), &now) == 0)
            if (std::string odd = untrusted(now, path); !odd.empty()) return refuse(odd);
        error = "cannot lock the save folder " + folder.string() + " (" + path.string() + ": " +
                std::strerror(why) + ")";
        return Result::Unavailable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "cannot lock the save folder " + folder.string() + " (" + path.string() + ": " +
                std::strerror(errno) + ")";
        ::close(fd);
        return Result::Unavailable;
    }
    // The first look was at a name, which can change hands; this one is at the file actually
    // opened.
    if (std::string why = untrusted(st, path); !why.empty()) {
        ::close(fd);
        return refuse(why);
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        if (why == EWOULDBLOCK) {
            // The holder wrote its process id; shown to help find it.
            char buf[32] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            // An empty file gives no process id, and the message then leaves it out. "4312\n" is
            // shown as 4312.
            std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
                pid.pop_back();
            error = "another game is running on the save folder " + folder.string() +
                    (pid.empty() ? "" : " (process " + pid + ")") +
                    "; close it first, or give this one another --save-dir";
        } else {
            error = "cannot lock the save folder " + folder.string() + " (" + path.string() + ": " +
                    std::strerror(why) + ")";
        }
        ::close(fd);
        return why == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    // Locked, but the name may have been taken over meanwhile (removed and made anew).
    struct stat named {};
    // Without this, a game could hold a lock on a file that has lost its name while the next one
    // locks the new file, both believing they are alone.
    if (::lstat(path.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino) {
        ::close(fd);
        return refuse(path.string() + " was replaced while it was being locked");
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only after locking, or the holder's id would be wiped. Emptied first, because "99\n" written
    // over "12345\n" would leave "99\n45\n". On a read-only handle this fails and the lock counts
    // all the same.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t ignored = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)ignored;
    }
    fd_ = fd;
    path_ = path;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    return Result::Held;
}

bool SaveFolderLock::stillHeld(std::string& why) const {
    if (fd_ < 0) return true;
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0) {
        why = "the lock file " + path_.string() + " was removed while the game ran";
        return false;
    }
    // Inode numbers are unique only within a device, so both are compared. The open descriptor
    // keeps the inode from being reused, so a match means the same file.
    if (named.st_dev != dev_ || named.st_ino != ino_) {
        why = "the lock file " + path_.string() + " was replaced while the game ran";
        return false;
    }
    return true;
}

// The file is not deleted: a game that had already opened it and one making a new file could then
// each get a lock.
void SaveFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace desktop
