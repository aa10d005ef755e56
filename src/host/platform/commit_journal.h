// The journal of a joint commit as its writer (joint_commit.cpp) and its reader (commit_journal.cpp)
// share it, inside the platform layer (not for program code): its name and format, and what
// identifies each file it names.
//
// A joint commit changes several names one after the other: a run killed between two of them would
// leave a new file beside an old one that belongs to other contents (a print list beside the plot
// file of another input). So before the first name changes, a journal beside the first target names,
// for every file, its new contents, its target and the second name of the file it replaces, and
// what identifies each of those files; it stands under its name only once it is whole and on the
// disk. The next run that holds the lock of the files finishes such a commit (Plat_Finish_Commits):
// the new files that have not yet taken their names take them, and the old ones go.
//
// Name: "<first target>.commit<pid>-<n>". Contents: "zq-commit\n", then per file three names each
// ended by a zero byte (the new file, the target, the kept old file or an empty name), then a line
// end and per file a line "<inode> <size> <digest> <inode> <size> <digest>" of the new file and of
// the kept old one ("- - -" where none was kept), then "end\n". Journals of the older format carry
// the same lines without the digests ("<inode> <size> <inode> <size>", "- -"); the oldest format
// carries no identities at all. The files of a joint commit share one folder, the journal's, and the journal
// names them without it; the new file and the kept old one carry the names the commit forms for
// them, "<target>.tmp<pid>-<n>" of the journal's writer.
#pragma once

#include <climits>
#include <cstddef>

namespace zqhost::detail {

// Files of one joint commit at most: a print list, its plot file, room to spare.
constexpr int kMaxJointFiles = 4;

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

// The 64-bit FNV-1a digest of the bytes of the regular file at path, read without following a link
// and without waiting for a writer, while it is the file of that inode and size: true with the
// digest, false when another file stands there or it cannot be read whole. A chance agreement of
// two different contents of one size is one in 2^64. Allocates nothing (a commit runs where memory
// is gone).
bool Digest_Of(const char *path, unsigned long long inode, long long size, unsigned long long &digest);

// The identity of the regular file at path as a journal line's half, "<inode> <size> <digest>",
// into out; false when no regular file stands there or it cannot be read whole. Allocates nothing.
bool Identity_Text(const char *path, char *out, std::size_t size);

}  // namespace zqhost::detail
