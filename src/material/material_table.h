// Material table in the print list: the concrete and the reinforcing steel of a material set as two
// small tables side by side (characteristic strengths, limit strains, moduli), each with an optional
// legend, and the notes on glass-fibre bars and lattice girders.
//
// Units as in the set: MN/m², strains in per mille, densities in kg/m³.
#pragma once

#include <cstdio>

struct MaterialSet;

// Writes the tables into the open print list.
//   extra_steel  a further steel index shown as a reference row when it is none of the set's first
//                two steels and at most 12 (13 or more, or negative: no row);
//   two_layers   non-zero shows the second steel entry as well; user-defined steels are then marked
//                "(unten)" (entry 0) and "(oben)" (entry 1);
//   nonlinear    non-null selects the headings of the nonlinear law (fcm, εc1, εc1u);
//   legend       non-zero adds the explanation lines under each table;
//   margin, margin_chars   handed to the print-list library's margin record.
// A negative first grade index leaves out the concrete table, a negative first steel index the
// steel table; with both nothing is written. Always 0.
int Material_Table(FILE *oli, const MaterialSet *set, int extra_steel, int two_layers, const void *nonlinear,
                   int legend, double margin, int margin_chars);

// The exponent column: "  --- " for n < 0, " Block" for n ≥ 100, otherwise n in 6 places with two
// decimals. Answers one static buffer, overwritten by the next call.
const char *Exponent_Text(double n);
