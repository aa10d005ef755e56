// Design of a position, done once for the print list and the silent design alike: model check,
// design values of the materials, the combinations and their envelope.
#include "beton_ec2/aussparung/position_design.h"

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_anchorage.h"
#include "beton_ec2/aussparung/envelope.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/section_drawing.h"

namespace {

// Drawing area of the section drawing beside the design of a combination (paper cm).
constexpr double kDesignDrawingCm = 8.0;

// γc, γs in use and the design values of the materials, as the design uses them
// (EN 1992-1-1 3.1.6 (1), 3.2.7 (2); 11.3.5 (1) for lightweight concrete).
void derive_design_values(OpeningModel &m) {
    const NadEC2Params *nad = Get_NAD_EC2_Params();
    m.gamma_c = m.safety.gamma_c;
    m.gamma_s = m.safety.gamma_s;
    const double alpha = m.lightweight ? nad->alpha_lcc : nad->alpha_cc;
    m.fcd = m.gamma_c > 0.001 ? alpha * m.fck / m.gamma_c : 0.0;
    if (m.gamma_s > 0.001) {
        m.fyd_top = m.fyk_top / m.gamma_s;
        m.ftd_top = m.ftk_top / m.gamma_s;
        m.fyd_bottom = m.fyk_bottom / m.gamma_s;
        m.ftd_bottom = m.ftk_bottom / m.gamma_s;
    } else {
        m.fyd_top = m.ftd_top = m.fyd_bottom = m.ftd_bottom = 0.0;
    }
}

}  // namespace

int Check_Position(OpeningModel *model, PositionDesign *design, int messages) {
    Alloc_Results(model);
    design->check_errors.clear();
    const int errors = Check_Model_Lines(model, &design->check_errors, messages);
    // The design values are derived before the protocol prints them, so that a first run (or a
    // run after a change of the safety factors) shows the values the design uses.
    derive_design_values(*model);
    // The material set the design stands on is prepared here, once: the input protocol states its
    // values and the combinations are designed with it, so the list cannot state other values than
    // the design used.
    Ensure_Active_NAD();
    Prepare_Opening_Design(model, &design->prepared);
    if (errors != 0) model->design_error = model->input_error = 1;
    return errors != 0 ? 1 : 0;
}

void Design_Position_LC(OpeningModel *model, PositionDesign *design, int keep) {
    OpeningModel &m = *model;
    // Each combination that carries a force is designed, side by side on every core.
    design->any_load = Any_Nonzero_LC(model) != 0;
    design->failed = 0;
    design->lc.clear();
    design->shown_index = -1;
    if (design->any_load) {
        const bool every = keep == KEEP_EVERY_RECORD;
        if (every) design->lc.assign(static_cast<size_t>(m.lc_count), CombinationDesign{});
        design->failed = Design_Prepared_All_LC(&design->prepared, model, every ? design->lc.data() : nullptr);
        if (design->failed > 0) m.design_error = 1;
    }
    design->all_designed = Design_Envelope(model);
    // A list that shows one combination keeps that one's record only: the records of ten thousand
    // combinations would cost megabytes for one text. Its design is repeated with the record kept;
    // the design is deterministic, so it writes the very results the envelope was formed from.
    const int one = keep >= 0 ? keep : keep == KEEP_GOVERNING_RECORD ? m.governing_lc - 1 : -1;
    if (design->any_load && one >= 0 && one < m.lc_count) {
        Design_Prepared_LC(&design->prepared, model, one, &design->shown);
        design->shown_index = one;
    }
}

const CombinationDesign *Position_Record(const PositionDesign &design, int index) {
    if (index >= 0 && static_cast<size_t>(index) < design.lc.size()) return &design.lc[static_cast<size_t>(index)];
    return index >= 0 && index == design.shown_index ? &design.shown : nullptr;
}

void Free_Position_Design(PositionDesign *design) {
    Free_Opening_Design(&design->prepared);
    design->lc.clear();
}

void Design_Position(OpeningModel *model, int messages) {
    if (model == nullptr) return;
    PositionDesign design;
    const bool checked = Check_Position(model, &design, messages) == 0;  // else nothing is designed
    if (checked) {
        Set_Section_Drawing_Area(kDesignDrawingCm, kDesignDrawingCm);
        Design_Position_LC(model, &design, KEEP_NO_RECORD);
    }
    Free_Position_Design(&design);
    if (checked) Set_Anchorage_Lengths(model);  // with chosen reinforcement
}
