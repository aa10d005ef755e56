// The resistance of a chord with given bars, worked from the material values alone for the tests:
// the laws of EN 1992-1-1 3.1.7 and 3.2.7, the chord's rectangles integrated by Gauss, and the
// boundary of the ultimate strain planes of 6.1 (5) cut by the ray of the actions. Independent of
// the section solver: it checks that a chord's bars carry its ends.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "beton_ec2/aussparung/chord_geometry.h"
#include "material/material_set.h"

namespace chord_resistance {

// Laws of EN 1992-1-1 (kN/m², plain strains, compression negative): the parabola-rectangle of
// 3.1.7 (1), (3.17), and the bilinear steel of 3.2.7 (2) whose inclined branch reaches k f_yd at
// ε_uk, the strain that limits the planes (Figure 6.1).
struct Laws {
    double fcd, eps_c2, eps_cu2, n;
    double fyd[2], ftd[2], Es[2], eps_u[2];  // [0] top, [1] bottom bars
    bool net;                                // bars displace the concrete they stand in
};

inline Laws Laws_Of(const MaterialSet &m) {
    const ConcreteMaterial &c = m.concrete[0];
    Laws l{c.fcd * 1e3, c.eps_c2 * 1e-3, c.eps_cu2 * 1e-3, c.n, {}, {}, {}, {}, m.net_area != 0};
    for (int i = 0; i < 2; ++i) {
        const RebarMaterial &s = m.steel[i == 0 && m.n_steel > 1 ? MaterialSet_Steel_Top : MaterialSet_Steel_Bottom];
        l.fyd[i] = s.fyd * 1e3;
        l.ftd[i] = s.ftd * 1e3;
        l.Es[i] = s.Es * 1e3;
        l.eps_u[i] = s.eps_uk * 1e-3;
    }
    return l;
}

inline double Concrete_Stress(const Laws &l, double eps) {
    if (eps >= 0.0) return 0.0;
    if (eps <= l.eps_c2) return -l.fcd;
    return -l.fcd * (1.0 - std::pow(1.0 - eps / l.eps_c2, l.n));
}

inline double Steel_Stress(const Laws &l, int i, double eps) {
    const double a = std::fabs(eps), eps_y = l.fyd[i] / l.Es[i];
    const double s = a <= eps_y ? l.Es[i] * a
                                : l.fyd[i] + (l.ftd[i] - l.fyd[i]) * (a - eps_y) / (l.eps_u[i] - eps_y);
    return std::copysign(s, eps) - (l.net ? Concrete_Stress(l, eps) : 0.0);
}

// A chord as rectangles (m): a flange b_f × h_f over its web b_w, or one rectangle.
struct Chord {
    double h, b_w, h_f, b_f, z_top, z_bottom, z_ref;
};

inline Chord Chord_Of(const ChordShape &g) {
    const bool flange = g.shape == kShapeTSection;
    return {g.h / 100.0, g.b_w / 100.0, flange ? g.h_f / 100.0 : 0.0, flange ? g.b_f / 100.0 : 0.0,
            g.a_top / 100.0, (g.h - g.a_bottom) / 100.0, g.z_ref / 100.0};
}

// N and M (about z_ref, positive compressing the top) of the plane eps_top, eps_bottom with the bars
// A_top, A_bottom (m²). The concrete by five-point Gauss over the pieces of each rectangle between
// the strains 0 and ε_c2, exact for the parabola of n = 2.
inline void Plane_Forces(const Laws &l, const Chord &c, double A_top, double A_bottom, double eps_top,
                  double eps_bottom, double *N, double *M) {
    const auto strain = [&](double z) { return eps_top + (eps_bottom - eps_top) * z / c.h; };
    static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                0.9061798459386640};
    static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                0.4786286704993665, 0.2369268850561891};
    *N = *M = 0.0;
    const auto rectangle = [&](double b, double z1, double z2) {
        std::vector<double> cuts = {z1, z2};
        const double k = (eps_bottom - eps_top) / c.h;
        if (k != 0.0)
            for (double e : {0.0, l.eps_c2}) {
                const double z = (e - eps_top) / k;
                if (z > z1 && z < z2) cuts.push_back(z);
            }
        std::sort(cuts.begin(), cuts.end());
        for (size_t p = 0; p + 1 < cuts.size(); ++p) {
            const double a = cuts[p], d = cuts[p + 1], half = 0.5 * (d - a), mid = 0.5 * (a + d);
            for (int g = 0; g < 5; ++g) {
                const double z = mid + half * x[g];
                const double F = w[g] * half * b * Concrete_Stress(l, strain(z));
                *N += F;
                *M += F * (z - c.z_ref);
            }
        }
    };
    rectangle(c.b_f > 0.0 ? c.b_f : c.b_w, 0.0, c.h_f > 0.0 ? c.h_f : c.h);
    if (c.h_f > 0.0) rectangle(c.b_w, c.h_f, c.h);
    const double area[2] = {A_top, A_bottom}, depth[2] = {c.z_top, c.z_bottom};
    for (int i = 0; i < 2; ++i) {
        const double F = area[i] * Steel_Stress(l, i, strain(depth[i]));
        *N += F;
        *M += F * (depth[i] - c.z_ref);
    }
}

// A strain plane of the chord by the strains of its two faces.
struct StrainPlane {
    double e_top, e_bottom;
};

// The ultimate strain planes of EN 1992-1-1 6.1 (5) around the chord, each domain traced in steps
// planes: the top face compressed (the far bars at ε_u while the face goes from ε_u to ε_cu2; the
// face at ε_cu2 while the far bars go to zero and the far face after them; the planes about the
// point C at ε_c2), then the bottom face compressed in the reverse order, so that the resultants
// run round the boundary of the resistance once.
inline std::vector<StrainPlane> Ultimate_Planes(const Laws &l, const Chord &c, int steps) {
    std::vector<StrainPlane> planes;
    for (const bool top : {true, false}) {
        std::vector<StrainPlane> half;
        const double z_s = top ? c.z_bottom : c.h - c.z_top;  // far bars from the compressed face
        const double e_u = l.eps_u[top ? 1 : 0], e_cu = l.eps_cu2, e_c2 = l.eps_c2;
        const auto add = [&](double e_face, double e_far) {
            half.push_back(top ? StrainPlane{e_face, e_far} : StrainPlane{e_far, e_face});
        };
        const auto through = [&](double e_face, double e_bars) {
            return e_face + (e_bars - e_face) * c.h / z_s;
        };
        for (int i = 0; i <= steps; ++i) {
            const double e = e_u + (e_cu - e_u) * i / steps;
            add(e, through(e, e_u));
        }
        for (int i = 0; i <= steps; ++i) add(e_cu, through(e_cu, e_u * (1.0 - double(i) / steps)));
        const double e_0 = through(e_cu, 0.0);
        for (int i = 0; i <= steps; ++i) add(e_cu, e_0 * (1.0 - double(i) / steps));
        const double z_C = c.h * (1.0 - e_c2 / e_cu);
        for (int i = 0; i <= steps; ++i) {
            const double e_far = e_c2 * i / steps;
            add(e_c2 + (e_c2 - e_far) * z_C / (c.h - z_C), e_far);
        }
        if (!top) std::reverse(half.begin(), half.end());
        planes.insert(planes.end(), half.begin(), half.end());
    }
    return planes;
}

// The factor λ by which N (kN) and M (kNm) can grow until the chord with the bars A_top, A_bottom
// (cm²) fails: the boundary of its resistance over the ultimate strain planes (Ultimate_Planes),
// where it crosses the ray of the actions. The crossing is found between
// two traced planes and then halved on the planes between them (each domain's planes are linear in
// its strains), so that λ is the boundary's own, not that of a chord across its bulge (near the
// largest moment a chord of 200 planes a domain lay 0.6 % inside).
inline double Resistance_Factor(const Laws &l, const Chord &c, double A_top, double A_bottom, double N,
                         double M) {
    const std::vector<StrainPlane> planes = Ultimate_Planes(l, c, 100);
    // the resultant of a plane, M over the depth so that both count alike, and its side of the ray
    const double dN = N, dM = M / c.h;
    const auto resultant = [&](const StrainPlane &p, double *Np, double *Mp) {
        Plane_Forces(l, c, A_top * 1e-4, A_bottom * 1e-4, p.e_top, p.e_bottom, Np, Mp);
        *Mp /= c.h;
        return dN * *Mp - dM * *Np;
    };
    double best = 1e300;
    double Np, Mp;
    double side = resultant(planes[0], &Np, &Mp);
    for (size_t i = 0; i < planes.size(); ++i) {
        const StrainPlane &a = planes[i], &b = planes[(i + 1) % planes.size()];
        double Nb, Mb;
        const double side_b = resultant(b, &Nb, &Mb);
        if ((side <= 0.0) != (side_b <= 0.0) && dN * (Np + Nb) + dM * (Mp + Mb) > 0.0) {
            double lo = 0.0, hi = 1.0, side_lo = side;
            for (int k = 0; k < 60; ++k) {
                const double t = 0.5 * (lo + hi);
                double Nt, Mt;
                const double s_t = resultant(StrainPlane{a.e_top + t * (b.e_top - a.e_top),
                                                   a.e_bottom + t * (b.e_bottom - a.e_bottom)},
                                             &Nt, &Mt);
                if ((s_t <= 0.0) == (side_lo <= 0.0)) lo = t, side_lo = s_t;
                else hi = t;
            }
            double Nt, Mt;
            const double t = 0.5 * (lo + hi);
            resultant(StrainPlane{a.e_top + t * (b.e_top - a.e_top), a.e_bottom + t * (b.e_bottom - a.e_bottom)},
                      &Nt, &Mt);
            // A chord without bars has no resistance in tension: its boundary runs through the
            // origin, which is no crossing of the ray.
            const double lambda = (Nt * dN + Mt * dM) / (dN * dN + dM * dM);
            if (lambda > 1e-6) best = std::min(best, lambda);
        }
        side = side_b, Np = Nb, Mp = Mb;
    }
    return best;
}

// The boundary of a chord's resistance as the polygon of the resultants of the planes
// Resistance_Factor walks, each the concrete's force and moment and each layer's stress: for one
// chord, the load factor of any pair of bars without integrating again (the polygon lies inside
// the boundary, by up to half a per cent of the load near the largest moment).
class Boundary {
public:
    Boundary(const Laws &l, const Chord &c) : c_(c) {
        for (const StrainPlane &p : Ultimate_Planes(l, c, 100)) {
            double N, M;
            Plane_Forces(l, c, 0.0, 0.0, p.e_top, p.e_bottom, &N, &M);
            const auto strain = [&](double z) { return p.e_top + (p.e_bottom - p.e_top) * z / c.h; };
            planes_.push_back({N, M, Steel_Stress(l, 0, strain(c.z_top)), Steel_Stress(l, 1, strain(c.z_bottom))});
        }
    }
    // The least factor at which the ray of (N, M) leaves the polygon with the bars A_top, A_bottom
    // (cm²); 0 where it meets none (a chord without bars under tension).
    double Factor(double A_top, double A_bottom, double N, double M) const {
        const double dN = N, dM = M / c_.h;
        const auto at = [&](const Plane &p, double *x, double *y) {
            const double Ft = A_top * 1e-4 * p.s_top, Fb = A_bottom * 1e-4 * p.s_bottom;
            *x = p.N + Ft + Fb;
            *y = (p.M + Ft * (c_.z_top - c_.z_ref) + Fb * (c_.z_bottom - c_.z_ref)) / c_.h;
        };
        double best = 0.0, x0, y0;
        at(planes_.back(), &x0, &y0);
        for (const Plane &p : planes_) {
            double x1, y1;
            at(p, &x1, &y1);
            const double s0 = dN * y0 - dM * x0, s1 = dN * y1 - dM * x1;
            if ((s0 <= 0.0) != (s1 <= 0.0) && s0 != s1) {
                const double t = s0 / (s0 - s1);
                const double lambda = ((x0 + t * (x1 - x0)) * dN + (y0 + t * (y1 - y0)) * dM) / (dN * dN + dM * dM);
                if (lambda > 1e-6 && (best == 0.0 || lambda < best)) best = lambda;
            }
            x0 = x1, y0 = y1;
        }
        return best;
    }

private:
    struct Plane {
        double N, M, s_top, s_bottom;
    };
    Chord c_;
    std::vector<Plane> planes_;
};

// The least top + bottom layer (cm²) that carries both ends' forces by the polygon, each layer at
// most layer_max and both together at most sum_max: the top layer from 0 to top_max in a hundred
// steps and then in twenty about the best, beside each the least bottom layer by a scan to
// bottom_max in twenty steps (more bottom bars do not always carry more: they move the plastic
// centroid of a chord compressed deeply) halved to the first that carries. -1 where no split
// carries within the limits.
inline double Least_Split(const Boundary &b, const double N[2], const double M[2], double top_max,
                          double bottom_max, double layer_max, double sum_max, double *top_out,
                          double *bottom_out) {
    const auto carries = [&](double t, double x) {
        return b.Factor(t, x, N[0], M[0]) >= 1.0 && b.Factor(t, x, N[1], M[1]) >= 1.0;
    };
    const auto least_bottom = [&](double t) {
        constexpr int kBottoms = 20;
        double lo = 0.0, hi = -1.0;
        for (int k = 0; k <= kBottoms && hi < 0.0; ++k) {
            const double x = bottom_max * k / kBottoms;
            if (carries(t, x)) hi = x;
            else lo = x;
        }
        if (hi > 0.0)
            for (int k = 0; k < 20; ++k) (carries(t, 0.5 * (lo + hi)) ? hi : lo) = 0.5 * (lo + hi);
        return hi;
    };
    double best = -1.0;
    const auto try_top = [&](double t) {
        if (t < 0.0 || t > layer_max) return;
        const double x = least_bottom(t);
        if (x < 0.0 || x > layer_max || t + x > sum_max) return;
        if (best < 0.0 || t + x < best) best = t + x, *top_out = t, *bottom_out = x;
    };
    constexpr int kTops = 100, kFine = 20;
    for (int i = 0; i <= kTops; ++i) try_top(top_max * i / kTops);
    if (best < 0.0) return -1.0;
    const double around = *top_out, step = top_max / kTops;
    for (int i = -kFine / 2; i <= kFine / 2; ++i) try_top(around + step * i / (kFine / 2));
    return best;
}

// The smaller factor of a designed chord's two ends with its bars (its record after the design of
// the opening); 0 for a chord without bars.
inline double Chord_End_Factor(const ChordSection &cs, bool upper) {
    ChordProperties p;
    const ChordResults &c = upper ? cs.upper : cs.lower;
    if (!Chord_Properties(&cs, &p) || !(c.A_s_top >= 0.0 && c.A_s_bottom >= 0.0)) return 0.0;
    const Chord chord = Chord_Of(upper ? Chord_Upper_Shape(&cs, p) : Chord_Lower_Shape(&cs, p));
    const Laws l = Laws_Of(*cs.material_set);
    return std::min(Resistance_Factor(l, chord, c.A_s_top, c.A_s_bottom, c.N, c.M_l),
                    Resistance_Factor(l, chord, c.A_s_top, c.A_s_bottom, c.N, c.M_r));
}

// A design meets its actions within its solver's tolerances, 0.1 % of N and of M: a chord whose
// bars carry both ends reaches a factor of at least kCarries. An end carried by bars another end
// asks for in a layer its own design left nearly empty may carry a little less than its own
// design: where its tension bars are at their limit strain, the other layer's bars lie near zero
// strain and take a force its design did not have (a 24 cm slab strip under +640 kN/m and
// +108.5 kNm/m, its own 0 + 21.73 cm²/m exactly at its resistance, 0.9976 with the other end's
// 33.94 at the top): kCarriesBesideOtherBars.
constexpr double kCarries = 0.998;
constexpr double kCarriesBesideOtherBars = 0.995;

}  // namespace chord_resistance
