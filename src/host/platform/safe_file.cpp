// Replacing a file safely: the new contents go into a temporary file beside the target, which takes
// the target's name only after every write, the flush to the disk and the close succeeded. Until
// then, and after any failure, the old file stays as it was; a reader never sees a half-written
// file, and of two writers at once the file holds the whole contents of one of them.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include <vector>

#include "platform/layer.h"
#include "zqhost/platform.h"

namespace zqhost::detail {
namespace {

struct SafeFile {
    std::string temp;    // the temporary file beside the target
    std::string target;  // the path it replaces
    std::string folder;  // the folder of both, synced after the rename
    int fd = -1;         // the temporary file's descriptor, for fsync
};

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

// Makes the temporary file "<target>.tmp<n>" with a name no other file has (O_EXCL), with the
// permissions of a new file (umask applied) or those of the file it replaces. Nothing allocates
// once the file exists.
unsigned temp_counter = 0;  // numbers the temporary names of this process

int Create_Temp(const std::string &target, std::string &temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned n;
        {
            std::lock_guard<std::mutex> lock(safe_mutex);
            n = ++temp_counter;
        }
        temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(n);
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

// A temporary file removed; on the shared free space of a test its bytes come back.
void Remove_Temp(const char *temp) {
    Give_Back(temp);
    ::unlink(temp);
}

// A second name of target in the form of the temporary names ("<target>.tmp<pid>-<n>", which the
// next run removes should this one be killed), so that the file being replaced can be put back.
// 1 made, 0 when there is no file to keep, -1 when it cannot be made. Allocates nothing.
int Keep_Old(const char *target, char *keep, std::size_t size) {
    struct stat st;
    if (::lstat(target, &st) != 0) return errno == ENOENT ? 0 : -1;
    if (!S_ISREG(st.st_mode)) return 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned n;
        {
            std::lock_guard<std::mutex> lock(safe_mutex);
            n = ++temp_counter;
        }
        const int length = std::snprintf(keep, size, "%s.tmp%ld-%u", target, static_cast<long>(::getpid()), n);
        if (length < 0 || static_cast<std::size_t>(length) >= size) return -1;
        if (::link(target, keep) == 0) return 1;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The folder that holds path.
std::string Folder_Of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is made lasting by flushing the folder that holds both names.
void Sync_Folder(const std::string &dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// ---- The journal of a joint commit -----------------------------------------------------------
// A joint commit changes several names one after the other: a run killed between two of them would
// leave a new file beside an old one that belongs to other contents (a print list beside the plot
// file of another input), and the next run would take both halves' leftovers for plain stale
// temporaries. So before the first name changes, a journal beside the first target names, for
// every file, its new contents, its target and the second name of the file it replaces, and it is
// on the disk before any name changes. Every new file named there is whole: all were flushed,
// synced and closed before the journal was written. The next run finishes such a commit
// (Plat_Finish_Commits): the new files that have not yet taken their names take them, and the old
// ones go.
//
// Name: "<first target>.commit<pid>-<n>". Contents: "zq-commit\n", then per file three names each
// ended by a zero byte (the new file, the target, the kept old file or an empty name), then
// "end\n". The files of a joint commit share one folder, the journal's, and the journal names them
// without it, so that it holds however the folder is reached. The new file and the kept old one
// carry the names the commit forms for them: "<target>.tmp<pid>-<n>" of the journal's writer.
//
// A journal is names that the next run renames and removes. What stands under a journal's name is
// therefore read as input that may come from anyone who can drop a file into the folder: only a
// regular file (no link followed, no FIFO waited for) no larger than the largest journal a commit
// writes, whose every name is one that commit would have written, is finished. Anything else is
// left exactly as it is and reported.

constexpr char kJournalHead[] = "zq-commit\n";
constexpr char kJournalEnd[] = "end\n";
constexpr char kJournalMark[] = ".commit";
constexpr char kTempMark[] = ".tmp";
constexpr int kMaxJoint = 4;  // files of one joint commit: a print list, its plot file, room to spare
// The largest journal a commit writes: its head and end and, for each of its files, three names of
// the folder ended by their zero bytes (a file name holds at most NAME_MAX bytes).
constexpr std::size_t kMaxJournal = sizeof kJournalHead - 1 + sizeof kJournalEnd - 1 + kMaxJoint * 3 * (NAME_MAX + 1);

bool Write_All(int fd, const char *p, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

// The name of a path without its folder.
const char *Base_Name(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Writes and syncs the journal of the files (keep[i] is the kept old file where kept[i] > 0) into
// journal; false, with no journal left, when it cannot be made whole. Allocates nothing.
bool Write_Journal(const SafeFile *files, const char (*keep)[PATH_MAX], const int *kept, int count, char *journal,
                   std::size_t size) {
    static unsigned journals = 0;
    int fd = -1;
    // A file that is not this process's journal may stand under the name (a journal of an earlier
    // process of the same number, left alone as not its own): the next number is taken.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        const int length = std::snprintf(journal, size, "%s%s%ld-%u", files[0].target.c_str(), kJournalMark,
                                         static_cast<long>(::getpid()), ++journals);
        if (length < 0 || static_cast<std::size_t>(length) >= size) break;
        fd = ::open(journal, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        journal[0] = '\0';
        return false;
    }
    bool ok = Write_All(fd, kJournalHead, sizeof kJournalHead - 1);
    for (int i = 0; ok && i < count; ++i) {
        const char *names[3] = {files[i].temp.c_str(), files[i].target.c_str(), kept[i] > 0 ? keep[i] : ""};
        for (const char *name : names) {
            const char *written = Base_Name(name);
            ok = ok && Write_All(fd, written, std::strlen(written) + 1);
        }
    }
    ok = ok && Write_All(fd, kJournalEnd, sizeof kJournalEnd - 1) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(journal);
        journal[0] = '\0';
        return false;
    }
    Sync_Folder(files[0].folder);  // the journal's name is on the disk before any other name changes
    return true;
}

// A whole decimal number as the program prints one ("%ld", "%u" of a positive value): digits only,
// no sign, no leading zero, no blank. Its length, or 0 when text does not begin with one.
std::size_t Number_At(const char *text) {
    if (*text < '1' || *text > '9') return 0;
    std::size_t n = 0;
    while (text[n] >= '0' && text[n] <= '9') ++n;
    return n <= 10 ? n : 0;  // a pid and a counter of the program fit ten digits
}

// "<name>.commit<pid>-<n>", and nothing else: the process id of a journal's writer, or 0 for
// another name. name_of, when given, is the name the journal must follow (the first target).
long Journal_Writer(const std::string &name, const std::string *name_of = nullptr) {
    std::size_t at;
    if (name_of) {
        if (name.size() <= name_of->size() || name.compare(0, name_of->size(), *name_of) != 0) return 0;
        at = name_of->size();
        if (name.compare(at, sizeof kJournalMark - 1, kJournalMark) != 0) return 0;
    } else {
        at = name.rfind(kJournalMark);
        if (at == std::string::npos || at == 0) return 0;
    }
    const char *p = name.c_str() + at + sizeof kJournalMark - 1;
    const std::size_t digits = Number_At(p);
    if (digits == 0 || p[digits] != '-') return 0;
    const std::size_t counter = Number_At(p + digits + 1);
    if (counter == 0 || p[digits + 1 + counter] != '\0') return 0;
    return std::strtol(p, nullptr, 10);
}

bool Process_Gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

struct JournalEntry {
    std::string temp, target, keep;  // names of the journal's folder, without it
};

// A name as a report shows it: control signs as "?", so that the line holds none, and cut after
// 60 signs, so that it stays one line.
std::string Shown_Name(const std::string &name) {
    std::string shown;
    for (std::size_t i = 0; i < name.size() && i < 60; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        shown += c < 0x20 || c == 0x7F ? '?' : name[i];
    }
    if (name.size() > 60) shown += "...";
    return shown;
}

// A name the journal may hold: a plain file name of its own folder.
bool Plain_File_Name(const std::string &name) {
    if (name.empty() || name.size() > NAME_MAX || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return c == '/' || u < 0x20 || u == 0x7F;
    });
}

// "<target>.tmp<pid>-<n>": the name a commit of the writer pid gives the new file of target and
// the kept old one.
bool Commit_Temp_Name(const std::string &name, const std::string &target, const std::string &pid) {
    const std::string stem = target + kTempMark + pid + "-";
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return false;
    const std::size_t n = Number_At(name.c_str() + stem.size());
    return n != 0 && stem.size() + n == name.size();
}

// The journal name (a file of folder) read as a journal of the joint commit of the files named
// (names of folder, the first the one the journal is named after) by its writer pid. True with
// its entries when it is one; otherwise false with why (in words) it is not the program's, or with
// why empty when it is gone.
bool Read_Journal(const std::string &folder, const std::string &name, long pid, const std::vector<std::string> &files,
                  std::vector<JournalEntry> &entries, std::string &why) {
    why.clear();
    // Without following a link (the journal is a file of the folder, never a way elsewhere) and
    // without waiting for a writer (a FIFO opens at once and is then seen to be no file); at most
    // one byte more than a journal holds, so that a larger file is seen to be one.
    char buf[kMaxJournal + 1];
    const char *not_read = nullptr;
    const long long got = Plat_Read_Regular_File((folder + "/" + name).c_str(), buf, sizeof buf, &not_read);
    if (got == -2) return false;  // gone meanwhile
    if (got < 0) {
        why = not_read ? not_read : "nicht lesbar";
        return false;
    }
    if (static_cast<unsigned long long>(got) > kMaxJournal) {
        why = "groesser als ein Journal";
        return false;
    }
    const std::string text(buf, static_cast<std::size_t>(got));

    const std::size_t head = sizeof kJournalHead - 1, end = sizeof kJournalEnd - 1;
    if (text.compare(0, head, kJournalHead) != 0) {
        why = "anderer Inhalt";
        return false;
    }
    if (text.size() < head + end || text.compare(text.size() - end, end, kJournalEnd) != 0) {
        why = "unvollstaendig, ohne Ende";
        return false;
    }
    std::vector<std::string> names;
    for (std::size_t at = head; at < text.size() - end;) {
        const std::size_t zero = text.find('\0', at);
        if (zero == std::string::npos || zero >= text.size() - end) {
            why = "ein Name ohne Ende";
            return false;
        }
        names.push_back(text.substr(at, zero - at));
        at = zero + 1;
    }
    if (names.size() % 3 != 0 || names.size() < 6 || names.size() > 3 * kMaxJoint) {
        why = "nennt " + std::to_string(names.size()) + " Namen statt je drei fuer zwei bis vier Dateien";
        return false;
    }
    const std::string writer = std::to_string(pid);
    std::vector<std::string> seen;  // every name once: no file is both new and kept, or twice a target
    for (std::size_t i = 0; i < names.size(); i += 3) {
        const std::string &temp = names[i], &target = names[i + 1], &keep = names[i + 2];
        for (const std::string *n : {&temp, &target, &keep}) {
            if (n == &keep && n->empty()) continue;  // no old file was there to keep
            if (!Plain_File_Name(*n)) {
                why = "nennt " + Shown_Name(*n) + ", keine Datei dieses Ordners";
                return false;
            }
            if (std::find(seen.begin(), seen.end(), *n) != seen.end()) {
                why = "nennt " + Shown_Name(*n) + " zweimal";
                return false;
            }
            seen.push_back(*n);
        }
        if (std::find(files.begin(), files.end(), target) == files.end() || (i == 0 && target != files[0])) {
            why = "nennt als Ziel " + Shown_Name(target) + ", keine der Dateien, die es ersetzen darf";
            return false;
        }
        if (!Commit_Temp_Name(temp, target, writer)) {
            why = "nennt als neue Datei " + Shown_Name(temp) + ", keinen neuen Stand von " + Shown_Name(target);
            return false;
        }
        if (!keep.empty() && !Commit_Temp_Name(keep, target, writer)) {
            why = "nennt als alte Datei " + Shown_Name(keep) + ", keine Kopie von " + Shown_Name(target);
            return false;
        }
        // What still stands under the new and the kept name is what the commit left there: files.
        for (const std::string *n : {&temp, &keep}) {
            struct stat ft;
            if (n->empty() || ::lstat((folder + "/" + *n).c_str(), &ft) != 0) continue;
            if (!S_ISREG(ft.st_mode)) {
                why = "unter " + Shown_Name(*n) + " steht keine gewoehnliche Datei";
                return false;
            }
        }
        entries.push_back({temp, target, keep});
    }
    return true;
}

}  // namespace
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

int Plat_Safe_Commit(FILE *stream) { return Plat_Safe_Commit_All(&stream, 1); }

int Plat_Safe_Commit_All(FILE *const *streams, int count) {
    constexpr int kMax = kMaxJoint;
    if (!streams || count < 1 || count > kMax) return -1;
    SafeFile files[kMax];
    bool taken[kMax] = {};
    // Every byte of every file on the disk before any name changes: a full disk or a write error
    // found here leaves all the files as they were.
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        taken[i] = streams[i] != nullptr && Take(streams[i], files[i]);
        if (!taken[i]) {
            ok = false;
            continue;
        }
        if (std::fflush(streams[i]) != 0 || std::ferror(streams[i]) || ::fsync(files[i].fd) != 0) ok = false;
        if (std::fclose(streams[i]) != 0) ok = false;
        // The journal names the files without their folder: a joint commit keeps to one folder.
        if (i > 0 && taken[0] && files[i].folder != files[0].folder) ok = false;
    }
    // The files of several streams change their names one after the other: each one replaced is
    // kept under a second name until all are in place, so that a rename that fails puts back
    // those made before it.
    char keep[kMax][PATH_MAX];
    int kept[kMax] = {};
    for (int i = 0; ok && count > 1 && i < count; ++i) {
        kept[i] = Keep_Old(files[i].target.c_str(), keep[i], sizeof keep[i]);
        if (kept[i] < 0) ok = false;
    }
    char journal[PATH_MAX] = "";
    if (ok && count > 1 && !Write_Journal(files, keep, kept, count, journal, sizeof journal)) ok = false;
    int renamed = 0;
    for (; ok && renamed < count; ++renamed) {
        const char *target = files[renamed].target.c_str();
        if (count == 1) Give_Back(target);
        if (count > 1) Plat_Pause_Point("joint-rename");
        if (std::rename(files[renamed].temp.c_str(), target) != 0) ok = false;
        if (!ok) break;
    }
    if (!ok) {
        // A name that cannot change (rare: the files share their folder) takes back the ones
        // before it. The journal goes first, so that a run killed while the old files are put back
        // is not finished forward by the next one.
        if (*journal) ::unlink(journal);
        for (int i = 0; i < renamed; ++i) {
            if (kept[i] > 0) std::rename(keep[i], files[i].target.c_str());
            else ::unlink(files[i].target.c_str());
        }
        for (int i = 0; i < count; ++i) {
            if (taken[i] && i >= renamed) Remove_Temp(files[i].temp.c_str());
            if (kept[i] > 0 && i >= renamed) ::unlink(keep[i]);
        }
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        if (kept[i] > 0) Remove_Temp(keep[i]);
        Sync_Folder(files[i].folder);
    }
    if (*journal) ::unlink(journal);  // every file has its new name: nothing is left to finish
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

int Plat_Remove_Stale_Temps(const char *path) {
    if (!path || !*path) return 0;
    const std::string target = Resolve_For_Write(path);
    const std::size_t slash = target.rfind('/');
    const std::string dir = Folder_Of(target);
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp";
    DIR *d = ::opendir(dir.c_str());
    if (!d) return 0;
    std::vector<std::string> stale;
    std::vector<long> stale_pids, journals;
    while (const dirent *e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (const long writer = Journal_Writer(name)) journals.push_back(writer);
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // "<pid>-<n>" and nothing else: a name of that form is one of ours.
        const char *p = name.c_str() + prefix.size();
        char *end = nullptr;
        errno = 0;
        const long pid = std::strtol(p, &end, 10);
        if (end == p || *end != '-' || errno != 0 || pid <= 0) continue;
        const char *q = end + 1;
        std::strtoul(q, &end, 10);
        if (end == q || *end != '\0') continue;
        // A process that exists (also one of another user, EPERM) may still be writing.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        stale.push_back(dir + "/" + name);
        stale_pids.push_back(pid);
    }
    ::closedir(d);
    int removed = 0;
    for (std::size_t i = 0; i < stale.size(); ++i) {
        // A joint commit of that run whose journal is still there (not finished yet, or it could
        // not be) needs its new files and the old ones it kept: they stay.
        if (std::find(journals.begin(), journals.end(), stale_pids[i]) != journals.end()) continue;
        if (::unlink(stale[i].c_str()) == 0) ++removed;
    }
    return removed;
}

int Plat_Finish_Commits(const char *const *paths, int count, char *report, int size,
                        void (*left_alone)(const char *file, const char *why)) {
    if (report && size > 0) report[0] = '\0';
    if (!paths || count < 1 || count > kMaxJoint) return 0;
    // The files of the commit as names of the first one's folder; a file of another folder is
    // none a journal there can name.
    std::string dir;
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        if (!paths[i] || !*paths[i]) return 0;
        const std::string target = Resolve_For_Write(paths[i]);
        if (i == 0) dir = Folder_Of(target);
        if (Folder_Of(target) == dir) files.emplace_back(Base_Name(target.c_str()));
    }
    // Only the journals named after the first file: those of other files and other positions, and
    // any other name, are not looked at.
    std::vector<std::pair<std::string, long>> found;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (const dirent *e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (const long writer = Journal_Writer(name, &files[0]); writer != 0 && Process_Gone(writer))
                found.emplace_back(name, writer);
        }
        ::closedir(d);
    }
    std::sort(found.begin(), found.end());
    int finished = 0;
    bool failed = false;
    for (const auto &[name, writer] : found) {
        std::vector<JournalEntry> entries;
        std::string why;
        if (!Read_Journal(dir, name, writer, files, entries, why)) {
            // Not one this program wrote for these files (or gone meanwhile): neither finished nor
            // removed. A journal cut while it was written is left as well: no name had changed
            // yet, and whoever looks at it decides.
            if (!why.empty() && left_alone) left_alone((dir + "/" + name).c_str(), why.c_str());
            continue;
        }
        // Forward: each new file that has not taken its name yet takes it now (one that has is no
        // longer there under its temporary name).
        bool ok = true;
        for (const JournalEntry &e : entries) {
            const std::string temp = dir + "/" + e.temp, target = dir + "/" + e.target;
            struct stat st;
            if (::lstat(temp.c_str(), &st) != 0) continue;
            if (std::rename(temp.c_str(), target.c_str()) != 0) {
                if (report && size > 0)
                    std::snprintf(report, static_cast<std::size_t>(size), "%s kann nicht ersetzt werden (%s)",
                                  target.c_str(), Plat_Error_Text(errno));
                ok = false;
                break;
            }
        }
        if (!ok) {
            failed = true;  // the journal stays, and with it the files it names, for the next run
            continue;
        }
        for (const JournalEntry &e : entries)
            if (!e.keep.empty()) ::unlink((dir + "/" + e.keep).c_str());
        Sync_Folder(dir);
        ::unlink((dir + "/" + name).c_str());  // finished: only now the journal goes
        ++finished;
    }
    return failed ? -1 : finished;
}
