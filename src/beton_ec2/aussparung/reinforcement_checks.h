// Checks of the reinforcement the engineer has chosen ("Bewehrung wählen") in the print list of the
// opening design: the section "Gewählte Bewehrung" with the drawing of the chosen bars, the required
// anchorage lengths, and "Nachweis der Bewehrung", which compares every provided quantity (covers,
// bars, anchorage lengths, stirrups, axis distances and bar spacings, hangers) with the required one.
#pragma once

#include <cstdio>

struct OpeningModel;

// Writes the section after the design of all combinations (detail: the results mode 0, 1 or 2; 1 for
// the table modes), its heading "Gewählte Bewehrung" at the print list's current heading level.
// Computes the required anchorage lengths first. Clears the print list's error-mark flag and sets
// the model's chosen-reinforcement error flag when a comparison of this section fails; a required
// value without design (-1) is a failed comparison. Nothing without a stream or model.
void Print_Reinforcement_Checks(OpeningModel *model, FILE *stream, int detail, int heading_level);
