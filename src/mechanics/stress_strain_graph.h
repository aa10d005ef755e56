// Stress-strain curve of one concrete or steel law as an x-y plot record of the print list.
#pragma once

#include <cstdio>

#include "mechanics/section.h"

// Writes the curve between the strains eps_from and eps_to (plain strains) into the open print
// list: strains in per mille, stresses in MN/m². The concrete law wins when both are given; with
// neither the graph is empty. Nothing for a null stream.
void Stress_Strain_Graph(FILE* out, double width, double height, const ConcreteLaw* concrete,
                         const SteelLaw* steel, const char* title, double eps_from, double eps_to);
