// The longitudinal bars of a chord beside a web opening: the layouts from the bending designs of
// its two ends and the pair of least steel, the one the chord takes within the largest
// reinforcement of a beam (EN 1992-1-1 9.2.1.1 (3)), and the planes the ends' trusses pass to.
#include "beton_ec2/aussparung/chord_bars.h"

#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/chord_pair.h"
#include "beton_ec2/aussparung/opening_methods.h"

namespace {

// The band of the steel over which layouts that trade places pass their planes to the trusses of
// the ends and their layers to the chord's stiffness: 2 % of the least steel and a hundredth of a
// cm² (m²). It only keeps the stirrups and the share from stepping where two layouts trade places.
constexpr double kLayoutBand = 0.02;
constexpr double kLayoutBandFloor = 1e-6;

// Each place in the order of preference of the layouts counts their steel 0.1 % higher: more than
// the solver's round-off of a design (a few hundredths of a per cent), far less than the band.
constexpr double kPreferenceStep = 0.001;

// A lowering of an end's truss by less than this share of the difference of the planes is left
// out: it moves d, z and the bars of ρ_l by a fraction of a per cent of what the layouts differ in.
constexpr double kNegligibleLowering = 0.05;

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

// The steel the rule judges two layers by (Chord_Limit_Measure).
double limit_measure(const MaxBeamReinforcement &rule, double top, double bottom) {
    return Chord_Limit_Measure(rule.both_layers, top, bottom);
}

}  // namespace

double Chord_Layout_Band_Weight(double ranked, double least_ranked, double floor) {
    return std::clamp(1.0 - (ranked - least_ranked) / (kLayoutBand * least_ranked + floor), 0.0, 1.0);
}

namespace {

// The place of a layout in the order of preference: each end its own design first, as the chord
// rule has it, then the pair of least steel, then the equal designs.
int preference(int layout) {
    switch (layout) {
        case kChordLayersEachEnd: return 0;
        case kChordLayersEqual: return 2;
        case kChordLayersEqualLeft: return 3;
        case kChordLayersEqualRight: return 4;
        default: return 1;  // the pair of least steel
    }
}

double ranked(const Layout &l) { return total(l) * (1.0 + kPreferenceStep * preference(l.layout)); }

// The forces of both ends for the pair's search, with what their own designs say of the concrete
// alone.
ChordEndForces end_forces(const ChordEndBending ends[2]) {
    ChordEndForces f{{ends[0].N, ends[1].N}, {ends[0].M, ends[1].M}, {-1, -1}};
    for (int e = 0; e < 2; ++e)
        if (const DesignResult *own = ends[e].own)
            f.bare[e] = !(own->As_top > 0.0) && !(own->As_bottom > 0.0) ? 1 : 0;
    return f;
}

// The pair of least steel that carries both ends, as a layout (m²): named as a pair at the limit of
// each layer where one of its layers stands at it. The plane of the end that bounds it comes with
// it (pair->bound_end, -1: none). Its planes at the ends stay open (null) until asked.
struct PairLayout {
    Layout layout;
    int bound_end;
    DesignResult bound_plane;
};

bool least_pair(const SectionRecord *sec, const ChordEndBending ends[2], double layer_limit,
                double top_bound, PairLayout *pair) {
    pair->bound_end = -1;
    ChordPairSearch found;
    if (!Chord_Least_Pairs(sec, end_forces(ends), layer_limit, top_bound, false, &found) ||
        found.least_sum.top < 0.0)
        return false;
    const ChordPair &p = found.least_sum;
    const auto at_limit = [&](double A) {
        return layer_limit > 0.0 && A >= layer_limit * (1.0 - 1e-9);
    };
    const int layout = at_limit(p.bottom) ? kChordLayersTopRaised
                       : at_limit(p.top)  ? kChordLayersBottomRaised
                                          : kChordLayersLeastPair;
    pair->layout = Layout{layout, p.top, p.bottom, {nullptr, nullptr}};
    pair->bound_end = found.bound_end;
    if (found.bound_end >= 0) pair->bound_plane = found.bound_plane;
    return true;
}

// How much a pair lowers the truss of an end beside the weight of its band: in the measure in which
// it holds less in a layer than the end's own design, fully from 2 % less on, nothing where it
// holds as much. A pair with the bars of the end's own design takes its plane, and a pair a little
// short of them one of nearly the same truss: the lowering passes between the two without a step.
double pair_lowering(const DesignResult *own, const Layout &pair) {
    if (!own) return 1.0;
    double short_of = 0.0;
    const double held[2] = {pair.top, pair.bottom}, asked[2] = {own->As_top, own->As_bottom};
    for (int i = 0; i < 2; ++i)
        if (asked[i] > 0.0) short_of = std::max(short_of, (asked[i] - held[i]) / asked[i]);
    return 1.0 - Chord_Layout_Band_Weight(1.0 + short_of, 1.0, 0.0);
}

// Whether one end's own design has bars in one layer only and holds the other end's in both. No
// pair needs less steel: its layer is the least of that end alone (bars in the other face, where
// its bars yield, save less of it than they take), and the other end is carried by it.
bool one_layer_holds_both(const ChordEndBending ends[2]) {
    for (int e = 0; e < 2; ++e) {
        const DesignResult *d = ends[e].own, *o = ends[1 - e].own;
        if (d && o && o->As_top <= d->As_top && o->As_bottom <= d->As_bottom)
            return !(d->As_top > 0.0 && d->As_bottom > 0.0);
    }
    return false;
}

// None within the limit: the least steel found, as the rule measures it; under a limit of each
// layer the pair of the least larger layer besides.
ChordSteelBeyond least_beyond(const SectionRecord *sec, const ChordEndBending ends[2],
                              const MaxBeamReinforcement &rule, double A_max, const Layout tried[],
                              int n) {
    Layout least = tried[0];
    for (int i = 1; i < n; ++i)
        if (limit_measure(rule, tried[i].top, tried[i].bottom) <
            limit_measure(rule, least.top, least.bottom))
            least = tried[i];
    if (!rule.both_layers) {
        ChordPairSearch found;
        const double bound = 2.0 * limit_measure(rule, least.top, least.bottom);
        if (Chord_Least_Pairs(sec, end_forces(ends), 0.0, bound, true, &found) &&
            found.least_larger.top >= 0.0 &&
            limit_measure(rule, found.least_larger.top, found.least_larger.bottom) <
                limit_measure(rule, least.top, least.bottom))
            least = Layout{kChordLayersLeastPair, found.least_larger.top, found.least_larger.bottom,
                           {nullptr, nullptr}};
    }
    return ChordSteelBeyond{least.top * kM2ToCm2, least.bottom * kM2ToCm2, rule.ratio,
                            A_max * kM2ToCm2, rule.both_layers, least.layout};
}

}  // namespace

bool Chord_Bar_Layout(const SectionRecord *sec, const ChordEndBending ends[2],
                      const MaxBeamReinforcement &rule, double A_c, DesignResult pair_planes[2],
                      ChordBarLayout *out, ChordSteelBeyond *beyond) {
    *out = ChordBarLayout{};
    out->layout = kChordLayersEachEnd;
    out->A_top = out->A_bottom = out->stiffness_top = out->stiffness_bottom = -1.0;
    *beyond = ChordSteelBeyond{};
    Layout tried[kChordLayoutsMax];
    int n = end_layouts(ends, tried);
    if (n == 0) return false;
    const double A_max = rule.ratio * A_c / kM2ToCm2;  // m²
    const auto within = [&](const Layout &l) { return limit_measure(rule, l.top, l.bottom) <= A_max; };
    // The pair of least steel: no pair needs a top layer beyond the least steel of a layout.
    double bound = total(tried[0]);
    for (int i = 0; i < n; ++i) bound = std::min(bound, total(tried[i]));
    const double layer_limit = rule.both_layers ? 0.0 : A_max;
    PairLayout found{};
    found.bound_end = -1;
    int pair = -1;
    // (a layout without bars leaves the pair nothing to save, nor one end's design with bars in one
    // layer that holds the other end's)
    if (bound > 0.0 && !(one_layer_holds_both(ends) && within(tried[0])) &&
        least_pair(sec, ends, layer_limit, bound, &found)) {
        pair = n;
        tried[n++] = found.layout;
    }
    // the least ranked steel within the limit; at equal ranked steel the earlier layout
    const Layout *best = nullptr;
    for (int i = 0; i < n; ++i)
        if (within(tried[i]) && (!best || ranked(tried[i]) < ranked(*best))) best = &tried[i];
    if (!best) {
        *beyond = least_beyond(sec, ends, rule, A_max, tried, n);
        return false;
    }
    if (found.bound_end >= 0) pair_planes[found.bound_end] = found.bound_plane;
    const double least = ranked(*best);
    const auto weight = [&](const Layout &l) {
        return within(l) ? Chord_Layout_Band_Weight(ranked(l), least, kLayoutBandFloor) : 0.0;
    };
    // The pair's planes where it lowers a truss.
    double pair_lowers[2] = {0.0, 0.0};
    if (pair >= 0)
        for (int e = 0; e < 2; ++e) {
            Layout &p = tried[pair];
            pair_lowers[e] = weight(p) * pair_lowering(ends[e].own, p);
            if (pair_lowers[e] < kNegligibleLowering && ends[e].own) {
                p.plane[e] = ends[e].own;
            } else if (e == found.bound_end) {
                p.plane[e] = &pair_planes[e];
            } else {
                p.plane[e] = Chord_Pair_Plane(sec, p.top, p.bottom, ends[e].N, ends[e].M,
                                              &pair_planes[e])
                                 ? &pair_planes[e]
                                 : nullptr;
            }
        }
    out->layout = best->layout;
    out->A_top = best->top * kM2ToCm2;
    out->A_bottom = best->bottom * kM2ToCm2;
    out->plane[0] = best->plane[0];
    out->plane[1] = best->plane[1];
    double w_sum = 0.0, top = 0.0, bottom = 0.0;
    for (int i = 0; i < n; ++i) {
        const Layout &l = tried[i];
        const double w = weight(l);
        if (!(w > 0.0)) continue;
        w_sum += w;
        top += w * l.top;
        bottom += w * l.bottom;
        for (int e = 0; e < 2; ++e)
            if (l.plane[e] && l.plane[e] != ends[e].own)
                out->lowering[e][out->lowerings[e]++] =
                    ChordTrussLowering{l.plane[e], i == pair ? pair_lowers[e] : w};
    }
    out->stiffness_top = top / w_sum * kM2ToCm2;
    out->stiffness_bottom = bottom / w_sum * kM2ToCm2;
    return true;
}
