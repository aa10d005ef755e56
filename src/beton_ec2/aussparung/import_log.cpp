// Log of the section-force imports beside the position ("_NN.EXP"): opening, removing and counting
// its lines, and the working copy an interactive run keeps it in until the input is saved. The
// records are appended by the load table's import.
//
// The log must always describe the saved input: a record of an import whose rows were never saved
// would name forces the position does not hold. So an interactive run appends its imports to a
// working copy ("_NN_TMP.EXP", made at its start) and "Tabelle löschen" removes that copy; only
// saving the input puts the copy in the log's place. Discarding the run, the close request and a
// killed run leave the log as it was at the start.
#include "beton_ec2/aussparung/import_log.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "itools/position_context.h"
#include "itools/position_files.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/platform.h"

namespace {

// A read of the log takes at most this many characters (a longer line counts more than once).
constexpr int kReadSize = 200;

// True from Import_Log_Begin until the copy is committed or the run ends.
bool working = false;

// The file the run's imports go to.
const char *log_suffix() { return working ? Import_Log_Copy_Suffix() : Import_Log_Suffix(); }

// Why what stands under the log's name is no log the run may copy, append to or remove (a link
// would lead the run to a file elsewhere, to /dev/zero without end; a FIFO would hold it until
// someone writes; a second name of a file elsewhere would have the run append to that file), or
// null for a regular file of one name, its identity into *id when given, or none (id zero).
const char *not_a_log(const char *suffix, PlatFileId *id = nullptr) {
    if (id) *id = PlatFileId{};
    const char *path = Position_Path(suffix);
    if (path == nullptr) return nullptr;
    const char *why = nullptr;
    const int state = Plat_Own_File(path, id, &why);
    if (state == -2) throw std::bad_alloc();  // the name could not be looked up: memory is gone
    return state < 0 ? why : nullptr;
}

const char *left_alone = nullptr;  // why the run leaves the log alone, or null
// The file the run's imports are appended to, as the run found or made it: only that very file is
// written (zero: none yet; the first import makes it new).
PlatFileId appended{};

}  // namespace

const char *Import_Log_Suffix(void) {
    static char suffix[POSITION_SUFFIX_SIZE];
    std::snprintf(suffix, sizeof suffix, "%s.EXP", Position_Suffix());
    return suffix;
}

const char *Import_Log_Copy_Suffix(void) {
    static char suffix[POSITION_SUFFIX_SIZE];
    std::snprintf(suffix, sizeof suffix, "%s_TMP.EXP", Position_Suffix());
    return suffix;
}

FILE *Open_Import_Info_File(int remove, int read) {
    PlatFileId standing{};
    if (not_a_log(log_suffix(), &standing)) return nullptr;
    if (remove) {
        if (standing.inode != 0) Plat_Remove_Own_File(Position_Path(log_suffix()), &standing);
        appended = PlatFileId{};
        return nullptr;
    }
    if (read) return Open_Position_File(log_suffix(), "r");
    // Appending: to the file the run found at its start or made, never to one put under the name
    // since; none there (the table emptied, or no log yet) is made new. Without a start (a caller
    // that keeps no working copy) the log is the one found now.
    if (standing.inode == 0) appended = PlatFileId{};
    else if (appended.inode == 0) appended = standing;
    const char *path = Position_Path(log_suffix());
    return path != nullptr ? Plat_Open_Own_File(path, "a+", &appended) : nullptr;
}

const char *Import_Log_Left_Alone(void) { return left_alone; }

int Import_Log_Begin(void) {
    working = false;
    PlatFileId log{};
    left_alone = not_a_log(Import_Log_Suffix(), &log);
    appended = PlatFileId{};
    if (left_alone) return 2;  // nothing is copied from it, appended to it or removed
    // Something else than a copy of the program under the copy's name (said at the start) stays:
    // the run then appends to the log itself.
    PlatFileId copy{};
    if (not_a_log(Import_Log_Copy_Suffix(), &copy)) {
        appended = log;
        return 1;
    }
    if (copy.inode != 0) Plat_Remove_Own_File(Position_Path(Import_Log_Copy_Suffix()), &copy);
    if (log.inode != 0) {
        // The copy takes its name by a rename (never written through what stands under it).
        if (!Copy_Position_File(Import_Log_Suffix(), Import_Log_Copy_Suffix(), 0) || not_a_log(Import_Log_Copy_Suffix(), &appended)) {
            // Without a whole copy the saved records would be lost at the commit: the run appends
            // to the log itself, as a run did before there were working copies.
            if (appended.inode != 0) Plat_Remove_Own_File(Position_Path(Import_Log_Copy_Suffix()), &appended);
            appended = log;
            return 1;
        }
    }
    working = true;
    return 0;
}

int Import_Log_Commit(void) {
    if (!working) return 0;
    working = false;
    if (Position_File_Exists(Import_Log_Copy_Suffix()))
        return Rename_Position_File(Import_Log_Copy_Suffix(), Import_Log_Suffix()) ? 0 : 1;
    // The run emptied the table: the saved input holds no import.
    return Position_File_Exists(Import_Log_Suffix()) && Remove_Position_File(Import_Log_Suffix()) != 0 ? 1 : 0;
}

void Import_Log_Discard(void) {
    if (working && appended.inode != 0) Plat_Remove_Own_File(Position_Path(Import_Log_Copy_Suffix()), &appended);
    working = false;
    appended = PlatFileId{};
}

int Count_Import_Info_Lines(void) {
    FILE *log = Open_Import_Info_File(0, 1);
    if (log == nullptr) return 0;
    char line[kReadSize];
    int reads = 0;
    while (std::fgets(line, sizeof line, log) != nullptr) ++reads;
    std::fclose(log);
    return reads;
}

int Draw_Import_Info(int area, int x, int *y, void *) {
    FILE *log = Open_Import_Info_File(0, 1);
    if (log == nullptr || y == nullptr) {
        if (log) std::fclose(log);
        return 0;
    }
    const ScreenColors &c = Screen_Colors;
    Add_Text_to_SVA(area, x, *y, "Schnittgrößenimport: Informationen zum exportierenden Bauteil:"_cp, c.font_normal,
                    c.black, 0);
    *y += 22;
    char line[kReadSize];
    while (std::fgets(line, sizeof line, log) != nullptr) {
        // Only a line end is cut: a piece of a longer line keeps its last character.
        size_t n = std::strlen(line);
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
        if (n > 0) Add_Text_to_SVA(area, x, *y, line, c.font_normal, c.black, 0);
        *y += 18;
    }
    std::fclose(log);
    return 0;
}
