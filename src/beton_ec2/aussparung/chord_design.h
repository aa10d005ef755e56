// Chord design of a web opening: the forces at the middle of the opening divided into the upper and
// the lower chord by the chosen design method, both chords designed at both opening edges for
// bending with axial force and for shear, and the hanger reinforcement beside the opening. The frame
// and the share iteration are in chord_design.cpp; the records it fills in chord_records.h; the
// chords' geometry and section values in chord_geometry.h; the truss and design of a chord end, and
// the shear record of a section designed for bending, in chord_truss.h. Those include the records,
// never this frame.
//
// Inside, the design and the rules of its methods work in cm, kN and kNcm (opening_methods.h): the
// record's moments (kNm, chord_records.h) are converted where they enter and leave.
#pragma once

#include "beton_ec2/aussparung/chord_records.h"

// Results of Design_Opening_Chords.
enum {
    kChordsDesigned = 0,
    kChordsChordFailed = 1,    // at least one chord design failed; its values are -1
    kChordsSectionFailed = 2,  // the design of the whole section failed
    kChordsGeometry = 3,       // the geometry does not fit
};

// Designs the opening for the forces in the record by the rules of its method (see the enum for the
// result), working in *work. code_flag 1: the EN 1992 rules (safety factor 1.0 in the section
// design, the partial factors are in the material laws); it is handed on to the shear design.
// Never divides by a lever arm that is not positive.
int Design_Opening_Chords(int code_flag, ChordSection *cs, ChordWork *work);
// The same in working records of its own.
inline int Design_Opening_Chords(int code_flag, ChordSection *cs) {
    ChordWork work;
    return Design_Opening_Chords(code_flag, cs, &work);
}

// Whether the upper chord is the compression chord, the one whose share of V a given share names
// and the record keeps: the chord on the side the moment compresses, the upper one under a sagging
// moment and the lower one under a hogging moment, whatever the normal force adds to both; without
// a moment the upper chord when it is compressed, else the lower one. Reads M and the chord forces.
bool Chord_Upper_Compressed(const ChordSection *cs);

// The hanger groups of a designed record as its method names them, with their forces, widths and
// areas (the record's T_v,l, w_1, A_s,l for the first, T_v,r, w_2, A_s,r for the second).
void Chord_Hanger_Groups(const ChordSection *cs, HangerGroup groups[HANGER_GROUP_COUNT]);
