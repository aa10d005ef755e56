// Material set for other stress-strain laws: a snapshot of the set's material values, and the set
// rewritten for another concrete law (parabola-rectangle, nonlinear, linear with Ecm or with a modular
// ratio) with other partial factors and with creep and shrinkage applied, for deformations, service
// stresses and nonlinear analyses; then the snapshot put back.
//
// The law is the set's law field: 0 parabola-rectangle, 1 nonlinear (EN 1992-1-1 3.1.5), 2 linear
// with Ecm, 3 linear with Es and the set's modular ratio Es/Ec, 4 the material values as they are.
// One snapshot at a time (module state), not re-entrant.
#pragma once

struct MaterialSet;

// Keeps a snapshot of the set's first concrete entry, its steel entries and its factors, then
// rewrites the set for its law with the partial factors gamma_c, gamma_s (mode 1: the annex's
// serviceability factors for the EN codes, 1.0 otherwise, and α = 1.0). A further call for the same
// set before MaterialSet_Restore keeps the first snapshot and switches again from the values it
// holds; a call for another set drops the held snapshot and takes a new one. 1 done; 0 for a null
// set or when the snapshot memory cannot be had (nothing changed then).
int MaterialSet_Save(MaterialSet *set, double gamma_c, double gamma_s, int mode);

// Puts the snapshot back into the set it was taken of and recomputes its design values
// (MaterialSet_Compute with the set's own annex record). 1 done; 0 when no snapshot of this set is
// held (nothing changed then).
int MaterialSet_Restore(MaterialSet *set);
