// Partial safety factors of the position: the fill from the active annex record (EN 1992-1-1
// 2.4.2.4 for buildings, EN 1992-2 2.4.2.4 for bridges), initialisation, copy and comparison, the
// sub-record of the input file, the print text and the coloured verdicts of a design.
#include "beton_ec2/aussparung/safety_factors.h"

#include <cmath>
#include <cstdio>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "beton_ec2/input_version.h"
#include "printlist/oli_writer.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

constexpr int kSafetyFactorsVersion = 0;  // format version of the sub-record
constexpr double kEqualFactor = 0.01;     // factors closer than this count as equal

int read_int(FILE *stream, int *value) { return std::fscanf(stream, "%d", value) == 1; }
// A factor outside 0 to SAFETY_FACTOR_MAX (one that is not finite among them) is a damaged file:
// the design would divide by it.
int read_factor(FILE *stream, double *value) {
    return std::fscanf(stream, "%lf", value) == 1 && *value >= 0.0 && *value <= SAFETY_FACTOR_MAX;
}

bool factors_equal(const SafetyFactorSet &a, const SafetyFactorSet &b) {
    return std::fabs(a.gamma_c - b.gamma_c) <= kEqualFactor &&
           std::fabs(a.gamma_s - b.gamma_s) <= kEqualFactor &&
           std::fabs(a.gamma_c_sls - b.gamma_c_sls) <= kEqualFactor &&
           std::fabs(a.gamma_s_sls - b.gamma_s_sls) <= kEqualFactor &&
           std::fabs(a.gamma_c_fat - b.gamma_c_fat) <= kEqualFactor &&
           std::fabs(a.gamma_s_fat - b.gamma_s_fat) <= kEqualFactor;
}

// One line of a limit state: its label, then the concrete and the steel factor as flags ask.
void print_state(FILE *stream, const char *label, int flags, double gc, double gs, bool fatigue) {
    const bool concrete = (flags & SF_PRINT_CONCRETE) != 0;
    const bool steel = (flags & SF_PRINT_STEEL) != 0;
    Oli_Printf(stream, "%s%s", OliLinePrefix, label);
    if (concrete && steel) Oli_Printf(stream, ": ");
    Oli_Printf(stream, " ");
    if (concrete)
        Oli_Printf(stream, fatigue ? "Beton └╬\\c,fat╬r = %.2lf"_cp : "Beton └╬\\c╬r = %.2lf"_cp, gc);
    if (concrete && steel) Oli_Printf(stream, ",  ");
    if (steel)
        Oli_Printf(stream,
                   fatigue ? "Bewehrung └╬\\s,fat╬r = %.2lf"_cp : "Bewehrung └╬\\s╬r = %.2lf"_cp,
                   gs);
    Oli_Printf(stream, "\n");
}

}  // namespace

void Set_Safety_Factors_from_NAD(SafetyFactorSet *set, int situation) {
    if (set == nullptr || situation < 0 || situation > NAD_SITUATION_ACCIDENTAL ||
        set->kind == SAFETY_FACTORS_USER)
        return;
    const NadEC2Params *nad = Get_NAD_EC2_Params();
    const bool buildings = set->design_code == 4;
    const bool bridges = set->design_code == 21;
    // The fatigue situation has no ultimate pair of its own: the ultimate pair stays.
    if (situation != NAD_SITUATION_FATIGUE) {
        set->gamma_c = set->gamma_s = 0.0;
        if (buildings) {
            set->gamma_c = nad->gamma_c[situation];
            set->gamma_s = nad->gamma_s[situation];
        } else if (bridges) {
            set->gamma_c = nad->gamma_c_bridge[situation];
            set->gamma_s = nad->gamma_s_bridge[situation];
        } else {
            set->gamma_c_sls = set->gamma_s_sls = set->gamma_c_fat = set->gamma_s_fat = 0.0;
            return;
        }
    }
    set->gamma_c_sls = set->gamma_s_sls = 0.0;
    if (!buildings && !bridges) {
        set->gamma_c_fat = set->gamma_s_fat = 0.0;
        return;
    }
    set->gamma_c_sls = nad->gamma_c_sls;  // one serviceability pair for both codes
    set->gamma_s_sls = nad->gamma_s_sls;
    set->gamma_c_fat = set->gamma_s_fat = 0.0;
    if (buildings) {
        set->gamma_c_fat = nad->gamma_c[NAD_SITUATION_FATIGUE];
        set->gamma_s_fat = nad->gamma_s[NAD_SITUATION_FATIGUE];
    } else {
        set->gamma_c_fat = nad->gamma_c_bridge[NAD_SITUATION_FATIGUE];
        set->gamma_s_fat = nad->gamma_s_bridge[NAD_SITUATION_FATIGUE];
    }
}

SafetyFactorSet *Init_Safety_Factors(SafetyFactorSet *set) {
    if (set == nullptr) return nullptr;
    *set = SafetyFactorSet{};
    set->kind = SAFETY_FACTORS_ANNEX;
    set->design_code = 4;
    return set;
}

void Copy_Safety_Factors(const SafetyFactorSet *source, SafetyFactorSet *target) {
    if (target == nullptr || source == target) return;
    Init_Safety_Factors(target);
    if (source != nullptr) *target = *source;
}

int Equal_Safety_Factors(const SafetyFactorSet *a, const SafetyFactorSet *b) {
    if (a == nullptr || b == nullptr) return 0;
    return a->kind == b->kind && a->design_code == b->design_code && factors_equal(*a, *b);
}

int Equal_Safety_Factor_Values(const SafetyFactorSet *a, const SafetyFactorSet *b) {
    if (a == nullptr || b == nullptr) return 0;
    return a->kind == b->kind && factors_equal(*a, *b);
}

int Write_Safety_Factors(FILE *stream, const SafetyFactorSet *set) {
    if (stream == nullptr || set == nullptr) return 1;
    if (std::fprintf(stream, " %d\n", kSafetyFactorsVersion) < 0) return 1;
    if (std::fprintf(stream, " %d %d", set->design_code, set->kind) < 0) return 1;
    if (std::fprintf(stream, " %lf %lf", set->gamma_c, set->gamma_s) < 0) return 1;
    if (std::fprintf(stream, " %lf %lf", set->gamma_c_sls, set->gamma_s_sls) < 0) return 1;
    if (std::fprintf(stream, " %lf %lf", set->gamma_c_fat, set->gamma_s_fat) < 0) return 1;
    std::fputc('\n', stream);
    return 0;
}

int Read_Safety_Factors(FILE *stream, SafetyFactorSet *set) {
    if (stream == nullptr || set == nullptr) return 1;
    Init_Safety_Factors(set);
    int version = 0;
    if (!read_int(stream, &version) || !Check_Input_Version(version, kSafetyFactorsVersion))
        return 1;
    if (!read_int(stream, &set->design_code) || !read_int(stream, &set->kind) ||
        !read_factor(stream, &set->gamma_c) || !read_factor(stream, &set->gamma_s) ||
        !read_factor(stream, &set->gamma_c_sls) || !read_factor(stream, &set->gamma_s_sls) ||
        !read_factor(stream, &set->gamma_c_fat) || !read_factor(stream, &set->gamma_s_fat))
        return 1;
    return 0;
}

void Print_Safety_Factors(const SafetyFactorSet *set, FILE *stream, int flags) {
    if (set == nullptr || stream == nullptr) return;
    if (flags & SF_PRINT_ONE_LINE) {
        Oli_Printf(stream, "%s", OliLinePrefix);
        if (flags & SF_PRINT_CONCRETE) {
            Oli_Printf(stream, "Beton └╬\\c╬r = %.2lf"_cp, set->gamma_c);
            if (flags & SF_PRINT_STEEL) Oli_Printf(stream, ",  ");
        }
        if (flags & SF_PRINT_STEEL) Oli_Printf(stream, "Bewehrung └╬\\s╬r = %.2lf"_cp, set->gamma_s);
        Oli_Printf(stream, "\n");
        return;
    }
    if (flags == 0) {
        for (const char *label : {"Tragfähigkeit"_cp, "Gebrauchstauglichkeit"_cp, "Ermüdung"_cp})
            Oli_Printf(stream, "%s%s \n", OliLinePrefix, label);
        return;
    }
    if (flags & SF_PRINT_ULTIMATE)
        print_state(stream, "Tragfähigkeit"_cp, flags, set->gamma_c, set->gamma_s, false);
    if (flags & SF_PRINT_SERVICEABILITY)
        print_state(stream, "Gebrauchstauglichkeit"_cp, flags, set->gamma_c_sls, set->gamma_s_sls,
                    false);
    if (flags & SF_PRINT_FATIGUE)
        print_state(stream, "Ermüdung"_cp, flags, set->gamma_c_fat, set->gamma_s_fat, true);
}

const char *Text_Design_Successful(void) {
    static char text[128];
    std::snprintf(text, sizeof text, "%sBemessung erfolgreich%s", Oli_Color_Blue(),
                  Oli_Color_Reset());
    return text;
}

const char *Text_Design_Failed(void) {
    static char text[128];
    std::snprintf(text, sizeof text, "%sFehler bei der Bemessung !!%s", Oli_Color_Red(),
                  Oli_Color_Reset());
    return text;
}

int Sibling_Concrete_Program_Available(void) {
    const char *exec = KVEGetEnv("EXEC");
    if (exec == nullptr) return 0;
    char dir[300], path[320];
    if (Plat_Path_Join(dir, sizeof dir, exec, "ZQ-BETON") < 0) return 0;
    if (Plat_Path_Join(path, sizeof path, dir, "beton.exe") < 0) return 0;
    return Plat_Access(path, 0) == 0 ? 1 : 0;
}
