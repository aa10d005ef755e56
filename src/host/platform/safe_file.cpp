// Replacing a file safely: the new contents go into a temporary file beside the target, which takes
// the target's name only after every write, the flush to the disk and the close succeeded. Until
// then, and after any failure, the old file stays as it was; a reader never sees a half-written
// file, and of two writers at once the file holds the whole contents of one of them. The steps
// that a joint commit of several files builds on (a stream's writing ended, temporary and kept
// names, a temporary taken back, the folder synced); the joint commit itself and its journal lie
// above, in commit_journal.cpp. Also the failing disk of the tests, and the end of a run whose
// memory ran out: its unfinished writes taken back, its own clean-up, its line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "platform/layer.h"
#include "platform/safe_file.h"
#include "zqhost/platform.h"

namespace zqhost::detail {
namespace {

// ---- A failing disk for tests -----------------------------------------------------------------
// ZQHOST_WRITE_FAULT makes safe streams fail as on a full disk: "open" makes no temporary file at
// all; a number n lets the first n bytes of each stream through and fails every write after them
// with ENOSPC; "free:n" is a disk with n bytes free that all safe streams of the process share:
// each byte written takes one, a temporary taken back gives its bytes back, and a file replaced
// gives back the bytes of the file it replaced.

struct FaultyDisk {
    int fd;
    long long written;
    long long limit;  // of this stream; -1 when the shared free space limits it
};

// The free space of "free:n" (the value it was read from, to start again when it changes).
std::mutex disk_mutex;
long long disk_free = 0;
std::string disk_value;

ssize_t Faulty_Write(void *cookie, const char *buf, size_t size) {
    auto *disk = static_cast<FaultyDisk *>(cookie);
    std::lock_guard<std::mutex> lock(disk_mutex);
    const long long room = disk->limit >= 0 ? disk->limit - disk->written : disk_free;
    if (room <= 0) {
        errno = ENOSPC;
        return 0;
    }
    const size_t n = size < static_cast<size_t>(room) ? size : static_cast<size_t>(room);
    const ssize_t done = ::write(disk->fd, buf, n);
    if (done <= 0) return 0;
    disk->written += done;
    if (disk->limit < 0) disk_free -= done;
    return done;
}

int Faulty_Close(void *cookie) {
    auto *disk = static_cast<FaultyDisk *>(cookie);
    const int rc = ::close(disk->fd);
    delete disk;
    return rc;
}

// Space given back to the shared free space: a temporary file removed, a file replaced.
void Give_Back(const char *path) {
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return;
    std::lock_guard<std::mutex> lock(disk_mutex);
    if (!disk_value.empty()) disk_free += st.st_size;
}

// What ZQHOST_WRITE_FAULT asks of the next stream: -2 no temporary file at all ("open"), -3 the
// shared free space ("free:n"), a byte limit >= 0, or -1 a plain stream.
long long Write_Fault() {
    const char *fault = Env("ZQHOST_WRITE_FAULT");
    if (!fault || !*fault) return -1;
    if (std::strcmp(fault, "open") == 0) return -2;
    const bool shared = std::strncmp(fault, "free:", 5) == 0;
    const char *number = shared ? fault + 5 : fault;
    char *end = nullptr;
    const long long limit = std::strtoll(number, &end, 10);
    if (end == number || *end != '\0' || limit < 0) return -1;
    if (!shared) return limit;
    std::lock_guard<std::mutex> lock(disk_mutex);
    if (disk_value != fault) {
        disk_value = fault;
        disk_free = limit;
    }
    return -3;
}

// The stream over fd: plain, or failing after limit bytes (limit >= 0) or on the shared free space
// (-3). Called once the temporary file exists, so memory that runs out makes it answer null (errno
// ENOMEM), never throw.
FILE *Open_Stream(int fd, const char *mode, long long limit) {
    if (limit == -1) return ::fdopen(fd, mode);
    cookie_io_functions_t io{};
    io.write = Faulty_Write;
    io.close = Faulty_Close;
    auto *disk = new (std::nothrow) FaultyDisk{fd, 0, limit >= 0 ? limit : -1};
    if (!disk) {
        errno = ENOMEM;
        return nullptr;
    }
    FILE *stream = ::fopencookie(disk, mode, io);
    if (!stream) delete disk;
    return stream;
}

// Open safe streams; a stream is known here from Plat_Safe_Open to its commit or abort.
std::mutex safe_mutex;
std::map<FILE *, SafeFile> &Safe_Files() {
    static std::map<FILE *, SafeFile> files;
    return files;
}

// Takes the stream out of the table, allocating nothing (a commit or abort must not fail for
// memory half-way, with the stream neither in the table nor closed); false when it is not a safe
// stream.
bool Take(FILE *stream, SafeFile &out) {
    std::lock_guard<std::mutex> lock(safe_mutex);
    auto it = Safe_Files().find(stream);
    if (it == Safe_Files().end()) return false;
    out = std::move(it->second);
    Safe_Files().erase(it);
    return true;
}

// Numbers the temporary names of this process.
unsigned temp_counter = 0;

// Makes the temporary file "<target>.tmp<pid>-<n>" with a name no other file has (O_EXCL), with the
// permissions of a new file (umask applied) or those of the file it replaces. Its name is held
// before the file exists: memory that runs out then leaves no file behind. Nothing allocates once
// the file exists.
int Create_Temp(const std::string &target, std::string &temp) {
    char name[PATH_MAX];
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!Next_Temp_Name(target.c_str(), name, sizeof name)) return -1;
        temp = name;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st;
            if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                (void)::fchmod(fd, st.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

// The folder that holds path.
std::string Folder_Of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

const char *Base_Name(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The rename is made lasting by flushing the folder that holds both names.
void Sync_Folder(const std::string &dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

bool Next_Temp_Name(const char *target, char *name, std::size_t size) {
    unsigned n;
    {
        std::lock_guard<std::mutex> lock(safe_mutex);
        n = ++temp_counter;
    }
    const int length = std::snprintf(name, size, "%s.tmp%ld-%u", target, static_cast<long>(::getpid()), n);
    return length > 0 && static_cast<std::size_t>(length) < size;
}

int Keep_Old(const char *target, char *keep, std::size_t size) {
    struct stat st;
    if (::lstat(target, &st) != 0) return errno == ENOENT ? 0 : -1;
    if (!S_ISREG(st.st_mode)) return 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!Next_Temp_Name(target, keep, size)) return -1;
        if (::link(target, keep) == 0) return 1;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

void Remove_Temp(const char *temp) {
    Give_Back(temp);
    ::unlink(temp);
}

int End_Safe_Writing(FILE *stream, SafeFile &file) {
    if (stream == nullptr || !Take(stream, file)) return -1;
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream) && ::fsync(file.fd) == 0;
    if (std::fclose(stream) != 0) ok = false;
    file.fd = -1;
    return ok ? 1 : 0;
}

}  // namespace zqhost::detail

using namespace zqhost::detail;

FILE *Plat_Safe_Open(const char *path, const char *mode) {
    if (!path || !*path || !mode || (std::strcmp(mode, "w") != 0 && std::strcmp(mode, "wb") != 0))
        return nullptr;
    // What can run out of memory happens before the temporary file exists, but for its entry in
    // the table, which takes the file back when it cannot be made: memory that runs out here never
    // leaves a temporary that the abort at the end of the run would not find.
    const long long fault = Write_Fault();
    if (fault == -2) return nullptr;
    SafeFile file;
    file.target = Resolve_For_Write(path);
    file.folder = Folder_Of(file.target);
    const int fd = Create_Temp(file.target, file.temp);
    if (fd < 0) return nullptr;
    file.fd = fd;
    FILE *stream = Open_Stream(fd, mode, fault);
    if (!stream) {
        const int error = errno;
        ::close(fd);
        ::unlink(file.temp.c_str());
        // The stream's buffer could not be had: memory ran out, the disk did not fail.
        if (error == ENOMEM) throw std::bad_alloc();
        return nullptr;
    }
    try {
        std::lock_guard<std::mutex> lock(safe_mutex);
        // The entry is made whole before it goes into the table: an allocation that fails leaves
        // the table as it was, never with an entry of the stream closed below (which the abort at
        // the end of the run would close a second time). The names move in, nothing is copied.
        auto [it, fresh] = Safe_Files().try_emplace(stream, std::move(file));
        if (!fresh) it->second = std::move(file);
    } catch (const std::bad_alloc &) {
        // Nothing was moved out of file: the entry's allocation comes first.
        std::fclose(stream);
        ::unlink(file.temp.c_str());
        throw;
    }
    return stream;
}

int Plat_Safe_Commit(FILE *stream) {
    SafeFile file;
    // Every byte on the disk before the name changes: a full disk or a write error found here
    // leaves the file as it was.
    const int written = End_Safe_Writing(stream, file);
    if (written < 0) return -1;
    if (written == 0) {
        Remove_Temp(file.temp.c_str());
        return -1;
    }
    Give_Back(file.target.c_str());
    if (std::rename(file.temp.c_str(), file.target.c_str()) != 0) {
        Remove_Temp(file.temp.c_str());
        return -1;
    }
    Sync_Folder(file.folder);
    return 0;
}

void Plat_Safe_Abort(FILE *stream) {
    SafeFile file;
    if (!stream || !Take(stream, file)) return;
    std::fclose(stream);
    Remove_Temp(file.temp.c_str());
}

void Plat_Safe_Abort_All(void) {
    std::map<FILE *, SafeFile> open;
    {
        std::lock_guard<std::mutex> lock(safe_mutex);
        open.swap(Safe_Files());
    }
    for (auto &[stream, file] : open) {
        std::fclose(stream);
        Remove_Temp(file.temp.c_str());
    }
}

namespace {
void (*out_of_memory_cleanup)(void) = nullptr;
}

void Plat_Set_Out_Of_Memory_Cleanup(void (*cleanup)(void)) { out_of_memory_cleanup = cleanup; }

void Plat_Out_Of_Memory_Cleanup(void) {
    void (*const cleanup)(void) = out_of_memory_cleanup;
    out_of_memory_cleanup = nullptr;  // once, also when it runs out of memory itself
    if (cleanup == nullptr) return;
    try {
        cleanup();
    } catch (const std::bad_alloc &) {
        // What it could not do stays for the next run to clean up.
    }
}

void Plat_Batch_Out_Of_Memory(const char *line) {
    std::fflush(stdout);
    Plat_Safe_Abort_All();
    Plat_Out_Of_Memory_Cleanup();
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
    std::exit(0);
}

