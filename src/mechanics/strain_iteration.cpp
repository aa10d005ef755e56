// Strain iteration for given actions: the design of two independent bar layers.
// Tension with its line of action between the layers is split in closed form. Otherwise the
// per-mille iteration walks the strain domains of EN 1992-1-1, 6.1 (5): regula falsi on the moment
// about the top edge with the tension area from the normal force, first on the concrete strain
// with the steel at its limit (domains 1, 2), then on the steel strain with the concrete at eps_cu
// (domains 3, 4); below the design strain eps_ud the missing moment goes to compression
// reinforcement. When that fails, planes are scanned in steps of 0.1 ‰ for the least total area.
#include "mechanics/strain_iteration.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "itools/numeric.h"
#include "mechanics/root_finder.h"
#include "mechanics/section_forces.h"
#include "mechanics/stress_strain.h"
#include "mechanics/ultimate_plane.h"

namespace {

thread_local bool scan_block_bounds = true;  // of the calling thread
thread_local bool zero_force_planes = false;  // of the calling thread

// A bar position of the per-mille layers never runs full: count 1e9 bars of 0.1 m.
constexpr double kUnlimitedCapacity = 7853980.0;
constexpr int kRegulaFalsiLimit = 10000;
constexpr int kCoupleStepLimit = 10002;

// Outcome of the per-mille stage and the scan inside Design_Strain_Iteration.
enum StageOutcome {
    kStageDesigned,    // the result stands, return 0
    kStageGiveUp,      // return 1
    kStageTryNext,     // the next strategy follows
};

// Strain of the plane (z0, e0)-(z1, e1) at depth z (per mille or plain alike).
inline double through(double z0, double e0, double z1, double e1, double z) {
    return Plane_Strain_Through(z0, e0, z1, e1, z);
}

// Stress magnitude of a bar of a force couple: elastic, capped at the yield stress, and net of the
// concrete the bar displaces where its law says so (otherwise a compression bar of a displacing
// law would be counted with more force than it has).
double couple_stress(const PermilleLayer* layer, const SteelLaw* law, const ConcreteLaw* concrete,
                     double eps_permille) {
    double s = std::fmin(layer->fy_t, std::fabs(eps_permille) * layer->Es_t);
    if (law->net_of_concrete != 0) {
        const double signed_s = eps_permille < 0.0 ? -s : s;
        s = std::fabs(signed_s - ConcreteLaw_Stress(concrete, eps_permille * 0.001));
    }
    return s;
}

// One pass of the per-mille iteration with the compressed edge at the top or at the bottom.
// Moments about the top edge; the comparisons of the bottom pass are turned around by sgn.
int permille_pass(bool top, const SectionRecord* sec, const PermilleLayer* upper,
                  const PermilleLayer* lower, const ConcreteLaw* concrete,
                  const SteelLaw* upper_law, const SteelLaw* lower_law, double gN, double Mt,
                  int fc, const double* fa, const double* fd, PermilleResult* out) {
    const PermilleLayer* T = top ? lower : upper;  // tension layer
    const PermilleLayer* K = top ? upper : lower;  // compression layer
    const SteelLaw* lawT = top ? lower_law : upper_law;
    const double zc = top ? 0.0 : sec->h;
    const double zs = T->depth;
    const double zk = K->depth;
    const double sgn = top ? 1.0 : -1.0;
    const double e_cu = concrete->eps_cu * 1000.0;
    const double e_su = lawT->eps_u_t * 1000.0;
    const double e_ud = lawT->eps_ud_t * 1000.0;

    struct Plane {
        double M, Nc, Mc, area, bars;
    };
    auto eval = [&](double ec, double es) {
        Plane p;
        Integrate_Concrete_Layers(concrete, sec->n_layers, sec->z_top, sec->z_bottom, sec->slope,
                                  sec->b_zero, ec * 0.001, es * 0.001, zc, zs, &p.Nc, &p.Mc);
        p.bars = Fill_Layer_Bars_Two_Points(T, concrete, lawT, p.Nc - gN, ec, zc, es, zs, &p.area,
                                            fc, fa, fd);
        p.M = p.Mc + p.bars;
        return p;
    };

    // Regula falsi on one strain of the plane; eval_at(v) gives the plane for the value v.
    auto regula_falsi = [&](double v_lo, double M_lo, double v_hi, double M_hi, double tol,
                            auto eval_at, Plane* found, double* v_found) {
        // The two ends must enclose the target. Otherwise the secant runs off the interval and
        // settles on a plane outside the strain domains (the compressed edge in tension, strains
        // of hundreds of per mille); the pass fails and the next pass or the scan takes the load.
        if (std::fabs(Mt - M_lo) >= tol && std::fabs(Mt - M_hi) >= tol &&
            (M_lo < Mt) == (M_hi < Mt))
            return false;
        for (int it = 0; it < kRegulaFalsiLimit; ++it) {
            if (std::fabs(M_hi - M_lo) < 1e-15) return false;
            const double v = v_lo + (Mt - M_lo) * (v_hi - v_lo) / (M_hi - M_lo);
            if (!(v <= 5e99) || std::isnan(v)) return false;
            const Plane p = eval_at(v);
            if (std::fabs(Mt - p.M) < tol) {
                *found = p;
                *v_found = v;
                return true;
            }
            if ((p.M < Mt) == (M_lo < Mt)) {
                v_lo = v;
                M_lo = p.M;
            } else {
                v_hi = v;
                M_hi = p.M;
            }
        }
        return false;
    };

    const Plane corner = eval(e_cu, e_su);
    double tol = 0.001;  // kNm
    const double wide = std::fmin(0.0001 * std::fabs(Mt - corner.M), 1000.0 * tol);
    if (wide > tol) tol = wide;

    Plane fin;
    double ec = e_cu, es = e_su;
    double areaT, areaK = 0.0;
    int code = 1;
    if (sgn * Mt < sgn * corner.M) {
        // Domains 1 and 2: steel at its limit, concrete strain between 0 and eps_cu. The end
        // e = 0 is evaluated: a guessed moment there (0, or the bar part of the corner) leaves
        // the target outside the bracket for an axial force whose line lies within the section.
        const double M0 = eval(0.0, e_su).M;
        double v;
        if (!regula_falsi(0.0, M0, e_cu, corner.M, tol, [&](double x) { return eval(x, e_su); },
                          &fin, &v))
            return 0;
        ec = v;
        areaT = fin.area;
    } else {
        const Plane limit = eval(e_cu, e_ud);
        if (sgn * Mt < sgn * limit.M) {
            // Domains 3 and 4: concrete at eps_cu, steel strain between eps_su and eps_ud.
            double v;
            if (!regula_falsi(e_su, corner.M, e_ud, limit.M, tol,
                              [&](double x) { return eval(e_cu, x); }, &fin, &v))
                return 0;
            es = v;
            areaT = fin.area;
        } else {
            // The section cannot take the moment with the steel at eps_ud: the plane stays there
            // and force couples of tension and compression reinforcement supply the rest.
            fin = limit;
            es = e_ud;
            areaT = limit.area;
            double dM = Mt - limit.M;
            const double strainK = through(zc, e_cu, zs, e_ud, zk);
            // A couple needs a compression layer that is compressed at this plane. A layer on the
            // tension side of the neutral axis would pull where the couple has it push: its areas
            // would not carry the actions.
            if (!(strainK < 0.0)) return 0;
            const SteelLaw* lawK = top ? upper_law : lower_law;
            const double sT = couple_stress(T, lawT, concrete, e_ud);
            const double sK = couple_stress(K, lawK, concrete, strainK);
            bool covered = false;
            for (int step = 0; step < kCoupleStepLimit; ++step) {
                const double spareT = T->capacity - areaT;
                const double spareK = K->capacity - areaK;
                const double F = std::fmin(spareT * sT, spareK * sK);
                const double mom = (zs - zk) * F;
                if (!(F > 0.0) || mom == 0.0) break;  // no pair left that can take a couple
                if (std::fabs(mom) >= std::fabs(dM)) {
                    const double Fs = dM / (zs - zk);
                    areaT += Fs / sT;
                    areaK += Fs / sK;
                    covered = true;
                    break;
                }
                areaT += F / sT;
                areaK += F / sK;
                dM -= mom;
            }
            if (!covered) return 0;
            // A layer close to the neutral axis takes its share of the couple at a small stress
            // and needs a matching area. Bars that outweigh the concrete of the section they lie
            // in are no reinforcement of it.
            if (areaT + areaK > Section_Concrete_Area(sec)) return 0;
            code = -1;
        }
    }

    out->eps_edge = ec;
    out->eps_layer = es;
    out->lever = std::fabs(fin.Nc) < 1e-5 ? 0.0 : std::fabs(fin.Mc / fin.Nc);
    out->area_lower = top ? areaT : areaK;
    out->area_upper = top ? areaK : areaT;
    out->compression_at_top = top ? 1 : 0;
    if (areaT > T->capacity) return 0;  // the rest would overfill the last position
    return code;
}

}  // namespace

void Permille_Layer_From_Law(PermilleLayer* layer, const SteelLaw* law, double depth) {
    layer->count = 1;
    layer->fy_t = law->fy_t;
    layer->Es_t = law->Es_t * 0.001;
    layer->k_t = law->k_t;
    layer->fy_c = law->fy_c;
    layer->Es_c = law->Es_c * 0.001;
    layer->k_c = law->k_c;
    layer->depth = depth;
    layer->capacity = kUnlimitedCapacity;
}

double Fill_Layer_Bars_Two_Points(const PermilleLayer* layer, const ConcreteLaw* concrete,
                                  const SteelLaw* law, double N0, double e0, double z0, double e1,
                                  double z1, double* area, int further_count,
                                  const double* further_area, const double* further_depth) {
    double F = 0.0, Mz = 0.0;
    for (int i = 0; i < further_count; ++i) {
        const double eps = through(z0, e0, z1, e1, further_depth[i]) * 0.001;
        const double f = further_area[i] * SteelLaw_Stress(law, concrete, eps);
        F += f;
        Mz += f * further_depth[i];
    }
    const double o = -(N0 + F);  // force the layer must supply
    const double sigma = SteelLaw_Stress(law, concrete, through(z0, e0, z1, e1, layer->depth) * 0.001);
    *area = 0.0;
    double force = 0.0;
    if (std::fabs(sigma) >= 1e-5) {
        *area = o / sigma;
        force = o;
    }
    return Mz + force * layer->depth;
}

double Fill_Layer_Bars(const PermilleLayer* layer, const ConcreteLaw* concrete, const SteelLaw* law,
                       double N0, double e0, double e1, double z1, double* area, int further_count,
                       const double* further_area, const double* further_depth) {
    return Fill_Layer_Bars_Two_Points(layer, concrete, law, N0, e0, 0.0, e1, z1, area,
                                      further_count, further_area, further_depth);
}

int Permille_Strain_Iteration(const SectionRecord* sec, const PermilleLayer* upper,
                              const PermilleLayer* lower, const ConcreteLaw* concrete,
                              const SteelLaw* upper_law, const SteelLaw* lower_law,
                              int load_below_upper_layer, double N, double M, double gamma,
                              int further_count, const double* further_area,
                              const double* further_depth, PermilleResult* out) {
    *out = PermilleResult{};
    const double Mm = std::fabs(M) < 0.0001 ? 0.0 : M;
    const double Mt = gamma * (Mm + N * sec->z_ref);  // about the top edge
    const double gN = gamma * N;
    if (Mm == 0.0 && Round_Decimals(std::fabs(N), 3) == 0.0) return 1;  // nothing to carry
    if (Mm != 0.0) {
        const int c = permille_pass(Mm > 0.0, sec, upper, lower, concrete, upper_law, lower_law, gN,
                                    Mt, further_count, further_area, further_depth, out);
        if (c != 0) return c;
    }
    return permille_pass(load_below_upper_layer != 0, sec, upper, lower, concrete, upper_law,
                         lower_law, gN, Mt, further_count, further_area, further_depth, out);
}

void Build_Upside_Down_Section(const SectionRecord* sec, SectionRecord* out) {
    *out = *sec;
    const double h = sec->h;
    const int n = sec->n_layers < kSectionMaxLayers ? sec->n_layers : kSectionMaxLayers;
    for (int i = 0; i < n; ++i) {
        const int j = n - 1 - i;
        out->z_top[i] = h - sec->z_bottom[j];
        out->z_bottom[i] = h - sec->z_top[j];
        out->b_top[i] = sec->b_bottom[j];
        out->b_bottom[i] = sec->b_top[j];
        // Width at depth z' is the original width at h - z'.
        out->slope[i] = -sec->slope[j];
        out->b_zero[i] = sec->b_zero[j] + sec->slope[j] * h;
    }
    out->z_ref = h - sec->z_ref;
    out->z_bars_top = h - sec->z_bars_bottom;
    out->z_bars_bottom = h - sec->z_bars_top;
    out->steel[0] = sec->steel[1];
    out->steel[1] = sec->steel[0];
    const int nb = sec->bar_count < kSectionMaxBars ? sec->bar_count : kSectionMaxBars;
    for (int i = 0; i < nb; ++i) out->bar_depth[i] = h - sec->bar_depth[i];
}

namespace {

struct IterationContext {
    DesignResult* r;
    double N, M, factor;
    double g_min, g_max;
    double ze;
    bool idle_couple;  // set by the per-mille stage: its couple leans on a layer at next to no stress
};

// A layer whose stress stays below this share of its design yield stress carries next to nothing.
constexpr double kIdleLayerStress = 0.05;

// Both layers pull or stay empty, within the tolerance of the areas.
inline bool carries_both(const DesignResult& r) { return r.As_top > -1e-6 && r.As_bottom > -1e-6; }

// The ultimate planes of the concrete alone with the compressed edge at the top (or at the
// bottom), as one chain over the strain u of the other edge: for u >= 0 the compressed edge at
// eps_cu (the neutral axis within the section), for eps_c2 <= u < 0 the plane through eps_c2 at the
// pivot depth (compressed all over). The two meet at u = 0, where the pivot plane reaches eps_cu.
struct ConcreteChain {
    const SectionRecord* s;
    double N, M;  // the actions
    bool top;     // the compressed edge is the top edge
    double zC;    // pivot depth of the planes compressed all over
    double compressed_edge(double u) const {
        const ConcreteLaw& c = s->concrete;
        if (u >= 0.0) return c.eps_cu;
        const double z_edge = top ? 0.0 : s->h, z_other = top ? s->h : 0.0;
        return std::fmax(through(zC, c.eps_c2, z_other, u, z_edge), c.eps_cu);
    }
    void plane(double u, double* et, double* eb) const {
        const double e = compressed_edge(u);
        *et = top ? e : u;
        *eb = top ? u : e;
    }
    // The cross product of the actions and the concrete's resultant on the plane u: its sign says
    // on which side of the actions the resultant points.
    double cross(double u, double* Ns, double* Ms) const {
        double et, eb;
        plane(u, &et, &eb);
        Section_Forces_NM(s, nullptr, nullptr, 0, et, eb, 0, Ns, Ms);
        return N * *Ms - M * *Ns;
    }
    static double cross_at(double u, void* user) {
        double Ns, Ms;
        return static_cast<const ConcreteChain*>(user)->cross(u, &Ns, &Ms);
    }
};

// The concrete alone at its ultimate state along the actions, found more sharply than the
// ultimate plane's search does it. That search accepts a plane whose resultant points within
// 0.0004 of the actions' direction, which on a thin member under high compression is an
// eccentricity some 0.4 mm off and a load factor up to a few per cent off: an 11 cm slab chord
// under 514 kN/m at e = 4.46 cm, which its concrete carries at 1.0076, comes out at 0.9995, and
// the chord would be refused between two loads at which it needs no bars. And the stresses of a
// whole section designed without bars are what the chords of Heft 599 are given: a plane whose
// resultant misses the actions by that angle (0.2 mm of eccentricity under 4372 kN on a 51 cm
// slab) leaves a rest of about 1 kNm, which the chords' moments print. So the plane of the chain
// (ConcreteChain) whose resultant points exactly along the actions is found by root finding on
// the other edge's strain from the search's plane, to the rounding of the strains; *lam, *et and
// *eb are that plane's. False where the search's plane lies on no such chain (a plane turning
// about the steel limit, which concrete alone does not fail on) or no plane of it lies near.
bool sharpen_concrete_alone(const SectionRecord* s, double N, double M, double* lam, double* et,
                            double* eb) {
    const ConcreteLaw& c = s->concrete;
    const double ratio = c.eps_c2 / c.eps_cu;
    for (const bool top : {*et <= *eb, !(*et <= *eb)}) {
        const ConcreteChain chain{s, N, M, top, top ? (1.0 - ratio) * s->h : ratio * s->h};
        const double e_c = top ? *et : *eb;  // the compressed edge
        const double u0 = top ? *eb : *et;   // the other edge
        if (!(u0 >= c.eps_c2) || !(std::fabs(chain.compressed_edge(u0) - e_c) < 1e-8)) continue;
        double Ns, Ms;
        double a = u0;
        const double ga = chain.cross(a, &Ns, &Ms);
        if (ga == 0.0) {
            *lam = (N * Ns + M * Ms) / (N * N + M * M);
            return *lam > 0.0;
        }
        // A bracket of the direction: steps doubling from 0.01 per mille on both sides, within
        // the chain (not past uniform eps_c2).
        double b = a, gb = ga;
        bool bracketed = false;
        for (double step = 1e-5; step <= 0.01 && !bracketed; step *= 2.0) {
            for (const double d : {-step, step}) {
                const double u = std::fmax(a + d, c.eps_c2);
                const double g = chain.cross(u, &Ns, &Ms);
                if ((g < 0.0) != (ga < 0.0)) {
                    b = u, gb = g;
                    bracketed = true;
                    break;
                }
            }
        }
        if (!bracketed) continue;
        // The cross product runs smoothly along the chain: Brent's method closes the bracket to
        // the rounding of the strain in a dozen planes.
        int status;
        const double u = Find_Root_Brent_Bracketed(a, ga, b, gb, &ConcreteChain::cross_at, 200,
                                                   1e-18, 0.0, const_cast<ConcreteChain*>(&chain),
                                                   &status);
        if (status == -3 || status == -2) continue;
        double t, v;
        chain.plane(u, &t, &v);
        // A plane that stretches a bar layer past the steel's limit strain is no ultimate plane.
        const double limit = std::fmin(s->steel[0].eps_u_t, s->steel[1].eps_u_t);
        if (!(Plane_Strain_At(t, v, s->h, s->z_bars_top) <= limit) ||
            !(Plane_Strain_At(t, v, s->h, s->z_bars_bottom) <= limit))
            continue;
        chain.cross(u, &Ns, &Ms);
        const double l = (N * Ns + M * Ms) / (N * N + M * M);
        if (!(l > 0.0)) continue;
        *lam = l;
        *et = t;
        *eb = v;
        return true;
    }
    return false;
}

// Writes a plane given by two strains at two depths into the result.
void write_plane(DesignResult* r, const SectionRecord* sec, double z0, double e0, double z1,
                 double e1) {
    r->eps_top = through(z0, e0, z1, e1, 0.0);
    r->eps_bottom = through(z0, e0, z1, e1, sec->h);
    r->eps_bars_top = through(z0, e0, z1, e1, sec->z_bars_top);
    r->eps_bars_bottom = through(z0, e0, z1, e1, sec->z_bars_bottom);
}

// Closed form for tension between the layers: both layers at their steel limits.
void closed_form_tension(const IterationContext& c) {
    const SectionRecord* ws = &Solver_State()->work_section;
    DesignResult* r = c.r;
    const double gamma = std::fabs(c.factor) < 1e-5 ? kGlobalFactorDuctile : c.factor;
    r->safety_factor = gamma;
    const double et = ws->steel[0].eps_u_t;
    const double eb = ws->steel[1].eps_u_t;
    r->eps_top = r->eps_bars_top = et;
    r->eps_bottom = r->eps_bars_bottom = eb;
    const double st = SteelLaw_Stress(&ws->steel[0], &ws->concrete, et);
    const double sb = SteelLaw_Stress(&ws->steel[1], &ws->concrete, eb);
    double T = 0.0, S = 0.0;
    const double s3 = SteelLaw_Stress(&ws->steel[3], &ws->concrete, ws->steel[3].eps_u_t);
    for (int i = 0; i < ws->bar_count; ++i) {
        const double F = ws->bar_area[i] * s3;
        T += F;
        S += F * (ws->bar_depth[i] - ws->z_ref);
    }
    const double Np = gamma * c.N - T;
    const double zN = Np != 0.0 ? (gamma * c.M - S) / Np + ws->z_ref : 99999999.0;
    const double dz = ws->z_bars_bottom - ws->z_bars_top;
    r->As_top = Np * (ws->z_bars_bottom - zN) / (dz * st);
    r->As_bottom = Np * (zN - ws->z_bars_top) / (dz * sb);
    r->As_total = r->As_top + r->As_bottom;
}

StageOutcome permille_stage(IterationContext& c) {
    SolverState* st = Solver_State();
    const SectionRecord* ws = &st->work_section;
    DesignResult* r = c.r;
    r->safety_factor = c.g_min;
    PermilleLayer up, lo;
    Permille_Layer_From_Law(&up, &ws->steel[0], ws->z_bars_top);
    Permille_Layer_From_Law(&lo, &ws->steel[1], ws->z_bars_bottom);
    PermilleResult out;
    const int code = Permille_Strain_Iteration(
        ws, &up, &lo, &ws->concrete, &ws->steel[0], &ws->steel[1], ws->z_bars_top < c.ze ? 1 : 0,
        c.N, c.M, c.g_min, ws->bar_count, ws->bar_area, ws->bar_depth, &out);
    if (code == 0) return kStageTryNext;

    double Au = out.area_upper, Al = out.area_lower;
    if (Au > -1e-6 && Au < 0.0) Au = 0.0;
    if (Al > -1e-6 && Al < 0.0) Al = 0.0;
    if (Au < 0.0 || Al < 0.0) {
        // A layer would have to push: the concrete may do without bars. Not only where that
        // layer pushes more than the other pulls: a T chord whose web is compressed by a hogging
        // end moment ends on the plane with its top bars at their yield strain pushing 0.48 cm²
        // against 0.60 cm² of compression bars, where its concrete alone carries 1.11 times the
        // loads; taken as it stood, that plane went to the correction of the design entry, which
        // found no factor at which both layers pull and refused the chord.
        const bool outweighs = (Au < 0.0 && -Au > Al) || (Al < 0.0 && -Al > Au);
        double lam, et, eb;
        int s = Ultimate_Strain_Plane(ws, nullptr, nullptr, 0, c.N, c.M, 0, &lam, &et, &eb);
        if (s == kUltimateFound) {
            sharpen_concrete_alone(ws, c.N, c.M, &lam, &et, &eb);
        } else if (outweighs) {
            const double area[2] = {std::fmax(Au, 1e-6), std::fmax(Al, 1e-6)};
            const double depth[2] = {ws->z_bars_top, ws->z_bars_bottom};
            s = Ultimate_Strain_Plane(ws, area, depth, 2, c.N, c.M, 0, &lam, &et, &eb);
            if (s != kUltimateFound) return kStageGiveUp;
        }
        // The concrete alone counts only when it reaches the required factor, and then it
        // stands whichever strategy ran before. When it falls short, the plane of the iteration
        // stands with its negative area; the scan looks for a plane on which both layers pull
        // (Design_Strain_Iteration), and where it finds none the design entry moves the negative
        // area onto the other layer and checks it against the factor.
        if (s == kUltimateFound &&
            lam >= Design_Factor(c.factor, Plane_Strain_At(et, eb, ws->h, ws->z_bars_bottom))) {
            write_plane(r, ws, 0.0, et, ws->h, eb);
            r->As_top = r->As_bottom = r->As_total = 0.0;
            return kStageDesigned;
        }
    }
    const bool top = out.compression_at_top != 0;
    const double zc = top ? 0.0 : ws->h;
    const double zs = top ? ws->z_bars_bottom : ws->z_bars_top;
    write_plane(r, ws, zc, out.eps_edge * 0.001, zs, out.eps_layer * 0.001);
    r->As_top = Au;
    r->As_bottom = Al;
    r->As_total = Au + Al;
    if (code < 0) {
        // The couples stand on the plane with the tension bars at eps_ud. Where the compression
        // layer lies next to the neutral axis of that plane it works at a few per cent of its yield
        // stress, and the couple needs an area in proportion: twenty times the steel of the plane a
        // little deeper into domain 4 that the concrete and the tension bars alone balance. The
        // scan over the planes with the concrete at eps_cu looks for that one.
        const SteelLaw& law = top ? ws->steel[0] : ws->steel[1];
        const double eps_k = top ? r->eps_bars_top : r->eps_bars_bottom;
        const double area_k = top ? Au : Al;
        c.idle_couple = area_k > 1e-6 &&
                        std::fabs(SteelLaw_Stress(&law, &ws->concrete, eps_k)) < kIdleLayerStress * law.fy_t;
    }
    return kStageDesigned;
}

// One plane of the two-layer scan with the concrete at eps_cu.
struct ScanStep {
    int index;
    double es, eb, gamma, eps_t;
    double Nc, Mc, At, Ab;
};

constexpr int kScanBlock = 8;
constexpr int kScanMaxSteps = 1024;

// The scans step a strain by 0.1 per mille (the strains of the scan are plain, not per mille): the
// lower layer's strain in scan b, the bottom edge's in scan c and the zero-force search. The best
// plane found is then refined by a tenth of that step.
constexpr double kScanStrainStep = 0.0001;
constexpr double kRefineStrainStep = 0.1 * kScanStrainStep;

// Index of the first scan step whose bottom-edge strain is no longer positive (at most 999999).
int last_tension_step(double eps_cu, double zb, double h, double es0) {
    auto tension = [&](int i) { return through(0.0, eps_cu, zb, es0 - i * kScanStrainStep, h) > 0.0; };
    if (!(zb > 0.0 && h > 0.0)) {
        int i = 0;
        while (i < 999999 && tension(i)) ++i;
        return i;
    }
    const double guess = (es0 - eps_cu * (1.0 - zb / h)) / kScanStrainStep;
    int i = guess > 0.0 ? (guess < 999999.0 ? static_cast<int>(guess) : 999999) : 0;
    while (i > 0 && !tension(i - 1)) --i;
    while (i < 999999 && tension(i)) ++i;
    return i;
}

// The section's forces fall monotonically along the scan: every fibre's strain falls with the
// bottom layer's, the concrete's compression grows with its strain (parabola of exponent 2,
// integrated exactly; no tension), every fibre lies at z >= 0 with a width >= 0, and the bar
// stresses follow their strains (no softening, no displaced concrete), the further bars' too.
bool block_bounds_hold(const SectionRecord* s) {
    const ConcreteLaw& cl = s->concrete;
    if (cl.law == 1 || cl.n != 2.0 || !(cl.eps_ct_lim <= 0.0) || !(cl.fcd >= 0.0)) return false;
    if (s->n_layers > kSectionMaxLayers || s->bar_count > kSectionMaxBars) return false;
    for (int i = 0; i < s->bar_count; ++i)
        if (!(s->bar_area[i] >= 0.0) || !(s->bar_depth[i] >= 0.0)) return false;
    if (!(s->z_bars_top >= 0.0) || !(s->z_bars_bottom > 0.0) || s->z_bars_top == s->z_bars_bottom)
        return false;
    for (int i = 0; i < s->n_layers; ++i) {
        if (!(s->z_top[i] >= 0.0) || !(s->z_bottom[i] >= s->z_top[i])) return false;
        if (!(s->b_zero[i] + s->slope[i] * s->z_top[i] >= 0.0) ||
            !(s->b_zero[i] + s->slope[i] * s->z_bottom[i] >= 0.0))
            return false;
    }
    for (int j : {0, 1, 3}) {
        const SteelLaw& l = s->steel[j];
        if (l.net_of_concrete != 0 || !(l.k_t >= 1.0) || !(l.k_c >= 1.0) || !(l.Es_t > 0.0) ||
            !(l.Es_c > 0.0) || !(l.fy_t > 0.0) || !(l.fy_c > 0.0) ||
            !(std::fabs(l.eps_u_t) > l.fy_t / l.Es_t) || !(std::fabs(l.eps_u_c) > l.fy_c / l.Es_c))
            return false;
    }
    return true;
}

struct Bounds {
    double lo, hi;
};
inline Bounds span(double x, double y) { return {std::fmin(x, y), std::fmax(x, y)}; }
inline Bounds times(Bounds a, double f) { return span(a.lo * f, a.hi * f); }
inline Bounds minus(Bounds a, Bounds b) { return {a.lo - b.hi, a.hi - b.lo}; }
inline Bounds plus(Bounds a, double c) { return {a.lo + c, a.hi + c}; }
inline Bounds plus(Bounds a, Bounds b) { return {a.lo + b.lo, a.hi + b.hi}; }
inline Bounds over(Bounds a, Bounds d) {
    const Bounds x = span(a.lo / d.lo, a.lo / d.hi);
    const Bounds y = span(a.hi / d.lo, a.hi / d.hi);
    return {std::fmin(x.lo, y.lo), std::fmax(x.hi, y.hi)};
}

// True when no plane strictly between the scan planes a and b can change the scan: each has
// both areas above the tolerance and a total above `least`, or (with no concrete check pending)
// each has an area below it. The bounds carry a margin of 1e-7 of the size of their terms, far
// above the rounding of the areas and of the yield decision of the steel law.
bool block_passes(const SectionRecord* s, const ScanStep& a, const ScanStep& b, double M, double N,
                  double least, bool check_pending) {
    if (a.gamma != b.gamma) return false;
    const double zt = s->z_bars_top, zb = s->z_bars_bottom, zr = s->z_ref;
    const double gM = a.gamma * M, gN = a.gamma * N;
    // Force and moment about z_ref of the further bars, each between its values at the ends.
    Bounds T{0.0, 0.0}, S{0.0, 0.0};
    double bars_size = 0.0;
    for (int i = 0; i < s->bar_count; ++i) {
        if (s->bar_area[i] == 0.0) continue;  // carries exactly nothing
        const double z = s->bar_depth[i];
        const double ea = through(zt, a.eps_t, zb, a.es, z);
        const double eb = through(zt, b.eps_t, zb, b.es, z);
        const Bounds F = span(SteelLaw_Stress(&s->steel[3], &s->concrete, ea) * s->bar_area[i],
                              SteelLaw_Stress(&s->steel[3], &s->concrete, eb) * s->bar_area[i]);
        const Bounds FS = times(F, z - zr);
        T = plus(T, F);
        S = plus(S, FS);
        bars_size += std::fmax(-F.lo, F.hi) * (1.0 + std::fabs(z - zr));
    }
    const Bounds D = plus(T, -gN);
    const Bounds Nc = span(a.Nc, b.Nc);
    const Bounds M0 = span(a.Mc + zr * a.Nc, b.Mc + zr * b.Nc);  // about the top edge
    const double st_a = SteelLaw_Stress(&s->steel[0], &s->concrete, a.eps_t);
    const double st_b = SteelLaw_Stress(&s->steel[0], &s->concrete, b.eps_t);
    const double sb_a = SteelLaw_Stress(&s->steel[1], &s->concrete, a.es);
    const double sb_b = SteelLaw_Stress(&s->steel[1], &s->concrete, b.es);
    const double dz = zt - zb;
    const Bounds dt = times(span(st_a, st_b), dz);
    const Bounds db = times(span(sb_a, sb_b), dz);
    if (!(dt.lo > 0.0 || dt.hi < 0.0) || !(db.lo > 0.0 || db.hi < 0.0)) return false;
    // The areas of Two_Layer_Areas_Of, with Nc·(zb − zc) = zb·Nc − M0, (zc − zt)·Nc = M0 − zt·Nc.
    const Bounds At =
        over(minus(plus(minus(times(Nc, zb), M0), times(D, zb - zr)), plus(S, -gM)), dt);
    const Bounds Ab =
        over(plus(plus(minus(M0, times(Nc, zt)), times(D, zr - zt)), plus(S, -gM)), db);
    // A bound of every term of the numerators.
    const double size =
        (std::fabs(gN) + bars_size) * (1.0 + std::fabs(zb - zr) + std::fabs(zr - zt)) +
        std::fabs(gM) + (zb + zt + std::fabs(zr)) * std::fmax(-Nc.lo, Nc.hi) +
        std::fmax(std::fabs(M0.lo), std::fabs(M0.hi));
    const double mt = 1e-7 * size / std::fmin(std::fabs(dt.lo), std::fabs(dt.hi)) + 1e-12;
    const double mb = 1e-7 * size / std::fmin(std::fabs(db.lo), std::fabs(db.hi)) + 1e-12;
    if (!(std::isfinite(At.lo) && std::isfinite(At.hi) && std::isfinite(Ab.lo) &&
          std::isfinite(Ab.hi)))
        return false;
    if (At.lo - mt > -1e-6 && Ab.lo - mb > -1e-6 && (At.lo - mt) + (Ab.lo - mb) > least)
        return true;
    if (!(At.hi + mt < -1e-6 || Ab.hi + mb < -1e-6)) return false;
    if (!check_pending) return true;
    // Every plane lacks an area; the concrete check is pending but its condition fails on all.
    const Bounds Mc = minus(M0, times(Nc, zr));
    const double mf = 1e-7 * (std::fabs(gN) + std::fmax(-Nc.lo, Nc.hi)) + 1e-12;
    const double mm = 1e-7 * (std::fabs(gM) + size) + 1e-12;
    return gN + mf < Nc.lo || gM - mm > Mc.hi;
}

// Halves [*a, *b], over which the force of a layer changes its sign (fa at *a), until the two
// ends lie within tol or side by side; *a stays on the side of fa.
template <class Force>
void halve_to_sign_change(double* a, double* b, double fa, double tol, Force force) {
    for (int k = 0; k < 60 && std::fabs(*a - *b) > tol; ++k) {
        const double m = 0.5 * (*a + *b);
        if (m == *a || m == *b) break;
        const double fm = force(m);
        if ((fm < 0.0) == (fa < 0.0)) {
            *a = m;
            fa = fm;
        } else {
            *b = m;
        }
    }
}

// The section and the actions of one scan. A negative moment is scanned on the section turned
// upside down, with the moment's sign turned with it; the results go back in the caller's
// orientation.
struct ScanFrame {
    const IterationContext* c;
    DesignResult* r;
    bool after_failed_permille;  // the per-mille stage ran before and failed
    bool flip;                   // s is the section turned upside down
    const SectionRecord* s;
    const ConcreteLaw* cl;
    double M, N;                 // actions on s
    double h, zt, zb;            // height and depths of the two layers on s
    bool inside;                 // the line of action of N lies within the section's height
    double es0;                  // steel limit strain of the lower layer, where scan b starts
    double zC;                   // pivot depth of the planes with the whole section compressed
};

ScanFrame scan_frame(const IterationContext& c, bool after_failed_permille) {
    SolverState* st = Solver_State();
    SectionRecord* ws = &st->work_section;
    ScanFrame f;
    f.c = &c;
    f.r = c.r;
    f.after_failed_permille = after_failed_permille;
    f.flip = c.M < 0.0;
    if (f.flip && (ws->flags & kSectionUpsideDownBuilt) == 0) {
        Build_Upside_Down_Section(ws, &st->work_section_2);
        ws->flags |= kSectionUpsideDownBuilt;
    }
    f.s = f.flip ? &st->work_section_2 : ws;
    f.cl = &f.s->concrete;
    f.M = f.flip ? -c.M : c.M;
    f.N = c.N;
    f.h = f.s->h;
    f.zt = f.s->z_bars_top;
    f.zb = f.s->z_bars_bottom;
    const double ze = f.N != 0.0 ? f.s->z_ref + f.M / f.N : 1e100;
    f.inside = ze > 0.0 && ze < f.h;
    f.es0 = f.s->steel[1].eps_u_t;
    f.zC = f.h * (1.0 - f.cl->eps_c2 / f.cl->eps_cu);
    return f;
}

// Areas of the two layers on the plane with the strains et, eb at the layers of the scanned
// section (its copy turned upside down, when the frame is flipped).
inline void frame_areas(const ScanFrame& f, double gM, double gN, double et, double eb, double* Nc,
                        double* Mc, double* At, double* Ab) {
    if (f.flip)
        Two_Layer_Areas_Copy2(Nc, Mc, At, gM, gN, et, eb, Ab);
    else
        Two_Layer_Areas(Nc, Mc, At, gM, gN, et, eb, Ab);
}

// Writes edge strains and areas of the scanned section back in the caller's orientation.
void frame_write(const ScanFrame& f, double et, double eb, double At, double Ab) {
    DesignResult* r = f.r;
    const double ebt = Plane_Strain_At(et, eb, f.h, f.zt);
    const double ebb = Plane_Strain_At(et, eb, f.h, f.zb);
    if (!f.flip) {
        r->eps_top = et;
        r->eps_bottom = eb;
        r->eps_bars_top = ebt;
        r->eps_bars_bottom = ebb;
        r->As_top = At;
        r->As_bottom = Ab;
    } else {
        r->eps_top = eb;
        r->eps_bottom = et;
        r->eps_bars_top = ebb;
        r->eps_bars_bottom = ebt;
        r->As_top = Ab;
        r->As_bottom = At;
    }
    r->As_total = At + Ab;
}

// The concrete alone, checked once per scan (done marks it): its ultimate plane must reach the
// factor. True when the scan ends with *outcome.
bool concrete_check(const ScanFrame& f, bool* done, StageOutcome* outcome) {
    *done = true;
    DesignResult* r = f.r;
    double lam, et, eb;
    const int u = Ultimate_Strain_Plane(f.s, nullptr, nullptr, 0, f.N, f.M, 0, &lam, &et, &eb);
    if (u == kUltimateFound) sharpen_concrete_alone(f.s, f.N, f.M, &lam, &et, &eb);
    frame_write(f, et, eb, r->As_top, r->As_bottom);
    r->safety_factor = lam;
    if (!(lam >= Design_Factor(f.c->factor, Plane_Strain_At(et, eb, f.h, f.zb)))) return false;
    frame_write(f, et, eb, 0.0, 0.0);
    if (u == kUltimateFound)
        *outcome = kStageDesigned;
    else
        *outcome = f.after_failed_permille ? kStageGiveUp : kStageTryNext;
    return true;
}

// The family of planes the least-steel plane belongs to: the scan that found it.
enum BestPlaneKind {
    kNoBestPlane = 0,     // none found yet
    kBestAtEcu = 4,       // scan b: the top edge at eps_cu, the lower layer below its limit
    kBestThroughPivot = 5,  // scan c: the whole section compressed, eps_c2 at the pivot depth zC
};

// The least-steel plane the scans b and c have found so far.
struct BestPlane {
    BestPlaneKind kind = kNoBestPlane;
    double total = 1e10;  // its total area
    double e = 0.0;       // its bottom-edge strain
};

// What the scans share: the best plane and whether the concrete alone has been checked.
struct ScanState {
    BestPlane best;
    bool concrete_checked = false;
};

// a. Pure axial load: uniform eps_c2. True when the scan ends with *outcome.
bool scan_axial(const ScanFrame& f, ScanState* state, StageOutcome* outcome) {
    const IterationContext& c = *f.c;
    if (!(std::fabs(c.M) < 1e-5)) return false;
    const bool given = std::fabs(c.factor) >= 1e-5;
    const double gamma = given ? c.factor : kGlobalFactorBrittle;
    const double e2 = f.cl->eps_c2;
    double Nc, Mc, At, Ab;
    frame_areas(f, gamma * f.M, gamma * f.N, e2, e2, &Nc, &Mc, &At, &Ab);
    if (At >= 0.0 && Ab >= 0.0) {
        frame_write(f, e2, e2, At, Ab);
        f.r->safety_factor = gamma;
        *outcome = kStageDesigned;
        return true;
    }
    // A layer would have to pull: the concrete alone carries the load, provided its own
    // ultimate plane (which sees an eccentric concrete resultant) reaches the factor.
    return concrete_check(f, &state->concrete_checked, outcome);
}

// The plane of step i of scan b: concrete at eps_cu, lower layer i scan steps below its limit.
ScanStep scan_step_at(const ScanFrame& f, int i) {
    ScanStep p;
    p.index = i;
    const double es = f.es0 - i * kScanStrainStep;
    p.es = es;
    p.eb = through(0.0, f.cl->eps_cu, f.zb, es, f.h);
    p.gamma = Design_Factor(f.c->factor, es);
    p.eps_t = through(0.0, f.cl->eps_cu, f.zb, es, f.zt);
    Two_Layer_Areas_Of(f.s, &p.Nc, &p.Mc, &p.At, p.gamma * f.M, p.gamma * f.N, p.eps_t, es, &p.Ab);
    return p;
}

// One plane of scan b; true when the scan ends on it with *outcome.
bool scan_take(const ScanFrame& f, const ScanStep& p, ScanState* state, StageOutcome* outcome) {
    if (p.At > -1e-6 && p.Ab > -1e-6) {
        // The last plane of the scan may have turned past a compressed bottom edge, out of the
        // domain with eps_cu at the top: it serves the concrete check only.
        if (p.At + p.Ab < state->best.total && p.eb >= 0.0) {
            state->best.total = p.At + p.Ab;
            state->best.kind = kBestAtEcu;
            state->best.e = p.eb;
        }
    } else if (!state->concrete_checked && f.inside && p.gamma * f.N >= p.Nc &&
               p.gamma * f.M <= p.Mc) {
        if (concrete_check(f, &state->concrete_checked, outcome)) return true;
    }
    return false;
}

// b. Concrete at eps_cu, lower layer from its limit downwards in scan steps. True
// when the scan ends with *outcome.
bool scan_concrete_at_ecu(const ScanFrame& f, ScanState* state, StageOutcome* outcome) {
    const ConcreteLaw& cl = *f.cl;
    if (!(through(0.0, cl.eps_cu, f.zb, f.es0, f.h) > 0.0)) return false;
    // The scan ends on the first plane whose bottom edge is no longer in tension. The computed
    // bottom strain falls monotonically with the step (every operation on the way rounds
    // monotonically), so that plane is found from an estimate and a short walk.
    const int last = last_tension_step(cl.eps_cu, f.zb, f.h, f.es0);
    if (!scan_block_bounds || !block_bounds_hold(f.s) || last < 4 * kScanBlock ||
        last > kScanMaxSteps) {
        for (int i = 0; i <= last; ++i)
            if (scan_take(f, scan_step_at(f, i), state, outcome)) return true;
        return false;
    }
    // Every kScanBlock-th plane first: the least total among them bounds the least total of the
    // scan from above. Between two such planes the concrete forces and the bar stresses lie
    // between their values at the two ends, which bounds both areas; a block that provably holds
    // no better plane and no plane for the concrete check is passed over. The planes that are
    // taken are the same as in a walk over every step.
    ScanStep samples[kScanMaxSteps / kScanBlock + 2];
    int n = 0;
    double sampled_least = 1e10;
    for (int i = 0;; i += kScanBlock) {
        if (i > last) i = last;
        samples[n] = scan_step_at(f, i);
        const ScanStep& p = samples[n++];
        if (p.At > -1e-6 && p.Ab > -1e-6 && p.eb >= 0.0)
            sampled_least = std::fmin(sampled_least, p.At + p.Ab);
        if (i == last) break;
    }
    for (int k = 0; k < n; ++k) {
        if (scan_take(f, samples[k], state, outcome)) return true;
        if (k + 1 == n) break;
        const ScanStep& a = samples[k];
        const ScanStep& b = samples[k + 1];
        if (block_passes(f.s, a, b, f.M, f.N, std::fmin(state->best.total, sampled_least),
                         !state->concrete_checked && f.inside))
            continue;
        for (int i = a.index + 1; i < b.index; ++i)
            if (scan_take(f, scan_step_at(f, i), state, outcome)) return true;
    }
    return false;
}

// Top-edge strain of the plane through eps_c2 at the pivot depth with the bottom edge at t.
inline double pivot_top(const ScanFrame& f, double t) {
    return std::fmax(through(f.zC, f.cl->eps_c2, f.h, t, 0.0), f.cl->eps_cu);
}

// c. Whole section compressed: planes through eps_c2 at the pivot depth zC. True when the scan
// ends with *outcome.
bool scan_pivot(const ScanFrame& f, ScanState* state, StageOutcome* outcome) {
    const ConcreteLaw& cl = *f.cl;
    const double gmax = f.c->g_max;
    for (int i = 0;; ++i) {
        const double t = -i * kScanStrainStep;
        if (!(t > cl.eps_c2 - 0.5 * kScanStrainStep) || i > 1000000) break;
        const double et = pivot_top(f, t);
        double Nc, Mc, At, Ab;
        frame_areas(f, gmax * f.M, gmax * f.N, Plane_Strain_At(et, t, f.h, f.zt),
                    Plane_Strain_At(et, t, f.h, f.zb), &Nc, &Mc, &At, &Ab);
        if (At > -1e-6 && Ab > -1e-6) {
            if (At + Ab < state->best.total) {
                state->best.total = At + Ab;
                state->best.kind = kBestThroughPivot;
                state->best.e = t;
            }
        } else if (!state->concrete_checked && f.inside && gmax * f.N >= Nc && gmax * f.M <= Mc) {
            if (concrete_check(f, &state->concrete_checked, outcome)) return true;
        }
    }
    return false;
}

// A plane of scan b's family on which one layer carries no force and stays empty.
struct ZeroLayerPlane {
    bool found = false;
    double es = 0.0;  // strain of the lower layer
    double At = 0.0, Ab = 0.0;
    double gamma = 0.0;
    double total = 1e10;
};

// The force a layer must carry: its area times its stress. Where the stress is exactly zero the
// area came from the stand-in stress of Two_Layer_Areas, and the force with it: so the force passes
// a plane on which the layer has no strain as continuously as on either side. Taken as the area
// times the true zero it read 0 there, and a sign change of the force across that plane went
// unseen (a layer 2.5 cm below the compressed face of a 9 cm chord has no strain on the scan
// plane with 2.1 per mille at the lower layer, next to the plane on which it carries nothing).
inline double layer_force(double area, const SteelLaw& law, const ConcreteLaw& c, double eps) {
    const double s = SteelLaw_Stress(&law, &c, eps);
    return area * (s == 0.0 ? kStandInStress : s);
}

// Forces the two layers must carry on the plane of scan b's family with the lower layer at es
// (the areas times their stresses: continuous where the areas are not).
void zero_search_forces(const ScanFrame& f, double es, double* Ft, double* Fb) {
    const ConcreteLaw& cl = *f.cl;
    const double eps_t = through(0.0, cl.eps_cu, f.zb, es, f.zt);
    const double gamma = Design_Factor(f.c->factor, es);
    double Nc, Mc, At, Ab;
    Two_Layer_Areas_Of(f.s, &Nc, &Mc, &At, gamma * f.M, gamma * f.N, eps_t, es, &Ab);
    *Ft = layer_force(At, f.s->steel[0], cl, eps_t);
    *Fb = layer_force(Ab, f.s->steel[1], cl, es);
}

// d. Planes on which one layer carries no force. Near the plane on which the concrete and one
// layer alone carry the actions, the other layer can lie close to zero strain: the area it needs
// is its force divided by a stress near zero, negative on both sides of that plane but for a
// window narrower than a scan step, where it is positive and huge. So the scan can pass over the
// design. The plane on which that layer's force is zero is found by halving the scan step on
// which the force changes its sign; the layer stays empty there, and the plane is taken where it
// needs less steel than any other.
ZeroLayerPlane zero_force_search(const ScanFrame& f) {
    const ConcreteLaw& cl = *f.cl;
    const double es0 = f.es0;
    ZeroLayerPlane z;
    if (!(through(0.0, cl.eps_cu, f.zb, es0, f.h) > 0.0)) return z;
    const int last = std::min(last_tension_step(cl.eps_cu, f.zb, f.h, es0), 4 * kScanMaxSteps);
    double Ft0, Fb0;
    zero_search_forces(f, es0, &Ft0, &Fb0);
    for (int i = 1; i <= last; ++i) {
        const double hi = es0 - (i - 1) * kScanStrainStep, lo = es0 - i * kScanStrainStep;
        double Ft1, Fb1;
        zero_search_forces(f, lo, &Ft1, &Fb1);
        for (int layer = 0; layer < 2; ++layer) {
            const double f0 = layer == 0 ? Ft0 : Fb0, f1 = layer == 0 ? Ft1 : Fb1;
            if (!((f0 < 0.0 && f1 > 0.0) || (f0 > 0.0 && f1 < 0.0))) continue;
            double a = hi, b = lo;
            halve_to_sign_change(&a, &b, f0, 1e-13, [&](double m) {
                double Ft, Fb;
                zero_search_forces(f, m, &Ft, &Fb);
                return layer == 0 ? Ft : Fb;
            });
            const double es = 0.5 * (a + b);
            const double eps_t = through(0.0, cl.eps_cu, f.zb, es, f.zt);
            const double gamma = Design_Factor(f.c->factor, es);
            double Nc, Mc, At, Ab;
            Two_Layer_Areas_Of(f.s, &Nc, &Mc, &At, gamma * f.M, gamma * f.N, eps_t, es, &Ab);
            (layer == 0 ? At : Ab) = 0.0;
            if (!(At >= 0.0 && Ab >= 0.0 && At + Ab < z.total && gamma > 0.0)) continue;
            if (!(through(0.0, cl.eps_cu, f.zb, es, f.h) >= 0.0)) continue;
            z.found = true;
            z.total = At + Ab;
            z.es = es, z.At = At, z.Ab = Ab, z.gamma = gamma;
        }
        Ft0 = Ft1, Fb0 = Fb1;
    }
    return z;
}

// The plane of the best plane's family with the bottom-edge strain e: its top-edge strain and
// design factor.
void best_family_plane(const ScanFrame& f, BestPlaneKind kind, double e, double* et, double* gamma) {
    if (kind == kBestAtEcu) {
        *et = f.cl->eps_cu;
        *gamma = Design_Factor(f.c->factor, Plane_Strain_At(*et, e, f.h, f.zb));
    } else {
        *et = pivot_top(f, e);
        *gamma = f.c->g_max;
    }
}

// The refinement stays inside the domain of its kind: a plane of scan b keeps the bottom edge in
// tension and the lower layer within its limit, one of scan c does not turn past uniform eps_c2.
bool best_family_admits(const ScanFrame& f, BestPlaneKind kind, double e) {
    if (kind == kBestAtEcu) return e >= 0.0 && Plane_Strain_At(f.cl->eps_cu, e, f.h, f.zb) <= f.es0;
    return e <= 0.0 && e >= f.cl->eps_c2;
}

// Total area of the family's plane e; best_total + 999 (never better) outside the domain or
// where a layer would push.
double best_family_total(const ScanFrame& f, BestPlaneKind kind, double best_total, double e) {
    if (!best_family_admits(f, kind, e)) return best_total + 999.0;
    double et, gamma, Nc, Mc, At, Ab;
    best_family_plane(f, kind, e, &et, &gamma);
    frame_areas(f, gamma * f.M, gamma * f.N, Plane_Strain_At(et, e, f.h, f.zt),
                Plane_Strain_At(et, e, f.h, f.zb), &Nc, &Mc, &At, &Ab);
    if (!(At > -1e-6 && Ab > -1e-6)) return best_total + 999.0;  // never better
    return At + Ab;
}

// e. Refine the best plane by its bottom-edge strain in refinement steps.
void refine_best(const ScanFrame& f, BestPlane* best) {
    if (best->kind == kNoBestPlane) return;
    const double lower = best_family_total(f, best->kind, best->total, best->e - kRefineStrainStep);
    const double upper = best_family_total(f, best->kind, best->total, best->e + kRefineStrainStep);
    const double dir = lower < upper ? -kRefineStrainStep : kRefineStrainStep;
    const double better = lower < upper ? lower : upper;
    if (!(better < best->total)) return;
    best->total = better;
    best->e += dir;
    for (int k = 0; k < 100; ++k) {
        const double t = best_family_total(f, best->kind, best->total, best->e + dir);
        if (!(t < best->total)) break;
        best->total = t;
        best->e += dir;
    }
}

// The plane beside the best one on which a layer's force vanishes and that layer stays empty.
struct BoundaryPlane {
    bool found = false;
    double e = 0.0;  // bottom-edge strain
    double At = 0.0, Ab = 0.0;
};

// Forces and areas of the two layers on the plane e of the best plane's family.
struct FamilyForces {
    const ScanFrame* f;
    BestPlaneKind kind;
    void at(double e, double* Ft, double* Fb, double* At, double* Ab) const {
        double et, gamma, Nc, Mc;
        best_family_plane(*f, kind, e, &et, &gamma);
        const double e_t = Plane_Strain_At(et, e, f->h, f->zt);
        const double e_b = Plane_Strain_At(et, e, f->h, f->zb);
        frame_areas(*f, gamma * f->M, gamma * f->N, e_t, e_b, &Nc, &Mc, At, Ab);
        *Ft = layer_force(*At, f->s->steel[0], *f->cl, e_t);
        *Fb = layer_force(*Ab, f->s->steel[1], *f->cl, e_b);
    }
};

// The force of one layer on the plane e, for the root finder.
struct LayerForce {
    const FamilyForces* forces;
    int layer;
    static double at(double e, void* user) {
        const LayerForce* p = static_cast<const LayerForce*>(user);
        double Ft, Fb, At, Ab;
        p->forces->at(e, &Ft, &Fb, &At, &Ab);
        return p->layer == 0 ? Ft : Fb;
    }
};

// The least steel of a plane family often lies where one layer's area passes zero: the concrete
// and the other layer alone carry the actions there. The refinement stops up to a step short of
// that plane, with a rest of steel in the layer that is about to empty (0.03 of 1.37 cm² in a
// slab chord), or a step beyond it with a small negative area. Where that layer's area changes
// its sign between the best plane and a neighbour, the plane between on which its force vanishes
// is found by root finding, and taken with that layer empty where it needs less steel.
BoundaryPlane boundary_plane(const ScanFrame& f, const BestPlane& best) {
    BoundaryPlane bp;
    if (best.kind == kNoBestPlane) return bp;
    const FamilyForces forces{&f, best.kind};
    double Ft0, Fb0, At0, Ab0;
    forces.at(best.e, &Ft0, &Fb0, &At0, &Ab0);
    const double kept = std::fmax(At0, 0.0) + std::fmax(Ab0, 0.0);
    for (const double d : {-kRefineStrainStep, kRefineStrainStep}) {
        const double e1 = best.e + d;
        if (!best_family_admits(f, best.kind, e1)) continue;
        double Ft1, Fb1, At1, Ab1;
        forces.at(e1, &Ft1, &Fb1, &At1, &Ab1);
        for (int layer = 0; layer < 2; ++layer) {
            const double a0 = layer == 0 ? At0 : Ab0, a1 = layer == 0 ? At1 : Ab1;
            const double f0 = layer == 0 ? Ft0 : Fb0, f1 = layer == 0 ? Ft1 : Fb1;
            if ((a0 < 0.0) == (a1 < 0.0) || (f0 < 0.0) == (f1 < 0.0)) continue;
            // The force runs almost straight over the step: Brent's method needs a handful of
            // planes where halving needs fifty.
            LayerForce lf{&forces, layer};
            int status;
            const double lo = Find_Root_Brent_Bracketed(best.e, f0, e1, f1, &LayerForce::at, 100,
                                                        1e-15, 0.0, &lf, &status);
            if (status == -3 || status == -2) continue;
            double Ft, Fb, At, Ab;
            forces.at(lo, &Ft, &Fb, &At, &Ab);
            (layer == 0 ? At : Ab) = 0.0;
            if (!(At >= 0.0 && Ab >= 0.0 && At + Ab < kept)) continue;
            if (bp.found && !(At + Ab < bp.At + bp.Ab)) continue;
            bp.found = true;
            bp.e = lo, bp.At = At, bp.Ab = Ab;
        }
    }
    return bp;
}

// Writes the plane of zero_force_search into the result.
void write_zero_plane(const ScanFrame& f, const ZeroLayerPlane& zero) {
    frame_write(f, f.cl->eps_cu, through(0.0, f.cl->eps_cu, f.zb, zero.es, f.h), zero.At, zero.Ab);
    f.r->safety_factor = zero.gamma;
}

// f. The result: the plane with one layer empty where it needs less steel than the best plane of
// the scans. A best plane that gives area to a layer carrying next to no stress lies in such a
// window: the plane beside it with that layer empty needs less.
StageOutcome write_scan_result(const ScanFrame& f, const BestPlane& best, ZeroLayerPlane zero,
                               const BoundaryPlane& boundary) {
    const ConcreteLaw& cl = *f.cl;
    DesignResult* r = f.r;
    if (!zero_force_planes && best.kind == kBestAtEcu) {
        double et, gamma, Nc, Mc, At, Ab;
        best_family_plane(f, best.kind, best.e, &et, &gamma);
        const double e_t = Plane_Strain_At(et, best.e, f.h, f.zt);
        const double e_b = Plane_Strain_At(et, best.e, f.h, f.zb);
        frame_areas(f, gamma * f.M, gamma * f.N, e_t, e_b, &Nc, &Mc, &At, &Ab);
        const auto idle = [&](double area, const SteelLaw& law, double eps) {
            return area > 1e-6 &&
                   std::fabs(SteelLaw_Stress(&law, &cl, eps)) < kIdleLayerStress * law.fy_t;
        };
        if (idle(At, f.s->steel[0], e_t) || idle(Ab, f.s->steel[1], e_b)) zero = zero_force_search(f);
    }
    if (zero.found && (best.kind == kNoBestPlane || zero.total < best.total)) {
        write_zero_plane(f, zero);
        return kStageDesigned;
    }
    double et, gamma, Nc, Mc, At, Ab;
    if (boundary.found) {
        best_family_plane(f, best.kind, boundary.e, &et, &gamma);
        frame_write(f, et, boundary.e, boundary.At, boundary.Ab);
        r->safety_factor = gamma;
        return kStageDesigned;
    }
    best_family_plane(f, best.kind, best.e, &et, &gamma);
    frame_areas(f, gamma * f.M, gamma * f.N, Plane_Strain_At(et, best.e, f.h, f.zt),
                Plane_Strain_At(et, best.e, f.h, f.zb), &Nc, &Mc, &At, &Ab);
    frame_write(f, et, best.e, At, Ab);
    r->safety_factor = gamma;
    return kStageDesigned;
}

// The least-steel scan over the planes of the ultimate limit state, in stages: a. pure axial
// load, b. concrete at eps_cu, c. whole section compressed, d. planes with one layer free of
// force (where the caller asks for them), e. refinement of the best plane and the plane beside
// it where a layer empties, f. the result.
StageOutcome strain_scan(const IterationContext& c, bool after_failed_permille) {
    const ScanFrame f = scan_frame(c, after_failed_permille);
    ScanState state;
    StageOutcome o;
    if (scan_axial(f, &state, &o)) return o;
    if (scan_concrete_at_ecu(f, &state, &o)) return o;
    if (scan_pivot(f, &state, &o)) return o;
    const ZeroLayerPlane zero = zero_force_planes ? zero_force_search(f) : ZeroLayerPlane{};
    if (state.best.kind == kNoBestPlane && !zero.found) {
        // No plane of the scans carries with both layers pulling, and none of them asked for the
        // concrete alone: that needs a scanned plane whose concrete by itself carries more than
        // the actions, and where the concrete's own load factor lies just above the required
        // one the planes that do lie between two steps of the scan (a 9 cm slab chord under
        // 1090 kN/m that its concrete carries at 1.001 was refused between two loads it was
        // designed at). The concrete alone is asked before the scan gives up.
        if (!state.concrete_checked && f.inside && concrete_check(f, &state.concrete_checked, &o))
            return o;
        return after_failed_permille ? kStageGiveUp : kStageTryNext;
    }
    refine_best(f, &state.best);
    const BoundaryPlane boundary = boundary_plane(f, state.best);
    return write_scan_result(f, state.best, zero, boundary);
}

// The context of one design: the actions, the factor and its bounds, the load line.
IterationContext iteration_context(DesignResult* result, double N, double M, double factor) {
    const SectionRecord* ws = &Solver_State()->work_section;
    IterationContext c;
    c.r = result;
    c.N = N;
    c.M = M;
    c.factor = factor;
    const bool given = std::fabs(factor) >= 1e-5;
    c.g_min = given ? factor : kGlobalFactorDuctile;
    c.g_max = given ? factor : kGlobalFactorBrittle;
    c.ze = N != 0.0 ? ws->z_ref + M / N : (M >= 0.0 ? 1e100 : -1e100);
    c.idle_couple = false;
    return c;
}

}  // namespace

void Strain_Scan_Block_Bounds(bool on) { scan_block_bounds = on; }

void Strain_Scan_Zero_Force_Planes(bool on) { zero_force_planes = on; }

int Design_Zero_Force_Plane(DesignResult* result, double N, double M, double factor) {
    const IterationContext c = iteration_context(result, N, M, factor);
    const ScanFrame f = scan_frame(c, true);
    const ZeroLayerPlane zero = zero_force_search(f);
    if (!zero.found) return 1;
    write_zero_plane(f, zero);
    return 0;
}

int Design_Strain_Iteration(DesignResult* result, double N, double M, double factor) {
    const SectionRecord* ws = &Solver_State()->work_section;
    IterationContext c = iteration_context(result, N, M, factor);
    const bool between = ws->z_bars_top <= c.ze && c.ze <= ws->z_bars_bottom;

    if (N > 0.0 && between) {
        closed_form_tension(c);
        return 0;
    }
    if (N < 0.0 && between) {
        StageOutcome o = strain_scan(c, false);
        if (o != kStageTryNext) return o == kStageDesigned ? 0 : 1;
        o = permille_stage(c);
        if (o != kStageTryNext) return o == kStageDesigned ? 0 : 1;
        o = strain_scan(c, true);
        return o == kStageDesigned ? 0 : 1;
    }
    StageOutcome o = permille_stage(c);
    if (o == kStageDesigned && (c.idle_couple || !carries_both(*result))) {
        // The scan's design where it needs less steel than the couple on an idle layer, or where
        // the iteration's plane needs a layer to push: that plane is no design, and the iteration
        // looks at no plane with its tension bars below their yield strain. The design entry's
        // correction of it (the negative area moved onto the other layer, the factor raised until
        // no layer pushes) gives a design at a raised factor, with more steel than the actions
        // need (25.3 cm² at the factor 1.45 where 0.70 cm² carry them at 1.0), or none where at no
        // raised factor both layers pull: a T chord whose web a hogging end moment compresses,
        // which 0.73 cm² of top bars at 1.56 per mille and 1.25 cm² of compression bars carry on
        // the plane with its top stretched to 3.6 per mille, was refused. The scan's plane carries
        // the actions at the required factor with the least steel.
        const DesignResult iterated = *result;
        if (strain_scan(c, true) == kStageDesigned && carries_both(*result) &&
            (!carries_both(iterated) || result->As_total < iterated.As_total))
            return 0;
        *result = iterated;
        return 0;
    }
    if (o != kStageTryNext) return o == kStageDesigned ? 0 : 1;
    o = strain_scan(c, true);
    return o == kStageDesigned ? 0 : 1;
}
