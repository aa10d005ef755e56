// Active annex set: the one set of a run, the list of sets that can be chosen, activation with its
// fallbacks, and the record getters through which every module reads the annex values.
#include "annex/nad_set.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "annex/nad_file.h"
#include "annex/nad_filter.h"
#include "annex/nad_scan.h"
#include "annex/nad_unread.h"
#include "itools/memory.h"
#include "itools/textfile.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

NadSet active_set = {-1, -1, -1, "", {}, {}, {}, {}, {}, {}, {}};
NadList nad_list = {};
bool table_definitions_pending = true;  // the EN 1991 definitions are read once per run
bool active_file_read = false;          // the active set's values came from its file

// The last activation when it could not use the set it was asked for: what was asked, why, and
// what is used instead (empty texts when the set asked for is in use).
struct Fallback {
    std::string asked, reason, used, text;
    bool told = false;        // the warning sheet has said it
    bool unreadable = false;  // the set is there but its file could not be read
} fallback;

// The first user file of the last list build that is there but could not be opened: the sets from
// it on are missing from the list although they exist. Empty when the list is whole.
std::string list_problem;

// Notes the outcome of an activation: the set asked for, the reasons it could not be used (joined
// by "; "), and the set whose values are in use.
void note_fallback(const std::string &asked, const std::string &reason, bool unreadable) {
    fallback = Fallback{};
    const std::string used = active_file_read && nad_list.active_name ? nad_list.active_name : kNadNameStandard;
    if (reason.empty() || asked == used) return;
    fallback.unreadable = unreadable;
    fallback.asked = asked;
    fallback.reason = reason;
    fallback.used = used;
    fallback.text = "Nationaler Anhang \"" + asked + "\" nicht verwendbar (" + reason +
                    "), verwendet: " + used;
}

void append_entry(const char *name, int flag_index, int user_number) {
    if (nad_list.count >= kNadListMax) return;
    // A name that could not be copied would drop an annex set from the list, or the active one:
    // the design would run with other values than the position names. Memory refused ends the
    // run instead (the copy throws).
    nad_list.names[nad_list.count] = Mem_Copy_Text(name);
    nad_list.flag_indices[nad_list.count] = flag_index;
    nad_list.user_numbers[nad_list.count] = user_number;
    ++nad_list.count;
}

// "%s\NADS\<n>.NAD" below the value of "DRAM" as the process environment gives it.
std::string user_file(const char *dram, int n) {
    char out[600];
    const std::string name = "NADS\\" + std::to_string(n) + ".NAD";
    return Plat_Path_Join(out, sizeof out, dram, name.c_str()) < 0 ? std::string() : std::string(out);
}

NadSet *ready_set() {
    Scan_NAD_Applications();
    Ensure_Active_NAD();
    if (active_set.flag_index < 0) Reset_NAD_Set(&active_set);  // never set up, or a negative flag read
    return &active_set;
}

}  // namespace

void Set_Active_NAD_Name(const char *name) {
    std::free(nad_list.active_name);
    nad_list.active_name = name ? Mem_Copy_Text(name) : nullptr;
}

const char *Build_NAD_List() {
    Safeguard_Proper_Version();
    if (nad_list.count == 0) {
        append_entry(kNadNameStandard, kNadFlagEC, 0);
        append_entry(kNadNameGermany, kNadFlagGermany, 0);
    }
    while (nad_list.count > 2) {
        --nad_list.count;
        std::free(nad_list.names[nad_list.count]);
        nad_list.names[nad_list.count] = nullptr;
    }
    list_problem.clear();
    const char *dram = Plat_Getenv("DRAM");
    if (!dram || !*dram) {
        Note_NAD_Files_Not_Read(nullptr, {});
        return nullptr;
    }
    // User sets 1, 2, 3, ... up to the first number without a file; the list has room for 298.
    NadListEnd end;
    for (int n = 1;; ++n) {
        if (nad_list.count >= kNadListMax) {
            end.full = true;
            break;
        }
        const std::string path = user_file(dram, n);
        FILE *f = path.empty() ? nullptr : Plat_Fopen(path.c_str(), "r");
        if (!f) {
            // The first number without a file ends the list; a file that is there but cannot be
            // opened ends it as well, and is remembered: the sets from it on exist.
            const int error = path.empty() ? 0 : Plat_Open_Error(path.c_str(), errno);
            if (error != 0) {
                list_problem = "Datei " + path + " nicht lesbar: " + Plat_Error_Text(error);
                end.stopped_at = n;
                end.stopped_why = Plat_Reason_Shown(Plat_Error_Text(error), path.c_str());
            }
            break;
        }
        end.last_read = n;
        char line[200];
        NAD_Read_Line(f, line, sizeof line);  // the format line
        int flag_index = kNadFlagEC;
        NAD_Scan_Int(f, &flag_index);
        char name[QUOTED_STRING_SIZE] = "";
        Read_Quoted_String(f, name);
        append_entry(name, flag_index, n);
        std::fclose(f);
    }
    Note_NAD_Files_Not_Read(dram, end);
    if (!nad_list.active_name) Set_Active_NAD_Name(kNadNameGermany);
    return nad_list.active_name;
}

void Reset_NAD_Set(NadSet *set) {
    if (!set) return;
    if (table_definitions_pending) Read_NAD_EC1_Table_Defs(&set->ec1);
    set->flag_index = kNadFlagEC;
    set->user_set = 0;
    set->rules_indicator = 0;
    NAD_Copy_Text(set->name, sizeof set->name, "EC-Standard");
    Init_NAD_EC0(&set->ec0);
    Init_NAD_EC1(&set->ec1);
    Init_NAD_EC2(&set->ec2);
    Init_NAD_EC3(&set->ec3);
    Init_NAD_EC5(&set->ec5);
    Init_NAD_EC6(&set->ec6);
    Init_NAD_EC9(&set->ec9);
    table_definitions_pending = false;  // attempted once per run, whether or not the file exists
}

int Activate_NAD() {
    const std::string asked = nad_list.active_name ? nad_list.active_name : kNadNameGermany;
    std::string reason;
    int found = -1;
    for (int i = 0; i < nad_list.count && nad_list.active_name; ++i)
        if (std::strcmp(nad_list.names[i], nad_list.active_name) == 0) {
            found = i;
            break;
        }
    int n = 0;
    const char *stem = "Deutschland";
    if (found >= 0) {
        nad_list.active_flag_index = nad_list.flag_indices[found];
        n = nad_list.user_numbers[found];
        if (n == 0 && found == 0) stem = "Standard";
    } else {
        // Not listed: "Deutschland" instead. A list cut short at a user file that could not be
        // read may have left the set out although it exists.
        reason = list_problem.empty() ? "nicht vorhanden" : list_problem;
        Set_Active_NAD_Name(kNadNameGermany);
        nad_list.active_flag_index = nad_list.count > 1 ? nad_list.flag_indices[1] : kNadFlagGermany;
        n = nad_list.count > 1 ? nad_list.user_numbers[1] : 0;
    }
    Reset_NAD_Set(&active_set);
    // A missing or unreadable file leaves the EC defaults under the chosen list name (the position
    // keeps naming the set it asked for); Get_NAD_Used_Name tells which values are in use.
    const int read = Load_NAD_File(n, stem, &active_set);
    active_file_read = read != 0;
    if (!read) reason += (reason.empty() ? "" : "; ") + std::string(Last_NAD_Load_Problem());
    note_fallback(asked, reason, (found < 0 && !list_problem.empty()) || (!read && Last_NAD_Load_Unreadable()));
    return read;
}

void Ensure_Active_NAD() {
    if (nad_list.active_name) return;
    Build_NAD_List();
    Set_Active_NAD_Name(kNadNameGermany);
    Activate_NAD();
}

const char *Get_Active_NADName() {
    Scan_NAD_Applications();
    Ensure_Active_NAD();
    return nad_list.active_name ? nad_list.active_name : kNadNameGermany;
}

const char *Get_NAD_Used_Name() {
    const char *name = Get_Active_NADName();
    return active_file_read ? name : kNadNameStandard;
}

const char *Get_NAD_DisplayName() {
    static char buffer[64];
    const char *name = Get_NAD_Used_Name();
    if (std::strcmp(name, kNadNameGermany) == 0 || std::strcmp(name, kNadNameStandard) == 0) {
        NAD_Copy_Text(buffer, sizeof buffer, name);
    } else {
        // A long user name is shortened so that the mark of a user set always shows.
        static const char suffix[] = " (benutzerdefiniert)";
        std::snprintf(buffer, sizeof buffer, "%.*s%s", static_cast<int>(sizeof buffer - sizeof suffix), name, suffix);
    }
    return buffer;
}

const char *Get_NAD_Fallback(const char **asked, const char **reason, const char **used) {
    if (fallback.text.empty()) return nullptr;
    if (asked) *asked = fallback.asked.c_str();
    if (reason) *reason = fallback.reason.c_str();
    if (used) *used = fallback.used.c_str();
    return fallback.text.c_str();
}

int NAD_Fallback_Told() { return fallback.told ? 1 : 0; }
int NAD_Fallback_Unreadable() { return fallback.unreadable ? 1 : 0; }
void Set_NAD_Fallback_Told() {
    if (!fallback.text.empty()) fallback.told = true;
}

int Get_NAD_FlagIndex() {
    Scan_NAD_Applications();
    Ensure_Active_NAD();
    return nad_list.active_flag_index;
}

void Draw_NAD_Flag(int flag_index, int x, int y) {
    // The flags of the shipped data; where the data folder holds none, the host's own picture of
    // that name (looked up in its private data) stands in.
    const char *relative = "NAD\\EuroFlags.bmp";
    char path[600] = "";
    const char *data = KVEGetEnv("DATA");
    if (data && *data && (Plat_Path_Join(path, sizeof path, data, relative) < 0 || Plat_Access(path, 4) != 0))
        path[0] = '\0';
    // Flag icons are stacked in rows of 19 pixels; the transparent colour is the sheet's background.
    const int f = flag_index;
    pxDrawPartialTransparentDIB(path[0] ? path : relative, 0, 19 * f, 25, 19 * f + 18, x, y, x + 24, y + 18, 201, -1,
                                255, 251, 240);
}

void Draw_Active_NAD_Flag(int x, int y) { Draw_NAD_Flag(Get_NAD_FlagIndex(), x, y); }

NadEC0Params *Get_NAD_EC0_Params() { return &ready_set()->ec0; }
NadEC1Tables *Get_NAD_EC1_Tables() { return &ready_set()->ec1; }
NadEC2Params *Get_NAD_EC2_Params() { return &ready_set()->ec2; }
NadEC3Params *Get_NAD_EC3_Params() { return &ready_set()->ec3; }
NadEC5Params *Get_NAD_EC5_Params() { return &ready_set()->ec5; }
NadEC6Params *Get_NAD_EC6_Params() { return &ready_set()->ec6; }
NadEC9Params *Get_NAD_EC9_Params() { return &ready_set()->ec9; }
int Get_NAD_RulesFlag() { return ready_set()->rules_indicator; }
const NadList *Get_NAD_List() { return &nad_list; }
const NadSet *Get_Active_NAD_Set() { return ready_set(); }

void NAD_Reset_For_Tests() {
    for (int i = 0; i < nad_list.count; ++i) std::free(nad_list.names[i]);
    std::free(nad_list.active_name);
    nad_list = NadList{};
    Free_NAD_EC1_Tables(&active_set.ec1);
    active_set = NadSet{};
    active_set.flag_index = active_set.user_set = active_set.rules_indicator = -1;
    table_definitions_pending = true;
    active_file_read = false;
    fallback = Fallback{};
    list_problem.clear();
    Note_NAD_Files_Not_Read(nullptr, {});
}
