// EN 1991 tables: the wind and snow tables of an annex set, shaped by the shipped definition file and
// filled from the value file of the set.
#include "annex/nad_ec1.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "annex/nad_scan.h"
#include "annex/nad_set.h"
#include "itools/memory.h"
#include "zqhost/platform.h"

namespace {

constexpr int kTables = 10;
constexpr double kTolerance = 1e-4;  // absolute tolerance of the annex-record comparisons
// Longest definition and value lines of the table files.
constexpr std::size_t kDefLine = 199;
constexpr std::size_t kValueLine = 299;
// A table of the load standard has a few dozen cells; a definition asking for more than this is
// not ours and is refused rather than allocated.
constexpr int kMaxCells = 100000;
constexpr const char *kCopiedName = "benutzerdefiniert, editierbar";

void free_table(NadEC1Table *t) {
    if (!t) return;
    std::free(t->title);
    std::free(t->subtitle);
    std::free(t->value_set_name);
    std::free(t->note);
    std::free(t->values);
    std::free(t);
}

void set_text(char **field, const char *text) {
    std::free(*field);
    *field = text ? Mem_Copy_Text(text) : nullptr;
}

// "%s\NAD\<name>" below the value of an environment variable; empty when it is not set.
std::string env_path(const char *env, const char *name) {
    const char *dir = KVEGetEnv(env);
    if (!dir || !*dir) return {};
    char out[512];
    if (Plat_Path_Join(out, sizeof out, dir, name) < 0) return {};
    return out;
}

// A table file opened for reading. One that is missing leaves its tables empty without a word (a
// set of the environment without the load tables); something that stands in its place but is no
// file (a FIFO, a device, a folder) is never waited for, and is said once a run.
FILE *open_table_file(const std::string &path) {
    FILE *f = path.empty() ? nullptr : Plat_Fopen(path.c_str(), "r");
    if (f || path.empty()) return f;
    const int error = errno;
    if (error != PLAT_ENOTREG && error != EISDIR) return nullptr;
    static std::vector<std::string> said;
    if (std::find(said.begin(), said.end(), path) != said.end()) return nullptr;
    said.push_back(path);
    std::printf("Tabellendatei %s kann nicht gelesen werden (%s): ihre Tabellen nach EN 1991 bleiben leer\n",
                path.c_str(), Plat_Error_Text(error));
    std::fflush(stdout);
    return nullptr;
}

// One table definition after its "#TAB" line; null when it is incomplete.
NadEC1Table *read_definition(FILE *f) {
    auto *t = static_cast<NadEC1Table *>(std::calloc(1, sizeof(NadEC1Table)));
    if (!t) return nullptr;
    char line[kDefLine];
    bool ok = NAD_Read_Line(f, line, sizeof line) && (t->title = Mem_Copy_Text(line)) != nullptr;
    ok = ok && NAD_Read_Line(f, line, sizeof line) && (t->subtitle = Mem_Copy_Text(line)) != nullptr;
    for (int i = 0; ok && i < 8; ++i) ok = NAD_Scan_Int(f, &t->layout[i]) != 0;
    ok = ok && NAD_Scan_Int(f, &t->columns) && NAD_Scan_Int(f, &t->rows);
    ok = ok && t->columns > 0 && t->rows > 0 && t->columns <= kMaxCells / t->rows;
    // The note is the text after the two numbers on their line (at most one word); a line without
    // a note leaves it empty instead of taking a word of the next definition.
    if (ok) {
        NAD_Read_Line(f, line, sizeof line);
        char word[kDefLine] = "";
        std::sscanf(line, "%198s", word);
        ok = (t->note = Mem_Copy_Text(word)) != nullptr;
    }
    if (ok) {
        t->layout[4] -= t->layout[0];  // width
        t->layout[5] -= t->layout[1];  // height
        t->values = static_cast<double *>(std::calloc(static_cast<std::size_t>(t->columns) * t->rows, sizeof(double)));
        ok = t->values != nullptr;
    }
    if (!ok) {
        free_table(t);
        return nullptr;
    }
    return t;
}

bool begins(const char *line, const char *key) { return std::strncmp(line, key, std::strlen(key)) == 0; }

}  // namespace

int Read_NAD_EC1_Table_Defs(NadEC1Tables *rec) {
    if (!rec) return 0;
    FILE *f = open_table_file(env_path("DATA", "NAD\\WUSL-Tabs.def"));
    if (!f) return 0;
    for (int &v : rec->list_values) v = 0;
    for (auto &t : rec->tables) {
        free_table(t);
        t = nullptr;
    }
    int count = 0;
    char line[kDefLine];
    while (NAD_Read_Line(f, line, sizeof line)) {
        if (!begins(line, "#TAB")) continue;
        int n = 0;
        if (!NAD_Parse_Int(line + 4, &n) || n < 1 || n > kTables) continue;
        NadEC1Table *t = read_definition(f);
        if (!t) break;  // an incomplete definition ends the definitions
        free_table(rec->tables[n - 1]);
        rec->tables[n - 1] = t;
        ++count;
    }
    std::fclose(f);
    return count;
}

int Read_NAD_EC1_Values(FILE *f, NadEC1Tables *rec) {
    if (!f || !rec) return 0;
    char line[kValueLine];
    while (NAD_Read_Line(f, line, sizeof line)) {
        if (begins(line, "#NAD")) break;  // the next entry begins (its line is consumed)
        if (begins(line, "~DATA")) {
            int ignored = 0;
            if (!NAD_Scan_Int(f, &ignored) || !NAD_Scan_Int(f, &rec->data_values[0]) ||
                !NAD_Scan_Int(f, &rec->data_values[1]))
                continue;
        } else if (begins(line, "~TAB")) {
            int n = 0;
            if (!NAD_Parse_Int(line + 4, &n)) continue;
            if (n == 99) {
                int count = 0, ignored = 0;
                if (!NAD_Scan_Int(f, &count) || !NAD_Scan_Int(f, &ignored)) continue;
                if (count > kTables) count = kTables;
                for (int i = 0; i < count; ++i)
                    if (!NAD_Scan_Int(f, &rec->list_values[i])) break;
            } else if (n >= 1 && n <= kTables && rec->tables[n - 1]) {
                NadEC1Table *t = rec->tables[n - 1];
                char name[kValueLine] = "";
                NAD_Read_Line(f, name, sizeof name);
                set_text(&t->value_set_name, name);
                const int cells = t->columns * t->rows;
                for (int i = 0; i < cells; ++i)
                    if (!NAD_Scan_Double(f, &t->values[i])) break;
                t->has_values = 1;
            }
        }
    }
    return 1;
}

int Read_NAD_EC1_Entry(const char *path, const char *name, NadEC1Tables *rec) {
    if (!path || !name || !rec) return 0;
    FILE *f = open_table_file(path);
    if (!f) return 0;
    const std::size_t name_len = std::strlen(name);
    int entries = 0;
    char line[kValueLine];
    while (NAD_Read_Line(f, line, sizeof line)) {
        if (!begins(line, "#NAD")) continue;
        if (!NAD_Read_Line(f, line, sizeof line)) break;
        if (std::strncmp(line, name, name_len) != 0) continue;
        if (!NAD_Scan_Int(f, &rec->variant)) continue;
        Read_NAD_EC1_Values(f, rec);
        ++entries;
    }
    std::fclose(f);
    return entries;
}

int Init_NAD_EC1(NadEC1Tables *rec) {
    if (!rec) return 0;
    rec->data_values[0] = 2;
    rec->data_values[1] = 2;
    return Read_NAD_EC1_Tables(0, kNadNameStandard, rec);
}

int Read_NAD_EC1_Tables(int user_set, const char *name, NadEC1Tables *rec) {
    const std::string path = user_set ? env_path("DRAM", "WUSL-NADs.def") : env_path("DATA", "NAD\\WUSL-Tabs.val");
    if (path.empty()) return 0;
    return Read_NAD_EC1_Entry(path.c_str(), name, rec);
}

NadEC1Table *Set_NAD_EC1_Variant(NadEC1Tables *rec, int rules_indicator) {
    if (!rec) return nullptr;
    rec->variant = rules_indicator != 0 ? 2 : 1;
    NadEC1Table *t = rec->tables[rules_indicator != 0 ? 8 : 7];  // table 9 or table 8
    if (t) {
        set_text(&t->value_set_name, nullptr);
        t->has_values = 0;
    }
    return t;
}

void Write_NAD_EC1_Values(FILE *f, const NadEC1Tables *rec) {
    if (!f || !rec) return;
    std::fprintf(f, "~DATA\n");
    std::fprintf(f, "%d %d %d\n\n", 1, rec->data_values[0], rec->data_values[1]);
    for (int n = 1; n <= kTables; ++n) {
        const NadEC1Table *t = rec->tables[n - 1];
        if (!t || !t->has_values) continue;
        std::fprintf(f, "~TAB%d\n", n);
        std::fprintf(f, "%s\n", t->value_set_name ? t->value_set_name : "");
        for (int j = 0; j < t->rows; ++j) {
            for (int k = 0; k < t->columns; ++k) std::fprintf(f, " %6.3f", t->values[k + j * t->columns]);
            std::fprintf(f, "\n");
        }
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "~TAB99\n %d 0", kTables);
    for (int v : rec->list_values) std::fprintf(f, " %d", v);
    std::fprintf(f, "\n\n");
}

// Replacing the user value file goes through a temporary file renamed over the old one, so that a
// failed write never leaves the user's tables half written.
int Write_NAD_EC1_User_Entry(int append, const char *name, const NadEC1Tables *rec) {
    if (!rec) return 0;
    const std::string path = env_path("DRAM", "WUSL-NADs.def");
    if (path.empty()) return 0;
    FILE *f = append ? Plat_Fopen(path.c_str(), "a") : Plat_Safe_Open(path.c_str(), "w");
    if (!f) return 0;
    std::fprintf(f, "#NAD\n");
    std::fprintf(f, "%s\n", name ? name : "");
    std::fprintf(f, "%d\n\n", rec->variant);
    Write_NAD_EC1_Values(f, rec);
    if (!append) return Plat_Safe_Commit(f) == 0 ? 1 : 0;
    const bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok ? 1 : 0;
}

int Compare_NAD_EC1(const NadEC1Tables *a, const NadEC1Tables *b) {
    if (!a || !b) return 1;
    for (int n = 0; n < kTables; ++n) {
        const NadEC1Table *ta = a->tables[n], *tb = b->tables[n];
        if (!ta || !tb) continue;
        if ((ta->has_values != 0) != (tb->has_values != 0)) return 1;
        if (!ta->has_values || ta->columns != tb->columns || ta->rows != tb->rows) continue;
        for (int i = 0; i < ta->columns * ta->rows; ++i)
            if (std::fabs(ta->values[i] - tb->values[i]) > kTolerance) return 1;
    }
    for (int i = 0; i < kTables; ++i)
        if (a->list_values[i] != b->list_values[i]) return 1;
    if (a->data_values[0] != b->data_values[0] || a->data_values[1] != b->data_values[1]) return 1;
    return 0;
}

void Copy_NAD_EC1(NadEC1Tables *dst, const NadEC1Tables *src) {
    if (!dst || !src || dst == src) return;
    for (int n = 0; n < kTables; ++n) {
        NadEC1Table *td = dst->tables[n];
        const NadEC1Table *ts = src->tables[n];
        if (!td) continue;
        if (ts && ts->has_values) {
            set_text(&td->value_set_name, kCopiedName);
            // Tables of one run share their definitions; copy no more than both hold.
            const int cells = std::min(td->columns * td->rows, ts->columns * ts->rows);
            std::memcpy(td->values, ts->values, static_cast<std::size_t>(cells) * sizeof(double));
            td->has_values = 1;
        } else {
            td->has_values = 0;
        }
    }
    std::memcpy(dst->list_values, src->list_values, sizeof dst->list_values);
    dst->data_values[0] = src->data_values[0];
    dst->data_values[1] = src->data_values[1];
}

void Free_NAD_EC1_Tables(NadEC1Tables *rec) {
    if (!rec) return;
    for (auto &t : rec->tables) {
        free_table(t);
        t = nullptr;
    }
}

int Load_NAD_EC1_DIN1055_Tables() { return Read_NAD_EC1_Tables(0, "DIN 1055-(4+5)", Get_NAD_EC1_Tables()); }
