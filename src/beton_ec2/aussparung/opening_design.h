// Design of the web opening for one load combination: the material set of the position, the chord
// record from section, opening and method, the chord design and the result of the combination.
//
// The design and its text are two steps: Prepare_Opening_Design fills the position's material set
// and chord record once, Design_Prepared_LC designs a combination into its own record (on any
// thread), Print_Prepared_LC (combination_text.h) writes the text of a designed combination at any
// detail. The print list designs every combination once and writes from these records.
#pragma once

#include <cstdio>

#include "beton_ec2/aussparung/chord_design.h"
#include "material/material_set.h"

struct OpeningModel;

// The position prepared for its combinations: the material set of the opening (one concrete, the
// bottom and the top bars) and the chord record before a combination's forces. It depends on the
// position alone; the combinations only read it. Owned by the caller: zero it, prepare it, free it.
struct PreparedOpening {
    MaterialSet set;
    bool allocated;  // the set's arrays exist
    ChordSection chord;
    bool prepared;   // the material set is filled from the position
    bool shaped;     // the position's section type is one the chord design knows
    bool computed;   // the material values were derived without error
};

// The design of one combination as its text needs it: the chord record after the design (forces
// in kN and kNm, lengths in cm) and what became of the combination.
enum {
    OPENING_LC_ZERO = 0,        // no force: not designed, its result left as it was
    OPENING_LC_DESIGNED,        // designed; failures of the chord design are -1 marks
    OPENING_LC_NO_SECTION,      // nothing to design with (no material set, unknown section type)
    OPENING_LC_MATERIAL_ERROR,  // the material values are inconsistent
};

// A combination that had nothing to be designed with (its result is marked, the list says so).
inline bool Opening_LC_Failed(int status) {
    return status == OPENING_LC_NO_SECTION || status == OPENING_LC_MATERIAL_ERROR;
}
struct CombinationDesign {
    int status;         // OPENING_LC_...
    double N, M, V;     // the combination's forces, kN and kNm
    ChordSection chord; // valid when designed
};

// Fills the design record from the position, its partial safety factors (taken as the model check
// takes them: Position_Safety_Factors) and the active annex set (the model's lightweight flag
// follows the concrete class); no check is needed first. A position without factors (the user's
// own set left at 0) leaves the record not computed: its combinations have inconsistent material
// data. The record may be prepared again for another position.
void Prepare_Opening_Design(OpeningModel *model, PreparedOpening *design);
// Releases the material set of the record.
void Free_Opening_Design(PreparedOpening *design);

// Designs combination index (from 0, within the table) with the prepared position: writes the
// combination's result in the model and, when out is given, its design record. Reads nothing else
// of the model that another combination writes, so combinations may run side by side. Returns the
// status (OPENING_LC_...).
int Design_Prepared_LC(const PreparedOpening *design, OpeningModel *model, int index,
                       CombinationDesign *out);

// Designs every combination of the position without print text, each as Design_Prepared_LC designs
// it alone, on the worker threads (ZQ_THREADS, see itools/parallel.h); each result is the one the
// combination gets alone. Returns how many combinations had nothing to be designed with.
int Design_Opening_All_LC(OpeningModel *model);

// The same with the position prepared by the caller; with out (lc_count records) the design record
// of every combination is kept for its text.
int Design_Prepared_All_LC(const PreparedOpening *design, OpeningModel *model, CombinationDesign *out);
