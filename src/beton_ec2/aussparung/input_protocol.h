// Input protocol of the opening design in the print list: section, opening, axis distances,
// materials with their design values, partial safety factors and design situation, design
// parameters, the load combinations and, when asked for, the durability and cover check of the
// chosen faces.
#pragma once

#include <cstdio>

struct MaterialSet;
struct OpeningModel;

// Writes the protocol under the caller's heading "Eingabeprotokoll"; nothing without a stream.
// detail: 0 minimal, 1 standard, 2 detailed (the long material form from 2 on, or from 1 with the
// print option "Zwischenergebnisse"). heading_level: the print list's current heading level, at
// which the load table and the durability check write their headings. set: the material set the
// design stands on (Check_Position prepares it); the materials' design values are printed from it,
// none without it. Every other value printed is a field of the model. The only field written is the
// durability warning, which is set (never cleared) when a face fails its minimum strength class.
void Print_Input_Protocol(OpeningModel *model, FILE *stream, int detail, int heading_level,
                          const MaterialSet *set);
