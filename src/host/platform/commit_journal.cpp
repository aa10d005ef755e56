// The journal of a joint commit: what a commit of several files (a print list and its plot file)
// writes beside them before the first name changes, so that a run killed between two renames can
// be finished by the next one; how that journal is read and checked before anything is done by it;
// the finishing itself; and the removal of the temporary files a killed writer left.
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
#include <string>
#include <utility>
#include <vector>

#include "platform/layer.h"
#include "platform/safe_file.h"
#include "zqhost/platform.h"

namespace zqhost::detail {
namespace {

// A joint commit changes several names one after the other: a run killed between two of them would
// leave a new file beside an old one that belongs to other contents (a print list beside the plot
// file of another input), and the next run would take both halves' leftovers for plain stale
// temporaries. So before the first name changes, a journal beside the first target names, for
// every file, its new contents, its target and the second name of the file it replaces, and what
// identifies each of those files, and it is on the disk before any name changes. Every new file
// named there is whole: all were flushed, synced and closed before the journal was written. The
// next run that holds the lock of the files finishes such a commit (Plat_Finish_Commits): the new
// files that have not yet taken their names take them, and the old ones go.
//
// Name: "<first target>.commit<pid>-<n>". Contents: "zq-commit\n", then per file three names each
// ended by a zero byte (the new file, the target, the kept old file or an empty name), then a line
// end and per file a line "<inode> <size> <digest> <inode> <size> <digest>" of the new file and of
// the kept old one ("- - -" where none was kept), then "end\n". Inode and size alone do not tell a
// file: a file system gives a freed inode to the next file made (ext4 within the second), and
// every plot file of one geometry has the same size whatever the loads, so a plot file written by
// the person after the cut one was removed can carry both. The digest of the bytes tells them
// apart; a file of the same bytes is the very contents the journal names. The files of a joint
// commit share one folder, the journal's, and the journal names them without it, so that it holds
// however the folder is reached; they are on the journal's device. The new file and the kept old one carry the names the
// commit forms for them: "<target>.tmp<pid>-<n>" of the journal's writer.
//
// A journal is names that the next run renames and removes. What stands under a journal's name is
// therefore read as input that may come from anyone who can drop a file into the folder: only a
// regular file of one name (no link followed, no FIFO waited for) no larger than the largest
// journal a commit writes, whose every name is one that commit would have written, is the
// program's. And it is finished only while the folder still holds what the commit left there: each
// new file not yet in place the very file the journal names, its target still the old file (or
// gone), each target already replaced still the new file. A pair written after the commit was cut
// has other files under the targets' names: finishing the old commit over it would put one half of
// the old pair beside one half of the newer one. Anything else is left exactly as it is and
// reported.

constexpr char kJournalHead[] = "zq-commit\n";
constexpr char kJournalEnd[] = "end\n";
constexpr char kIdentities = '\n';  // ends the names: no name of the folder begins with a control sign
constexpr char kJournalMark[] = ".commit";
constexpr char kTempMark[] = ".tmp";
// One line of identities: six numbers of at most 20 digits, their blanks and the line end.
constexpr std::size_t kMaxIdentityLine = 6 * 21;
// The largest journal a commit writes: its head and end and, for each of its files, three names of
// the folder ended by their zero bytes (a file name holds at most NAME_MAX bytes) and a line of
// identities.
constexpr std::size_t kMaxJournal = sizeof kJournalHead - 1 + sizeof kJournalEnd - 1 + 1 +
                                    kMaxJointFiles * (3 * (NAME_MAX + 1) + kMaxIdentityLine);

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

// "<target>.tmp<pid>-<n>" of a writer pid, and nothing else: the pid, or 0 for another name.
long Temp_Writer(const std::string &name, const std::string &target) {
    const std::string stem = target + kTempMark;
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return 0;
    const char *p = name.c_str() + stem.size();
    const std::size_t digits = Number_At(p);
    if (digits == 0 || p[digits] != '-') return 0;
    const std::size_t counter = Number_At(p + digits + 1);
    if (counter == 0 || p[digits + 1 + counter] != '\0') return 0;
    return std::strtol(p, nullptr, 10);
}

// A process that exists (also one of another user, EPERM) may still be writing.
bool Process_Gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// What identifies a file the journal names: its inode, its size and the digest of its bytes (its
// device is the journal's).
struct Identity {
    unsigned long long inode = 0;
    long long size = -1;
    unsigned long long digest = 0;
};

// The 64-bit FNV-1a digest of the bytes of the regular file at path, read without following a link
// and without waiting for a writer, while it is the file of that inode and size: true with the
// digest, false when another file stands there or it cannot be read whole. A chance agreement of
// two different contents of one size is one in 2^64. Allocates nothing (a commit runs where memory
// is gone).
bool Digest_Of(const char *path, unsigned long long inode, long long size, unsigned long long &digest) {
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_ino) == inode &&
              st.st_size == size;
    unsigned long long h = 14695981039346656037ull;  // the FNV offset basis
    long long read_in = 0;
    char buf[16384];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(buf[i]);
            h *= 1099511628211ull;  // the FNV prime
        }
        read_in += n;
    }
    ::close(fd);
    if (!ok || read_in != size) return false;
    digest = h;
    return true;
}

struct JournalEntry {
    std::string temp, target, keep;  // names of the journal's folder, without it
    Identity made, kept;             // of the new file and of the kept old one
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
bool Commit_Temp_Name(const std::string &name, const std::string &target, long pid) {
    return Temp_Writer(name, target) == pid;
}

// A number of the identities at text[at]: "0" or digits without a leading zero, at most 20 of
// them, followed by end_sign. Moves at past end_sign; false when there is none such.
bool Read_Number(const std::string &text, std::size_t &at, char end_sign, unsigned long long &value) {
    std::size_t n = 0;
    while (at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9') ++n;
    if (n == 0 || n > 20 || (n > 1 && text[at] == '0') || at + n >= text.size() || text[at + n] != end_sign)
        return false;
    errno = 0;
    value = std::strtoull(text.c_str() + at, nullptr, 10);
    if (errno != 0) return false;
    at += n + 1;
    return true;
}

// One file's identity at text[at], "<inode> <size> <digest>" followed by end_sign. Moves at past it.
bool Read_Identity(const std::string &text, std::size_t &at, char end_sign, Identity &id) {
    unsigned long long size = 0;
    if (!Read_Number(text, at, ' ', id.inode) || !Read_Number(text, at, ' ', size) ||
        !Read_Number(text, at, end_sign, id.digest) || size > static_cast<unsigned long long>(LLONG_MAX))
        return false;
    id.size = static_cast<long long>(size);
    return true;
}

// One line of identities at text[at]: the new file's and the kept one's ("- - -" when kept is
// false). Moves at past its line end.
bool Read_Identities(const std::string &text, std::size_t &at, bool kept, Identity &made, Identity &old) {
    if (!Read_Identity(text, at, ' ', made)) return false;
    if (kept) return Read_Identity(text, at, '\n', old);
    if (text.compare(at, 6, "- - -\n") != 0) return false;
    at += 6;
    return true;
}

// The journal name (a file of folder) read as a journal of the joint commit of the files named
// (names of folder, the first the one the journal is named after) by its writer pid. True with
// its entries and the identity of the journal read when it is one; otherwise false with why (in
// words) it is not the program's, or with why empty when it is gone.
bool Read_Journal(const std::string &folder, const std::string &name, long pid, const std::vector<std::string> &files,
                  std::vector<JournalEntry> &entries, PlatFileId &journal, std::string &why) {
    why.clear();
    // One of the program's own files: a regular file of one name, read without following a link
    // (the journal is a file of the folder, never a way elsewhere) and without waiting for a
    // writer (a FIFO opens at once and is then seen to be no file); at most one byte more than a
    // journal holds, so that a larger file is seen to be one.
    char buf[kMaxJournal + 1];
    const char *not_read = nullptr;
    const long long got = Plat_Read_Own_File((folder + "/" + name).c_str(), buf, sizeof buf, &not_read, &journal);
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
    std::size_t at = head;
    std::size_t identities = std::string::npos;  // where the identities begin, when they do
    while (at < text.size() - end) {
        if (text[at] == kIdentities && names.size() % 3 == 0) {
            identities = at + 1;
            break;
        }
        const std::size_t zero = text.find('\0', at);
        if (zero == std::string::npos || zero >= text.size() - end) {
            why = "ein Name ohne Ende";
            return false;
        }
        names.push_back(text.substr(at, zero - at));
        at = zero + 1;
    }
    if (names.size() % 3 != 0 || names.size() < 6 || names.size() > 3 * kMaxJointFiles) {
        why = "nennt " + std::to_string(names.size()) + " Namen statt je drei fuer zwei bis vier Dateien";
        return false;
    }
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
        if (!Commit_Temp_Name(temp, target, pid)) {
            why = "nennt als neue Datei " + Shown_Name(temp) + ", keinen neuen Stand von " + Shown_Name(target);
            return false;
        }
        if (!keep.empty() && !Commit_Temp_Name(keep, target, pid)) {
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
        entries.push_back({temp, target, keep, {}, {}});
    }
    // What identifies the files: without it nothing tells the files the commit left from those of
    // a later one under the same names.
    if (identities == std::string::npos) {
        why = "ohne Kennung seiner Dateien";
        return false;
    }
    at = identities;
    for (JournalEntry &e : entries)
        if (!Read_Identities(text, at, !e.keep.empty(), e.made, e.kept)) {
            why = "Kennung seiner Dateien unlesbar";
            return false;
        }
    if (at != text.size() - end) {
        why = "Kennung seiner Dateien unlesbar";
        return false;
    }
    return true;
}

// What stands under a name of the folder, as lstat says (no link followed).
struct Standing {
    bool there = false;
    struct stat st {};
};
Standing Look_At(const std::string &folder, const std::string &name) {
    Standing s;
    s.there = !name.empty() && ::lstat((folder + "/" + name).c_str(), &s.st) == 0;
    return s;
}

// The file the journal identifies, on the journal's device: what stands under the name of the
// folder (as s says) is a regular file of that inode and size, and its bytes have that digest.
bool Is(const std::string &folder, const std::string &name, const Standing &s, const Identity &id,
        unsigned long long device) {
    if (!s.there || !S_ISREG(s.st.st_mode) || static_cast<unsigned long long>(s.st.st_dev) != device ||
        s.st.st_ino != id.inode || s.st.st_size != id.size)
        return false;
    unsigned long long digest = 0;
    return Digest_Of((folder + "/" + name).c_str(), id.inode, id.size, digest) && digest == id.digest;
}

// Whether the folder still holds what the commit of the entries left there, so that finishing it
// puts the pair of that commit in place and nothing else: true, or false with why in words.
bool Still_As_Left(const std::string &folder, const std::vector<JournalEntry> &entries, unsigned long long device,
                   std::string &why) {
    for (const JournalEntry &e : entries) {
        const Standing made = Look_At(folder, e.temp), target = Look_At(folder, e.target), kept = Look_At(folder, e.keep);
        // The kept old file has one name, or two while the target is still that very file.
        const bool target_is_kept = kept.there && target.there && target.st.st_dev == kept.st.st_dev &&
                                    target.st.st_ino == kept.st.st_ino;
        if (kept.there &&
            (!Is(folder, e.keep, kept, e.kept, device) || kept.st.st_nlink != (target_is_kept ? 2u : 1u))) {
            why = Shown_Name(e.keep) + " ist nicht mehr die alte Datei, die es nennt";
            return false;
        }
        if (made.there) {
            if (!Is(folder, e.temp, made, e.made, device) || made.st.st_nlink != 1) {
                why = Shown_Name(e.temp) + " ist nicht mehr die neue Datei, die es nennt";
                return false;
            }
            // Not yet in place: the target is the old file still, or gone, or no file a commit
            // writes (which the rename then replaces, or names when it cannot).
            if (target.there && S_ISREG(target.st.st_mode) &&
                (e.keep.empty() || !Is(folder, e.target, target, e.kept, device))) {
                why = Shown_Name(e.target) + " ist seitdem neu geschrieben worden";
                return false;
            }
        } else if (!Is(folder, e.target, target, e.made, device) || target.st.st_nlink != 1) {
            // In place: the target is the new file.
            why = Shown_Name(e.target) + " ist seitdem neu geschrieben worden";
            return false;
        }
    }
    return true;
}

// The identity of the file at path as a journal line's half: "<inode> <size> <digest>".
bool Identity_Of(const char *path, char *out, std::size_t size) {
    struct stat st;
    unsigned long long digest = 0;
    if (::lstat(path, &st) != 0 || !S_ISREG(st.st_mode) ||
        !Digest_Of(path, static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size), digest))
        return false;
    const int n = std::snprintf(out, size, "%llu %lld %llu", static_cast<unsigned long long>(st.st_ino),
                                static_cast<long long>(st.st_size), digest);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

// The name of a path without its folder.
const char *Base_Name(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

bool Write_Journal(const JournalFile *files, int count, const std::string &folder, char *journal, std::size_t size) {
    static unsigned journals = 0;
    int fd = -1;
    // A file that is not this process's journal may stand under the name (a journal of an earlier
    // process of the same number, left alone as not its own): the next number is taken.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        const int length = std::snprintf(journal, size, "%s%s%ld-%u", files[0].target, kJournalMark,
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
        const char *names[3] = {files[i].temp, files[i].target, files[i].keep};
        for (const char *name : names) {
            const char *written = Base_Name(name);
            ok = ok && Write_All(fd, written, std::strlen(written) + 1);
        }
    }
    ok = ok && Write_All(fd, &kIdentities, 1);
    for (int i = 0; ok && i < count; ++i) {
        char made[72], kept[72] = "- - -", line[kMaxIdentityLine + 1];
        ok = Identity_Of(files[i].temp, made, sizeof made) && (!*files[i].keep || Identity_Of(files[i].keep, kept, sizeof kept));
        const int n = std::snprintf(line, sizeof line, "%s %s\n", made, kept);
        ok = ok && n > 0 && static_cast<std::size_t>(n) < sizeof line && Write_All(fd, line, static_cast<std::size_t>(n));
    }
    ok = ok && Write_All(fd, kJournalEnd, sizeof kJournalEnd - 1) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(journal);
        journal[0] = '\0';
        return false;
    }
    Sync_Folder(folder);  // the journal's name is on the disk before any other name changes
    return true;
}

}  // namespace zqhost::detail

using namespace zqhost::detail;

int Plat_Remove_Stale_Temps(const char *path, void (*left_alone)(const char *file, const char *why)) {
    if (!path || !*path) return 0;
    const std::string target = Resolve_For_Write(path);
    const std::string dir = Folder_Of(target);
    const std::string target_name = Base_Name(target.c_str());
    DIR *d = ::opendir(dir.c_str());
    if (!d) return 0;
    std::vector<std::pair<std::string, long>> stale;
    std::vector<long> journals;
    while (const dirent *e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (const long writer = Journal_Writer(name)) journals.push_back(writer);
        // "<target>.tmp<pid>-<n>" and nothing else: a name of that form is one of ours.
        if (const long writer = Temp_Writer(name, target_name); writer != 0 && Process_Gone(writer))
            stale.emplace_back(name, writer);
    }
    ::closedir(d);
    std::sort(stale.begin(), stale.end());
    struct stat of_target;
    const bool target_there = ::lstat(target.c_str(), &of_target) == 0;
    int removed = 0;
    for (const auto &[name, writer] : stale) {
        // A joint commit of that run whose journal is still there (not finished yet, or it could
        // not be) needs its new files and the old ones it kept: they stay.
        if (std::find(journals.begin(), journals.end(), writer) != journals.end()) continue;
        const std::string file = dir + "/" + name;
        // Only one of the program's own files is one the writer left (its temporary file), or the
        // old file it kept for a commit cut before its journal was written, which is a second name
        // of the target itself while the target is not yet replaced. A link, a FIFO, a folder or a
        // second name of a file elsewhere are someone else's: said and left.
        PlatFileId id{};
        const char *why = nullptr;
        const int own = Plat_Own_File(file.c_str(), &id, &why);
        if (own == 0) continue;
        struct stat st;
        const bool kept_target = own < 0 && target_there && ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                                 st.st_nlink == 2 && st.st_dev == of_target.st_dev && st.st_ino == of_target.st_ino;
        if (own == 1 || kept_target) {
            if (::unlink(file.c_str()) == 0) ++removed;
            continue;
        }
        if (left_alone) left_alone(file.c_str(), why ? why : "nicht lesbar");
    }
    return removed;
}

int Plat_Finish_Commits(const char *const *paths, int count, char *report, int size,
                        void (*left_alone)(const char *file, int kind, const char *why)) {
    if (report && size > 0) report[0] = '\0';
    if (!paths || count < 1 || count > kMaxJointFiles) return 0;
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
    // any other name, are not looked at. The caller holds the lock every writer of the files holds:
    // no commit of them is under way, so every journal is one a commit left when it was cut,
    // whatever process now carries its writer's number (a number is given again once its process
    // ended). Postponed for a living number, it would be finished by a later run over the pair
    // this one writes.
    std::vector<std::pair<std::string, long>> found;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (const dirent *e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (const long writer = Journal_Writer(name, &files[0])) found.emplace_back(name, writer);
        }
        ::closedir(d);
    }
    std::sort(found.begin(), found.end());
    int finished = 0;
    bool failed = false;
    for (const auto &[name, writer] : found) {
        std::vector<JournalEntry> entries;
        std::string why;
        PlatFileId journal{};
        if (!Read_Journal(dir, name, writer, files, entries, journal, why)) {
            // Not one this program wrote for these files (or gone meanwhile): neither finished nor
            // removed. A journal cut while it was written is left as well: no name had changed
            // yet, and whoever looks at it decides.
            if (!why.empty() && left_alone) left_alone((dir + "/" + name).c_str(), PLAT_JOURNAL_FOREIGN, why.c_str());
            continue;
        }
        if (!Still_As_Left(dir, entries, journal.device, why)) {
            // The program's, but the files have changed since (a later pair, a file moved in):
            // finishing it would no longer put one commit's pair in place. It stays, with its files.
            if (left_alone) left_alone((dir + "/" + name).c_str(), PLAT_JOURNAL_OVERTAKEN, why.c_str());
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
            if (!e.keep.empty() && Is(dir, e.keep, Look_At(dir, e.keep), e.kept, journal.device))
                ::unlink((dir + "/" + e.keep).c_str());
        Sync_Folder(dir);
        // Finished: only now the journal goes, and only while its name is still the file that was
        // read (a file moved in under the name meanwhile is someone else's).
        Plat_Pause_Point("journal-finished");
        Plat_Remove_Own_File((dir + "/" + name).c_str(), &journal);
        ++finished;
    }
    return failed ? -1 : finished;
}
