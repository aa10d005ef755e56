// Environment, files, processes and clocks of the host layer (library zq_platform): paths, the
// program's own files, safe replacement and the journal of a joint commit, locks, stop signals,
// clocks and threads.
// Program code reaches the operating system only through these names: the environment's own calls
// (KVE*, CurOb_*, DOSFind*) spelt as the program calls them, and the Plat_* functions that stand for
// the C runtime calls (fopen, _access, remove, clock, getenv, system, ...) with one set of path
// rules: "\\" and "/" both separate, joining writes "/", and a name that is not found as written is
// looked up ignoring ASCII case, component by component, as Windows did.
#pragma once

#include <cstdio>
#include <ctime>

#include "zqhost/records.h"

// ---- Environment and current object ---------------------------------------------------------

// Environment value ("EXEC", "TEMP", "DATA", "DRAM", ...) or null when unset. Test overrides
// (zqhost::test::set_env) come first. The text stays valid until the value is changed.
const char *KVEGetEnv(const char *name);

// User setting of the environment (key=value lines of the file named by ZQHOST_USERSETTINGS).
// Copies at most size-1 bytes into buffer; non-zero when the key exists.
int KVEGetUserString(const char *key, char *buffer, int size);

// The stdio table of the program: after the call KVE_STDIO_FCT points at that very table, and the
// layer writes into program streams through its slot 7 (fprintf_fn).
void KVESetStdioFctPtr(KveStdioTable *table);
extern KveStdioTable *KVE_STDIO_FCT;

// Data path of the program's bitmaps and help (ZQHOST_PRIVDATA; set but empty gives null).
const char *CurOb_Privat_Datapath(void);
// Number under which the environment runs the program (ZQHOST_APPNO, default 771).
int CurOb_Application_Number(void);
// Current-object texts of the export header (ZQHOST_OBJECT_ID, _FILER, _BASIC, _SUFFIX, _PROGRAM,
// _PROGRAMSTRING, _VERSION); fixed texts by default.
int CurOb_Object_Id(void);
const char *CurOb_Filername(void);
const char *CurOb_Basicname(void);
const char *CurOb_Suffixname(void);
const char *CurOb_Programname(void);
const char *CurOb_Programstring(void);
const char *CurOb_Versionstring(void);

// ---- Files --------------------------------------------------------------------------------

// Copies src over dst (the flag is kept only); non-zero on success.
int KVECopyFile(const char *src, const char *dst, int flag);
// Removes a file; 0 on success, -1 otherwise (the flag is kept only).
int KVERemoveFile(const char *path, int flag);

// Wildcard search ("*", "?"; "*.*" matches every name, also one without a dot). The directory
// part of the pattern is looked up ignoring case; names match ignoring ASCII case; "." and ".."
// are never returned; results come in byte order. 0 while a name was found (in rec->name),
// non-zero when none is left. DOSFindClose releases the search and may always be called.
int DOSFindFirstFile(const char *pattern, DosFindRec *rec);
int DOSFindFirstDirectory(const char *pattern, DosFindRec *rec);
int DOSFindNext(DosFindRec *rec);
void DOSFindClose(DosFindRec *rec);

// ---- Processes and windows ----------------------------------------------------------------

// Starts path with the argument vector (null-terminated), never through a shell.
// mode 0 waits and answers the exit status; 1 does not wait and answers 0; 2 answers the process
// id; -1 when the program could not be started. Children are reaped.
int KVESpawnv(int mode, const char *path, const char *const argv[]);
// Non-zero when a window exists whose title starts with the first n bytes of title (raw bytes):
// a running child started for one of the environment's tools, or a window file of a live process.
int FindKVEWindow(const char *title, int n);
// 1 when the process is not running (or not known), 0 while it runs.
int CheckKVEProcess(int pid);
// Brings the window of a running process forward; recorded only without a window system.
int ShowKVEProcessWindow(int pid, int how);

// ---- Time ---------------------------------------------------------------------------------

// Pause of ms milliseconds (virtual time: the clock advances without waiting).
void KVESleep(int ms);
// Pause in seconds.
void Wait_Seconds(double seconds);

// ---- Number text ----------------------------------------------------------------------------

// The value right-aligned in width characters with the given decimals ("%*.*f", C locale). Flag
// 0x100 (part of the word 882 of the load-combination texts) asks for the compact form instead: no
// padding, trailing zeros and a trailing point removed ("1.35", "1.5"). Other flag bits (16 marks
// whole numbers, which decimals 0 already give) and digits are kept only. Writes into buffer and
// answers it. A text that would exceed PLAT_NUMBER_MAX characters, or a value that is not finite,
// gives a field of max(width, 1) '*' instead, so a caller's buffer is never overrun by the number.
char *formatNumber(double value, int flags, int width, int digits, int decimals, char *buffer);
inline constexpr int PLAT_NUMBER_MAX = 40;

// ---- Plat_*: C runtime calls with the layer's path rules --------------------------------------

// fopen with the path rules: "\\" becomes "/", a missing name is found ignoring case; writing
// reuses an existing file whose name differs only in case. An open that fails for want of memory
// throws std::bad_alloc: a file that is there must never pass for one that is not.
// A failed open sets errno. Reading opens only a regular file (a link is followed to one) and never
// waits: a folder fails with EISDIR, a FIFO, a device or a socket with PLAT_ENOTREG, so that a
// reader tells them from a file that is missing (ENOENT) or may not be read (EACCES). A fault for tests: ZQHOST_OPEN_FAULT "NAME:ERROR[,...]" lets an open
// for reading of a file named NAME (ignoring case) fail with ERROR (EACCES, ENOMEM, EMFILE, EIO or
// a number).
FILE *Plat_Fopen(const char *path, const char *mode);
// The error of an open for reading that found something other than a regular file (a FIFO, a
// device, a socket) under the name; Plat_Error_Text says "keine gewoehnliche Datei".
inline constexpr int PLAT_ENOTREG = 0x10000;
// Why an open of path for reading failed with error (its errno): 0 when there is no file of that
// name (in no case, nor the folders on its way; a link that leads nowhere is no file), else the
// error to report: error itself, or the error of a folder on the way that could not be searched.
int Plat_Open_Error(const char *path, int error);
// The reason of an error number in words for a message ("keine Leseberechtigung", "zu viele offene
// Dateien", ...).
const char *Plat_Error_Text(int error);
// A reason of the layer (Plat_Error_Text, the words of Plat_Regular_File and Plat_Own_File, and
// those built of them) as a window shows it: its words with their umlauts in the program's
// characters ("keine gewöhnliche Datei"), where the line on standard output spells them without
// ("keine gewoehnliche Datei"); and, where it says that no regular file stands under path, what
// stands there ("eine FIFO, keine gewöhnliche Datei", "ein Gerät, ...", "ein Socket, ..."). The
// text lives in the layer until the next call on the thread.
const char *Plat_Reason_Shown(const char *reason, const char *path);
// dir + "/" + name into out (one "/" between; a trailing "/" or "\\" of dir counts; "\\" in name
// becomes "/"). Answers the length, or -1 with an empty out when it does not fit in size.
int Plat_Path_Join(char *out, int size, const char *dir, const char *name);
// _access: mode 0 exists, 2 write, 4 read, 6 both, 1 execute. 0 when allowed, -1 otherwise.
// Plat_Access, Plat_Remove and Plat_Rename allocate nothing where each name
// stands as given (no "\\", the file there under that very name), so that a run whose memory is
// gone can still put back and remove its files; memory that runs out while another name is
// looked up answers -1 (errno ENOMEM).
int Plat_Access(const char *path, int mode);
// Removes a file: 0 or -1.
int Plat_Remove(const char *path);
// Renames, replacing an existing target: 0 or -1.
int Plat_Rename(const char *from, const char *to);
// What stands at path, looked at without following a link: 1 a regular file (its size into *size
// when size is given), 0 nothing, -1 something else (a link, a folder, a FIFO, a device) or
// nothing that can be looked at, with *why (when why is given) saying which, in words ("ein
// Verweis", "ein Ordner", "keine gewoehnliche Datei", the error); -2 when memory ran out while
// another case of the name was looked up (errno ENOMEM). For files that the run renames or removes
// by what it finds there: a link would lead it to a file elsewhere, a FIFO would hold it.
// Allocates nothing where the name stands as given.
int Plat_Regular_File(const char *path, long long *size, const char **why);
// The program's own files beside the user's (its marks, kept copies, logs, journals) are regular
// files of one name: a second name (a hard link) would make the file shared with one elsewhere,
// which the program would rename into place, append to or remove as its own. Plat_Own_File is
// Plat_Regular_File that also answers -1 for a file with more than one name ("eine Datei mit
// mehreren Namen"); its identity into *id when id is given.
struct PlatFileId {
    unsigned long long device;  // a file moved in under the name, or made anew, has another
    unsigned long long inode;   // device and inode
    long long size;
};
int Plat_Own_File(const char *path, PlatFileId *id, const char **why);
// The first bytes of the program's own file at path, at most text_size of them, into text (no link
// is followed, no FIFO waited for, a file of more than one name refused): their count, the
// identity of the file read into *id when id is given; -2 when there is no file; -1, with *why in
// words, when something else stands there or it cannot be read. Memory that runs out while another
// case of the name is looked up throws std::bad_alloc.
long long Plat_Read_Own_File(const char *path, char *text, long long text_size, const char **why, PlatFileId *id);
// A new file of the program under path, made exclusively (never through whatever stands under the
// name: a link, a file of someone else) and holding the size bytes of text: 0, its identity into
// *id when id is given; -1 (errno EEXIST when something stands there), with no file left.
int Plat_Create_Own_File(const char *path, const char *text, long long size, PlatFileId *id);
// Removes path only while it is still the file id names (same device and inode): 0 removed, 1
// something else stands there (left as it is) or nothing, -1 when it cannot be removed. Allocates
// nothing where the name stands as given.
int Plat_Remove_Own_File(const char *path, const PlatFileId *id);
// A stream on the program's own file at path for appending (mode "a" or "a+"): with id->inode 0
// the file is made new (exclusively, as Plat_Create_Own_File) and its identity goes into *id;
// otherwise only the file id names is opened (no link followed, no FIFO waited for, one name, the
// same device and inode), never what was put under the name since. Null with errno otherwise
// (EEXIST: something else stands there).
FILE *Plat_Open_Own_File(const char *path, const char *mode, PlatFileId *id);
// Safe replacement of a file. Plat_Safe_Open makes a new temporary file beside path (same folder,
// a name of its own; mode "w" or "wb") and answers its stream, or null when it cannot be made.
// Write into the stream as into any other, then end it with exactly one of:
//  - Plat_Safe_Commit: flush, fsync and close; only when all of them succeeded the temporary file
//    is renamed over path (the folder is synced after it). 0 on success; -1 otherwise, and then
//    the temporary file is removed and the file at path is the old one, untouched.
//  - Plat_Safe_Abort: closes and removes the temporary file; path stays as it was.
// Never fclose the stream yourself. Of two writers of one path at once, the path ends up holding
// the whole contents of the one that committed last. Memory that runs out while the stream is made
// throws std::bad_alloc and leaves no temporary file; commit and abort allocate nothing.
// A full disk for tests: ZQHOST_WRITE_FAULT "open" lets Plat_Safe_Open fail; a number n lets the
// first n bytes of each safe stream through and fails every later write (ENOSPC); "free:n" is a
// disk with n bytes free shared by all safe streams (a temporary taken back and a file replaced
// give their bytes back). A stream whose buffer cannot be had throws std::bad_alloc.
FILE *Plat_Safe_Open(const char *path, const char *mode);
int Plat_Safe_Commit(FILE *stream);
// Commit of files that belong together (at most 4 of one folder, such as a print list and its
// plot file): all of them replace their paths, or none does. Every stream is flushed, synced and
// closed first; the files replaced are kept under a second name until the last is in place, so that
// a rename that fails puts back the ones before it; the journal that lets the next run finish a
// commit cut by a kill is written whole (under a temporary name, synced, then renamed into place)
// before the first name changes; then the names change one after the other. 0 when all were
// replaced; -1 otherwise (also for files of different folders), with every path as it was and no
// temporary left. Allocates nothing.
int Plat_Safe_Commit_All(FILE *const *streams, int count);
void Plat_Safe_Abort(FILE *stream);
// Plat_Safe_Abort of every safe stream still open: a run that ends in the middle of its writing
// (memory gone, the window lost) leaves the files it was replacing as they were, and no temporary.
void Plat_Safe_Abort_All(void);
// The end of a run without a screen whose memory ran out: flushes standard output, takes back every
// unfinished safe write (Plat_Safe_Abort_All), writes line and a newline to standard error and ends
// the process with status 0. Allocates nothing.
[[noreturn]] void Plat_Batch_Out_Of_Memory(const char *line);
// What a run must undo before it ends for want of memory (the lock of its position let go, files
// it keeps put back): every out-of-memory end calls Plat_Out_Of_Memory_Cleanup after taking back
// the unfinished writes and before its note or line, so that a run ended there, or killed during
// its note, leaves nothing behind. The cleanup runs once; memory that runs out inside it ends it.
void Plat_Set_Out_Of_Memory_Cleanup(void (*cleanup)(void));
void Plat_Out_Of_Memory_Cleanup(void);
// What a killed writer leaves beside path: the temporary files of Plat_Safe_Open, named after
// path with the writer's process id ("<path>.tmp<pid>-<n>"). Removes each that is a regular file
// of one name (or the second name of path itself that a commit keeps of the file it replaces) of a
// process that no longer exists, and answers how many; a living one may still be writing. The files
// of a joint commit whose journal is still there stay: Plat_Finish_Commits needs them (a journal a
// kill left under its temporary name is one of the writer's temporaries). Anything
// else under such a name (a link, a FIFO, a folder, a second name of a file elsewhere) is neither
// removed nor followed: left_alone (when given) is called with its path and what it is, in words.
int Plat_Remove_Stale_Temps(const char *path, void (*left_alone)(const char *file, const char *why));
// A joint commit (Plat_Safe_Commit_All of several files) cut by a kill between two of its
// renames leaves some files new and some old. Its journal beside the first file
// ("<first>.commit<pid>-<n>") names them all, with what identifies them: this finishes the journals
// named after paths[0], so that the files are again those of one commit (the new ones, all of them
// whole); paths are the files of the commit (count, at most 4, in the folder of the first). The
// caller holds the lock that every writer of these files holds: no commit of them is under way, and
// every such journal is settled here, whatever process carries its writer's number now. A journal
// is finished, and only then removed (while its name is still the file that was read), when it is
// what a commit of these files writes: a regular file of one name (a link is not followed, a FIFO
// not waited for) no larger than the largest journal, whole, each of whose names is a plain file
// name of the folder, each target one of paths (the first paths[0]), each new file and each kept
// old file one that target's commit names by the writer's process id; and when the folder still
// holds what that commit left (the new files not yet in place and the old ones kept are the very
// files the journal identifies, each target the old file or gone until its new file took its place,
// then that new file); a journal of the older format without digests is read by inode and size,
// as it was written to be. A journal cut short (empty, or without its end, as a writer that wrote
// it in place leaves it when killed) never let a name change: where all its bytes were read (a
// reading that stops early leaves it as one that cannot be read) and it is a beginning of what a
// commit of these files writes and every new file it names still stands under its temporary name,
// it is taken back, removed while its name is still the file that was read (the old files stay; the
// temporaries go with Plat_Remove_Stale_Temps). Anything else under such a name is neither acted on
// nor removed: left_alone (when given) is called with its path, PLAT_JOURNAL_FOREIGN when it is no
// journal of the program for these files, PLAT_JOURNAL_OVERTAKEN when the files it names have
// changed since (a later pair written over them) or PLAT_JOURNAL_OLDER for a journal of the oldest
// format, which carries nothing that tells its files from later ones, and why, in words. Journals
// named after other files are not looked at. Call it before Plat_Remove_Stale_Temps of those files.
// The number of journals settled (finished, or taken back); -1 when one could not be finished (a
// name that cannot change), with report saying which file, in words; the journal and its files then
// stay for a later attempt.
enum { PLAT_JOURNAL_FOREIGN = 0, PLAT_JOURNAL_OVERTAKEN = 1, PLAT_JOURNAL_OLDER = 2 };
int Plat_Finish_Commits(const char *const *paths, int count, char *report, int size,
                        void (*left_alone)(const char *file, int kind, const char *why));
// Lock of a lock file among processes (made when missing, removed when let go): waits up to
// wait_ms (0: one attempt) while another process holds it. A handle >= 0 when taken; -1 when
// another process still holds it; -2 when the file cannot be made or locked (a folder or a link in
// its place, a folder without write access, a file that cannot be opened). The system lets go of the lock
// of a process that ended in any way, a killed one too.
int Plat_Lock_File(const char *path, long wait_ms);
void Plat_Unlock_File(int handle);
// _mkdir: creates one directory (its parent must exist): 0 when created, -1 otherwise (also when it
// already exists, as on Windows).
int Plat_Mkdir(const char *path);
// What stands at path (a link is followed): 1 a folder, 0 something else (a file), -1 nothing (or
// nothing that can be looked at).
int Plat_Folder_State(const char *path);
// Creates a unique empty file <dir>/<prefix>XXXXXX and writes its path into out; non-zero on
// success, 0 when the file could not be made or the path does not fit.
int Plat_Temp_File_Name(const char *dir, const char *prefix, char *out, int size);
// A unique name <dir>/<prefix>XXXXXX that does not exist yet (not created); malloc'd, the caller
// frees it; null on failure. dir null or empty: TEMP, else the current directory.
char *Plat_Temp_Name(const char *dir, const char *prefix);
// Absolute, normalised path of path ("/" separators) into out within size; out, or null when it
// does not fit.
char *Plat_Full_Path(char *out, const char *path, int size);
// Splits on both separators: directory with its trailing separator, name, extension with its dot.
// Each output may be null; each is cut to its size. 0, or -1 when a part had to be cut.
int Plat_Split_Path(const char *path, char *dir, int dir_size, char *name, int name_size,
                    char *ext, int ext_size);
// Current directory into buf; buf, or null when it does not fit.
char *Plat_Getcwd(char *buf, int size);
// getenv with the table of KVEGetEnv.
const char *Plat_Getenv(const char *name);
// Standard output and standard error as a terminal reads them: from here on every text written to
// them is handed on as UTF-8 (Utf8_For_Terminal: the program's code page 850 converted, the UTF-8
// of a path as it stands). Standard output is line-buffered, standard error unbuffered. Called once,
// at the start of the program.
void Plat_Terminal_Utf8(void);
// Runs argv[0] with the vector (no shell), standard output and error into log_path (null: the
// layer's standard output), waits. The log is made new (an earlier one, a regular file of one name,
// removed first); where something else stands under its name the output is dropped and that stays
// as it is. The exit status, 128 + signal number, or -1 when not started.
int Plat_Run(const char *const argv[], const char *log_path);
// Plat_Run with dir as the program's working folder (null or empty: the caller's). The program and
// log_path are named from the caller's folder; the arguments are passed unchanged.
int Plat_Run_In(const char *const argv[], const char *log_path, const char *dir);

// ---- Stop signals --------------------------------------------------------------------------

// SIGTERM, SIGINT and SIGHUP ask a run to end. After Plat_Catch_Stop_Signals their handler only
// notes the first of them and makes the descriptor Plat_Stop_Wake_Fd readable for good, so that a
// wait polling it wakes; a call blocked in the system (an open of a FIFO, a read of a pipe) is not
// resumed but fails with EINTR, so that no such wait holds the run. SIGPIPE is ignored from then
// on: a standard output or error whose reader is gone fails its writes with EPIPE and never ends
// the run nor decides its status. The run acts on
// the note at its next safe point, on the thread that installed the handlers: Plat_Stop_Point
// calls end with the signal. end is the run's own ending (unfinished writes taken back, its lock
// let go, its line) and does not return; where it returns (the run cannot end at that moment),
// the next safe point calls it again. While a stretch that must be finished is under way
// (Plat_Hold_Stop(1) until Plat_Hold_Stop(0), such as a save of the input and its list), safe
// points do nothing; the end follows at the first safe point after the stretch.
void Plat_Catch_Stop_Signals(void (*end)(int signal));
// The signal noted, or 0.
int Plat_Stop_Signal(void);
// 1 when a safe point would end the run now (a signal noted, no stretch held, end not under way).
// Any thread may ask, to stop work that the run's end would throw away.
int Plat_Stop_Due(void);
void Plat_Stop_Point(void);
void Plat_Hold_Stop(int hold);
// The read end of the wake pipe, or -1 before the handlers are installed.
int Plat_Stop_Wake_Fd(void);
// "SIGTERM", "SIGINT", "SIGHUP".
const char *Plat_Signal_Name(int signal);
// A pause for tests at a named moment of a run. When ZQHOST_PAUSE_AT names the moment ("moment",
// or "moment:n" for its n-th passage), the run writes its process id into the file named by
// ZQHOST_PAUSE_FILE and waits there until that file is removed or a stop signal comes; a test
// then kills it, signals it or lets it go on at exactly that moment. Otherwise one look at the
// environment. Allocates nothing.
void Plat_Pause_Point(const char *moment);

// Milliseconds of a steady clock since the start of the run (virtual in tests: every call adds 1).
long Plat_Clock(void);
inline constexpr long PLAT_CLOCKS_PER_SEC = 1000;
// Local time now; ZQHOST_FIXED_TIME ("YYYY-MM-DD HH:MM") pins it. 0 on success.
int Plat_Local_Time(struct tm *out);

// Starts body(arg) on a detached thread (stack size kept only); 0 on success, -1 otherwise.
int Plat_Begin_Thread(void (*body)(void *), unsigned stack_size, void *arg);
// Ends the calling thread.
[[noreturn]] void Plat_End_Thread(void);
// Starts body(arg) on a thread that its starter ends by joining it (the busy animation); a
// positive handle, 0 when no thread could be started.
int Plat_Start_Joinable_Thread(void (*body)(void *), void *arg);
// Waits until the thread has returned from its body and forgets the handle; 0, or -1 for a handle
// that is unknown (never started, already joined) or is the calling thread's own.
int Plat_Join_Thread(int handle);
