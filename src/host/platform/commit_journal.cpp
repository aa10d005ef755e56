// The journals of joint commits read and settled by the next holder of the files' lock: what stands
// under a journal's name judged before anything is done by it, a journal finished over the files its
// commit left (or left alone and said), one cut short before any name changed taken back; and the
// removal of the temporary files a killed writer left. What identifies a file the journal names (its
// digest) is worked out here for the writer as well (joint_commit.cpp).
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

#include "platform/commit_journal.h"
#include "platform/layer.h"
#include "platform/safe_file.h"
#include "zqhost/platform.h"

namespace zqhost::detail {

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

bool Identity_Text(const char *path, char *out, std::size_t size) {
    struct stat st;
    unsigned long long digest = 0;
    if (::lstat(path, &st) != 0 || !S_ISREG(st.st_mode) ||
        !Digest_Of(path, static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size), digest))
        return false;
    const int n = std::snprintf(out, size, "%llu %lld %llu", static_cast<unsigned long long>(st.st_ino),
                                static_cast<long long>(st.st_size), digest);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

namespace {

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
//
// A journal stands under its name only once it is whole. One cut short (written in place by an
// older writer that a kill stopped half-way, empty or without its end) never let a name change:
// the names change only after the whole journal is on the disk. Where it is the program's by its
// form and the new files it names still stand under their temporary names, it is taken back: the
// journal goes, the old files stay, and the temporaries go as those of any writer that is gone.

// A whole decimal number as the program prints one ("%ld", "%u" of a positive value): digits only,
// no sign, no leading zero, no blank. Its length, or 0 when text does not begin with one.
std::size_t Number_At(const char *text) {
    if (*text < '1' || *text > '9') return 0;
    std::size_t n = 0;
    while (text[n] >= '0' && text[n] <= '9') ++n;
    return n <= 10 ? n : 0;  // a pid and a counter of the program fit ten digits
}

// "<pid>-<n>" ending the name at p: the pid, or 0 when the name goes on otherwise.
long Writer_At(const char *p) {
    const std::size_t digits = Number_At(p);
    if (digits == 0 || p[digits] != '-') return 0;
    const std::size_t counter = Number_At(p + digits + 1);
    if (counter == 0 || p[digits + 1 + counter] != '\0') return 0;
    return std::strtol(p, nullptr, 10);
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
    return Writer_At(name.c_str() + at + sizeof kJournalMark - 1);
}

// "<target>.tmp<pid>-<n>" of a writer pid, and nothing else: the pid, or 0 for another name.
long Temp_Writer(const std::string &name, const std::string &target) {
    const std::string stem = target + kTempMark;
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return 0;
    return Writer_At(name.c_str() + stem.size());
}

// A process that exists (also one of another user, EPERM) may still be writing.
bool Process_Gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// What identifies a file the journal names: its inode, its size and the digest of its bytes (its
// device is the journal's); a journal of the older format has no digest.
struct Identity {
    unsigned long long inode = 0;
    long long size = -1;
    unsigned long long digest = 0;
    bool has_digest = true;
};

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

// A sign a file name of the folder may hold.
bool Name_Sign(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return c != '/' && u >= 0x20 && u != 0x7F;
}

// A name the journal may hold: a plain file name of its own folder.
bool Plain_File_Name(const std::string &name) {
    if (name.empty() || name.size() > NAME_MAX || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), Name_Sign);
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

// One file's identity at text[at], "<inode> <size> <digest>" (or, id.has_digest false, "<inode>
// <size>") followed by end_sign. Moves at past it.
bool Read_Identity(const std::string &text, std::size_t &at, char end_sign, Identity &id) {
    unsigned long long size = 0;
    if (!Read_Number(text, at, ' ', id.inode) || !Read_Number(text, at, id.has_digest ? ' ' : end_sign, size) ||
        (id.has_digest && !Read_Number(text, at, end_sign, id.digest)) ||
        size > static_cast<unsigned long long>(LLONG_MAX))
        return false;
    id.size = static_cast<long long>(size);
    return true;
}

// The lines of identities from text[at] to end, one per entry: the new file's and the kept one's
// ("- - -", in the older format "- -", when nothing was kept), with digests or without (the older
// format); false when they are neither.
bool Read_Identities(const std::string &text, std::size_t at, std::size_t end, bool digests,
                     std::vector<JournalEntry> &entries) {
    const char *none = digests ? "- - -\n" : "- -\n";
    const std::size_t none_length = std::strlen(none);
    for (JournalEntry &e : entries) {
        e.made.has_digest = e.kept.has_digest = digests;
        if (!Read_Identity(text, at, ' ', e.made)) return false;
        if (!e.keep.empty()) {
            if (!Read_Identity(text, at, '\n', e.kept)) return false;
        } else {
            if (text.compare(at, none_length, none) != 0) return false;
            at += none_length;
        }
    }
    return at == end;
}

// What a journal read is: gone meanwhile, none of the program's for these files (why says what it
// is), one of the oldest format without identities, one cut short before any name changed, or a
// whole one with its entries.
enum JournalForm { JOURNAL_GONE, JOURNAL_FOREIGN, JOURNAL_OLDEST, JOURNAL_CUT, JOURNAL_WHOLE };

// The names at the head of a journal's text, from after its head up to the line end that ends them
// (at then points past it; npos when the text ends first, as in a journal cut short). The end of a
// journal cut short may fall inside a name: what there is of it goes into partial. False when a
// name runs past the end of a whole journal.
bool Read_Names(const std::string &text, std::size_t end, std::vector<std::string> &names, std::string &partial,
                std::size_t &at) {
    at = sizeof kJournalHead - 1;
    while (at < end) {
        if (text[at] == kIdentities && names.size() % 3 == 0) {
            ++at;
            return true;
        }
        const std::size_t zero = text.find('\0', at);
        if (zero == std::string::npos || zero >= end) {
            if (end != text.size()) return false;
            partial = text.substr(at);
            at = std::string::npos;
            return true;
        }
        names.push_back(text.substr(at, zero - at));
        at = zero + 1;
    }
    at = std::string::npos;
    return true;
}

// Whether text begins with prefix.
bool Begins_With(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The names of a journal cut short after its last whole triple (and the beginning of the name it
// was writing, partial): what a commit of the files (names of the folder) by the writer pid writes
// there, or a beginning of it: a new or kept file "<target>.tmp<pid>-<n>", a target one of the
// files.
bool Cut_Names_Fit(const std::vector<std::string> &names, const std::string &partial, long pid,
                   const std::vector<std::string> &files) {
    std::vector<std::string> tail(names.begin() + static_cast<std::ptrdiff_t>(names.size() - names.size() % 3),
                                  names.end());
    tail.push_back(partial);
    for (std::size_t slot = 0; slot < tail.size(); ++slot) {
        const std::string &n = tail[slot];
        const bool whole = slot + 1 < tail.size();
        if (!std::all_of(n.begin(), n.end(), Name_Sign)) return false;
        const bool fits = std::any_of(files.begin(), files.end(), [&](const std::string &f) {
            if (slot == 1) return whole ? n == f : Begins_With(f, n);
            if (slot == 2 && whole && n.empty()) return true;  // no old file kept
            if (whole) return Temp_Writer(n, f) == pid;
            const std::string stem = f + kTempMark + std::to_string(pid) + "-";
            return Begins_With(stem, n) ||
                   (Begins_With(n, stem) && std::all_of(n.begin() + static_cast<std::ptrdiff_t>(stem.size()), n.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; }));
        });
        if (!fits) return false;
    }
    return true;
}

// The entries of the names (names of folder, the first file the one the journal is named after) of
// a commit of the writer pid, each complete triple checked as that commit writes them; a last
// incomplete triple of a journal cut short only by its names. False with why when a name is none
// the commit writes.
bool Check_Names(const std::string &folder, const std::vector<std::string> &names, long pid,
                 const std::vector<std::string> &files, std::vector<JournalEntry> &entries, std::string &why) {
    std::vector<std::string> seen;  // every name once: no file is both new and kept, or twice a target
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string &n = names[i];
        if (i % 3 == 2 && n.empty()) continue;  // no old file was there to keep
        if (!Plain_File_Name(n)) {
            why = "nennt " + Shown_Name(n) + ", keine Datei dieses Ordners";
            return false;
        }
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) {
            why = "nennt " + Shown_Name(n) + " zweimal";
            return false;
        }
        seen.push_back(n);
    }
    for (std::size_t i = 0; i + 3 <= names.size(); i += 3) {
        const std::string &temp = names[i], &target = names[i + 1], &keep = names[i + 2];
        if (std::find(files.begin(), files.end(), target) == files.end() || (i == 0 && target != files[0])) {
            why = "nennt als Ziel " + Shown_Name(target) + ", keine der Dateien, die es ersetzen darf";
            return false;
        }
        if (Temp_Writer(temp, target) != pid) {
            why = "nennt als neue Datei " + Shown_Name(temp) + ", keinen neuen Stand von " + Shown_Name(target);
            return false;
        }
        if (!keep.empty() && Temp_Writer(keep, target) != pid) {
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
    return true;
}

// A journal cut short: its last names are a beginning of what its commit writes, what follows its
// names is a beginning of its lines of identities, and every new file it names whole still stands
// under its temporary name (no name of the commit changed). False with why otherwise.
bool Cut_Before_Any_Rename(const std::string &folder, const std::string &text, std::size_t identities,
                           const std::vector<std::string> &names, const std::string &partial, long pid,
                           const std::vector<std::string> &files, const std::vector<JournalEntry> &entries,
                           std::string &why) {
    // The lines of identities so far, perhaps with a beginning of the end after the last of them.
    std::size_t lines_end = text.size();
    for (std::size_t n = 1; n < sizeof kJournalEnd - 1 && identities != std::string::npos; ++n)
        if (text.size() - identities >= n && text.compare(text.size() - n, n, kJournalEnd, n) == 0 &&
            (text.size() - n == identities || text[text.size() - n - 1] == '\n'))
            lines_end = text.size() - n;
    const auto identity_sign = [](char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '\n'; };
    const bool fits = identities == std::string::npos
                          ? Cut_Names_Fit(names, partial, pid, files)
                          : std::all_of(text.begin() + static_cast<std::ptrdiff_t>(identities),
                                        text.begin() + static_cast<std::ptrdiff_t>(lines_end), identity_sign);
    if (!fits) {
        why = "unvollstaendig, ohne Ende";
        return false;
    }
    for (const JournalEntry &e : entries) {
        struct stat st;
        if (::lstat((folder + "/" + e.temp).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "unvollstaendig, ohne Ende, und " + Shown_Name(e.temp) + " fehlt";
            return false;
        }
    }
    return true;
}

// The journal name (a file of folder) read as a journal of the joint commit of the files named
// (names of folder, the first the one the journal is named after) by its writer pid: its form, with
// its entries and the identity of the journal read where it is the program's; why (in words) where
// it is not, or of the oldest format.
JournalForm Read_Journal(const std::string &folder, const std::string &name, long pid,
                         const std::vector<std::string> &files, std::vector<JournalEntry> &entries,
                         PlatFileId &journal, std::string &why) {
    why.clear();
    // One of the program's own files: a regular file of one name, read without following a link
    // (the journal is a file of the folder, never a way elsewhere) and without waiting for a
    // writer (a FIFO opens at once and is then seen to be no file); at most one byte more than a
    // journal holds, so that a larger file is seen to be one.
    char buf[kMaxJournal + 1];
    const char *not_read = nullptr;
    const long long got = Plat_Read_Own_File((folder + "/" + name).c_str(), buf, sizeof buf, &not_read, &journal);
    if (got == -2) return JOURNAL_GONE;
    if (got < 0) {
        why = not_read ? not_read : "nicht lesbar";
        return JOURNAL_FOREIGN;
    }
    if (static_cast<unsigned long long>(got) > kMaxJournal) {
        why = "groesser als ein Journal";
        return JOURNAL_FOREIGN;
    }
    // Every byte the file held when it was opened: a reading that stopped early (a read cut by a
    // signal) looks like a journal cut short, which would be taken back, though its commit may
    // have changed a name already. It stays for a later run, as a journal that cannot be read.
    if (got != journal.size) {
        why = "nicht ganz lesbar";
        return JOURNAL_FOREIGN;
    }
    const std::string text(buf, static_cast<std::size_t>(got));
    const std::size_t head = sizeof kJournalHead - 1, end_length = sizeof kJournalEnd - 1;
    if (text.compare(0, head, kJournalHead, std::min(head, text.size())) != 0) {
        why = "anderer Inhalt";
        return JOURNAL_FOREIGN;
    }
    const bool whole = text.size() >= head + end_length &&
                       text.compare(text.size() - end_length, end_length, kJournalEnd) == 0;
    const std::size_t end = whole ? text.size() - end_length : text.size();
    std::vector<std::string> names;
    std::string partial;                         // the name a journal cut short ends in
    std::size_t identities = std::string::npos;  // where the identities begin, when they do
    if (text.size() > head && !Read_Names(text, end, names, partial, identities)) {
        why = "ein Name ohne Ende";
        return JOURNAL_FOREIGN;
    }
    if (whole && (names.size() % 3 != 0 || names.size() < 6 || names.size() > 3 * kMaxJointFiles)) {
        why = "nennt " + std::to_string(names.size()) + " Namen statt je drei fuer zwei bis vier Dateien";
        return JOURNAL_FOREIGN;
    }
    if (!whole && names.size() > 3 * kMaxJointFiles) {
        why = "unvollstaendig, ohne Ende";
        return JOURNAL_FOREIGN;
    }
    if (!Check_Names(folder, names, pid, files, entries, why)) return JOURNAL_FOREIGN;
    if (!whole) {
        const bool cut = Cut_Before_Any_Rename(folder, text, identities, names, partial, pid, files, entries, why);
        return cut ? JOURNAL_CUT : JOURNAL_FOREIGN;
    }
    // What identifies the files: without it nothing tells the files the commit left from those of
    // a later one under the same names.
    if (identities == std::string::npos) {
        why = "ohne Kennung seiner Dateien";
        return JOURNAL_OLDEST;
    }
    if (!Read_Identities(text, identities, end, true, entries) &&
        !Read_Identities(text, identities, end, false, entries)) {
        why = "Kennung seiner Dateien unlesbar";
        return JOURNAL_FOREIGN;
    }
    return JOURNAL_WHOLE;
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
// folder (as s says) is a regular file of that inode and size, and its bytes have that digest (a
// journal of the older format is taken by inode and size, as it was written to be).
bool Is(const std::string &folder, const std::string &name, const Standing &s, const Identity &id,
        unsigned long long device) {
    if (!s.there || !S_ISREG(s.st.st_mode) || static_cast<unsigned long long>(s.st.st_dev) != device ||
        s.st.st_ino != id.inode || s.st.st_size != id.size)
        return false;
    if (!id.has_digest) return true;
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

// The journal's commit finished forward: each new file that has not taken its name yet takes it
// now (one that has is no longer there under its temporary name), then the kept old files go.
// False, with report saying which file, when a name cannot change: the journal and its files stay.
bool Finish_Forward(const std::string &dir, const std::vector<JournalEntry> &entries, unsigned long long device,
                    char *report, int size) {
    for (const JournalEntry &e : entries) {
        const std::string temp = dir + "/" + e.temp, target = dir + "/" + e.target;
        struct stat st;
        if (::lstat(temp.c_str(), &st) != 0) continue;
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            if (report && size > 0)
                std::snprintf(report, static_cast<std::size_t>(size), "%s kann nicht ersetzt werden (%s)",
                              target.c_str(), Plat_Error_Text(errno));
            return false;
        }
    }
    for (const JournalEntry &e : entries)
        if (!e.keep.empty() && Is(dir, e.keep, Look_At(dir, e.keep), e.kept, device))
            ::unlink((dir + "/" + e.keep).c_str());
    Sync_Folder(dir);
    return true;
}

}  // namespace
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
        // Only one of the program's own files is one the writer left (its temporary file, or the
        // journal it was writing), or the old file it kept for a commit cut before its journal was
        // in place, which is a second name of the target itself while the target is not yet
        // replaced. A link, a FIFO, a folder or a second name of a file elsewhere are someone
        // else's: said and left.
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
    // no commit of them is under way, so every journal is one a commit left when it was cut and its
    // writer is gone, whatever process now carries its number (a number is given again once its
    // process ended). Postponed for a living number, it would be finished by a later run over the
    // pair this one writes.
    std::vector<std::pair<std::string, long>> found;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (const dirent *e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (const long writer = Journal_Writer(name, &files[0])) found.emplace_back(name, writer);
        }
        ::closedir(d);
    }
    std::sort(found.begin(), found.end());
    int settled = 0;
    bool failed = false;
    for (const auto &[name, writer] : found) {
        std::vector<JournalEntry> entries;
        std::string why;
        PlatFileId journal{};
        const std::string path = dir + "/" + name;
        switch (Read_Journal(dir, name, writer, files, entries, journal, why)) {
        case JOURNAL_GONE: continue;
        case JOURNAL_FOREIGN:
            // Not one this program wrote for these files: neither acted on nor removed.
            if (left_alone) left_alone(path.c_str(), PLAT_JOURNAL_FOREIGN, why.c_str());
            continue;
        case JOURNAL_OLDEST:
            // The program's, but without what tells its files from later ones: never finished.
            if (left_alone) left_alone(path.c_str(), PLAT_JOURNAL_OLDER, why.c_str());
            continue;
        case JOURNAL_CUT:
            // No name of its commit changed: the old files stay, the journal goes (only while its
            // name is still the file that was read), its temporaries with the writer's others.
            Plat_Remove_Own_File(path.c_str(), &journal);
            ++settled;
            continue;
        case JOURNAL_WHOLE: break;
        }
        if (!Still_As_Left(dir, entries, journal.device, why)) {
            // The program's, but the files have changed since (a later pair, a file moved in):
            // finishing it would no longer put one commit's pair in place. It stays, with its files.
            if (left_alone) left_alone(path.c_str(), PLAT_JOURNAL_OVERTAKEN, why.c_str());
            continue;
        }
        if (!Finish_Forward(dir, entries, journal.device, report, size)) {
            failed = true;  // the journal stays, and with it the files it names, for the next run
            continue;
        }
        // Finished: only now the journal goes, and only while its name is still the file that was
        // read (a file moved in under the name meanwhile is someone else's).
        Plat_Pause_Point("journal-finished");
        Plat_Remove_Own_File(path.c_str(), &journal);
        ++settled;
    }
    return failed ? -1 : settled;
}
