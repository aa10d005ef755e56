// The position's input values in the order of the input file, and the loops over them: the writer,
// the reader with the defaults of older format versions, a new position's values and the model
// check's bounds.
#include "beton_ec2/aussparung/position_fields.h"

#include <cmath>
#include <cstring>

#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "beton_ec2/print_options.h"
#include "zqhost/cp850.h"

// The model check's lines for a count or a length beyond its bound.
struct BoundReport {
    void (*bad)(void *context, const char *line);
    void *context;
    int beyond = 0;
    void length(const char *field, double v) {
        if (std::isfinite(v) && std::fabs(v) <= MODEL_LENGTH_MAX_CM) return;
        char line[200];
        std::snprintf(line, sizeof line, "Eingabe: %s = %g cm außerhalb von ±%.0f cm"_cp, field, v,
                      MODEL_LENGTH_MAX_CM);
        ++beyond;
        bad(context, line);
    }
    void count(const char *field, int v, int max) {
        if (v >= 0 && v <= max) return;
        char line[200];
        std::snprintf(line, sizeof line, "Eingabe: %s = %d außerhalb von 0 bis %d"_cp, field, v, max);
        ++beyond;
        bad(context, line);
    }
};

namespace {

// Where a row's value lives; k is the pass of the two faces' rows (0 bottom/left, 1 top/right).
#define INT_AT(expr) [](OpeningModel &m, int k) -> int * { (void)k; return &(expr); }
#define REAL_AT(expr) [](OpeningModel &m, int k) -> double * { (void)k; return &(expr); }

// A row, made one property at a time so that each row of the table reads as one line.
struct Row : PositionField {
    constexpr Row at_line_end() const { Row r = *this; r.line_end = true; return r; }
    constexpr Row in_list(int lo_, int hi_) const { return bounded(BOUND_INDEX, lo_, hi_); }
    constexpr Row count(int hi_) const { return bounded(BOUND_COUNT, 0, hi_); }
    constexpr Row length() const {
        return bounded(BOUND_LENGTH, 0, 0).within(-MODEL_LENGTH_MAX_CM, MODEL_LENGTH_MAX_CM);
    }
    constexpr Row within(double min_, double max_) const {
        Row r = *this;
        r.min = min_;
        r.max = max_;
        return r;
    }
    // The values of a material of the user's own (a table's are derived by the model check).
    constexpr Row strength() const { return within(0.0, MODEL_STRENGTH_MAX); }
    constexpr Row modulus() const { return within(0.0, MODEL_MODULUS_MAX); }
    constexpr Row strain() const { return within(-MODEL_STRAIN_MAX, MODEL_STRAIN_MAX); }
    constexpr Row checked(void (*check_)(OpeningModel &, int, BoundReport &)) const {
        Row r = *this;
        r.check = check_;
        return r;
    }
    constexpr Row clamped() const { Row r = *this; r.clamp_on_write = true; return r; }
    constexpr Row since_version(int v, double before_ = 0.0) const {
        Row r = *this;
        r.since = v;
        r.before = before_;
        return r;
    }
    constexpr Row initially(double k0) const { return initially(k0, k0); }
    constexpr Row initially(double k0, double k1) const {
        Row r = *this;
        r.initial[0] = k0;
        r.initial[1] = k1;
        return r;
    }
    constexpr Row named(const char *k0, const char *k1 = nullptr) const {
        Row r = *this;
        r.name[0] = k0;
        r.name[1] = k1;
        return r;
    }
    constexpr Row sheet(const char *symbol_, const char *index_, const char *unit_ = "cm",
                        const char *format_ = "%6.1f") const {
        Row r = *this;
        r.symbol = symbol_;
        r.index = index_;
        r.unit = unit_;
        r.format = format_;
        return r;
    }
    constexpr Row bounded(PositionFieldBound b, int lo_, int hi_) const {
        Row r = *this;
        r.bound = b;
        r.lo = lo_;
        r.hi = hi_;
        return r;
    }
};

constexpr Row Int(int *(*at)(OpeningModel &, int)) {
    Row r{};
    r.kind = FIELD_INT;
    r.int_at = at;
    return r;
}
constexpr Row Real(double *(*at)(OpeningModel &, int)) {
    Row r{};
    r.kind = FIELD_REAL;
    r.real_at = at;
    return r;
}
constexpr Row Block(int (*write)(FILE *, OpeningModel &, int), int (*read)(FILE *, OpeningModel &, int),
                    void (*init)(OpeningModel &) = nullptr) {
    Row r{};
    r.kind = FIELD_BLOCK;
    r.write = write;
    r.read = read;
    r.init = init;
    return r;
}
constexpr Row Mark(PositionFieldKind kind) {
    Row r{};
    r.kind = kind;
    return r;
}
constexpr Row Retired(int until) {
    Row r{};
    r.kind = FIELD_RETIRED_REAL;
    r.until = until;
    return r;
}

// ---- Records of their own -------------------------------------------------------------------

int write_safety(FILE *f, OpeningModel &m, int) { return Write_Safety_Factors(f, &m.safety); }
int read_safety(FILE *f, OpeningModel &m, int) { return Read_Safety_Factors(f, &m.safety); }
void init_safety(OpeningModel &m) { Init_Safety_Factors(&m.safety); }

int write_print(FILE *f, OpeningModel &m, int) { return Write_Print_Options(f, &m.print); }
int read_print(FILE *f, OpeningModel &m, int) { return Read_Print_Options(f, &m.print); }

// The layers of a face as the file gives them, the upper chord's then the lower's: bars, bar
// size, spacing; as many as the counts of the row before say.
int layer_count_on_file(const OpeningModel &m, int chord, int face) {
    const int n = m.reinf.layer_count[chord][face];
    return n < 0 ? 0 : n > CHORD_LAYERS_MAX ? CHORD_LAYERS_MAX : n;
}

int write_layers(FILE *f, OpeningModel &m, int face) {
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        const ChordBars &c = m.reinf.chord[chord];
        for (int j = 0; j < layer_count_on_file(m, chord, face); ++j)
            if (std::fprintf(f, " %d %d %lf\n", c.bars[face][j], c.bar_size[face][j],
                             m.reinf.layer_spacing[chord][face][j]) < 0)
                return 1;
    }
    return 0;
}

int read_layers(FILE *f, OpeningModel &m, int face) {
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        ChordBars &c = m.reinf.chord[chord];
        for (int j = 0; j < m.reinf.layer_count[chord][face]; ++j) {
            int &bars = c.bars[face][j];
            double &spacing = m.reinf.layer_spacing[chord][face][j];
            if (std::fscanf(f, "%d", &bars) != 1 || bars < 0 || bars > MODEL_BARS_PER_LAYER_MAX)
                return 1;
            if (std::fscanf(f, "%d", &c.bar_size[face][j]) != 1) return 1;
            if (std::fscanf(f, "%lf", &spacing) != 1 || !(std::fabs(spacing) <= MODEL_LENGTH_MAX_CM)) return 1;
        }
    }
    return 0;
}

// The bars of each layer of a face and their spacing.
void check_layers(OpeningModel &m, int face, BoundReport &report) {
    static const char *const kChord[2] = {"Obergurt", "Untergurt"};
    static const char *const kFace[2] = {"unten", "oben"};
    char name[80];
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        const int layers = m.reinf.layer_count[chord][face];
        for (int j = 0; j < layers && j < CHORD_LAYERS_MAX; ++j) {
            std::snprintf(name, sizeof name, "Stäbe %s %s Lage %d"_cp, kChord[chord], kFace[face], j + 1);
            report.count(name, m.reinf.chord[chord].bars[face][j], MODEL_BARS_PER_LAYER_MAX);
            std::snprintf(name, sizeof name, "Stababstand %s %s Lage %d", kChord[chord], kFace[face], j + 1);
            report.length(name, m.reinf.layer_spacing[chord][face][j]);
        }
    }
}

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

void init_layers(OpeningModel &m) {
    for (const DefaultLayer &l : kDefaultLayers) {
        m.reinf.chord[l.chord].bars[l.face][l.layer] = l.bars;
        m.reinf.chord[l.chord].bar_size[l.face][l.layer] = l.size;
        m.reinf.layer_spacing[l.chord][l.face][l.layer] = l.spacing;
    }
}

// ---- The rows ---------------------------------------------------------------------------------

const Row kRows[] = {
    Int(INT_AT(m.design_code)).initially(DESIGN_CODE_BUILDINGS),
    Int(INT_AT(m.online)).initially(1),
    Int(INT_AT(m.situation)).in_list(SITUATION_FUNDAMENTAL, SITUATION_USER_FACTORS),
    Int(INT_AT(m.choose_reinforcement)).initially(1).at_line_end(),
    Block(write_safety, read_safety, init_safety),
    Int(INT_AT(m.durability)).initially(1),
    Int(INT_AT(m.corrosion_bottom)).in_list(0, EXPOSURE_ROW_COUNT - 1).initially(2),  // XC1
    Int(INT_AT(m.attack_bottom)).in_list(0, ATTACK_CLASS_COUNT - 1),
    Int(INT_AT(m.exposure_extra_bottom)),
    Int(INT_AT(m.corrosion_top)).in_list(0, EXPOSURE_ROW_COUNT - 1).initially(1),  // X0
    Int(INT_AT(m.attack_top)).in_list(0, ATTACK_CLASS_COUNT - 1),
    Int(INT_AT(m.exposure_extra_top)).at_line_end(),

    Int(INT_AT(m.concrete_class)).in_list(0, CONCRETE_CLASS_USER).initially(9).at_line_end(),  // C30/37
    Real(REAL_AT(m.fck)).strength(),
    Real(REAL_AT(m.eps_c2)).strain(),
    Real(REAL_AT(m.eps_cu2)).strain(),
    Real(REAL_AT(m.n)).within(0.0, MODEL_EXPONENT_MAX),
    Real(REAL_AT(m.fctm)).strength(),
    Real(REAL_AT(m.fcm)).strength(),
    Real(REAL_AT(m.Ecm)).modulus(),
    Real(REAL_AT(m.density)).within(0.0, MODEL_DENSITY_MAX).initially(2200.0),
    Real(REAL_AT(m.eps_c1)).strain(),
    Real(REAL_AT(m.eps_cu1)).strain(),
    Real(REAL_AT(m.eps_c3)).strain(),
    Real(REAL_AT(m.eps_cu3)).strain().at_line_end(),
    Int(INT_AT(m.steel_type_top)).in_list(0, STEEL_TYPE_USER).initially(3),  // B500A
    Real(REAL_AT(m.fyk_top)).strength(),
    Real(REAL_AT(m.ftk_top)).strength(),
    Real(REAL_AT(m.eps_ud_top)).strain(),
    Real(REAL_AT(m.Es_top)).modulus(),
    Real(REAL_AT(m.modular_ratio_top)).within(0.0, MODEL_MODULAR_RATIO_MAX).initially(10.0).at_line_end(),
    Int(INT_AT(m.steel_type_bottom)).in_list(0, STEEL_TYPE_USER).initially(3),
    Real(REAL_AT(m.fyk_bottom)).strength(),
    Real(REAL_AT(m.ftk_bottom)).strength(),
    Real(REAL_AT(m.eps_ud_bottom)).strain(),
    Real(REAL_AT(m.Es_bottom)).modulus(),
    Real(REAL_AT(m.modular_ratio_bottom)).within(0.0, MODEL_MODULAR_RATIO_MAX).initially(10.0).at_line_end(),

    Int(INT_AT(m.section_type)).in_list(SECTION_RECTANGLE, SECTION_DOUBLE_T).initially(SECTION_T_BEAM).at_line_end(),
    Real(REAL_AT(m.h)).length().initially(80.0).sheet("h", ""),
    Real(REAL_AT(m.b)).length().initially(30.0).sheet("b", ""),
    Real(REAL_AT(m.h_o)).length().initially(20.0).sheet("h", "o"),
    Real(REAL_AT(m.b_o)).length().initially(120.0).sheet("b", "o"),
    Real(REAL_AT(m.h_u)).length().initially(30.0).sheet("h", "u"),
    Real(REAL_AT(m.b_u)).length().initially(70.0).sheet("b", "u").at_line_end(),
    Real(REAL_AT(m.e_o)).length().initially(25.0).sheet("e", "o"),
    Real(REAL_AT(m.e_u)).length().initially(35.0).sheet("e", "u"),
    Real(REAL_AT(m.l_A)).length().initially(60.0).sheet("l", "A"),
    Retired(1),
    Int(INT_AT(m.round_edges)).since_version(6),
    Real(REAL_AT(m.axis_distance[CHORD_UPPER][FACE_BOTTOM])).length().initially(3.5).sheet("d", "u,o"),
    Real(REAL_AT(m.axis_distance[CHORD_LOWER][FACE_BOTTOM])).length().initially(6.0).sheet("d", "u,u"),
    Real(REAL_AT(m.axis_distance[CHORD_UPPER][FACE_TOP])).length().initially(5.0).sheet("d", "o,o"),
    Real(REAL_AT(m.axis_distance[CHORD_LOWER][FACE_TOP])).length().initially(3.0).sheet("d", "o,u").at_line_end(),
    Int(INT_AT(m.method)).in_list(0, METHOD_COUNT - 1).initially(METHOD_HEFT_599),
    Real(REAL_AT(m.shear_share)).within(0.0, 1.0),  // a fraction of V; 0: from the chords' stiffnesses
    Int(INT_AT(m.moment_zero_point)).initially(1),
    Int(INT_AT(m.strut_angle)),
    Real(REAL_AT(m.A_so_0)).within(0.0, MODEL_AREA_MAX_CM2),
    Real(REAL_AT(m.A_su_0)).within(0.0, MODEL_AREA_MAX_CM2),
    Int(INT_AT(m.tension_chord_no_min_shear)).since_version(3).at_line_end(),

    // The bottom faces with the left side of the opening, then the top faces with the right side.
    Mark(FIELD_FACES_BEGIN),
    Int(INT_AT(m.reinf.layer_count[CHORD_UPPER][k])).in_list(0, CHORD_LAYERS_MAX).clamped().initially(1, 2),
    Int(INT_AT(m.reinf.layer_count[CHORD_LOWER][k])).in_list(0, CHORD_LAYERS_MAX).clamped().initially(2, 1)
        .at_line_end(),
    Block([](FILE *f, OpeningModel &m, int k) { return write_layers(f, m, k); },
          [](FILE *f, OpeningModel &m, int k) { return read_layers(f, m, k); }, init_layers)
        .checked(check_layers),
    Int(INT_AT(m.reinf.hanger_size[k])).initially(4),
    Int(INT_AT(m.reinf.hanger_legs[k])).count(MODEL_LEGS_MAX).initially(2)
        .named("Aufhängeschenkel links"_cp, "Aufhängeschenkel rechts"_cp),
    Int(INT_AT(m.reinf.hanger_count[k])).count(MODEL_HANGERS_MAX).initially(5, 3)
        .named("Aufhängebügel links"_cp, "Aufhängebügel rechts"_cp),
    Real(REAL_AT(m.reinf.hanger_spacing[k])).length().initially(5.0)
        .named("Aufhängeabstand links"_cp, "Aufhängeabstand rechts"_cp),
    Real(REAL_AT(k == 0 ? m.reinf.c_vu : m.reinf.c_vo)).length().initially(2.0).named("c_vu", "c_vo"),
    Real(REAL_AT(m.reinf.layer_distance[CHORD_UPPER][k])).length()
        .named("Lagenabstand Obergurt unten", "Lagenabstand Obergurt oben"),
    Real(REAL_AT(m.reinf.layer_distance[CHORD_LOWER][k])).length()
        .named("Lagenabstand Untergurt unten", "Lagenabstand Untergurt oben"),
    Real(REAL_AT(m.reinf.hanger_width[k])).length().since_version(1, 20.0).initially(20.0)
        .named("Verteilungsbreite links", "Verteilungsbreite rechts"),
    Real(REAL_AT(m.anchorage_length[CHORD_UPPER][k])).length().since_version(4).initially(90.0, 85.0)
        .named("Verankerungslänge Obergurt links"_cp, "Verankerungslänge Obergurt rechts"_cp),
    Real(REAL_AT(m.anchorage_length[CHORD_LOWER][k])).length().since_version(4).initially(90.0, 85.0)
        .named("Verankerungslänge Untergurt links"_cp, "Verankerungslänge Untergurt rechts"_cp)
        .at_line_end(),
    Mark(FIELD_FACES_END),

    Int(INT_AT(m.reinf.chord[CHORD_UPPER].stirrup_size)).initially(4),
    Int(INT_AT(m.reinf.chord[CHORD_UPPER].stirrup_legs)).count(MODEL_LEGS_MAX).initially(2)
        .named("Bügelschenkel Obergurt"_cp),
    Int(INT_AT(m.reinf.chord[CHORD_LOWER].stirrup_size)).initially(0),
    Int(INT_AT(m.reinf.chord[CHORD_LOWER].stirrup_legs)).count(MODEL_LEGS_MAX).initially(2)
        .named("Bügelschenkel Untergurt"_cp),
    Real(REAL_AT(m.reinf.stirrup_spacing[CHORD_UPPER])).length().initially(15.0)
        .named("Bügelabstand Obergurt"_cp),
    Real(REAL_AT(m.reinf.stirrup_spacing[CHORD_LOWER])).length().initially(20.0)
        .named("Bügelabstand Untergurt"_cp),
    Real(REAL_AT(m.reinf.c_vr)).length().initially(2.0).sheet("c", "vr"),
    Real(REAL_AT(m.reinf.c_vi)).length().initially(1.5).sheet("c", "vi"),
    Real(REAL_AT(m.reinf.slab_stirrup_spacing[CHORD_UPPER])).length().since_version(1, 20.0).initially(20.0)
        .named("Bügelabstand quer Obergurt"_cp),
    Real(REAL_AT(m.reinf.slab_stirrup_spacing[CHORD_LOWER])).length().since_version(1, 20.0).initially(20.0)
        .named("Bügelabstand quer Untergurt"_cp),
    Int(INT_AT(m.reinf.bond_conditions)).in_list(0, 2).since_version(5).at_line_end(),
    Block(write_print, read_print),
};

#undef INT_AT
#undef REAL_AT

constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// Calls visit(row, k) for every value as the file holds them: the two faces' rows twice.
template <class Visit>
bool for_each_value(Visit visit) {
    for (int i = 0; i < kRowCount; ++i) {
        if (kRows[i].kind != FIELD_FACES_BEGIN) {
            if (!visit(kRows[i], 0)) return false;
            continue;
        }
        int end = i + 1;
        while (kRows[end].kind != FIELD_FACES_END) ++end;
        for (int k : {0, 1})
            for (int j = i + 1; j < end; ++j)
                if (!visit(kRows[j], k)) return false;
        i = end;
    }
    return true;
}

bool in_range(const PositionField &row, int v) {
    return (row.bound != BOUND_INDEX && row.bound != BOUND_COUNT) || (v >= row.lo && v <= row.hi);
}

}  // namespace

const PositionField *Position_Fields(int *count) {
    if (count != nullptr) *count = kRowCount;
    return kRows;
}

void Position_Field_Name(const PositionField &field, int k, char *buffer, int size) {
    if (size <= 0) return;
    const char *name = field.name[k == 1 && field.name[1] != nullptr ? 1 : 0];
    if (name != nullptr)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", name);
    else if (field.symbol != nullptr)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s%s%s", field.symbol,
                      field.index[0] != '\0' ? "_" : "", field.index);
    else
        buffer[0] = '\0';
}

const PositionField *Position_Field(const char *name) {
    if (name == nullptr) return nullptr;
    char buffer[80];
    for (const Row &row : kRows) {
        Position_Field_Name(row, 0, buffer, sizeof buffer);
        if (buffer[0] != '\0' && std::strcmp(buffer, name) == 0) return &row;
    }
    return nullptr;
}

int Write_Position_Fields(FILE *f, OpeningModel &m, int version) {
    // Whether the line being written holds a value. A value the format of that version does not
    // carry is left out; the line it ends still ends where it holds other values (the older format
    // ended it there too), not where the value stood on a line of its own. A record ends its own
    // lines.
    bool line_open = false;
    const bool written = for_each_value([&](const PositionField &row, int k) {
        int printed = 0;
        const bool carried = version >= row.since;
        switch (row.kind) {
        case FIELD_INT: {
            if (!carried) break;
            int v = *row.int_at(m, k);
            if (row.clamp_on_write) v = v < row.lo ? row.lo : v > row.hi ? row.hi : v;
            printed = std::fprintf(f, " %d", v);
            break;
        }
        case FIELD_REAL:
            if (carried) printed = std::fprintf(f, " %lf", *row.real_at(m, k));
            break;
        case FIELD_RETIRED_REAL:
            // The formats that still carry it get a place holder: nothing keeps the value read.
            if (version <= row.until) printed = std::fprintf(f, " %lf", row.before);
            break;
        case FIELD_BLOCK: printed = row.write(f, m, k) == 0 ? 0 : -1; break;
        default: break;
        }
        if (printed < 0) return false;
        if (printed > 0) line_open = true;
        if (row.kind == FIELD_BLOCK) line_open = false;
        if (!row.line_end || !line_open) return true;
        line_open = false;
        return std::fputc('\n', f) != EOF;
    });
    return written ? 0 : 1;
}

int Read_Position_Fields(FILE *f, OpeningModel &m, int version) {
    const bool read = for_each_value([&](const PositionField &row, int k) {
        switch (row.kind) {
        case FIELD_INT: {
            int &v = *row.int_at(m, k);
            if (version < row.since) {
                v = static_cast<int>(row.before);
                return true;
            }
            return std::fscanf(f, "%d", &v) == 1 && in_range(row, v);
        }
        case FIELD_REAL: {
            double &v = *row.real_at(m, k);
            if (version < row.since) {
                v = row.before;
                return true;
            }
            // A number outside its range (one that is not finite among them) is as unreadable as
            // one that is not a number: the design would run away with it.
            return std::fscanf(f, "%lf", &v) == 1 && v >= row.min && v <= row.max;
        }
        case FIELD_RETIRED_REAL: {
            double unused = 0.0;
            return version > row.until || (std::fscanf(f, "%lf", &unused) == 1 && std::isfinite(unused));
        }
        case FIELD_BLOCK: return row.read(f, m, k) == 0;
        default: return true;
        }
    });
    return read ? 0 : 1;
}

void Init_Position_Fields(OpeningModel &m) {
    for_each_value([&](const PositionField &row, int k) {
        if (row.kind == FIELD_INT) *row.int_at(m, k) = static_cast<int>(row.initial[k]);
        else if (row.kind == FIELD_REAL) *row.real_at(m, k) = row.initial[k];
        else if (row.kind == FIELD_BLOCK && row.init != nullptr) row.init(m);
        return true;
    });
}

int Check_Position_Field_Bounds(OpeningModel &m, void (*bad)(void *context, const char *line),
                                void *context) {
    BoundReport report{bad, context};
    char name[80];
    for_each_value([&](const PositionField &row, int k) {
        if (row.check != nullptr) {
            row.check(m, k, report);
            return true;
        }
        Position_Field_Name(row, k, name, sizeof name);
        if (row.bound == BOUND_COUNT) report.count(name, *row.int_at(m, k), row.hi);
        else if (row.bound == BOUND_LENGTH) report.length(name, *row.real_at(m, k));
        return true;
    });
    return report.beyond;
}
