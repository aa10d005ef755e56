// Safe-save backups of an editing program's data. The program registers a writer and a reader of
// its whole data; the module writes a temporary backup while editing, keeps a backup of the
// calculation state, tells whether the current data differ from a file by writing them once more
// and comparing byte by byte, and at the next start offers to load a temporary backup that an
// irregular end left behind. Every file it writes replaces its target only when complete.
#pragma once

#include <cstdio>

constexpr int SAFESAVE_PATH_SIZE = 260;   // each path holds at most 259 characters

using SafeSaveReader = int (*)(FILE *stream);   // restores the data; 0 on success
using SafeSaveWriter = int (*)(FILE *stream);   // writes the data; 0 on success

// Backup paths "<dir><name>.bak", ".clcbak" and ".cmp" (dir carries its own separator); a null
// data or calculation path leaves the one set before. A path too long for its field is left
// empty, so that nothing is ever written under a cut name.
void SafeSave_Setup(SafeSaveReader reader, SafeSaveWriter writer, const char *dir, const char *name,
                    const char *data_path, const char *calc_path);
void SafeSave_Setup_In_Dir(SafeSaveReader reader, SafeSaveWriter writer, const char *dir,
                           const char *name, const char *data_name, const char *calc_name);
void SafeSave_Disable(void);   // for the rest of the run

// 0, or 1 when disabled, without a writer, or when the writer or the file fails. The target is
// replaced only after the writer succeeded and the file was written whole.
int SafeSave_Write_Backup(void);
int SafeSave_Write_Calc_Backup(void);
int SafeSave_Write_To(const char *path);

int SafeSave_Backup_Exists(void);
FILE *SafeSave_Open_Backup(void);   // null when disabled or missing; the caller closes it
// fn takes over the stream and closes it; 1 when the file cannot be opened.
int SafeSave_Read_Backup(int (*fn)(FILE *stream));
int SafeSave_Read_Calc_Backup(int (*fn)(FILE *stream));
int SafeSave_Read_From(int (*fn)(FILE *stream, const char *path), const char *path);

// 0 when both files open and hold the same bytes; 1 otherwise, and always 1 when disabled.
int Compare_Files(const char *path_a, const char *path_b);
int SafeSave_Compare_Files(const char *path_a, const char *path_b);
// 0 when the current data equal the file; 1 when they differ or anything fails.
int SafeSave_Differs_From(const char *path);
int SafeSave_Backup_Differs(void);
int SafeSave_Data_Differs(void);
int SafeSave_Calc_Differs(void);   // 1 also when a calculation path is set and that file is missing

int SafeSave_Remove_Backup(void);   // these remove only while enabled; always 0
int SafeSave_Remove_Calc_Backup(void);
int SafeSave_Remove_All(void);

// At start: a temporary backup left over, different from the current data, raises the question
// whether to load it. 0 nothing to do, no, or loaded; 1 when the backup could not be read (it is
// kept then).
int SafeSave_Check_Recovery(void);

int File_Exists(const char *path);
int Copy_File(const char *dst, const char *src);   // destination first; 0 copied, 1 not

// The position-file copy of the safe-save module names the destination first and answers 0 on
// success, unlike the position files' own Copy_Position_File (source first, 1 = ok); it lives in a
// namespace of its own so that a call with the other order can never compile into it.
namespace safesave {
int Copy_Position_File(const char *dst_suffix, const char *src_suffix);
}

void SafeSave_Reset_For_Tests(void);
