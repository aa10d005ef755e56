// Model check: derives the material values from concrete class and steel type, the safety
// factors from the annex set, corrects the geometry the section types demand, computes the gross
// section and, with chosen reinforcement, bar spacings or counts, provided areas, required covers
// and the axis distances of the chosen bars; collects every input error that forbids a design.
#pragma once

#include <cstdio>

struct OpeningModel;

// 0 no input error, 1 at least one. Each error goes to the print list as an error line (with a
// stream) and to a note (with messages non-zero). The detail level is not used.
int Check_Model(OpeningModel *model, FILE *stream, int detail, int messages);
