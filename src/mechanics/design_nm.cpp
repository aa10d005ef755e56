// Design of a section for bending with axial force: strategy by reinforcement mode, minimum
// reinforcement, and the depths of the concrete compression and bar tension resultants.
#include "mechanics/design_nm.h"

#include <cmath>

#include "itools/numeric.h"
#include "mechanics/design_domains.h"
#include "mechanics/design_symmetric.h"
#include "mechanics/section_forces.h"
#include "mechanics/stress_strain.h"
#include "mechanics/strain_iteration.h"
#include "mechanics/ultimate_plane.h"

namespace {

// The two fixed settings of the solver: mode 1 starts with the symmetric scan, and mode 0 uses
// the strain iteration rather than the minimum search over the pivot path.
constexpr int symmetric_scan_switch = 1;
// Halvings of the factor interval when a shifted reinforcement needs both layers: 2^-30 of the
// interval is far below the 1e-4 at which the search stops anyway.
constexpr int kFactorBisections = 30;
constexpr int kFactorRaises = 50;  // raises of 1 % of λ each

// A design whose layers both pull or stay empty (none has to push).
inline bool carries(const DesignResult& r) { return r.As_top >= -1e-6 && r.As_bottom >= -1e-6; }

inline bool is_finite(double x) { return std::isfinite(x); }

bool steel_law_usable(const SteelLaw& s) {
    return is_finite(s.fy_t) && s.fy_t > 0.0 && is_finite(s.Es_t) && s.Es_t > 0.0 && is_finite(s.k_t) &&
           is_finite(s.eps_u_t) && s.eps_u_t > 0.0 && is_finite(s.eps_ud_t) && is_finite(s.fy_c) &&
           s.fy_c > 0.0 && is_finite(s.Es_c) && s.Es_c > 0.0 && is_finite(s.k_c) && is_finite(s.eps_u_c);
}

// The solver divides by the depth, the limit strains and the moduli and walks strain planes
// between them: a record it cannot work on gets code 1 instead of a search that never ends.
bool section_usable(const SectionRecord* s, int mode) {
    if (s->n_layers < 1 || s->n_layers > kSectionMaxLayers) return false;
    if (s->bar_count < 0 || s->bar_count > kSectionMaxBars) return false;
    if (!is_finite(s->h) || !(s->h > 0.0) || !is_finite(s->z_ref)) return false;
    for (int i = 0; i < s->n_layers; ++i) {
        if (!is_finite(s->z_top[i]) || !is_finite(s->z_bottom[i]) || !is_finite(s->b_top[i]) ||
            !is_finite(s->b_bottom[i]) || !is_finite(s->slope[i]) || !is_finite(s->b_zero[i]))
            return false;
        if (s->z_bottom[i] < s->z_top[i] || s->b_top[i] < 0.0 || s->b_bottom[i] < 0.0) return false;
    }
    for (int i = 0; i < s->bar_count; ++i)
        if (!is_finite(s->bar_area[i]) || !is_finite(s->bar_depth[i]) || s->bar_area[i] < 0.0) return false;
    const ConcreteLaw& c = s->concrete;
    if (!is_finite(c.fcd) || !(c.fcd > 0.0) || !is_finite(c.eps_cu) || !(c.eps_cu < 0.0) ||
        !is_finite(c.eps_c2) || !(c.eps_c2 < 0.0) || !is_finite(c.n) || !is_finite(c.fct) ||
        !is_finite(c.eps_ct_lim) || !is_finite(c.eps_ct1) || !is_finite(c.eps_shift))
        return false;
    for (const SteelLaw& l : s->steel)
        if (!steel_law_usable(l)) return false;
    if (!is_finite(s->min_reinf_percent) || s->min_reinf_percent < 0.0) return false;
    if (mode == kDesignCircleBars || mode == kDesignTwoCircleBars) {
        return is_finite(s->r_bars_outer) && is_finite(s->r_bars_inner) && is_finite(s->inner_ring_share) &&
               is_finite(s->outer_ring_limit);
    }
    // Two bar layers need two distinct depths inside the section.
    return is_finite(s->z_bars_top) && is_finite(s->z_bars_bottom) && s->z_bars_top >= 0.0 &&
           s->z_bars_top < s->z_bars_bottom && s->z_bars_bottom <= s->h;
}

void copy_working(const SectionRecord* sec, bool keep_further_bars) {
    SolverState* st = Solver_State();
    if (sec != &st->work_section) st->work_section = *sec;
    st->work_section.flags &= ~(kSectionUpsideDownBuilt | kSectionPermilleBuilt);
    if (!keep_further_bars) st->work_section.bar_count = 0;
}

// Depth of the compression resultant of the concrete alone (without tensile strength) for the
// plane of the result; 0 when the concrete carries no force.
double compression_depth(const SectionRecord* ws, const DesignResult* r) {
    ConcreteLaw law = ws->concrete;
    law.fct = law.eps_ct_lim = law.eps_ct1 = 0.0;
    double Nc, Mc;
    Integrate_Concrete_Layers(&law, ws->n_layers, ws->z_top, ws->z_bottom, ws->slope, ws->b_zero,
                              r->eps_top, r->eps_bottom, 0.0, ws->h, &Nc, &Mc);
    return std::fabs(Nc) < 1e-5 ? 0.0 : Mc / Nc;
}

// The strategies accept a layer area down to -1e-6 m² as no area (the rounding of the solutions
// near the plane on which a layer's force changes its sign). Returned as it stands, such an area
// is a negative amount of steel, and on a compressed layer its force turns into a tension that
// moves the depth of the tension resultant (a slab whose compressed top layer had -0.0072 cm²
// got z_tension 6.46 cm in place of the 3.0 cm of its bottom bars). It is no steel: 0.
void drop_negative_rests(DesignResult* r) {
    if (!(r->As_top < 0.0 || r->As_bottom < 0.0 || r->As_total < 0.0)) return;
    r->As_top = std::fmax(r->As_top, 0.0);
    r->As_bottom = std::fmax(r->As_bottom, 0.0);
    r->As_total = std::fmax(r->As_total, 0.0);
    if (r->As_top != 0.0 || r->As_bottom != 0.0) r->As_total = r->As_top + r->As_bottom;
}

// Finish of every successful design: minimum reinforcement and the resultant depths.
int finish(int code, int mode, double N, double M, double factor, DesignResult* r) {
    drop_negative_rests(r);
    SolverState* st = Solver_State();
    SectionRecord* ws = &st->work_section;
    const bool circles = mode == kDesignCircleBars || mode == kDesignTwoCircleBars;
    const int n = st->work_bar_count;

    const double zc = compression_depth(ws, r);
    bool zc_valid = true;  // zc belongs to the plane of the result
    for (int i = 0; i < n; ++i) st->work_bar_area[i] = circles ? r->As_total / n : 0.0;
    if (!circles) {
        st->work_bar_area[0] = r->As_top;
        st->work_bar_area[1] = r->As_bottom;
    }
    if (Round_Decimals(zc, 5) > 0.0 && Round_Decimals(ws->min_reinf_percent, 6) > 0.0 &&
        !(std::fabs(N) < 1e-5 && std::fabs(M) < 1e-5)) {
        const int m = Apply_Minimum_Reinforcement(ws, st->work_bar_area, st->work_bar_depth, 0, 1,
                                                  circles ? n : 2, N, M, mode, factor, r);
        if (circles) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i) sum += st->work_bar_area[i];
            r->As_total = sum;
        } else {
            r->As_top = st->work_bar_area[0];
            r->As_bottom = st->work_bar_area[1];
            r->As_total = r->As_top + r->As_bottom;
        }
        if (m != 0) code = kDesignMinimumIncomplete;
        zc_valid = false;  // the minimum reinforcement may have moved the plane
    }

    // Resultant of the tensile bar forces.
    double T = 0.0, S = 0.0;
    for (int i = 0; i < n; ++i) {
        const double eps = Plane_Strain_At(r->eps_top, r->eps_bottom, ws->h, st->work_bar_depth[i]);
        const double F =
            SteelLaw_Stress(&st->work_bar_laws[i], &ws->concrete, eps) * st->work_bar_area[i];
        if (F > 0.0) {
            T += F;
            S += F * st->work_bar_depth[i];
        }
    }
    if (std::fabs(T) >= 1e-10) {
        r->z_tension = S / T;
        // The polygon of a circle is a little larger than the circle the bars were placed on.
        if (circles) r->z_tension -= Circle_Radius_Increase();
    } else {
        r->z_tension = -1.0;
    }
    r->z_compression = zc_valid ? zc : compression_depth(ws, r);
    return code;
}

int fail(int code, DesignResult* r) {
    DesignResult_Set_Failure(r);
    return code;
}

// Copies the further bars of the section into the result (areas as used, or 0).
void report_further_bars(const SectionRecord* sec, DesignResult* r, bool zero_areas) {
    r->bar_count = sec->bar_count;
    for (int i = 0; i < sec->bar_count; ++i) {
        r->bar_area[i] = zero_areas ? 0.0 : sec->bar_area[i];
        r->bar_depth[i] = sec->bar_depth[i];
    }
}

// Where the design needs a layer to push, that layer often lies close to zero strain on the planes
// the concrete and the other layer alone balance: the area it needs is its force over a stress near
// zero, negative on the scan's planes on both sides and positive and huge in a window narrower than
// a scan step. The plane between, on which its force vanishes and it stays empty, carries the
// actions at the factor asked for with the least steel. It comes before any design at a raised
// factor: a 16.5 x 15.5 cm section carried with 0.45 cm² on that plane got 6.75 cm² at the factor
// 1.544 from the correction. True when that plane carries with bars that fit into the section's
// concrete (written into r).
bool take_zero_force_plane(const SectionRecord* section, double N, double M, double f,
                           DesignResult* r) {
    DesignResult zero;
    DesignResult_Clear(&zero);
    if (Design_Zero_Force_Plane(&zero, N, M, f) != 0 || !carries(zero) ||
        !(zero.As_total <= Section_Concrete_Area(section)))
        return false;
    *r = zero;
    return true;
}

int design_two_layers(SectionRecord* section, double N, double M, double f, int mode,
                      DesignResult* r) {
    SolverState* st = Solver_State();
    SectionRecord* ws = &st->work_section;
    st->work_bar_count = 2;
    st->work_bar_depth[0] = section->z_bars_top;
    st->work_bar_depth[1] = section->z_bars_bottom;
    st->work_bar_laws[0] = section->steel[0];
    st->work_bar_laws[1] = section->steel[1];
    copy_working(section, true);

    int code = Design_Strain_Iteration(r, N, M, f);
    bool check_factor = false;
    if (code <= 0 && !carries(*r) && take_zero_force_plane(section, N, M, f, r)) code = 0;
    if (code <= 0 && (r->As_top < -1e-6 || r->As_bottom < -1e-6)) {
        // One layer would have to push: shift its area onto the other one and see which load
        // factor that reinforcement reaches along the direction of the actions.
        const bool top_smaller = r->As_top < r->As_bottom;
        const double small = top_smaller ? r->As_top : r->As_bottom;
        st->work_bar_area[0] = top_smaller ? 0.0 : r->As_top - small;
        st->work_bar_area[1] = top_smaller ? r->As_bottom - small : 0.0;
        double lam, et, eb;
        Ultimate_Strain_Plane(ws, st->work_bar_area, st->work_bar_depth, 2, N, M, mode, &lam, &et,
                              &eb);
        const double factor_used = r->safety_factor;
        if (!(factor_used <= lam)) return fail(kDesignNotFound, r);
        code = Design_Strain_Iteration(r, N, M, lam);
        // A design at λ that carries, with one layer or two, stands for the whole interval of
        // factors up to λ only as its upper end: the scan now empties a layer exactly where its
        // area passes zero, so that the design at λ is often one with one layer, and taken as it
        // stands it carried the actions at λ = 1.5 with 47 cm² where 17.7 cm² carry them at 1.012.
        if (!(code > 0)) {
            // Refinement of the factor: the least factor above the first design's at which no
            // layer has to push. The factor is raised from λ while a layer still pushes, then
            // the interval is halved; only a design that carries is ever kept, so the result is
            // sound whatever the shape of the areas over the factor.
            double lo = factor_used, hi = lam;
            DesignResult best = *r;
            if (code > 0 || !carries(best)) {
                bool found = false;
                lo = lam;
                for (int k = 1; k <= kFactorRaises && !found; ++k) {
                    const double g = lam * (1.0 + 0.01 * k);
                    DesignResult t;
                    DesignResult_Clear(&t);
                    if (Design_Strain_Iteration(&t, N, M, g) <= 0 && carries(t)) {
                        hi = g;
                        best = t;
                        found = true;
                    } else {
                        lo = g;
                    }
                }
                if (!found) return fail(kDesignNotFound, r);
            }
            for (int it = 0; it < kFactorBisections && hi - lo > 1e-4 * hi; ++it) {
                const double mid = 0.5 * (lo + hi);
                DesignResult t;
                DesignResult_Clear(&t);
                if (Design_Strain_Iteration(&t, N, M, mid) <= 0 && carries(t)) {
                    hi = mid;
                    best = t;
                } else {
                    lo = mid;
                }
            }
            *r = best;
            code = 0;
        }
        check_factor = true;
    }

    if (check_factor) {
        // Final check of the reached factor, with 0.005 of rounding allowance.
        const double need = std::fabs(f) < 1e-5 ? Strain_Safety_Factor(r->eps_bars_bottom) - 0.005
                                                : f - 0.005;
        if (!(need <= r->safety_factor)) {
            if (ws->bar_count <= 0) {
                drop_negative_rests(r);
                r->z_compression = compression_depth(ws, r);
                return kDesignFactorShort;
            }
            code = kDesignFactorShort;
        }
    }
    if (ws->bar_count <= 0) {
        if (code > 0) return fail(code, r);
        return finish(code, mode, N, M, f, r);
    }

    // Design once more without the further bars and keep the lesser reinforcement.
    ws->bar_count = 0;
    ws->flags &= ~kSectionUpsideDownBuilt;  // the turned copy still holds the further bars
    DesignResult_Clear(&st->spare_result);
    const int c2 = Design_Strain_Iteration(&st->spare_result, N, M, f);
    // The spare design went through no correction of negative areas: one that needs a layer to
    // push is no design, however small its total.
    const bool spare_valid = c2 <= 0 && st->spare_result.As_top >= -1e-6 &&
                             st->spare_result.As_bottom >= -1e-6;
    if (!spare_valid) {
        report_further_bars(section, r, false);
        if (code == kDesignFactorShort) {
            drop_negative_rests(r);
            r->z_compression = compression_depth(ws, r);
            return code;
        }
        if (code > 0) return fail(code, r);
        return finish(code, mode, N, M, f, r);
    }
    if (st->spare_result.As_total < r->As_total || code >= 1) {
        *r = st->spare_result;
        code = c2 != 0 ? c2 : (code >= 1 ? kDesignWithoutFurtherBars : 0);
        report_further_bars(section, r, true);
        return finish(code, mode, N, M, f, r);
    }
    report_further_bars(section, r, false);
    return finish(code, mode, N, M, f, r);
}

int design_symmetric(SectionRecord* section, double N, double M, double f, DesignResult* r) {
    SolverState* st = Solver_State();
    st->work_bar_count = 2;
    st->work_bar_depth[0] = section->z_bars_top;
    st->work_bar_depth[1] = section->z_bars_bottom;
    st->work_bar_laws[0] = st->work_bar_laws[1] = section->steel[2];
    copy_working(section, false);  // further bars take no part in a symmetric design

    int c1;
    if (symmetric_scan_switch != 0) {
        if (Design_Symmetric_Layers(r, N, M, f) == 0) return finish(0, kDesignSymmetric, N, M, f, r);
        // Neighbouring loads often bracket where the load itself does not.
        DesignResult a, b;
        DesignResult_Clear(&a);
        DesignResult_Clear(&b);
        if (Design_Symmetric_Bars(2, &a, 0.99 * N, 0.99 * M, f) == 0 &&
            Design_Symmetric_Bars(2, &b, 1.01 * N, 1.01 * M, f) == 0) {
            r->eps_top = (a.eps_top + b.eps_top) / 2.0;
            r->eps_bottom = (a.eps_bottom + b.eps_bottom) / 2.0;
            r->eps_bars_top = (a.eps_bars_top + b.eps_bars_top) / 2.0;
            r->eps_bars_bottom = (a.eps_bars_bottom + b.eps_bars_bottom) / 2.0;
            r->z_compression = (a.z_compression + b.z_compression) / 2.0;
            r->z_tension = (a.z_tension + b.z_tension) / 2.0;
            r->As_top = (a.As_top + b.As_top) / 2.0;
            r->As_bottom = (a.As_bottom + b.As_bottom) / 2.0;
            r->As_total = (a.As_total + b.As_total) / 2.0;
            r->safety_factor = (a.safety_factor + b.safety_factor) / 2.0;
            return finish(0, kDesignSymmetric, N, M, f, r);
        }
        c1 = Design_By_Domains_Bars(2, r, N, M, f);
        if (c1 == 0) return finish(0, kDesignSymmetric, N, M, f, r);
    } else {
        const SectionRecord* ws = &st->work_section;
        if (std::fabs(N) < 0.0001 * std::fabs(M) || (N < 0.0 && std::fabs(M / N) > ws->h)) {
            c1 = 1;  // bending governs: the two-layer design alone
        } else {
            c1 = Design_By_Domains_Layers(r, N, M, f);
            if (c1 == 0) return finish(0, kDesignSymmetric, N, M, f, r);
        }
    }

    // The two-layer design of the same section, without minimum reinforcement.
    const DesignResult kept = *r;
    const double T1 = r->As_total;
    SectionRecord copy = st->work_section;
    copy.min_reinf_percent = 0.0;
    const int c2 = Design_Section_NM(&copy, N, M, f, kDesignTwoLayers, r);
    r->As_total = r->As_top + r->As_bottom;
    r->flags |= kResultTwoLayerInSymmetric;
    if (c2 > 0) {
        if (c2 == kDesignFactorShort) return c2;
        return fail(c2, r);
    }
    int code = kDesignTwoLayerFallback;
    if (c1 < 0 && r->As_total > T1) {
        *r = kept;
        code = c1;
    }
    return finish(code, kDesignSymmetric, N, M, f, r);
}

int design_circle_bars(SectionRecord* section, double N, double M, double f, int mode,
                       DesignResult* r) {
    SolverState* st = Solver_State();
    for (int round = 0;; ++round) {
        if ((section->flags & kSectionCirclesSetUp) == 0) {
            if (section->r_bars_outer < section->r_bars_inner) {
                const double t = section->r_bars_outer;
                section->r_bars_outer = section->r_bars_inner;
                section->r_bars_inner = t;
            }
            const double R1 = section->r_bars_outer;
            const double R2 = section->r_bars_inner;
            int k = 0;
            if (mode == kDesignTwoCircleBars && section->inner_ring_share > 0.0) {
                k = static_cast<int>(kCircleBars * section->inner_ring_share);
                if (k > kCircleBars) k = kCircleBars;
            }
            st->work_bar_count = kCircleBars + k;
            st->work_inner_share = static_cast<double>(k) / kCircleBars;
            for (int i = 0; i < k; ++i) {
                st->work_bar_depth[i] = section->z_ref + R2 * std::sin(i * 2.0 * M_PI / k);
                st->work_bar_laws[i] = section->steel[0];
            }
            for (int j = 0; j < kCircleBars; ++j) {
                st->work_bar_depth[k + j] =
                    section->z_ref + R1 * std::sin(j * 2.0 * M_PI / kCircleBars);
                st->work_bar_laws[k + j] = section->steel[1];
            }
            section->z_bars_top = section->z_ref - R1;
            section->z_bars_bottom = section->z_ref + R1;
            section->flags |= kSectionCirclesSetUp;
        }
        r->inner_share = st->work_inner_share;
        copy_working(section, false);
        const int code = Design_Symmetric_Bars(st->work_bar_count, r, N, M, f);

        const double s = r->inner_share;
        const double Ai = s > 0.0 ? r->As_total / (1.0 / s + 1.0) : 0.0;
        const double Ao = r->As_total - Ai;
        const double limit = section->outer_ring_limit;
        r->As_top = r->As_bottom = 0.0;
        if (mode != kDesignTwoCircleBars || Ao <= limit || limit <= 0.0 ||
            section->inner_ring_share > 1.0) {
            if (code > 0) return fail(code, r);
            return finish(code, mode, N, M, f, r);
        }
        // The outer circle carries more than its limit: more bars move to the inner circle.
        const double grown = (Ai + Ao - limit) / limit;
        const double stepped = section->inner_ring_share + 0.005;
        section->inner_ring_share = grown > stepped ? grown : stepped;
        section->flags &= ~kSectionCirclesSetUp;
        if (section->inner_ring_share > 1.0) return fail(kDesignInnerCircleFull, r);
        if (round > 1000) return fail(kDesignNotFound, r);  // the share grows by 0.005 a round
    }
}

}  // namespace

int Apply_Minimum_Reinforcement(const SectionRecord* section, double areas[], const double depths[],
                                int top_index, int bottom_index, int count, double N, double M,
                                int mode, double factor, DesignResult* result) {
    const double Ac = Section_Concrete_Area(section);
    double Ad = 0.0, Af = 0.0;
    // A design area within its tolerance below 0 is no area: as a share it would turn the raised
    // reinforcement of that bar negative.
    for (int i = 0; i < count; ++i) {
        if (areas[i] < 0.0) areas[i] = 0.0;
        Ad += areas[i];
    }
    for (int i = 0; i < section->bar_count; ++i) Af += section->bar_area[i];
    const double rho_min = section->min_reinf_percent * 0.01;
    if (!(Ac > 0.0) || (Ad + Af) / Ac >= rho_min) return 0;

    double share[kSolverMaxBars];
    const bool two_layer_mode = mode < kDesignSymmetric || mode > kDesignTwoCircleBars;
    for (int i = 0; i < count; ++i) {
        if (std::fabs(Ad) >= 1e-5)
            share[i] = areas[i] / Ad;
        else if (two_layer_mode && M != 0.0)
            share[i] = i == (M > 0.0 ? bottom_index : top_index) ? 1.0 : 0.0;  // the tension side
        else
            share[i] = 1.0 / count;
    }
    const double Areq = rho_min * Ac - Af;
    double trial[kSolverMaxBars];
    for (int i = 0; i < count; ++i) trial[i] = Areq * share[i];
    double lam, et, eb;
    const int u = Ultimate_Strain_Plane(section, trial, depths, count, N, M, mode, &lam, &et, &eb);
    const double z_tension_layer = M >= 0.0 ? section->z_bars_bottom : section->z_bars_top;
    const double need = Design_Factor(factor, Plane_Strain_At(et, eb, section->h, z_tension_layer));
    double rho = 0.0;
    int ret = 1;
    if (u == kUltimateFound && std::fabs(lam) >= 1e-5) {
        rho = rho_min * need / lam;  // the ratio that reaches the factor, in proportion
        ret = 0;
    }
    const double Anew = rho * Ac - Af;
    if (Anew > Ad) {
        for (int i = 0; i < count; ++i) areas[i] = Anew * share[i];
        const int u2 = Ultimate_Strain_Plane(section, areas, depths, count, N, M, mode,
                                             &result->safety_factor, &result->eps_top,
                                             &result->eps_bottom);
        result->eps_bars_top =
            Plane_Strain_At(result->eps_top, result->eps_bottom, section->h, section->z_bars_top);
        result->eps_bars_bottom =
            Plane_Strain_At(result->eps_top, result->eps_bottom, section->h, section->z_bars_bottom);
        result->flags |= kResultMinimumRaised;
        return u2;
    }
    return ret;
}

int Design_Section_NM(SectionRecord* section, double N, double M, double factor, int mode,
                      DesignResult* result) {
    if (result == nullptr) return kDesignNotFound;
    result->bar_count = 0;
    result->flags = 0;
    result->eps_top = result->eps_bottom = result->eps_bars_top = result->eps_bars_bottom = 0.0;
    result->z_compression = result->z_tension = 0.0;
    result->As_top = result->As_bottom = result->As_total = 0.0;
    result->safety_factor = result->inner_share = 0.0;
    if (mode != kDesignSymmetric && mode != kDesignCircleBars && mode != kDesignTwoCircleBars)
        mode = kDesignTwoLayers;
    if (section == nullptr || !section_usable(section, mode) || !is_finite(N) || !is_finite(M) ||
        !is_finite(factor) || factor < -1e-5)
        return fail(kDesignNotFound, result);

    int code;
    switch (mode) {
    case kDesignSymmetric:
        code = design_symmetric(section, N, M, factor, result);
        break;
    case kDesignCircleBars:
    case kDesignTwoCircleBars:
        code = design_circle_bars(section, N, M, factor, mode, result);
        break;
    default:
        code = design_two_layers(section, N, M, factor, mode, result);
        if (code == kDesignNotFound) {
            // The scan steps in 0.1 per mille of the bar strain. Where the design has one layer
            // near zero strain the area that layer would need changes sign twice within a step,
            // and the scan can pass over every plane with both areas positive: it then looks for
            // the plane on which that layer carries nothing. Only after a failure: where the first
            // attempt found planes, the strategies after the scan may find less steel than that
            // plane needs.
            const DesignResult first = *result;
            Strain_Scan_Zero_Force_Planes(true);
            code = design_two_layers(section, N, M, factor, mode, result);
            Strain_Scan_Zero_Force_Planes(false);
            if (code > 0 || !(result->As_total <= Section_Concrete_Area(section))) {
                *result = first;  // no design either way: the failure of the first attempt
                code = kDesignNotFound;
            }
        }
        break;
    }
    // Bars that need more room than the section has concrete cannot be placed in it: whatever
    // equilibrium the strategy found with them, the section has no design for these actions.
    if (code <= 0 && !(result->As_total <= Section_Concrete_Area(section)))
        return fail(kDesignNotFound, result);
    return code;
}
