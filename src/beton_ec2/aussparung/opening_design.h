// Design of the web opening for one load combination: the material set of the position, the chord
// record from section, opening and method, the chord design, the result of the combination and its
// text in the print list.
#pragma once

#include <cstdio>

struct MaterialSet;
struct OpeningModel;

// Designs combination index (from 0) of the position. Without a stream nothing is written; detail 0
// or less gives the short text, 1 the standard text, 2 and more the detailed text.
// 1 when the combination has nothing to be designed with (inconsistent material data: "Fehler bei
// den Materialdaten"; a section type outside 0 to 4; no material set); its result then marks every
// required value -1. 0 otherwise, also for an index out of range or a zero combination, which are
// left as they were. Chord designs that fail are no error of this function: they arrive as -1 in
// the result and as failure texts in the print list.
int Design_Opening_LC(OpeningModel *model, int index, FILE *stream, int detail);

// Designs every combination of the position without print text, as Design_Opening_LC does one by
// one, on the worker threads (ZQ_THREADS, see itools/parallel.h); each result is the one the
// combination gets alone. Returns how many combinations had nothing to be designed with.
int Design_Opening_All_LC(OpeningModel *model);

// The material set the design of the position stands on, filled from the model and the active annex
// set and computed as for a combination (concrete entry 0; steel entries as material_set.h names
// them). The print list states its materials from it, so that it states the values the design used.
// Null when no set can be allocated. The set is the one the next design overwrites.
const MaterialSet *Opening_Material_Set(OpeningModel *model);
