// Position model of the opening design: the one model of the run, clearing, the defaults of a new
// position, the result array and the mappings of the model's class lists to the grade tables.
#include "beton_ec2/aussparung/model.h"

#include <cstring>

#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/position_fields.h"
#include "itools/memory.h"
#include "itools/tracked_alloc.h"
#include "screenkit/screen_utils.h"

namespace {

OpeningModel the_model;  // zero: no arrays until the first load

// A lightweight concrete of the user's values is one lighter than this (kg/m³).
constexpr double kLightweightDensity = 2000.001;

void free_results(OpeningModel *model) {
    if (model->results != nullptr) Tracked_Free(__FILE__, __LINE__, "null", model->results);
    model->results = nullptr;
}

}  // namespace

OpeningModel *Opening_Model(void) { return &the_model; }

void Release_Model(OpeningModel *model) {
    if (model == nullptr) return;
    if (model->lc != nullptr) Tracked_Free(__FILE__, __LINE__, "null", model->lc);
    model->lc = nullptr;
    model->lc_count = 0;
    free_results(model);
    Free_Print_Options(&model->print);
}

void Clear_Model(OpeningModel *model) {
    if (model == nullptr) return;
    // The arrays and the remark go first, so that clearing a loaded model leaks nothing.
    Release_Model(model);
    *model = OpeningModel{};
    model->design_code = DESIGN_CODE_BUILDINGS;
    Init_Print_Options(&model->print);
    model->lc_units = LC_UNITS_KN_KNM;
    Alloc_Load_Combinations(model, 0);
    Alloc_Results(model);
}

void Set_Model_Defaults(OpeningModel *model) {
    if (model == nullptr) return;
    Clear_Model(model);
    OpeningModel &m = *model;
    // Every stored value from its row; concrete_law is not stored.
    Init_Position_Fields(m);
    m.concrete_law = 1;

    m.print.intermediate_results = 0;

    Set_Safety_Factors_from_NAD(&m.safety, NAD_SITUATION_PERSISTENT);
    Check_Model(model, nullptr, 0, 0);
}

void Alloc_Results(OpeningModel *model) {
    if (model == nullptr) return;
    free_results(model);
    if (model->lc_count > 0) {
        // One result per combination; the design cannot run without them.
        model->results = static_cast<OpeningResult *>(
            Memory_Required(Tracked_Calloc(__FILE__, __LINE__, "null",
                                     static_cast<std::size_t>(model->lc_count),
                                     sizeof(OpeningResult))));
    }
    Clear_Envelope(model);
    model->durability_warning = 0;
    model->design_error = 0;
    model->input_error = 0;
    model->chosen_error = 0;
    model->governing_lc = -1;
}

void Clear_Envelope(OpeningModel *model) {
    if (model == nullptr) return;
    for (double &v : model->envelope) v = 0.0;
}

int Concrete_Class_Table_Index(int concrete_class, int *lightweight, double density) {
    int lw = 0, index;
    if (concrete_class < CONCRETE_CLASS_FIRST_LIGHTWEIGHT) {
        index = concrete_class;
    } else if (concrete_class < CONCRETE_CLASS_USER) {
        index = concrete_class - 15;  // LC12/13 .. LC80/88 are the C grades 5..17 made light
        lw = 1;
    } else {
        index = 30;  // the user-defined grade "frei"
        lw = density < kLightweightDensity;
    }
    if (lightweight != nullptr) *lightweight = lw;
    return index;
}

int Steel_Class_Table_Index(int steel_type) {
    return steel_type <= 10 ? steel_type : 13;  // 13: the user-defined steel "frei"
}

void Clear_Real_Triple(double *triple) {
    if (triple == nullptr) return;
    triple[0] = triple[1] = triple[2] = 0.0;
}

void Copy_Real_Triple(const double *source, double *target) {
    if (target == nullptr) return;
    if (source == nullptr) {
        Clear_Real_Triple(target);
        return;
    }
    std::memmove(target, source, 3 * sizeof(double));
}
