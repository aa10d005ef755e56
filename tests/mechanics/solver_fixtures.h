// Small fixtures of the section solver tests: the C30/37 / B500B material set of the design
// program filled by hand (so that the solver tests stand on the numbers written here, not on the
// grade tables), section shapes built from it, and the equilibrium oracle.
#pragma once

#include <cmath>
#include <cstring>

#include "material/material_set.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"
#include "mechanics/section_forces.h"

namespace solver_test {

// C30/37 with alpha_cc 0.85 and gamma_c 1.5, B500B with gamma_s 1.15 (EN 1992-1-1 design values,
// per mille and MN/m² as the material set holds them): fcd 17.0, fyd 434.78, ftd 456.52,
// eps_uk 25, eps_ud = fyd/Es = 2.174 (no x/d limit).
struct MaterialFixture {
    MaterialSet set;
    ConcreteMaterial concrete[1];
    RebarMaterial steel[2];

    MaterialFixture() {
        std::memset(&set, 0, sizeof set);
        std::memset(concrete, 0, sizeof concrete);
        std::memset(steel, 0, sizeof steel);
        ConcreteMaterial& c = concrete[0];
        c.fck = 30.0;
        c.fcd = 17.0;
        c.eps_c2 = -2.0;
        c.eps_cu2 = -3.5;
        c.n = 2.0;
        c.fctm = 2.9;  // with no tension-branch strains the law still has no tension
        for (RebarMaterial& s : steel) {
            s.fyk = s.fy = 500.0;
            s.ftk = 525.0;
            s.fyd = 500.0 / 1.15;
            s.ftd = 525.0 / 1.15;
            s.eps_uk = 25.0;
            s.Es = 200000.0;
            s.eps_ud = 1000.0 * s.fyd / s.Es;
        }
        set.n_concrete = 1;
        set.n_steel = 2;
        set.concrete = concrete;
        set.steel = steel;
    }

    // Steel without hardening: the top branch of the law is horizontal at the yield stress.
    void Without_Hardening() {
        for (RebarMaterial& s : steel) {
            s.ftk = s.fyk;
            s.ftd = s.fyd;
        }
    }
};

// Rectangle b x h (cm) with both axis distances a (cm) and z_ref at mid-depth.
inline SectionRecord Rectangle(double b, double h, double a = 5.0) {
    MaterialFixture m;
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Section_Shape(&s, kShapeRectangle, h, b, 0, 0, 0, 0, a, a, h / 2.0, &m.set);
    return s;
}

// Resultant of a design's plane and its two layer areas (same_law 0: each layer its own law;
// 1: both steel law 2, as the symmetric design uses).
inline void Design_Resultant(const SectionRecord& s, const DesignResult& r, int same_law, double* N,
                             double* M) {
    const double area[2] = {r.As_top, r.As_bottom};
    const double depth[2] = {s.z_bars_top, s.z_bars_bottom};
    Section_Forces_NM(&s, area, depth, 2, r.eps_top, r.eps_bottom, same_law, N, M);
}

// The plane of a result lies in the admissible domain of EN 1992-1-1, 6.1 (5): concrete not
// beyond eps_cu, steel not beyond its limit, a fully compressed plane not beyond eps_c2 at the
// pivot depth. tol in plain strain.
inline bool Plane_Admissible(const SectionRecord& s, double eps_top, double eps_bottom,
                             double tol = 1e-6) {
    const ConcreteLaw& c = s.concrete;
    if (eps_top < c.eps_cu - tol || eps_bottom < c.eps_cu - tol) return false;
    const double e_t = Plane_Strain_At(eps_top, eps_bottom, s.h, s.z_bars_top);
    const double e_b = Plane_Strain_At(eps_top, eps_bottom, s.h, s.z_bars_bottom);
    if (e_t > s.steel[0].eps_u_t + tol || e_b > s.steel[1].eps_u_t + tol) return false;
    if (eps_top <= 0.0 && eps_bottom <= 0.0) {
        const double ratio = c.eps_c2 / c.eps_cu;
        const double zC = eps_top <= eps_bottom ? s.h * (1.0 - ratio) : s.h * ratio;
        if (Plane_Strain_At(eps_top, eps_bottom, s.h, zC) < c.eps_c2 - tol) return false;
    }
    return true;
}

}  // namespace solver_test
