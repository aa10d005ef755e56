// What the safe replacement of files shares inside the platform layer (not for program code): the
// folder helpers of the single-file replace and the journal that a commit of several files writes
// before its first rename (commit_journal.cpp).
#pragma once

#include <cstddef>
#include <string>

namespace zqhost::detail {

// Files of one joint commit at most: a print list, its plot file, room to spare.
constexpr int kMaxJointFiles = 4;

// The folder that holds path ("." for a name without one).
std::string Folder_Of(const std::string &path);
// The names changed in the folder made lasting: the folder flushed to the disk.
void Sync_Folder(const std::string &dir);

// One file of a joint commit as its journal names it: the new contents under their temporary name,
// the path they replace, and the second name of the file replaced ("" when there was none).
struct JournalFile {
    const char *temp;
    const char *target;
    const char *keep;
};

// Writes and syncs the journal of a joint commit of count files of folder beside the first target,
// its name into journal; false, with no journal left and journal empty, when it cannot be made
// whole. Allocates nothing.
bool Write_Journal(const JournalFile *files, int count, const std::string &folder, char *journal, std::size_t size);

}  // namespace zqhost::detail
