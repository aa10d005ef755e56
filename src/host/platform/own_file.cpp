// The program's own files beside the user's data (the mark of a save, the kept copies of a print
// list, the working copy of a log, the journal of a commit, the layer's own output files): looked
// at, read, made, written and removed only as the very file the program made. Never through a
// link, a second name of a file elsewhere (a hard link) or a FIFO put under the name: the program
// would rename a stranger's file into place, append to it, truncate it or wait on it as if it
// were its own. Also the one loop that writes a file's bytes by descriptor, for these files and the
// journal of a commit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/layer.h"
#include "zqhost/platform.h"

namespace zqhost::detail {

std::FILE *Open_New_Output(const std::string &path) {
    if (Plat_Own_File(path.c_str(), nullptr, nullptr) == 1) ::unlink(path.c_str());
    return std::fopen(path.c_str(), "wbx");
}

bool Write_All(int fd, const char *p, std::size_t n) noexcept {
    while (n > 0) {
        const ssize_t done = ::write(fd, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = EIO;
            return false;
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

}  // namespace zqhost::detail

using namespace zqhost::detail;

namespace {

void Take_Id(const struct stat &st, PlatFileId *id) {
    if (id) *id = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                   static_cast<long long>(st.st_size)};
}

bool Same_File(const struct stat &st, const PlatFileId &id) {
    return static_cast<unsigned long long>(st.st_dev) == id.device && static_cast<unsigned long long>(st.st_ino) == id.inode;
}

// Why a regular file is not one of the program's own: it has more names than the one it stands
// under here.
constexpr const char *kSecondName = "eine Datei mit mehreren Namen";

// The path to make or open for writing: as given where it stands so (no allocation), else
// resolved ignoring case as every write is. Memory that runs out here throws std::bad_alloc before
// any file is made.
std::string Writing_Path(const char *path) {
    return std::strchr(path, '\\') == nullptr ? std::string(path) : Resolve_For_Write(path);
}

}  // namespace

int Plat_Own_File(const char *path, PlatFileId *id, const char **why) {
    struct stat st;
    const int state = Look_At_No_Follow(path, &st, why);
    if (state != 1) return state;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
        if (why) *why = S_ISREG(st.st_mode) ? kSecondName : Not_Regular(st.st_mode);
        return -1;
    }
    Take_Id(st, id);
    return 1;
}

long long Plat_Read_Own_File(const char *path, char *text, long long text_size, const char **why, PlatFileId *id) {
    struct stat st;
    const long long got = Read_Regular_No_Follow(path, text, text_size, why, &st);
    if (got < 0) return got;
    if (st.st_nlink != 1) {
        if (why) *why = kSecondName;
        return -1;
    }
    Take_Id(st, id);
    return got;
}

int Plat_Create_Own_File(const char *path, const char *text, long long size, PlatFileId *id) {
    if (!path || !*path || size < 0 || (size > 0 && !text)) {
        errno = EINVAL;
        return -1;
    }
    const std::string p = Writing_Path(path);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    bool ok = Write_All(fd, text, static_cast<std::size_t>(size));
    struct stat st;
    if (ok && ::fstat(fd, &st) != 0) ok = false;
    const int error = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(p.c_str());  // made by this call a moment ago: nobody else's
        errno = error;
        return -1;
    }
    Take_Id(st, id);
    return 0;
}

int Plat_Remove_Own_File(const char *path, const PlatFileId *id) {
    if (!path || !*path || !id) return 1;
    struct stat st;
    if (Stands_As_Given(path)) {
        if (::lstat(path, &st) != 0 || !Same_File(st, *id)) return 1;
        return ::unlink(path) == 0 ? 0 : -1;
    }
    try {
        const std::string p = Resolve_Existing(path);
        if (::lstat(p.c_str(), &st) != 0 || !Same_File(st, *id)) return 1;
        return ::unlink(p.c_str()) == 0 ? 0 : -1;
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}

FILE *Plat_Open_Own_File(const char *path, const char *mode, PlatFileId *id) {
    if (!path || !*path || !mode || !id || (std::strcmp(mode, "a") != 0 && std::strcmp(mode, "a+") != 0)) {
        errno = EINVAL;
        return nullptr;
    }
    const std::string p = Writing_Path(path);
    const int access = mode[1] == '+' ? O_RDWR : O_WRONLY;
    const bool make = id->inode == 0;
    const int fd = make ? ::open(p.c_str(), access | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)
                        : ::open(p.c_str(), access | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) errno = EEXIST;  // a link under the name: something else stands there
        return nullptr;
    }
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0) error = errno;
    else if (!make && (!S_ISREG(st.st_mode) || st.st_nlink != 1 || !Same_File(st, *id))) error = EEXIST;
    else if (const int now = ::fcntl(fd, F_GETFL); now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) error = errno;
    FILE *f = error == 0 ? ::fdopen(fd, mode) : nullptr;
    if (f == nullptr) {
        if (error == 0) error = errno;
        ::close(fd);
        if (make) ::unlink(p.c_str());
        errno = error;
        // The stream's memory could not be had: a log that is there must not pass for none.
        if (error == ENOMEM) throw std::bad_alloc();
        return nullptr;
    }
    if (make) Take_Id(st, id);
    return f;
}
