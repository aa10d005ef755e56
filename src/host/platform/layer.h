// Inner services of the host layer shared by its libraries (not for program code): configuration,
// the output folder and its new files, the transcript, path resolution, looking at and reading
// what stands under a name without following a link, virtual time, child processes and their
// in-process stand-ins, and the layer's reset for tests.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zqhost::detail {

// ---- Configuration -------------------------------------------------------------------------

// Environment value with the test overrides applied; null when unset.
const char *Env(const char *name);
// Sets (value non-null) or removes (null) a test override; "unset" overrides hide the process value.
void Set_Env_Override(const char *name, const char *value);
void Clear_Env_Overrides();
// The environment a child process gets: the process environment with the overrides applied
// ("NAME=value" entries).
std::vector<std::string> Child_Environment();

// Folder of the layer's output (transcript, renderings): ZQHOST_OUT, else $TEMP/zqhost, else
// ./zqhost-out. Created on demand; the path without a trailing "/".
std::string Out_Dir();

// ---- Transcript: everything the layer was asked to show or answered ------------------------

void Note(const std::string &line);
const std::vector<std::string> &Transcript();
void Clear_Transcript();

// ---- Paths (the rules of every layer function that takes a path) ---------------------------

// "\\" becomes "/".
std::string Normalise(const char *path);
// The existing path whose components match ignoring ASCII case (exact name first, else the first
// match in byte order); the normalised input when nothing matches.
std::string Resolve_Existing(const char *path);
// Path for writing: the directory resolved as above; an existing file whose name differs only in
// case is reused, else the name as given.
std::string Resolve_For_Write(const char *path);
// Case-insensitive ASCII comparison of whole names.
bool Same_Name_Ignoring_Case(const std::string &a, const std::string &b);
// Makes the folder and its parents; true when it exists afterwards.
bool Make_Dirs(const std::string &dir);
// A path that names a file exactly as it stands: no "\\" to turn, nothing to look up in other
// case. The common case, handled without allocating, so that a run whose memory is gone can still
// put back and remove the files it keeps beside the position.
bool Stands_As_Given(const char *path);
// What lstat says of path, the name looked up ignoring case where it does not stand as given: 1
// with *st, 0 nothing there, -1 with *why (the error in words) when it cannot be looked at, -2 when
// memory ran out while another case was looked up (errno ENOMEM). Allocates nothing where the name
// stands as given.
int Look_At_No_Follow(const char *path, struct stat *st, const char **why);
// Why what stands under a name is no regular file, in words ("ein Verweis", "ein Ordner", "keine
// gewoehnliche Datei").
const char *Not_Regular(mode_t mode);
// The first bytes of the regular file at path, at most text_size of them, into text, opened without
// following a link in its place and without waiting for a writer (a FIFO): their count, what fstat
// says of the file read into *st when st is given; -2 when there is no file; -1 with *why in words
// when something else stands there or it cannot be read.
long long Read_Regular_No_Follow(const char *path, char *text, long long text_size, const char **why,
                                 struct stat *st);
// Writes all n bytes at p to fd, again after an interrupted or partial write: false when a write
// fails (errno says why). The one loop that writes bytes by descriptor, files and the terminal's
// streams alike. Allocates nothing and throws nothing.
bool Write_All(int fd, const char *p, std::size_t n) noexcept;
// A stream on a new file of the layer's output (a transcript, a rendering): the one an earlier run
// left (a regular file of one name) is removed first and the file made exclusively, so that nothing
// is ever written through a link or a second name put under the name. Null when it cannot be made.
std::FILE *Open_New_Output(const std::string &path);

// ---- Time ------------------------------------------------------------------------------------

void Set_Virtual_Time(bool on, long start_ms);
bool Virtual_Time();
// Advances the virtual clock (no effect in real time).
void Advance_Virtual_Time(long ms);

// ---- Processes -------------------------------------------------------------------------------

// True while a child started by KVESpawnv without waiting still runs.
bool Children_Running();
// Reaps every finished child and forgets it.
void Reap_Children();
// In-process stand-in of a program for tests: KVESpawnv and Plat_Run call it with the argument
// vector in place of starting a program of that base name (any case). Its answer is the exit
// status; a negative one is a start that failed. An empty fn removes the stand-in.
using Spawn_Handler = std::function<int(const std::vector<std::string> &argv)>;
void Set_Spawn_Handler(const std::string &name, Spawn_Handler fn);
void Clear_Spawn_Handlers();
// What a program the run waited for (KVESpawnv mode 0) said on its standard output, for the
// person: the environment's stand-ins have no window of their own and say what they are there.
// The screen shows it in a box titled with the program's name; without a screen it goes to the
// run's standard output.
using Tool_Said_Shower = void (*)(const std::string &program, const std::string &said);
void Set_Tool_Said_Shower(Tool_Said_Shower fn);

// ---- Layer reset for tests ---------------------------------------------------------------------

void Reset_Platform();

}  // namespace zqhost::detail
