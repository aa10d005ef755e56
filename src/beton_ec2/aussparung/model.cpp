// Position model of the opening design: the one model of the run, clearing, the defaults of a new
// position, the result array and the mappings of the model's class lists to the grade tables.
#include "beton_ec2/aussparung/model.h"

#include <cstring>

#include "beton_ec2/aussparung/model_check.h"
#include "itools/memory.h"
#include "itools/tracked_alloc.h"
#include "screenkit/screen_utils.h"

namespace {

OpeningModel the_model;  // zero: no arrays until the first load

// A lightweight concrete of the user's values is one lighter than this (kg/m³).
constexpr double kLightweightDensity = 2000.001;

// Chosen layers of a new position: bars, bar size and spacing per layer of a face.
struct DefaultLayer {
    int chord, face, layer, bars, size;
    double spacing;
};
constexpr DefaultLayer kDefaultLayers[] = {
    {CHORD_UPPER, FACE_BOTTOM, 0, 3, 5, 15.0},
    {CHORD_UPPER, FACE_TOP, 0, 3, 7, 15.0},
    {CHORD_UPPER, FACE_TOP, 1, 2, 5, 10.0},
    {CHORD_LOWER, FACE_BOTTOM, 0, 3, 9, 10.0},
    {CHORD_LOWER, FACE_BOTTOM, 1, 2, 7, 15.0},
    {CHORD_LOWER, FACE_TOP, 0, 3, 5, 10.0},
};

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
    m.design_code = DESIGN_CODE_BUILDINGS;
    m.online = 1;
    m.situation = SITUATION_FUNDAMENTAL;
    m.choose_reinforcement = 1;
    Init_Safety_Factors(&m.safety);  // kind annex, code 4
    m.durability = 1;
    m.corrosion_bottom = 2;  // XC1
    m.corrosion_top = 1;     // X0
    m.concrete_class = 9;    // C30/37
    m.density = 2200.0;
    m.steel_type_top = m.steel_type_bottom = 3;  // B500A
    m.modular_ratio_top = m.modular_ratio_bottom = 10.0;
    m.concrete_law = 1;
    m.section_type = SECTION_T_BEAM;
    m.h = 80.0;
    m.b = 30.0;
    m.h_o = 20.0;
    m.b_o = 120.0;
    m.h_u = 30.0;
    m.b_u = 70.0;
    m.e_o = 25.0;
    m.e_u = 35.0;
    m.l_A = 60.0;
    m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 3.5;
    m.axis_distance[CHORD_UPPER][FACE_TOP] = 5.0;
    m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 6.0;
    m.axis_distance[CHORD_LOWER][FACE_TOP] = 3.0;
    m.method = METHOD_HEFT_599;
    m.moment_zero_point = 1;

    ChosenReinforcement &r = m.reinf;
    r.layer_count[CHORD_UPPER][FACE_BOTTOM] = 1;
    r.layer_count[CHORD_UPPER][FACE_TOP] = 2;
    r.layer_count[CHORD_LOWER][FACE_BOTTOM] = 2;
    r.layer_count[CHORD_LOWER][FACE_TOP] = 1;
    for (const DefaultLayer &l : kDefaultLayers) {
        r.chord[l.chord].bars[l.face][l.layer] = l.bars;
        r.chord[l.chord].bar_size[l.face][l.layer] = l.size;
        r.layer_spacing[l.chord][l.face][l.layer] = l.spacing;
    }
    r.chord[CHORD_UPPER].stirrup_size = 4;
    r.chord[CHORD_UPPER].stirrup_legs = 2;
    r.chord[CHORD_LOWER].stirrup_size = 0;
    r.chord[CHORD_LOWER].stirrup_legs = 2;
    r.hanger_size[SIDE_LEFT] = r.hanger_size[SIDE_RIGHT] = 4;
    r.hanger_legs[SIDE_LEFT] = r.hanger_legs[SIDE_RIGHT] = 2;
    r.hanger_count[SIDE_LEFT] = 5;
    r.hanger_count[SIDE_RIGHT] = 3;
    r.stirrup_spacing[CHORD_UPPER] = 15.0;
    r.stirrup_spacing[CHORD_LOWER] = 20.0;
    r.hanger_spacing[SIDE_LEFT] = r.hanger_spacing[SIDE_RIGHT] = 5.0;
    r.slab_stirrup_spacing[CHORD_UPPER] = r.slab_stirrup_spacing[CHORD_LOWER] = 20.0;
    r.hanger_width[SIDE_LEFT] = r.hanger_width[SIDE_RIGHT] = 20.0;
    r.c_vu = 2.0;
    r.c_vo = 2.0;
    r.c_vr = 2.0;
    r.c_vi = 1.5;
    m.anchorage_length[CHORD_UPPER][SIDE_LEFT] = 90.0;
    m.anchorage_length[CHORD_UPPER][SIDE_RIGHT] = 85.0;
    m.anchorage_length[CHORD_LOWER][SIDE_LEFT] = 90.0;
    m.anchorage_length[CHORD_LOWER][SIDE_RIGHT] = 85.0;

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
