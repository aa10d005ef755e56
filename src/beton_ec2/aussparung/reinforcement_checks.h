// Checks of the reinforcement the engineer has chosen ("Bewehrung wählen") in the print list of the
// opening design: the section "Gewählte Bewehrung" with the drawing of the chosen bars, the required
// anchorage lengths, and "Nachweis der Bewehrung", which compares every provided quantity (covers,
// bars, anchorage lengths, stirrups, axis distances and bar spacings, hangers) with the required one.
#pragma once

#include <cstdio>

#include "beton_ec2/aussparung/chord_anchorage.h"

struct OpeningModel;

// One comparison of the chosen reinforcement: what the chosen bars give against what the design
// asks for, and its verdict. The print list writes it and register 3 shows it, so that both always
// say the same.
struct ReinforcementComparison {
    double provided;  // vorh
    double required;  // erf; -1 when the design has no value (the comparison fails)
    int compared;     // 0: there is nothing to compare with (no required cover or length)
    int ok;           // 1: met (also when not compared)
};

// Every comparison of "Nachweis der Bewehrung" (indexes as in the model: chord, face, side, and the
// hanger group of the design method, opening_methods.h).
struct ChosenReinforcementChecks {
    ReinforcementComparison cover[2];              // [face]: c_vo (top), c_vu (bottom) against c_nom
    ReinforcementComparison cover_inner[2];        // [chord]: c_vi against c_nom toward the opening
    ReinforcementComparison cover_side[2];         // [chord]: c_vr against c_nom at the sides
    ReinforcementComparison bars[2][2];            // [chord][face]: A_s against the envelope
    ReinforcementComparison anchorage[2][2];       // [chord][side]: l_b beyond the opening edge
    ReinforcementComparison stirrups[2];           // [chord]: a_sb against the envelope
    ReinforcementComparison axis[2][2];            // [chord][face]: chosen d_1 at most the design's
    ReinforcementComparison layer_distance[2][2];  // [chord][face]: d_v at least the minimum spacing
    ReinforcementComparison hanger[2];             // [group]: hangers within their distribution width
    int hanger_fitting[2];                         // [group]: hanger stirrups within the width
    double hanger_width[2];                        // [group]: distribution width of the design (cm)
    int failed;                                    // 1 when any comparison fails
};

// Compares the chosen reinforcement (the model check's provided values) with the envelope of the
// design, the required covers, anchorage lengths and minimum bar spacings. Answers out->failed.
int Check_Chosen_Reinforcement(const OpeningModel *model, ChosenReinforcementChecks *out);

// Of one cover's comparisons in both chords (c_vi or c_vr, one value for the member), the one that
// asks most: it fails whenever either does.
const ReinforcementComparison &Governing_Cover(const ReinforcementComparison (&chords)[2]);

// What the section of the chosen reinforcement finds, after the design of all combinations: the
// required anchorage lengths (kept in the model) and every comparison. Sets the model's
// chosen-reinforcement error flag when a comparison fails (a required value without design, -1, is
// a failed comparison). Nothing without chosen reinforcement.
struct ChosenReinforcementSection {
    AnchorageLengths anchorage;
    ChosenReinforcementChecks checks;
};
ChosenReinforcementSection Check_Chosen_Reinforcement_Section(OpeningModel *model);

// Writes that section (detail: the results mode 0, 1 or 2; 1 for the table modes), its heading
// "Gewählte Bewehrung" at the print list's current heading level. Nothing without a stream or
// model.
void Print_Reinforcement_Checks(OpeningModel *model, const ChosenReinforcementSection &section,
                                FILE *stream, int detail, int heading_level);
