// The longitudinal bars of a chord beside a web opening: the layouts tried from the bending designs
// of its two ends, the one the chord takes within the largest reinforcement of a beam (EN 1992-1-1
// 9.2.1.1 (3)), and a pair at a limit of each layer.
#include "beton_ec2/aussparung/chord_bars.h"

#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/opening_methods.h"
#include "mechanics/stress_strain.h"
#include "mechanics/ultimate_plane.h"

namespace {

// The raised layer of a pair is found by halving the interval from no bars to the limit until it
// is narrower than this share of the limit: 1e-5 of a limit of 14 cm² is 0.00014 cm², far below
// the printed 0.01 cm², and some 17 halvings.
constexpr double kPairResolution = 1e-5;

// The ultimate plane along an end's forces meets their direction within 1e-4 rad of N and M as they
// stand (kN, kNm); where the boundary of the resistance runs nearly along that direction, its load
// factor lies some 0.1 % above the boundary's own (a 16 cm chord under -832 kN and -75 kNm read
// 1.000 where the planes along the forces give 0.9988). A pair carries an end from this factor on.
constexpr double kPairFactor = 1.002;

// The band of the steel over which an end's truss passes from its own design's to the layout's: 2 %
// of the layout's steel and a hundredth of a cm² (m²). The truss of the layout's design is the
// end's as its bars stand; the band only keeps the stirrups from stepping where two layouts trade
// places.
constexpr double kLayoutBand = 0.02;
constexpr double kLayoutBandFloor = 1e-6;

// A layout: the two layers (m²) and what each end takes of the designs it was made from.
struct Layout {
    int layout;
    double top, bottom;
    const DesignResult *plane[2];
};

double total(const Layout &l) { return l.top + l.bottom; }

// The bars of a design as a layout of that end: its own two layers, or of an equal design the
// larger in both faces (equal already, but for a design the symmetric strategies could not find).
void bars_of(const DesignResult *d, bool equal, double *top, double *bottom) {
    if (equal) {
        *top = *bottom = std::max(d->As_top, d->As_bottom);
    } else {
        *top = d->As_top;
        *bottom = d->As_bottom;
    }
}

// The layouts from each end's own design or its equal one (each layer the larger of the two
// ends'), in the order of preference at equal steel: each end its own first, as the chord rule
// has it. An end whose own mode is the symmetric one has one design for both. Count returned.
int end_layouts(const ChordEndBending ends[2], Layout out[4]) {
    int n = 0;
    for (int pick_l = 0; pick_l < 2; ++pick_l)
        for (int pick_r = 0; pick_r < 2; ++pick_r) {
            const int pick[2] = {pick_l, pick_r};
            const DesignResult *d[2];
            double top[2], bottom[2];
            bool changed[2], skip = false;
            for (int e = 0; e < 2; ++e) {
                const ChordEndBending &b = ends[e];
                d[e] = pick[e] ? b.equal : b.own;
                // the second pick of an end whose own design is its equal one repeats the first
                skip = skip || d[e] == nullptr || (pick[e] && b.equal == b.own);
                changed[e] = pick[e] != 0;
                if (d[e]) bars_of(d[e], pick[e] != 0, &top[e], &bottom[e]);
            }
            if (skip) continue;
            // Equal bars at both ends where every end has them, by its choice or by its own mode.
            const bool equal_l = changed[0] || ends[0].own == ends[0].equal;
            const bool equal_r = changed[1] || ends[1].own == ends[1].equal;
            int layout = kChordLayersEachEnd;
            if (changed[0] || changed[1])
                layout = equal_l && equal_r ? kChordLayersEqual
                         : changed[0]       ? kChordLayersEqualLeft
                                            : kChordLayersEqualRight;
            out[n++] = Layout{layout, std::max(top[0], top[1]), std::max(bottom[0], bottom[1]),
                              {d[0], d[1]}};
        }
    return n;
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

// Whether the layers top and bottom (m²) carry each end's forces: the load factor of the ultimate
// plane along them at least kPairFactor (EN 1992-1-1 6.1: every end within the strain limits). The
// planes go into planes[] as records of a design with these bars at that factor.
bool carries_both(const SectionRecord *sec, double top, double bottom,
                  const ChordEndBending ends[2], DesignResult planes[2]) {
    const double area[2] = {top, bottom};
    const double depth[2] = {sec->z_bars_top, sec->z_bars_bottom};
    for (int e = 0; e < 2; ++e) {
        double lambda = 0.0, eps_top = 0.0, eps_bottom = 0.0;
        if (Ultimate_Strain_Plane(sec, area, depth, 2, ends[e].N, ends[e].M, 0, &lambda, &eps_top,
                                  &eps_bottom) != kUltimateFound ||
            !(lambda >= kPairFactor))
            return false;
        DesignResult &r = planes[e];
        DesignResult_Clear(&r);
        r.eps_top = eps_top;
        r.eps_bottom = eps_bottom;
        r.eps_bars_top = Plane_Strain_At(eps_top, eps_bottom, sec->h, sec->z_bars_top);
        r.eps_bars_bottom = Plane_Strain_At(eps_top, eps_bottom, sec->h, sec->z_bars_bottom);
        r.z_compression = compression_depth(sec, eps_top, eps_bottom);
        r.z_tension = -1.0;  // not read by the chord's truss
        r.As_top = top;
        r.As_bottom = bottom;
        r.As_total = top + bottom;
        r.safety_factor = lambda;
    }
    return true;
}

// The pair with one layer at the limit L (m²) and the other raised from nothing until both ends
// are carried: top_raised, the bottom layer at L. False where even L in the raised layer does not
// carry them.
bool pair_at_limit(const SectionRecord *sec, const ChordEndBending ends[2], double L,
                   bool top_raised, DesignResult planes[2], Layout *out) {
    const auto layers = [&](double raised, double *top, double *bottom) {
        *top = top_raised ? raised : L;
        *bottom = top_raised ? L : raised;
    };
    double top, bottom;
    DesignResult trial[2];
    layers(L, &top, &bottom);
    if (!carries_both(sec, top, bottom, ends, planes)) return false;
    double lo = 0.0, hi = L;
    layers(0.0, &top, &bottom);
    if (carries_both(sec, top, bottom, ends, trial)) {
        hi = 0.0;
        planes[0] = trial[0], planes[1] = trial[1];
    }
    while (hi - lo > kPairResolution * L) {
        const double mid = 0.5 * (lo + hi);
        layers(mid, &top, &bottom);
        if (carries_both(sec, top, bottom, ends, trial)) {
            hi = mid;
            planes[0] = trial[0], planes[1] = trial[1];
        } else {
            lo = mid;
        }
    }
    layers(hi, &top, &bottom);
    *out = Layout{top_raised ? kChordLayersTopRaised : kChordLayersBottomRaised, top, bottom,
                  {&planes[0], &planes[1]}};
    return true;
}

// The least area (m²) of each of two equal layers that carry the tension N (kN) at the moment M
// (kNm): the layers' forces at most the largest stress of the steels' laws, the concrete only
// compressed. Together they pull at least N; and about each layer the other layer and the concrete
// balance N's moment, the concrete at most with the lever from that layer to the face beyond it and
// with what the layers pull beyond N. So a nearly centric tie, whose equal bars need what its
// larger layer needs, is bounded as tightly as its design.
double least_equal_area(const SectionRecord *sec, double N, double M) {
    double sigma = 0.0;
    for (int i = 0; i < 3; ++i) sigma = std::max(sigma, sec->steel[i].fy_t * sec->steel[i].k_t);
    if (!(N > 0.0) || !(sigma > 0.0)) return 0.0;
    const double z_e = sec->z_ref + M / N;  // the line of N (m below the top)
    const double z_t = sec->z_bars_top, z_b = sec->z_bars_bottom, D = z_b - z_t;
    const double a_t = z_t, a_b = sec->h - z_b;  // the layers from their faces
    const double about_bottom = N * (z_b - z_e + a_b) / (sigma * (D + 2.0 * a_b));
    const double about_top = N * (z_e - z_t + a_t) / (sigma * (D + 2.0 * a_t));
    return std::max({N / (2.0 * sigma), about_bottom, about_top});
}

}  // namespace

bool Chord_Equal_Could_Help(const SectionRecord *sec, const ChordEndBending ends[2], int e,
                            bool other_equal_possible, const MaxBeamReinforcement &rule, double A_c) {
    const ChordEndBending &b = ends[e], &o = ends[1 - e];
    if (!b.own || !o.own) return true;
    // each end's own layers, and the least any layout with equal bars at end e can hold
    const double top = std::max(b.own->As_top, o.own->As_top);
    const double bottom = std::max(b.own->As_bottom, o.own->As_bottom);
    const double own = top + bottom;
    const double A_max = rule.ratio * A_c / kM2ToCm2;  // m²
    if (!((rule.both_layers ? own : std::max(top, bottom)) <= A_max)) return true;
    const double L = least_equal_area(sec, b.N, b.M);
    double least = std::max(L, o.own->As_top) + std::max(L, o.own->As_bottom);  // the other end its own
    if (o.equal && o.equal != o.own)
        least = std::min(least, 2.0 * std::max(L, std::max(o.equal->As_top, o.equal->As_bottom)));
    else if (!o.equal && other_equal_possible)
        least = std::min(least, 2.0 * std::max(L, least_equal_area(sec, o.N, o.M)));
    // a layout within the rounding of the ends' own steel is no gain
    return least < own * (1.0 - 1e-9);
}

namespace {

// The layers the chord's stiffness follows (ChordBarLayout::stiffness_top/bottom): those of the
// layout taken, weighed over the band of kLayoutBand against those of the layout with the next
// least steel within the limit (other layers): half each where both need the same steel, the
// layout's alone from a difference of the band on. At the point where the two trade places both
// give the mean, so the stiffness passes from one to the other without a step.
template <class Within>
void stiffness_layers(const Layout tried[], int n, const Layout &best, const Within &within,
                      ChordBarLayout *out) {
    const Layout *next = nullptr;
    for (int i = 0; i < n; ++i) {
        const Layout &l = tried[i];
        if (&l == &best || !within(l) || (l.top == best.top && l.bottom == best.bottom)) continue;
        if (!next || total(l) < total(*next)) next = &l;
    }
    const double w = next ? std::clamp((total(*next) - total(best)) /
                                           (kLayoutBand * total(best) + kLayoutBandFloor),
                                       0.0, 1.0)
                          : 1.0;
    const double own = 0.5 * (1.0 + w), other = 0.5 * (1.0 - w);
    out->stiffness_top = (own * best.top + (next ? other * next->top : other * best.top)) * kM2ToCm2;
    out->stiffness_bottom = (own * best.bottom + (next ? other * next->bottom : other * best.bottom)) * kM2ToCm2;
}

}  // namespace

bool Chord_Bar_Layout(const SectionRecord *sec, const ChordEndBending ends[2],
                      const MaxBeamReinforcement &rule, double A_c, DesignResult pair_planes[2],
                      ChordBarLayout *out, ChordSteelBeyond *beyond) {
    *out = ChordBarLayout{kChordLayersEachEnd, -1.0, -1.0, {nullptr, nullptr}, {0.0, 0.0}, -1.0, -1.0};
    *beyond = ChordSteelBeyond{};
    Layout tried[6];
    int n = end_layouts(ends, tried);
    if (n == 0) return false;
    const double A_max = rule.ratio * A_c;  // cm²
    const auto within = [&](const Layout &l) {
        const double top = l.top * kM2ToCm2, bottom = l.bottom * kM2ToCm2;
        return rule.both_layers ? top + bottom <= A_max : std::max(top, bottom) <= A_max;
    };
    // the least steel within the limit; at equal steel the earlier layout
    const auto least_within = [&]() -> const Layout * {
        const Layout *best = nullptr;
        for (int i = 0; i < n; ++i)
            if (within(tried[i]) && (!best || total(tried[i]) < total(*best))) best = &tried[i];
        return best;
    };
    const Layout *best = least_within();
    // A pair at a limit of each layer holds at least the limit itself: it is tried only where no
    // layout keeps within the limit or the least that does needs no less.
    const double L = A_max / kM2ToCm2;  // m²
    DesignResult top_planes[2], bottom_planes[2];
    if (!rule.both_layers && L > 0.0 && (!best || total(*best) >= L)) {
        Layout pair;
        if (pair_at_limit(sec, ends, L, true, top_planes, &pair)) tried[n++] = pair;
        if (pair_at_limit(sec, ends, L, false, bottom_planes, &pair)) tried[n++] = pair;
        best = least_within();
    }
    if (best) {
        out->layout = best->layout;
        out->A_top = best->top * kM2ToCm2;
        out->A_bottom = best->bottom * kM2ToCm2;
        out->plane[0] = best->plane[0];
        out->plane[1] = best->plane[1];
        for (int e = 0; e < 2; ++e) {
            out->lowered[e] = 0.0;
            if (best->plane[e] == ends[e].own) continue;
            // the least steel of a layout within the limit that keeps this end's own design
            const Layout *rival = nullptr;
            for (int i = 0; i < n; ++i)
                if (tried[i].plane[e] == ends[e].own && within(tried[i]) &&
                    (!rival || total(tried[i]) < total(*rival)))
                    rival = &tried[i];
            out->lowered[e] =
                rival ? std::clamp((total(*rival) - total(*best)) /
                                       (kLayoutBand * total(*best) + kLayoutBandFloor),
                                   0.0, 1.0)
                      : 1.0;
        }
        stiffness_layers(tried, n, *best, within, out);
        // the planes of a pair taken stay with the caller
        if (best->layout == kChordLayersTopRaised || best->layout == kChordLayersBottomRaised) {
            for (int e = 0; e < 2; ++e) {
                pair_planes[e] = *best->plane[e];
                out->plane[e] = &pair_planes[e];
            }
        }
        return true;
    }
    // None within the limit: the least any layout needs, as the rule measures it.
    const auto measure = [&](const Layout &l) {
        return rule.both_layers ? total(l) : std::max(l.top, l.bottom);
    };
    const Layout *least = &tried[0];
    for (int i = 1; i < n; ++i)
        if (measure(tried[i]) < measure(*least)) least = &tried[i];
    *beyond = ChordSteelBeyond{least->top * kM2ToCm2, least->bottom * kM2ToCm2, rule.ratio, A_max,
                               rule.both_layers, least->layout};
    return false;
}
