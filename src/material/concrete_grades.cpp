// Concrete grades: the grade tables (EN 1992-1-1 Table 3.1, DIN 1045-1, ÖNORM B 4700, DIN 1045 (7.88))
// and the getters that derive strengths, moduli, limit strains and names from them.
#include "material/concrete_grades.h"

#include <cmath>
#include <cstdio>

#include "zqhost/cp850.h"

namespace {

// One row per table grade: grade index = row + 5. Rows 0-14 the C grades, 15-24 the Austrian grades.
constexpr int kTableRows = 25;

struct GradeRow {
    const char *name;
    double fck, fck_cube, fctm, eps_c2, eps_cu2, n, eps_c1, eps_cu1, eps_c3, Ecm_tab;
};

// Strains in per mille as stored (negative); Ecm_tab is the tabulated modulus used by ÖNORM only.
const GradeRow kGrades[kTableRows] = {
    {" C12/15", 12, 15, 1.6, -2.0, -3.5, 2.0, -1.8, -3.5, -1.35, 21800},
    {" C16/20", 16, 20, 1.9, -2.0, -3.5, 2.0, -1.9, -3.5, -1.35, 23400},
    {" C20/25", 20, 25, 2.2, -2.0, -3.5, 2.0, -2.1, -3.5, -1.35, 24900},
    {" C25/30", 25, 30, 2.6, -2.0, -3.5, 2.0, -2.2, -3.5, -1.35, 26700},
    {" C30/37", 30, 37, 2.9, -2.0, -3.5, 2.0, -2.3, -3.5, -1.35, 28300},
    {" C35/45", 35, 45, 3.2, -2.0, -3.5, 2.0, -2.4, -3.5, -1.35, 29900},
    {" C40/50", 40, 50, 3.5, -2.0, -3.5, 2.0, -2.5, -3.5, -1.35, 31400},
    {" C45/55", 45, 55, 3.8, -2.0, -3.5, 2.0, -2.55, -3.5, -1.35, 32800},
    {" C50/60", 50, 60, 4.1, -2.0, -3.5, 2.0, -2.6, -3.5, -1.35, 34300},
    {" C55/67", 55, 67, 4.2, -2.03, -3.1, 2.0, -2.65, -3.4, -1.35, 35700},
    {" C60/75", 60, 75, 4.4, -2.06, -2.7, 1.9, -2.7, -3.3, -1.4, 37000},
    {" C70/85", 70, 85, 4.6, -2.1, -2.5, 1.8, -2.8, -3.2, -1.5, 39700},
    {" C80/95", 80, 95, 4.8, -2.14, -2.4, 1.7, -2.9, -3.1, -1.6, 42300},
    {" C90/105", 90, 105, 5.0, -2.17, -2.3, 1.6, -2.95, -3.0, -1.65, 43800},
    {" C100/115", 100, 115, 5.2, -2.2, -2.2, 1.55, -3.0, -3.0, -1.7, 45200},
    {" Ö-B15"_cp, 11.3, 15, 1.6, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 26000},
    {" Ö-B20"_cp, 15.0, 20, 1.9, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 27500},
    {" Ö-B25"_cp, 18.8, 25, 2.2, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 29000},
    {" Ö-B30"_cp, 22.5, 30, 2.6, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 30500},
    {" Ö-C30/37"_cp, 27.8, 37, 2.9, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 32000},
    {" Ö-B40"_cp, 30.0, 40, 3.0, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 32500},
    {" Ö-C35/45"_cp, 33.8, 45, 3.3, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 34000},
    {" Ö-B50"_cp, 37.5, 50, 3.5, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 35000},
    {" Ö-C45/55"_cp, 41.3, 55, 3.8, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 36000},
    {" Ö-B60"_cp, 45.0, 60, 4.1, -2.0, -3.5, 2.0, -2.0, -3.5, -2.0, 37000},
};

// Old grades of DIN 1045 (7.88), grade index 0-4: the fck of EN 1992 they correspond to, the nominal
// strength βWN, the modulus Eb and the design strength βR of the parabola-rectangle law.
struct OldGrade {
    const char *name;
    double fck_equiv, beta_wn, Eb, beta_r;
};
const OldGrade kOldGrades[Concrete_Old_Grade_Count] = {
    {" B15", 12, 15, 26000, 10.5},
    {" B25", 20, 25, 30000, 17.5},
    {" B35", 28, 35, 34000, 23},
    {" B45", 33, 45, 37000, 27},
    {" B55", 36, 55, 39000, 30},
};

// Design shear stress τ of the Austrian grades (grade index 20-29), MN/m².
const double kAustrianTau[Concrete_Austrian_Grade_Count] = {0.18, 0.22, 0.24, 0.26, 0.27,
                                                             0.28, 0.30, 0.31, 0.32, 0.33};

const char *const kLightweightNames[Concrete_Lightweight_Grade_Count] = {
    " LC12/13", " LC16/18", " LC20/22", " LC25/28", " LC30/33", " LC35/38", " LC40/44",
    " LC45/50", " LC50/55", " LC55/60", " LC60/66", " LC70/77", " LC80/88"};

// Rows 0-23 take part in the search for a user strength; the last Austrian row never matches.
constexpr int kSearchRows = 24;
constexpr int kNoRow = 24;

// Density below which a concrete counts as lightweight (EN 1992-1-1 11.1.1: at most 2000 kg/m³).
bool is_lightweight(double density) { return density < 2001.0; }

// η1 = 0.4 + 0.6·ρ/2200 (EN 1992-1-1 11.3.1), written with the stored factor 0.6/2200.
double eta1(double density) { return 0.4 + 0.00027272727272727274 * density; }

bool is_old(int idx) { return idx >= 0 && idx < Concrete_Old_Grade_Count; }
bool is_table(int idx) { return idx >= 5 && idx < 5 + kTableRows; }
bool is_en_formula(MaterialCodeType type) { return type == 4 || type < 0; }

// Mean strength for the moduli: fck + 8, the strength itself below 12 MN/m².
double fcm_plus8(double fck) { return fck >= 12.0 ? fck + 8.0 : fck; }

// x^e for x > 0, else 0 (a strength of zero or less has no power).
double pos_pow(double x, double e) { return x > 0.0 ? std::pow(x, e) : 0.0; }

// The table row of a grade index, or the row matching a user strength; -1 for none.
int row_of(int idx, double fck) {
    if (is_table(idx)) return idx - 5;
    if (idx >= Concrete_User_Grade) {
        const int r = Grade_Row_For_Fck(fck);
        return r < kNoRow ? r : -1;
    }
    return -1;
}

char g_name[32];

}  // namespace

int Grade_Row_For_Fck(double fck) {
    for (int r = 0; r < kSearchRows; ++r)
        if (std::fabs(kGrades[r].fck - fck) < 0.001) return r;
    for (int r = 0; r < kSearchRows; ++r)
        if (fck < kGrades[r].fck + 0.1) return r;
    return kNoRow;
}

double Concrete_Fck(int flag, int idx) {
    if (flag != 0) {
        if (is_old(idx)) return kOldGrades[idx].fck_equiv;
        if (is_table(idx)) return kGrades[idx - 5].fck;
        return 0.0;
    }
    return is_old(idx) ? kOldGrades[idx].beta_wn : 0.0;
}

double Concrete_Fck_Cube(int idx) { return is_table(idx) ? kGrades[idx - 5].fck_cube : 0.0; }

double Concrete_Fcm(MaterialCodeType type, double fck, double density) {
    if (fck < 12.0) return fck;
    if (type == 0) return fck + 5.0;
    // Lightweight concrete below LC20/22: the mean strength rises from fck + 5 to fck + 8 along a
    // parabola, meeting fck + 8 at fck 20 without a jump.
    if (is_lightweight(density) && is_en_formula(type) && fck < 20.0)
        return fck + (fck - 12.0) * ((fck - 12.0) / 32.0 + 1.0 / 8.0) + 5.0;
    return fck + 8.0;
}

double Concrete_Ecm(MaterialCodeType type, int idx, double fck, double density, double *Ec) {
    const double c = (density / 2200.0) * (density / 2200.0);  // EN 1992-1-1 11.3.2: (ρ/2200)²
    const double f = fcm_plus8(fck);
    double ecm = 0.0, e0 = 0.0;
    if (is_en_formula(type)) {
        ecm = c * 22000.0 * pos_pow(f / 10.0, 0.3);  // EN 1992-1-1 Table 3.1
        e0 = 1.05 * ecm;                             // tangent modulus Ec = 1.05·Ecm (3.1.5)
    } else if (type == 0) {
        if (is_old(idx)) ecm = e0 = kOldGrades[idx].Eb;
    } else if (type == 3) {
        if (is_old(idx)) ecm = kOldGrades[idx].Eb;
        else if (is_table(idx)) ecm = kGrades[idx - 5].Ecm_tab;
        else ecm = 22000.0 * pos_pow(f / 10.0, 0.3);
        e0 = ecm;
    } else {
        e0 = c * 9500.0 * std::cbrt(f);  // DIN 1045-1 (9.1.3): Ec0m = 9500·fcm^(1/3)
        ecm = e0;
        if (type == 1) {
            double alpha_i = 1.0;
            if (f < 0.0) alpha_i = 0.8;
            else if (f <= 87.99999999999997) alpha_i = 0.8 + f / 440.0;
            ecm = alpha_i * e0;
        }
    }
    if (Ec) *Ec = e0;
    return ecm;
}

double Concrete_Ec0(MaterialCodeType type, int idx, double fck, double density) {
    if (type == 0 || type == 3) {
        double e0 = 0.0;
        Concrete_Ecm(type, idx, fck, density, &e0);
        return e0;
    }
    const double c = (density / 2200.0) * (density / 2200.0);
    const double f = fcm_plus8(fck);
    if (is_en_formula(type)) return c * 23100.0 * pos_pow(f / 10.0, 0.3);  // 1.05·22000
    return c * 9500.0 * std::cbrt(f);
}

double Concrete_Secant_Ratio(MaterialCodeType type, double fcm) {
    if (type == 1) {
        if (fcm / 440.0 < 0.0) return 0.8;
        if (fcm > 88.0) return 1.0;
        return 0.8 + fcm / 440.0;
    }
    if (type == 4) return 0.9523809523809523;  // 1/1.05
    return 1.0;
}

double Concrete_K_Factor(MaterialCodeType type, double fcm, double Ecm, double eps_c1) {
    double E = Ecm, b = 1.0;
    if (type == 1) {
        if (fcm / 440.0 < 0.0) {
            E = 1.25 * Ecm;
            b = 1.25;
        } else if (fcm > 88.0) {
            b = 1.0;
        } else {
            const double alpha_i = 0.8 + fcm / 440.0;
            E = Ecm / alpha_i;
            b = 1.0 / alpha_i;
        }
    } else if (type == 4) {
        E = 1.05 * Ecm;
        b = 1.05;
    }
    if (fcm == 0.0) return b;  // no strength: k has no value, keep the lower bound
    const double k = -eps_c1 * E / fcm * 0.001;  // EN 1992-1-1 (3.14): k = 1.05·Ecm·|εc1|/fcm
    return k > b ? k : b;
}

double Concrete_Fctm(MaterialCodeType type, int idx, double fck, double density, double fallback) {
    double f;
    // EN 1992-1-1 Table 3.1: 0.30·fck^(2/3) up to C50/60, 2.12·ln(1 + fcm/10) above.
    const auto formula = [&] {
        return fck < 54.9 ? 0.30 * pos_pow(fck, 2.0 / 3.0) : 2.12 * std::log(1.0 + (fck + 8.0) / 10.0);
    };
    if (type == 0) {
        f = is_old(idx) ? 0.25 * std::pow(kOldGrades[idx].beta_wn, 2.0 / 3.0) : fallback;
    } else if (type == 3) {
        if (is_old(idx)) f = 0.25 * std::pow(kOldGrades[idx].beta_wn, 2.0 / 3.0);
        else if (is_table(idx)) f = kGrades[idx - 5].fctm;
        else f = formula();
    } else {
        f = formula();
    }
    if (is_lightweight(density)) f *= eta1(density);  // EN 1992-1-1 (11.1)
    return f;
}

double Bond_Strength_Basis(MaterialCodeType type, int idx, double fck, double density, double fallback) {
    return 1.575 * Concrete_Fctm(type, idx, fck, density, fallback);
}

double Concrete_Exponent_n(MaterialCodeType type, int idx, double fck) {
    if (type == 0) return 2.0;
    if (is_en_formula(type)) {
        if (fck > 50.0) {
            const double t = (90.0 - fck) / 100.0;
            return 1.4 + 23.4 * t * t * t * t;
        }
        return 2.0;
    }
    const int r = row_of(idx, fck);
    return r >= 0 ? kGrades[r].n : 2.0;
}

double Concrete_Eps_c2(MaterialCodeType type, int idx, double fck, double density, double *eps_cu2) {
    double c2 = -2.0, cu2 = -3.5;
    if (type == 0) {
        // fixed strains of DIN 1045 (7.88)
    } else if (is_en_formula(type)) {
        double e2 = 2.0, u2 = 3.5;
        if (fck > 50.0) {
            const double t = std::pow(fck - 50.0, 0.53);
            e2 = t > 7.058823529411765 ? 2.6 : 2.0 + 0.085 * t;  // capped where 0.085·t reaches 0.6
            const double q = (90.0 - fck) / 100.0;
            u2 = 2.6 + 35.0 * q * q * q * q;
        }
        if (is_lightweight(density)) u2 *= eta1(density);  // εlcu2 = η1·εcu2 (11.3.5)
        if (u2 < e2) u2 = e2;
        c2 = -e2;
        cu2 = -u2;
    } else {
        const int r = row_of(idx, fck);
        if (r >= 0) {
            c2 = kGrades[r].eps_c2;
            cu2 = kGrades[r].eps_cu2;
        }
        if (is_lightweight(density) && -cu2 > 3.5 * eta1(density)) cu2 = -3.5 * eta1(density);
    }
    if (eps_cu2) *eps_cu2 = cu2;
    return c2;
}

double Concrete_Eps_c3(MaterialCodeType type, int idx, double fck, double density, double *eps_cu3) {
    double c3, cu3;
    if (type == 0) {
        c3 = -1.35;
        cu3 = -3.5;
    } else if (is_en_formula(type)) {
        double e3 = 1.75, u3 = 3.5;
        if (fck > 50.0) {
            e3 = fck > 97.27272727272725 ? 2.4 : 1.75 + 0.01375 * (fck - 50.0);
            u3 = 2.6;
        }
        if (is_lightweight(density)) u3 *= eta1(density);
        if (u3 < e3) u3 = e3;
        c3 = -e3;
        cu3 = -u3;
    } else {
        if (is_old(idx)) {
            c3 = -1.35;
            cu3 = -3.5;
        } else {
            const int r = row_of(idx, fck);
            if (r >= 0) {
                c3 = kGrades[r].eps_c3;
                cu3 = kGrades[r].eps_cu2;  // the tables give εcu3 = εcu2
            } else {
                c3 = -2.0;
                cu3 = -3.5;
            }
        }
        if (is_lightweight(density) && -cu3 > 3.5 * eta1(density)) cu3 = -3.5 * eta1(density);
    }
    if (eps_cu3) *eps_cu3 = cu3;
    return c3;
}

double Concrete_Eps_c1(MaterialCodeType type, int idx, double fck, double density, double *eps_cu1) {
    double c1 = -2.0, cu1 = -3.5;
    if (type == 0) {
        // fixed strains of DIN 1045 (7.88)
    } else if (is_lightweight(density)) {
        // Lightweight concrete (EN 1992-1-1 11.3.5): the peak strain is taken as the secant strain
        // fcm/Ecm, and the law ends at its peak.
        const MaterialCodeType t = type < 0 ? 4 : type;
        const double fcm = t == 4 ? Concrete_Fcm(4, fck, density) : fcm_plus8(fck);
        const double ecm = Concrete_Ecm(t, idx, fck, density, nullptr);
        if (ecm > 0.0) {  // no modulus (density 0): keep the normal-concrete strains
            c1 = -1000.0 * fcm / ecm;
            cu1 = c1;
        }
    } else if (is_en_formula(type)) {
        const double fcm = fcm_plus8(fck);
        const double t = pos_pow(fcm, 0.31);
        c1 = t > 4.0 ? -2.8 : -0.7 * t;  // EN 1992-1-1 Table 3.1: εc1 = 0.7·fcm^0.31 ≤ 2.8
        if (fck > 50.0) {
            const double q = (98.0 - fcm) / 100.0;
            cu1 = -(2.8 + 27.0 * q * q * q * q);
        }
    } else {
        const int r = row_of(idx, fck);
        if (r >= 0) {
            c1 = kGrades[r].eps_c1;
            cu1 = kGrades[r].eps_cu1;
        }
    }
    if (eps_cu1) *eps_cu1 = cu1;
    return c1;
}

double Shear_Stress_Tau(int idx, double fck) {
    if (idx >= 20 && idx < 30) return kAustrianTau[idx - 20];
    return 0.09 * std::cbrt(fck);
}

double Concrete_Xd_Limit(const MaterialSet *set, double value) {
    if (!set || set->new_code == 0 || set->n_concrete < 1 || !set->concrete) return value;
    const ConcreteMaterial &c = set->concrete[0];
    const bool reduced = c.fck >= 54.9 || is_lightweight(c.density);
    double limit;
    if (set->en1992_2) limit = reduced ? 0.23 : 0.3;
    else limit = reduced ? 0.35 : 0.45;  // EN 1992-1-1 5.6.3 (2)
    return (value < 0.001 || value > limit) ? limit : value;
}

int Old_Grade_For_Strength(double beta_wn) {
    const double nominal[4] = {15, 25, 35, 45};
    for (int i = 0; i < 4; ++i)
        if (std::fabs(beta_wn - nominal[i]) < 0.001) return i;
    if (beta_wn < 15.1) return 0;
    if (beta_wn < 25.1) return 1;
    if (beta_wn < 35.1) return 2;
    if (beta_wn < 45.1) return 3;
    return 4;
}

const char *Concrete_Grade_Name(int idx) {
    const char *s = "";
    if (is_old(idx)) s = kOldGrades[idx].name;
    else if (is_table(idx)) s = kGrades[idx - 5].name;
    else if (idx == Concrete_User_Grade) s = "frei";
    std::snprintf(g_name, sizeof g_name, "%s", s);
    return g_name;
}

const char *Lightweight_Grade_Name(int idx) {
    const int n = idx - 4;  // the n-th lightweight name belongs to grade index 4 + n
    return (n >= 1 && n <= Concrete_Lightweight_Grade_Count) ? kLightweightNames[n - 1] : "";
}

double Exp_Saturation_Value(double x) { return 40000.0 * (1.0 - std::exp(-x / 2.7)); }

double Old_Rules_Factor(int a, int flag) {
    if (a == 0) return 2.6749687014126984;
    return flag != 0 ? 2.5 : 3.0;
}

double Percent_Or_Default(int flag, int flag2, double x) {
    const double v = flag2 != 0 ? x / 100.0 : 24.0;
    return flag != 0 ? v : v + 1.0;
}
