// The pair of bar layers of least steel that carries both ends of a chord: the boundary of the
// chord's resistance as the resultants of its ultimate strain planes, the pairs that put each end's
// forces on it, and the scan of the split over the top layer.
#include "beton_ec2/aussparung/chord_pair.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "mechanics/section_forces.h"
#include "mechanics/stress_strain.h"

namespace {

// The ultimate strain planes of one face compressed, in three pieces each as EN 1992-1-1 Figure 6.1
// has them: the far bars at their limit strain while the compressed face goes from that strain to
// ε_cu; the face at ε_cu while the far face goes to zero strain; the planes about C at ε_c2 to
// uniform compression. The planes stand where the resultant moves: along the first piece only from
// where the face is compressed (before, the concrete carries nothing and the bars' forces are
// linear in the strains), along the second in even steps of the depth of the compression zone
// (in the far face's strain they crowd towards zero), and where a bar yields or the face passes
// ε_c2 (the laws' kinks, which become corners of the curve of pairs).
constexpr int kPiecePlanes[3] = {6, 8, 6};
constexpr int kMaxKinks = 6;
constexpr int kMaxPlanes = 2 * (2 + 6 + 8 + 6 + 3 * kMaxKinks) + 4;

// A layer with less stress than this (kN/m²) takes no area.
constexpr double kNoStress = 1.0;

// A plane of the boundary: its strains, the resultant (N kN, M kNm) of its concrete, and the stress
// of each layer (kN/m², [0] top, [1] bottom). A layer's force acts at its lever about z_ref (m).
struct Plane {
    double eps_top, eps_bottom;
    double C[2];
    double sigma[2];
    // the layers' forces that balance the concrete alone: with the forces P they are these plus
    // P's own share (layer_forces); the reciprocal stresses (0 where a layer has next to none)
    double F0[2];
    double inverse[2];
};

struct Chain {
    std::array<double, 48> key;
    int key_size = -1;
    int n = 0;
    int orientation = 1;  // +1: the loop runs counterclockwise in (N, M)
    double lever[2];      // the layers below z_ref (m)
    Plane p[kMaxPlanes];
};

// The resultant of a plane with the pair A (m²).
void resultant(const Chain &c, const Plane &p, const double A[2], double *N, double *M) {
    const double Ft = A[0] * p.sigma[0], Fb = A[1] * p.sigma[1];
    *N = p.C[0] + Ft + Fb;
    *M = p.C[1] + Ft * c.lever[0] + Fb * c.lever[1];
}

double strain_at(double eps_top, double eps_bottom, double h, double z) {
    return Plane_Strain_At(eps_top, eps_bottom, h, z);
}

// Depth (m) of the resultant of the concrete compression (no tension) on the plane eps_top,
// eps_bottom; 0 where the plane compresses no concrete.
double compression_depth(const SectionRecord *sec, double eps_top, double eps_bottom) {
    ConcreteLaw law = sec->concrete;
    law.fct = law.eps_ct_lim = law.eps_ct1 = 0.0;
    double Nc = 0.0, Mc = 0.0;
    Integrate_Concrete_Layers(&law, sec->n_layers, sec->z_top, sec->z_bottom, sec->slope,
                              sec->b_zero, eps_top, eps_bottom, 0.0, sec->h, &Nc, &Mc);
    return std::fabs(Nc) < 1e-5 ? 0.0 : Mc / Nc;
}

// The plane eps_top, eps_bottom: its concrete's resultant (and any further bars') by the solver's
// own integration, and each layer's stress with the law Section_Forces_Two_Layers gives it.
void plane_terms(const SectionRecord *sec, double eps_top, double eps_bottom, Plane *out) {
    out->eps_top = eps_top;
    out->eps_bottom = eps_bottom;
    Section_Forces_Two_Layers(sec, 0.0, 0.0, eps_top, eps_bottom, 0, &out->C[0], &out->C[1]);
    const bool top_deeper = sec->z_bars_top >= sec->z_bars_bottom;
    const SteelLaw *law_top = top_deeper ? &sec->steel[1] : &sec->steel[0];
    const SteelLaw *law_bottom = top_deeper ? &sec->steel[0] : &sec->steel[1];
    out->sigma[0] = SteelLaw_Stress(law_top, &sec->concrete,
                                    strain_at(eps_top, eps_bottom, sec->h, sec->z_bars_top));
    out->sigma[1] = SteelLaw_Stress(law_bottom, &sec->concrete,
                                    strain_at(eps_top, eps_bottom, sec->h, sec->z_bars_bottom));
}

// What the boundary depends on: the outline, the bar depths and the laws.
int chain_key(const SectionRecord *sec, std::array<double, 48> *key) {
    if (sec->n_layers < 1 || sec->n_layers > 3) return -1;
    int n = 0;
    auto put = [&](double v) { (*key)[n++] = v; };
    put(sec->n_layers), put(sec->h), put(sec->z_ref), put(sec->z_bars_top), put(sec->z_bars_bottom);
    for (int i = 0; i < sec->n_layers; ++i)
        put(sec->z_top[i]), put(sec->z_bottom[i]), put(sec->b_top[i]), put(sec->b_bottom[i]);
    const ConcreteLaw &c = sec->concrete;
    put(c.fcd), put(c.eps_cu), put(c.eps_c2), put(c.n), put(c.fct), put(c.eps_ct_lim),
        put(c.eps_ct1), put(c.eps_shift), put(c.law);
    for (int i = 0; i < 2; ++i) {
        const SteelLaw &s = sec->steel[i];
        put(s.fy_t), put(s.k_t), put(s.eps_u_t), put(s.Es_t), put(s.fy_c), put(s.k_c),
            put(s.eps_u_c), put(s.Es_c), put(s.net_of_concrete);
    }
    return n;  // at most 5 + 12 + 9 + 18 = 44 (three layers)
}

// The strains (face, far face) of the piece's plane at t in [0, 1], one face compressed.
struct Pieces {
    double zA, zB, zS, zC, eps_su, eps_cu, eps_c2;
    void at(int piece, double t, double *e_A, double *e_B) const {
        if (piece == 0) {  // far bars at eps_su, the face from eps_su to eps_cu
            *e_A = eps_su + t * (eps_cu - eps_su);
            *e_B = Plane_Strain_Through(zA, *e_A, zS, eps_su, zB);
        } else if (piece == 1) {  // the face at eps_cu, the far face to 0
            *e_A = eps_cu;
            *e_B = (1.0 - t) * Plane_Strain_Through(zA, eps_cu, zS, eps_su, zB);
        } else {  // about C at eps_c2, the far face from 0 to eps_c2
            *e_B = t * eps_c2;
            *e_A = Plane_Strain_Through(zC, eps_c2, zB, *e_B, zA);
        }
    }
};

// The pieces' parameters of the planes of one face compressed, and where a bar passes its yield
// strain or the face ε_c2 (each strain is linear in t on a piece).
int piece_parameters(const SectionRecord *sec, const Pieces &g, int piece, double t[]) {
    const int steps = kPiecePlanes[piece];
    int n = 0;
    if (piece == 0) {  // the face reaches zero strain at t0; even steps of its strain beyond
        const double t0 = g.eps_su / (g.eps_su - g.eps_cu);
        t[n++] = 0.0;
        for (int i = 0; i < steps; ++i) t[n++] = t0 + (1.0 - t0) * i / steps;
    } else if (piece == 1) {  // even steps of the compression zone's depth x to the far face
        const double L = std::fabs(g.zB - g.zA), d = std::fabs(g.zS - g.zA);
        const double x0 = d * g.eps_cu / (g.eps_cu - g.eps_su);  // at the corner
        const double e0 = g.eps_cu * (x0 - L) / x0;              // the far face's strain there
        for (int i = 0; i < steps; ++i) {
            const double x = x0 + (L - x0) * i / steps;
            t[n++] = 1.0 - g.eps_cu * (x - L) / x / e0;
        }
    } else {
        for (int i = 0; i < steps; ++i) t[n++] = double(i) / steps;
    }
    const auto add_crossing = [&](double z, double target) {
        double a0, b0, a1, b1;
        g.at(piece, 0.0, &a0, &b0);
        g.at(piece, 1.0, &a1, &b1);
        const double s0 = Plane_Strain_Through(g.zA, a0, g.zB, b0, z);
        const double s1 = Plane_Strain_Through(g.zA, a1, g.zB, b1, z);
        if ((s0 - target) * (s1 - target) < 0.0 && n < steps + 1 + kMaxKinks)
            t[n++] = (target - s0) / (s1 - s0);
    };
    for (int i = 0; i < 2; ++i) {
        const SteelLaw &s = sec->steel[i];
        const double z = i == 0 ? sec->z_bars_top : sec->z_bars_bottom;
        if (s.Es_t > 0.0) add_crossing(z, s.fy_t / s.Es_t);
        if (s.Es_c > 0.0) add_crossing(z, -s.fy_c / s.Es_c);
    }
    add_crossing(g.zA, g.eps_c2);
    std::sort(t, t + n);
    return n;
}

void build_chain(const SectionRecord *sec, Chain *c) {
    c->n = 0;
    const double h = sec->h;
    const ConcreteLaw &law = sec->concrete;
    Plane half[2][kMaxPlanes / 2];
    int count[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        const bool top = side == 0;
        const double ratio = law.eps_c2 / law.eps_cu;
        Pieces g{top ? 0.0 : h, top ? h : 0.0, top ? sec->z_bars_bottom : sec->z_bars_top,
                 top ? (1.0 - ratio) * h : ratio * h, sec->steel[top ? 1 : 0].eps_u_t,
                 law.eps_cu, law.eps_c2};
        for (int piece = 0; piece < 3; ++piece) {
            double t[kPiecePlanes[1] + kMaxKinks + 2];
            int m = piece_parameters(sec, g, piece, t);
            if (piece == 2) t[m++] = 1.0;  // uniform compression ends the side
            for (int i = 0; i < m; ++i) {
                double e_A, e_B;
                g.at(piece, t[i], &e_A, &e_B);
                plane_terms(sec, top ? e_A : e_B, top ? e_B : e_A, &half[side][count[side]++]);
            }
        }
    }
    // The loop: top compressed from uniform tension to uniform compression, then the bottom
    // compressed back to uniform tension (its uniform compression is the same plane).
    for (int i = 0; i < count[0]; ++i) c->p[c->n++] = half[0][i];
    for (int i = count[1] - 2; i >= 0; --i) c->p[c->n++] = half[1][i];
    c->lever[0] = sec->z_bars_top - sec->z_ref;
    c->lever[1] = sec->z_bars_bottom - sec->z_ref;
    const double lt = c->lever[0], lb = c->lever[1];
    for (int i = 0; i < c->n; ++i) {
        Plane &p = c->p[i];
        p.F0[0] = (-p.C[1] + p.C[0] * lb) / (lt - lb);
        p.F0[1] = (-p.C[0] * lt + p.C[1]) / (lt - lb);
        for (int a = 0; a < 2; ++a) p.inverse[a] = std::fabs(p.sigma[a]) > kNoStress ? 1.0 / p.sigma[a] : 0.0;
    }
    // Its sense of rotation, with bars of 1 % of the section in both layers.
    const double A1 = 0.01 * h * std::max(sec->b_top[0], sec->b_bottom[0]);
    const double A[2] = {A1, A1};
    double area = 0.0;
    for (int i = 0; i < c->n; ++i) {
        double Na, Ma, Nb, Mb;
        resultant(*c, c->p[i], A, &Na, &Ma);
        resultant(*c, c->p[(i + 1) % c->n], A, &Nb, &Mb);
        area += Na * Mb - Nb * Ma;
    }
    c->orientation = area >= 0.0 ? 1 : -1;
}

// The boundary of the section, built once per section and thread (the passes of a design and the
// combinations of a position design the same chords again and again).
const Chain &chain_of(const SectionRecord *sec) {
    constexpr int kCached = 4;
    thread_local Chain cache[kCached];
    thread_local int next = 0;
    std::array<double, 48> key{};
    const int size = chain_key(sec, &key);
    if (size > 0)
        for (Chain &c : cache)
            if (c.key_size == size && std::equal(key.begin(), key.begin() + size, c.key.begin()))
                return c;
    Chain &c = cache[next];
    next = (next + 1) % kCached;
    c.key = key;
    c.key_size = size;
    build_chain(sec, &c);
    return c;
}

// The root of g on [lo, hi] (g(lo), g(hi) of opposite signs) by false position, the end kept twice
// having its value halved (Illinois), from t; the last point evaluated.
template <class G>
double false_position(const G &g, double lo, double hi, double g_lo, double g_hi, double t) {
    int kept = 0;
    for (int it = 0; it < 40; ++it) {
        if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
        const double v = g(t);
        if (v == 0.0 || hi - lo < 1e-12) break;
        if ((v < 0.0) == (g_lo < 0.0)) {
            lo = t, g_lo = v;
            if (kept == -1) g_hi *= 0.5;
            kept = -1;
        } else {
            hi = t, g_hi = v;
            if (kept == 1) g_lo *= 0.5;
            kept = 1;
        }
        if (std::fabs(v) <= 1e-8 * (std::fabs(g_lo) + std::fabs(g_hi))) break;
        t = g_lo == g_hi ? 0.5 * (lo + hi) : lo + (hi - lo) * g_lo / (g_lo - g_hi);
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// The pairs that put one end's forces on the boundary.

// Per plane: the forces (kN) the two layers must add to the concrete's for the plane's resultant to
// be the end's forces P, and the areas they take there (force over stress; NaN where a layer has
// next to no stress). The forces change smoothly from plane to plane, the areas go to infinity
// where a layer passes zero strain (a layer without stress helps nothing there), so the curve is
// followed in the forces and a layer's area is read where it is asked.
struct Curve {
    int n;
    double F[kMaxPlanes][2];
    double A[kMaxPlanes][2];
    // per segment (plane i to the next): the top layers it can cross (all where the top layer
    // passes zero strain on it); empty where its bottom layer is negative throughout
    double top_from[kMaxPlanes], top_to[kMaxPlanes];
};

// The forces the layers must add on the plane p for its resultant to be (PN, PM).
void layer_forces(const Chain &c, const Plane &p, double PN, double PM, double F[2]) {
    const double lt = c.lever[0], lb = c.lever[1];
    const double rN = PN - p.C[0], rM = PM - p.C[1];
    F[0] = (rM - rN * lb) / (lt - lb);
    F[1] = (rN * lt - rM) / (lt - lb);
}

// Whether the other layer is negative all along the segment from plane i to plane j: its force and
// stress are linear along it, and where the stress keeps its sign the area keeps that of the force.
bool other_negative(const Chain &c, const Curve &k, int i, int j, int o) {
    return c.p[i].sigma[o] * c.p[j].sigma[o] > 0.0 && k.A[i][o] < 0.0 && k.A[j][o] < 0.0;
}

void build_curve(const Chain &c, double PN, double PM, Curve *k) {
    k->n = c.n;
    const double lt = c.lever[0], lb = c.lever[1];
    const double P[2] = {(PM - PN * lb) / (lt - lb), (PN * lt - PM) / (lt - lb)};
    for (int i = 0; i < c.n; ++i) {
        const Plane &p = c.p[i];
        for (int a = 0; a < 2; ++a) {
            k->F[i][a] = p.F0[a] + P[a];
            k->A[i][a] = p.inverse[a] != 0.0 ? k->F[i][a] * p.inverse[a]
                                             : std::numeric_limits<double>::quiet_NaN();
        }
    }
    constexpr double kAll = std::numeric_limits<double>::infinity();
    for (int i = 0; i < c.n; ++i) {
        const int j = (i + 1) % c.n;
        const double a0 = k->A[i][0], a1 = k->A[j][0];
        if (other_negative(c, *k, i, j, 1)) {
            k->top_from[i] = kAll, k->top_to[i] = -kAll;
        } else if (c.p[i].sigma[0] * c.p[j].sigma[0] > 0.0 && !std::isnan(a0) && !std::isnan(a1)) {
            k->top_from[i] = std::min(a0, a1), k->top_to[i] = std::max(a0, a1);
        } else {
            k->top_from[i] = -kAll, k->top_to[i] = kAll;
        }
    }
}

// Where the curve of one end crosses the line on which the layer `axis` (0 top, 1 bottom) has
// the area `value`, the other layer not negative: the other layer's area there and whether more of
// it enters the carrying pairs (it moves the boundary outward past P). (The curve goes on through
// pairs with a negative layer, whose boundary is no section's and whose side tells nothing.)
struct Crossing {
    double other;
    bool enters;
    int segment;
    double s;  // along the segment from its first plane
};
constexpr int kMaxCrossings = 12;

// The crossing on the segment from plane i to the next, if any.
bool segment_crossing(const Chain &c, const Curve &k, int i, int axis, double value, Crossing *out) {
    const int j = (i + 1) % k.n, o = 1 - axis;
    if (other_negative(c, k, i, j, o)) return false;
    const Plane &a = c.p[i], &b = c.p[j];
    const double g0 = k.F[i][axis] - value * a.sigma[axis];
    const double g1 = k.F[j][axis] - value * b.sigma[axis];
    if (!((g0 <= 0.0 && g1 > 0.0) || (g0 > 0.0 && g1 <= 0.0))) return false;
    const double s = g0 / (g0 - g1);
    const double sigma = a.sigma[o] + s * (b.sigma[o] - a.sigma[o]);
    if (!(std::fabs(sigma) > kNoStress)) return false;
    const double other = (k.F[i][o] + s * (k.F[j][o] - k.F[i][o])) / sigma;
    if (other < 0.0) return false;
    double A[2];
    A[axis] = value;
    A[o] = other;
    double Na, Ma, Nb, Mb;
    resultant(c, a, A, &Na, &Ma);
    resultant(c, b, A, &Nb, &Mb);
    const double enter = c.orientation * sigma * ((Mb - Ma) - (Nb - Na) * c.lever[o]);
    *out = Crossing{other, enter > 0.0, i, s};
    return true;
}

void sort_crossings(Crossing x[], int n) {
    std::sort(x, x + n, [](const Crossing &p, const Crossing &q) { return p.other < q.other; });
}

int crossings(const Chain &c, const Curve &k, int axis, double value, Crossing out[kMaxCrossings]) {
    int n = 0;
    for (int i = 0; i < k.n && n < kMaxCrossings; ++i)
        if (segment_crossing(c, k, i, axis, value, &out[n])) ++n;
    sort_crossings(out, n);
    return n;
}

// The least load factor at which the ray of (N, M) leaves the section's resistance with the pair
// A on the boundary's planes as a polygon, and the segment it leaves through; 0 where it does
// not.
double polygon_factor(const Chain &c, double h, const double A[2], double N, double M, int *seg,
                      double *s_out) {
    const double dN = N, dM = M / h;
    double best = 0.0;
    const auto at = [&](const Plane &p, double *x, double *y) {
        resultant(c, p, A, x, y);
        *y /= h;
    };
    double x0, y0;
    at(c.p[0], &x0, &y0);
    for (int i = 0; i < c.n; ++i) {
        double x1, y1;
        at(c.p[(i + 1) % c.n], &x1, &y1);
        const double s0 = dN * y0 - dM * x0, s1 = dN * y1 - dM * x1;
        if ((s0 <= 0.0) != (s1 <= 0.0) && s0 != s1) {
            const double s = s0 / (s0 - s1);
            const double x = x0 + s * (x1 - x0), y = y0 + s * (y1 - y0);
            const double lambda = (x * dN + y * dM) / (dN * dN + dM * dM);
            if (lambda > 1e-9 && (best == 0.0 || lambda < best)) {
                best = lambda;
                *seg = i;
                *s_out = s;
            }
        }
        x0 = x1, y0 = y1;
    }
    return best;
}

// The carrying status of one end along a line, from its crossings: carried just above `other`.
bool carried_above(const Crossing x[], int n, double other, bool before_first) {
    bool status = before_first;
    for (int i = 0; i < n && x[i].other <= other; ++i) status = x[i].enters;
    return status;
}

// Everything the scan needs for the two ends, and each end's carrying without bottom bars along
// the top layer: carried at no bars at all, then changing where its curve crosses the line of no
// bottom bars.
struct Search {
    const SectionRecord *sec;
    const Chain *chain;
    double h;
    double P[2][2];  // each end's forces times the factor asked
    Curve curve[2];
    bool bare[2];
    // read where first asked (-1 before)
    mutable Crossing no_bottom[2][kMaxCrossings];
    mutable int no_bottom_count[2];
};

// Whether end e is carried on the line before its first crossing (or anywhere on it where the
// line meets its curve nowhere): at no bars of the other layer.
bool carried_before(const Search &s, int e, int axis, double value, const Crossing x[], int n) {
    if (n > 0) return !x[0].enters;
    if (axis == 0) {
        if (s.no_bottom_count[e] < 0)
            s.no_bottom_count[e] = crossings(*s.chain, s.curve[e], 1, 0.0, s.no_bottom[e]);
        return carried_above(s.no_bottom[e], s.no_bottom_count[e], value, s.bare[e]);
    }
    double A[2];
    A[axis] = value;
    A[1 - axis] = 0.0;
    int seg;
    double t;
    return polygon_factor(*s.chain, s.h, A, s.P[e][0], s.P[e][1], &seg, &t) >= 1.0;
}

// The exact crossing: on the segment's planes (the strains of a piece are linear in its
// parameter, so the planes between two of its planes are its own), the point at which the end's
// pair has `value` in the layer `axis`. Returns the other layer's area there, the plane in *plane.
double exact_other(const Search &s, int e, int axis, double value, const Crossing &x, Plane *plane) {
    const Chain &c = *s.chain;
    const int j = (x.segment + 1) % c.n;
    const Plane &a = c.p[x.segment], &b = c.p[j];
    double F[2] = {0.0, 0.0};
    const auto g = [&](double t) {
        plane_terms(s.sec, a.eps_top + t * (b.eps_top - a.eps_top),
                    a.eps_bottom + t * (b.eps_bottom - a.eps_bottom), plane);
        layer_forces(c, *plane, s.P[e][0], s.P[e][1], F);
        return F[axis] - value * plane->sigma[axis];
    };
    const Curve &k = s.curve[e];
    const double g0 = k.F[x.segment][axis] - value * a.sigma[axis];
    const double g1 = k.F[j][axis] - value * b.sigma[axis];
    g(false_position(g, 0.0, 1.0, g0, g1, x.s));
    const double sigma = plane->sigma[1 - axis];
    return std::fabs(sigma) > 1.0 ? F[1 - axis] / sigma : x.other;
}

// The least area of the other layer (≥ 0) with which both ends are carried beside `value` in the
// layer `axis`; -1 where none does; the end whose crossing bounds it (-1 where no bars are needed).
struct Least {
    double other;
    int end;
    int crossing;  // its index among that end's crossings
    Plane plane;   // exact: the plane of that crossing
};

Least least_among(const Crossing x[2][kMaxCrossings], const int n[2], const bool before[2]) {
    const auto both = [&](double v) {
        return carried_above(x[0], n[0], v, before[0]) && carried_above(x[1], n[1], v, before[1]);
    };
    // carried with no bars in the other layer (a crossing at zero that enters counts as carried)
    if (both(0.0)) return Least{0.0, -1, -1, Plane{}};
    Least best{-1.0, -1, -1, Plane{}};
    for (int e = 0; e < 2; ++e)
        for (int i = 0; i < n[e]; ++i) {
            const double v = x[e][i].other;
            if (!x[e][i].enters || (best.other >= 0.0 && v >= best.other)) continue;
            if (both(v)) best = Least{v, e, i, Plane{}};
        }
    return best;
}

// exact: the crossings near the least found on the polygon (within the accuracy of its planes,
// taken as 2 %) are followed to the boundary's own planes and the least is found again among them.
// The crossings of both ends' curves with a line, and whether each end is carried before its
// first.
struct LineCrossings {
    Crossing x[2][kMaxCrossings];
    int n[2];
    bool before[2];
};

void line_crossings(const Search &s, int axis, double value, LineCrossings *l) {
    for (int e = 0; e < 2; ++e) {
        l->n[e] = crossings(*s.chain, s.curve[e], axis, value, l->x[e]);
        l->before[e] = carried_before(s, e, axis, value, l->x[e], l->n[e]);
    }
}

Least least_on(const Search &s, int axis, double value, LineCrossings l, bool exact) {
    Least best = least_among(l.x, l.n, l.before);
    if (!exact || !(best.other > 0.0)) return best;
    const double near = 0.02 * best.other;
    Plane planes[2][kMaxCrossings];
    for (int e = 0; e < 2; ++e) {
        Crossing *x = l.x[e];
        for (int i = 0; i < l.n[e]; ++i) {
            if (std::fabs(x[i].other - best.other) <= near) {
                x[i].other = exact_other(s, e, axis, value, x[i], &planes[e][i]);
                x[i].segment = i;  // from here on the index of its plane
            } else {
                x[i].segment = -1;  // not followed
            }
        }
        sort_crossings(x, l.n[e]);
    }
    best = least_among(l.x, l.n, l.before);
    if (best.end >= 0 && l.x[best.end][best.crossing].segment >= 0)
        best.plane = planes[best.end][l.x[best.end][best.crossing].segment];
    else
        best.end = -1;  // bound by a crossing not followed: no plane to give
    return best;
}

Least least_other(const Search &s, int axis, double value, bool exact) {
    LineCrossings l;
    line_crossings(s, axis, value, &l);
    return least_on(s, axis, value, l, exact);
}

double exact_least_other(const Search &s, int axis, double value) {
    return least_other(s, axis, value, true).other;
}

// The record of a design with the layers top, bottom on the plane p (the end's ultimate plane along
// its forces), at the load factor it reaches there.
void plane_record(const SectionRecord *sec, const Chain &c, const Plane &p, double top,
                  double bottom, double N, double M, DesignResult *r) {
    DesignResult_Clear(r);
    const double A[2] = {top, bottom};
    double Np, Mp;
    resultant(c, p, A, &Np, &Mp);
    const double h = sec->h, dM = M / h;
    r->eps_top = p.eps_top;
    r->eps_bottom = p.eps_bottom;
    r->eps_bars_top = strain_at(p.eps_top, p.eps_bottom, h, sec->z_bars_top);
    r->eps_bars_bottom = strain_at(p.eps_top, p.eps_bottom, h, sec->z_bars_bottom);
    r->z_compression = compression_depth(sec, p.eps_top, p.eps_bottom);
    r->z_tension = -1.0;  // not read by the chord's truss
    r->As_top = top;
    r->As_bottom = bottom;
    r->As_total = top + bottom;
    r->safety_factor = (Np * N + Mp / h * dM) / (N * N + dM * dM);
}

bool set_up(const SectionRecord *sec, const ChordEndForces &ends, Search *s) {
    if (!(sec->h > 0.0) || !(sec->z_bars_bottom > sec->z_bars_top)) return false;
    s->sec = sec;
    s->chain = &chain_of(sec);
    s->h = sec->h;
    for (int e = 0; e < 2; ++e) {
        s->P[e][0] = kChordPairFactor * ends.N[e];
        s->P[e][1] = kChordPairFactor * ends.M[e];
        build_curve(*s->chain, s->P[e][0], s->P[e][1], &s->curve[e]);
        if (ends.bare[e] >= 0) {
            s->bare[e] = ends.bare[e] != 0;
        } else {
            const double none[2] = {0.0, 0.0};
            int seg;
            double t;
            s->bare[e] = polygon_factor(*s->chain, s->h, none, s->P[e][0], s->P[e][1], &seg, &t) >= 1.0;
        }
        s->no_bottom_count[e] = -1;
    }
    return true;
}

// The least bottom layer beside each top layer of the grid lo + i step (i < n), -1 where none
// carries both ends: each segment of each end's curve is asked only at the top layers between the
// areas of its planes (all of them where the top layer passes zero strain on it), so that a grid
// costs about one walk along each curve. segments[e] lists the segments of end e worth asking
// (count[e] of them); the grid keeps those that reach its range, for the next grid within it.
constexpr int kMaxGrid = 12;
constexpr int kMaxAtPoint = 6;

struct Segments {
    int index[2][kMaxPlanes];
    int count[2];
};

void grid_least_bottom(const Search &s, double lo, double step, int n, Segments *segments,
                       double b[], LineCrossings at_point[]) {
    const Chain &c = *s.chain;
    const double hi = lo + (n - 1) * step;
    for (int g = 0; g < n; ++g) at_point[g].n[0] = at_point[g].n[1] = 0;
    for (int e = 0; e < 2; ++e) {
        const Curve &k = s.curve[e];
        int kept = 0;
        for (int m = 0; m < segments->count[e]; ++m) {
            const int i = segments->index[e][m];
            if (k.top_to[i] < lo || k.top_from[i] > hi) continue;
            segments->index[e][kept++] = i;
            int first = 0, last = n - 1;
            if (std::isfinite(k.top_from[i]) && step > 0.0) {
                first = std::max(0, int(std::floor((k.top_from[i] - lo) / step)));
                last = std::min(n - 1, int(std::ceil((k.top_to[i] - lo) / step)));
            }
            for (int g = first; g <= last; ++g) {
                LineCrossings &l = at_point[g];
                if (l.n[e] < kMaxAtPoint && segment_crossing(c, k, i, 0, lo + g * step, &l.x[e][l.n[e]]))
                    ++l.n[e];
            }
        }
        segments->count[e] = kept;
    }
    for (int g = 0; g < n; ++g) {
        LineCrossings &l = at_point[g];
        for (int e = 0; e < 2; ++e) {
            sort_crossings(l.x[e], l.n[e]);
            l.before[e] = carried_before(s, e, 0, lo + g * step, l.x[e], l.n[e]);
        }
        b[g] = least_among(l.x, l.n, l.before).other;
    }
}

// The scan of the split over the top layer from lo to hi: the objective of the top layer and the
// least bottom beside it, its least on the grid, then on finer grids about it, each over the two
// steps of the last about its least, to a step of a fifth of a per cent of the range. A flat valley
// (a chord compressed nearly centrically needs the same steel for many splits) takes its most even
// split: the objective carries a ten-thousandth of the layers' difference.
template <class Objective>
double scan_split(const Search &s, double lo, double hi, const Objective &objective,
                  double *bottom, LineCrossings *at_best) {
    constexpr int kGrid[5] = {12, 6, 6, 6, 6};
    double best_c = -1.0, best_b = -1.0, best = std::numeric_limits<double>::infinity();
    Segments segments;
    for (int e = 0; e < 2; ++e) {
        segments.count[e] = s.curve[e].n;
        for (int i = 0; i < s.curve[e].n; ++i) segments.index[e][i] = i;
    }
    for (const int n : kGrid) {
        const double step = (hi - lo) / (n - 1);
        double b[kMaxGrid];
        LineCrossings at[kMaxGrid];
        grid_least_bottom(s, lo, step, n, &segments, b, at);
        for (int i = 0; i < n; ++i) {
            if (b[i] < 0.0) continue;
            const double c = lo + i * step;
            const double v = objective(c, b[i]) + 1e-4 * std::fabs(c - b[i]);
            if (v < best) best = v, best_c = c, best_b = b[i], *at_best = at[i];
        }
        if (best_c < 0.0) return -1.0;
        lo = std::max(lo, best_c - step);
        hi = std::min(hi, best_c + step);
        if (!(hi > lo)) break;
    }
    *bottom = best_b;
    return best_c;
}

}  // namespace

bool Chord_Least_Pairs(const SectionRecord *sec, const ChordEndForces &ends, double layer_limit,
                       double top_bound, double follow_below, bool want_larger,
                       ChordPairSearch *out) {
    out->least_sum = out->least_larger = ChordPair{-1.0, -1.0};
    out->followed = false;
    out->bound_end = -1;
    Search s;
    if (!set_up(sec, ends, &s)) return false;
    const double lo = 0.0;
    double hi = top_bound > 0.0 ? top_bound : 0.0;
    if (layer_limit > 0.0) hi = std::min(hi, layer_limit);
    const auto sum_within = [&](double c, double b) {
        return layer_limit > 0.0 && b > layer_limit ? std::numeric_limits<double>::infinity() : c + b;
    };
    double b = -1.0, c = 0.0;
    LineCrossings at_c;
    if (hi > 0.0) {
        c = scan_split(s, lo, hi, sum_within, &b, &at_c);
    } else {
        line_crossings(s, 0, 0.0, &at_c);
        b = least_on(s, 0, 0.0, at_c, false).other;
    }
    if (c >= 0.0 && b >= 0.0) {
        out->least_sum = ChordPair{c, b};
        if (c + b < follow_below) {
            const Least l = least_on(s, 0, c, at_c, true);
            out->least_sum.bottom = l.other;
            out->followed = true;
            out->bound_end = l.end;
            if (l.end >= 0)
                plane_record(sec, *s.chain, l.plane, c, l.other, ends.N[l.end], ends.M[l.end],
                             &out->bound_plane);
        }
        if (out->least_sum.bottom < 0.0 || (layer_limit > 0.0 && out->least_sum.bottom > layer_limit))
            out->least_sum = ChordPair{-1.0, -1.0};
    }
    // Under a limit of each layer the least sum may lie where the bottom layer reaches the limit:
    // the least top beside the bottom at the limit.
    if (layer_limit > 0.0 && !(out->least_sum.bottom >= 0.0 && out->least_sum.bottom < 0.9 * layer_limit)) {
        const double t = exact_least_other(s, 1, layer_limit);
        const ChordPair &p = out->least_sum;
        if (t >= 0.0 && t <= layer_limit && (p.top < 0.0 || t + layer_limit < p.top + p.bottom)) {
            out->least_sum = ChordPair{t, layer_limit};
            out->followed = true;
            out->bound_end = -1;
        }
    }
    if (want_larger) {
        const double bound = top_bound > 0.0 ? top_bound : 0.0;
        double bl = 0.0;
        LineCrossings at_cl;
        const double cl = bound > 0.0 ? scan_split(s, 0.0, bound, [](double c, double b) {
            return std::max(c, b);
        }, &bl, &at_cl) : 0.0;
        if (cl >= 0.0) {
            bl = exact_least_other(s, 0, cl);
            if (bl >= 0.0) out->least_larger = ChordPair{cl, bl};
        }
    }
    return true;
}

double Chord_Pair_Least_Other(const SectionRecord *sec, const ChordEndForces &ends, double given,
                              bool top_given) {
    Search s;
    if (!set_up(sec, ends, &s)) return -1.0;
    return exact_least_other(s, top_given ? 0 : 1, given);
}

bool Chord_Pair_Plane(const SectionRecord *sec, double top, double bottom, double N, double M,
                      DesignResult *plane) {
    DesignResult_Clear(plane);
    if (!(sec->h > 0.0) || (N == 0.0 && M == 0.0)) return false;
    const Chain &c = chain_of(sec);
    const double h = sec->h, A[2] = {top, bottom};
    int seg = -1;
    double s0 = 0.0;
    if (!(polygon_factor(c, h, A, N, M, &seg, &s0) > 0.0)) return false;
    // the segment's planes: the side of the ray, from its planes' sides to the plane on it
    const Plane &a = c.p[seg], &b = c.p[(seg + 1) % c.n];
    const double dN = N, dM = M / h;
    const auto side_of = [&](const Plane &q) {
        double x, y;
        resultant(c, q, A, &x, &y);
        return dN * y / h - dM * x;
    };
    Plane p{};
    const auto side = [&](double t) {
        plane_terms(sec, a.eps_top + t * (b.eps_top - a.eps_top),
                    a.eps_bottom + t * (b.eps_bottom - a.eps_bottom), &p);
        return side_of(p);
    };
    side(false_position(side, 0.0, 1.0, side_of(a), side_of(b), s0));
    plane_record(sec, c, p, top, bottom, N, M, plane);
    return true;
}
