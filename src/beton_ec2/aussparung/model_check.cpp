// Model check of the position: the material values of the concrete class and the steel type (a
// user's own material as given; the bottom bars take the top bars' steel), the partial safety
// factors of the design situation from the annex set, the rules a concrete bridge adds (no
// high-strength concrete, no steel of normal ductility), the moment zero point a method fixes, every
// count and length within what a beam can have, the geometry rules of the section types with the
// dimensions they took instead (kept for the sheet), the gross section, what the chosen bars give
// (bar widths, spacings or counts, provided areas, required covers, axis distances, anchorage
// lengths), and the durability check of the faces (minimum strength class, nominal cover). Every
// input error that forbids a design is collected in one run.
#include "beton_ec2/aussparung/model_check.h"

#include <algorithm>
#include <cmath>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_layers.h"
#include "beton_ec2/aussparung/cover.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/position_fields.h"
#include "material/bar_diameters.h"
#include "material/concrete_grades.h"
#include "material/plane_geometry.h"
#include "material/steel_grades.h"
#include "mechanics/creep_shrinkage.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr double kGiven = 0.01;           // a spacing or width above this is given (cm)
constexpr double kHighStrengthFck = 54.999;  // f_ck of C55/67 and above (N/mm²)
constexpr double kMinClearHeight = 0.001;   // an opening lower than this has no clear height
constexpr double kFlangeFactor = 1.1;       // a flange is at least 1.1 times the web wide

// Density limits of lightweight concrete of the table classes (EN 1992-1-1 11.1.1: 800 to
// 2200 kg/m³ is the range the lightweight rules cover).
constexpr double kNormalDensity = 2200.0;
constexpr double kLightweightMinDensity = 800.0;

struct Reporter {
    FILE *stream;
    std::vector<std::string> *kept;  // the error lines, when they are kept instead of written
    int messages;
    int errors = 0;
    void error(const char *line, const char *note) {
        ++errors;
        if (kept != nullptr) kept->emplace_back(line);
        Oli_Error_Line(stream, line);
        if (messages) PrintMessage(note);
    }
};

// Every count and length of the input within what a beam can have; each field beyond its bound
// gets its own error line. False when any is beyond: the derived values are then not computed,
// since they would run away with such a value.
bool within_bounds(OpeningModel &m, Reporter &report) {
    auto bad = [](void *context, const char *line) { static_cast<Reporter *>(context)->error(line, line); };
    return Check_Position_Field_Bounds(m, bad, &report) == 0;
}

bool has_flanges(int type) {
    return type == SECTION_T_BEAM || type == SECTION_UPSTAND || type == SECTION_DOUBLE_T;
}

double bar_cm(int size) { return Bar_Diameter_cm(static_cast<unsigned>(size), 0.0); }

void derive_concrete(OpeningModel &m) {
    int lw = 0;
    const int idx = Concrete_Class_Table_Index(m.concrete_class, &lw, m.density);
    m.lightweight = lw;
    if (m.concrete_class >= CONCRETE_CLASS_USER) return;  // "frei": the user's values stand
    if (!lw) m.density = kNormalDensity;
    else m.density = std::clamp(m.density, kLightweightMinDensity, kNormalDensity);
    const MaterialCodeType code = m.design_code;
    m.fck = Concrete_Fck(code, idx);
    m.eps_c1 = Concrete_Eps_c1(code, idx, m.fck, m.density, &m.eps_cu1);
    m.eps_c2 = Concrete_Eps_c2(code, idx, m.fck, m.density, &m.eps_cu2);
    m.eps_c3 = Concrete_Eps_c3(code, idx, m.fck, m.density, &m.eps_cu3);
    m.n = Concrete_Exponent_n(code, idx, m.fck);
    m.fctm = Concrete_Fctm(code, idx, m.fck, m.density, m.fctm);
    m.Ecm = Concrete_Ecm(code, idx, m.fck, m.density, nullptr);
    m.fcm = Concrete_Fcm(code, m.fck, m.density);
}

void derive_steel(OpeningModel &m) {
    if (m.steel_type_top < STEEL_TYPE_USER) {
        const int idx = Steel_Class_Table_Index(m.steel_type_top);
        m.fyk_top = Steel_Fyk(idx);
        m.ftk_top = Steel_Ftk_Euk(idx, m.fyk_top, &m.eps_ud_top);
        m.Es_top = Steel_Es(idx);
    }
    if (m.steel_type_bottom < STEEL_TYPE_USER) {
        const int idx = Steel_Class_Table_Index(m.steel_type_bottom);
        m.fyk_bottom = Steel_Fyk(idx);
        m.ftk_bottom = Steel_Ftk_Euk(idx, m.fyk_bottom, &m.eps_ud_bottom);
    }
    // The position has one steel: the bottom bars take the top bars' type and values.
    m.steel_type_bottom = m.steel_type_top;
    m.fyk_bottom = m.fyk_top;
    m.ftk_bottom = m.ftk_top;
    m.eps_ud_bottom = m.eps_ud_top;
    m.Es_bottom = m.Es_top;
    m.modular_ratio_bottom = m.modular_ratio_top;
    m.fyd_bottom = m.fyd_top;
    m.ftd_bottom = m.ftd_top;
}

bool normal_ductility(int steel_type) {
    return steel_type >= 0 && steel_type < STEEL_TYPE_USER &&
           Steel_High_Ductility(static_cast<unsigned>(Steel_Class_Table_Index(steel_type))) == 0.0;
}

void keep_safety_factors(OpeningModel &m) { m.safety = Position_Safety_Factors(&m); }

std::vector<GeometryCorrection> corrections;

double &geometry_value(OpeningModel &m, int field) {
    switch (field) {
        case GEOMETRY_B_O: return m.b_o;
        case GEOMETRY_B_U: return m.b_u;
        case GEOMETRY_E_O: return m.e_o;
        case GEOMETRY_E_U: return m.e_u;
        default: return m.l_A;
    }
}

// Whether the section type shows the field on the sheet (a T beam keeps a bottom flange width too).
bool geometry_shown(int type, int field) {
    switch (field) {
        case GEOMETRY_B_O: return type == SECTION_T_BEAM || type == SECTION_DOUBLE_T;
        case GEOMETRY_B_U: return type == SECTION_UPSTAND || type == SECTION_DOUBLE_T;
        default: return true;
    }
}

// Sets the field to the value taken; a value that changes is a correction to say.
void take(OpeningModel &m, int field, double taken, double limit) {
    double &v = geometry_value(m, field);
    if (v == taken) return;
    const double given = v;
    v = taken;
    if (!geometry_shown(m.section_type, field)) return;
    std::erase_if(corrections, [&](const GeometryCorrection &c) { return c.field == field; });
    corrections.push_back({field, given, taken, limit});
}

void correct_geometry(OpeningModel &m, Reporter &report) {
    const int type = m.section_type;
    // A correction said before stands while its field holds the value it took.
    std::erase_if(corrections, [&](const GeometryCorrection &c) {
        return !geometry_shown(type, c.field) || geometry_value(m, c.field) != c.taken;
    });
    if (type == SECTION_SLAB) m.b = 100.0;
    if (has_flanges(type)) {
        // A flange is at least 1.1 times as wide as the web (both widths, whatever the type uses).
        const double least = kFlangeFactor * m.b;
        if (m.b_o < least) take(m, GEOMETRY_B_O, least, least);
        if (m.b_u < least) take(m, GEOMETRY_B_U, least, least);
    }
    // A chord is at least as deep as its flange: the opening cannot cut into the flange.
    if ((type == SECTION_T_BEAM || type == SECTION_DOUBLE_T) && m.e_o < m.h_o) take(m, GEOMETRY_E_O, m.h_o, m.h_o);
    if ((type == SECTION_UPSTAND || type == SECTION_DOUBLE_T) && m.e_u < m.h_u) take(m, GEOMETRY_E_U, m.h_u, m.h_u);
    m.h_A = m.h - (m.e_o + m.e_u);
    if (m.h_A < kMinClearHeight)
        report.error("Aussparung: lichte Höhe ¾ 0"_cp, "Aussparung: lichte Höhe ¾ 0"_cp);
    if (m.round_edges) {
        // Rounded side edges make the opening at least as long as it is high: a shorter one is round.
        const double c = has_flanges(type) ? 0.1 * m.b : 0.0;
        if (m.l_A < m.h_A + c) take(m, GEOMETRY_L_A, m.h_A, m.h_A + c);
    }
}

// Gross section as a closed polygon, x across, y downwards from the top edge.
void gross_section(OpeningModel &m) {
    const int type = m.section_type;
    const bool top_flange = type == SECTION_T_BEAM || type == SECTION_DOUBLE_T;
    const bool bottom_flange = type == SECTION_UPSTAND || type == SECTION_DOUBLE_T;
    const double mo = top_flange ? 0.5 * m.b_o : 0.0, t = top_flange ? m.h_o : 0.0;
    const double w = bottom_flange ? 0.5 * m.b_u : 0.0, z = bottom_flange ? m.h - m.h_u : m.h;
    const double half = 0.5 * m.b;
    const double x[12] = {mo, mo, half, half, w, w, -w, -w, -half, -half, -mo, -mo};
    const double y[12] = {0.0, t, t, z, z, m.h, m.h, z, z, t, t, 0.0};
    Polygon_Area_Centroid(12, x, y, &m.y_s, &m.z_s, &m.A_c, nullptr);
}

// A bar size outside the bar-diameter list gives no bar.
void clear_unlisted_size(int &size) {
    if (size < 0 || size >= Bar_Diameter_Count) size = 0;
}

// Layers of a face that count: at most the arrays hold, one for a slab strip.
int counted_layers(const OpeningModel &m, int chord, int face) {
    const int n = std::clamp(m.reinf.layer_count[chord][face], 0, int(CHORD_LAYERS_MAX));
    return m.section_type == SECTION_SLAB ? std::min(n, 1) : n;
}

// Provided stirrups of each chord (cm²/m, a slab's cm²/m²); a slab strip's legs follow its spacing
// across.
void provided_stirrups(OpeningModel &m) {
    ChosenReinforcement &r = m.reinf;
    for (int chord : {CHORD_LOWER, CHORD_UPPER}) {
        ChordBars &c = r.chord[chord];
        const double A = Circle_Area(bar_cm(c.stirrup_size));
        const double s = r.stirrup_spacing[chord];
        double a = 0.0;
        if (m.section_type == SECTION_SLAB) {
            const double s2 = r.slab_stirrup_spacing[chord];
            if (s > kGiven && s2 > kGiven) a = A * 10000.0 / (s * s2);  // cm²/m²
            if (c.stirrup_legs == 0 && s2 > kGiven) c.stirrup_legs = 2;
            if (s2 < kGiven) c.stirrup_legs = 0;
        } else if (s > kGiven) {
            a = c.stirrup_legs * 100.0 * A / s;  // cm²/m
        }
        m.provided[chord].stirrups = a;
    }
}

// The nominal covers (cm) a chord's concrete surfaces ask for its chosen bars.
struct ChordCovers {
    double outer, inner, side;
};

ChordCovers chord_covers(const OpeningModel &m, int chord, const EnclosingBars &around,
                         const EnclosingBars &toward_opening) {
    const ChordBars &c = m.reinf.chord[chord];
    const bool upper = chord == CHORD_UPPER;
    ChordCovers covers{0.0, 0.0, 0.0};
    // The outer face: its first layer inside the stirrups and hangers.
    const int outer = upper ? FACE_TOP : FACE_BOTTOM;
    const double dia_1 = counted_layers(m, chord, outer) > 0 ? bar_cm(c.bar_size[outer][0]) : 0.0;
    const int corrosion = upper ? m.corrosion_top : m.corrosion_bottom;
    const int attack = upper ? m.attack_top : m.attack_bottom;
    covers.outer =
        Concrete_Cover(corrosion, attack, dia_1, around.thickest, around.thinnest, 0.0, 0.0).result;
    // The faces toward the opening and the sides are concrete surfaces as the outer face is:
    // durability and bond ask the same cover of them (EN 1992-1-1 4.4.1). Their exposure is not
    // given apart; the opening and the sides take the more demanding of the two faces' classes (one
    // class for a beam).
    auto both_classes = [&](double dia_s, const EnclosingBars &e) {
        return std::max(
            Concrete_Cover(m.corrosion_top, m.attack_top, dia_s, e.thickest, e.thinnest, 0.0, 0.0).result,
            Concrete_Cover(m.corrosion_bottom, m.attack_bottom, dia_s, e.thickest, e.thinnest, 0.0, 0.0)
                .result);
    };
    // Toward the opening the first layer of the inner face lies in the chord's stirrups alone: the
    // hangers stand beside the opening, not along it.
    const int inner = upper ? FACE_BOTTOM : FACE_TOP;
    const double dia_inner = counted_layers(m, chord, inner) > 0 ? bar_cm(c.bar_size[inner][0]) : 0.0;
    covers.inner = both_classes(dia_inner, toward_opening);
    // At a side every layer of both faces ends at the stirrup leg, inside the stirrups and hangers;
    // a slab strip has no side face.
    if (m.section_type != SECTION_SLAB) {
        double dia_side = 0.0;
        for (int face : {FACE_BOTTOM, FACE_TOP})
            for (int j = 0; j < counted_layers(m, chord, face); ++j)
                if (c.bars[face][j] > 0) dia_side = std::max(dia_side, bar_cm(c.bar_size[face][j]));
        covers.side = both_classes(dia_side, around);
    }
    return covers;
}

// A chord's bars: the width for the bar axes, each layer's bar count (slab) or spacing (beam), the
// provided area and the axis distance of each face.
void chord_bars(OpeningModel &m, int chord, const EnclosingBars &around) {
    ChosenReinforcement &r = m.reinf;
    ChordBars &c = r.chord[chord];
    const bool upper = chord == CHORD_UPPER, slab = m.section_type == SECTION_SLAB;
    const int outer = upper ? FACE_TOP : FACE_BOTTOM;
    double dia_max = 0.0;
    for (int j = 0; j < counted_layers(m, chord, outer); ++j)
        dia_max = std::max(dia_max, bar_cm(c.bar_size[outer][j]));
    const double W = slab ? m.b : m.b - 2.0 * (around.thickest + r.c_vr) - dia_max;
    (upper ? m.bar_axis_width_upper : m.bar_axis_width_lower) = W;

    const NadEC2Params *nad = Get_NAD_EC2_Params();
    for (int face : {FACE_BOTTOM, FACE_TOP}) {
        double area = 0.0;
        for (int j = 0; j < counted_layers(m, chord, face); ++j) {
            const double A = Circle_Area(bar_cm(c.bar_size[face][j]));
            int &bars = c.bars[face][j];
            double &spacing = r.layer_spacing[chord][face][j];
            if (slab) {
                if (spacing > kGiven) {
                    bars = static_cast<int>(W / spacing - 0.01);
                    area += A * W / spacing;  // per metre of slab
                } else {
                    bars = 0;
                }
            } else {
                spacing = bars >= 2 ? W / (bars - 1) : bars == 1 ? W : 0.0;
                area += A * bars;
            }
        }
        m.provided[chord].bars[face] = area;
        m.chosen_axis_distance[chord][face] =
            std::max(m.chosen_axis_distance[chord][face],
                     Chord_Bar_Axis_Distance(&r, m.section_type, upper, face, nad));
    }
}

// Hanger reinforcement provided beside the opening, each side.
void provided_hangers(OpeningModel &m) {
    const ChosenReinforcement &r = m.reinf;
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        const double A = Circle_Area(bar_cm(r.hanger_size[side]));
        double a = 0.0;
        if (m.section_type == SECTION_SLAB) {
            if (r.hanger_spacing[side] > kGiven && r.hanger_width[side] > kGiven)
                a = r.hanger_count[side] * 100.0 * A / r.hanger_width[side];
        } else if (r.hanger_spacing[side] > kGiven) {
            a = r.hanger_legs[side] * r.hanger_count[side] * A;
        }
        m.provided_hanger[side] = a;
    }
}

// What the chosen bars give: provided areas, bar counts or spacings, the covers they ask and the
// axis distances they have.
void chosen_bars(OpeningModel &m) {
    ChosenReinforcement &r = m.reinf;
    for (ChordBars &c : r.chord) {
        for (auto &face : c.bar_size)
            for (int &size : face) clear_unlisted_size(size);
        clear_unlisted_size(c.stirrup_size);
    }
    for (int &size : r.hanger_size) clear_unlisted_size(size);

    // The bars around each chord's longitudinal bars: stirrups and hangers at the outer face and
    // the sides, the chord's stirrups alone at the face toward the opening. The thickest of the
    // first narrows the chord's bar width.
    EnclosingBars around[2], toward_opening[2];
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        around[chord] = Chord_Enclosing_Bars(&r, chord, true);
        toward_opening[chord] = Chord_Enclosing_Bars(&r, chord, false);
    }

    provided_stirrups(m);
    for (int chord : {CHORD_LOWER, CHORD_UPPER}) {  // the lower chord first
        const int outer = chord == CHORD_UPPER ? FACE_TOP : FACE_BOTTOM;
        m.provided[chord].bars[FACE_BOTTOM] = m.provided[chord].bars[FACE_TOP] = 0.0;
        m.chosen_axis_distance[chord][FACE_BOTTOM] = m.chosen_axis_distance[chord][FACE_TOP] = 0.0;
        for (int chord2 : {CHORD_UPPER, CHORD_LOWER})
            for (int face : {FACE_BOTTOM, FACE_TOP})
                m.compare_axis_distance[chord2][face] = m.axis_distance[chord2][face];
        const ChordCovers covers = m.durability ? chord_covers(m, chord, around[chord], toward_opening[chord])
                                                : ChordCovers{0.0, 0.0, 0.0};
        m.required_cover[outer] = covers.outer;
        m.required_cover_inner[chord] = covers.inner;
        m.required_cover_side[chord] = covers.side;
        chord_bars(m, chord, around[chord]);
    }
    provided_hangers(m);
}

// The durability check of the member (EN 1992-1-1 4.4.1, E.1): every face with an exposure class,
// whatever the print list shows of it, so that the verdict of the design never depends on what is
// printed. A face is checked with its bars and its chosen cover where the reinforcement is chosen
// and the face has bars, otherwise with its classes and f_ck alone. A face without bars whose
// classes are those of a face already looked at (the two faces of a beam, a slab of one class)
// would only repeat that face's minimum class: it is left out.
void durability_check(OpeningModel &m) {
    m.durability_face_count = 0;
    m.durability_warning = 0;
    if (!m.durability) return;
    const ChosenReinforcement &r = m.reinf;
    const struct {
        int face, chord, corrosion, attack;
        double c_v;
        const char *label;
    } faces[2] = {
        {FACE_BOTTOM, CHORD_LOWER, m.corrosion_bottom, m.attack_bottom, r.c_vu, "unten"},
        {FACE_TOP, CHORD_UPPER, m.corrosion_top, m.attack_top, r.c_vo, "oben"},
    };
    // Each face's classes as the rule takes them (a row outside the lists is none).
    bool bars[2], classes[2];
    ConcreteCover taken[2];
    for (int i : {0, 1}) {
        bars[i] = m.choose_reinforcement && counted_layers(m, faces[i].chord, faces[i].face) > 0;
        taken[i] = Concrete_Cover(faces[i].corrosion, faces[i].attack, 0.0, 0.0, 0.0, 0.0, 0.0);
        classes[i] = taken[i].corrosion_row > 0 || taken[i].attack_class > 0;
    }
    const bool same = taken[0].corrosion_row == taken[1].corrosion_row &&
                      taken[0].attack_class == taken[1].attack_class;
    for (int i : {0, 1}) {
        const auto &o = faces[i];
        if (!classes[i]) continue;
        // The bottom face is looked at first: the top face without bars repeats it, and so does
        // the bottom face without bars where the top face has bars.
        if (!bars[i] && same && (i == 1 || bars[1])) continue;
        DurabilityFace &d = m.durability_faces[m.durability_face_count++];
        d.face = o.face;
        d.label = o.label;
        if (bars[i]) {
            const EnclosingBars around = Chord_Enclosing_Bars(&r, o.chord, true);
            d.cover = Concrete_Cover(o.corrosion, o.attack, bar_cm(r.chord[o.chord].bar_size[o.face][0]),
                                     around.thickest, around.thinnest, m.fck, o.c_v);
        } else {
            d.cover = Concrete_Cover(o.corrosion, o.attack, 0.0, 0.0, 0.0, m.fck, 0.0);
        }
        const ConcreteCover &c = d.cover;
        const bool cover_compared = c.corrosion_row > 0 && (c.bars || c.enclosing) && c.cover_given;
        if ((c.fck_given && !c.fck_ok) || (cover_compared && !c.cover_ok)) m.durability_warning = 1;
    }
    // Without chosen reinforcement a single face is the member's: the list names no face.
    if (!m.choose_reinforcement && m.durability_face_count == 1 && m.durability_faces[0].face == FACE_BOTTOM)
        m.durability_faces[0].label = "";
}

// The check itself; its error lines go to the stream, into kept, or both.
int check(OpeningModel *model, FILE *stream, std::vector<std::string> *kept, int messages) {
    if (model == nullptr) return 1;
    OpeningModel &m = *model;
    Reporter report{stream, kept, messages};

    // The creep rules follow the design code the position starts with.
    static bool creep_code_set = false;
    if (!creep_code_set) {
        Set_Creep_Code(m.design_code);
        creep_code_set = true;
    }

    derive_concrete(m);
    m.durability_face_count = 0;
    m.durability_warning = 0;
    // A beam has one set of exposure classes for all its surfaces: the sheet offers the bottom
    // face's, and the top face takes them here, before any cover or minimum class is asked of
    // either. Taken anywhere later (when the sheet is built), the check between would find the top
    // face's covers and minimum class from the class chosen before.
    if (m.section_type != SECTION_SLAB) {
        m.corrosion_top = m.corrosion_bottom;
        m.attack_top = m.attack_bottom;
    }

    // Design compressive strength α_cc f_ck / γ_c (EN 1992-1-1 3.1.6 (1), 11.3.5 (1) for
    // lightweight concrete, EN 1992-2 3.1.6 (101) for bridges), with γ_c as the set holds it.
    const NadEC2Params *nad = Get_NAD_EC2_Params();
    const double alpha_cc = m.design_code == DESIGN_CODE_BRIDGES ? nad->alpha_cc_bridge
                            : m.lightweight                      ? nad->alpha_lcc
                                                                 : nad->alpha_cc;
    m.fcd = m.safety.gamma_c > 0.001 ? alpha_cc * m.fck / m.safety.gamma_c : 0.0;

    derive_steel(m);

    // Concrete bridges under a national annex: no high-strength concrete, no steel of normal
    // ductility (EN 1992-2 3.1.2 (102)P and 3.2.4 (101)P as the German annex sets them).
    const bool bridges = m.design_code == DESIGN_CODE_BRIDGES;
    if (bridges && Get_NAD_RulesFlag() != 0) {
        if (m.fck > kHighStrengthFck)
            report.error("Betonbrücken: hochfester Beton (‗ C55/67) nicht zugelassen"_cp,
                         "Betonbrücken: Beton ‗ C55/67 nicht zugelassen"_cp);
        if (normal_ductility(m.steel_type_top) || normal_ductility(m.steel_type_bottom))
            report.error("Betonbrücken: normalduktiler Stahl (Klasse A) nicht zugelassen"_cp,
                         "Betonbrücken: Betonstahl Klasse A nicht zugelassen"_cp);
    }

    keep_safety_factors(m);

    // Bridges take no glass-fibre bars and no lattice girders: B500B in their place.
    if (bridges) {
        for (int *type : {&m.steel_type_top, &m.steel_type_bottom})
            if (*type == 5 || *type == 6) *type = 4;
    }

    // The moment zero point of the chords is part of some methods (F. Leonhardt takes it in the
    // middle of the opening, Heft 459 moves it by its own rule); the others leave the choice to the
    // user. A stored switch that contradicts the method would design a batch run otherwise than
    // the sheet does.
    m.moment_zero_point = Opening_Zero_Point_Option(m.method, m.moment_zero_point);

    if (!within_bounds(m, report)) return 1;
    correct_geometry(m, report);
    gross_section(m);

    if (m.choose_reinforcement) {
        chosen_bars(m);
        // An anchorage length shorter than the flange allowance takes the required length.
        const double c = has_flanges(m.section_type) ? 0.1 * m.b : 0.0;
        for (int chord : {CHORD_UPPER, CHORD_LOWER})
            for (int side : {SIDE_LEFT, SIDE_RIGHT})
                if (m.anchorage_length[chord][side] < c)
                    m.anchorage_length[chord][side] = m.anchorage_required[chord][side];
    }
    durability_check(m);
    return report.errors > 0 ? 1 : 0;
}

}  // namespace

const std::vector<GeometryCorrection> &Geometry_Corrections(void) { return corrections; }
void Reset_Geometry_Corrections(void) { corrections.clear(); }

bool Geometry_Field_Checked(const OpeningModel *model, int field) {
    if (model == nullptr) return false;
    const int type = model->section_type;
    switch (field) {
        case GEOMETRY_B_O:
        case GEOMETRY_B_U: return geometry_shown(type, field);
        case GEOMETRY_E_O: return type == SECTION_T_BEAM || type == SECTION_DOUBLE_T;
        case GEOMETRY_E_U: return type == SECTION_UPSTAND || type == SECTION_DOUBLE_T;
        case GEOMETRY_L_A: return true;
        default: return false;
    }
}

bool End_Geometry_Correction(int field) {
    return std::erase_if(corrections, [&](const GeometryCorrection &c) { return c.field == field; }) > 0;
}

void Check_Durability(OpeningModel *model) {
    if (model != nullptr) durability_check(*model);
}

SafetyFactorSet Position_Safety_Factors(const OpeningModel *model) {
    SafetyFactorSet set = model->safety;
    set.design_code = model->design_code;
    const bool annex = model->situation >= SITUATION_FUNDAMENTAL && model->situation <= SITUATION_ACCIDENTAL;
    set.kind = annex ? SAFETY_FACTORS_ANNEX : SAFETY_FACTORS_USER;
    static constexpr int kAnnexSituation[3] = {NAD_SITUATION_PERSISTENT, NAD_SITUATION_SEISMIC,
                                               NAD_SITUATION_ACCIDENTAL};
    // The user's factors ("frei") pass a situation the fill ignores.
    Set_Safety_Factors_from_NAD(&set, annex ? kAnnexSituation[model->situation] : 4);
    return set;
}

int Check_Model(OpeningModel *model, FILE *stream, int detail, int messages) {
    (void)detail;
    return check(model, stream, nullptr, messages);
}

int Check_Model_Lines(OpeningModel *model, std::vector<std::string> *lines, int messages) {
    return check(model, nullptr, lines, messages);
}
