// The boundary of a chord's resistance as the resultants of its ultimate strain planes.
#include "beton_ec2/aussparung/chord_boundary.h"

#include <algorithm>
#include <cmath>

#include "mechanics/design_result.h"
#include "mechanics/section_forces.h"
#include "mechanics/stress_strain.h"

namespace chord_boundary {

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
                                    Plane_Strain_At(eps_top, eps_bottom, sec->h, sec->z_bars_top));
    out->sigma[1] = SteelLaw_Stress(law_bottom, &sec->concrete,
                                    Plane_Strain_At(eps_top, eps_bottom, sec->h, sec->z_bars_bottom));
}

namespace {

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

// The layer forces that balance the plane's concrete alone, and the reciprocal stresses.
void finish_plane(const Chain &c, Plane *p) {
    const double lt = c.lever[0], lb = c.lever[1];
    p->F0[0] = (-p->C[1] + p->C[0] * lb) / (lt - lb);
    p->F0[1] = (-p->C[0] * lt + p->C[1]) / (lt - lb);
    for (int a = 0; a < 2; ++a) p->inverse[a] = std::fabs(p->sigma[a]) > kNoStress ? 1.0 / p->sigma[a] : 0.0;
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
    for (int i = 0; i < c->n; ++i) {
        finish_plane(*c, &c->p[i]);
        c->sub_made[i] = false;
    }
    // Its sense of rotation, with bars of 1 % of the section in both layers.
    const double A1 = 0.01 * h * std::max(sec->b_top[0], sec->b_bottom[0]);
    const double A[2] = {A1, A1};
    double area = 0.0;
    for (int i = 0; i < c->n; ++i) {
        double Na, Ma, Nb, Mb;
        resultant(*c, c->p[i], A, &Na, &Ma);
        resultant(*c, c->p[after(i, c->n)], A, &Nb, &Mb);
        area += Na * Mb - Nb * Ma;
    }
    c->orientation = area >= 0.0 ? 1 : -1;
}

}  // namespace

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

// The planes within the segment from plane i to the next (the strains of a piece are linear in its
// parameter, so the planes between two of its planes are its own).
const Plane *sub_planes(const SectionRecord *sec, const Chain &c, int i) {
    if (!c.sub_made[i]) {
        const Plane &a = c.p[i], &b = c.p[after(i, c.n)];
        for (int j = 1; j < kSub; ++j) {
            const double t = double(j) / kSub;
            Plane &q = c.sub[i][j - 1];
            plane_terms(sec, a.eps_top + t * (b.eps_top - a.eps_top),
                        a.eps_bottom + t * (b.eps_bottom - a.eps_bottom), &q);
            finish_plane(c, &q);
        }
        c.sub_made[i] = true;
    }
    return c.sub[i];
}

// The plane at t between the planes a and b of one segment.
void plane_between(const SectionRecord *sec, const Plane &a, const Plane &b, double t, Plane *p) {
    plane_terms(sec, a.eps_top + t * (b.eps_top - a.eps_top),
                a.eps_bottom + t * (b.eps_bottom - a.eps_bottom), p);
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
        at(c.p[after(i, c.n)], &x1, &y1);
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

}  // namespace chord_boundary
