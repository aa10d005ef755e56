// Bar distances of the chosen chord reinforcement: the minimum axis spacing of the bars of a
// face, the axis distance between two of its layers, and the distance of the centroid of a face's
// bar group from the concrete edge (EN 1992-1-1 8.2 (2) for the clear distances).
#pragma once

struct ChosenReinforcement;
struct NadEC2Params;

// Largest minimum axis distance of two equal bars over the layers of the face; 0 without layers.
double Max_Min_Bar_Distance_of_Layer(const ChosenReinforcement *reinf, int upper, int face,
                                     const NadEC2Params *nad);
// The face's layer distance when given (at least 0.01), else the minimum axis distance of the bars
// of layers i and j.
double Min_Bar_Distance(const ChosenReinforcement *reinf, int upper, int i, int j, int face,
                        const NadEC2Params *nad);
// Diameters [cm] of the bars that enclose a chord's longitudinal bars at one of its surfaces: the
// chord's stirrups along the opening and, at the outer face and the sides, the hanger stirrups
// beside it (a bar counts with more than one leg, a spacing and, for hangers, a bar). 0 when none.
struct EnclosingBars {
    double thickest;  // lies outermost where it stands: its own cover and the bar width
    double thinnest;  // lets the longitudinal bars come nearest to the surface
};
EnclosingBars Chord_Enclosing_Bars(const ChosenReinforcement *reinf, int chord, bool with_hangers);

// Axis distance [cm] of the face's bar group from the concrete edge: cover, stirrup (and at the
// outer faces hanger) diameter and the centroid of the layers, rounded to a tenth.
double Chord_Bar_Axis_Distance(const ChosenReinforcement *reinf, int section_type, int upper,
                               int face, const NadEC2Params *nad);
