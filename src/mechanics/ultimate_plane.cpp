// Ultimate strain plane along a load eccentricity.
// An eccentric load is found by walking the whole chain of admissible planes (steel pivot, concrete
// pivot, pivot C) and bracketing the angle between the action direction and the section resultant;
// each bracket is refined by Brent's root search. A pure normal force or a pure moment has no
// usable direction angle, so it is found by a stepping search on the one unbalanced quantity.
#include "mechanics/ultimate_plane.h"

#include <cmath>

#include "itools/numeric.h"
#include "mechanics/design_result.h"
#include "mechanics/root_finder.h"
#include "mechanics/section_forces.h"

namespace {

constexpr int kMaxBrackets = 5;  // only the five sign changes with the smallest angle are refined
// A walk with the smallest step over the longest path of a plausible section stays far below this;
// the bound only keeps a degenerate section (a bar at the compressed edge) from walking for ever.
constexpr long kMaxWalkPlanes = 4000000;

struct AngleBracket {
    double angle;
    double eps_top;
    double eps_bottom;
    double lambda;
    double step;
    int compression_at_top;  // the orientation of the walk that found it
};

// State of the scan, one per thread (a scan is not re-entrant).
struct ScanState {
    AngleBracket list[kMaxBrackets];
    int count = -1;  // -1 before a scan is set up
    bool first_call = true;
    double prev_angle = 0.0;
    double prev_top = 0.0;
    double prev_bottom = 0.0;
    double prev_lambda = 0.0;
    int orientation = 1;  // orientation of the scan running now
    double scan_half_range = 0.0;
};
thread_local ScanState scan;

// Pivot geometry of one orientation of the section.
struct PivotGeometry {
    double zA, zB, zC, zS, eps_su;
};

PivotGeometry pivot_geometry(const SectionRecord* sec, const double* depth, int count, int same_law,
                             bool top) {
    const double h = sec->h;
    const double ratio = sec->concrete.eps_c2 / sec->concrete.eps_cu;
    PivotGeometry g;
    g.zA = top ? 0.0 : h;
    g.zB = top ? h : 0.0;
    g.zC = top ? (1.0 - ratio) * h : ratio * h;
    if (count > 0)
        g.zS = depth[Index_of_Extreme_Value(count, depth, top ? 1 : 0)];  // the outermost bar
    else
        g.zS = top ? sec->z_bars_bottom : sec->z_bars_top;
    g.eps_su = same_law != 0 ? sec->steel[2].eps_u_t : sec->steel[top ? 1 : 0].eps_u_t;
    return g;
}

inline double direction_angle(double N, double M, double Ns, double Ms) {
    return std::atan2(N * Ms - M * Ns, N * Ns + M * Ms);
}

void add_bracket(const AngleBracket& entry) {
    AngleBracket all[kMaxBrackets + 1];
    double key[kMaxBrackets + 1];
    int index[kMaxBrackets + 1];
    int n = scan.count < 0 ? 0 : scan.count;
    for (int i = 0; i < n; ++i) all[i] = scan.list[i];
    all[n++] = entry;
    for (int i = 0; i < n; ++i) key[i] = std::fabs(all[i].angle);
    Sort_Index_by_Value(key, index, n);
    const int keep = n < kMaxBrackets ? n : kMaxBrackets;
    for (int i = 0; i < keep; ++i) scan.list[i] = all[index[i]];
    scan.count = keep;
}

// One scan of the admissible planes in one orientation. 0 found, 1 the plain-concrete start
// search failed, 2 no bracket qualified.
int scan_attempt(const SectionRecord* sec, const double* area, const double* depth, int count,
                 double N, double M, int same_law, bool top, double s, double angle_tol,
                 double* lambda, double* eps_top, double* eps_bottom) {
    const ConcreteLaw& c = sec->concrete;
    const PivotGeometry g = pivot_geometry(sec, depth, count, same_law, top);
    scan.count = 0;
    scan.first_call = true;
    scan.orientation = top ? 1 : 0;

    auto track = [&](double eA, double eB, double x) {
        return Track_Angle_Brackets(sec, area, depth, count, N, M, same_law, top ? eA : eB,
                                    top ? eB : eA, x);
    };

    double eA, eB;
    if (count > 0) {
        eA = eB = g.eps_su;  // uniform tension
    } else {
        // Plain concrete: the resultant of a vanishing compression zone has a limit direction;
        // halve the compressed-edge strain until the angle settles.
        double hs = s * 0.01;
        if (std::fabs(hs) < 1e-7) hs = std::copysign(1e-7, s);
        eA = hs;
        eB = Plane_Strain_Through(g.zA, eA, g.zS, g.eps_su, g.zB);
        track(eA, eB, hs);  // the first call of a scan only stores its plane
        double prev = 1e100;
        bool settled = false;
        for (int evals = 1; evals < 1002; ++evals) {
            const double a = track(eA, eB, hs);
            const double lo = std::fmin(0.95 * prev, 1.05 * prev);
            const double hi = std::fmax(0.95 * prev, 1.05 * prev);
            if (a == prev || (a > lo && a < hi)) {
                settled = true;
                break;
            }
            hs *= 0.5;
            eA = hs;
            eB = Plane_Strain_Through(g.zA, eA, g.zS, g.eps_su, g.zB);
            prev = a;
        }
        if (!settled) return 1;
    }

    // Walk from tension to compression.
    track(eA, eB, s);
    for (long i = 0; i < kMaxWalkPlanes; ++i) {
        const int p = Pivot_Strain_Plane(&eA, &eB, g.zA, g.zS, g.zB, g.zC, g.eps_su, c.eps_c2,
                                         c.eps_cu, s);
        track(eA, eB, s);
        if (p == kPivotUniformCompression || p == kPivotOffPath) break;
    }

    // Refine the brackets that are not yet on the direction.
    for (int i = 0; i < scan.count; ++i) {
        AngleBracket& b = scan.list[i];
        if (!(b.angle < 1e100) || std::fabs(b.angle) <= angle_tol) continue;
        // The refinement replays the walk that found the bracket, in its own orientation (the
        // uniform start plane alone does not tell it).
        const bool btop = b.compression_at_top != 0;
        const PivotGeometry gb = pivot_geometry(sec, depth, count, same_law, btop);
        EccentricityParams p{b.eps_top, b.eps_bottom, btop ? 1 : 0, gb.zA, gb.zS, gb.zB, gb.zC,
                             gb.eps_su, c.eps_c2, c.eps_cu, sec, area, depth, count, N, M,
                             same_law};
        int status = 0;
        const double root =
            Find_Root_Brent(0.0, b.step, Eccentricity_Angle, 1000, 1e-15, angle_tol, &p, &status);
        if (status < 1) {
            b.angle = 1e100;
            continue;
        }
        double pA = btop ? b.eps_top : b.eps_bottom;
        double pB = btop ? b.eps_bottom : b.eps_top;
        Pivot_Strain_Plane(&pA, &pB, gb.zA, gb.zS, gb.zB, gb.zC, gb.eps_su, c.eps_c2, c.eps_cu,
                           root);
        b.eps_top = btop ? pA : pB;
        b.eps_bottom = btop ? pB : pA;
        double Ns, Ms;
        Section_Forces_NM(sec, area, depth, count, b.eps_top, b.eps_bottom, same_law, &Ns, &Ms);
        b.angle = direction_angle(N, M, Ns, Ms);
        b.lambda = (N * Ns + M * Ms) / (N * N + M * M);
        if (std::fabs(b.lambda) < 1e-5) b.angle = 1e100;
    }

    // The qualifying plane with the smallest load factor: the section fails there first. A plane
    // without a resultant (bars without area, all in tension, concrete cracked through) has the
    // angle atan2(0, 0) = 0 and the factor 0 but no direction at all: it carries nothing along the
    // actions and is no failure plane, just as a refined plane with a vanishing factor is not.
    int best = -1;
    for (int i = 0; i < scan.count; ++i) {
        if (!(std::fabs(scan.list[i].angle) < angle_tol)) continue;
        if (std::fabs(scan.list[i].lambda) < 1e-5) continue;
        if (best < 0 || scan.list[i].lambda < scan.list[best].lambda) best = i;
    }
    if (best < 0) return 2;
    *lambda = scan.list[best].lambda;
    *eps_top = scan.list[best].eps_top;
    *eps_bottom = scan.list[best].eps_bottom;
    return 0;
}

// Stepping search for a pure normal force or a pure moment, in up to four stages.
int pure_load_search(const SectionRecord* sec, const double* area, const double* depth, int count,
                     double N, double M, int same_law, double* lambda, double* eps_top,
                     double* eps_bottom) {
    const ConcreteLaw& c = sec->concrete;
    const double h = sec->h;
    const bool pure_moment = std::fabs(N) < 1e-5;
    const int last = (sec->n_layers < kSectionMaxLayers ? sec->n_layers : kSectionMaxLayers) - 1;
    const double ze = N != 0.0 ? M / N + sec->z_ref : 1e100;
    const bool outside = ze < sec->z_top[0] || ze > sec->z_bottom[last];

    for (int stage = 0; stage < 4; ++stage) {
        const bool top = (M >= 0.0) == (stage == 0 || stage == 2);
        const double zc = top ? 0.0 : h;
        const double zo = top ? h : 0.0;
        const double zS = top ? sec->z_bars_bottom : sec->z_bars_top;
        const double zS1 = top ? sec->z_bars_top : sec->z_bars_bottom;
        const double ratio = c.eps_c2 / c.eps_cu;
        const double zC = top ? (1.0 - ratio) * h : ratio * h;
        const SteelLaw* lt = same_law != 0 ? &sec->steel[2] : &sec->steel[top ? 1 : 0];
        const SteelLaw* lo = same_law != 0 ? &sec->steel[2] : &sec->steel[top ? 0 : 1];
        const double eps_su = lt->eps_u_t;
        const double eps_y = lt->fy_t / lt->Es_t;
        const double eps_su1 = lo->eps_u_t;
        const double step0 = stage == 0 ? 1e-4 : 1e-5;
        const int budget = stage == 0 ? 2000 : 20000;

        // Compressed-edge strain allowed for an opposite-edge strain o (pivot C when o < 0).
        auto e_lim = [&](double o) {
            if (o >= 0.0) return c.eps_cu;
            const double v = Plane_Strain_Through(zC, c.eps_c2, zo, std::fmax(o, c.eps_c2), zc);
            return std::fmax(v, c.eps_cu);
        };

        // Start plane: ec at the compressed edge, eo at the opposite edge.
        int domain;
        double ec, eo;
        if (outside || (N > 0.0 && stage == 2)) {
            domain = 2;
            ec = c.eps_cu / 2.0;
            eo = Plane_Strain_Through(zc, ec, zS, eps_su, zo);
        } else if (N <= 0.0) {
            const double r = std::fabs(M / N);
            domain = 5;
            if (M == 0.0) {
                ec = eo = c.eps_c2;
            } else if (r >= 0.001 && (stage == 2 || r >= 1.0)) {
                domain = 4;
                ec = c.eps_cu;
                eo = Plane_Strain_Through(zc, ec, zS, eps_y, zo);
            } else if (r < 0.001 && stage <= 1) {
                ec = eo = c.eps_c2;
            } else {
                ec = c.eps_cu;
                eo = 0.0;
            }
        } else {
            domain = 1;
            ec = Plane_Strain_Through(zS1, eps_su1, zS, eps_su, zc);
            eo = Plane_Strain_Through(zS1, eps_su1, zS, eps_su, zo);
        }

        bool held_su = false;   // a move had to go back onto the steel limit (domain 2)
        bool held_cu = false;   // a move had to be held at the concrete limit (domain 3)
        bool held_su1 = false;  // a move had to be held at the other layer's limit (domain 1)
        double step = step0;

        auto move = [&](bool raise) {
            const double d = raise ? step : -step;
            if (domain <= 2) {
                double e = ec + d;
                const double o = Plane_Strain_Through(zc, e, zS, eps_su, zo);
                if (e > eps_su1) {
                    e = eps_su1;
                    domain = 1;
                    held_su1 = true;
                } else if (e < 0.0) {
                    domain = 2;
                    const double lim = e_lim(o);
                    if (e < lim) {
                        e = lim;
                        domain = 3;
                        held_cu = true;
                    }
                }
                ec = e;
                eo = Plane_Strain_Through(zc, ec, zS, eps_su, zo);
            } else {
                double o = eo + d;
                const double es = Plane_Strain_Through(zc, ec, zo, o, zS);
                if (es > eps_su) {
                    domain = 2;
                    eo = Plane_Strain_Through(zc, ec, zS, eps_su, zo);
                    held_su = true;
                    return;
                }
                domain = es >= eps_y ? 3 : 4;
                if (o < 0.0) {
                    domain = 5;
                    if (o < c.eps_c2) o = c.eps_c2;
                }
                ec = e_lim(o);
                eo = o;
            }
        };

        bool first = true;
        double prev_lambda = 0.0, prev_dl = 0.0, prev_r = 0.0;
        bool have_dl = false;
        bool have_move = false, prev_raise = false;  // direction of the last move (pure moment)
        int prev_domain = domain;
        struct {
            bool set = false;
            int domain = 0;
            double r = 0.0, lambda = 0.0, ec = 0.0, eo = 0.0;
        } kept;

        for (int ev = 0; ev < budget; ++ev) {
            if (!pure_moment && ev == budget / 2 && kept.set) {
                domain = kept.domain;
                ec = kept.ec;
                eo = kept.eo;
                prev_r = kept.r;
                prev_lambda = kept.lambda;
                prev_domain = kept.domain;
                step = -step0;
            }
            const double et = top ? ec : eo;
            const double eb = top ? eo : ec;
            double Ns, Ms;
            Section_Forces_NM(sec, area, depth, count, et, eb, same_law, &Ns, &Ms);
            bool raise;
            double lam;
            if (pure_moment) {
                lam = Ms / M;
                const double dl = first ? 1e100 : lam - prev_lambda;
                const bool dl_turned = have_dl && (dl < 0.0) != (prev_dl < 0.0);
                if (std::fabs(Ns) < 1e-5 && lam >= -1e-4 && std::fabs(dl) <= 1e-4) {
                    if (std::fabs(lam) < 1e-5) break;
                    *lambda = Round_Decimals(lam, 5);
                    *eps_top = Round_Decimals(et, 10);
                    *eps_bottom = Round_Decimals(eb, 10);
                    return kUltimateFound;
                }
                if (!first && std::fabs(Ns) >= 1e-5) {
                    raise = Ns <= 0.0;  // too much compression: towards tension
                } else if (lam < -1e-5 || !(held_su || held_cu)) {
                    raise = domain > 2;  // towards the corner eps_cu / eps_su
                } else {
                    raise = N < 0.0;
                }
                // The step is halved where the walk turns back over the balance of the normal
                // force. The moment about the reference alone may pass a maximum on the way (a
                // reference near the compressed edge, a heavy tension layer): halving there, with
                // the force still far from balanced, would strand the walk short of its plane.
                if (dl_turned && have_move && raise != prev_raise) step *= 0.5;
                have_dl = !first;
                prev_dl = dl;
            } else {
                lam = Ns / N;
                const double r = std::fabs(Ms) >= 1e-5 ? Ms : 0.0;
                if (std::fabs(r) <= 1e-4 && lam >= -1e-4) {
                    if (std::fabs(lam) < 1e-5) break;
                    *lambda = Round_Decimals(lam, 5);
                    *eps_top = Round_Decimals(et, 10);
                    *eps_bottom = Round_Decimals(eb, 10);
                    return kUltimateFound;
                }
                if (!first) {
                    if ((r < 0.0) != (prev_r < 0.0)) {
                        step = -step * 0.5;
                    } else if (std::fabs(r) >= std::fabs(prev_r) && domain == prev_domain) {
                        if (ev < budget / 2) {
                            if (!kept.set) {
                                kept.set = true;
                                kept.domain = domain;
                                kept.r = r;
                                kept.lambda = lam;
                                kept.ec = ec;
                                kept.eo = eo;
                            }
                        } else {
                            step = -step;
                        }
                    }
                }
                if (lam < -1e-5)
                    raise = Ns <= 0.0;
                else
                    raise = N >= 0.0 && !held_su1;
                prev_r = r;
                prev_domain = domain;
            }
            prev_lambda = lam;
            first = false;
            have_move = true;
            prev_raise = raise;
            move(raise);
        }
    }
    return kUltimatePureLoadFailed;
}

}  // namespace

double Track_Angle_Brackets(const SectionRecord* sec, const double* area, const double* depth,
                            int count, double N, double M, int same_law, double eps_top,
                            double eps_bottom, double x) {
    double Ns, Ms;
    Section_Forces_NM(sec, area, depth, count, eps_top, eps_bottom, same_law, &Ns, &Ms);
    const double a = direction_angle(N, M, Ns, Ms);
    const double lam = (N * Ns + M * Ms) / (N * N + M * M);
    if (!scan.first_call) {
        const double p = scan.prev_angle;
        const bool change = (p < 0.0 && a >= 0.0) || (p >= 0.0 && a < 0.0);
        // Both resultants must point along the actions: a jump across ±π is no bracket.
        if (change && lam >= 0.0 && scan.prev_lambda >= 0.0 && !(a == 0.0 && lam == 0.0))
            add_bracket(AngleBracket{p, scan.prev_top, scan.prev_bottom, scan.prev_lambda, x,
                                     scan.orientation});
    }
    scan.first_call = false;
    scan.prev_angle = a;
    scan.prev_top = eps_top;
    scan.prev_bottom = eps_bottom;
    scan.prev_lambda = lam;
    return a;
}

double Eccentricity_Angle(double t, void* user) {
    const auto* p = static_cast<const EccentricityParams*>(user);
    const bool top = p->compression_at_top != 0;
    double eA = top ? p->eps_1 : p->eps_2;
    double eB = top ? p->eps_2 : p->eps_1;
    Pivot_Strain_Plane(&eA, &eB, p->zA, p->zS, p->zB, p->zC, p->eps_su, p->eps_c2, p->eps_cu, t);
    double Ns, Ms;
    Section_Forces_NM(p->section, p->area, p->depth, p->count, top ? eA : eB, top ? eB : eA,
                      p->same_law, &Ns, &Ms);
    return direction_angle(p->N, p->M, Ns, Ms);
}

int Ultimate_Strain_Plane(const SectionRecord* sec, const double* area, const double* depth,
                          int count, double N, double M, int same_law, double* lambda,
                          double* eps_top, double* eps_bottom) {
    *lambda = *eps_top = *eps_bottom = 0.0;
    if (std::fabs(N) < 1e-5 && std::fabs(M) < 1e-5) {
        *lambda = 1e100;  // no load: the section never fails
        return kUltimateFound;
    }

    double A = 0.0;
    for (int i = 0; i < count; ++i) A += area[i];
    const bool has_area = Round_Decimals(std::fabs(A), 7) != 0.0;
    // Without bars the direction of a plain-concrete resultant is less sharp.
    const double angle_tol = has_area ? 0.0001 : 0.0004;
    const double smallest_step = has_area ? 1e-6 : 1e-7;

    if (std::fabs(N) < 1e-5 || std::fabs(M) < 1e-5) {
        const int st = pure_load_search(sec, area, depth, count, N, M, same_law, lambda, eps_top,
                                        eps_bottom);
        if (st != kUltimateFound) *lambda = *eps_top = *eps_bottom = 0.0;
        return st;
    }

    const double eps_su = same_law != 0
                              ? sec->steel[2].eps_u_t
                              : std::fmin(sec->steel[0].eps_u_t, sec->steel[1].eps_u_t);
    scan.scan_half_range = (eps_su - sec->concrete.eps_cu) / 2.0;
    double s = -scan.scan_half_range;
    bool top = M >= 0.0;
    for (int attempt = 1;; ++attempt) {
        const int st = scan_attempt(sec, area, depth, count, N, M, same_law, top, s, angle_tol,
                                    lambda, eps_top, eps_bottom);
        if (st == 0) return kUltimateFound;
        if (st == 1) {
            *lambda = *eps_top = *eps_bottom = 0.0;
            return kUltimatePureLoadFailed;
        }
        scan.count = 0;
        top = !top;
        // With bars both orientations are tried with one step; without bars the step shrinks at
        // every failed attempt.
        if (!has_area || attempt % 2 == 0) {
            s /= 10.0;
            if (!(std::fabs(s) >= smallest_step)) break;
        }
    }
    *lambda = *eps_top = *eps_bottom = 0.0;
    return kUltimateScanFailed;
}
