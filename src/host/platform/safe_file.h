// The steps of a safe replacement that the joint commit of several files builds on (inside the
// platform layer, not for program code): a safe stream's writing ended and its names handed over,
// the temporary names beside a target, the old file kept under a second name, a temporary taken
// back, and the folder made lasting. The joint commit and its journal (commit_journal.cpp) use
// them; nothing here knows of a journal.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace zqhost::detail {

// A safe stream's file: the temporary file beside the target, the path it replaces and the folder
// of both, synced after the rename.
struct SafeFile {
    std::string temp;
    std::string target;
    std::string folder;
    int fd = -1;  // the temporary file's descriptor, for fsync
};

// Ends the writing of a safe stream: out of the table of open safe streams, its bytes flushed,
// synced to the disk and the stream closed, its names into file. 1 when every byte is on the disk,
// 0 when a write, the sync or the close failed (the temporary file stays for the caller to take
// back), -1 when stream is no open safe stream. Allocates nothing.
int End_Safe_Writing(FILE *stream, SafeFile &file);

// The next temporary name beside target, "<target>.tmp<pid>-<n>" (a name the next run of the
// position removes once this process is gone), into name; false when it does not fit.
// Allocates nothing.
bool Next_Temp_Name(const char *target, char *name, std::size_t size);

// A second name of target in the form of the temporary names, so that the file being replaced can
// be put back. 1 made, 0 when there is no file to keep, -1 when it cannot be made. Allocates
// nothing.
int Keep_Old(const char *target, char *keep, std::size_t size);

// A temporary file removed; on the shared free space of the failing disk of the tests its bytes
// come back.
void Remove_Temp(const char *temp);

// The folder that holds path ("." for a name without one).
std::string Folder_Of(const std::string &path);
// The name of path without its folder (a pointer into path). Allocates nothing.
const char *Base_Name(const char *path);
// The names changed in the folder made lasting: the folder flushed to the disk.
void Sync_Folder(const std::string &dir);

}  // namespace zqhost::detail
