// EN 1990 factor record: the partial factors γF of the action types for buildings and bridges in four
// design situations and the combination factors ψ of the building categories and of the road,
// footbridge and railway bridge load groups of one annex set; the "#EC0" body of a set file.
//
// Situations, in array order: persistent and transient, accidental, earthquake, serviceability and
// fatigue. All values are factors without unit.
#pragma once

#include <cstdio>

struct NadEC0Params {
    int version;                    // 0 after the defaults; 2 or the number read from a body
    double building_gamma[4][7][2]; // [situation][action type][sup, inf]
    double building_psi[12][4];     // [category][ψ0, ψ1, ψ2, ψ2E]; ψ2E = ψ2 of the earthquake situation
    double bridge_gamma[4][15][2];  // [situation][bridge action type][sup, inf]
    double road_psi[14][3];         // road bridge groups: ψ0, ψ1, ψ2
    double foot_psi[7][3];          // footbridge groups
    double rail_psi[31][3];         // railway bridge groups
    double rail_track_factor[3];    // 1, 2, and 3 or more loaded tracks
};

// Printed labels of the rows (code page 850, print-font markup where the label carries it).
extern const char *const kNadEC0BuildingActions[7];
extern const char *const kNadEC0CategoryNames[12];
extern const char *const kNadEC0CategoryLetters[12];
extern const char *const kNadEC0BridgeActions[15];
extern const char *const kNadEC0RoadGroups[14];
extern const char *const kNadEC0FootGroups[7];
extern const char *const kNadEC0RailGroups[31];

void Init_NAD_EC0(NadEC0Params *rec);
void Write_NAD_EC0(FILE *file, const NadEC0Params *rec);
// Reads a body over the current values (no defaults first). With in_nad_file 0 (older store or
// position file) the block is first searched after a line " Lastfaktoren", before the next "#NAD".
// 0 read (also when an older block ends before its version), 1 short read (in a set file also a body
// without its version), 2 block not found.
int Read_NAD_EC0(FILE *file, NadEC0Params *rec, int in_nad_file);
int Compare_NAD_EC0(const NadEC0Params *a, const NadEC0Params *b);
void Copy_NAD_EC0(NadEC0Params *dst, const NadEC0Params *src);
