// The joint commit of files that belong together (a print list and its plot file): every file
// whole on the disk first, the files replaced kept under a second name, the journal written whole
// and put in place, then the names changed one after the other. Built on the steps of the safe
// replacement (safe_file.h); the journal's format is commit_journal.h's.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/commit_journal.h"
#include "platform/layer.h"
#include "platform/safe_file.h"
#include "zqhost/platform.h"

namespace zqhost::detail {
namespace {

// One file of a joint commit as its journal names it: the new contents under their temporary name,
// the path they replace, and the second name of the file replaced ("" when there was none).
struct JournalFile {
    const char *temp;
    const char *target;
    const char *keep;
};

// Bytes appended to a journal being put together in memory; false when they would not fit.
struct JournalText {
    char bytes[kMaxJournal];
    std::size_t length = 0;
    bool Put(const char *p, std::size_t n) {
        if (n > sizeof bytes - length) return false;
        std::memcpy(bytes + length, p, n);
        length += n;
        return true;
    }
};

// The whole journal of the files: their names, then what identifies each of them, its digest read
// from the disk. False when a file cannot be read whole.
bool Compose_Journal(const JournalFile *files, int count, JournalText &text) {
    bool ok = text.Put(kJournalHead, sizeof kJournalHead - 1);
    for (int i = 0; ok && i < count; ++i)
        for (const char *name : {files[i].temp, files[i].target, files[i].keep}) {
            const char *written = Base_Name(name);
            ok = ok && text.Put(written, std::strlen(written) + 1);
        }
    ok = ok && text.Put(&kIdentities, 1);
    for (int i = 0; ok && i < count; ++i) {
        char made[72], kept[72] = "- - -", line[kMaxIdentityLine + 1];
        ok = Identity_Text(files[i].temp, made, sizeof made) &&
             (!*files[i].keep || Identity_Text(files[i].keep, kept, sizeof kept));
        const int n = std::snprintf(line, sizeof line, "%s %s\n", made, kept);
        ok = ok && n > 0 && static_cast<std::size_t>(n) < sizeof line && text.Put(line, static_cast<std::size_t>(n));
    }
    return ok && text.Put(kJournalEnd, sizeof kJournalEnd - 1);
}

// Renames from to a name nothing stands under yet: 0, or -1 with errno (EEXIST when something
// stands there). A file system without an exclusive rename gets a look first; only a stranger's
// file dropped in between could then be replaced, as the lock keeps every writer of the program
// out.
int Rename_To_New_Name(const char *from, const char *to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
    struct stat st;
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}

// Writes the journal of a joint commit of count files of folder beside the first target, its name
// into journal; false, with no journal and no temporary left and journal empty, when it cannot be
// made whole. The journal is put together first, names and digests; it is written under a
// temporary name of the first target, synced and only then renamed to the journal's name: a run
// killed while it is written leaves a temporary that the next run removes, never a journal cut
// short. Allocates nothing.
bool Write_Journal(const JournalFile *files, int count, const std::string &folder, char *journal, std::size_t size) {
    journal[0] = '\0';
    JournalText text;
    if (!Compose_Journal(files, count, text)) return false;
    char temp[PATH_MAX];
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        if (!Next_Temp_Name(files[0].target, temp, sizeof temp)) return false;
        fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = Write_All(fd, text.bytes, text.length) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    // A file that is not this process's journal may stand under the name (a journal of an earlier
    // process of the same number, left alone as not its own): the next number is taken.
    static unsigned journals = 0;
    for (int attempt = 0; ok && attempt < 100; ++attempt) {
        const int length = std::snprintf(journal, size, "%s%s%ld-%u", files[0].target, kJournalMark,
                                         static_cast<long>(::getpid()), ++journals);
        if (length < 0 || static_cast<std::size_t>(length) >= size) break;
        if (Rename_To_New_Name(temp, journal) == 0) {
            Sync_Folder(folder);  // the journal's name is on the disk before any other name changes
            return true;
        }
        if (errno != EEXIST) break;
    }
    ::unlink(temp);
    journal[0] = '\0';
    return false;
}

}  // namespace
}  // namespace zqhost::detail

using namespace zqhost::detail;

int Plat_Safe_Commit_All(FILE *const *streams, int count) {
    constexpr int kMax = kMaxJointFiles;
    if (!streams || count < 1 || count > kMax) return -1;
    if (count == 1) return Plat_Safe_Commit(streams[0]);
    SafeFile files[kMax];
    int written[kMax];
    // Every byte of every file on the disk before any name changes: a full disk or a write error
    // found here leaves all the files as they were.
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        written[i] = End_Safe_Writing(streams[i], files[i]);
        if (written[i] != 1) ok = false;
        // The journal names the files without their folder: a joint commit keeps to one folder.
        if (i > 0 && written[0] >= 0 && written[i] >= 0 && files[i].folder != files[0].folder) ok = false;
    }
    // The names change one after the other: each file replaced is kept under a second name until
    // all are in place, so that a rename that fails puts back those made before it.
    char keep[kMax][PATH_MAX];
    int kept[kMax] = {};
    for (int i = 0; ok && i < count; ++i) {
        kept[i] = Keep_Old(files[i].target.c_str(), keep[i], sizeof keep[i]);
        if (kept[i] < 0) ok = false;
    }
    char journal[PATH_MAX] = "";
    if (ok) {
        JournalFile named[kMax];
        for (int i = 0; i < count; ++i)
            named[i] = {files[i].temp.c_str(), files[i].target.c_str(), kept[i] > 0 ? keep[i] : ""};
        ok = Write_Journal(named, count, files[0].folder, journal, sizeof journal);
    }
    int renamed = 0;
    for (; ok && renamed < count; ++renamed) {
        Plat_Pause_Point("joint-rename");
        if (std::rename(files[renamed].temp.c_str(), files[renamed].target.c_str()) != 0) ok = false;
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
            if (written[i] >= 0 && i >= renamed) Remove_Temp(files[i].temp.c_str());
            if (kept[i] > 0 && i >= renamed) ::unlink(keep[i]);
        }
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        if (kept[i] > 0) Remove_Temp(keep[i]);
        Sync_Folder(files[i].folder);
    }
    ::unlink(journal);  // every file has its new name: nothing is left to finish
    return 0;
}
