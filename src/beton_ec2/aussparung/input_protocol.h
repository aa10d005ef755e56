// Input protocol of the opening design in the print list: section, opening, axis distances,
// materials with their design values, partial safety factors and design situation, design
// parameters, the load combinations and, when asked for, the durability and cover check of the
// member's faces.
#pragma once

#include <cstdio>

struct MaterialSet;
struct OpeningModel;

// Writes the protocol under the caller's heading "Eingabeprotokoll"; nothing without a stream.
// detail: 0 minimal, 1 standard, 2 detailed (the long material form from 2 on, or from 1 with the
// print option "Zwischenergebnisse"). heading_level: the print list's current heading level, at
// which the load table and the durability check write their headings. set: the material set the
// design stands on (Check_Position prepares it); the materials' design values are printed from it,
// none without it. Every other value printed is a field of the model.
void Print_Input_Protocol(OpeningModel *model, FILE *stream, int detail, int heading_level,
                          const MaterialSet *set);

// The durability and cover check of each face as the model check found it (the text under the
// heading "Dauerhaftigkeit und Betondeckung"); nothing without a stream or without a face checked.
void Print_Durability_Faces(const OpeningModel *model, FILE *stream, int detail);
