// Strain plane for given N and M: pattern search, secant iteration, bracketing scan and the hybrid
// Powell method of MINPACK (cminpack's hybrd), with a dispatcher that cycles through them and a
// diagnostic dump of the residual over a grid of planes.
#include "mechanics/strain_plane_nm.h"

#include <cminpack.h>

#include <cmath>
#include <cstdio>

#include "itools/numeric.h"
#include "mechanics/design_result.h"
#include "mechanics/section_forces.h"
#include "mechanics/ultimate_plane.h"
#include "zqhost/platform.h"

namespace {

constexpr double kTolerance = 0.0025;  // kN and kNm: equilibrium is met within this
constexpr long kBudget = 100001;        // evaluations of the searches

struct Problem {
    const SectionRecord* sec;
    const double* area;
    const double* depth;
    int count;
    double N, M;
    int same_law;
    long evals;
};

void forces(Problem& p, double et, double eb, double* Ns, double* Ms) {
    ++p.evals;
    Section_Forces_NM(p.sec, p.area, p.depth, p.count, et, eb, p.same_law, Ns, Ms);
}

double residual(Problem& p, double m, double k) {
    double Ns, Ms;
    forces(p, m - k, m + k, &Ns, &Ms);
    return std::hypot(p.N - Ns, p.M - Ms);
}

double steel_limit(const SectionRecord* s, int same_law) {
    return same_law != 0 ? s->steel[2].eps_u_t : std::fmax(s->steel[0].eps_u_t, s->steel[1].eps_u_t);
}

// State read by Residual_NM while the solver runs, one per thread.
struct HybridState {
    Problem* problem = nullptr;
    double tol_squared = kTolerance * kTolerance;
    double stop_x[2] = {0.0, 0.0};  // the plane that met the tolerance: hybrd evaluates trial
                                     // points, and its x keeps the last accepted one
};
thread_local HybridState hybrid;

// The plane's compressed edge within eps_cu, a fully compressed plane within eps_c2 at its pivot
// depth, the tension bars within their limits, each with a relative allowance.
bool admissible(const SectionRecord* s, double et, double eb, double e_su_top, double e_su_bottom,
                double allowance) {
    const ConcreteLaw& c = s->concrete;
    const double cu = c.eps_cu * (1.0 + allowance);
    if (et < cu || eb < cu) return false;
    if (et <= 0.0 && eb <= 0.0) {
        const double ratio = c.eps_c2 / c.eps_cu;
        const double zC = et <= eb ? s->h * (1.0 - ratio) : s->h * ratio;
        if (Plane_Strain_At(et, eb, s->h, zC) < c.eps_c2 * (1.0 + allowance)) return false;
    }
    if (Plane_Strain_At(et, eb, s->h, s->z_bars_top) > e_su_top * (1.0 + allowance)) return false;
    if (Plane_Strain_At(et, eb, s->h, s->z_bars_bottom) > e_su_bottom * (1.0 + allowance)) return false;
    return true;
}

thread_local int variant = 2;  // the dispatcher's next variant

}  // namespace

int Residual_NM(void* user, int n, const double* x, double* fvec, int iflag) {
    (void)user;
    (void)iflag;
    Problem& p = *hybrid.problem;
    if (n != 2) return -1;
    double Ns, Ms;
    forces(p, x[0] - x[1], x[0] + x[1], &Ns, &Ms);
    fvec[0] = Ns - p.N;
    fvec[1] = Ms - p.M;
    if (fvec[0] * fvec[0] + fvec[1] * fvec[1] > hybrid.tol_squared) return 0;
    hybrid.stop_x[0] = x[0];
    hybrid.stop_x[1] = x[1];
    return -1;
}

int Strain_Plane_Compass(const SectionRecord* sec, const double* area, const double* depth,
                         int count, double N, double M, int same_law, double* eps_top,
                         double* eps_bottom) {
    Problem p{sec, area, depth, count, N, M, same_law & ~kStrainPlaneFirstBracket, 0};
    const double range = steel_limit(sec, p.same_law) - sec->concrete.eps_cu;
    double t = 0.01 * range, u = 0.02 * range;
    double m = 0.0, k = 0.0;
    double prev = std::hypot(N, M);
    for (;;) {
        const double trial[4][2] = {{m + t, k}, {m, k + u}, {m - t, k}, {m, k - u}};
        int best = 0;
        double best_r = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double r = residual(p, trial[i][0], trial[i][1]);
            if (i == 0 || r < best_r) {
                best = i;
                best_r = r;
            }
            if (p.evals >= kBudget) {
                *eps_top = trial[i][0] - trial[i][1];
                *eps_bottom = trial[i][0] + trial[i][1];
                return 1;
            }
        }
        if (best_r < prev) {
            m = trial[best][0];
            k = trial[best][1];
            prev = best_r;
            if (prev <= kTolerance) break;
        } else {
            if (prev <= kTolerance) break;
            t *= 0.5;
            u *= 0.5;
        }
    }
    *eps_top = m - k;
    *eps_bottom = m + k;
    return 0;
}

int Strain_Plane_Secant(const SectionRecord* sec, const double* area, const double* depth,
                        int count, double N, double M, int same_law, double* eps_top,
                        double* eps_bottom) {
    Problem p{sec, area, depth, count, N, M, same_law & ~kStrainPlaneFirstBracket, 0};
    const ConcreteLaw& c = sec->concrete;
    const double h = sec->h;
    const double eps_su = steel_limit(sec, p.same_law);
    const double l = 0.001 * (eps_su - c.eps_cu);
    double Ns, Ms;

    // Start of the mean strain from a uniform plane scaled by the force.
    double m = -l;
    if (std::fabs(N) >= 1e-5) {
        if (N < 0.0) {
            forces(p, c.eps_cu, c.eps_cu, &Ns, &Ms);
            if (Ns != 0.0) m = (c.eps_cu + c.eps_c2) / 2.0 * N / Ns;
        } else {
            forces(p, eps_su, eps_su, &Ns, &Ms);
            if (Ns > 0.0) m = eps_su * N / Ns;
        }
    }
    // Start of the curvature from the plane with the extreme tension bar at its limit.
    double kappa = -2.0 * l / h;
    if (std::fabs(M) >= 1e-5) {
        double zs;
        if (count > 0)
            zs = depth[Index_of_Extreme_Value(count, depth, M > 0.0 ? 1 : 0)];
        else
            zs = M > 0.0 ? sec->z_bars_bottom : sec->z_bars_top;
        const double zc = M > 0.0 ? 0.0 : h;
        const double et = Plane_Strain_Through(zc, c.eps_cu, zs, eps_su, 0.0);
        const double eb = Plane_Strain_Through(zc, c.eps_cu, zs, eps_su, h);
        kappa = (eb - et) / h;
        forces(p, et, eb, &Ns, &Ms);
        if (Ms != 0.0) kappa *= M / Ms;
    }

    // Separate iterations: for each curvature the mean strain is brought onto N by secant steps
    // (halved and reversed when the residual grows); then the curvature is scaled by M/M_s, or,
    // once the moment residual has changed sign, interpolated between its last two values. A
    // step never exceeds a tenth of the strain range: a flat stretch of the laws would otherwise
    // throw the plane far outside.
    const double max_dm = 0.1 * (eps_su - c.eps_cu);
    auto clamp = [](double v, double lim) { return std::fmax(-lim, std::fmin(lim, v)); };
    double prev_k = kappa, prev_rM = 0.0;
    bool have_k = false;
    double dm = 10.0 * l;
    while (p.evals < 10002) {
        double prev_m = m, prev_rN = 0.0, rN = 0.0, rM = 0.0;
        bool have_m = false;
        for (;;) {
            const double et = m - kappa * h / 2.0, eb = m + kappa * h / 2.0;
            forces(p, et, eb, &Ns, &Ms);
            rN = N - Ns;
            rM = M - Ms;
            if (std::fabs(rN) < kTolerance && std::fabs(rM) < kTolerance) {
                *eps_top = et;
                *eps_bottom = eb;
                return 0;
            }
            if (std::fabs(rN) < kTolerance || p.evals >= 10002) break;
            double step;
            if (!have_m)
                step = rN > 0.0 ? std::fabs(dm) : -std::fabs(dm);  // more tension for rN > 0
            else if (std::fabs(rN) < std::fabs(prev_rN) && rN != prev_rN)
                step = -rN * (m - prev_m) / (rN - prev_rN);  // secant towards rN = 0
            else
                step = -(m - prev_m) / 2.0;
            step = clamp(step, max_dm);
            if (!(std::fabs(step) > 0.0)) break;
            prev_m = m;
            prev_rN = rN;
            m += step;
            have_m = true;
        }
        if (p.evals >= 10002) break;
        // The curvature for M.
        double next;
        if (have_k && (rM < 0.0) != (prev_rM < 0.0) && rM != prev_rM)
            next = kappa + rM * (kappa - prev_k) / (prev_rM - rM);
        else if (M != 0.0 && Ms != 0.0 && M / Ms > 0.0)
            next = kappa * std::fmin(std::fmax(M / Ms, 0.5), 2.0);
        else
            next = kappa + (rM > 0.0 ? 1.0 : -1.0) * std::fmax(std::fabs(kappa) * 0.1, l / h);
        prev_k = kappa;
        prev_rM = rM;
        have_k = true;
        kappa = next;
    }
    *eps_top = m - kappa * h / 2.0;
    *eps_bottom = m + kappa * h / 2.0;
    return 1;
}

namespace {

// Bracketing of one unknown (the mean strain for N, or the half difference for M) in [lo, hi]:
// the range is cut in 10 parts (100, 1000, ... while no sign change shows), a bracket is cut
// again until the residual is within its tolerance. Returns false without any sign change.
bool bracket(Problem& p, bool on_mean, double fixed, double lo, double hi, bool first_only,
             double* value) {
    auto res = [&](double v, double* other) {
        double Ns, Ms;
        const double m = on_mean ? v : fixed, k = on_mean ? fixed : v;
        forces(p, m - k, m + k, &Ns, &Ms);
        *other = on_mean ? p.M - Ms : p.N - Ns;
        return on_mean ? p.N - Ns : p.M - Ms;
    };
    bool any = false;
    int parts = 10;
    while (p.evals < kBudget && hi > lo) {
        double other;
        double v0 = lo, r0 = res(lo, &other);
        int found = -1;
        double best = 1e300, blo = lo, bhi = hi;
        for (int i = 1; i <= parts && p.evals < kBudget; ++i) {
            const double v1 = lo + (hi - lo) * i / parts;
            const double r1 = res(v1, &other);
            if ((r0 < 0.0) != (r1 < 0.0)) {
                const double size = std::fabs(r0) + std::fabs(r1);
                if (found < 0 || size < best) {
                    found = i;
                    best = size;
                    blo = v0;
                    bhi = v1;
                }
                if (first_only) break;
            }
            v0 = v1;
            r0 = r1;
        }
        if (found < 0) {
            if (any || parts >= 100000) return any;
            parts *= 10;
            continue;
        }
        any = true;
        parts = 10;
        lo = blo;
        hi = bhi;
        const double mid = 0.5 * (lo + hi);
        const double r = res(mid, &other);
        *value = mid;
        if (std::fabs(r) <= std::fmax(0.005 * std::fabs(other), kTolerance) || hi - lo < 1e-15)
            return true;
    }
    return any;
}

}  // namespace

int Strain_Plane_Bracketing(const SectionRecord* sec, const double* area, const double* depth,
                            int count, double N, double M, int same_law, double* eps_top,
                            double* eps_bottom) {
    Problem p{sec, area, depth, count, N, M, same_law & ~kStrainPlaneFirstBracket, 0};
    const ConcreteLaw& c = sec->concrete;
    const double h = sec->h;
    double A = 0.0;
    for (int i = 0; i < count; ++i) A += area[i];
    const bool first_only = (same_law & kStrainPlaneFirstBracket) != 0 || Round_Decimals(std::fabs(A), 7) == 0.0;
    const double eps_su = steel_limit(sec, p.same_law);
    const double d = std::fmax(h - sec->z_bars_top, h - sec->z_bars_bottom);
    const double eB = Plane_Strain_Through(0.0, c.eps_cu, d, eps_su, h);
    const double m_lo = 10.0 * c.eps_cu, m_hi = 10.0 * eB;
    const double K = 5.0 * (eB - c.eps_cu);

    double m = 0.0, k = 0.0;
    int result = 2;
    bool converged = false;
    while (p.evals < 50000) {
        const bool bm = bracket(p, true, k, m_lo + std::fabs(k), m_hi - std::fabs(k), first_only, &m);
        const bool bk = bracket(p, false, m, -K, K, first_only, &k);
        if (!bm && !bk) break;
        double Ns, Ms;
        forces(p, m - k, m + k, &Ns, &Ms);
        if (std::fabs(N - Ns) < kTolerance && std::fabs(M - Ms) < kTolerance) {
            converged = true;
            break;
        }
        result = 1;
    }
    if (!converged && result == 1) {
        // Fine phase: uniform shifts for N, turns about z_ref for M, each step cut in proportion
        // when its residual changes sign.
        double sN = 0.0015, sM = 0.0015, pN = 0.0, pM = 0.0;
        while (p.evals < kBudget) {
            double Ns, Ms;
            forces(p, m - k, m + k, &Ns, &Ms);
            const double rN = N - Ns, rM = M - Ms;
            if (std::fabs(rN) < kTolerance && std::fabs(rM) < kTolerance) {
                converged = true;
                break;
            }
            if (pN != 0.0 && (rN < 0.0) != (pN < 0.0)) sN *= 0.5;
            if (pM != 0.0 && (rM < 0.0) != (pM < 0.0)) sM *= 0.5;
            pN = rN;
            pM = rM;
            const double shift = std::copysign(std::fmin(4e-5 * std::fabs(rN), sN), rN);
            const double turn = std::copysign(std::fmin(4e-5 * std::fabs(rM) / h, sM), -rM);
            double et = m - k + shift + turn * sec->z_ref / h;
            double eb = m + k + shift - turn * (h - sec->z_ref) / h;
            m = (et + eb) / 2.0;
            k = (eb - et) / 2.0;
        }
    }
    double et = m - k, eb = m + k;
    if (converged) {
        const double su_top = p.same_law != 0 ? sec->steel[2].eps_u_t : sec->steel[0].eps_u_t;
        const double su_bottom = p.same_law != 0 ? sec->steel[2].eps_u_t : sec->steel[1].eps_u_t;
        result = admissible(sec, Round_Decimals(et, 8), Round_Decimals(eb, 8), su_top, su_bottom, 0.0) ? 0 : 3;
    } else if (result != 2) {
        result = 1;
    }
    if (result != 0) {
        double lam, ut, ub;
        if (Ultimate_Strain_Plane(sec, area, depth, count, N, M, p.same_law, &lam, &ut, &ub) ==
                kUltimateFound &&
            lam >= 0.995 && lam <= 1.005) {
            et = ut;
            eb = ub;
            result = -1;
        }
    }
    *eps_top = Round_Decimals(et, 10);
    *eps_bottom = Round_Decimals(eb, 10);
    return result;
}

int Strain_Plane_Hybrid(const SectionRecord* sec, const double* area, const double* depth,
                        int count, double N, double M, int same_law, double* eps_top,
                        double* eps_bottom) {
    Problem p{sec, area, depth, count, N, M, same_law & ~kStrainPlaneFirstBracket, 0};
    const ConcreteLaw& c = sec->concrete;
    const double eps_su = steel_limit(sec, p.same_law);
    double x[2];
    if (N > 0.0 && M == 0.0) {
        x[0] = 0.01 * eps_su;
        x[1] = 0.0;
    } else {
        x[0] = 0.01 * c.eps_cu;
        x[1] = M > 0.0 ? -0.02 * c.eps_cu : (M < 0.0 ? 0.02 * c.eps_cu : 0.0);
    }
    hybrid.problem = &p;
    hybrid.tol_squared = kTolerance * kTolerance;

    // MINPACK's hybrd with the evaluation limit and the initial step bound ("factor") that
    // hybrd1 would fix: 1000 evaluations, the step scale rising over the attempts.
    const double scales[4] = {0.0001, 0.001, 0.01, 0.1};
    double fvec[2], diag[2] = {1.0, 1.0}, fjac[4], r[3], qtf[2], wa1[2], wa2[2], wa3[2], wa4[2];
    bool found = false;
    for (int attempt = 0; attempt < 6 && !found; ++attempt) {
        if (attempt == 1) {
            // The current plane rescaled by the ratios of the actions to its forces.
            double Ns, Ms;
            forces(p, x[0] - x[1], x[0] + x[1], &Ns, &Ms);
            if (Ns != 0.0) x[0] *= N / Ns;
            if (Ms != 0.0) x[1] *= M / Ms;
        } else if (attempt == 2) {
            // The ultimate plane of the actions, brought back to them by its load factor.
            double lam, ut, ub;
            Ultimate_Strain_Plane(sec, area, depth, count, N, M, p.same_law, &lam, &ut, &ub);
            if (!(lam > 0.0)) break;
            x[0] = (ut + ub) / 2.0 / lam;
            x[1] = (ub - ut) / 2.0 / lam;
        }
        const double scale = scales[attempt < 3 ? 0 : attempt - 2];
        int nfev = 0;
        const int info = hybrd(Residual_NM, nullptr, 2, x, fvec, 2.5e-6, 1000, 1, 1, 0.0, diag, 1,
                               scale, 0, &nfev, fjac, 2, r, 3, qtf, wa1, wa2, wa3, wa4);
        if (info < 0) {
            found = true;  // stopped by Residual_NM: within tolerance
            x[0] = hybrid.stop_x[0];
            x[1] = hybrid.stop_x[1];
        } else if (info != 4 && info != 5) {
            break;  // any other outcome hands over to the bracketing variant
        }
    }
    hybrid.problem = nullptr;
    if (!found)
        return Strain_Plane_Bracketing(sec, area, depth, count, N, M, same_law, eps_top, eps_bottom);

    const double et = x[0] - x[1], eb = x[0] + x[1];
    *eps_top = et;
    *eps_bottom = eb;
    const double su = sec->steel[0].eps_u_t;
    return admissible(sec, et, eb, su, su, 0.001) ? 0 : 2;
}

int GetEps1A(const SectionRecord* sec, const double* area, const double* depth, int count,
             double N, double M, int same_law, double* eps_top, double* eps_bottom) {
    std::printf("GetEps1A, v = %d\n", variant);
    std::fflush(stdout);
    int r;
    switch (variant) {
    case 3: r = Strain_Plane_Secant(sec, area, depth, count, N, M, same_law, eps_top, eps_bottom); break;
    case 4: r = Strain_Plane_Compass(sec, area, depth, count, N, M, same_law, eps_top, eps_bottom); break;
    case 2: r = Strain_Plane_Bracketing(sec, area, depth, count, N, M, same_law, eps_top, eps_bottom); break;
    default: r = Strain_Plane_Hybrid(sec, area, depth, count, N, M, same_law, eps_top, eps_bottom); break;
    }
    variant = variant >= 5 ? 2 : variant + 1;
    return r;
}

void Residual_Grid_Dump(const SectionRecord* sec, const double* area, const double* depth,
                        int count, double N, double M, int same_law) {
    FILE* f1 = Plat_Fopen("T:\\f2.dat", "w");
    FILE* f2 = f1 != nullptr ? Plat_Fopen("T:\\f2b.dat", "w") : nullptr;
    if (f1 == nullptr || f2 == nullptr) {
        if (f1 != nullptr) std::fclose(f1);
        return;
    }
    Problem p{sec, area, depth, count, N, M, same_law & ~kStrainPlaneFirstBracket, 0};
    const ConcreteLaw& c = sec->concrete;
    const double eps_su = steel_limit(sec, p.same_law);
    const double step = (eps_su - c.eps_cu) / 100.0;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i <= 100; ++i) {
        const double u = c.eps_cu + i * step;
        // The bottom strain up to the plane through the tension bar at its limit.
        const double lmax = Plane_Strain_Through(0.0, u, sec->z_bars_bottom, eps_su, sec->h);
        for (int j = 0; j <= 10000; ++j) {
            const double l = c.eps_cu + j * step;
            if (l > lmax) break;
            double Ns, Ms;
            forces(p, u, l, &Ns, &Ms);
            const double r = std::hypot(N - Ns, M - Ms);
            const double v[3] = {(u + l) / 2.0 * 1000.0, (l - u) * 1000.0, r};
            std::fprintf(f1, "%f %f %f\n", v[0], v[1], v[2]);
            std::fprintf(f2, "%f %f %f\n", u * 1000.0, l * 1000.0, r);
            for (int q = 0; q < 3; ++q) {
                lo[q] = std::fmin(lo[q], v[q]);
                hi[q] = std::fmax(hi[q], v[q]);
            }
        }
    }
    std::fclose(f1);
    std::fclose(f2);
    std::printf("epsm (min/max)    %f   %f\n", lo[0], hi[0]);
    std::printf("kappa (min/max)   %f   %f\n", lo[1], hi[1]);
    std::printf("f2 (min/max)      %f   %f\n", lo[2], hi[2]);
}
