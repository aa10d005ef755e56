// Material set for other stress-strain laws: snapshot of the material values, the concrete law
// switched to parabola-rectangle (EN 1992-1-1 3.1.7), nonlinear (3.1.5) or linear, with other partial
// factors and with creep (φ) and shrinkage (εcs) applied; restoring the snapshot.
#include "material/other_laws.h"

#include <algorithm>
#include <cmath>

#include "annex/nad_ec2.h"
#include "itools/tracked_alloc.h"
#include "material/concrete_grades.h"
#include "material/material_set.h"
#include "material/steel_grades.h"

namespace {

const char kSource[] = "material/stbmat";

// Laws of the set's law field.
enum {
    kLawParabola = 0,
    kLawNonlinear = 1,
    kLawLinearEcm = 2,
    kLawLinearRatio = 3,
    kLawAsIs = 4
};

// Below this a factor, modulus or ratio counts as not given (as in the material set's validation).
constexpr double kNotGiven = 0.001;

// The B500B of the service-state laws: its class B ductility, ftk/fyk = 1.08 and εuk = 50 ‰
// (EN 1992-1-1 Annex C, Table C.1), in place of the design values k = 1.05, εuk = 25 ‰.
constexpr int kSteelB500B = 4;
constexpr double kB500BRatio = 1.08;
constexpr double kB500BEpsUk = 50.0;

struct ConcreteSnap {
    int grade, law;
    double fck, alpha, eps_c2, eps_cu2, n, Ecm, density, fctm, fcm;
    double fcd, eps_offset;  // changed by the switch too, so they go back as well
};

struct SteelSnap {
    int index;
    double fy, fyk, ftk, reserved_1, eps_uk, eps_ud, Es;
    double fyd, ftd;
};

struct {
    bool held = false;
    const MaterialSet *set = nullptr;  // the set the snapshot belongs to
    int n_steel = 0;
    bool with_concrete = false;
    ConcreteSnap concrete{};
    SteelSnap *steel = nullptr;        // n_steel records
    double gamma_c = 0.0, gamma_s = 0.0;
    double xd_limit = 0.0;             // the x/d ratio the design limit strains εud come from
} S;

int steel_count(const MaterialSet *s) { return s->steel && s->n_steel > 0 ? s->n_steel : 0; }
bool has_concrete(const MaterialSet *s) { return s->concrete && s->n_concrete > 0; }
bool has_en_flag(const MaterialSet *s) { return s->en1992_1_1 != 0 || s->en1992_2 != 0; }


void drop_snapshot() {
    Tracked_Free(kSource, __LINE__, "null", S.steel);
    S.steel = nullptr;
    S.held = false;
    S.set = nullptr;
    S.n_steel = 0;
}

void take_snapshot(const MaterialSet *set) {
    S.with_concrete = has_concrete(set);
    if (S.with_concrete) {
        const ConcreteMaterial &c = set->concrete[0];
        S.concrete = {c.grade, c.law, c.fck, c.alpha, c.eps_c2, c.eps_cu2, c.n, c.Ecm, c.density,
                      c.fctm, c.fcm, c.fcd, c.eps_offset};
    }
    for (int i = 0; i < S.n_steel; ++i) {
        const RebarMaterial &r = set->steel[i];
        S.steel[i] = {r.index, r.fy, r.fyk, r.ftk, r.reserved_1, r.eps_uk, r.eps_ud, r.Es, r.fyd, r.ftd};
    }
    S.gamma_c = set->gamma_c;
    S.gamma_s = set->gamma_s;
    S.xd_limit = set->xd_limit;
}

void put_back(MaterialSet *set) {
    if (S.with_concrete && has_concrete(set)) {
        ConcreteMaterial &c = set->concrete[0];
        const ConcreteSnap &k = S.concrete;
        c.grade = k.grade;
        c.law = k.law;
        c.fck = k.fck;
        c.alpha = k.alpha;
        c.eps_c2 = k.eps_c2;
        c.eps_cu2 = k.eps_cu2;
        c.n = k.n;
        c.Ecm = k.Ecm;
        c.density = k.density;
        c.fctm = k.fctm;
        c.fcm = k.fcm;
        c.fcd = k.fcd;
        c.eps_offset = k.eps_offset;
    }
    for (int i = 0; i < S.n_steel; ++i) {
        RebarMaterial &r = set->steel[i];
        const SteelSnap &k = S.steel[i];
        r.index = k.index;
        r.fy = k.fy;
        r.fyk = k.fyk;
        r.ftk = k.ftk;
        r.reserved_1 = k.reserved_1;
        r.eps_uk = k.eps_uk;
        r.eps_ud = k.eps_ud;
        r.Es = k.Es;
        r.fyd = k.fyd;
        r.ftd = k.ftd;
    }
    set->gamma_c = S.gamma_c;
    set->gamma_s = S.gamma_s;
    set->xd_limit = S.xd_limit;  // a computation of the switched set may have changed it
}

// The first concrete entry rewritten for law 0-3 with the factor gc, then creep and shrinkage.
void switch_concrete(MaterialSet *set, int law, double gc) {
    ConcreteMaterial &c = set->concrete[0];
    const MaterialCodeType type = MaterialSet_Code_Type(set);
    switch (law) {
    case kLawParabola:
        c.fcd = c.alpha * c.fck / gc;
        c.Ecm /= gc;
        c.fctm /= gc;
        c.law = 0;
        break;
    case kLawNonlinear: {
        // EN 1992-1-1 (3.14): the mean strength is the peak of the curve; k = 1.05·Ecm·|εc1|/fcm
        // follows from the unfactored values (the factor cancels in the ratio).
        if (c.grade < Concrete_User_Grade) c.eps_c2 = Concrete_Eps_c1(type, c.grade, c.fck, c.density, &c.eps_cu2);
        c.n = Concrete_K_Factor(type, c.fcm, c.Ecm, c.eps_c2);
        c.fcd = c.fcm / gc;
        c.Ecm /= gc;
        c.fctm /= gc;
        c.law = 1;
        break;
    }
    default: {  // linear up to fcd, with Ecm or with Es/(n·γc) of the first steel
        c.fcd = c.alpha * c.fck / gc;
        double E = 0.0;
        if (law == kLawLinearEcm) {
            if (c.Ecm >= kNotGiven) E = c.Ecm / gc;
        } else if (set->modular_ratio >= kNotGiven && steel_count(set) > 0 && set->steel[0].Es >= kNotGiven) {
            E = set->steel[0].Es / (set->modular_ratio * gc);
        }
        if (E <= 0.0) {
            // No modulus: the line of the bilinear law, reaching fcd at εc3 (EN 1992-1-1 3.1.7 (2));
            // strains in per mille, hence the 1000.
            const double eps_c3 = Concrete_Eps_c3(type, c.grade, c.fck, c.density, &c.eps_cu2);
            c.eps_c2 = eps_c3;
            E = eps_c3 != 0.0 ? 1000.0 * c.fcd / std::fabs(eps_c3) : 0.0;
        }
        // The strain at which the line reaches fcd, not beyond the ultimate strain.
        if (E > 0.0) c.eps_c2 = std::max(c.eps_cu2, -1000.0 * c.fcd / E);
        c.n = 1.0;
        c.Ecm = E;
        c.fctm /= gc;
        c.law = 0;
        break;
    }
    }
    c.grade = Concrete_User_Grade;  // later computations keep these values

    // Creep stretches the law by (1 + φ); shrinkage shifts it by |εcs|.
    if (c.phi > 0.001) {
        const double k = 1.0 + c.phi;
        c.eps_c2 *= k;
        c.eps_cu2 *= k;
        c.Ecm /= k;
    }
    c.eps_offset = c.eps_cs < -0.001 ? -c.eps_cs : 0.0;
}

}  // namespace

int MaterialSet_Save(MaterialSet *set, double gamma_c, double gamma_s, int mode) {
    if (!set) return 0;
    const int ns = steel_count(set);
    const bool same_set = S.held && S.set == set && S.n_steel == ns;
    if (!same_set) {
        SteelSnap *steel = nullptr;
        if (ns > 0) {
            steel = static_cast<SteelSnap *>(Tracked_Calloc(kSource, __LINE__, "null", static_cast<std::size_t>(ns),
                                                            sizeof(SteelSnap)));
            if (!steel) return 0;
        }
        drop_snapshot();
        S.steel = steel;
        S.n_steel = ns;
        S.set = set;
        S.held = true;
        take_snapshot(set);
    } else {
        // Switching again: start from the values before the first switch, so that the original stays
        // in the snapshot and the new law is not applied on top of the old one.
        put_back(set);
    }

    // Factors: the serviceability factors of the annex for mode 1.
    double gc = gamma_c, gs = gamma_s;
    const int law = (set->law >= kLawParabola && set->law <= kLawAsIs) ? set->law : kLawAsIs;
    if (mode == 1) {
        const bool annex = has_en_flag(set) && set->nad;
        gc = annex ? set->nad->gamma_c_sls : 1.0;
        gs = annex ? set->nad->gamma_s_sls : 1.0;
        if (law != kLawAsIs && has_concrete(set)) set->concrete[0].alpha = 1.0;
    }
    // A factor not given would divide by zero: it counts as 1.0, as in the set's validation.
    if (!(gc >= kNotGiven)) gc = 1.0;
    if (!(gs >= kNotGiven)) gs = 1.0;

    if (law != kLawAsIs) {
        for (int i = 0; i < ns; ++i) {
            RebarMaterial &r = set->steel[i];
            r.fyd = r.fy / gs;
            r.eps_ud = r.Es > 0.0 ? 1000.0 * r.fyd / r.Es : 0.0;  // the yield strain
            if (r.index == kSteelB500B) {
                r.eps_uk = kB500BEpsUk;
                r.ftk = kB500BRatio * r.fy;
            }
            r.ftd = r.ftk / gs;
        }
        if (has_concrete(set)) switch_concrete(set, law, gc);
    }
    set->gamma_c = gc;
    set->gamma_s = gs;
    return 1;
}

int MaterialSet_Restore(MaterialSet *set) {
    if (!set || !S.held || S.set != set || steel_count(set) != S.n_steel) return 0;
    put_back(set);
    MaterialSet_Compute(set, 0);
    drop_snapshot();
    return 1;
}
