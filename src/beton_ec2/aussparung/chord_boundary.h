// The boundary of a chord's resistance as the resultants of its ultimate strain planes (the loop of
// planes of Chord_Least_Pairs and Chord_Pair_Plane): the planes, built once per section and thread,
// the planes within each segment where a search looks closer, and the polygon of the planes.
//
// Units: the solver's section in m, its forces in kN and kNm about z_ref; areas m², stresses kN/m².
#pragma once

#include <array>
#include <cmath>

#include "mechanics/section.h"

namespace chord_boundary {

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

// Each segment of the loop (plane i to the next) holds kSub - 1 planes more in even steps of its
// strains, made where a search first looks closer (its polygon meets the boundary 64 times closer).
constexpr int kSub = 8;

// The loop of the boundary's planes: the top face compressed from uniform tension to uniform
// compression, then the bottom face back to uniform tension; what it was built for (key).
struct Chain {
    std::array<double, 48> key;
    int key_size = -1;
    int n = 0;
    int orientation = 1;  // +1: the loop runs counterclockwise in (N, M)
    double lever[2];      // the layers below z_ref (m)
    Plane p[kMaxPlanes];
    mutable Plane sub[kMaxPlanes][kSub - 1];
    mutable bool sub_made[kMaxPlanes];
};

// The plane after plane i on the loop of n.
inline int after(int i, int n) { return i + 1 == n ? 0 : i + 1; }

// The resultant of a plane with the pair A (m²).
inline void resultant(const Chain &c, const Plane &p, const double A[2], double *N, double *M) {
    const double Ft = A[0] * p.sigma[0], Fb = A[1] * p.sigma[1];
    *N = p.C[0] + Ft + Fb;
    *M = p.C[1] + Ft * c.lever[0] + Fb * c.lever[1];
}

// Depth (m) of the resultant of the concrete compression (no tension) on the plane eps_top,
// eps_bottom; 0 where the plane compresses no concrete.
double compression_depth(const SectionRecord *sec, double eps_top, double eps_bottom);

// The plane eps_top, eps_bottom: its concrete's resultant (and any further bars') by the solver's
// own integration, and each layer's stress with the law Section_Forces_Two_Layers gives it.
void plane_terms(const SectionRecord *sec, double eps_top, double eps_bottom, Plane *out);

// The boundary of the section, built once per section and thread (the passes of a design and the
// combinations of a position design the same chords again and again).
const Chain &chain_of(const SectionRecord *sec);

// The planes within the segment from plane i to the next (the strains of a piece are linear in its
// parameter, so the planes between two of its planes are its own).
const Plane *sub_planes(const SectionRecord *sec, const Chain &c, int i);

// The plane at t between the planes a and b of one segment.
void plane_between(const SectionRecord *sec, const Plane &a, const Plane &b, double t, Plane *p);

// The least load factor at which the ray of (N, M) leaves the section's resistance with the pair
// A on the boundary's planes as a polygon, and the segment it leaves through; 0 where it does
// not.
double polygon_factor(const Chain &c, double h, const double A[2], double N, double M, int *seg,
                      double *s_out);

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
        if (std::fabs(v) <= 1e-6 * (std::fabs(g_lo) + std::fabs(g_hi))) break;
        t = g_lo == g_hi ? 0.5 * (lo + hi) : lo + (hi - lo) * g_lo / (g_lo - g_hi);
    }
    return t;
}


}  // namespace chord_boundary
