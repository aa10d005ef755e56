// Annex block of the position file: the name of the set a position was designed with, the older
// block that stored a whole set inside the position, and the stored sets it is matched against.
#include "annex/nad_position.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "annex/nad_ec0.h"
#include "annex/nad_file.h"
#include "annex/nad_scan.h"
#include "annex/nad_set.h"
#include "itools/text_utils.h"
#include "itools/textfile.h"
#include "zqhost/platform.h"

namespace {

// Load and combination factors of a stored set count as equal within this absolute tolerance.
constexpr double kFactorTolerance = 1e-4;
// Names of the older store are cut to this many characters.
constexpr std::size_t kStoreNameMax = 25;

struct StoredList {
    NadStoredSet *head = nullptr;
    NadStoredSet *tail = nullptr;
    int count = 0;
    NadStoredSet *current = nullptr;
    bool built = false;
};
StoredList stored;

void default_factors(NadStoredSet *s) {
    NadEC0Params ec0;
    Init_NAD_EC0(&ec0);
    for (int sit = 0; sit < 4; ++sit)
        for (int t = 0; t < 7; ++t)
            for (int k = 0; k < 2; ++k) s->load_factors[7 * sit + t][k] = ec0.building_gamma[sit][t][k];
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 3; ++k) s->combination_factors[c][k] = ec0.building_psi[c][k];
}

void default_records(NadStoredSet *s) {
    Init_NAD_EC2(&s->ec2);
    Init_NAD_EC3(&s->ec3);
    Init_NAD_EC5(&s->ec5);
}

NadStoredSet *append_element() {
    auto *s = static_cast<NadStoredSet *>(std::calloc(1, sizeof(NadStoredSet)));
    if (!s) return nullptr;
    s->previous = stored.tail;
    if (stored.tail)
        stored.tail->next = s;
    else
        stored.head = s;
    stored.tail = s;
    ++stored.count;
    stored.current = s;
    return s;
}

void unlink_tail() {
    NadStoredSet *s = stored.tail;
    if (!s) return;
    stored.tail = s->previous;
    if (stored.tail)
        stored.tail->next = nullptr;
    else
        stored.head = nullptr;
    --stored.count;
    std::free(s);
}

bool factors_equal(const NadStoredSet *a, const NadStoredSet *b) {
    for (int i = 0; i < 28; ++i)
        for (int k = 0; k < 2; ++k)
            if (std::fabs(a->load_factors[i][k] - b->load_factors[i][k]) > kFactorTolerance) return false;
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 3; ++k)
            if (std::fabs(a->combination_factors[c][k] - b->combination_factors[c][k]) > kFactorTolerance) return false;
    return true;
}

// A stored set matches the set of a position when its values are the same, or when both carry
// national rules in any one of the three records (a national set is recognised by its rules).
bool matches(const NadStoredSet *stored_set, const NadStoredSet *local) {
    if ((stored_set->ec2.rules_indicator && local->ec2.rules_indicator) ||
        (stored_set->ec3.rules_indicator && local->ec3.rules_indicator) ||
        (stored_set->ec5.rules_indicator && local->ec5.rules_indicator))
        return true;
    return Compare_NAD_EC2(&stored_set->ec2, &local->ec2) == 0 && Compare_NAD_EC3(&stored_set->ec3, &local->ec3) == 0 &&
           Compare_NAD_EC5(&stored_set->ec5, &local->ec5) == 0 && factors_equal(stored_set, local);
}

void ensure_stored_list() {
    if (!stored.built) Build_Stored_NAD_List();
}

}  // namespace

void Write_ActivNADName(FILE *file, int /*ignored*/) {
    if (!file) return;
    const char *name = Get_Active_NADName();
    std::fprintf(file, "\n\nACTIV_NADNAME\n");
    Write_Quoted_String(file, name);
    std::fprintf(file, "\n");
}

int Read_ActivNADName(FILE *file) {
    char name[QUOTED_STRING_SIZE] = "";
    if (file && Find_Keyword_in_File("ACTIV_NADNAME", file, nullptr) == 1) Read_Quoted_String(file, name);
    if (name[0]) return Set_Active_NAD(name);
    // No block, or an empty name: the German annex.
    Build_NAD_List();
    Set_Active_NAD_Name(kNadNameGermany);
    return Activate_NAD();
}

int Read_ActivNAD_EC2(FILE *file) {
    ensure_stored_list();
    if (!file || Find_Keyword_in_File("ACTIV_NAD_EC2", file, nullptr) != 1) return 0;
    Read_Local_NAD_Set(file);
    return 1;
}

int Read_NAD_Block(FILE *file, int call_local_hook) {
    if (Read_ActivNAD_EC2(file) == 1) {
        if (call_local_hook) NAD_Local_Hook();
        Set_Active_NAD(Get_LocalNADName());
        return 1;
    }
    Read_ActivNADName(file);
    return 0;
}

const char *Get_LocalNADName() {
    ensure_stored_list();
    return stored.current ? stored.current->name : "*** unbekannt ***";
}

NadStoredSet *New_Standard_NAD_Stored_Set() {
    NadStoredSet *s = append_element();
    if (!s) return nullptr;
    s->flag_index = kNadFlagEC;
    s->kind = 1;
    NAD_Copy_Text(s->name, sizeof s->name, kNadNameStandard);
    default_records(s);
    default_factors(s);
    return s;
}

NadStoredSet *Build_Stored_NAD_List() {
    if (NadStoredSet *head = New_Standard_NAD_Stored_Set()) head->kind = 0;
    const char *dram = Plat_Getenv("DRAM");
    char path[600];
    FILE *f = nullptr;
    if (dram && *dram && Plat_Path_Join(path, sizeof path, dram, "NADs-EC2.DEF") >= 0) f = Plat_Fopen(path, "r");
    if (f) {
        char line[200];
        while (NAD_Read_Line(f, line, sizeof line)) {
            if (std::strncmp(line, "#NAD", 4) != 0) continue;
            NadStoredSet *s = New_Standard_NAD_Stored_Set();
            if (!s) break;
            char name[QUOTED_STRING_SIZE] = "";
            NAD_Read_Store_Header(f, line + 4, &s->flag_index, name);
            name[kStoreNameMax] = '\0';
            NAD_Copy_Text(s->name, sizeof s->name, name);
            default_records(s);
            Read_NAD_EC2(f, &s->ec2);
            Read_NAD_EC3(f, &s->ec3, 0);
            Read_NAD_EC5(f, &s->ec5, 0);
            Read_NAD_LoadFactor_Block(f, s);
        }
        std::fclose(f);
    }
    NadStoredSet *germany = nullptr;
    for (NadStoredSet *s = stored.head; s && !germany; s = s->next)
        if (s->flag_index == kNadFlagGermany) germany = s;
    stored.current = germany ? germany : stored.head;
    stored.built = true;
    return germany;
}

int Read_Local_NAD_Set(FILE *file) {
    NadStoredSet *local = append_element();
    if (!local) return 1;
    local->flag_index = kNadFlagLocal;
    local->kind = 2;
    NAD_Copy_Text(local->name, sizeof local->name, kNadNameLocal);
    default_records(local);
    default_factors(local);
    Read_NAD_EC2(file, &local->ec2);
    Read_NAD_EC3(file, &local->ec3, 0);
    Read_NAD_EC5(file, &local->ec5, 0);
    Read_NAD_LoadFactor_Block(file, local);
    for (NadStoredSet *s = stored.head; s && s != local; s = s->next) {
        if (!matches(s, local)) continue;
        unlink_tail();
        stored.current = s;
        return 1;
    }
    return 1;  // no match: the position keeps its own set, "lokale Definitionen"
}

// "Lastfaktoren", the block version, 7 pairs γ sup, γ inf of the first situation, the pairs of the
// three further situations from version 1 on, and 12 triples ψ0, ψ1, ψ2. A word other than
// "Lastfaktoren" stays unread, so that a following "#NAD" line is still seen by the caller.
void Read_NAD_LoadFactor_Block(FILE *file, NadStoredSet *set) {
    if (!file || !set) return;
    const long start = std::ftell(file);
    char word[64];
    if (!NAD_Scan_Token(file, word, sizeof word)) return;
    if (std::strcmp(word, "Lastfaktoren") != 0) {
        if (start >= 0) std::fseek(file, start, SEEK_SET);
        return;
    }
    int version = 0;
    if (!NAD_Scan_Int(file, &version)) return;
    const int pairs = version > 0 ? 28 : 7;
    for (int i = 0; i < pairs; ++i)
        if (!NAD_Scan_Doubles(file, set->load_factors[i], 2)) return;
    for (auto &c : set->combination_factors)
        if (!NAD_Scan_Doubles(file, c, 3)) return;
}

void NAD_Startup_Hook() {}

int NAD_Local_Hook() { return 0; }

void NAD_Stored_Reset_For_Tests() {
    while (stored.tail) unlink_tail();
    stored = StoredList{};
}
