// Design with symmetric reinforcement: the scan of the admissible strain planes from uniform
// tension towards uniform compression with one common bar area, refined by Brent's root search,
// with finer passes, the other orientation and a check of the concrete alone as fallbacks.
#include "mechanics/design_symmetric.h"

#include <cmath>

#include "itools/numeric.h"
#include "mechanics/root_finder.h"
#include "mechanics/section_forces.h"
#include "mechanics/ultimate_plane.h"

namespace {

constexpr int kPlanesPerAttempt = 5002;
constexpr double kConcreteAngle = 15.0 * M_PI / 180.0;  // "points the same way" for the concrete check

thread_local SteelLaw symmetric_bar_laws[kSolverMaxBars];  // one copy of steel law 2 per bar

struct Eval {
    double eA, eB;  // strains at the compressed and at the opposite edge
    double gamma;   // safety factor at this plane
    double A;       // common area of one bar
    double rN, rM;  // residuals (kN, kNm)
    double Nc, Mc;  // concrete force and its moment about z_ref
};

// A sign change in the sense of the scan: one value below 0, the other at least 0.
inline bool sign_change(double a, double b) { return (a < 0.0) != (b < 0.0); }

int symmetric_design(int count, DesignResult* r, double N, double M, double factor) {
    SolverState* st = Solver_State();
    const SectionRecord* ws = &st->work_section;
    if (count < 1 || count > kSolverMaxBars) return 1;
    for (int i = 0; i < count; ++i) symmetric_bar_laws[i] = ws->steel[2];

    const double h = ws->h;
    const ConcreteLaw& c = ws->concrete;
    const double tolN = std::fmax(0.003, std::fmin(0.005 * h, 0.001 * N));
    const double tolM = std::fmax(0.003, std::fmin(0.025 * h * h, 0.001 * M));
    bool top = M >= 0.0;
    const bool inside = N != 0.0 && ws->z_ref + M / N > 0.0 && ws->z_ref + M / N < h;
    const double eps_su = ws->steel[2].eps_u_t;

    double zA = 0, zB = 0, zS = 0, zC = 0;
    auto evaluate = [&](double eA, double eB) {
        Eval e;
        e.eA = eA;
        e.eB = eB;
        e.gamma = Design_Factor(factor, Plane_Strain_Through(zA, eA, zB, eB, zS));
        const double et = top ? eA : eB;
        const double eb = top ? eB : eA;
        double ss, ssl, sa, M_R;
        e.rN = Uniform_Area_Residual_N(symmetric_bar_laws, count, &ss, e.gamma * N, et, eb, &ssl,
                                       &sa, &e.Nc, &e.Mc, &M_R, &e.A);
        e.rM = M_R - e.gamma * M;
        return e;
    };
    auto converged = [&](const Eval& e) {
        return std::fabs(e.rN) < tolN && std::fabs(e.rM) < tolM;
    };
    auto write = [&](const Eval& e, double area, double gamma) {
        r->eps_top = top ? e.eA : e.eB;
        r->eps_bottom = top ? e.eB : e.eA;
        r->eps_bars_top = Plane_Strain_At(r->eps_top, r->eps_bottom, h, ws->z_bars_top);
        r->eps_bars_bottom = Plane_Strain_At(r->eps_top, r->eps_bottom, h, ws->z_bars_bottom);
        r->z_tension = -1.0;
        r->safety_factor = gamma;
        r->As_top = r->As_bottom = area;
        r->As_total = area * count;
    };

    Eval last{};
    int steps = 5;
    for (int attempt = 0; attempt < 3; ++attempt) {
        zA = top ? 0.0 : h;
        zB = top ? h : 0.0;
        zS = top ? ws->z_bars_bottom : ws->z_bars_top;
        const double ratio = c.eps_c2 / c.eps_cu;
        zC = top ? h * (1.0 - ratio) : h * ratio;
        const double eBt = Plane_Strain_Through(zA, c.eps_cu, zS, eps_su, zB);
        const double L = 1.1 * (c.eps_c2 + c.eps_cu - 2.0 * eBt);  // negative: towards compression
        int planes = 0;
        bool concrete_failed = false;

        double startA = eps_su, startB = eps_su;  // uniform tension
        double length = L;
        while (planes < kPlanesPerAttempt) {
            const double x = length / steps;
            Eval prev = evaluate(startA, startB);
            last = prev;
            if (converged(prev)) {
                write(prev, prev.A, prev.gamma);
                return 0;
            }
            double restartA = startA, restartB = startB, restart_length = length;
            double t = 0.0;
            for (;;) {
                double eA = prev.eA, eB = prev.eB;
                const int p = Pivot_Strain_Plane(&eA, &eB, zA, zS, zB, zC, eps_su, c.eps_c2,
                                                 c.eps_cu, x);
                t += x;
                const Eval cur = evaluate(eA, eB);
                last = cur;
                ++planes;
                if (planes >= kPlanesPerAttempt) break;

                const bool bracket =
                    (sign_change(cur.rM, prev.rM) &&
                     (std::fabs(cur.rN) < 1e-5 || std::fabs(prev.rN) < 1e-5)) ||
                    (sign_change(cur.rN, prev.rN) && std::fabs(cur.rN) >= 1e-5 &&
                     std::fabs(prev.rN) >= 1e-5);
                if (bracket) {
                    if (converged(cur)) {
                        write(cur, cur.A, cur.gamma);
                        return 0;
                    }
                    DesignResidualParams dp{prev.eA, prev.eB, ws, symmetric_bar_laws, count,
                                            st->work_bar_depth, factor, N, M, top ? 1 : 0};
                    int status = 0;
                    const double root =
                        Find_Root_Brent(0.0, x, Design_Residual, 1000, 1e-20, 0.1 * tolM, &dp, &status);
                    if (status > 0) {
                        double rA = prev.eA, rB = prev.eB;
                        Pivot_Strain_Plane(&rA, &rB, zA, zS, zB, zC, eps_su, c.eps_c2, c.eps_cu, root);
                        const Eval fine = evaluate(rA, rB);
                        if (converged(fine)) {
                            write(fine, fine.A, fine.gamma);
                            return 0;
                        }
                    }
                    restartA = prev.eA;
                    restartB = prev.eB;
                    restart_length = x;
                }

                // The concrete alone, while the line of action lies inside the section.
                if (inside && !concrete_failed) {
                    const double gN = cur.gamma * N, gM = cur.gamma * M;
                    // The angle last: most planes fail the cheaper conditions before it.
                    auto same_direction = [&] {
                        return std::fabs(std::atan2(cur.Nc * gM - cur.Mc * gN, cur.Nc * gN + cur.Mc * gM)) <
                               kConcreteAngle;
                    };
                    if (gN < 1e-5 && cur.Nc < 1e-5 && std::fabs(cur.Nc) >= 0.95 * std::fabs(gN) &&
                        std::fabs(cur.Mc) >= 0.95 * std::fabs(gM) && same_direction()) {
                        double trial[kSolverMaxBars];
                        for (int i = 0; i <= 100; ++i) {
                            const double a = i * 5e-7;  // total trial area, m²
                            for (int j = 0; j < count; ++j) trial[j] = a / count;
                            double lam, et, eb;
                            const int u = Ultimate_Strain_Plane(ws, trial, st->work_bar_depth,
                                                                i == 0 ? 0 : count, N, M, 1, &lam,
                                                                &et, &eb);
                            const double need =
                                Design_Factor(factor, Plane_Strain_At(et, eb, h, zS));
                            if (u <= 0 && Round_Decimals(lam - need, 2) >= 0.0) {
                                Eval e = cur;
                                e.eA = top ? et : eb;
                                e.eB = top ? eb : et;
                                write(e, a / count, lam);
                                return 0;
                            }
                        }
                        concrete_failed = true;
                    }
                }

                if (p == kPivotUniformCompression || t <= length) break;
                prev = cur;
            }
            startA = restartA;
            startB = restartB;
            length = restart_length;
            steps *= 10;
        }
        // Attempt over: the other orientation, then back with a finer first pass. The orientation
        // follows the sign of M, but where the bars lie off the moment axis (unequal axis
        // distances) a compressed section near uniform compression needs the other edge the more
        // compressed one: a centric force on bars above the axis is balanced only by a concrete
        // resultant below it. Only a section that is its own mirror image has nothing to find
        // there (turned over it is the same section under -M).
        if (attempt == 2 || Section_Is_Own_Mirror(ws, st->work_bar_depth, count)) break;
        top = !top;
        steps = attempt == 0 ? 5 : 100;
    }
    write(last, last.A, last.gamma);
    return 1;
}

}  // namespace

bool Section_Is_Own_Mirror(const SectionRecord* s, const double depth[], int count) {
    const double tol = 1e-9 * (s->h > 0.0 ? s->h : 1.0);
    if (s->n_layers != 1 || s->bar_count != 0) return false;
    if (std::fabs(s->z_top[0]) > tol || std::fabs(s->z_bottom[0] - s->h) > tol) return false;
    if (s->b_top[0] != s->b_bottom[0] || std::fabs(s->z_ref - 0.5 * s->h) > tol) return false;
    for (int i = 0; i < count; ++i) {
        bool partner = false;
        for (int j = 0; j < count && !partner; ++j)
            partner = std::fabs(depth[i] + depth[j] - s->h) <= tol;
        if (!partner) return false;
    }
    return true;
}

int Design_Symmetric_Layers(DesignResult* result, double N, double M, double factor) {
    return symmetric_design(2, result, N, M, factor);
}

int Design_Symmetric_Bars(int count, DesignResult* result, double N, double M, double factor) {
    return symmetric_design(count, result, N, M, factor);
}
