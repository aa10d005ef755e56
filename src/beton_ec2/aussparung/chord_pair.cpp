// The pair of bar layers of least steel that carries both ends of a chord: the boundary of the
// chord's resistance as the resultants of its ultimate strain planes, the pairs that put each end's
// forces on it, and the scan of the split over the top layer.
#include "beton_ec2/aussparung/chord_pair.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "beton_ec2/aussparung/chord_boundary.h"

using namespace chord_boundary;

namespace {

// ---------------------------------------------------------------------------------------------
// The pairs that put one end's forces on the boundary.

// Per plane: the forces (kN) the two layers must add to the concrete's for the plane's resultant to
// be the end's forces P, and the areas they take there (force over stress; NaN where a layer has
// next to no stress). The forces change smoothly from plane to plane, the areas go to infinity
// where a layer passes zero strain (a layer without stress helps nothing there), so the curve is
// followed in the forces and a layer's area is read where it is asked.
struct Curve {
    int n;
    double P[2];  // the layer forces of the end's own forces: a plane's are its F0 and these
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

// The same between any two planes a, b.
bool negative_between(const double P[2], const Plane &a, const Plane &b, int o) {
    return a.sigma[o] * b.sigma[o] > 0.0 && (a.F0[o] + P[o]) * a.inverse[o] < 0.0 &&
           (b.F0[o] + P[o]) * b.inverse[o] < 0.0;
}

void build_curve(const Chain &c, double PN, double PM, Curve *k) {
    k->n = c.n;
    const double lt = c.lever[0], lb = c.lever[1];
    const double P[2] = {(PM - PN * lb) / (lt - lb), (PN * lt - PM) / (lt - lb)};
    k->P[0] = P[0];
    k->P[1] = P[1];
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
        const int j = after(i, c.n);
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
    int segment;            // of the loop
    double s;               // along the planes a to b from a
    const Plane *a, *b;     // the segment's planes, or two of its own planes between them
};
constexpr int kMaxCrossings = 12;

// The crossing between the planes a and b of segment i, if any.
bool crossing_between(const Chain &c, const double P[2], const Plane &a, const Plane &b, int i,
                      int axis, double value, Crossing *out) {
    const int o = 1 - axis;
    if (negative_between(P, a, b, o)) return false;
    const double g0 = a.F0[axis] + P[axis] - value * a.sigma[axis];
    const double g1 = b.F0[axis] + P[axis] - value * b.sigma[axis];
    if (!((g0 <= 0.0 && g1 > 0.0) || (g0 > 0.0 && g1 <= 0.0))) return false;
    const double s = g0 / (g0 - g1);
    const double sigma = a.sigma[o] + s * (b.sigma[o] - a.sigma[o]);
    if (!(std::fabs(sigma) > kNoStress)) return false;
    const double Fa = a.F0[o] + P[o], Fb = b.F0[o] + P[o];
    const double other = (Fa + s * (Fb - Fa)) / sigma;
    if (other < 0.0) return false;
    double A[2];
    A[axis] = value;
    A[o] = other;
    double Na, Ma, Nb, Mb;
    resultant(c, a, A, &Na, &Ma);
    resultant(c, b, A, &Nb, &Mb);
    const double enter = c.orientation * sigma * ((Mb - Ma) - (Nb - Na) * c.lever[o]);
    *out = Crossing{other, enter > 0.0, i, s, &a, &b};
    return true;
}

// The crossing on the segment from plane i to the next, if any.
bool segment_crossing(const Chain &c, const Curve &k, int i, int axis, double value, Crossing *out) {
    const int j = after(i, k.n);
    if (other_negative(c, k, i, j, 1 - axis)) return false;
    return crossing_between(c, k.P, c.p[i], c.p[j], i, axis, value, out);
}

// (insertion: a line meets a curve a few times)
void sort_crossings(Crossing x[], int n) {
    for (int i = 1; i < n; ++i) {
        const Crossing v = x[i];
        int j = i;
        for (; j > 0 && v.other < x[j - 1].other; --j) x[j] = x[j - 1];
        x[j] = v;
    }
}

int crossings(const Chain &c, const Curve &k, int axis, double value, Crossing out[kMaxCrossings]) {
    int n = 0;
    for (int i = 0; i < k.n && n < kMaxCrossings; ++i)
        if (segment_crossing(c, k, i, axis, value, &out[n])) ++n;
    sort_crossings(out, n);
    return n;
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
    // read where first asked (-1 before), on the planes within the segments from the fine search on
    mutable Crossing no_bottom[2][kMaxCrossings];
    mutable int no_bottom_count[2];
    mutable bool no_bottom_fine[2];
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
    const Plane &a = *x.a, &b = *x.b;
    const Curve &k = s.curve[e];
    double F[2] = {0.0, 0.0};
    const auto g = [&](double t) {
        plane_terms(s.sec, a.eps_top + t * (b.eps_top - a.eps_top),
                    a.eps_bottom + t * (b.eps_bottom - a.eps_bottom), plane);
        layer_forces(c, *plane, s.P[e][0], s.P[e][1], F);
        return F[axis] - value * plane->sigma[axis];
    };
    const double g0 = a.F0[axis] + k.P[axis] - value * a.sigma[axis];
    const double g1 = b.F0[axis] + k.P[axis] - value * b.sigma[axis];
    g(false_position(g, 0.0, 1.0, g0, g1, x.s));
    const double sigma = plane->sigma[1 - axis];
    return std::fabs(sigma) > kNoStress ? F[1 - axis] / sigma : x.other;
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

// The least other layer beside `value` in the layer `axis` from the crossings l; exact: the
// crossings near the least found on the polygon (within the accuracy of its planes, taken as 2 %)
// are followed to the boundary's own planes and the least is found again among them.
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
    r->eps_bars_top = Plane_Strain_At(p.eps_top, p.eps_bottom, h, sec->z_bars_top);
    r->eps_bars_bottom = Plane_Strain_At(p.eps_top, p.eps_bottom, h, sec->z_bars_bottom);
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
        s->no_bottom_fine[e] = false;
    }
    return true;
}

// The least bottom layer beside each top layer of the grid lo + i step (i < n), -1 where none
// carries both ends: each segment of each end's curve is asked only at the top layers between the
// areas of its planes (all of them where the top layer passes zero strain on it), so that a grid
// costs about one walk along each curve. segments[e] lists the segments of end e worth asking
// (count[e] of them); the grid keeps those that reach its range.
constexpr int kGrid = 12;
constexpr int kMaxAtPoint = 6;
// The loop's polygon meets the boundary within a per cent or two: grid points within 2 % of its
// least are weighed on the closer planes.
constexpr double kGridAccuracy = 1.02;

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

// Keeps the segments that reach the top layers from a to z.
void narrow(const Search &s, double a, double z, Segments *segments) {
    for (int e = 0; e < 2; ++e) {
        int kept = 0;
        for (int m = 0; m < segments->count[e]; ++m) {
            const int i = segments->index[e][m];
            if (!(s.curve[e].top_to[i] < a || s.curve[e].top_from[i] > z)) segments->index[e][kept++] = i;
        }
        segments->count[e] = kept;
    }
}

// A crossing of the loop's polygon followed on the planes within its segment (sub_planes): where the
// line meets the closer polygon in the part of the segment nearest to it, as whether it enters
// the carrying pairs the loop's crossing says. The closer planes keep the crossings the loop's
// polygon has, and with them whether a pair carries between them; only where they lie moves (the
// two polygons' crossings of a line can differ in number where a curve runs almost along it). A
// crossing the closer planes put below zero of the other layer lies at zero: the end is carried
// there without that layer.
Crossing closer_crossing(const Search &s, const Curve &k, const Crossing &x, int axis, double value) {
    const Chain &ch = *s.chain;
    const int o = 1 - axis;
    const Plane *sub = sub_planes(s.sec, ch, x.segment);
    const auto plane = [&](int j) -> const Plane & {
        return j == 0 ? ch.p[x.segment] : j == kSub ? ch.p[after(x.segment, ch.n)] : sub[j - 1];
    };
    const auto misfit = [&](const Plane &q) { return q.F0[axis] + k.P[axis] - value * q.sigma[axis]; };
    int pick = -1;
    double pick_t = 0.0, g = misfit(plane(0));
    for (int j = 0; j < kSub; ++j) {
        const double g_b = misfit(plane(j + 1));
        if ((g <= 0.0) != (g_b <= 0.0)) {
            const double t = (j + g / (g - g_b)) / kSub;  // along the segment
            if (pick < 0 || std::fabs(t - x.s) < std::fabs(pick_t - x.s)) pick = j, pick_t = t;
        }
        g = g_b;
    }
    if (pick < 0) return x;
    const Plane &pa = plane(pick), &pb = plane(pick + 1);
    const double ga = misfit(pa), gb = misfit(pb);
    const double t = ga / (ga - gb);
    const double sigma = pa.sigma[o] + t * (pb.sigma[o] - pa.sigma[o]);
    if (!(std::fabs(sigma) > kNoStress)) return x;
    const double Fa = pa.F0[o] + k.P[o], Fb = pb.F0[o] + k.P[o];
    return Crossing{std::max((Fa + t * (Fb - Fa)) / sigma, 0.0), x.enters, x.segment, t, &pa, &pb};
}

// The crossings of end e's curve with the line of no bottom bars followed on the closer planes.
void fine_no_bottom(const Search &s, int e) {
    if (s.no_bottom_fine[e]) return;
    const Curve &k = s.curve[e];
    if (s.no_bottom_count[e] < 0) s.no_bottom_count[e] = crossings(*s.chain, k, 1, 0.0, s.no_bottom[e]);
    for (int m = 0; m < s.no_bottom_count[e]; ++m)
        s.no_bottom[e][m] = closer_crossing(s, k, s.no_bottom[e][m], 1, 0.0);
    sort_crossings(s.no_bottom[e], s.no_bottom_count[e]);
    s.no_bottom_fine[e] = true;
}

// The crossings of both ends' curves with the top layer c, those of the loop's polygon on the
// segments listed followed on the closer planes, and each end's carrying before its first.
void fine_crossings(const Search &s, const Segments &segments, double c, LineCrossings *l) {
    const Chain &ch = *s.chain;
    for (int e = 0; e < 2; ++e) {
        const Curve &k = s.curve[e];
        l->n[e] = 0;
        for (int m = 0; m < segments.count[e]; ++m) {
            const int i = segments.index[e][m];
            if (k.top_to[i] < c || k.top_from[i] > c) continue;
            Crossing x;
            if (l->n[e] < kMaxCrossings && segment_crossing(ch, k, i, 0, c, &x))
                l->x[e][l->n[e]++] = closer_crossing(s, k, x, 0, c);
        }
        sort_crossings(l->x[e], l->n[e]);
        l->before[e] = carried_before(s, e, 0, c, l->x[e], l->n[e]);
    }
}

// The scan of the split over the top layer from lo to hi: the objective of the top layer and the
// least bottom beside it on a grid of 12 on the loop's planes, its points within the polygon's
// accuracy of its least weighed again on the planes within the segments (closer_crossing), then
// the golden section on those between the neighbours of the least, to a ten-thousandth of the
// objective. A flat valley (a chord compressed nearly centrically needs the same steel for many
// splits) takes its most even split: the objective carries a ten-thousandth of the layers'
// difference. The crossings of the split found in *at_best; *fine: found on the closer planes (else
// on the loop's).
template <class Objective>
double scan_split(const Search &s, double lo, double hi, const Objective &objective,
                  double *bottom, LineCrossings *at_best, bool *fine) {
    constexpr double kGolden = 0.6180339887498949;
    constexpr double kTolerance = 1e-4;
    const auto with_split = [&](double c, double b) {
        return objective(c, b) + 1e-4 * std::fabs(c - b);
    };
    Segments segments;
    for (int e = 0; e < 2; ++e) {
        segments.count[e] = s.curve[e].n;
        for (int i = 0; i < s.curve[e].n; ++i) segments.index[e][i] = i;
    }
    double grid_c = -1.0, grid_b = -1.0, best = std::numeric_limits<double>::infinity();
    const double step = (hi - lo) / (kGrid - 1);
    fine_no_bottom(s, 0);
    fine_no_bottom(s, 1);
    {
        double b[kGrid], v[kGrid];
        LineCrossings at[kGrid];
        grid_least_bottom(s, lo, step, kGrid, &segments, b, at);
        double least = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kGrid; ++i) {
            v[i] = b[i] < 0.0 ? std::numeric_limits<double>::infinity() : with_split(lo + i * step, b[i]);
            if (v[i] < least) least = v[i], grid_c = lo + i * step, grid_b = b[i];
        }
        // the points the loop's polygon puts within its accuracy of its least (a chord compressed
        // nearly centrically needs about the same steel for many splits) on the closer planes
        for (int i = 0; i < kGrid; ++i) {
            if (!(v[i] <= kGridAccuracy * least)) continue;
            const double c = lo + i * step;
            for (int e = 0; e < 2; ++e)
                for (int m = 0; m < at[i].n[e]; ++m)
                    at[i].x[e][m] = closer_crossing(s, s.curve[e], at[i].x[e][m], 0, c);
            for (int e = 0; e < 2; ++e) {
                sort_crossings(at[i].x[e], at[i].n[e]);
                at[i].before[e] = carried_before(s, e, 0, c, at[i].x[e], at[i].n[e]);
            }
            const double b_fine = least_among(at[i].x, at[i].n, at[i].before).other;
            const double v_fine = b_fine < 0.0 ? best : with_split(c, b_fine);
            if (v_fine < best) best = v_fine, grid_c = c, grid_b = b_fine;
        }
        // (where none carries on the closer planes, the least of the loop's polygon stands)
    }
    *fine = false;
    if (grid_c < 0.0) return -1.0;
    double a = std::max(lo, grid_c - step), z = std::min(hi, grid_c + step);
    narrow(s, a, z, &segments);
    double best_c = -1.0, best_b = -1.0;
    best = std::numeric_limits<double>::infinity();
    LineCrossings at;
    const auto value = [&](double c) {
        fine_crossings(s, segments, c, &at);
        const double b = least_among(at.x, at.n, at.before).other;
        if (b < 0.0) return std::numeric_limits<double>::infinity();
        const double v = with_split(c, b);
        if (v < best) best = v, best_c = c, best_b = b;
        return v;
    };
    value(grid_c);
    double x1 = z - kGolden * (z - a), x2 = a + kGolden * (z - a);
    double v1 = value(x1), v2 = value(x2);
    const double tolerance = kTolerance * (grid_c + grid_b);
    for (int it = 0; it < 60 && z - a > tolerance; ++it) {
        // the lower side, or where neither carries the side of the least found (the pairs that
        // carry may end within the bracket)
        const bool left = v1 < v2 || (v1 == v2 && best_c <= x2);
        if (left) {
            z = x2, x2 = x1, v2 = v1;
            x1 = z - kGolden * (z - a);
            v1 = value(x1);
        } else {
            a = x1, x1 = x2, v1 = v2;
            x2 = a + kGolden * (z - a);
            v2 = value(x2);
        }
    }
    *fine = best_c >= 0.0;
    if (!*fine) {
        line_crossings(s, 0, grid_c, at_best);
        *bottom = grid_b;
        return grid_c;
    }
    fine_crossings(s, segments, best_c, at_best);
    *bottom = best_b;
    return best_c;
}

}  // namespace

bool Chord_Least_Pairs(const SectionRecord *sec, const ChordEndForces &ends, double layer_limit,
                       double top_bound, bool want_larger, ChordPairSearch *out) {
    out->least_sum = out->least_larger = ChordPair{-1.0, -1.0};
    out->bound_end = -1;
    Search s;
    if (!set_up(sec, ends, &s)) return false;
    double hi = top_bound > 0.0 ? top_bound : 0.0;
    if (layer_limit > 0.0) hi = std::min(hi, layer_limit);
    const auto sum_within = [&](double c, double b) {
        return layer_limit > 0.0 && b > layer_limit ? std::numeric_limits<double>::infinity() : c + b;
    };
    double b = -1.0, c = 0.0;
    bool fine = false;
    LineCrossings at_c;
    if (hi > 0.0) {
        c = scan_split(s, 0.0, hi, sum_within, &b, &at_c, &fine);
    } else {
        line_crossings(s, 0, 0.0, &at_c);
    }
    if (c >= 0.0) {
        // on the loop's planes only where the closer ones carry none about its least: followed to
        // the boundary's own planes there
        Least l = least_on(s, 0, c, at_c, !fine);
        if (fine && l.end >= 0) {
            const Crossing &x = at_c.x[l.end][l.crossing];
            plane_between(sec, *x.a, *x.b, x.s, &l.plane);
        }
        if (l.other >= 0.0 && !(layer_limit > 0.0 && l.other > layer_limit)) {
            out->least_sum = ChordPair{c, l.other};
            out->bound_end = l.end;
            if (l.end >= 0)
                plane_record(sec, *s.chain, l.plane, c, l.other, ends.N[l.end], ends.M[l.end],
                             &out->bound_plane);
        }
    }
    // Under a limit of each layer the least sum may lie where the bottom layer reaches the limit:
    // the least top beside the bottom at the limit.
    if (layer_limit > 0.0 && !(out->least_sum.bottom >= 0.0 && out->least_sum.bottom < 0.9 * layer_limit)) {
        const double t = exact_least_other(s, 1, layer_limit);
        const ChordPair &p = out->least_sum;
        if (t >= 0.0 && t <= layer_limit && (p.top < 0.0 || t + layer_limit < p.top + p.bottom)) {
            out->least_sum = ChordPair{t, layer_limit};
            out->bound_end = -1;
        }
    }
    if (want_larger) {
        const double bound = top_bound > 0.0 ? top_bound : 0.0;
        double bl = 0.0;
        bool fine_l = false;
        LineCrossings at_l;
        const double cl = bound > 0.0 ? scan_split(s, 0.0, bound, [](double c, double b) {
            return std::max(c, b);
        }, &bl, &at_l, &fine_l) : 0.0;
        if (cl >= 0.0) {
            bl = exact_least_other(s, 0, cl);
            if (bl >= 0.0) out->least_larger = ChordPair{cl, bl};
            // where the bottom layer falls as the top grows, the least larger layer lies where the
            // two are equal: the secant on the exact least from the scan's split
            double c_prev = cl, g_prev = bl - cl, c = cl + 0.01 * (cl + bl) * (g_prev > 0.0 ? 1.0 : -1.0);
            for (int it = 0; bl >= 0.0 && it < 8 && c >= 0.0 && c <= bound; ++it) {
                const double b_c = exact_least_other(s, 0, c);
                if (b_c < 0.0) break;
                if (std::max(c, b_c) < std::max(out->least_larger.top, out->least_larger.bottom))
                    out->least_larger = ChordPair{c, b_c};
                const double g = b_c - c;
                if (std::fabs(g) <= 1e-5 * (c + b_c) || g == g_prev) break;
                const double next = c - g * (c - c_prev) / (g - g_prev);
                c_prev = c, g_prev = g, c = next;
            }
        }
    }
    return true;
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
    // the side of the ray at the planes within the segment: the plane where it changes
    const double dN = N, dM = M / h;
    const auto side_of = [&](const Plane &q) {
        double x, y;
        resultant(c, q, A, &x, &y);
        return dN * y / h - dM * x;
    };
    const Plane *sub = sub_planes(sec, c, seg);
    const Plane *a = &c.p[seg];
    double side_a = side_of(*a);
    for (int j = 0; j < kSub; ++j) {
        const Plane *b = j + 1 < kSub ? &sub[j] : &c.p[after(seg, c.n)];
        const double side_b = side_of(*b);
        if ((side_a <= 0.0) != (side_b <= 0.0) || j + 1 == kSub) {
            const double t = side_a == side_b ? 0.0 : std::clamp(side_a / (side_a - side_b), 0.0, 1.0);
            Plane p;
            plane_between(sec, *a, *b, t, &p);
            plane_record(sec, c, p, top, bottom, N, M, plane);
            return true;
        }
        a = b, side_a = side_b;
    }
    return false;
}
