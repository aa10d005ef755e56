// Lock files: one process at a time for work that must not run twice at once (a position's batch
// run). The lock is an flock on a file; the system drops it when its holder ends in any way, so a
// killed run never leaves a stale lock behind.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "platform/layer.h"
#include "zqhost/platform.h"

namespace {

std::mutex lock_mutex;
std::map<int, std::string> &Held() {
    static std::map<int, std::string> held;
    return held;
}

// One attempt: the descriptor of the locked file, -1 while another holds it, -2 when the file
// cannot be made or locked. A holder removes the file when it lets go; a lock taken on a file that
// was removed meanwhile is given up and tried again on the new one.
//
// A lock file that another user's killed run left behind (mode 0644) cannot be opened for writing,
// but flock needs no write access: it is locked through a read-only descriptor. Only a plain file
// is a lock: a folder, a link or a device in its place answers -2 (a link would let the lock
// create or lock a file elsewhere; opening a FIFO would block).
int Try_Lock(const std::string &path) {
    for (;;) {
        constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
        if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags);
        if (fd < 0) return -2;
        struct stat file;
        if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
            ::close(fd);
            return -2;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;  // before close, which may change it
            ::close(fd);
            return error == EWOULDBLOCK ? -1 : -2;
        }
        struct stat held, now;
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
            held.st_dev == now.st_dev)
            return fd;
        ::close(fd);  // removed by the holder before: lock the file that stands there now
    }
}

}  // namespace

int Plat_Lock_File(const char *path, long wait_ms) {
    if (!path || !*path) return -2;
    std::string p = zqhost::detail::Resolve_For_Write(path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        const int fd = Try_Lock(p);
        if (fd >= 0) {
            try {
                std::lock_guard<std::mutex> lock(lock_mutex);
                // Only the entry's allocation can fail, before the name moves in.
                Held().try_emplace(fd, std::move(p));
            } catch (const std::bad_alloc &) {
                // Memory ran out with the lock taken but unknown to Plat_Unlock_File: let go of
                // it here, so that no lock file stays beside the position.
                ::unlink(p.c_str());
                ::close(fd);
                throw;
            }
            return fd;
        }
        if (fd == -2 || std::chrono::steady_clock::now() >= deadline) return fd;
        // A run asked to end while it waits for another one ends here, not minutes later.
        Plat_Stop_Point();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Plat_Unlock_File(int handle) {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(lock_mutex);
        auto it = Held().find(handle);
        if (it == Held().end()) return;
        path = std::move(it->second);  // no allocation: this runs also when memory is gone
        Held().erase(it);
    }
    ::unlink(path.c_str());
    ::close(handle);
}
