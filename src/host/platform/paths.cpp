// Paths and files: the Windows habits of the program's callers (backslashes, names that ignore
// case, _access modes, rename over an existing file) mapped onto POSIX, what stands under a name
// looked at and read without following a link or waiting on a FIFO, and temporary names.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/layer.h"
#include "zqhost/cp850.h"
#include "zqhost/platform.h"

namespace zqhost::detail {
namespace {

bool Exists(const std::string &p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The entry of dir whose name equals name ignoring ASCII case, first in byte order; empty if none.
std::string Find_In_Dir_Ignoring_Case(const std::string &dir, const std::string &name) {
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        // A folder that could not be read for want of memory may hold the name.
        if (errno == ENOMEM) throw std::bad_alloc();
        return std::string();
    }
    std::vector<std::string> hits;
    while (struct dirent *e = ::readdir(d)) {
        if (Same_Name_Ignoring_Case(e->d_name, name)) hits.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (hits.empty()) return std::string();
    std::sort(hits.begin(), hits.end());
    return hits.front();
}

// Joins a resolved prefix and one component.
std::string Append(const std::string &prefix, const std::string &comp) {
    if (prefix.empty()) return comp;
    if (prefix.back() == '/') return prefix + comp;
    return prefix + "/" + comp;
}

// Splits a normalised path into its root ("/" or "") and components (empty ones dropped).
void Split_Components(const std::string &p, std::string &root, std::vector<std::string> &comps) {
    root = (!p.empty() && p[0] == '/') ? "/" : "";
    size_t i = root.size();
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        if (j > i) comps.push_back(p.substr(i, j - i));
        i = j + 1;
    }
}

// Resolves every component but (optionally) the last ignoring case; false when one is missing.
bool Resolve_Components(const std::string &p, size_t upto_last, std::string &out,
                        std::vector<std::string> &comps) {
    std::string root;
    Split_Components(p, root, comps);
    out = root;
    const size_t n = comps.size() >= upto_last ? comps.size() - upto_last : 0;
    for (size_t k = 0; k < n; ++k) {
        const std::string &c = comps[k];
        std::string exact = Append(out, c);
        if (c == "." || c == ".." || Exists(exact)) { out = exact; continue; }
        std::string hit = Find_In_Dir_Ignoring_Case(out, c);
        if (hit.empty()) return false;
        out = Append(out, hit);
    }
    return true;
}

}  // namespace

bool Same_Name_Ignoring_Case(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string Normalise(const char *path) {
    std::string p = path ? path : "";
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

std::string Resolve_Existing(const char *path) {
    const std::string p = Normalise(path);
    if (p.empty() || Exists(p)) return p;
    std::string out;
    std::vector<std::string> comps;
    if (!Resolve_Components(p, 0, out, comps)) return p;
    if (!p.empty() && p.back() == '/' && (out.empty() || out.back() != '/')) out += '/';
    return out;
}

std::string Resolve_For_Write(const char *path) {
    const std::string p = Normalise(path);
    if (p.empty() || Exists(p)) return p;
    std::string dir;
    std::vector<std::string> comps;
    if (!Resolve_Components(p, 1, dir, comps) || comps.empty()) return p;
    const std::string &last = comps.back();
    std::string hit = Find_In_Dir_Ignoring_Case(dir, last);
    return Append(dir, hit.empty() ? last : hit);
}

bool Make_Dirs(const std::string &dir) {
    if (dir.empty()) return false;
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (!Make_Dirs(dir.substr(0, slash))) return false;
    }
    if (::mkdir(dir.c_str(), 0777) == 0) return true;
    return errno == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace zqhost::detail

using namespace zqhost::detail;

namespace {

// ZQHOST_OPEN_FAULT for tests, "NAME:ERROR[,NAME:ERROR...]": an open for reading of a file named
// NAME (ignoring case) fails with the error (EACCES, ENOMEM, EMFILE, EIO or its number), as a file
// of another user, memory gone inside the open or a process at its limit of open files make it
// fail. 0 when the open is to go ahead.
int Open_Fault(const std::string &path) {
    const char *faults = Env("ZQHOST_OPEN_FAULT");
    if (!faults || !*faults) return 0;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string list = faults;
    for (size_t at = 0; at <= list.size();) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(at, end - at);
        at = end + 1;
        const size_t colon = entry.rfind(':');
        if (colon == std::string::npos || !Same_Name_Ignoring_Case(entry.substr(0, colon), name)) continue;
        const std::string error = entry.substr(colon + 1);
        const std::pair<const char *, int> known[] = {{"EACCES", EACCES}, {"ENOMEM", ENOMEM}, {"EMFILE", EMFILE},
                                                      {"EIO", EIO}};
        for (const auto &[word, number] : known)
            if (error == word) return number;
        const int number = std::atoi(error.c_str());
        return number > 0 ? number : EIO;
    }
    return 0;
}

// A stream for reading the regular file at path (a link is followed to one). What is no regular
// file is refused before it is opened, and the open itself never waits (O_NONBLOCK), should a FIFO
// be put under the name in between: a FIFO would hold the run until someone writes into it, a
// device would read without end or act on being opened. Null with errno EISDIR for a folder,
// PLAT_ENOTREG for anything else that is no regular file.
FILE *Open_For_Reading(const std::string &path, const char *mode) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : PLAT_ENOTREG;
        return nullptr;
    }
    const int flags = std::strchr(mode, '+') ? O_RDWR : O_RDONLY;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    int error = 0;
    if (::fstat(fd, &st) != 0) error = errno;
    else if (!S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : PLAT_ENOTREG;
    // A regular file reads the same with or without the flag; it goes, so that the stream is an
    // ordinary one.
    else if (const int now = ::fcntl(fd, F_GETFL); now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) error = errno;
    FILE *f = error == 0 ? ::fdopen(fd, mode) : nullptr;
    if (f == nullptr) {
        if (error == 0) error = errno;
        ::close(fd);
        errno = error;
    }
    return f;
}

}  // namespace

FILE *Plat_Fopen(const char *path, const char *mode) {
    if (!path || !*path || !mode || !*mode) return nullptr;
    const bool writes = mode[0] == 'w' || mode[0] == 'a';
    const std::string p = writes ? Resolve_For_Write(path) : Resolve_Existing(path);
    if (!writes) {
        if (const int fault = Open_Fault(p)) {
            errno = fault;
            return nullptr;
        }
    }
    FILE *f = writes ? std::fopen(p.c_str(), mode) : Open_For_Reading(p, mode);
    // The stream's memory could not be had: callers take a null stream for a file that is not
    // there (a position without description, without input), which it may well be.
    if (f == nullptr && errno == ENOMEM) throw std::bad_alloc();
    return f;
}

int Plat_Open_Error(const char *path, int error) {
    if (error != ENOENT && error != ENOTDIR) return error;
    // The open found nothing under the name as it was resolved; whether nothing is there in any
    // case is asked again here, each folder on the way read, because the resolution takes a folder
    // it cannot read for one without the name.
    std::string root;
    std::vector<std::string> comps;
    Split_Components(Normalise(path), root, comps);
    std::string out = root;
    for (const std::string &c : comps) {
        const std::string exact = Append(out, c);
        struct stat st;
        if (::lstat(exact.c_str(), &st) == 0) {
            out = exact;
            continue;
        }
        if (errno == ENOTDIR) return 0;
        if (errno != ENOENT) return errno;
        DIR *d = ::opendir(out.empty() ? "." : out.c_str());
        if (!d) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
        std::string hit;
        errno = 0;
        while (const struct dirent *e = ::readdir(d))
            if (Same_Name_Ignoring_Case(e->d_name, c)) hit = e->d_name;
        const int listed = errno;
        ::closedir(d);
        if (hit.empty()) return listed;
        out = Append(out, hit);
    }
    // Every name is there: a link that leads nowhere is no file either.
    struct stat st;
    if (::stat(out.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return 0;
    return error;
}

const char *Plat_Error_Text(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return "keine Leseberechtigung";
        case ENOMEM: return "kein Speicher frei";
        case EMFILE:
        case ENFILE: return "zu viele offene Dateien";
        case EISDIR: return "ein Ordner";
        case PLAT_ENOTREG: return "keine gewoehnliche Datei";
        case ELOOP: return "Verweise im Kreis";
        case EIO: return "Ein-/Ausgabefehler";
        default: return std::strerror(error);
    }
}

const char *Plat_Reason_Shown(const char *reason, const char *path) {
    // The words of the layer's reasons that the lines on standard output spell without umlauts.
    static const struct {
        const char *plain, *shown;
    } kWords[] = {
        {"gewoehnliche", "gewöhnliche"_cp}, {"unveraendert", "unverändert"_cp}, {"fuer", "für"_cp},
        {"groesser", "größer"_cp},          {"unvollstaendig", "unvollständig"_cp},
        {"Datentraeger", "Datenträger"_cp}, {"gehoeren", "gehören"_cp},
    };
    thread_local std::string shown;
    shown = reason ? reason : "";
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (const auto &w : kWords) {
        const size_t n = std::strlen(w.plain);
        for (size_t at = shown.find(w.plain); at != std::string::npos; at = shown.find(w.plain, at + 1)) {
            if ((at > 0 && letter(shown[at - 1])) || (at + n < shown.size() && letter(shown[at + n]))) continue;
            shown.replace(at, n, w.shown);
        }
    }
    const std::string none = "keine gewöhnliche Datei"_cp;
    // What the name leads to: a reader's open follows a link to it.
    struct stat st;
    if (const size_t at = shown.find(none);
        at != std::string::npos && path && *path && ::stat(zqhost::detail::Resolve_Existing(path).c_str(), &st) == 0) {
        const char *kind = S_ISFIFO(st.st_mode)                         ? "eine FIFO"
                           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "ein Gerät"_cp
                           : S_ISSOCK(st.st_mode)                       ? "ein Socket"
                                                                        : nullptr;
        if (kind) shown.insert(at, std::string(kind) + ", ");
    }
    return shown.c_str();
}

int Plat_Path_Join(char *out, int size, const char *dir, const char *name) {
    if (!out || size < 1) return -1;
    std::string d = Normalise(dir);
    const std::string n = Normalise(name);
    std::string joined;
    if (d.empty()) joined = n;
    else {
        if (d.back() != '/') d += '/';
        size_t skip = 0;
        while (skip < n.size() && n[skip] == '/') ++skip;  // one separator between
        joined = d + n.substr(skip);
    }
    if (joined.size() + 1 > static_cast<size_t>(size)) {
        out[0] = '\0';
        return -1;
    }
    std::memcpy(out, joined.c_str(), joined.size() + 1);
    return static_cast<int>(joined.size());
}

namespace zqhost::detail {

bool Stands_As_Given(const char *path) {
    struct stat st;
    return std::strchr(path, '\\') == nullptr && ::lstat(path, &st) == 0;
}

int Look_At_No_Follow(const char *path, struct stat *st, const char **why) {
    if (why) *why = nullptr;
    if (!path || !*path) return 0;
    int rc;
    if (Stands_As_Given(path)) {
        rc = ::lstat(path, st);
    } else {
        try {
            rc = ::lstat(Resolve_Existing(path).c_str(), st);
        } catch (const std::bad_alloc &) {
            errno = ENOMEM;
            if (why) *why = Plat_Error_Text(ENOMEM);
            return -2;
        }
    }
    if (rc == 0) return 1;
    if (errno == ENOENT || errno == ENOTDIR) return 0;
    if (why) *why = Plat_Error_Text(errno);
    return -1;
}

const char *Not_Regular(mode_t mode) {
    if (S_ISLNK(mode)) return "ein Verweis";
    if (S_ISDIR(mode)) return "ein Ordner";
    return "keine gewoehnliche Datei";
}

long long Read_Regular_No_Follow(const char *path, char *text, long long text_size, const char **why,
                                 struct stat *st) {
    if (why) *why = nullptr;
    if (!path || !*path || !text || text_size < 0) return -2;
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = Stands_As_Given(path) ? ::open(path, kFlags) : ::open(Resolve_Existing(path).c_str(), kFlags);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return -2;
        if (why) *why = errno == ELOOP ? "ein Verweis" : Plat_Error_Text(errno);
        return -1;
    }
    struct stat own;
    if (!st) st = &own;
    long long got = 0;
    if (::fstat(fd, st) != 0) {
        if (why) *why = Plat_Error_Text(errno);
        got = -1;
    } else if (!S_ISREG(st->st_mode)) {
        if (why) *why = Not_Regular(st->st_mode);
        got = -1;
    }
    while (got >= 0 && got < text_size) {
        const ssize_t n = ::read(fd, text + got, static_cast<std::size_t>(text_size - got));
        if (n < 0 && errno == EINTR) break;  // a stop signal: the run is ending
        if (n < 0) {
            if (why) *why = Plat_Error_Text(errno);
            got = -1;
        }
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    return got;
}

}  // namespace zqhost::detail

int Plat_Access(const char *path, int mode) {
    if (!path || !*path) return -1;
    int amode = F_OK;
    switch (mode) {
        case 0: amode = F_OK; break;
        case 1: amode = X_OK; break;
        case 2: amode = W_OK; break;
        case 4: amode = R_OK; break;
        case 6: amode = R_OK | W_OK; break;
        default: return -1;
    }
    if (Stands_As_Given(path)) return ::access(path, amode) == 0 ? 0 : -1;
    try {
        const std::string p = Resolve_Existing(path);
        return ::access(p.c_str(), amode) == 0 ? 0 : -1;
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}

int Plat_Remove(const char *path) {
    if (!path || !*path) return -1;
    if (Stands_As_Given(path)) return ::unlink(path) == 0 ? 0 : -1;
    try {
        const std::string p = Resolve_Existing(path);
        return ::unlink(p.c_str()) == 0 ? 0 : -1;
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}

int Plat_Rename(const char *from, const char *to) {
    if (!from || !*from || !to || !*to) return -1;
    // Both names as they stand: the target is the file of that very name, no other case of it.
    if (Stands_As_Given(from) && Stands_As_Given(to)) return std::rename(from, to) == 0 ? 0 : -1;
    try {
        const std::string f = Resolve_Existing(from);
        const std::string t = Resolve_For_Write(to);
        return std::rename(f.c_str(), t.c_str()) == 0 ? 0 : -1;
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}

int Plat_Regular_File(const char *path, long long *size, const char **why) {
    if (size) *size = -1;
    struct stat st;
    const int state = Look_At_No_Follow(path, &st, why);
    if (state != 1) return state;
    if (!S_ISREG(st.st_mode)) {
        if (why) *why = Not_Regular(st.st_mode);
        return -1;
    }
    if (size) *size = static_cast<long long>(st.st_size);
    return 1;
}

int Plat_Mkdir(const char *path) {
    if (!path || !*path) return -1;
    return ::mkdir(Resolve_For_Write(path).c_str(), 0777) == 0 ? 0 : -1;
}

int Plat_Folder_State(const char *path) {
    if (!path || !*path) return -1;
    struct stat st;
    if (::stat(Resolve_For_Write(path).c_str(), &st) != 0) return -1;
    return S_ISDIR(st.st_mode) ? 1 : 0;
}

int KVECopyFile(const char *src, const char *dst, int /*flag*/) {
    FILE *in = Plat_Fopen(src, "rb");
    if (!in) return 0;
    // A failed copy leaves the target as it was instead of half-written.
    FILE *out = Plat_Safe_Open(dst, "wb");
    if (!out) {
        std::fclose(in);
        return 0;
    }
    char buf[65536];
    bool ok = true;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        if (std::fwrite(buf, 1, n, out) != n) { ok = false; break; }
    }
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (!ok) {
        Plat_Safe_Abort(out);
        return 0;
    }
    return Plat_Safe_Commit(out) == 0 ? 1 : 0;
}

int KVERemoveFile(const char *path, int /*flag*/) { return Plat_Remove(path); }

int Plat_Temp_File_Name(const char *dir, const char *prefix, char *out, int size) {
    if (!out || size < 1) return 0;
    out[0] = '\0';
    std::string d = (dir && *dir) ? Resolve_Existing(dir) : std::string(".");
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    std::string templ = d + "/" + Normalise(prefix ? prefix : "") + "XXXXXX";
    if (templ.size() + 1 > static_cast<size_t>(size)) return 0;
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0) return 0;
    ::close(fd);
    std::memcpy(out, buf.data(), buf.size());
    return 1;
}

char *Plat_Temp_Name(const char *dir, const char *prefix) {
    std::string d;
    if (dir && *dir) d = Resolve_Existing(dir);
    else if (const char *t = Env("TEMP"); t && *t) d = Resolve_Existing(t);
    else d = ".";
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    std::string templ = d + "/" + Normalise(prefix ? prefix : "") + "XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    // mkstemp picks a name nobody holds; removing the file at once leaves the name free for the
    // caller, as tempnam did.
    int fd = ::mkstemp(buf.data());
    if (fd < 0) return nullptr;
    ::close(fd);
    ::unlink(buf.data());
    return ::strdup(buf.data());
}

char *Plat_Getcwd(char *buf, int size) {
    if (!buf || size < 1) return nullptr;
    return ::getcwd(buf, static_cast<size_t>(size));
}

char *Plat_Full_Path(char *out, const char *path, int size) {
    if (!out || size < 1 || !path) return nullptr;
    std::string p = Normalise(path);
    if (p.empty() || p[0] != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) return nullptr;
        p = std::string(cwd) + "/" + p;
    }
    // Collapse ".", ".." and repeated separators without touching the file system.
    std::string root;
    std::vector<std::string> comps, kept;
    Split_Components(p, root, comps);
    for (const std::string &c : comps) {
        if (c == ".") continue;
        if (c == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(c);
    }
    std::string r = "/";
    for (size_t i = 0; i < kept.size(); ++i) r += (i ? "/" : "") + kept[i];
    if (r.size() + 1 > static_cast<size_t>(size)) return nullptr;
    std::memcpy(out, r.c_str(), r.size() + 1);
    return out;
}

int Plat_Split_Path(const char *path, char *dir, int dir_size, char *name, int name_size,
                    char *ext, int ext_size) {
    const std::string p = path ? path : "";
    const size_t slash = p.find_last_of("/\\");
    const std::string d = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    const std::string n = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string e = dot == std::string::npos ? std::string() : file.substr(dot);
    int cut = 0;
    auto put = [&cut](char *buf, int size, const std::string &s) {
        if (!buf || size < 1) return;
        size_t len = s.size();
        if (len + 1 > static_cast<size_t>(size)) {
            len = static_cast<size_t>(size) - 1;
            cut = -1;
        }
        std::memcpy(buf, s.data(), len);
        buf[len] = '\0';
    };
    put(dir, dir_size, d);
    put(name, name_size, n);
    put(ext, ext_size, e);
    return cut;
}
