// One load combination of the position designed and, with a stream, written alone, as the tests
// look at a combination: the position prepared, the combination designed, its text written at a
// detail, the preparation freed. The program designs every combination of a list once
// (Design_Prepared_All_LC) and writes from those records.
#pragma once

#include <cstdio>

#include "beton_ec2/aussparung/combination_text.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/opening_design.h"

// Designs combination index (from 0) of the position. Without a stream nothing is written; detail 0
// or less gives the short text, 1 the standard text, 2 and more the detailed text.
// 1 when the combination has nothing to be designed with (inconsistent material data, the partial
// factors missing among them: "Fehler bei den Materialdaten"; a section type outside 0 to 4; no
// material set); its result then marks every required value -1. 0 otherwise, also for an index out
// of range or a zero combination, which are left as they were. Chord designs that fail are no error
// of this function: they arrive as -1 in the result and as failure texts in the print list.
inline int Design_Opening_LC(OpeningModel *model, int index, FILE *stream, int detail) {
    if (!model || index < 0 || index >= model->lc_count || !model->lc || !model->results) return 0;
    PreparedOpening design{};
    Prepare_Opening_Design(model, &design);
    CombinationDesign lc;
    const int status = Design_Prepared_LC(&design, model, index, &lc);
    if (stream != nullptr)
        Print_Prepared_LC(model, &lc, Combination_Findings(model, index, &lc, detail), stream, detail);
    Free_Opening_Design(&design);
    return Opening_LC_Failed(status) ? 1 : 0;
}
