// Safe-save backups: backup files written through the platform layer's safe replacement, the
// byte comparison, and the crash-recovery question at start.
#include "extras/material/safesave.h"

#include <cstring>

#include "extras/message.h"
#include "itools/memory.h"
#include "itools/position_files.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

struct SafeSaveState {
    SafeSaveReader reader = nullptr;
    SafeSaveWriter writer = nullptr;
    char backup[SAFESAVE_PATH_SIZE] = "";
    char calc_backup[SAFESAVE_PATH_SIZE] = "";
    char compare[SAFESAVE_PATH_SIZE] = "";
    char data[SAFESAVE_PATH_SIZE] = "";
    char calc[SAFESAVE_PATH_SIZE] = "";
    int enabled = 1;
};
SafeSaveState S;

// "<a><b><c>" into a path field; a text that does not fit leaves the field empty.
void set_path(char (&dst)[SAFESAVE_PATH_SIZE], const char *a, const char *b, const char *c = "") {
    const int n = std::snprintf(dst, sizeof dst, "%s%s%s", a ? a : "", b ? b : "", c);
    if (n < 0 || n >= int(sizeof dst)) dst[0] = '\0';
}

// Runs the writer into a safe replacement of path: the file at path changes only when the writer
// succeeded and every byte reached the disk.
int write_through(const char *path) {
    if (!S.enabled || !S.writer || !path || !path[0]) return 1;
    FILE *f = Plat_Safe_Open(path, "w");
    if (!f) return 1;
    const int result = S.writer(f);
    if (result != 0) {
        Plat_Safe_Abort(f);
        return result;
    }
    return Plat_Safe_Commit(f) == 0 ? 0 : 1;
}

int read_with(const char *path, int (*fn)(FILE *)) {
    if (!fn || !path || !path[0]) return 1;
    FILE *f = Plat_Fopen(path, "r");
    if (!f) return 1;
    return fn(f);
}

void remove_file(const char *path) {
    if (path[0]) Plat_Remove(path);
}

// The current data, written once more into the comparison file, against the other file.
int differs_from(const char *other) {
    if (!S.enabled || !S.writer || !S.compare[0]) return 1;
    FILE *f = Plat_Fopen(S.compare, "w");
    if (!f) return 1;
    const int result = S.writer(f);
    const bool closed = std::fclose(f) == 0;
    if (result != 0 || !closed) return 1;
    return Compare_Files(other, S.compare);
}

}  // namespace

void SafeSave_Setup(SafeSaveReader reader, SafeSaveWriter writer, const char *dir, const char *name,
                    const char *data_path, const char *calc_path) {
    S.reader = reader;
    S.writer = writer;
    set_path(S.backup, dir, name, ".bak");
    set_path(S.calc_backup, dir, name, ".clcbak");
    set_path(S.compare, dir, name, ".cmp");
    if (data_path) set_path(S.data, data_path, "");
    if (calc_path) set_path(S.calc, calc_path, "");
}

void SafeSave_Setup_In_Dir(SafeSaveReader reader, SafeSaveWriter writer, const char *dir,
                           const char *name, const char *data_name, const char *calc_name) {
    SafeSave_Setup(reader, writer, dir, name, nullptr, nullptr);
    if (data_name) set_path(S.data, dir, data_name);
    if (calc_name) set_path(S.calc, dir, calc_name);
}

void SafeSave_Disable(void) { S.enabled = 0; }

int SafeSave_Write_Backup(void) { return write_through(S.backup); }
int SafeSave_Write_Calc_Backup(void) { return write_through(S.calc_backup); }
int SafeSave_Write_To(const char *path) { return write_through(path); }

int SafeSave_Backup_Exists(void) { return File_Exists(S.backup); }

FILE *SafeSave_Open_Backup(void) {
    if (!S.enabled || !File_Exists(S.backup)) return nullptr;
    return Plat_Fopen(S.backup, "r");
}

int SafeSave_Read_Backup(int (*fn)(FILE *stream)) { return read_with(S.backup, fn); }
int SafeSave_Read_Calc_Backup(int (*fn)(FILE *stream)) { return read_with(S.calc_backup, fn); }

int SafeSave_Read_From(int (*fn)(FILE *stream, const char *path), const char *path) {
    if (!fn || !path) return 1;
    FILE *f = Plat_Fopen(path, "r");
    if (!f) return 1;
    return fn(f, path);
}

int Compare_Files(const char *path_a, const char *path_b) {
    if (!S.enabled || !path_a || !path_b) return 1;
    FILE *a = Plat_Fopen(path_a, "r");
    FILE *b = a ? Plat_Fopen(path_b, "r") : nullptr;
    int result = 1;
    if (a && b) {
        for (;;) {
            const int ca = std::fgetc(a), cb = std::fgetc(b);
            if (ca != cb) break;          // a different byte, or one file ended first
            if (ca == EOF) {
                result = 0;
                break;
            }
        }
    }
    if (a) std::fclose(a);
    if (b) std::fclose(b);
    return result;
}

int SafeSave_Compare_Files(const char *path_a, const char *path_b) { return Compare_Files(path_a, path_b); }

int SafeSave_Differs_From(const char *path) { return differs_from(path); }
int SafeSave_Backup_Differs(void) { return differs_from(S.backup); }
int SafeSave_Data_Differs(void) { return differs_from(S.data); }

int SafeSave_Calc_Differs(void) {
    if (S.calc[0] && !File_Exists(S.calc)) return 1;
    return differs_from(S.calc_backup);
}

int SafeSave_Remove_Backup(void) {
    if (S.enabled) remove_file(S.backup);
    return 0;
}

int SafeSave_Remove_Calc_Backup(void) {
    if (S.enabled) remove_file(S.calc_backup);
    return 0;
}

int SafeSave_Remove_All(void) {
    if (S.enabled) {
        remove_file(S.backup);
        remove_file(S.calc_backup);
        remove_file(S.compare);
    }
    return 0;
}

int SafeSave_Check_Recovery(void) {
    if (!SafeSave_Backup_Exists()) return 0;
    int result = 0;
    bool ask = true;
    if (S.enabled && SafeSave_Backup_Differs() == 0) ask = false;
    if (ask) {
        // A sheet of one pixel puts the question on the program's own screen.
        Define_Prop_Sheet(0, 0, 1, 1, 0, 0, "", 20, -2);
        Activate_Prop_Sheet();
        Undefine_Prop_Sheet();
        Init_Message();
        Fill_Message("Es existiert noch eine temporäre Sicherung, die während"_cp);
        Fill_Message("der letzten Bearbeitung der Position angelegt wurde.");
        Fill_Message("Dies läßt auf einen irregulären Abbruch schließen."_cp);
        Fill_Message("");
        Fill_Message("Soll die temporäre Sicherung anstelle der"_cp);
        Fill_Message("älteren regulären Sicherung geladen werden?"_cp);
        Set_Message_Symbol(3, 1, 0, 0);
        if (Answer_is_Yes(1)) {
            FILE *f = S.enabled && S.reader ? Plat_Fopen(S.backup, "r") : nullptr;
            int read = 1;
            if (f) {
                read = S.reader(f);
                std::fclose(f);
            }
            if (read != 0) {
                Error_Message("%s", "Datensatz der temporären Sicherung nicht lesbar!"_cp);
                result = 1;
            }
        }
    }
    if (S.enabled) {
        // A backup the user wanted but that could not be read is the only copy of that work:
        // it stays, with the calculation backup that belongs to it.
        if (result == 0) {
            remove_file(S.backup);
            remove_file(S.calc_backup);
        }
        remove_file(S.compare);
    }
    return result;
}

int File_Exists(const char *path) { return path && path[0] && Plat_Access(path, 0) == 0 ? 1 : 0; }

int Copy_File(const char *dst, const char *src) {
    if (!dst || !src || !dst[0]) return 1;
    FILE *in = Plat_Fopen(src, "rb");
    if (!in) return 1;   // nothing is written when the source cannot be read
    FILE *out = Plat_Safe_Open(dst, "wb");
    if (!out) {
        std::fclose(in);
        return 1;
    }
    char buf[8192];
    bool ok = true;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        if (std::fwrite(buf, 1, n, out) != n) {
            ok = false;
            break;
        }
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (!ok) {
        Plat_Safe_Abort(out);
        return 1;
    }
    return Plat_Safe_Commit(out) == 0 ? 0 : 1;
}

namespace safesave {

int Copy_Position_File(const char *dst_suffix, const char *src_suffix) {
    // The two full names are kept until the next call (Position_Path has one shared buffer).
    static char *dst = nullptr;
    static char *src = nullptr;
    Mem_Free(&dst);
    Mem_Free(&src);
    const char *d = Position_Path(dst_suffix);
    if (d) dst = Mem_Strdup(d);
    const char *s = Position_Path(src_suffix);
    if (s) src = Mem_Strdup(s);
    if (!dst || !src) return 1;
    return Copy_File(dst, src);
}

}  // namespace safesave

void SafeSave_Reset_For_Tests(void) { S = SafeSaveState{}; }
