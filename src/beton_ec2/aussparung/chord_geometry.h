// Geometry of the two chords beside a web opening: the section's outline as rectangles, the area,
// centroid and second moment of area of each chord and of the whole section, and each chord as its
// bending and shear designs see it: its outline, its two bar layers and their covers (cm).
#pragma once

#include "beton_ec2/aussparung/chord_records.h"
#include "mechanics/section.h"

// Section values of the chords and of the whole section (cm, cm², cm⁴); the depths as
// Chord_Section_Properties names them.
struct ChordProperties {
    double I_o, I_u, z_o, z_u, z_s, A_o, A_u, A_c, I_c;
};

// The chord values of *cs when its chords fit its outline; false (every value 0) when not. The
// conditions are written so that a value that is no number fails them.
bool Chord_Properties(const ChordSection *cs, ChordProperties *p);

// The same values one by one: z_o is the depth of the upper chord's centroid below the top edge, z_u
// that of the lower chord's centroid below the opening's bottom edge, z_s that of the whole section
// below the top edge. 1 computed; 0 when the chords do not fit the outline (every output 0). Any
// output pointer may be null.
int Chord_Section_Properties(const ChordSection *cs, double *I_o, double *I_u, double *z_o,
                             double *z_u, double *z_s, double *A_o, double *A_u, double *A_c,
                             double *I_c);

// The geometry checks before anything is designed (a shape the chord design knows, flanges within
// their chords, room for both bar layers in each chord), then Chord_Properties.
bool Chord_Geometry_Fits(const ChordSection *cs, ChordProperties *p);

// One chord as its bending and shear designs see it (cm): a rectangle, or a flange over a web. The
// shear design takes the web width b_v as the shear width, also for a chord that is a flange alone:
// the shear reaches the chord through the web, and the design must not jump when the opening edge
// crosses the underside of a flange.
struct ChordShape {
    SectionShape shape;          // kShapeRectangle or kShapeTSection
    double h, b_w, h_f, b_f;
    double a_top, a_bottom;      // axis distances of the top and bottom bars
    double c_top, c_bottom;      // covers of the top and bottom bars
    double z_ref, A, I;          // the chord's centroid below its top face, area, second moment
    double b_v;                  // shear width: the web's
};

ChordShape Chord_Upper_Shape(const ChordSection *cs, const ChordProperties &p);
ChordShape Chord_Lower_Shape(const ChordSection *cs, const ChordProperties &p);
