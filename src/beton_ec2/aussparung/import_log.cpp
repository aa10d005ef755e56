// Log of the section-force imports beside the position ("_NN.EXP"): opening, removing and counting
// its lines. The records are appended by the load table's import.
#include "beton_ec2/aussparung/import_log.h"

#include <cstdio>
#include <cstring>

#include "beton_ec2/aussparung/startup.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"

namespace {

// A read of the log takes at most this many characters (a longer line counts more than once).
constexpr int kReadSize = 200;

// "_NN.EXP" of the run's file id.
const char *log_suffix() {
    static char suffix[POSITION_SUFFIX_SIZE];
    std::snprintf(suffix, sizeof suffix, "%s.EXP", Position_Suffix());
    return suffix;
}

}  // namespace

FILE *Open_Import_Info_File(int remove, int read) {
    if (remove) {
        Remove_Position_File(log_suffix());
        return nullptr;
    }
    return Open_Position_File(log_suffix(), read ? "r" : "a+");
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
