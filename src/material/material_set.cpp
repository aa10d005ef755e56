// Material set: allocation, clearing and copying of the concrete and steel entries, their validation
// against the rules of the chosen code, and the derivation of every design value (EN 1992-1-1 3.1.6,
// 3.2.7, 11.3) with the partial factors of the design situation.
#include "material/material_set.h"

#include <cstdio>
#include <cstring>

#include "annex/nad_ec2.h"
#include "annex/nad_norm.h"
#include "annex/nad_set.h"
#include "itools/tracked_alloc.h"
#include "material/concrete_grades.h"
#include "material/steel_grades.h"

namespace {

const char kSource[] = "material/stbmat";

// Densities of EN 1992-1-1 11.1.1: lightweight concrete lies between 800 and 2000 kg/m³; normal
// concrete is taken at 2200 kg/m³ (the reference density of the factor (ρ/2200)²).
constexpr double kDensityNormal = 2200.0;
constexpr double kDensityLightMax = 2000.0;
constexpr double kDensityLightMin = 800.0;

// Strength coefficient αcc where neither the code nor the annex gives one.
constexpr double kAlphaDefault = 0.85;


// Global safety factor γR of the nonlinear analysis (DIN 1045-1 8.5.1): 1.3 in the persistent and
// transient situation, 1.1 in the others.
constexpr double kGammaRPersistent = 1.3;
constexpr double kGammaROther = 1.1;

template <typename T>
T *alloc_array(int n) {
    if (n <= 0) return nullptr;
    return static_cast<T *>(Tracked_Calloc(kSource, __LINE__, "null", static_cast<std::size_t>(n), sizeof(T)));
}

void set_name(char (&dst)[24], const char *src) { std::snprintf(dst, sizeof dst, "%s", src ? src : ""); }

bool has_en_flag(const MaterialSet *s) { return s->en1992_1_1 != 0 || s->en1992_2 != 0; }

int concrete_count(const MaterialSet *s) { return s->concrete && s->n_concrete > 0 ? s->n_concrete : 0; }
int steel_count(const MaterialSet *s) { return s->steel && s->n_steel > 0 ? s->n_steel : 0; }


void clear_scalars(MaterialSet *s) {
    s->new_code = s->din_fb102 = s->oenorm = s->en1992_1_1 = s->en1992_2 = 0;
    s->situation = s->exposure_class = s->net_area = 0;
    s->gamma_c = s->gamma_s = 0.0;
    s->law = 0;
    s->modular_ratio = 0.0;
    s->global_factor_mode = 0;
    s->xd_limit = 0.0;
}

void validate_concrete(MaterialSet *s, ConcreteMaterial &c) {
    if (c.grade < 0) c.grade = 0;
    if (s->new_code == 0) {
        c.lightweight = 0;
        c.density = kDensityNormal;
        c.alpha = 1.0;
        if (c.grade > 4) c.grade = 1;  // " B25"
    } else if (s->oenorm) {
        c.alpha = 1.0;
        c.lightweight = 0;
        c.density = kDensityNormal;
        if (c.grade >= 31) c.grade = 22;                     // " Ö-B25"
        else if (c.grade >= 14 && c.grade <= 19) c.grade = 29;  // high-strength C grades: " Ö-B60"
    } else {
        if (c.grade >= 31) {
            c.grade = 7;  // " C20/25"
            c.lightweight = 0;
            c.density = kDensityNormal;
        } else if (c.density > kDensityNormal || s->din_fb102 || s->en1992_2) {
            c.lightweight = 0;  // no lightweight concrete above 2200 kg/m³ nor in the bridge rules
            c.density = kDensityNormal;
        } else if (c.density < kDensityLightMin) {
            c.lightweight = 1;
            c.density = kDensityLightMin;
        } else if (c.density <= kDensityLightMax) {
            c.lightweight = 1;
        } else if (c.lightweight) {
            c.density = kDensityLightMax;
        } else {
            c.density = kDensityNormal;
        }
        if (c.alpha < 0.001) {
            const NadEC2Params *nad = s->nad;
            if (s->en1992_1_1 && nad) c.alpha = c.lightweight ? nad->alpha_lcc : nad->alpha_cc;
            else if (s->en1992_2 && nad) c.alpha = nad->alpha_cc_bridge;
            else c.alpha = kAlphaDefault;
        }
    }
    if (c.n < 1.0) c.n = 1.0;
}

void validate_steel(MaterialSet *s, RebarMaterial &r) {
    if (r.index < 0) r.index = 0;
    if (s->new_code == 0) {
        if (r.index > 2) r.index = 2;  // " BSt 500"
        return;
    }
    if (s->oenorm) {
        if (r.index > Steel_User_Index) r.index = 12;              // " Ö-BSt 600"
        else if (r.index == Steel_Lattice_Girder) r.index = 11;  // " Ö-BSt 550"
    } else if (r.index > Steel_User_Index) {
        r.index = 3;  // " B500A    "
    }
    // Glass-fibre bars have no code factors: the set switches to user-defined factors.
    if (r.index == Steel_Glass_Fibre && (s->situation == 0 || s->situation == 1)) {
        s->situation = 2;
        s->gamma_s = 2.0;
    }
}

// Lightweight factor η1 of a table or user grade (EN 1992-1-1 11.3.1); the ÖNORM and DIN-Fachbericht
// 102 rules know no lightweight concrete, the entry becomes normal.
void set_eta1(const MaterialSet *s, ConcreteMaterial &c) {
    if (c.lightweight && !s->oenorm && !s->din_fb102) {
        c.eta1 = 0.4 + 0.6 * c.density / 2200.0;
    } else {
        c.eta1 = 1.0;
        c.lightweight = 0;
    }
}

void compute_concrete_new(const MaterialSet *s, MaterialCodeType type, ConcreteMaterial &c) {
    const int g = c.grade;
    if (g < Concrete_Old_Grade_Count) {
        set_name(c.name, Concrete_Grade_Name(g));
        c.fck = Concrete_Fck(1, g);
        c.lightweight = 0;
        c.fcd = c.fck * c.alpha / s->gamma_c;
        c.eps_c2 = -2.0;
        c.eps_cu2 = -3.5;
        c.n = 2.0;
        c.density = kDensityNormal;
        c.eta1 = 1.0;
        c.Ecm = Concrete_Ecm(MaterialCode_DIN1045_88, g, c.fck, kDensityNormal, nullptr);  // Eb
        c.fcm = c.fck >= 12.0 ? c.fck + 8.0 : c.fck;
        c.fctm = Concrete_Fctm(type, g, c.fck, kDensityNormal, 0.0);
    } else if (g < Concrete_User_Grade) {
        set_name(c.name, Concrete_Grade_Name(g));
        c.fck = Concrete_Fck(1, g);
        c.fcd = c.fck * c.alpha / s->gamma_c;
        c.eps_c2 = Concrete_Eps_c2(type, g, c.fck, c.density, &c.eps_cu2);
        c.n = Concrete_Exponent_n(type, g, c.fck);
        set_eta1(s, c);
        c.Ecm = Concrete_Ecm(type, g, c.fck, c.density, nullptr);
        c.fcm = Concrete_Fcm(type, c.fck, c.density);
        c.fctm = Concrete_Fctm(type, g, c.fck, c.density, 0.0);
    } else {
        // User grade: the caller's values stand; what is missing follows from its fck and density.
        set_name(c.name, "frei");
        set_eta1(s, c);
        if (c.Ecm < 0.001) c.Ecm = Concrete_Ecm(type, g, c.fck, c.density, nullptr);
        if (c.fctm < 0.001) c.fctm = Concrete_Fctm(type, g, c.fck, c.density, 0.0);
        if (c.fcm < 0.001) c.fcm = Concrete_Fcm(type, c.fck, c.density);
        if (c.n < 0.001) c.n = Concrete_Exponent_n(type, g, c.fck);
        if (c.fcd < 0.001) c.fcd = c.fck * c.alpha / s->gamma_c;
    }
    c.fctk_005 = 0.7 * c.fctm;  // EN 1992-1-1 Table 3.1: fctk,0.05 = 0.7·fctm
    c.law = 0;
}

// DIN 1045 (7.88): the old grades with their nominal strength βWN and design strength βR.
void compute_concrete_old(ConcreteMaterial &c) {
    const int g = c.grade;
    if (g >= 0 && g < Concrete_Old_Grade_Count) {
        static const double kBetaR[Concrete_Old_Grade_Count] = {10.5, 17.5, 23, 27, 30};
        set_name(c.name, Concrete_Grade_Name(g));
        c.fck = Concrete_Fck(0, g);
        c.fcd = kBetaR[g];
        c.eps_c2 = -2.0;
        c.eps_cu2 = -3.5;
        c.n = 2.0;
        c.density = kDensityNormal;
        c.eta1 = 1.0;
        c.lightweight = 0;
        c.Ecm = Concrete_Ecm(MaterialCode_DIN1045_88, g, c.fck, kDensityNormal, nullptr);
        c.fcm = Concrete_Fcm(MaterialCode_DIN1045_88, c.fck, kDensityNormal);
        c.fctm = Concrete_Fctm(MaterialCode_DIN1045_88, g, c.fck, kDensityNormal, 0.0);
    } else {
        // Not left by the validation; a user grade would take its missing values from the old rules.
        if (c.Ecm < 0.001) c.Ecm = Concrete_Ecm(MaterialCode_DIN1045_88, g, c.fck, c.density, nullptr);
        if (c.fctm < 0.001) c.fctm = Concrete_Fctm(MaterialCode_DIN1045_88, g, c.fck, c.density, 0.0);
        if (c.fcm < 0.001) c.fcm = Concrete_Fcm(MaterialCode_DIN1045_88, c.fck, c.density);
    }
    c.law = 0;
}

void compute_steel_values(const MaterialSet *s, RebarMaterial &r) {
    const int i = r.index;
    if (i >= 0 && i < Steel_Old_Count) {
        set_name(r.name, Steel_Grade_Name(i, 0));
        r.fyk = r.fy = r.ftk = Steel_Fyk(i);
        r.fyd = r.ftd = r.fy / s->gamma_s;
        r.Es = Steel_Es(i);
        r.eps_uk = 5.0;
    } else if (i < Steel_User_Index) {
        set_name(r.name, Steel_Grade_Name(i, 0));
        r.fyk = r.fy = Steel_Fyk(i);
        r.fyd = r.fy / s->gamma_s;
        r.Es = Steel_Es(i);
        if (i == Steel_Glass_Fibre) {  // linear-elastic to failure: the limit strain is fyd/Es
            r.ftk = r.fyk;
            r.eps_uk = 1000.0 * r.fyd / r.Es;
            r.ftd = r.fyd;
        } else if (i == Steel_Lattice_Girder) {
            r.ftk = r.fyk;
            r.eps_uk = 25.0;
            r.ftd = r.fyd;
        } else if (i >= Steel_Old_Count + Steel_Table_Count - Steel_Austrian_Count) {
            r.ftk = Steel_Ftk_Euk(i, r.fyk, &r.eps_uk);  // Austrian steels: the table's own values
            r.ftd = r.ftk / s->gamma_s;
        } else {
            // Class A and B steels alike: k = 1.05 and εuk = 25 ‰ for the design (EN 1992-1-1
            // 3.2.7 (2) with the annex's limit of the design strain), whatever the class allows.
            r.eps_uk = 25.0;
            r.ftk = 1.05 * r.fyk;
            r.ftd = r.ftk / s->gamma_s;
        }
    } else {
        set_name(r.name, "frei");
        if (r.Es < 0.001) r.Es = 200000.0;
        if (r.fyk < 0.001 || r.fyk > r.fy) r.fyk = r.fy;
        if (r.ftk < 0.001) r.ftk = r.fy;
        if (r.eps_ud > r.eps_uk) r.eps_uk = r.eps_ud;
        r.fyd = r.fy / s->gamma_s;
        r.ftd = r.ftk / s->gamma_s;
    }
}

}  // namespace

int MaterialSet_Alloc(MaterialSet *set, int n_concrete, int n_steel) {
    if (!set) return 1;
    MaterialSet_Free(set);
    if (n_concrete < 0) n_concrete = 0;
    if (n_steel < 0) n_steel = 0;
    set->concrete = alloc_array<ConcreteMaterial>(n_concrete);
    set->steel = alloc_array<RebarMaterial>(n_steel);
    set->nad = alloc_array<NadEC2Params>(1);
    // Counts describe only what is attached, so that a failed allocation leaves a usable set.
    set->n_concrete = set->concrete ? n_concrete : 0;
    set->n_steel = set->steel ? n_steel : 0;
    const bool failed = (n_concrete > 0 && !set->concrete) || (n_steel > 0 && !set->steel) || !set->nad;
    if (set->nad) Init_NAD_EC2_ByCode(MaterialCode_DIN1045_1, set->nad);
    MaterialSet_Clear(set);
    return failed ? 1 : 0;
}

void MaterialSet_Free(MaterialSet *set) {
    if (!set) return;
    Tracked_Free(kSource, __LINE__, "null", set->concrete);
    Tracked_Free(kSource, __LINE__, "null", set->steel);
    Tracked_Free(kSource, __LINE__, "null", set->nad);
    set->concrete = nullptr;
    set->steel = nullptr;
    set->nad = nullptr;
    set->n_concrete = set->n_steel = 0;
}

void MaterialSet_Clear(MaterialSet *set) {
    if (!set) return;
    clear_scalars(set);
    for (int i = 0; i < concrete_count(set); ++i) set->concrete[i] = ConcreteMaterial{};
    for (int i = 0; i < steel_count(set); ++i) set->steel[i] = RebarMaterial{};
}

void MaterialSet_Init(MaterialSet *set) {
    if (!set) return;
    set->n_concrete = set->n_steel = 0;
    set->concrete = nullptr;
    set->steel = nullptr;
    set->nad = nullptr;
    clear_scalars(set);
}

void RebarMaterial_Copy(const RebarMaterial *src, RebarMaterial *dst) {
    if (!src || !dst || src == dst) return;
    *dst = *src;
    dst->name[sizeof dst->name - 1] = '\0';
}

void MaterialSet_Copy(const MaterialSet *src, MaterialSet *dst) {
    if (!src || !dst || src == dst) return;
    if (MaterialSet_Alloc(dst, concrete_count(src), steel_count(src)) != 0) return;
    dst->new_code = src->new_code;
    dst->din_fb102 = src->din_fb102;
    dst->oenorm = src->oenorm;
    dst->en1992_1_1 = src->en1992_1_1;
    dst->en1992_2 = src->en1992_2;
    dst->situation = src->situation;
    dst->exposure_class = src->exposure_class;
    dst->net_area = src->net_area;
    dst->gamma_c = src->gamma_c;
    dst->gamma_s = src->gamma_s;
    dst->law = src->law;
    dst->modular_ratio = src->modular_ratio;
    dst->global_factor_mode = src->global_factor_mode;
    dst->xd_limit = src->xd_limit;
    for (int i = 0; i < dst->n_concrete; ++i) {
        dst->concrete[i] = src->concrete[i];
        dst->concrete[i].name[sizeof dst->concrete[i].name - 1] = '\0';
    }
    for (int i = 0; i < dst->n_steel; ++i) RebarMaterial_Copy(&src->steel[i], &dst->steel[i]);
    if (src->nad) Copy_NAD_EC2(dst->nad, src->nad);
}

int MaterialSet_Validate(MaterialSet *set) {
    if (!set) return 0;
    if (set->new_code != 0) {
        if (set->din_fb102) Set_Norm_Edition(0);  // DIN-Fachbericht 102 goes with DIN 1045-1 (8.08)
    }
    if (set->new_code > 0) {
        set->new_code = 1;
        const bool annex = has_en_flag(set) && set->nad;
        if (set->gamma_c < 0.001) set->gamma_c = annex ? set->nad->gamma_c_sls : 1.0;
        if (set->gamma_s < 0.001) set->gamma_s = annex ? set->nad->gamma_s_sls : 1.0;
    } else {
        set->new_code = set->din_fb102 = set->oenorm = set->en1992_1_1 = set->en1992_2 = 0;
        set->gamma_c = set->gamma_s = 1.0;
    }
    for (int i = 0; i < concrete_count(set); ++i) validate_concrete(set, set->concrete[i]);
    for (int i = 0; i < steel_count(set); ++i) validate_steel(set, set->steel[i]);
    return 0;
}

int MaterialSet_Compute(MaterialSet *set, int take_active_annex) {
    if (!set || !set->nad) return 2;
    if ((set->n_concrete > 0 && !set->concrete) || (set->n_steel > 0 && !set->steel)) return 2;

    // 1. The annex record: the active set's for the EN rules, the national defaults otherwise.
    if (set->new_code > 0 && has_en_flag(set)) {
        // The active set is never missing: its getter activates the default set when none is.
        if (take_active_annex == 1) Copy_NAD_EC2(set->nad, Get_NAD_EC2_Params());
    } else {
        Init_NAD_EC2_ByCode(MaterialCode_DIN1045_1, set->nad);
    }
    MaterialSet_Validate(set);
    const MaterialCodeType type = MaterialSet_Code_Type(set);
    const bool new_code = set->new_code != 0;
    const int nc = concrete_count(set), ns = steel_count(set);

    // 2., 3. Concrete entries.
    for (int i = 0; i < nc; ++i) {
        if (new_code) compute_concrete_new(set, type, set->concrete[i]);
        else compute_concrete_old(set->concrete[i]);
    }

    // 4. Steel entries with their design limit strain εud.
    int result = 0;
    for (int i = 0; i < ns; ++i) {
        RebarMaterial &r = set->steel[i];
        compute_steel_values(set, r);
        if (!new_code) {
            r.eps_ud = 3.0;  // DIN 1045 (7.88): the strain plane ends at 3 ‰ in the steel
        } else {
            // εud from the limit of the compression zone: the strain of a bar at depth d when the
            // concrete reaches εcu2 at the top and the neutral axis lies at ξ·d; without a limit
            // the yield strain fyd/Es.
            const double xi = set->xd_limit;
            if (xi < 0.001 || nc == 0) r.eps_ud = 1000.0 * r.fyd / r.Es;
            else if (xi > 0.999) r.eps_ud = 0.0;
            else r.eps_ud = (1.0 - 1.0 / xi) * set->concrete[0].eps_cu2;
            if (r.eps_ud > r.eps_uk) {
                if (r.eps_ud > r.eps_uk + 0.001) result = 1;
                r.eps_ud = r.eps_uk;
            }
        }
        r.reserved_1 = 0.0;
    }

    // 5. x/d of the ultimate strain plane through εcu2 and the bottom bars' εud.
    if (!new_code) {
        set->xd_limit = 0.0;
    } else if (nc > 0 && ns > 0) {
        const double cu2 = set->concrete[0].eps_cu2;
        const RebarMaterial &r = set->steel[MaterialSet_Steel_Bottom];
        if (set->xd_limit < 0.001 || r.eps_ud == r.eps_uk) {
            const double den = cu2 - r.eps_ud;
            set->xd_limit = den != 0.0 ? cu2 / den : 0.0;  // no strains at all: no compression zone
        }
        if (set->xd_limit > 0.999) set->xd_limit = 1.0;
    }

    // 6. Global-factor mode: one factor γR on the resistance, the characteristic values rescaled so
    // that the design values stay.
    if (new_code && set->global_factor_mode && set->gamma_c > 1.01) {
        const double gR = set->situation != 0 ? kGammaROther : kGammaRPersistent;
        const double q = gR / set->gamma_c, r = gR / set->gamma_s;
        for (int i = 0; i < nc; ++i) {
            ConcreteMaterial &c = set->concrete[i];
            c.fck *= q;
            c.eps_c2 = Concrete_Eps_c1(type, c.grade, c.fck, c.density, &c.eps_cu2);
            c.fctm *= q;
            c.fcm *= q;
            c.Ecm *= q;
            c.fcd = c.fck * c.alpha / gR;
        }
        for (int i = 0; i < ns; ++i) {
            RebarMaterial &s = set->steel[i];
            s.fy *= r;
            s.ftk *= r;
            s.fyd = s.fy / gR;
            s.ftd = s.ftk / gR;
        }
        set->gamma_c = set->gamma_s = gR;
    }
    return result;
}

int MaterialSet_Set_User_Values(MaterialSet *set, int which, int index, double x1, double x2,
                                double x3, double x4, double x5, double x6, double x7) {
    if (!set) return which;
    if (which == 1) {
        if (index < 0 || index >= steel_count(set)) return which;
        RebarMaterial &r = set->steel[index];
        r.fyk = r.fy = x1;
        r.ftk = x2;
        r.eps_uk = x4;
        r.Es = x5;
        r.fyd = r.ftd = 0.0;
        r.reserved_1 = 0.0;
    } else if (which == 0) {
        if (concrete_count(set) < 1) return which;
        ConcreteMaterial &c = set->concrete[0];
        c.fck = x1;
        c.alpha = x1 != 0.0 ? x2 / x1 : 0.0;  // fcd·γc/fck; without fck the code's αcc is taken
        c.eps_c2 = x3;
        c.eps_cu2 = x4;
        c.n = x5;
        c.Ecm = x6;
        c.fctm = x7;
        c.fcd = c.fcm = 0.0;
    }
    return which;
}

MaterialCodeType MaterialSet_Code_Type(const MaterialSet *s) {
    if (s->new_code == 0) return MaterialCode_DIN1045_88;
    if (has_en_flag(s)) return MaterialCode_EN1992_1_1;
    if (s->oenorm) return MaterialCode_OENORM;
    return MaterialCode_DIN1045_1;
}
