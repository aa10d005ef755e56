// Masonry value tables: DIN 1053-100 tables 4 and 5, the stone, mortar, shear and tensile values of
// DIN 1053-100 and of EN 1996-1-1 with the German national annex, and the mode switches that choose
// between the two codes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "annex/nad_ec6.h"
#include "annex/nad_set.h"
#include "material/plane_geometry.h"
#include "sheets/masonry.h"

namespace {

struct MasonryMode {
    NadEC6Params *nad = nullptr;  // the active annex set's EN 1996 record in EC 6 mode, else null
    int ec6_values = 0;           // EN 1996 value switch
    void *plain = nullptr;        // explanation texts without markup
};
MasonryMode mode;

bool in(int i, int n) { return i >= 0 && i < n; }  // a negative index is out of range too

const char *const kSfkNames[MASONRY_SFK_COUNT] = {"2", "4", "6", "8", "10", "12", "16", "20", "28", "36", "48", "60"};
const char *const kMortarNames[MASONRY_MORTAR_COUNT] = {"I", "II", "IIa", "III", "IIIa", "DM", "LM21", "LM36"};
const char *const kKindNames[MASONRY_KIND_COUNT] = {"Mauerziegel", "Kalksandstein", "Leichtbetonstein",
                                                    "Betonstein", "Porenbetonstein"};
const char *const kHoleNames[MASONRY_HOLE_COUNT] = {"Hohlblockstein", "Hochlochstein", "Vollstein"};
const char *const kDensityNames[MASONRY_DENSITY_COUNT] = {"0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0",
                                                          "1.2", "1.4", "1.6", "1.8", "2.0", "2.2", "2.4"};

// DIN 1053-100 tables 4 and 5: fk in MN/m² by stone strength class (rows) and mortar group
// (columns I, II, IIa, III, IIIa, DM, LM21, LM36); 0 where the code gives no value.
const double kDinStrength[MASONRY_SFK_COUNT][MASONRY_MORTAR_COUNT] = {
    {0.9, 1.5, 1.5, 0.0, 0.0, 1.8, 1.2, 1.5},      // 2
    {1.2, 2.2, 2.5, 2.8, 0.0, 3.4, 2.2, 2.5},      // 4
    {1.5, 2.8, 3.1, 3.7, 0.0, 4.7, 2.2, 2.8},      // 6
    {1.8, 3.1, 3.7, 4.4, 0.0, 6.2, 2.5, 3.1},      // 8
    {2.2, 3.4, 4.4, 5.0, 0.0, 6.6, 2.7, 3.3},      // 10
    {2.5, 3.7, 5.0, 5.6, 6.0, 6.9, 2.8, 3.4},      // 12
    {2.8, 4.4, 5.5, 6.6, 7.7, 8.5, 2.8, 3.4},      // 16
    {3.1, 5.0, 6.0, 7.5, 9.4, 10.0, 2.8, 3.4},     // 20
    {0.0, 5.6, 7.2, 9.4, 11.0, 11.6, 2.8, 3.4},    // 28
    {0.0, 0.0, 0.0, 11.0, 12.5, 0.0, 0.0, 0.0},    // 36
    {0.0, 0.0, 0.0, 12.5, 14.0, 0.0, 0.0, 0.0},    // 48
    {0.0, 0.0, 0.0, 14.0, 15.5, 0.0, 0.0, 0.0},    // 60
};

// Normalised stone strength fb of EN 1996 (the class number with the shape factor of the German
// annex) and the nominal stone strength of DIN 1053-100.
const double kFbEC6[MASONRY_SFK_COUNT] = {2.5, 5, 7.5, 10, 12.5, 15, 20, 25, 35, 45, 60, 75};
const double kFbDIN[MASONRY_SFK_COUNT] = {2, 4, 6, 8, 10, 12, 16, 20, 28, 36, 48, 60};
// Mortar strength fm of EN 1996 by mortar group; group "I" has none.
const double kFm[MASONRY_MORTAR_COUNT] = {0, 2.5, 5, 10, 20, 10, 5, 5};
const double kFvk0DIN[MASONRY_MORTAR_COUNT] = {0.02, 0.08, 0.18, 0.22, 0.26, 0.22, 0.18, 0.18};
const double kFvk0EC6[MASONRY_MORTAR_COUNT] = {0, 0.08, 0.18, 0.22, 0.26, 0.22, 0.18, 0.18};
// Stone tensile strength as a share of the stone strength, by hole type.
const double kFbtDIN[MASONRY_HOLE_COUNT] = {0.025, 0.033, 0.04};
const double kFbtEC6[MASONRY_HOLE_COUNT] = {0.02, 0.026, 0.032};
// Elastic modulus as a multiple of fk, by stone kind.
const double kEDIN[MASONRY_KIND_COUNT] = {1100, 950, 1600, 2400, 800};
const double kEEC6[MASONRY_KIND_COUNT] = {1100, 950, 950, 2400, 550};
const double kKindFirstDIN[MASONRY_KIND_COUNT] = {1, 1.5, 2, 1, 1.5};
const double kKindFirstEC6[MASONRY_KIND_COUNT] = {1, 1.5, 2, 1, 0.5};
const double kKindSecondEC6[MASONRY_KIND_COUNT] = {15, 12, 10, 15, 20};
const double kGammaDIN[3] = {1.5, 1.3, 1.2};  // persistent, accidental, earthquake
const double kZeta[3] = {0.85, 1.0, 1.0};
const double kKindCoefficient[MASONRY_KIND_COUNT] = {0.1, 0.1, 0.2, 0.2, 0.25};
// Unit weight in kN/m³ by density class; "1.4" and "1.6" share 16.
const double kUnitWeight[MASONRY_DENSITY_COUNT] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 16, 18, 20, 22, 24};
// Flexural strengths fxk1 (parallel) and fxk2 (perpendicular to the bed joints), EN 1996 values.
const double kFxk1[MASONRY_KIND_COUNT][MASONRY_MORTAR_COUNT] = {
    {0.1, 0.1, 0.1, 0.1, 0.1, 0.15, 0.1, 0.1},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0, 0},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0, 0},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0, 0},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.15, 0.1, 0.1},
};
const double kFxk2[MASONRY_KIND_COUNT][MASONRY_MORTAR_COUNT] = {
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.15, 0.1, 0.1},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0, 0},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0, 0.15},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0, 0},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0.1, 0.15},
};
// Rows 17 … 25, columns 1 … 5.
const double kTableValue[9][5] = {
    {2.3, 3.1, 3.7, 4.2, 4.7}, {1.3, 1.8, 0, 0, 0},     {0, 1.4, 1.8, 2.2, 2.6},
    {1.0, 1.8, 2.1, 2.6, 3.1}, {1.8, 2.6, 3.1, 3.4, 3.9}, {1.8, 2.6, 3.1, 3.4, 3.9},
    {0, 2.6, 3.1, 3.6, 0},     {0, 2.6, 3.1, 3.6, 0},     {0, 0, 3.7, 4.2, 0},
};
// Rows a = 240, 300, 365, 490; columns b = 1.0, 1.5, 2.0, 2.5.
const double kInterpA[4] = {240, 300, 365, 490};
const double kInterpB[4] = {1.0, 1.5, 2.0, 2.5};
const double kInterp[4][4] = {{6, 20, 45, 75}, {3, 15, 30, 50}, {0, 10, 25, 40}, {0, 5, 15, 30}};

const char *name_of(const char *const *names, int n, int i) { return in(i, n) ? names[i] : ""; }

}  // namespace

NadEC6Params *Masonry_Set_Code(int code) {
    mode.nad = code == 22 ? Get_NAD_EC6_Params() : nullptr;
    return mode.nad;
}

int Masonry_Set_EC6_Values(int value) {
    mode.ec6_values = (!mode.nad || mode.nad->rules_indicator) ? 1 : value;
    return mode.ec6_values;
}

void *Masonry_Set_Plain_Text(void *p) {
    mode.plain = p;
    return p;
}

void Masonry_Reset_For_Tests() { mode = MasonryMode{}; }

int Masonry_EC6_Mode() { return mode.nad != nullptr; }
int Masonry_EC6_Values() { return mode.nad && (mode.ec6_values || mode.nad->rules_indicator); }
int Masonry_Rules_Indicator() { return mode.nad ? mode.nad->rules_indicator : 0; }
int Masonry_Plain_Text() { return mode.plain != nullptr; }

void Masonry_Clear(MasonryRecord *rec) {
    if (!rec) return;
    std::memset(rec, 0, sizeof *rec);
    rec->product = -1;
}

const char *Masonry_SFK_Name(int sfk) { return name_of(kSfkNames, MASONRY_SFK_COUNT, sfk); }
const char *Masonry_Mortar_Name(int mortar) { return name_of(kMortarNames, MASONRY_MORTAR_COUNT, mortar); }
const char *Masonry_Kind_Name(int kind) { return name_of(kKindNames, MASONRY_KIND_COUNT, kind); }
const char *Masonry_Hole_Name(int hole) { return name_of(kHoleNames, MASONRY_HOLE_COUNT, hole); }
const char *Masonry_Density_Name(int density) { return name_of(kDensityNames, MASONRY_DENSITY_COUNT, density); }

double Masonry_DIN_Table(int sfk, int mortar) {
    return in(sfk, MASONRY_SFK_COUNT) && in(mortar, MASONRY_MORTAR_COUNT) ? kDinStrength[sfk][mortar] : 0.0;
}

double Masonry_Stone_Strength(int sfk) {
    if (!in(sfk, MASONRY_SFK_COUNT)) return 0.0;
    if (!Masonry_EC6_Mode()) return kFbDIN[sfk];
    return Masonry_EC6_Values() ? kFbEC6[sfk] : 0.0;
}

double Masonry_Mortar_Strength(int mortar) { return in(mortar, MASONRY_MORTAR_COUNT) ? kFm[mortar] : 0.0; }

double Masonry_Shear_Strength(int mortar) {
    if (!in(mortar, MASONRY_MORTAR_COUNT)) return 0.0;
    if (!Masonry_EC6_Mode()) return kFvk0DIN[mortar];
    return Masonry_EC6_Values() ? kFvk0EC6[mortar] : 0.0;
}

double Masonry_Tensile_Strength(int hole, double fbk, int kind) {
    if (!in(hole, MASONRY_HOLE_COUNT)) return 0.0;
    if (!Masonry_EC6_Mode()) return fbk * kFbtDIN[hole];
    if (!Masonry_EC6_Values()) return 0.0;
    // Aerated concrete: the German annex's relation of tensile to compressive stone strength.
    if (kind == MASONRY_AERATED_CONCRETE) return 0.0656 * fbk / (std::sqrt(0.04 * fbk) + 0.7);
    return fbk * kFbtEC6[hole];
}

double Masonry_E_Modulus(double fk, int kind) {
    if (!in(kind, MASONRY_KIND_COUNT)) return 0.0;
    if (!Masonry_EC6_Mode()) return fk * kEDIN[kind];
    return Masonry_EC6_Values() ? fk * kEEC6[kind] : 0.0;
}

double Masonry_Flexural_Parallel(int kind, int mortar) {
    if (!Masonry_EC6_Mode() || Masonry_Rules_Indicator() || !in(kind, MASONRY_KIND_COUNT) ||
        !in(mortar, MASONRY_MORTAR_COUNT))
        return 0.0;
    return kFxk1[kind][mortar];
}

double Masonry_Flexural_Perpendicular(int kind, int mortar) {
    if (!Masonry_EC6_Mode() || Masonry_Rules_Indicator() || !in(kind, MASONRY_KIND_COUNT) ||
        !in(mortar, MASONRY_MORTAR_COUNT))
        return 0.0;
    return kFxk2[kind][mortar];
}

double Masonry_Kind_Values(int kind, int mortar, double *second) {
    double first = 0.0, other = 0.0;
    if (in(kind, MASONRY_KIND_COUNT)) {
        if (!Masonry_EC6_Mode()) {
            first = kKindFirstDIN[kind];
            other = 10.0;
        } else if (Masonry_Rules_Indicator()) {
            if (kind == MASONRY_CLAY && mortar > MASONRY_MORTAR_DM) {
                first = 2.0;  // clay units in lightweight mortar
                other = 10.0;
            } else {
                first = kKindFirstEC6[kind];
                other = kKindSecondEC6[kind];
            }
        } else {
            first = kKindFirstEC6[kind];
            other = 15.0;
        }
    }
    if (second) *second = other;
    return first;
}

double Masonry_Partial_Factor(int situation, double value) {
    if (situation > 2) return value;
    if (situation < 0) return mode.nad ? mode.nad->gamma_m_masonry[3] : 1.0;  // serviceability
    return mode.nad ? mode.nad->gamma_m_masonry[situation] : kGammaDIN[situation];
}

double Masonry_Zeta(int index, double value) {
    if (!in(index, 3)) return value;
    if (Masonry_EC6_Mode() && !Masonry_Rules_Indicator()) return 1.0;
    return kZeta[index];
}

double Masonry_Kind_Coefficient(int kind) { return in(kind, MASONRY_KIND_COUNT) ? kKindCoefficient[kind] : 0.0; }

double Masonry_Unit_Weight(int density, int mortar) {
    if (!in(density, MASONRY_DENSITY_COUNT)) return 0.0;
    double w = kUnitWeight[density];
    // Thin-bed and lightweight mortar make light walls lighter by 1 kN/m³ (up to class "1.4").
    if (mortar >= MASONRY_MORTAR_DM && mortar <= MASONRY_MORTAR_LM36 && density <= 8) w -= 1.0;
    return w;
}

double Masonry_K0_Factor(double x) {
    if (!Masonry_EC6_Mode()) return 1.25;
    if (x > 0.001) return std::max(1.0, 1.0 / (3.0 * x + 0.7));
    return 1.0;
}

double Masonry_Table_Value(int row, int column) {
    if (row < 17 || row > 25 || column < 1 || column > 5) return 0.0;
    return kTableValue[row - 17][column - 1];
}

double Masonry_Table_Interpolate(double a, double b) {
    b = std::clamp(b, 1.0, 2.5);
    a = std::clamp(a, 240.0, 490.0);
    // A value just above a step still counts to the interval below it.
    const int col = b <= 1.501 ? 0 : (b <= 2.001 ? 1 : 2);
    const int row = a <= 300.001 ? 0 : (a <= 365.001 ? 1 : 2);
    double lower = 0.0, upper = 0.0, result = 0.0;
    Interpolate_In_Range(kInterpB[col], kInterp[row][col], kInterpB[col + 1], kInterp[row][col + 1], b, &lower);
    Interpolate_In_Range(kInterpB[col], kInterp[row + 1][col], kInterpB[col + 1], kInterp[row + 1][col + 1], b,
                         &upper);
    Interpolate_In_Range(kInterpA[row], lower, kInterpA[row + 1], upper, a, &result);
    return result;
}
