// Material record of a reinforced-concrete design: the text form in which a program of the family
// stores its material set (design code, situation and partial factors, concrete with creep and
// shrinkage data, two reinforcing steels, serviceability law, exposure class) inside its position
// file, followed by the name of the active annex set; the masonry sub-record; and the grade mappings
// of the material sheet between the current grades and those of DIN 1045 (7.88).
#pragma once

#include <cstdio>

struct MaterialSet;
struct MasonryRecord;

// The record version written for a set of the newer codes; a DIN 1045 (7.88) set is written as 1.
constexpr int MATERIAL_RECORD_VERSION = 20;

// Writes the record at the current position; 0 written, 1 on a failed write or allocation. A set
// with fewer than two steel entries gets two copies of its first one.
int Write_Material_Record(FILE *file, MaterialSet *set);
// Reads a record of any version 0 … 20, restores its annex set and computes the set; 0 read,
// 1 on a short read, a newer record, a failed allocation or a set that cannot be computed.
int Read_Material_Record(FILE *file, MaterialSet *set);
int Write_Masonry_Record(FILE *file, const MasonryRecord *rec);
int Read_Masonry_Record(FILE *file, MasonryRecord *rec);

// to_old non-zero: a current concrete grade index to a DIN 1045 (7.88) grade (0 … 4); 0: an old
// grade to a current one.
int Map_Concrete_Grade(int to_old, int grade);
// to_old non-zero: BSt 500 (2); 0: BSt 500 to B500B (4), any other to B500A (3).
int Map_Steel_Grade(int to_old, int steel);

// The sheet of a user-defined material: kind 1 concrete (strength, alpha × fck, strains in per
// mille as positive numbers, exponent n, Ecm, fctm), kind 0 reinforcement (fy, ftk, eps_uk twice,
// Es). 1 after OK with the values written back, 0 after break with nothing written.
int Free_Material_Sheet(int code, int kind, double density, double *strength, double *second_value,
                        double *strain, double *ultimate_strain, double *exponent_or_es,
                        double *modulus, double *tensile_strength);
// Keeps the largest non-negative value of a series and its tag; a negative value marks the series
// as failed. Answers 0.
int Keep_Maximum_Value(double value, double *best, double tag, double *best_tag);

// The material sheet over a whole set. 1 after OK (set written back and computed), 0 after break.
int Material_Sheet(MaterialSet *set, int variant, int concrete_editable, int steel_editable,
                   int two_steels, const char *name);
