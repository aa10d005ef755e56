// Envelope of the opening design over all load combinations (the largest required reinforcement,
// the smallest distribution widths of the hangers among the combinations that need them, the
// governing combination by reinforcement ratio, the design error flag) and the compact
// required-reinforcement text of a combination or of the envelope.
#pragma once

#include <cstdio>

struct OpeningModel;

// Forms the envelope in the model from the results of all combinations. A required value of -1 (no
// design) in any combination stays -1 in the envelope and sets the model's design error flag, which
// this function never clears. 1 when every value of every combination was designed, else 0.
int Design_Envelope(OpeningModel *model);

// Required reinforcement of combination index (from 0), or of the envelope for index -1, as one
// text (two lines for the envelope with a prefix). Values without design print as a red "Fehler".
// Nothing without a stream or for an index outside the table; answers the result of the last write.
int Print_Required_Reinforcement(OpeningModel *model, int index, FILE *stream, const char *prefix);
