// Reinforcing-steel grades: the steel table (DIN 488, EN 10080 classes A and B, the Austrian steels,
// glass-fibre bars and lattice girders) and the old steels of DIN 1045 (7.88).
#include "material/steel_grades.h"

#include <cstdio>

#include "zqhost/cp850.h"

namespace {

struct SteelRow {
    const char *name;  // as stored, with its blanks
    double fyk, ftk_ratio, eps_uk, Es;
    int ductility_b;
};

constexpr int kFirstTable = Steel_Old_Count;

const SteelRow kSteels[Steel_Table_Count] = {
    {" B500A    ", 500, 1.05, 25, 200000, 0},
    {" B500B    ", 500, 1.08, 50, 200000, 1},
    {" ComBAR GFK", 580, 1.0, 6.1, 60000, 0},
    {" Gitterträger"_cp, 420, 1.0, 25, 200000, 0},
    {" B550A    ", 550, 1.05, 25, 200000, 0},
    {" B550B    ", 550, 1.08, 50, 200000, 1},
    {" B600A    ", 600, 1.05, 25, 200000, 0},
    {" B600B    ", 600, 1.08, 50, 200000, 1},
    {" Ö-BSt 550"_cp, 550, 1.0, 20, 200000, 0},
    {" Ö-BSt 600"_cp, 600, 1.0, 20, 200000, 0},
};

// Old steels of DIN 1045 (7.88): ftk = fyk, Es 210000, εuk 5 per mille.
const char *const kOldNames[Steel_Old_Count] = {" BSt 220/340", " BSt 420", " BSt 500"};
const double kOldFyk[Steel_Old_Count] = {220, 420, 500};
constexpr double kOldEs = 210000.0;
constexpr double kOldEpsUk = 5.0;

bool is_old(int idx) { return idx >= 0 && idx < Steel_Old_Count; }
bool is_table(int idx) { return idx >= kFirstTable && idx < kFirstTable + Steel_Table_Count; }

char g_name[32];

}  // namespace

double Steel_Fyk(int idx) {
    if (is_old(idx)) return kOldFyk[idx];
    if (is_table(idx)) return kSteels[idx - kFirstTable].fyk;
    return 0.0;
}

double Steel_Ftk_Euk(int idx, double fyk, double *eps_uk) {
    if (is_table(idx)) {
        if (eps_uk) *eps_uk = kSteels[idx - kFirstTable].eps_uk;
        return fyk * kSteels[idx - kFirstTable].ftk_ratio;
    }
    if (is_old(idx)) {
        if (eps_uk) *eps_uk = kOldEpsUk;
        return fyk;
    }
    return fyk;  // user-defined or unknown steel: the caller's own values stand
}

double Steel_Es(int idx) {
    if (is_old(idx)) return kOldEs;
    if (is_table(idx)) return kSteels[idx - kFirstTable].Es;
    return 0.0;
}

double Steel_High_Ductility(unsigned idx) {
    if (idx >= static_cast<unsigned>(kFirstTable) && idx < static_cast<unsigned>(kFirstTable + Steel_Table_Count))
        return kSteels[idx - kFirstTable].ductility_b ? 1.0 : 0.0;
    return 0.0;
}

const char *Steel_Grade_Name(int idx, int flag) {
    const char *s = "";
    if (is_old(idx)) s = kOldNames[idx];
    else if (is_table(idx)) s = kSteels[idx - kFirstTable].name;
    else if (idx == Steel_User_Index) s = flag ? "Biegebemessung" : "frei";
    std::snprintf(g_name, sizeof g_name, "%s", s);
    return g_name;
}

