// Design strategies by strain domains, two-layer areas of a plane, the least-area objective and the
// least-steel scan of strain planes.
#include "mechanics/design_domains.h"

#include <cmath>

#include "mechanics/design_nm.h"
#include "mechanics/design_symmetric.h"
#include "mechanics/section_forces.h"
#include "mechanics/ultimate_plane.h"

namespace {

constexpr double kConcreteAngle = 15.0 * M_PI / 180.0;
constexpr int kIterationsPerTry = 1000;
constexpr double kConverged = 0.0025;  // normal-force residual (kN) and relative moment residual

thread_local SteelLaw domain_bar_laws[kSolverMaxBars];  // one copy of steel law 2 per bar

struct DomainContext {
    const SectionRecord* ws;
    int count;
    DesignResult* r;
    double N, M, f;
    bool top;
    double zA, zB, zS, zC, eps_su, eps_y;
    double target;  // target moment M, or 0 for a pure axial load that left a section moment
};

struct DomainEval {
    double eA, eB, gamma, A, rN, MR, Nc, Mc, sum_sigma, sum_abs;
};

void set_orientation(DomainContext& c, bool top) {
    const SectionRecord* ws = c.ws;
    const double h = ws->h;
    const double ratio = ws->concrete.eps_c2 / ws->concrete.eps_cu;
    c.top = top;
    c.zA = top ? 0.0 : h;
    c.zB = top ? h : 0.0;
    c.zS = top ? ws->z_bars_bottom : ws->z_bars_top;
    c.zC = top ? h * (1.0 - ratio) : h * ratio;
}

DomainEval evaluate(const DomainContext& c, double eA, double eB) {
    DomainEval e;
    e.eA = eA;
    e.eB = eB;
    e.gamma = Design_Factor(c.f, Plane_Strain_Through(c.zA, eA, c.zB, eB, c.zS));
    const double et = c.top ? eA : eB;
    const double eb = c.top ? eB : eA;
    double ssl;
    e.rN = Uniform_Area_Residual_N(domain_bar_laws, c.count, &e.sum_sigma, e.gamma * c.N, et, eb,
                                   &ssl, &e.sum_abs, &e.Nc, &e.Mc, &e.MR, &e.A);
    return e;
}

void write_result(const DomainContext& c, const DomainEval& e, double area, double factor) {
    const SectionRecord* ws = c.ws;
    DesignResult* r = c.r;
    r->eps_top = c.top ? e.eA : e.eB;
    r->eps_bottom = c.top ? e.eB : e.eA;
    r->eps_bars_top = Plane_Strain_At(r->eps_top, r->eps_bottom, ws->h, ws->z_bars_top);
    r->eps_bars_bottom = Plane_Strain_At(r->eps_top, r->eps_bottom, ws->h, ws->z_bars_bottom);
    r->z_tension = 0.0;
    r->safety_factor = factor;
    r->As_top = r->As_bottom = area;
    r->As_total = area * c.count;
}

// Whether count bars of the area A on the plane of e carry γ·N and γ·M within the tolerances that
// end an iteration: the plane integrated afresh with the bars as the result reports them.
bool carries_actions(const DomainContext& c, const DomainEval& e, double area) {
    double areas[kSolverMaxBars];
    for (int i = 0; i < c.count; ++i) areas[i] = area;
    const double et = c.top ? e.eA : e.eB, eb = c.top ? e.eB : e.eA;
    double N_R, M_R;
    Section_Forces_NM(c.ws, areas, Solver_State()->work_bar_depth, c.count, et, eb, 1, &N_R, &M_R);
    const double gM = e.gamma * c.target;
    const bool moment = c.target != 0.0 ? std::fabs((gM - M_R) / gM) <= kConverged
                                        : std::fabs(M_R) < 1e-5;
    return moment && std::fabs(e.gamma * c.N - N_R) <= kConverged;
}

// Start plane of a case in the current orientation.
void start_plane(const DomainContext& c, int start, double* eA, double* eB, int* domain) {
    const ConcreteLaw& cl = c.ws->concrete;
    switch (start) {
    case 0: *eA = *eB = c.eps_su; *domain = 1; break;
    case 1: *eA = 0.0; *eB = Plane_Strain_Through(c.zA, 0.0, c.zS, c.eps_su, c.zB); *domain = 1; break;
    case 2:
        *eA = cl.eps_cu / 2.0;
        *eB = Plane_Strain_Through(c.zA, *eA, c.zS, c.eps_su, c.zB);
        *domain = 2;
        break;
    case 3: *eA = cl.eps_cu; *eB = 0.0; *domain = 4; break;
    case 4:
        *eA = cl.eps_cu;
        *eB = Plane_Strain_Through(c.zA, cl.eps_cu, c.zS, c.eps_y, c.zB);
        *domain = 4;
        break;
    default: *eA = *eB = cl.eps_c2; *domain = 5; break;
    }
}

// Best candidate of the special area (bars nearly without stress).
struct Candidate {
    bool set = false;
    double rN = 1e100;
    double A = 0.0, gamma = 0.0;
    DomainEval e{};
    bool top = true;
};

// Outcome of one try: 0 converged (result written), 1 nothing, 2 a code to return in *code.
int run_try(DomainContext& c, int start, double& gain, bool& concrete_failed, Candidate& best,
            int* code) {
    const SectionRecord* ws = c.ws;
    const ConcreteLaw& cl = ws->concrete;
    const double h = ws->h;
    const double gM_sign = c.target;
    double eA, eB;
    int domain;
    start_plane(c, start, &eA, &eB, &domain);
    double sM = 0.0001, sN = 0.0001;
    double D = 1.0;
    double prev_rN = 0.0, prev_r = 0.0;
    bool have_prev = false;
    const bool inside = c.N != 0.0 && ws->z_ref + c.M / c.N > 0.0 && ws->z_ref + c.M / c.N < h;

    for (int i = 0; i < kIterationsPerTry; ++i) {
        const DomainEval e = evaluate(c, eA, eB);
        const double gM = e.gamma * gM_sign;
        const double gN = e.gamma * c.N;
        const bool balanced = e.A > 0.0 || e.rN == 0.0;

        // Convergence, and the special area of bars that carry almost nothing.
        bool met;
        if (c.target != 0.0)
            met = std::fabs((gM - e.MR) / gM) <= kConverged;
        else
            met = std::fabs(e.MR) < 1e-5;
        if (met && std::fabs(e.rN) <= kConverged) {
            write_result(c, e, e.A, e.gamma);
            return 0;
        }
        if (std::fabs(e.A) <= 1e-5 && !met &&
            std::fabs(e.sum_sigma) < 0.001 * ws->steel[2].fy_t && e.sum_abs != 0.0) {
            const double Ap = std::fabs(gM - e.MR) / e.sum_abs;
            if (std::fabs(e.rN) < 0.5) {
                write_result(c, e, Ap, e.gamma);
                return 0;
            }
            if (e.rN < best.rN) {
                best.set = true;
                best.rN = e.rN;
                best.A = Ap;
                best.gamma = e.gamma;
                best.e = e;
                best.top = c.top;
            }
        }

        // The concrete alone carries the actions.
        if (inside && !concrete_failed) {
            const bool moment_ok = c.target != 0.0 ? (e.Mc < 0.0) == (gM < 0.0) : e.Mc >= 0.0;
            // The angle last: most planes fail the cheaper conditions before it.
            auto same_direction = [&] {
                return std::fabs(std::atan2(e.Nc * gM - e.Mc * gN, e.Nc * gN + e.Mc * gM)) < kConcreteAngle;
            };
            if (gN < 1e-5 && (e.Nc < 0.0) == (gN < 0.0) && std::fabs(gN) <= std::fabs(e.Nc) &&
                moment_ok && std::fabs(gM) <= std::fabs(e.Mc) && same_direction()) {
                double lam, et, eb;
                const int u = Ultimate_Strain_Plane(ws, nullptr, nullptr, 0, c.N, c.M, 1, &lam, &et, &eb);
                if (u > 0) {
                    c.r->As_top = c.r->As_bottom = c.r->As_total = 0.0;
                    *code = u;
                    return 2;
                }
                double Ns, Ms;
                Section_Forces_NM(ws, nullptr, nullptr, 0, et, eb, 1, &Ns, &Ms);
                const double need = Design_Factor(c.f, Plane_Strain_At(et, eb, h, c.zS));
                if (need <= lam) {
                    DomainEval p = e;
                    p.eA = c.top ? et : eb;
                    p.eB = c.top ? eb : et;
                    write_result(c, p, 0.0, lam);
                    *code = 0;
                    return 2;
                }
                concrete_failed = true;
                return run_try(c, start, gain, concrete_failed, best, code);  // once more without it
            }
        }

        const double r = gM - e.MR;
        // The nested two-layer design for a plane that no longer moves the moment.
        if (domain == 1 && c.count == 2 && i > 500 && have_prev && std::fabs(r - prev_r) < 1e-5 &&
            balanced) {
            const int n = Design_Section_NM(&Solver_State()->work_section, c.N, c.M, c.f,
                                            kDesignTwoLayers, c.r);
            if (n == 0) {
                const double a = std::fmax(c.r->As_top, c.r->As_bottom);
                c.r->As_top = c.r->As_bottom = a;
                c.r->As_total = 2.0 * a;
                *code = -1;
            } else {
                *code = n;
            }
            return 2;
        }

        if (i == 500) sM = sN = 5e-5;
        if (i > 500) {
            const double cap = (kIterationsPerTry - i) * 1e-7;
            sM = std::fmin(sM, cap);
            sN = std::fmin(sN, cap);
        }

        // Move the plane: up is towards tension.
        double move;  // signed change of the moving strain
        if (!balanced) {
            if (!(have_prev && ((prev_rN >= 1e-5 && e.rN > 0.0) || (prev_rN <= -1e-5 && e.rN < 0.0))))
                sN *= 0.5;
            move = e.rN > 0.0 ? sN : -sN;
        } else {
            if (have_prev && ((r < 0.0) != (prev_r < 0.0) || std::fabs(prev_rN) >= 1e-5)) {
                sM *= 0.5;
                gain *= 0.5;
            }
            double p, step;
            if (c.target != 0.0) {
                if (std::fabs(e.MR) < 1e-5) {
                    p = r >= 0.0 ? 1.0 : -1.0;
                    step = sM;
                } else {
                    p = (gM / e.MR - 1.0) * (e.eB - e.eA) / h * gain;
                    step = std::fmin(std::fmax(std::fabs(h * p), 0.1 * sM), sM);
                }
            } else {
                if (std::fabs(e.MR) < 1e-5) {
                    p = 1.0;
                    step = 0.0;
                } else {
                    p = e.MR >= 0.0 ? 1.0 : -1.0;
                    step = sM;
                }
            }
            const bool grown = c.target != 0.0 ? std::fabs(r) > std::fabs(prev_r)
                                               : std::fabs(r) >= std::fabs(prev_r);
            if (have_prev && grown) {
                D = -D;
                sM *= 0.75;
            }
            double pd = p * D;
            if (pd == 0.0) pd = eB >= 0.0 ? -1.0 : 1.0;
            // pd > 0: more moment, eps_A down in domains 1 and 2, eps_B up in domains 3 to 5.
            move = domain <= 2 ? (pd > 0.0 ? -step : step) : (pd > 0.0 ? step : -step);
        }
        prev_rN = e.rN;
        prev_r = r;
        have_prev = true;

        if (domain <= 2) {
            eA += move;
            if (eA > c.eps_su) {
                eA = c.eps_su;
                domain = 1;
            } else if (eA < cl.eps_cu) {
                eA = cl.eps_cu;
                domain = 3;
            } else {
                domain = eA < 0.0 ? 2 : 1;
            }
            eB = Plane_Strain_Through(c.zA, eA, c.zS, c.eps_su, c.zB);
        } else {
            eB += move;
            if (eB < cl.eps_c2) eB = cl.eps_c2;
            const double e_lim = eB < 0.0
                                     ? std::fmax(Plane_Strain_Through(c.zC, cl.eps_c2, c.zB, eB, c.zA), cl.eps_cu)
                                     : cl.eps_cu;
            eA = e_lim;
            const double es = Plane_Strain_Through(c.zA, eA, c.zB, eB, c.zS);
            if (es > c.eps_su) {
                domain = 2;
                eB = Plane_Strain_Through(c.zA, eA, c.zS, c.eps_su, c.zB);
            } else if (eB < 0.0) {
                domain = 5;
            } else {
                domain = es >= c.eps_y ? 3 : 4;
            }
        }
    }
    return 1;
}

int domain_design(int count, DesignResult* r, double N, double M, double f) {
    SolverState* st = Solver_State();
    const SectionRecord* ws = &st->work_section;
    if (count < 1 || count > kSolverMaxBars) return 1;
    for (int i = 0; i < count; ++i) domain_bar_laws[i] = ws->steel[2];
    const ConcreteLaw& cl = ws->concrete;
    DomainContext c;
    c.ws = ws;
    c.count = count;
    c.r = r;
    c.N = N;
    c.M = M;
    c.f = f;
    c.eps_su = ws->steel[2].eps_u_t;
    c.eps_y = ws->steel[2].fy_t / ws->steel[2].Es_t;
    c.target = M;
    set_orientation(c, M >= 0.0);
    const bool given = std::fabs(f) >= 1e-5;

    // Pure axial load.
    if (std::fabs(M) < 1e-5) {
        if (N == 0.0) {
            r->eps_top = r->eps_bottom = r->eps_bars_top = r->eps_bars_bottom = 0.0;
            r->As_top = r->As_bottom = r->As_total = 0.0;
            r->safety_factor = 1e100;  // no load
            return 0;
        }
        // The factor of a pure axial load is fixed: given, or the ductile one in tension and the
        // brittle one in compression.
        double factor = given ? f : (N > 0.0 ? kGlobalFactorDuctile : kGlobalFactorBrittle);
        const double eS = N > 0.0 ? c.eps_su : cl.eps_c2;
        double ss, ssl, sa, Nc, Mc, MR, A;
        double rN = Uniform_Area_Residual_N(domain_bar_laws, count, &ss, factor * N, eS, eS, &ssl,
                                            &sa, &Nc, &Mc, &MR, &A);
        if (N < 0.0 && std::fabs(rN) > 1e-5 && Nc <= factor * N) {
            A = 0.0;
            factor = Nc / N;  // the concrete alone: its own ratio
            rN = factor * N - Nc;
        }
        if (std::fabs(MR) <= 1e-5) {
            DomainEval w{};
            w.eA = w.eB = eS;
            write_result(c, w, A, factor);
            return std::fabs(rN) <= 1e-5 ? 0 : 1;
        }
        c.target = 0.0;  // the section leaves a moment: go on with the target moment 0
    }

    // Order of the start cases from the position of the load.
    const int last = (ws->n_layers < kSectionMaxLayers ? ws->n_layers : kSectionMaxLayers) - 1;
    const double zN = N != 0.0 ? ws->z_ref + M / N : 1e100;
    int order[3];
    auto set_order = [&](int a, int b, int d) { order[0] = a; order[1] = b; order[2] = d; };
    if (zN < ws->z_top[0] || zN > ws->z_bottom[last]) {
        set_order(3, 2, 4);
    } else if (N <= 0.0) {
        if (c.target == 0.0) {
            set_order(5, 4, 3);
        } else if (std::fabs(M / N) < 0.05) {
            set_order(3, 5, 4);
        } else {
            const double gamma = given ? f : kGlobalFactorBrittle;
            double ss, ssl, sa, Nc, Mc, MR, A;
            const double rN = Uniform_Area_Residual_N(domain_bar_laws, count, &ss, gamma * N,
                                                      cl.eps_c2, cl.eps_c2, &ssl, &sa, &Nc, &Mc,
                                                      &MR, &A);
            if (MR >= 1e-5 && rN == 0.0)
                set_order(3, 5, 4);
            else
                set_order(4, 3, 5);
        }
    } else {
        const double h = ws->h;
        if (std::fabs(M / (N * h)) > 0.01) {
            const double edge = std::fmin(std::fabs(zN), std::fabs(h - zN));
            if (edge <= 0.3 * h)
                set_order(2, 1, 3);
            else
                set_order(1, 0, 2);
        } else {
            set_order(0, 1, 2);
        }
    }

    double gain = 0.1;
    bool concrete_failed = false;
    Candidate best;
    // The other orientation as well, unless the section is its own mirror image (see the
    // symmetric scan: bars off the moment axis may need the other edge the more compressed one).
    const int tries = Section_Is_Own_Mirror(ws, Solver_State()->work_bar_depth, count) ? 3 : 6;
    for (int t = 0; t < tries; ++t) {
        set_orientation(c, t < 3 ? M >= 0.0 : !(M >= 0.0));
        int code = 0;
        const int o = run_try(c, order[t % 3], gain, concrete_failed, best, &code);
        if (o == 0) return 0;
        if (o == 2) return code;
    }
    // The best candidate is a plane whose bars carry almost nothing and whose normal force was
    // never balanced: its area only closes the moment. It is a design only when its plane with that
    // area carries the factored actions after all; otherwise nothing was found, and the caller goes
    // on to its next strategy rather than report a section that carries a part of its load.
    if (best.set) {
        set_orientation(c, best.top);
        if (carries_actions(c, best.e, best.A)) {
            write_result(c, best.e, best.A, best.gamma);
            return -2;
        }
    }
    return 1;
}

}  // namespace

int Design_By_Domains_Bars(int count, DesignResult* result, double N, double M, double factor) {
    return domain_design(count, result, N, M, factor);
}

int Design_By_Domains_Layers(DesignResult* result, double N, double M, double factor) {
    return domain_design(2, result, N, M, factor);
}

double Bar_Areas_From_Strains(const SectionRecord* section, double M, double N, double eps_t,
                              double eps_b, double* N_c, double* M_c, double* A_top,
                              double* A_bottom) {
    Two_Layer_Areas_Of(section, N_c, M_c, A_top, M, N, eps_t, eps_b, A_bottom);
    return *A_bottom != 0.0 ? *A_top / *A_bottom : 1e10;
}

double Equilibrium_Residual(double x, void* user) {
    const auto* p = static_cast<const EquilibriumParams*>(user);
    const SectionRecord* s = p->section;
    const double h = s->h;
    const bool top = p->compression_at_top != 0;
    const double ratio = s->concrete.eps_c2 / s->concrete.eps_cu;
    const double zA = top ? 0.0 : h, zB = top ? h : 0.0;
    const double zS = top ? s->z_bars_bottom : s->z_bars_top;
    const double zC = top ? h * (1.0 - ratio) : h * ratio;
    double eA = p->eps_A, eB = p->eps_B;
    Pivot_Strain_Plane(&eA, &eB, zA, zS, zB, zC, s->steel[2].eps_u_t, s->concrete.eps_c2,
                       s->concrete.eps_cu, x);
    const double gamma = Design_Factor(p->factor, Plane_Strain_Through(zA, eA, zB, eB, zS));
    const double et = top ? eA : eB, eb = top ? eB : eA;
    double Nc, Mc, At, Ab;
    Bar_Areas_From_Strains(s, gamma * p->M, gamma * p->N, Plane_Strain_At(et, eb, h, s->z_bars_top),
                           Plane_Strain_At(et, eb, h, s->z_bars_bottom), &Nc, &Mc, &At, &Ab);
    return std::fabs(At) + std::fabs(Ab);
}

int Design_Least_Steel_Scan(const SectionRecord* section, double N, double M, double factor,
                            DesignResult* result) {
    const SectionRecord* s = section;
    const ConcreteLaw& cl = s->concrete;
    const double h = s->h;
    const double zt = s->z_bars_top, zb = s->z_bars_bottom;
    const bool given = std::fabs(factor) >= 1e-5;
    const bool inside = N != 0.0 && s->z_ref + M / N > 0.0 && s->z_ref + M / N < h;
    DesignResult* r = result;
    auto write = [&](double et, double eb, double At, double Ab, double gamma) {
        r->eps_top = et;
        r->eps_bottom = eb;
        r->eps_bars_top = Plane_Strain_At(et, eb, h, zt);
        r->eps_bars_bottom = Plane_Strain_At(et, eb, h, zb);
        r->As_top = At;
        r->As_bottom = Ab;
        r->As_total = At + Ab;
        r->safety_factor = gamma;
    };

    if (std::fabs(M) < 1e-5) {
        const double gamma = given ? factor : kGlobalFactorBrittle;
        double Nc, Mc, At, Ab;
        Bar_Areas_From_Strains(s, gamma * M, gamma * N, cl.eps_c2, cl.eps_c2, &Nc, &Mc, &At, &Ab);
        if (At < 0.0 || Ab < 0.0)
            write(cl.eps_c2, cl.eps_c2, 0.0, 0.0, N != 0.0 ? Nc / N : 0.0);
        else
            write(cl.eps_c2, cl.eps_c2, At, Ab, gamma);
        return 0;
    }

    int kind = 0;
    double best_sum = 1e10, best_e = 0.0;
    bool concrete_tried = false;
    auto plane = [&](int k, double e, double* et, double* eb, double* gamma) {
        if (k == 1) {  // top at eps_cu, e the strain of the bottom layer
            *et = cl.eps_cu;
            *eb = Plane_Strain_Through(0.0, cl.eps_cu, zb, e, h);
            *gamma = Design_Factor(factor, e);
        } else {  // through eps_c2 at the pivot depth, e the bottom-edge strain
            const double zC = h * (1.0 - cl.eps_c2 / cl.eps_cu);
            *et = std::fmax(Plane_Strain_Through(zC, cl.eps_c2, h, e, 0.0), cl.eps_cu);
            *eb = e;
            *gamma = given ? factor : kGlobalFactorBrittle;
        }
    };
    auto sum_at = [&](int k, double e, double* Nc, double* Mc, double* At, double* Ab) {
        double et, eb, gamma;
        plane(k, e, &et, &eb, &gamma);
        Bar_Areas_From_Strains(s, gamma * M, gamma * N, Plane_Strain_At(et, eb, h, zt),
                               Plane_Strain_At(et, eb, h, zb), Nc, Mc, At, Ab);
        return (*At > -1e-6 && *Ab > -1e-6) ? *At + *Ab : 1e10;
    };

    // First scan: concrete at eps_cu, bottom layer from its limit downwards.
    for (int i = 0; i < 1000000; ++i) {
        const double e = s->steel[1].eps_u_t - i * 0.0001;
        if (!(Plane_Strain_Through(0.0, cl.eps_cu, zb, e, h) > 0.0)) break;
        double Nc, Mc, At, Ab;
        const double sum = sum_at(1, e, &Nc, &Mc, &At, &Ab);
        if (sum < best_sum) {
            best_sum = sum;
            best_e = e;
            kind = 1;
        }
        if (!(At > -1e-6 && Ab > -1e-6) && inside && !concrete_tried) {
            const double gamma = Design_Factor(factor, e);
            if (Nc <= gamma * N && gamma * M <= Mc) {
                concrete_tried = true;
                double lam, et, eb;
                const int u = Ultimate_Strain_Plane(s, nullptr, nullptr, 0, N, M, 0, &lam, &et, &eb);
                const double need = Design_Factor(factor, Plane_Strain_At(et, eb, h, zb));
                if (need <= lam) {
                    write(et, eb, 0.0, 0.0, lam);
                    return u != 0 ? 1 : 0;
                }
            }
        }
    }
    // Second scan: the whole section compressed.
    for (int i = 0; i < 1000000; ++i) {
        const double e = -i * 0.0001;
        if (!(e >= cl.eps_c2 - 5e-5)) break;
        double Nc, Mc, At, Ab;
        const double sum = sum_at(2, e, &Nc, &Mc, &At, &Ab);
        if (sum < best_sum) {
            best_sum = sum;
            best_e = e;
            kind = 2;
        }
    }
    if (kind == 0) return 1;
    // Refinement in steps of 0.01 per mille towards the lower sum.
    double Nc, Mc, At, Ab;
    const double down = sum_at(kind, best_e - 1e-5, &Nc, &Mc, &At, &Ab);
    const double up = sum_at(kind, best_e + 1e-5, &Nc, &Mc, &At, &Ab);
    const double dir = down < up ? -1e-5 : 1e-5;
    for (int k = 0; k < 100; ++k) {
        const double next = sum_at(kind, best_e + dir, &Nc, &Mc, &At, &Ab);
        if (!(next < best_sum)) break;
        best_sum = next;
        best_e += dir;
    }
    double et, eb, gamma;
    plane(kind, best_e, &et, &eb, &gamma);
    Bar_Areas_From_Strains(s, gamma * M, gamma * N, Plane_Strain_At(et, eb, h, zt),
                           Plane_Strain_At(et, eb, h, zb), &Nc, &Mc, &At, &Ab);
    write(et, eb, At, Ab, gamma);
    return 0;
}
