// Bar distances of the chosen chord reinforcement: the minimum axis spacing of a face's bars, the
// axis distance between two of its layers, and the axis distance of a face's bar group from the
// concrete edge (clear distances after EN 1992-1-1 8.2 (2)).
#include "beton_ec2/aussparung/chord_layers.h"

#include <algorithm>

#include "beton_ec2/aussparung/model.h"
#include "material/bar_diameters.h"
#include "material/detailing.h"

namespace {

// Below this a spacing or distance counts as not given (cm); an area below kNoArea as none (cm²).
constexpr double kGiven = 0.01;
constexpr double kNoArea = 0.001;

int chord_of(int upper) { return upper ? CHORD_UPPER : CHORD_LOWER; }

// Number of layers of the face, held to the arrays.
int layers_of(const ChosenReinforcement *r, int chord, int face) {
    return std::clamp(r->layer_count[chord][face], 0, static_cast<int>(CHORD_LAYERS_MAX));
}

double layer_diameter(const ChosenReinforcement *r, int chord, int face, int layer) {
    if (layer < 0 || layer >= CHORD_LAYERS_MAX) return 0.0;
    return Bar_Diameter_cm(static_cast<unsigned>(r->chord[chord].bar_size[face][layer]), 0.0);
}

// Diameter of the hanger bars of a side: only with more than one leg, a bar and a spacing.
double hanger_diameter(const ChosenReinforcement *r, int side) {
    if (r->hanger_legs[side] > 1 && r->hanger_count[side] >= 1 && r->hanger_spacing[side] > kGiven)
        return Bar_Diameter_cm(static_cast<unsigned>(r->hanger_size[side]), 0.0);
    return 0.0;
}

double stirrup_diameter(const ChosenReinforcement *r, int chord) {
    if (r->chord[chord].stirrup_legs > 1 && r->stirrup_spacing[chord] > kGiven)
        return Bar_Diameter_cm(static_cast<unsigned>(r->chord[chord].stirrup_size), 0.0);
    return 0.0;
}

}  // namespace

EnclosingBars Chord_Enclosing_Bars(const ChosenReinforcement *reinf, int chord, bool with_hangers) {
    EnclosingBars e{0.0, 0.0};
    if (reinf == nullptr || chord < 0 || chord > 1) return e;
    bool any = false;
    auto take = [&](double d) {
        if (d <= kGiven) return;
        e.thickest = std::max(e.thickest, d);
        e.thinnest = any ? std::min(e.thinnest, d) : d;
        any = true;
    };
    take(stirrup_diameter(reinf, chord));
    if (with_hangers)
        for (int side : {SIDE_LEFT, SIDE_RIGHT}) take(hanger_diameter(reinf, side));
    return e;
}

double Max_Min_Bar_Distance_of_Layer(const ChosenReinforcement *reinf, int upper, int face,
                                     const NadEC2Params *nad) {
    if (reinf == nullptr || face < 0 || face > 1) return 0.0;
    const int chord = chord_of(upper);
    double largest = 0.0;
    for (int j = 0; j < layers_of(reinf, chord, face); ++j) {
        const double d = layer_diameter(reinf, chord, face, j);
        largest = std::max(largest, Min_Bar_Axis_Distance(d, d, nad));
    }
    return largest;
}

double Min_Bar_Distance(const ChosenReinforcement *reinf, int upper, int i, int j, int face,
                        const NadEC2Params *nad) {
    if (reinf == nullptr || face < 0 || face > 1) return 0.0;
    const int chord = chord_of(upper);
    const double given = reinf->layer_distance[chord][face];
    if (given >= kGiven) return given;
    return Min_Bar_Axis_Distance(layer_diameter(reinf, chord, face, i),
                                 layer_diameter(reinf, chord, face, j), nad);
}

double Chord_Bar_Axis_Distance(const ChosenReinforcement *reinf, int section_type, int upper,
                               int face, const NadEC2Params *nad) {
    if (reinf == nullptr || face < 0 || face > 1) return 0.0;
    const int chord = chord_of(upper);
    int n = layers_of(reinf, chord, face);
    if (section_type == SECTION_SLAB) n = std::min(n, 1);  // a slab face has one layer

    const ChordBars &bars = reinf->chord[chord];
    const double a = n > 0 && bars.bars[face][0] > 0 ? 0.5 * layer_diameter(reinf, chord, face, 0)
                                                     : 0.0;
    // Centroid of the layers, measured from the axis of the first one.
    double area = 0.0, moment = 0.0, offset = 0.0;
    for (int j = 0; j < n; ++j) {
        if (j > 0) offset += Min_Bar_Distance(reinf, upper, j - 1, j, face, nad);
        const double aj = bars.bars[face][j] * Circle_Area(layer_diameter(reinf, chord, face, j));
        area += aj;
        moment += aj * offset;
    }
    const double f = area > kNoArea ? moment / area : 0.0;

    // The outer faces lie inside the hanger bars as well as the stirrups.
    const bool outer = (upper && face == FACE_TOP) || (!upper && face == FACE_BOTTOM);
    const double t = Chord_Enclosing_Bars(reinf, chord, outer).thickest;
    double s = t + a + f;
    if (s > kGiven) {
        if (upper && face == FACE_TOP) s += reinf->c_vo;
        else if (!upper && face == FACE_BOTTOM) s += reinf->c_vu;
        else s += reinf->c_vi;
    }
    return Round_To_Tenth(s);
}
