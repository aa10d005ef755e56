// Section forces, bar areas and strain domains of the section solver.
#include "mechanics/section_forces.h"

#include <cmath>

#include "itools/numeric.h"
#include "mechanics/design_result.h"
#include "mechanics/stress_strain.h"

namespace {

// Strains are compared on 8 decimals: a plane that reaches a pivot by a sum of steps still counts
// as lying on it. The rounding gives 0 exactly below half a unit of the 8th decimal; only a
// difference near that boundary needs the rounding itself to decide.
inline bool same_strain(double a, double b) {
    const double d = std::fabs(a - b);
    return d < 4e-9 ? true : d > 6e-9 ? false : Round_Decimals(d, 8) == 0.0;
}

// Concrete force and its moment about the top edge for the plane eps_top at 0, eps_bottom at h.
inline void concrete_forces(const SectionRecord* sec, double eps_top, double eps_bottom, double* Nc,
                            double* Mc) {
    Integrate_Concrete_Layers(&sec->concrete, sec->n_layers, sec->z_top, sec->z_bottom, sec->slope,
                              sec->b_zero, eps_top, eps_bottom, 0.0, sec->h, Nc, Mc);
}

// Force and moment about z_ref of the record's further bars (steel law 3) for a plane given by
// two points.
inline void further_bars(const SectionRecord* sec, double z1, double e1, double z2, double e2,
                         double* T, double* S) {
    *T = *S = 0.0;
    const int n = sec->bar_count < kSectionMaxBars ? sec->bar_count : kSectionMaxBars;
    for (int i = 0; i < n; ++i) {
        const double eps = Plane_Strain_Through(z1, e1, z2, e2, sec->bar_depth[i]);
        const double F = SteelLaw_Stress(&sec->steel[3], &sec->concrete, eps) * sec->bar_area[i];
        *T += F;
        *S += F * (sec->bar_depth[i] - sec->z_ref);
    }
}

}  // namespace

double Strain_Safety_Factor(double eps_s) {
    if (eps_s >= kGlobalFactorDuctileStrain) return kGlobalFactorDuctile;
    if (eps_s < 0.0) return kGlobalFactorBrittle;
    return kGlobalFactorDuctile + (kGlobalFactorDuctileStrain - eps_s) * kGlobalFactorSlope;
}

double Design_Factor(double factor, double eps_s) {
    return std::fabs(factor) < 1e-5 ? Strain_Safety_Factor(eps_s) : factor;
}

int Section_Forces_NM(const SectionRecord* sec, const double* area, const double* depth, int count,
                      double eps_top, double eps_bottom, int same_law, double* N, double* M) {
    double T, S;
    further_bars(sec, 0.0, eps_top, sec->h, eps_bottom, &T, &S);
    double Nc, Mc;
    concrete_forces(sec, eps_top, eps_bottom, &Nc, &Mc);

    // Law of each given bar: the two-layer pair keeps its own laws, any other set uses law 2.
    const SteelLaw* law_a = &sec->steel[2];
    const SteelLaw* law_b = &sec->steel[2];
    if (same_law == 0 && count == 2) {
        const bool first_shallower = depth[0] < depth[1];
        law_a = first_shallower ? &sec->steel[0] : &sec->steel[1];
        law_b = first_shallower ? &sec->steel[1] : &sec->steel[0];
    }
    double Nb = 0.0, Mb = 0.0;  // given bars, moment about the top edge
    for (int i = 0; i < count; ++i) {
        const SteelLaw* law = i == 0 ? law_a : law_b;
        const double eps = Plane_Strain_At(eps_top, eps_bottom, sec->h, depth[i]);
        const double F = SteelLaw_Stress(law, &sec->concrete, eps) * area[i];
        Nb += F;
        Mb += F * depth[i];
    }
    *N = T + Nc + Nb;
    // Further bars carry their moment about z_ref already; concrete and given bars about the top.
    *M = S + Mc + Mb - (Nc + Nb) * sec->z_ref;
    return 1;
}

void Section_Forces_Two_Layers(const SectionRecord* sec, double A_top, double A_bottom,
                               double eps_top, double eps_bottom, int same_law, double* N,
                               double* M) {
    const double area[2] = {A_top, A_bottom};
    const double depth[2] = {sec->z_bars_top, sec->z_bars_bottom};
    if (same_law != 0) {
        Section_Forces_NM(sec, area, depth, 2, eps_top, eps_bottom, 1, N, M);
        return;
    }
    // The deeper bar uses law 1; at equal depths the bar at z_bars_top does.
    double T, S, Nc, Mc;
    further_bars(sec, 0.0, eps_top, sec->h, eps_bottom, &T, &S);
    concrete_forces(sec, eps_top, eps_bottom, &Nc, &Mc);
    const bool top_deeper = sec->z_bars_top >= sec->z_bars_bottom;
    const SteelLaw* law_top = top_deeper ? &sec->steel[1] : &sec->steel[0];
    const SteelLaw* law_bottom = top_deeper ? &sec->steel[0] : &sec->steel[1];
    const double Ft = SteelLaw_Stress(law_top, &sec->concrete,
                                      Plane_Strain_At(eps_top, eps_bottom, sec->h, depth[0])) *
                      A_top;
    const double Fb = SteelLaw_Stress(law_bottom, &sec->concrete,
                                      Plane_Strain_At(eps_top, eps_bottom, sec->h, depth[1])) *
                      A_bottom;
    *N = T + Nc + Ft + Fb;
    *M = S + Mc + Ft * depth[0] + Fb * depth[1] - (Nc + Ft + Fb) * sec->z_ref;
}

void Two_Layer_Areas_Of(const SectionRecord* sec, double* Nc, double* Mc, double* A_top, double M,
                        double N, double eps_t, double eps_b, double* A_bottom) {
    const double zt = sec->z_bars_top;
    const double zb = sec->z_bars_bottom;
    const double zr = sec->z_ref;
    double T, S;
    further_bars(sec, zt, eps_t, zb, eps_b, &T, &S);

    double st = SteelLaw_Stress(&sec->steel[0], &sec->concrete, eps_t);
    double sb = SteelLaw_Stress(&sec->steel[1], &sec->concrete, eps_b);
    if (st == 0.0) st = kStandInStress;  // a layer without stress needs an area no caller accepts
    if (sb == 0.0) sb = kStandInStress;

    double Mc0;
    Integrate_Concrete_Layers(&sec->concrete, sec->n_layers, sec->z_top, sec->z_bottom, sec->slope,
                              sec->b_zero, eps_t, eps_b, zt, zb, Nc, &Mc0);
    const double zc = *Nc != 0.0 ? Mc0 / *Nc : 0.0;

    // Solution of N = Nc + T + At·st + Ab·sb and
    // M = Nc·(zc − z_ref) + S + At·st·(zt − z_ref) + Ab·sb·(zb − z_ref).
    const double D = T - N;
    const double dz = zt - zb;
    if (dz == 0.0) {
        *A_top = *A_bottom = 1e100;  // one depth for both layers: no pair of areas solves it
    } else {
        *A_top = (D * (zb - zr) + (M - S) + *Nc * (zb - zc)) / (dz * st);
        *A_bottom = ((zc - zt) * *Nc + D * (zr - zt) + (S - M)) / (dz * sb);
    }
    *Mc = Mc0 - zr * *Nc;
}

void Two_Layer_Areas(double* Nc, double* Mc, double* A_top, double M, double N, double eps_t,
                     double eps_b, double* A_bottom) {
    Two_Layer_Areas_Of(&Solver_State()->work_section, Nc, Mc, A_top, M, N, eps_t, eps_b, A_bottom);
}

void Two_Layer_Areas_Copy2(double* Nc, double* Mc, double* A_top, double M, double N, double eps_t,
                           double eps_b, double* A_bottom) {
    Two_Layer_Areas_Of(&Solver_State()->work_section_2, Nc, Mc, A_top, M, N, eps_t, eps_b,
                       A_bottom);
}

namespace {

// Common bar area for N and the moment with it; *T returns the force of the further bars.
void uniform_area(const SectionRecord* sec, const SteelLaw* laws, const double* depth, int count,
                  double N, double eps_top, double eps_bottom, double* sum_sigma,
                  double* sum_sigma_lever, double* sum_abs, double* Nc, double* Mc, double* M,
                  double* A, double* T) {
    double S;
    further_bars(sec, 0.0, eps_top, sec->h, eps_bottom, T, &S);
    double ss = 0.0, ssl = 0.0, sa = 0.0;
    for (int i = 0; i < count; ++i) {
        const double eps = Plane_Strain_At(eps_top, eps_bottom, sec->h, depth[i]);
        const double sigma = SteelLaw_Stress(&laws[i], &sec->concrete, eps);
        const double lever = depth[i] - sec->z_ref;
        ss += sigma;
        ssl += sigma * lever;
        sa += std::fabs(lever) * std::fabs(sigma);
    }
    double Mc0;
    concrete_forces(sec, eps_top, eps_bottom, Nc, &Mc0);
    *Mc = Mc0 - sec->z_ref * *Nc;
    double a = ss != 0.0 ? (N - *Nc - *T) / ss : 0.0;
    if (a < 0.0) a = 0.0;  // a bar area never pushes
    *A = a;
    *M = *Mc + a * ssl + S;
    *sum_sigma = ss;
    *sum_sigma_lever = ssl;
    *sum_abs = sa;
}

}  // namespace

void Uniform_Area_Moment(const SectionRecord* sec, const SteelLaw* laws, const double* depth,
                         int count, double N, double eps_top, double eps_bottom, double* sum_sigma,
                         double* sum_sigma_lever, double* sum_abs, double* Nc, double* Mc,
                         double* M, double* A) {
    double T;
    uniform_area(sec, laws, depth, count, N, eps_top, eps_bottom, sum_sigma, sum_sigma_lever,
                 sum_abs, Nc, Mc, M, A, &T);
}

double Uniform_Area_Residual_N(const SteelLaw* laws, int count, double* sum_sigma, double N,
                               double eps_top, double eps_bottom, double* sum_sigma_lever,
                               double* sum_abs, double* Nc, double* Mc, double* M, double* A) {
    SolverState* st = Solver_State();
    double T;
    uniform_area(&st->work_section, laws, st->work_bar_depth, count, N, eps_top, eps_bottom,
                 sum_sigma, sum_sigma_lever, sum_abs, Nc, Mc, M, A, &T);
    return N - *Nc - (T + *A * *sum_sigma);
}

int Pivot_Strain_Plane(double* eps_A, double* eps_B, double zA, double zS, double zB, double zC,
                       double eps_su, double eps_c2, double eps_cu, double x) {
    double eA = *eps_A, eB = *eps_B;
    const double L = std::fabs(zA - zB);
    int code = kPivotMoved;
    bool onto_c = false;

    if (same_strain(Plane_Strain_Through(zA, eA, zB, eB, zS), eps_su)) {
        // Steel pivot: turn about eps_su at zS.
        const double dA = x * std::fabs(zA - zS) / L;
        const double dB = x * std::fabs(zB - zS) / L;
        eA += dA;
        eB -= dB;
        if (eA > eps_su) {
            eA = eB = eps_su;
            code = kPivotUniformTension;
        } else if (eA < eps_cu) {
            // Past the corner: the rest of the step continues on the concrete pivot.
            double o = eA - eps_cu;
            if (o == dB) o *= 1.01;
            eB += o;
            eA = eps_cu;
            // From the corner itself with the bar at mid-depth (dA = dB) the two parts of that
            // step cancel: the plane would stay on the corner and a walk would repeat it until
            // its plane limit, never reaching the compression domains. The whole step then goes
            // to the concrete pivot.
            if (same_strain(eB, *eps_B) && same_strain(*eps_A, eps_cu)) eB = *eps_B + x;
            onto_c = eB < 0.0;
        }
    } else if (eB >= 0.0 && same_strain(eA, eps_cu)) {
        // Concrete pivot: eps_cu at the compressed edge.
        eB += x;
        if (Plane_Strain_Through(zA, eA, zB, eB, zS) > eps_su) {
            const double eBs = Plane_Strain_Through(zA, eA, zS, eps_su, zB);
            eA += eB - eBs;
            eB = eBs;
        } else {
            onto_c = eB < 0.0;
        }
    } else {
        // Pivot C: eps_c2 at zC, the whole section compressed.
        if (!same_strain(Plane_Strain_Through(zA, eA, zB, eB, zC), eps_c2)) return kPivotOffPath;
        eB += x * std::fabs(zB - zC) / L;
        eA = Plane_Strain_Through(zC, eps_c2, zB, eB, zA);
        if (eB > 0.0) {
            eA = eps_cu;
        } else if (eB < eps_c2) {
            eA = eB = eps_c2;
            code = kPivotUniformCompression;
        }
    }
    if (onto_c) {
        eB = eB * std::fabs(zB - zC) / L;
        eA = Plane_Strain_Through(zC, eps_c2, zB, eB, zA);
        if (eB < eps_c2) {
            // A long step would turn the plane past uniform compression, out of the admissible
            // domain: it ends at eps_c2 as a step on pivot C does.
            eA = eB = eps_c2;
            code = kPivotUniformCompression;
        }
    }
    *eps_A = eA;
    *eps_B = eB;
    return code;
}

double Design_Residual(double x, void* user) {
    const auto* p = static_cast<const DesignResidualParams*>(user);
    const SectionRecord* sec = p->section;
    const double h = sec->h;
    const bool top = p->compression_at_top != 0;
    const double zA = top ? 0.0 : h;
    const double zB = top ? h : 0.0;
    const double zS = top ? sec->z_bars_bottom : sec->z_bars_top;
    const double ratio = sec->concrete.eps_c2 / sec->concrete.eps_cu;
    const double zC = top ? h * (1.0 - ratio) : h * ratio;
    const double eps_su = sec->steel[2].eps_u_t;

    double eA = p->eps_A, eB = p->eps_B;
    Pivot_Strain_Plane(&eA, &eB, zA, zS, zB, zC, eps_su, sec->concrete.eps_c2,
                       sec->concrete.eps_cu, x);
    const double eps_s = Plane_Strain_Through(zA, eA, zB, eB, zS);
    const double gamma = Design_Factor(p->factor, eps_s);
    const double et = top ? eA : eB;
    const double eb = top ? eB : eA;
    double ss, ssl, sa, Nc, Mc, M, A;
    Uniform_Area_Moment(sec, p->laws, p->depths, p->count, gamma * p->N, et, eb, &ss, &ssl, &sa, &Nc,
                        &Mc, &M, &A);
    return M - gamma * p->M;
}
