// Annex set files: the frame around the record bodies, whole sets read and written, loading a set
// for the activation, numbered user files, and the one-time conversion of the older combined store.
#include "annex/nad_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "annex/nad_scan.h"
#include "itools/text_utils.h"
#include "itools/textfile.h"
#include "zqhost/platform.h"
#include "zqhost/text_in.h"

namespace {

// The frame's format line; the number after it is read but not used.
constexpr const char *kFormatKey = "NAD/Version";

std::string join(const char *dir, const std::string &name) {
    char out[600];
    return Plat_Path_Join(out, sizeof out, dir, name.c_str()) < 0 ? std::string() : std::string(out);
}

std::string user_file_path(int n) {
    const char *dram = KVEGetEnv("DRAM");
    if (!dram || !*dram) return {};
    return join(dram, "NADS\\" + std::to_string(n) + ".NAD");
}

// Writes a whole file through a temporary file renamed over the target, so that a failed write
// never leaves a set half written where the complete one was.
template <class Writer>
int write_replacing(const std::string &path, Writer writer) {
    if (path.empty()) return 0;
    FILE *f = Plat_Safe_Open(path.c_str(), "w");
    if (!f) return 0;
    writer(f);
    return Plat_Safe_Commit(f) == 0 ? 1 : 0;
}

// The working set of the conversion, reused for every stored set (static: a set is large).
NadSet conversion_set;

// Why the last Load_NAD_File could not use its file; empty after a file was read.
std::string load_problem;
bool load_unreadable = false;  // its file is there but could not be read

}  // namespace

void Write_NAD_File(FILE *f, const NadSet *set) {
    if (!f || !set) return;
    std::fprintf(f, "%s 1\n\n", kFormatKey);
    std::fprintf(f, " %d ", set->flag_index);
    Write_Quoted_String(f, set->name);
    std::fprintf(f, " %d\n", set->rules_indicator);
    std::fprintf(f, "\n\n#EC0\n");
    Write_NAD_EC0(f, &set->ec0);
    std::fprintf(f, "\n\n#EC2\n");
    Write_NAD_EC2(f, &set->ec2);
    std::fprintf(f, "\n\n#EC3\n");
    Write_NAD_EC3(f, &set->ec3);
    std::fprintf(f, "\n\n#EC5\n");
    Write_NAD_EC5(f, &set->ec5);
    std::fprintf(f, "\n\n#EC6\n");
    Write_NAD_EC6(f, &set->ec6);
    std::fprintf(f, "\n\n#EC9\n");
    Write_NAD_EC9(f, &set->ec9);
}

namespace {

// Reads the frame and every section into the set. 0 without the format line; otherwise 1, with
// *whole telling whether the header and every section were there and read to their end.
int read_set(FILE *f, NadSet *set, bool *whole) {
    *whole = false;
    if (!f || !set) return 0;
    char line[512];
    if (!NAD_Read_Line(f, line, sizeof line)) return 0;
    const std::size_t k = std::strlen(kFormatKey);
    if (std::strncmp(line, kFormatKey, k) != 0) return 0;
    char *end = nullptr;
    std::strtol(line + k, &end, 10);
    if (end == line + k) return 0;  // "NAD/Version" without its number
    bool ok = NAD_Scan_Int(f, &set->flag_index) != 0;
    // Names of up to 99 characters are read; the set keeps at most 27 of them.
    char name[QUOTED_STRING_SIZE] = "";
    Read_Quoted_String(f, name);
    NAD_Copy_Text(set->name, sizeof set->name, name);
    ok = NAD_Scan_Int(f, &set->rules_indicator) != 0 && ok;
    // Each section is searched from the top of the file, so they may stand in any order; a missing
    // section leaves its record as it was. Each reader's own answer for a body read to its end.
    auto section = [&](const char *key, auto read, int read_whole) {
        if (Find_Keyword_in_File(key, f, nullptr) != 1) {
            ok = false;
            return;
        }
        if (read() != read_whole) ok = false;
    };
    section("#EC0", [&] { return Read_NAD_EC0(f, &set->ec0, 1); }, 0);
    section("#EC2", [&] { return Read_NAD_EC2(f, &set->ec2); }, 0);  // no invalid choice field
    // A body written before the sets stated their minimum strength classes takes those of the
    // set's rules, as its header states them.
    if (!NAD_EC2_Version_States_Classes(set->ec2.version))
        Init_NAD_EC2_Minimum_Classes(&set->ec2, set->rules_indicator);
    section("#EC3", [&] { return Read_NAD_EC3(f, &set->ec3, 1); }, 0);
    section("#EC5", [&] { return Read_NAD_EC5(f, &set->ec5, 1); }, 1);
    section("#EC6", [&] { return Read_NAD_EC6(f, &set->ec6); }, 0);
    section("#EC9", [&] { return Read_NAD_EC9(f, &set->ec9); }, 0);
    *whole = ok;
    return 1;
}

}  // namespace

int Read_NAD_File(FILE *f, NadSet *set) {
    bool whole = false;
    return read_set(f, set, &whole);
}

int Load_NAD_File(int n, const char *stem, NadSet *set) {
    load_problem.clear();
    load_unreadable = false;
    if (!set) return 0;
    std::string path;
    if (n != 0) {
        path = user_file_path(n);
        if (path.empty()) load_problem = "Umgebungswert DRAM nicht gesetzt";
    } else {
        const char *data = KVEGetEnv("DATA");
        if (data && *data && stem) path = join(data, std::string("NAD\\") + stem + ".NAD");
        if (path.empty()) load_problem = "Umgebungswert DATA nicht gesetzt";
    }
    if (path.empty()) return 0;
    FILE *f = Plat_Fopen(path.c_str(), "r");
    if (!f) {
        // A link into a folder that is not there (an environment copied without its links
        // followed) is a missing file too. A file that is there but cannot be opened (another
        // user's, no memory for the stream, the process at its limit of open files) is not
        // missing: the set exists, and the caller must not take the EC defaults for it.
        const int error = Plat_Open_Error(path.c_str(), errno);
        load_problem = "Datei " + path + (error == 0 ? " fehlt" : std::string(" nicht lesbar: ") + Plat_Error_Text(error));
        load_unreadable = error != 0;
        return 0;
    }
    // Read into a copy (the EN 1991 tables it shares are not touched by the reading), taken only
    // when whole and plausible.
    auto read = std::make_unique<NadSet>(*set);
    bool whole = false;
    const int format = read_set(f, read.get(), &whole);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        load_problem = "Datei " + path + " nicht lesbar: " + Plat_Error_Text(EIO);
        load_unreadable = true;
        return 0;
    }
    if (!format || !whole || NAD_Values_Out_Of_Range(read.get(), nullptr, 0) != 0) {
        load_problem = "Datei " + path + " fehlerhaft";
        return 0;
    }
    set->flag_index = read->flag_index;
    set->rules_indicator = read->rules_indicator;
    NAD_Copy_Text(set->name, sizeof set->name, read->name);
    set->ec0 = read->ec0;
    set->ec2 = read->ec2;
    set->ec3 = read->ec3;
    set->ec5 = read->ec5;
    set->ec6 = read->ec6;
    set->ec9 = read->ec9;
    set->user_set = n > 0 ? 1 : 0;
    Read_NAD_EC1_Tables(n, set->name, &set->ec1);
    Set_NAD_EC1_Variant(&set->ec1, set->rules_indicator);
    Set_NAD_EC2_RulesFlag(&set->ec2.rules_indicator, set->rules_indicator);
    Set_NAD_EC3_RulesFlag(&set->ec3.rules_indicator, set->rules_indicator);
    Set_NAD_EC5_RulesFlag(&set->ec5.rules_indicator, set->rules_indicator);
    Set_NAD_EC6_RulesFlag(&set->ec6.rules_indicator, set->rules_indicator);
    Set_NAD_EC9_RulesFlag(&set->ec9.rules_indicator, set->rules_indicator);
    return 1;
}

const char *Last_NAD_Load_Problem() { return load_problem.c_str(); }
int Last_NAD_Load_Unreadable() { return load_unreadable ? 1 : 0; }

int Write_NAD_Number_File(int n, const NadSet *set) {
    const std::string path = user_file_path(n);
    if (path.empty()) return 0;
    if (!set) return Plat_Remove(path.c_str()) == 0 ? 1 : 0;
    return write_replacing(path, [&](FILE *f) { Write_NAD_File(f, set); });
}

int Write_Active_NAD_Copy(const char *path) {
    if (!path) return 0;
    const NadSet *set = Get_Active_NAD_Set();
    return write_replacing(std::string(path) + "_EC2.NAD", [&](FILE *f) { Write_NAD_File(f, set); });
}

// The older store "NADs-EC2.DEF" kept every user set in one file; each is written once as a
// numbered set file. The directory NADS is the mark that the conversion was done: it is never run
// again for a user directory that has it, even when the store is still there.
int NAD_Read_Store_Header(FILE *store, const char *tail, int *flag_index, char *name) {
    // The flag index and the name follow "#NAD" on its line or, in some stores, on the next text.
    char *end = nullptr;
    const long v = std::strtol(tail, &end, 10);
    if (end != tail && v >= -1000000 && v <= 1000000)
        *flag_index = static_cast<int>(v);
    else if (!NAD_Scan_Int(store, flag_index))
        return 0;
    name[0] = '\0';
    if (const char *open = std::strchr(tail, '\xAE')) {
        const char *close = std::strchr(open + 1, '\xAF');
        std::size_t n = close ? static_cast<std::size_t>(close - open - 1) : std::strlen(open + 1);
        if (n > QUOTED_STRING_SIZE - 1) n = QUOTED_STRING_SIZE - 1;
        std::memcpy(name, open + 1, n);
        name[n] = '\0';
    } else {
        Read_Quoted_String(store, name);
    }
    return 1;
}

namespace {

// Says once a run, in a sentence, why the folder of the user's own annex sets cannot be had: the
// user's sets stay out of the list until the folder is mended, and a bare error code would not
// tell which folder is wrong nor how.
void tell_no_user_sets(const char *dram, const std::string &dir, int error) {
    static bool told = false;
    if (told) return;
    told = true;
    std::string why;
    if (!dram || !*dram) {
        why = "DRAM ist nicht gesetzt";
    } else {
        const std::string shown = zqhost::Control_Signs_Shown(dram);
        const int state = Plat_Folder_State(dram);
        if (state == 0) why = "DRAM " + shown + " ist kein Ordner, sondern eine Datei";
        else if (state < 0) why = "den Ordner DRAM " + shown + " gibt es nicht";
        else if (Plat_Folder_State(dir.c_str()) == 0)
            why = zqhost::Control_Signs_Shown(dir) + " ist kein Ordner, sondern eine Datei";
        else if (error == EACCES || error == EPERM || error == EROFS)
            why = "im Ordner DRAM " + shown + " kann nichts angelegt werden (keine Schreibberechtigung)";
        else
            why = "der Ordner " + zqhost::Control_Signs_Shown(dir) + " kann nicht angelegt werden (" +
                  Plat_Error_Text(error) + ")";
    }
    std::printf("Die eigenen Parametersaetze der nationalen Anhaenge sind nicht erreichbar: %s\n", why.c_str());
}

}  // namespace

int Safeguard_Proper_Version() {
    const char *dram = KVEGetEnv("DRAM");
    if (!dram || !*dram) {
        tell_no_user_sets(dram, "", 0);
        return 1;
    }
    const std::string dir = join(dram, "NADS");
    if (Plat_Access(dir.c_str(), 0) == 0 && Plat_Folder_State(dir.c_str()) == 1) return 0;
    if (Plat_Mkdir(dir.c_str()) != 0) {
        const int error = errno;
        if (Plat_Folder_State(dir.c_str()) != 1) {
            tell_no_user_sets(dram, dir, error);
            return Plat_Access(dir.c_str(), 0) == 0 ? 2 : 3;
        }
    }
    FILE *store = Plat_Fopen(join(dram, "NADs-EC2.DEF").c_str(), "r");
    if (!store) return 0;
    int k = 1;
    char line[300];
    while (NAD_Read_Line(store, line, sizeof line)) {
        if (std::strncmp(line, "#NAD", 4) != 0) continue;
        NadSet &w = conversion_set;
        Init_NAD_EC0(&w.ec0);
        Init_NAD_EC2(&w.ec2);
        Init_NAD_EC3(&w.ec3);
        Init_NAD_EC5(&w.ec5);
        Init_NAD_EC6(&w.ec6);
        Init_NAD_EC9(&w.ec9);
        w.flag_index = kNadFlagEC;
        char name[QUOTED_STRING_SIZE] = "";
        NAD_Read_Store_Header(store, line + 4, &w.flag_index, name);
        NAD_Copy_Text(w.name, sizeof w.name, name);
        Read_NAD_EC2(store, &w.ec2);
        Read_NAD_EC3(store, &w.ec3, 0);
        Read_NAD_EC5(store, &w.ec5, 0);
        Read_NAD_EC0(store, &w.ec0, 0);
        w.rules_indicator = 0;
        w.user_set = 1;
        Write_NAD_Number_File(k, &w);  // a file that cannot be written is skipped
        ++k;
    }
    std::fclose(store);
    return 0;
}
