// Print list of the opening design: the design of every load combination with the whole
// calculation as print list (title, preliminary remarks, input protocol with the section drawing,
// data check, hints, each combination or a results table, final result, chosen reinforcement,
// summary, annex values, standards and literature), or silently without a stream.
#pragma once

#include <cstdio>

struct OpeningModel;

// Designs all combinations of the position once (position_design.h) and, with a stream, writes the
// print list from the designs; without a stream it is the silent design, Design_Position. messages:
// the model check shows its problems as notes. The outcome is in the model: results, envelope,
// governing combination, error flags and the design values of the materials (γc, γs, f_cd, f_yd,
// f_td), which are derived before the input protocol prints them.
void Output_Opening_Design(OpeningModel *model, FILE *stream, int messages);

// The hints of the design, first the annex set the position asked for when it could not be used;
// answers the number of hint lines (written with a stream).
int Print_Program_Hints(OpeningModel *model, FILE *stream);

// "Bemessungsgrößen" of combination index (from 0) in the load table's units; nothing without
// a stream or for an index outside the combinations.
void Print_Design_Forces(OpeningModel *model, int index, FILE *stream);
