// Design of a position: the model check, the design values of the materials, the design of every
// load combination that counts and the envelope, each done once. The online calculation and the
// reading of older input files run it silently (Design_Position); the print list runs its two
// steps around the input protocol and writes the list from their outcome.
#pragma once

#include <string>
#include <vector>

#include "beton_ec2/aussparung/opening_design.h"

struct OpeningModel;

// The outcome the print list writes from.
struct PositionDesign {
    std::vector<std::string> check_errors;  // error lines of the model check; none: designed
    bool any_load = false;                  // some combination carries a force
    int failed = 0;                         // combinations that had nothing to be designed with
    int all_designed = 0;                   // every value of every combination was designed
    PreparedOpening prepared{};
    std::vector<CombinationDesign> lc;      // every combination's record (KEEP_EVERY_RECORD)
    int shown_index = -1;                   // the one combination whose record is kept, or -1
    CombinationDesign shown{};              // its record
};

// Which design records Design_Position_LC keeps for the text of a combination. A value from 0 on
// keeps the record of that combination only.
enum {
    KEEP_NO_RECORD = -1,         // none: the results suffice
    KEEP_EVERY_RECORD = -2,      // every combination's (a list of texts)
    KEEP_GOVERNING_RECORD = -3,  // the governing combination's, once the envelope has named it
};

// The record of combination index, if kept; null otherwise.
const CombinationDesign *Position_Record(const PositionDesign &design, int index);

// Step 1: fresh results (Alloc_Results), the model check with its error lines kept (notes with
// messages) and the design values of the materials (γc, γs, f_cd, f_yd, f_td), which the input
// protocol prints. 1 when the check found input errors: the design-error flag is then set.
int Check_Position(OpeningModel *model, PositionDesign *design, int messages);

// Step 2, after a check without errors: each combination that carries a force designed with the
// active annex set, side by side on the worker threads, failures set the design-error flag; then
// the envelope. keep (KEEP_... or a combination's index): the design records that stay for a text.
void Design_Position_LC(OpeningModel *model, PositionDesign *design, int keep);

void Free_Position_Design(PositionDesign *design);

// The silent design: both steps without records and, with chosen reinforcement, the required
// anchorage lengths. The outcome is in the model (results, envelope, governing combination, error
// flags, design values). messages: the model check shows its errors as notes.
void Design_Position(OpeningModel *model, int messages);
