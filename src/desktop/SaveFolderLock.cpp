#include "desktop/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop {

SaveFolderLock::Result SaveFolderLock::acquire(const std::filesystem::path& folder, std::string& error) {
    release();
    const std::filesystem::path path = folder / kFileName;
    // Not through a link, and never blocking on a FIFO someone left there.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot lock the save folder " + folder.string() + " (" + path.string() + ": " +
                std::strerror(errno) + ")";
        return Result::Unavailable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot lock the save folder " + folder.string() + " (" + path.string() +
                " is not a regular file)";
        ::close(fd);
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        if (why == EWOULDBLOCK) {
            // The holder wrote its process id; shown to help find it.
            char buf[32] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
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
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        ssize_t ignored = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)ignored;
    }
    fd_ = fd;
    return Result::Held;
}

void SaveFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace desktop
