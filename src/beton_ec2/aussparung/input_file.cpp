// Position input file and exchange file: the token format of the whole input, its writer, the
// reader with the gates of every older format version, the safe save and the export and import of
// the input through the environment's exchange directory.
//
// Every value is written with a leading blank ("%d", "%lf"), so the reader, which reads value by
// value and skips any white space, ignores the line structure. Version history of the main record:
//   0  no hanger distribution widths, no slab stirrup spacing across (both 20 cm then)
//   1  a real after the opening length that is no longer used
//   2  that real dropped
//   3  "Zuggurt ohne Mindestquerkraftbewehrung"
//   4  anchorage lengths of the chord bars
//   5  bond conditions
//   6  rounded side edges of the opening
// Files of version 3 and older carry no results: a silent design fills them after reading.
#include "beton_ec2/aussparung/input_file.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/position_design.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "beton_ec2/input_version.h"
#include "beton_ec2/print_options.h"
#include "itools/errlist.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Why the last read of an input failed where "Lesefehler" alone would not tell the engineer what
// to do; empty otherwise.
std::string read_problem;

// Token reader: each call reads one value while everything before it was read; a number that is
// not finite, or an index outside its list, counts as unreadable.
struct Tokens {
    FILE *f;
    bool ok = true;
    Tokens &operator()(int &v) {
        if (ok) ok = std::fscanf(f, "%d", &v) == 1;
        return *this;
    }
    Tokens &operator()(double &v) {
        if (ok) ok = std::fscanf(f, "%lf", &v) == 1 && std::isfinite(v);
        return *this;
    }
    Tokens &in(int &v, int lo, int hi) {
        (*this)(v);
        if (ok && (v < lo || v > hi)) ok = false;
        return *this;
    }
    Tokens &skip_real() {
        double unused = 0.0;
        return (*this)(unused);
    }
};

// Layers of a face as the file gives them: bars, bar size, spacing.
bool read_layers(Tokens &t, OpeningModel &m, int chord, int face) {
    ChordBars &c = m.reinf.chord[chord];
    for (int j = 0; j < m.reinf.layer_count[chord][face]; ++j)
        t.in(c.bars[face][j], 0, MODEL_BARS_PER_LAYER_MAX)(c.bar_size[face][j])(
            m.reinf.layer_spacing[chord][face][j]);
    return t.ok;
}

int write_layers(FILE *f, OpeningModel &m, int chord, int face, int count) {
    const ChordBars &c = m.reinf.chord[chord];
    for (int j = 0; j < count; ++j)
        if (std::fprintf(f, " %d %d %lf\n", c.bars[face][j], c.bar_size[face][j],
                         m.reinf.layer_spacing[chord][face][j]) < 0)
            return 1;
    return 0;
}

// The silent design that fills the results older files did not carry: no print list, no notes.
void silent_design(OpeningModel *model) { Design_Position(model, 0); }

// The environment's exchange file: TEMP/ZQ-KELDO#export.dat; false without TEMP.
bool exchange_path(std::string &path) {
    const char *dir = KVEGetEnv("TEMP");
    if (dir == nullptr) return false;
    char buffer[POSITION_PATH_SIZE + 64];
    if (Plat_Path_Join(buffer, sizeof buffer, dir, EXCHANGE_FILE_NAME) < 0) return false;
    path = buffer;
    return true;
}

// Result of a safe write.
enum { SAFE_WRITTEN = 0, SAFE_NOT_OPENED = 1, SAFE_NOT_WRITTEN = 2 };

// Writes the input and the annex block through a temporary file that replaces path only when
// every write and the close succeeded, so the previous file survives any failure.
int safe_write(const std::string &path, OpeningModel *model) {
    FILE *f = Plat_Safe_Open(path.c_str(), "w");
    if (f == nullptr) return SAFE_NOT_OPENED;
    const int failed = Write_Position_Input(f, model);
    Write_ActivNADName(f, 0);
    if (failed) {
        Plat_Safe_Abort(f);
        return SAFE_NOT_WRITTEN;
    }
    return Plat_Safe_Commit(f) == 0 ? SAFE_WRITTEN : SAFE_NOT_WRITTEN;
}

// The annex set named in the file: an older file's embedded set, else the set after
// "ACTIV_NADNAME" (or the default set).
void read_annex_block(FILE *f) {
    Read_NAD_Block(f, 0);
}

}  // namespace

int Write_Position_Input(FILE *f, OpeningModel *model) {
    if (f == nullptr || model == nullptr) return 1;
    OpeningModel &m = *model;
    ChosenReinforcement &r = m.reinf;
    if (std::fprintf(f, " %d\n", INPUT_FILE_VERSION) < 0) return 1;
    if (std::fprintf(f, " %d %d %d %d\n", m.design_code, m.online, m.situation,
                     m.choose_reinforcement) < 0)
        return 1;
    if (Write_Safety_Factors(f, &m.safety) != 0) return 1;
    if (std::fprintf(f, " %d", m.durability) < 0) return 1;
    if (std::fprintf(f, " %d %d %d", m.corrosion_bottom, m.attack_bottom,
                     m.exposure_extra_bottom) < 0)
        return 1;
    if (std::fprintf(f, " %d %d %d", m.corrosion_top, m.attack_top, m.exposure_extra_top) < 0)
        return 1;
    std::fputc('\n', f);
    if (std::fprintf(f, " %d\n", m.concrete_class) < 0) return 1;
    if (std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", m.fck, m.eps_c2,
                     m.eps_cu2, m.n, m.fctm, m.fcm, m.Ecm, m.density, m.eps_c1, m.eps_cu1,
                     m.eps_c3, m.eps_cu3) < 0)
        return 1;
    if (std::fprintf(f, " %d", m.steel_type_top) < 0) return 1;
    if (std::fprintf(f, " %lf %lf %lf %lf %lf\n", m.fyk_top, m.ftk_top, m.eps_ud_top, m.Es_top,
                     m.modular_ratio_top) < 0)
        return 1;
    if (std::fprintf(f, " %d", m.steel_type_bottom) < 0) return 1;
    if (std::fprintf(f, " %lf %lf %lf %lf %lf\n", m.fyk_bottom, m.ftk_bottom, m.eps_ud_bottom,
                     m.Es_bottom, m.modular_ratio_bottom) < 0)
        return 1;
    if (std::fprintf(f, " %d\n", m.section_type) < 0) return 1;
    if (std::fprintf(f, " %lf %lf %lf %lf %lf %lf\n", m.h, m.b, m.h_o, m.b_o, m.h_u, m.b_u) < 0)
        return 1;
    if (std::fprintf(f, " %lf %lf %lf %d", m.e_o, m.e_u, m.l_A, m.round_edges) < 0) return 1;
    if (std::fprintf(f, " %lf %lf", m.axis_distance[CHORD_UPPER][FACE_BOTTOM],
                     m.axis_distance[CHORD_LOWER][FACE_BOTTOM]) < 0)
        return 1;
    if (std::fprintf(f, " %lf %lf", m.axis_distance[CHORD_UPPER][FACE_TOP],
                     m.axis_distance[CHORD_LOWER][FACE_TOP]) < 0)
        return 1;
    std::fputc('\n', f);
    if (std::fprintf(f, " %d %lf %d %d %lf %lf %d\n", m.method, m.shear_share,
                     m.moment_zero_point, m.strut_angle, m.A_so_0, m.A_su_0,
                     m.tension_chord_no_min_shear) < 0)
        return 1;
    // Bottom faces with the left side, then top faces with the right side.
    for (int k : {0, 1}) {
        // A count beyond the arrays never reaches the file: the reader would refuse it.
        int upper = r.layer_count[CHORD_UPPER][k], lower = r.layer_count[CHORD_LOWER][k];
        upper = upper < 0 ? 0 : upper > CHORD_LAYERS_MAX ? CHORD_LAYERS_MAX : upper;
        lower = lower < 0 ? 0 : lower > CHORD_LAYERS_MAX ? CHORD_LAYERS_MAX : lower;
        if (std::fprintf(f, " %d %d\n", upper, lower) < 0) return 1;
        if (write_layers(f, m, CHORD_UPPER, k, upper) != 0) return 1;
        if (write_layers(f, m, CHORD_LOWER, k, lower) != 0) return 1;
        if (std::fprintf(f, " %d %d %d %lf %lf %lf %lf", r.hanger_size[k], r.hanger_legs[k],
                         r.hanger_count[k], r.hanger_spacing[k], k == 0 ? r.c_vu : r.c_vo,
                         r.layer_distance[CHORD_UPPER][k], r.layer_distance[CHORD_LOWER][k]) < 0)
            return 1;
        if (std::fprintf(f, " %lf", r.hanger_width[k]) < 0) return 1;
        if (std::fprintf(f, " %lf %lf\n", m.anchorage_length[CHORD_UPPER][k],
                         m.anchorage_length[CHORD_LOWER][k]) < 0)
            return 1;
    }
    if (std::fprintf(f, " %d %d %d %d %lf %lf %lf %lf", r.chord[CHORD_UPPER].stirrup_size,
                     r.chord[CHORD_UPPER].stirrup_legs, r.chord[CHORD_LOWER].stirrup_size,
                     r.chord[CHORD_LOWER].stirrup_legs, r.stirrup_spacing[CHORD_UPPER],
                     r.stirrup_spacing[CHORD_LOWER], r.c_vr, r.c_vi) < 0)
        return 1;
    if (std::fprintf(f, " %lf %lf", r.slab_stirrup_spacing[CHORD_UPPER],
                     r.slab_stirrup_spacing[CHORD_LOWER]) < 0)
        return 1;
    if (std::fprintf(f, " %d\n", r.bond_conditions) < 0) return 1;
    if (Write_Print_Options(f, &m.print) != 0) return 1;
    if (Write_Load_Combinations(f, model) != 0) return 1;
    return 0;
}

const char *Position_Input_Problem(void) { return read_problem.empty() ? nullptr : read_problem.c_str(); }

int Read_Position_Input(FILE *f, OpeningModel *model) {
    read_problem.clear();
    if (model == nullptr) return INPUT_READ_ERROR;
    Clear_Model(model);
    if (f == nullptr) return INPUT_READ_ERROR;
    OpeningModel &m = *model;
    ChosenReinforcement &r = m.reinf;
    int v = 0;
    if (std::fscanf(f, "%d", &v) != 1) return INPUT_READ_ERROR;
    if (v < 0) {
        // A position the environment has just created.
        Set_Model_Defaults(model);
        silent_design(model);
        return INPUT_READ_NEW;
    }
    if (!Check_Input_Version(v, INPUT_FILE_VERSION)) return INPUT_READ_ERROR;

    const bool old_file = v <= 3;
    auto failed = [&]() {
        if (old_file) silent_design(model);
        return INPUT_READ_ERROR;
    };

    Tokens t{f};
    t(m.design_code)(m.online).in(m.situation, 0, SITUATION_USER_FACTORS)(m.choose_reinforcement);
    if (!t.ok) return failed();
    if (Read_Safety_Factors(f, &m.safety) != 0) return failed();
    t(m.durability);
    t.in(m.corrosion_bottom, 0, EXPOSURE_ROW_COUNT - 1)
        .in(m.attack_bottom, 0, ATTACK_CLASS_COUNT - 1)(m.exposure_extra_bottom);
    t.in(m.corrosion_top, 0, EXPOSURE_ROW_COUNT - 1)
        .in(m.attack_top, 0, ATTACK_CLASS_COUNT - 1)(m.exposure_extra_top);
    t.in(m.concrete_class, 0, CONCRETE_CLASS_USER);
    t(m.fck)(m.eps_c2)(m.eps_cu2)(m.n)(m.fctm)(m.fcm)(m.Ecm)(m.density)(m.eps_c1)(m.eps_cu1)(
        m.eps_c3)(m.eps_cu3);
    t.in(m.steel_type_top, 0, STEEL_TYPE_USER);
    t(m.fyk_top)(m.ftk_top)(m.eps_ud_top)(m.Es_top)(m.modular_ratio_top);
    t.in(m.steel_type_bottom, 0, STEEL_TYPE_USER);
    t(m.fyk_bottom)(m.ftk_bottom)(m.eps_ud_bottom)(m.Es_bottom)(m.modular_ratio_bottom);
    t.in(m.section_type, SECTION_RECTANGLE, SECTION_DOUBLE_T);
    t(m.h)(m.b)(m.h_o)(m.b_o)(m.h_u)(m.b_u);
    t(m.e_o)(m.e_u)(m.l_A);
    if (v < 2) t.skip_real();        // a value of the first format, no longer used
    else if (v >= 6) t(m.round_edges);
    t(m.axis_distance[CHORD_UPPER][FACE_BOTTOM])(m.axis_distance[CHORD_LOWER][FACE_BOTTOM]);
    t(m.axis_distance[CHORD_UPPER][FACE_TOP])(m.axis_distance[CHORD_LOWER][FACE_TOP]);
    t.in(m.method, 0, METHOD_COUNT - 1)(m.shear_share)(m.moment_zero_point)(
        m.strut_angle)(m.A_so_0)(m.A_su_0);
    if (v >= 3) t(m.tension_chord_no_min_shear);
    if (!t.ok) return failed();

    for (int k : {0, 1}) {
        // A layer count beyond the arrays, and counts of bars, legs and hangers beyond what a
        // beam can have, are a damaged file.
        t.in(r.layer_count[CHORD_UPPER][k], 0, CHORD_LAYERS_MAX)
            .in(r.layer_count[CHORD_LOWER][k], 0, CHORD_LAYERS_MAX);
        if (!t.ok || !read_layers(t, m, CHORD_UPPER, k) || !read_layers(t, m, CHORD_LOWER, k))
            return failed();
        double &cover = k == 0 ? r.c_vu : r.c_vo;
        t(r.hanger_size[k]).in(r.hanger_legs[k], 0, MODEL_LEGS_MAX).in(r.hanger_count[k], 0,
                                                                       MODEL_HANGERS_MAX);
        t(r.hanger_spacing[k])(cover)(
            r.layer_distance[CHORD_UPPER][k])(r.layer_distance[CHORD_LOWER][k]);
        if (v >= 1) t(r.hanger_width[k]);
        else r.hanger_width[k] = 20.0;
        if (v >= 4) t(m.anchorage_length[CHORD_UPPER][k])(m.anchorage_length[CHORD_LOWER][k]);
        if (!t.ok) return failed();
    }
    t(r.chord[CHORD_UPPER].stirrup_size).in(r.chord[CHORD_UPPER].stirrup_legs, 0, MODEL_LEGS_MAX);
    t(r.chord[CHORD_LOWER].stirrup_size).in(r.chord[CHORD_LOWER].stirrup_legs, 0, MODEL_LEGS_MAX);
    t(r.stirrup_spacing[CHORD_UPPER])(r.stirrup_spacing[CHORD_LOWER])(r.c_vr)(r.c_vi);
    if (v >= 1) {
        t(r.slab_stirrup_spacing[CHORD_UPPER])(r.slab_stirrup_spacing[CHORD_LOWER]);
    } else {
        r.slab_stirrup_spacing[CHORD_UPPER] = r.slab_stirrup_spacing[CHORD_LOWER] = 20.0;
    }
    if (v >= 5) t.in(r.bond_conditions, 0, 2);
    if (!t.ok) return failed();

    if (Read_Print_Options(f, &m.print) != 0) return failed();
    const int loads = Read_Load_Combinations(f, model);
    // The results follow the combinations read, even when their record broke off.
    Alloc_Results(model);
    if (old_file) silent_design(model);
    if (loads != 0) {
        if (const int count = Refused_Load_Count())
            read_problem = std::to_string(count) + " Lastkombinationen, das Programm fasst bis zu " +
                           std::to_string(LC_MAX_COMBINATIONS);
        return INPUT_READ_ERROR;
    }
    Check_Model(model, nullptr, 0, 0);
    return INPUT_READ_OK;
}

int Save_Position_Input(OpeningModel *model) {
    const char *path = Position_Path(Position_File_Names()->input_suffix);
    const std::string target = path != nullptr ? path : "";
    if (model != nullptr && !target.empty() && safe_write(target, model) == SAFE_WRITTEN)
        return 0;
    std::printf("Eingabedatei %s kann nicht gespeichert werden\n",
                target.empty() ? Get_Position_Base_Path() : target.c_str());
    Show_Write_Error();
    return 1;
}

int Export_Position_Input(OpeningModel *model) {
    std::string path;
    if (!exchange_path(path)) {
        PrintMessage("Die Daten können nicht exportiert werden!"_cp);
        return 1;
    }
    const int result = safe_write(path, model);
    if (result == SAFE_NOT_OPENED) {
        PrintMessage("Fehler bei der Dateiöffnung\nDie Daten können nicht exportiert werden!"_cp);
        return 1;
    }
    if (result != SAFE_WRITTEN) {
        // A failed write is never reported as an export; the previous exchange file stands.
        PrintMessage("Die Daten können nicht exportiert werden!"_cp);
        return 1;
    }
    PrintMessage("Die Daten wurden erfolgreich exportiert."_cp);
    return 0;
}

int Import_Position_Input(OpeningModel *model) {
    std::string path;
    if (!exchange_path(path)) {
        PrintMessage("Die Daten können nicht importiert werden!"_cp);
        return 2;
    }
    FILE *f = Plat_Fopen(path.c_str(), "r");
    if (f == nullptr) {
        PrintMessage("Fehler bei der Dateiöffnung\nDie Daten können nicht importiert werden!"_cp);
        return 2;
    }
    Set_Input_Import_Switch(1);
    int result = Read_Position_Input(f, model);
    if (result == INPUT_READ_ERROR) {
        Init_Message();
        Set_Message_Title("Lesefehler");
        Fill_Message("Die Daten können nicht gelesen werden!"_cp);
        if (const char *problem = Position_Input_Problem()) Fill_Message(problem);
        Fill_Message("Der Datenzustand wird auf");
        Fill_Message("voreingestellte Werte gesetzt!");
        Draw_Message();
        Set_Model_Defaults(model);
    } else {
        result = 0;  // a new position counts as imported
        Check_Model(model, nullptr, 0, 0);
        PrintMessage("Die Daten wurden erfolgreich importiert."_cp);
    }
    read_annex_block(f);
    std::fclose(f);
    return result;
}
