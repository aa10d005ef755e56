// Log of the section-force imports beside the position ("_NN.EXP"): opening, removing and counting
// its lines. The records are appended by the load table's import.
#include "beton_ec2/aussparung/import_log.h"

#include <cstdio>

#include "beton_ec2/aussparung/startup.h"
#include "itools/position_context.h"
#include "itools/position_files.h"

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
