// Display filter and rule hooks: the filter files of the environment's programs ("APP<n>.DEF" in the
// program directories below "EXEC"), the entry of the program that runs, the visibility of a rule,
// and the annex rule groups this program uses.
#include "annex/nad_filter.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "annex/nad_scan.h"
#include "itools/memory.h"
#include "itools/text_utils.h"
#include "itools/textfile.h"
#include "zqhost/platform.h"

namespace {

// Room of the entry table; files beyond it are not read.
constexpr int kMaxApplications = 300;
// A rule string holds one character per rule position; the longest list (EN 1992) has 33.
constexpr std::size_t kRuleStringSize = 256;

// The display filter: the scanned entries, the filter mode (active = rules of the selected entry),
// the selection and the filter-off flag (no entry for the running program, or all rules chosen).
struct NadDisplayFilter {
    NadApplication entries[kMaxApplications];
    int count = 0;
    bool scanned = false;
    int selected_index = 0;
    bool filter_active = false;
    int selected_number = -1;  // -1: no selection made yet
    int mask = kNadDefaultMask;
    bool no_entry = false;
};

NadDisplayFilter state;

void upper_case(char *text) {
    for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

// Application number of a file name "APP<n>.DEF": at most four characters read as a number.
int application_number(const char *file_name) {
    if (std::strlen(file_name) < 3) return 0;
    char digits[5] = "";
    std::strncpy(digits, file_name + 3, 4);
    int n = 0;
    return std::sscanf(digits, "%4d", &n) == 1 ? n : 0;
}

// The «» text that belongs to a keyword line: on the line itself after the key, or else the next
// text of the file. Empty result when there is none. The search starts at the top of the file.
bool keyword_text(FILE *f, const char *key, char *out) {
    std::rewind(f);
    char line[512];
    const std::size_t k = std::strlen(key);
    while (NAD_Read_Line(f, line, sizeof line)) {
        if (std::strncmp(line, key, k) != 0) continue;
        const char *open = std::strchr(line + k, '\xAE');
        if (open) {
            const char *close = std::strchr(open + 1, '\xAF');
            const std::size_t n = close ? static_cast<std::size_t>(close - open - 1) : std::strlen(open + 1);
            const std::size_t kept = n < QUOTED_STRING_SIZE - 1 ? n : QUOTED_STRING_SIZE - 1;
            std::memcpy(out, open + 1, kept);
            out[kept] = '\0';
            return true;
        }
        Read_Quoted_String(f, out);
        return true;
    }
    return false;
}

// One filter file; false when it is to be skipped (no "#NADS" or a zero mask).
bool read_filter_file(FILE *f, const char *directory, int number, NadApplication *entry) {
    int n = 0;
    if (Find_Keyword_in_File("#NADS", f, &n) != 1 || n == 0) return false;
    std::memset(entry, 0, sizeof *entry);
    entry->number = number;
    if (n > 0) {
        entry->mask = n;
    } else {
        entry->rule_list = 1;
        for (int part = 0; part < 10; ++part) {
            char token[kRuleStringSize];
            if (!NAD_Scan_Token(f, token, sizeof token)) break;
            if (std::strlen(token) > 1 || std::strcmp(token, "1") == 0) {
                entry->mask |= 1 << part;
                entry->rules[part] = Mem_Copy_Text(token);
            }
        }
    }
    char text[QUOTED_STRING_SIZE] = "";
    if (!keyword_text(f, "#NAME", text) || !*text) std::snprintf(text, sizeof text, "%s", directory);
    upper_case(text);
    entry->name = Mem_Copy_Text(text);
    char service[QUOTED_STRING_SIZE] = "Bauteil";
    if (keyword_text(f, "#SERVICE", text)) std::memcpy(service, text, sizeof service);
    // "#GROUP" names the service of a program group and wins over "#SERVICE".
    if (Find_Keyword_in_File("#GROUP", f, nullptr) == 1) {
        text[0] = '\0';
        Read_Quoted_String(f, text);
        std::memcpy(service, text, sizeof service);
    }
    entry->service = Mem_Copy_Text(service);
    return true;
}

void free_entry(NadApplication *e) {
    std::free(e->name);
    std::free(e->service);
    for (char *r : e->rules) std::free(r);
    std::memset(e, 0, sizeof *e);
}

std::string join(const char *dir, const char *name) {
    char out[600];
    return Plat_Path_Join(out, sizeof out, dir, name) < 0 ? std::string() : std::string(out);
}

}  // namespace

void Scan_NAD_Applications() {
    if (state.scanned) return;
    const char *exec = KVEGetEnv("EXEC");
    if (!exec || !*exec) return;  // retried at the next call; no filter meanwhile
    DosFindRec dirs;
    if (DOSFindFirstDirectory(join(exec, "*.*").c_str(), &dirs) != 0) {
        DOSFindClose(&dirs);
        return;
    }
    do {
        const std::string dir = join(exec, dirs.name);
        DosFindRec files;
        if (!dir.empty() && DOSFindFirstFile(join(dir.c_str(), "APP*.DEF").c_str(), &files) == 0) {
            do {
                if (state.count >= kMaxApplications) break;
                const int number = application_number(files.name);
                if (number <= 0) continue;
                FILE *f = Plat_Fopen(join(dir.c_str(), files.name).c_str(), "r");
                if (!f) continue;
                if (read_filter_file(f, dirs.name, number, &state.entries[state.count])) ++state.count;
                std::fclose(f);
            } while (DOSFindNext(&files) == 0);
        }
        DOSFindClose(&files);
    } while (DOSFindNext(&dirs) == 0);
    DOSFindClose(&dirs);
    state.selected_number = -1;
    Select_NAD_Filter_of_Application();
    state.scanned = true;
}

int Select_NAD_Filter_of_Application() {
    if (state.selected_number >= 0) return state.selected_number;
    const int number = CurOb_Application_Number();
    if (number != 0) {
        for (int i = 0; i < state.count; ++i) {
            if (state.entries[i].number != number) continue;
            state.selected_index = i;
            state.filter_active = true;
            state.mask = state.entries[i].mask;
            state.no_entry = false;
            state.selected_number = number;
            return number;
        }
    }
    state.filter_active = false;
    state.selected_index = 0;
    state.selected_number = 0;
    state.mask = kNadDefaultMask;
    state.no_entry = true;
    return 0;
}

int NAD_Rule_Visible(int part, int position) {
    if (!state.filter_active || part < 0 || part > 9) return 1;
    const char *rules = state.entries[state.selected_index].rules[part];
    if (!rules) return 1;
    if (position < 0 || static_cast<std::size_t>(position) >= std::strlen(rules)) return 0;
    return rules[position] != '0' ? 1 : 0;
}

NadFilterState NAD_Filter_State() {
    NadFilterState s;
    s.filter_active = state.filter_active ? 1 : 0;
    s.rule_list = state.filter_active ? state.entries[state.selected_index].rule_list : 1;
    return s;
}

int NAD_Filter_Mask() { return state.mask; }
int NAD_Filter_No_Entry() { return state.no_entry ? 1 : 0; }
int NAD_Application_Count() { return state.count; }

int NAD_Filter_Selected_Index() { return state.selected_index; }

void NAD_Set_Filter_Choice(int mode, int index) {
    // NAD_Rule_Visible reads the selected entry while the filter is active: it must exist.
    const bool valid = index >= 0 && index < state.count;
    state.selected_index = valid ? index : 0;
    state.filter_active = mode != 0 && valid;
}

void NAD_Set_Filter_Selection(int mask, int number, int filter_off) {
    state.mask = mask;
    state.selected_number = number;
    state.no_entry = filter_off != 0;
}

const NadApplication *NAD_Application(int index) {
    return index >= 0 && index < state.count ? &state.entries[index] : nullptr;
}

void NAD_Filter_Reset_For_Tests() {
    for (int i = 0; i < state.count; ++i) free_entry(&state.entries[i]);
    state.count = 0;
    state.scanned = false;
    state.selected_index = 0;
    state.filter_active = false;
    state.selected_number = -1;
    state.mask = kNadDefaultMask;
    state.no_entry = false;
}

// ---- Rule groups of this program ----------------------------------------------------------

namespace {
// The annex rule groups the opening design uses, per Eurocode (EN 1996: none).
constexpr int kGroupsEC2[] = {41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99};
constexpr int kGroupsEC3[] = {211, 212, 213, 214};
constexpr int kGroupsEC5[] = {221, 222, 224, 225};
constexpr int kGroupsEC9[] = {261, 262};

template <std::size_t N>
int count_used(const int (&groups)[N]) {
    int n = 0;
    for (int g : groups) n += NAD_Group_Used(g);
    return n;
}

template <std::size_t N>
bool listed(const int (&groups)[N], int group) {
    for (int g : groups)
        if (g == group) return true;
    return false;
}
}  // namespace

int NAD_Group_Used(int group) {
    return listed(kGroupsEC2, group) || listed(kGroupsEC3, group) || listed(kGroupsEC5, group) ||
                   listed(kGroupsEC9, group)
               ? 1
               : 0;
}

int Count_NAD_EC2_Rules_Used() { return count_used(kGroupsEC2); }
int Count_NAD_EC3_Rules_Used() { return count_used(kGroupsEC3); }
int Count_NAD_EC5_Rules_Used() { return count_used(kGroupsEC5); }
int Count_NAD_EC6_Rules_Used() { return 0; }
int Count_NAD_EC9_Rules_Used() { return count_used(kGroupsEC9); }
