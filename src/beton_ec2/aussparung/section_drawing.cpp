// Section drawing of the opening design: cross-section, elevation and their placement in the
// print list, with the plot file of the cross-section.
#include "beton_ec2/aussparung/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_layers.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "material/bar_diameters.h"
#include "material/plane_geometry.h"
#include "printlist/dimensions.h"
#include "printlist/grafik.h"
#include "printlist/oli_writer.h"
#include "printlist/pens.h"
#include "printlist/plot_file.h"
#include "printlist/shapes.h"
#include "printlist/verdict.h"
#include "zqhost/platform.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

// Pens and fill patterns of the drawings (pen table of the print-list graphics).
enum {
    PEN_OUTLINE = 0,     // outlines, dimension lines
    PEN_CONCRETE = 2,    // chord concrete, flanges, rectangle and slab body
    PEN_STIRRUP = 10,    // chord stirrups
    PEN_BAR = 7,         // longitudinal bars and bar axis lines
    PEN_HANGER = 14,     // hanger stirrups
    PEN_WEB = 15,        // web body of flanged sections in the elevation
    PEN_INFO = 13,       // centroid, existing axis distances, the "Info:" notes
    PEN_OPENING = 18,    // the opening
    PATTERN_CONCRETE = 34,
    PATTERN_WEB = 43,
    PATTERN_OPENING = 59,
    PATTERN_SOLID = 64,
};

// Text size, divisor and style of every dimension: lengths in cm.
static constexpr double DIM_TEXT = 0.1;
static constexpr int DIM_STYLE = 24;

static double area_width = 16.0, area_height = 16.0;

void Set_Section_Drawing_Area(double width, double height) {
    area_width = width;
    area_height = height;
}

void Section_Drawing_Area(double *width, double *height) {
    if (width) *width = area_width;
    if (height) *height = area_height;
}

static double diameter_cm(int size) { return size < 0 ? 0.0 : Bar_Diameter_cm(static_cast<unsigned>(size), 0.0); }

static int layer_count(const OpeningModel *m, int chord, int face) {
    return std::clamp(m->reinf.layer_count[chord][face], 0, static_cast<int>(CHORD_LAYERS_MAX));
}

// Diameter of the first layer of a face; 0 when the face has no layer or that layer no bars.
static double first_layer_diameter(const OpeningModel *m, int chord, int face) {
    if (layer_count(m, chord, face) < 1 || m->reinf.chord[chord].bars[face][0] < 1) return 0.0;
    return diameter_cm(m->reinf.chord[chord].bar_size[face][0]);
}

static bool stirrup_exists(const OpeningModel *m, int chord) {
    return m->reinf.stirrup_spacing[chord] > 0.01 && m->reinf.chord[chord].stirrup_legs > 0;
}

static bool hanger_exists(const OpeningModel *m, int group) {
    return m->reinf.hanger_legs[group] >= 1 && m->reinf.hanger_count[group] >= 1 &&
           m->reinf.hanger_spacing[group] > 0.01;
}

static double stirrup_diameter(const OpeningModel *m, int chord) {
    return stirrup_exists(m, chord) ? diameter_cm(m->reinf.chord[chord].stirrup_size) : 0.0;
}

static double hanger_diameter(const OpeningModel *m, int group) {
    return hanger_exists(m, group) ? diameter_cm(m->reinf.hanger_size[group]) : 0.0;
}

// Largest diameter of the stirrups and hanger stirrups that exist: the room between cover and bars.
static double largest_stirrup(const OpeningModel *m) {
    if (!m->choose_reinforcement) return 0.0;
    return std::max({stirrup_diameter(m, CHORD_UPPER), stirrup_diameter(m, CHORD_LOWER),
                     hanger_diameter(m, 0), hanger_diameter(m, 1)});
}

namespace {
// Where the bars of one chord lie, in the cross-section (top = the opening's top e_o, bottom =
// h - e_u) or the elevation (e' and h - e'').
struct ChordLayout {
    double y_t, y_b;     // axes of the top and bottom bars
    double d_t, d_b;     // first-layer diameters of the top and bottom face
    double d_s;          // stirrup diameter
    double a;            // side offset of the stirrup
    double inset;        // bars from c - b/2 + inset to c + b/2 - inset
    double d_ref;        // reference diameter: top face for the upper chord, bottom for the lower
};

struct Frame {
    double h, b, c, n, D;
    double top, bottom;  // the opening's top and bottom edge
    bool slab;
};

// The depths of the section that both drawings are made of, in cm from the top edge. A flange
// counts only where the section type has one: the model keeps the flange sizes of a type chosen
// before (a rectangle that was a T beam still carries h_o and b_o), and they belong to no part of
// this section. The opening lies between the chords; the model check has raised e_o and e_u to the
// flange depths, so it never reaches into a flange.
struct Depths {
    double h_o, h_u;     // flange depths, 0 where the type has no such flange
    double b_o, b_u;     // flange widths, the web's where the type has no such flange
    double top, bottom;  // the opening's top edge e' and bottom edge h - e''
};
}  // namespace

static Depths section_depths(const OpeningModel *m) {
    const int type = m->section_type;
    const bool top_flange = type == SECTION_T_BEAM || type == SECTION_DOUBLE_T;
    const bool bottom_flange = type == SECTION_UPSTAND || type == SECTION_DOUBLE_T;
    Depths d{};
    d.h_o = top_flange ? m->h_o : 0.0;
    d.b_o = top_flange ? m->b_o : m->b;
    d.h_u = bottom_flange ? m->h_u : 0.0;
    d.b_u = bottom_flange ? m->b_u : m->b;
    d.top = std::max(m->e_o, d.h_o);
    d.bottom = m->h - std::max(m->e_u, d.h_u);
    return d;
}

static ChordLayout chord_layout(const OpeningModel *m, const Frame &f, int chord) {
    ChordLayout l{};
    const ChosenReinforcement &r = m->reinf;
    const bool upper = chord == CHORD_UPPER;
    if (!m->choose_reinforcement) {
        const double d_face_top = m->axis_distance[chord][FACE_TOP];
        const double d_face_bottom = m->axis_distance[chord][FACE_BOTTOM];
        l.y_t = upper ? d_face_top : f.bottom + d_face_top;
        l.y_b = upper ? f.top - d_face_bottom : f.h - d_face_bottom;
        l.inset = f.slab ? 0.0 : std::min(d_face_top, d_face_bottom);
        return l;
    }
    l.d_t = first_layer_diameter(m, chord, FACE_TOP);
    l.d_b = first_layer_diameter(m, chord, FACE_BOTTOM);
    l.d_s = stirrup_diameter(m, chord);
    if (upper) {
        l.y_t = r.c_vo + f.D + l.d_t / 2;
        l.y_b = f.top - (l.d_b / 2 + r.c_vi + l.d_s);
    } else {
        l.y_t = f.bottom + l.d_t / 2 + r.c_vi + l.d_s;
        l.y_b = f.h - (r.c_vu + f.D + l.d_b / 2);
    }
    if (!f.slab) {
        l.a = r.c_vr + f.D - l.d_s;
        l.inset = r.c_vr + f.D + std::max(l.d_t, l.d_b) / 2;
    }
    l.d_ref = upper ? l.d_t : l.d_b;
    return l;
}

static void weight(int w) { Grafik_Printf(" 4 %d\n", w); }
static void solid() { Grafik_Printf(" 38 %d %s %d\n", 0, " ", 0); }
static void pen_pattern(int pen, int pattern) {
    Grafik_Select_Pen(pen);
    Grafik_Set_Pattern(pattern);
}
static void dimension(double x1, double y1, double x2, double y2, int placement) {
    Grafik_Dimension(x1, y1, x2, y2, DIM_TEXT, 1.0, placement);
}

// Positions of k members symmetric about c at spacing p: an odd count has one on c.
static std::vector<double> symmetric(int k, double c, double p) {
    std::vector<double> x;
    if (k < 1) return x;
    // More bars or legs than a beam can have are not drawn beyond that number (the check reports
    // the count).
    k = std::min(k, static_cast<int>(MODEL_BARS_PER_LAYER_MAX));
    if (k % 2 == 1) {
        x.push_back(c);
        for (int j = 1; j <= k / 2; ++j) {
            x.push_back(c - j * p);
            x.push_back(c + j * p);
        }
    } else {
        for (int j = 0; j < k / 2; ++j) {
            x.push_back(c - (j + 0.5) * p);
            x.push_back(c + (j + 0.5) * p);
        }
    }
    return x;
}

// The 12-point outline of a chord or the opening band: filled, then outlined edge by edge (each
// from the previous point, the first from the last); a slab shows only its horizontal edges.
static void band(const double x[12], const double y[12], int pen, int pattern, int line_weight,
                 bool slab) {
    pen_pattern(pen, pattern);
    Grafik_Fill_Polygon(12, x, y);
    Grafik_Select_Pen(PEN_OUTLINE);
    weight(line_weight);
    for (int i = 0; i < 12; ++i) {
        const int p = i > 0 ? i - 1 : 11;
        if (slab && !(y[p] == y[i] && x[p] != x[i])) continue;
        Grafik_Line(x[p], y[p], x[i], y[i]);
    }
}

// ---- size and scale ----------------------------------------------------------------------------

namespace {
struct Size {
    double n;          // scale denominator
    double B;          // widest width (replaced by 2n for narrow sections)
    double width, height;
    double t;          // extra room: 1.2 with a width above the section, else 0.6
};
}  // namespace

// The widest width of the section type, or -1 for a type that cannot be drawn.
static double widest_width(const OpeningModel *m) {
    switch (m->section_type) {
        case SECTION_RECTANGLE:
        case SECTION_SLAB: return m->b;
        case SECTION_T_BEAM: return std::max(m->b, m->b_o);
        case SECTION_UPSTAND: return std::max(m->b, m->b_u);
        case SECTION_DOUBLE_T: return std::max({m->b, m->b_o, m->b_u});
        default: return -1.0;
    }
}

// A width dimensioned above the section: the top flange of a T or double T, the web of an upstand
// beam (its flange's width stands below).
static bool width_above(const OpeningModel *m) {
    return m->section_type == SECTION_T_BEAM || m->section_type == SECTION_UPSTAND ||
           m->section_type == SECTION_DOUBLE_T;
}

// Scale and paper size of the cross-section in the room of the drawing area; false when the
// section cannot be drawn (unknown type, or width or height below 1 cm).
static bool size_section(const OpeningModel *m, int mode, Size *s) {
    const double n_user = m->print.drawing ? m->print.drawing_scale : 0.0;
    s->B = widest_width(m);
    if (!(s->B >= 1.0) || !(m->h >= 1.0) || !std::isfinite(s->B) || !std::isfinite(m->h))
        return false;
    s->t = width_above(m) ? 1.2 : 0.6;
    if (n_user > 0.001) {
        s->n = n_user;
    } else {
        // In the input protocol the elevation (twice the opening long) stands beside it.
        const double need_x = mode == 0 ? s->B + 2 * m->l_A : s->B;
        const double k = mode == 0 ? 1.4 : 0.0;
        s->n = 1.0 / Drawing_Scale_Factor(need_x, m->h, area_width - 2 - k, area_height - 0.8 - s->t, 1);
    }
    if (!(s->n > 0) || !std::isfinite(s->n)) return false;
    if (s->B / s->n < 2) {  // a narrow section stands in the middle of a drawing 4 cm wide
        s->B = 2 * s->n;
        s->width = 4.0;
    } else {
        s->width = s->B / s->n + 2;
    }
    s->height = m->h / s->n + 0.8 + s->t;
    return true;
}

double Section_Drawing_Size(OpeningModel *model, int mode) {
    Set_Section_Drawing_Area(16.0, 16.0);
    Get_NAD_EC2_Params();
    Grafik_Init_Pens();
    Size s;
    if (!size_section(model, mode, &s)) return 16.0;
    Set_Section_Drawing_Area(s.width, s.height);
    return s.height;
}

// ---- cross-section -----------------------------------------------------------------------------

// Half the widest width of the concrete between the depths y1 and y2.
static double half_width(const OpeningModel *m, double y1, double y2) {
    const Depths d = section_depths(m);
    double w = m->b;
    if (std::min(y1, y2) < d.h_o) w = std::max(w, d.b_o);
    if (std::max(y1, y2) > m->h - d.h_u) w = std::max(w, d.b_u);
    return w / 2;
}


// Bars (or axis lines) and stirrups of one chord in the cross-section.
static void section_chord(const OpeningModel *m, const Frame &f, int chord, int mode, int plot_lines,
                          const NadEC2Params *nad) {
    const ChosenReinforcement &r = m->reinf;
    const ChordLayout l = chord_layout(m, f, chord);
    const bool upper = chord == CHORD_UPPER;
    const double c = f.c, b = f.b;
    if (m->choose_reinforcement && l.d_s > 0.01) {  // the stirrup
        const double y1 = upper ? r.c_vo + f.D - l.d_s / 2 : f.bottom + r.c_vi + l.d_s / 2;
        const double y2 = upper ? f.top - r.c_vi - l.d_s / 2 : f.h - (r.c_vu + f.D - l.d_s) - l.d_s / 2;
        const int k = r.chord[chord].stirrup_legs;
        const double W = f.slab ? b : b - l.d_s - 2 * l.a;
        double p = 0;
        if (f.slab && k >= 1) p = W / k;
        if (!f.slab && k >= 2) p = W / (k - 1);
        pen_pattern(PEN_STIRRUP, PATTERN_SOLID);
        for (double x : symmetric(k, c, p)) Grafik_Bar_Band(x, y1, x, y2, l.d_s, plot_lines);
        if (!f.slab && k > 1) {
            Grafik_Bar_Band(c - W / 2, y1, c + W / 2, y1, l.d_s, plot_lines);
            Grafik_Bar_Band(c - W / 2, y2, c + W / 2, y2, l.d_s, plot_lines);
        }
        Grafik_Select_Pen(PEN_OUTLINE);
    }
    pen_pattern(PEN_BAR, PATTERN_SOLID);
    if (upper ? !(l.y_t > 0.01) : !(f.h - l.y_b > 0.01)) return;
    const double x_from = c - b / 2 + l.inset, x_to = c + b / 2 - l.inset;
    if (l.d_ref < 0.01) {  // no bars to show: dashed axis lines
        Grafik_Printf(" 38 %d %s %d\n", 2, "0.03 0.05", 0);
        weight(3);
        Grafik_Line(x_from, l.y_t, x_to, l.y_t);
        Grafik_Line(x_from, l.y_b, x_to, l.y_b);
        solid();
        weight(2);
        return;
    }
    auto bar = [&](double x, double y, double d) { Grafik_Circle_Pens(x, y, d / 2, PEN_BAR, PATTERN_SOLID, 1, PEN_BAR); };
    // Bars of diameter d side by side across the width: more would only be drawn over each other.
    auto fitting = [&](int count, double d) {
        const double side_by_side = d > 0.01 ? b / d + 1 : double(MODEL_BARS_PER_LAYER_MAX);
        return static_cast<int>(std::min<double>(count, std::min<double>(side_by_side, MODEL_BARS_PER_LAYER_MAX)));
    };
    if (f.slab) {
        // First layer of each face at its spacing across the width; a spacing of (nearly) 0 has
        // no bar count and leaves the face out.
        for (int face : {FACE_BOTTOM, FACE_TOP}) {
            if (layer_count(m, chord, face) < 1) continue;
            const double s = r.layer_spacing[chord][face][0];
            const double d = diameter_cm(r.chord[chord].bar_size[face][0]);
            if (!(s > 0.01)) continue;
            const double y = face == FACE_BOTTOM ? l.y_b : l.y_t;
            int bars = fitting(static_cast<int>(std::min(b / s + 0.5, 1e9)), d);
            if (bars % 2 == 0) {
                for (int j = 0; j < bars / 2; ++j) {
                    bar(c - (j + 0.5) * s, y, d);
                    bar(c + (j + 0.5) * s, y, d);
                }
            } else {
                for (int j = 0; j < (bars + 1) / 2; ++j) {  // the bar on the axis comes twice
                    bar(c - j * s, y, d);
                    bar(c + j * s, y, d);
                }
            }
        }
        return;
    }
    for (int face : {FACE_BOTTOM, FACE_TOP}) {
        const int layers = layer_count(m, chord, face);
        double y = face == FACE_BOTTOM ? l.y_b : l.y_t;
        bool first = true;
        for (int i = 0; i < layers; ++i) {
            const double d = diameter_cm(r.chord[chord].bar_size[face][i]);
            const int count = fitting(r.chord[chord].bars[face][i], d);
            if (count < 1) continue;  // a layer without bars does not move the position
            const double q = count > 1 ? (b - 2 * f.D - 2 * l.a - l.d_ref) / (count - 1) : 0.0;
            for (double x : symmetric(count, c, q)) bar(x, y, d);
            const int next = i + 1 < layers ? i + 1 : i;
            const double step = Min_Bar_Distance(&r, upper ? 1 : 0, i, next, face, nad);
            if (mode == 1 && first && layers >= 2) {
                // beside the chord with the covers of its faces, outside the concrete
                const double xd = c + (upper ? half_width(m, 0, f.top) : half_width(m, f.bottom, f.h)) +
                                  0.4 * f.n;
                Grafik_Select_Pen(PEN_OUTLINE);
                if (face == FACE_BOTTOM)
                    dimension(xd, y, xd, y - step, 2);
                else
                    dimension(xd, y + step, xd, y, -2);
                Grafik_Select_Pen(PEN_BAR);
            }
            first = false;
            y += face == FACE_BOTTOM ? -step : step;  // bottom face upwards, top face downwards
        }
    }
}

// Every dimension stands outside the concrete, and no number on another or on a line of the
// section: the heights on the left (the whole height outermost, the chords, flanges and opening
// next to the section), the widths above and below it (the web of a double T across the opening,
// where it is the only width), the distances of the bars or covers from the faces to the right of
// each chord, and the side cover across the opening.
static void section_dimensions(const OpeningModel *m, const Frame &f, const Size &s, int mode) {
    const double n = f.n, c = f.c, h = f.h, b = f.b, yd = h + 0.6 * n, ya = -0.6 * n;
    const double e_o = m->e_o, e_u = m->e_u, xl = -0.25 * n;
    Grafik_Select_Pen(PEN_OUTLINE);
    dimension(-0.6 * n, h, -0.6 * n, 0, 0);
    switch (m->section_type) {
        case SECTION_RECTANGLE:
            dimension(c + b / 2, yd, c - b / 2, yd, 0);
            dimension(xl, 0, xl, e_o, 0);
            dimension(xl, e_o, xl, h - e_u, 0);
            dimension(xl, h - e_u, xl, h, 0);
            break;
        case SECTION_SLAB:
            dimension(c - b / 2 + 0.6 * n, h - e_u, c - b / 2 + 0.6 * n, e_o, 0);
            break;
        case SECTION_T_BEAM:
            dimension(c + m->b_o / 2, ya, c - m->b_o / 2, ya, 0);
            dimension(c + b / 2, yd, c - b / 2, yd, 0);
            dimension(xl, m->h_o, xl, 0, 0);
            dimension(xl, h - e_u, xl, e_o, 0);
            break;
        case SECTION_UPSTAND:
            dimension(c + m->b_u / 2, yd, c - m->b_u / 2, yd, 0);
            dimension(c + b / 2, ya, c - b / 2, ya, 0);
            dimension(xl, h, xl, h - m->h_u, 0);
            dimension(xl, h - e_u, xl, e_o, 0);
            break;
        case SECTION_DOUBLE_T:
            dimension(c + m->b_u / 2, yd, c - m->b_u / 2, yd, 0);
            dimension(c + b / 2, h - e_u - 0.3 * n, c - b / 2, h - e_u - 0.3 * n, 0);
            dimension(c + m->b_o / 2, ya, c - m->b_o / 2, ya, 0);
            dimension(xl, m->h_o, xl, 0, 0);
            dimension(xl, h - e_u, xl, e_o, 0);
            dimension(xl, h, xl, h - m->h_u, 0);
            break;
    }
    // Four distances from the faces, each beside its chord, a distance k n right of the chord's
    // widest part: upper top from 0, lower bottom from h, upper bottom from e_o, lower top towards
    // h - e_u.
    const double x_upper = c + half_width(m, 0, e_o), x_lower = c + half_width(m, h - e_u, h);
    auto four = [&](double k, double upper_top, double lower_bottom, double upper_bottom,
                    double lower_top, int p_ub, int p_lt) {
        dimension(x_upper + k * n, 0, x_upper + k * n, upper_top, 2);
        dimension(x_lower + k * n, h, x_lower + k * n, h - lower_bottom, -2);
        dimension(x_upper + k * n, e_o, x_upper + k * n, e_o - upper_bottom, p_ub);
        dimension(x_lower + k * n, h - e_u + lower_top, x_lower + k * n, h - e_u, p_lt);
    };
    if (mode == 0) {
        four(0.4, m->axis_distance[CHORD_UPPER][FACE_TOP], m->axis_distance[CHORD_LOWER][FACE_BOTTOM],
             m->axis_distance[CHORD_UPPER][FACE_BOTTOM], m->axis_distance[CHORD_LOWER][FACE_TOP], 2, -2);
    } else {
        const ChosenReinforcement &r = m->reinf;
        four(0.4, r.c_vo, r.c_vu, r.c_vi, r.c_vi, -2, 2);
        const double ym = (e_o + h - e_u) / 2;  // across the opening, clear of the chords
        if (!f.slab) dimension(c + b / 2 - r.c_vr, ym, c + b / 2, ym, 2);
        Grafik_Select_Pen(PEN_INFO);
        four(0.8, m->chosen_axis_distance[CHORD_UPPER][FACE_TOP],
             m->chosen_axis_distance[CHORD_LOWER][FACE_BOTTOM],
             m->chosen_axis_distance[CHORD_UPPER][FACE_BOTTOM],
             m->chosen_axis_distance[CHORD_LOWER][FACE_TOP], -2, 2);
        Grafik_Select_Pen(PEN_OUTLINE);
    }
    // The gross centroid.
    Grafik_Select_Pen(PEN_INFO);
    Grafik_Circle_Pens(c - m->y_s, m->z_s, 0.05 * n, PEN_INFO, PATTERN_SOLID, 1, PEN_INFO);
    Grafik_Text(c - m->y_s + 0.1 * n, m->z_s, "S");
    if (mode == 1) {
        Grafik_Select_Pen(PEN_INFO);
        Grafik_Text_Aligned(s.B + n, h + n, 2, 1, "%s", "Info: vorh. Achsabstand");
    }
}

// The first commands of both drawings: text settings, thin solid lines, dimension style, pen 0.
static void drawing_settings() {
    Grafik_Printf(" 8 %d\n", 6);
    Grafik_Printf(" 7 %d\n", 9);
    weight(1);
    solid();
    Grafik_Set_Dimension_Style(DIM_STYLE);
    Grafik_Select_Pen(PEN_OUTLINE);
}

// The plot file of the list being written, until the list takes it (or none could be begun).
static FILE *written_plot = nullptr;
static bool plot_failed = false;

FILE *Take_Plot_File(bool *failed) {
    FILE *plot = written_plot;
    if (failed) *failed = plot_failed;
    written_plot = nullptr;
    plot_failed = false;
    return plot;
}

double Plot_Section(OpeningModel *model, FILE *stream, int write_plot_file, int mode) {
    const OpeningModel *m = model;
    const NadEC2Params *nad = Get_NAD_EC2_Params();
    Grafik_Init_Pens();
    Size s;
    if (!size_section(m, mode, &s)) return 0;
    Set_Section_Drawing_Area(s.width, s.height);
    if (stream == nullptr) return s.n;

    const double n = s.n, h = m->h;
    const double x1 = -n, y1 = h + n, x2 = s.B + n, y2 = width_above(m) ? -n : -0.4 * n;
    Grafik_Begin(stream, x1, y1, x2, y2, 1 / n, 1 / n, 0, nullptr);
    Grafik_Set_Colour_Mode(1);
    Grafik_Group_Begin();
    // The plot file replaces the last one only when it is written whole, and only together with
    // the print list that shows the same drawing: a full disk or a killed run leaves the old
    // drawing and the old list, never half of a new one nor a drawing of other input.
    const char *plot_name = Position_File_Names()->plot_file_name;
    FILE *plot = write_plot_file ? Plat_Safe_Open(plot_name, "w") : nullptr;
    if (write_plot_file && plot == nullptr && plot_name[0] != '\0') plot_failed = true;
    if (plot != nullptr) {
        const PositionTitle *title = Get_Position_Title();
        Plot_Open(plot, x1, y1, x2, y2, 1 / n, 0, "%s: %s, Querschnitt", title->number, title->title);
    }
    drawing_settings();
    if (plot != nullptr) {
        Plot_Set_Font(0);
        Plot_Set_Layer(0);
        Plot_Set_Linetype(0);
        Plot_Set_Pen(0);
        Plot_Set_Filling(-1);  // no areas in the plot file
    }
    if (m->print.drawing && m->print.drawing_scale > 0.001)
        Grafik_Text_Aligned(-0.6 * n, -0.4 * n, 0, 3, "%s%.1lf", "Maßstab 1:"_cp, n);
    if (plot != nullptr) Plot_Set_Pen(1);

    const Depths d = section_depths(m);
    Frame f{h, m->b, s.B / 2, n, largest_stirrup(m), d.top, d.bottom, m->section_type == SECTION_SLAB};
    const double cl = f.c - f.b / 2, cr = f.c + f.b / 2;
    {  // the opening band, each corner three times
        const double x[12] = {cl, cl, cl, cl, cl, cl, cr, cr, cr, cr, cr, cr};
        const double y[12] = {f.top, f.top, f.top, f.bottom, f.bottom, f.bottom,
                              f.bottom, f.bottom, f.bottom, f.top, f.top, f.top};
        band(x, y, PEN_OPENING, PATTERN_OPENING, 1, f.slab);
    }
    {  // the upper chord with its top flange
        const double fo = d.b_o / 2, to = d.h_o;
        const double x[12] = {f.c - fo, f.c - fo, cl, cl, cl, cl, cr, cr, cr, cr, f.c + fo, f.c + fo};
        const double y[12] = {0, to, to, f.top, f.top, f.top, f.top, f.top, f.top, to, to, 0};
        band(x, y, PEN_CONCRETE, PATTERN_CONCRETE, 2, f.slab);
    }
    {  // the lower chord with its bottom flange
        const double fu = d.b_u / 2, tu = h - d.h_u;
        const double x[12] = {cl, cl, cl, cl, f.c - fu, f.c - fu, f.c + fu, f.c + fu, cr, cr, cr, cr};
        const double y[12] = {f.bottom, f.bottom, f.bottom, tu, tu, h, h, tu, tu, f.bottom, f.bottom, f.bottom};
        band(x, y, PEN_CONCRETE, PATTERN_CONCRETE, 2, f.slab);
    }
    weight(2);
    // Stirrups are plot lines while the plot file is written.
    section_chord(m, f, CHORD_UPPER, mode, plot != nullptr, nad);
    section_chord(m, f, CHORD_LOWER, mode, plot != nullptr, nad);
    section_dimensions(m, f, s, mode);
    Grafik_Group_End();
    Grafik_Printf(" -1\n");
    if (plot != nullptr) {
        if (written_plot != nullptr) Plat_Safe_Abort(written_plot);  // a list draws one plot file
        written_plot = Plot_End();
    }
    return n;
}

// ---- elevation ---------------------------------------------------------------------------------

namespace {
struct Elevation {
    double L, n, t;
    double width, height;
};
}  // namespace

// One group of hanger stirrups from x0 stepping by dir * spacing, at most count, inside 0..L.
// Returns the position of the last stirrup drawn (x0 - dir * spacing when none was).
static double hanger_group(double x0, int dir, int count, double d, double spacing, double y1,
                           double y2, double L, bool labels, double *first_x, int *drawn) {
    std::vector<double> xs;
    count = std::min(count, static_cast<int>(MODEL_HANGERS_MAX));
    for (int i = 0; i < count; ++i) {
        const double x = x0 + dir * i * spacing;
        if (x < 0 || x > L) break;
        xs.push_back(x);
    }
    for (double x : xs) Grafik_Bar_Band(x, y1, x, y2, d, 0);
    *drawn = static_cast<int>(xs.size());
    *first_x = x0;
    if (labels && !xs.empty()) Grafik_Bar_Label(xs.back(), (y1 + y2) / 2, static_cast<int>(xs.size()), d, spacing);
    return xs.empty() ? x0 - dir * spacing : xs.back();
}

static void draw_elevation(const OpeningModel *m, FILE *stream, const Elevation &e, int mode,
                           const NadEC2Params *nad) {
    const double n = e.n, L = e.L, h = m->h, lA = m->l_A;
    const int type = m->section_type;
    // the same room above as the cross-section beside it, so that both stand on one top edge
    Grafik_Begin(stream, -0.4 * n, h + n, L + n, width_above(m) ? -n : -0.4 * n, 1 / n, 1 / n, 0, nullptr);
    Grafik_Group_Begin();
    drawing_settings();
    const double x1 = L / 2 - lA / 2, x2 = L / 2 + lA / 2;
    // The same depths as the cross-section beside it: its chords, flanges and opening.
    const Depths d = section_depths(m);
    const double ep = d.top, epp = h - d.bottom;
    const double band_top = d.h_o, band_bottom = h - d.h_u;
    // The body with the opening.
    if (type <= SECTION_SLAB)
        pen_pattern(PEN_CONCRETE, PATTERN_CONCRETE);
    else
        pen_pattern(PEN_WEB, PATTERN_WEB);
    if (!m->round_edges) {
        Grafik_Fill_Frame(0, band_top, L, band_bottom, x1, ep, x2, h - epp);
        pen_pattern(PEN_OPENING, PATTERN_OPENING);
        Grafik_Fill_Rectangle(x1, ep, x2, h - epp);
        Grafik_Select_Pen(PEN_OUTLINE);
        weight(1);
        Grafik_Rectangle(x1, ep, x2, h - epp);
    } else {
        // A slot of the opening's length with half-circle ends, 8 chords each (22.5 degrees),
        // from its right end round and back: the start point, the right end's upper quarter,
        // the left half circle and the right end's lower quarter.
        const double r = (h - epp - ep) / 2, ym = ep + r;
        static const double kCos[9] = {1, 0.9238795325112865, 0.7071067811865475, 0.3826834323650897,
                                       0, -0.3826834323650897, -0.7071067811865475, -0.9238795325112865, -1};
        static const double kSin[9] = {0, 0.3826834323650897, 0.7071067811865475, 0.9238795325112865, 1,
                                       0.9238795325112865, 0.7071067811865475, 0.3826834323650897, 0};
        std::vector<double> sx{x2}, sy{ym};
        // y runs downwards: the upper half of the slot has the smaller y.
        for (int k = 0; k <= 4; ++k) { sx.push_back(x2 - r + r * kCos[k]); sy.push_back(ym - r * kSin[k]); }
        for (int k = 4; k <= 8; ++k) { sx.push_back(x1 + r + r * kCos[k]); sy.push_back(ym - r * kSin[k]); }
        for (int k = 7; k >= 4; --k) { sx.push_back(x1 + r + r * kCos[k]); sy.push_back(ym + r * kSin[k]); }
        for (int k = 4; k >= 0; --k) { sx.push_back(x2 - r + r * kCos[k]); sy.push_back(ym + r * kSin[k]); }
        std::vector<double> bx{L, L, 0, 0, L, L}, by{ym, band_top, band_top, band_bottom, band_bottom, ym};
        bx.insert(bx.end(), sx.begin(), sx.end());
        by.insert(by.end(), sy.begin(), sy.end());
        Grafik_Fill_Polygon(static_cast<int>(bx.size()), bx.data(), by.data());
        pen_pattern(PEN_OPENING, PATTERN_OPENING);
        Grafik_Fill_Polygon(static_cast<int>(sx.size()), sx.data(), sy.data());
        const int k = static_cast<int>(sx.size());
        for (int i = 0; i < k; ++i) {
            const int p = i > 0 ? i - 1 : k - 1;
            Grafik_Line_Pen(sx[p], sy[p], sx[i], sy[i], PEN_OUTLINE, 1);
        }
    }
    // Flanges.
    if (d.h_o > 0.01) {
        pen_pattern(PEN_CONCRETE, PATTERN_CONCRETE);
        Grafik_Fill_Rectangle(0, 0, L, d.h_o);
        Grafik_Select_Pen(PEN_OUTLINE);
        weight(2);
        Grafik_Line(0, d.h_o, L, d.h_o);
    }
    if (d.h_u > 0.01) {
        pen_pattern(PEN_CONCRETE, PATTERN_CONCRETE);
        Grafik_Fill_Rectangle(0, h - d.h_u, L, h);
        Grafik_Select_Pen(PEN_OUTLINE);
        weight(2);
        Grafik_Line(0, h - d.h_u, L, h - d.h_u);
    }
    // Top and bottom edge; the cut ends dashed.
    Grafik_Select_Pen(PEN_OUTLINE);
    weight(2);
    Grafik_Line(0, 0, L, 0);
    Grafik_Line(0, h, L, h);
    weight(1);
    Grafik_Printf(" 38 %d %s %d\n", 2, "0.1 0.1", 0);
    Grafik_Line(0, -0.2 * n, 0, h + 0.2 * n);
    Grafik_Line(L, -0.2 * n, L, h + 0.2 * n);
    solid();
    // From right to left, as the widths below the cross-section: y runs down the page, so the
    // number then stands upright between the line and the beam, and the extension lines reach
    // up towards the beam.
    dimension(x2, h + 0.6 * n, x1, h + 0.6 * n, 0);

    if (!m->choose_reinforcement) {
        Grafik_Select_Pen(PEN_BAR);
        weight(2);
        for (double y : {m->axis_distance[CHORD_UPPER][FACE_TOP], ep - m->axis_distance[CHORD_UPPER][FACE_BOTTOM],
                         h - m->axis_distance[CHORD_LOWER][FACE_BOTTOM], h - epp + m->axis_distance[CHORD_LOWER][FACE_TOP]})
            Grafik_Line(0, y, L, y);
        Grafik_Group_End();
        Grafik_Printf(" -1\n");
        return;
    }

    const ChosenReinforcement &r = m->reinf;
    const bool labels = mode == 1 && m->print.additional_information;
    Frame f{h, m->b, 0, n, largest_stirrup(m), ep, h - epp, type == SECTION_SLAB};
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        const bool upper = chord == CHORD_UPPER;
        const ChordLayout l = chord_layout(m, f, chord);
        const double y_dim = upper ? ep / 2 + 0.18 * n : h - epp / 2 + 0.18 * n;
        const bool shown = upper ? (l.y_t > 0.01 && l.d_t > 0.01) : (h - l.y_b > 0.01 && l.d_b > 0.01);
        if (shown) {
            pen_pattern(PEN_BAR, PATTERN_SOLID);
            bool labelled = false;  // a label leaves its own pen and pattern
            for (int face : {FACE_BOTTOM, FACE_TOP}) {
                const int layers = layer_count(m, chord, face);
                // The face next to the opening is anchored beyond it; the other runs through.
                const bool at_opening = (upper && face == FACE_BOTTOM) || (!upper && face == FACE_TOP);
                double y;
                if (upper)
                    y = face == FACE_BOTTOM ? ep - (r.c_vi + l.d_b / 2 + l.d_s) : l.y_t;
                else
                    y = face == FACE_TOP ? h - epp + (r.c_vi + l.d_t / 2 + l.d_s) : l.y_b;
                for (int i = 0; i < layers; ++i) {
                    const int count = r.chord[chord].bars[face][i];
                    if (count < 1) continue;
                    const double d = diameter_cm(r.chord[chord].bar_size[face][i]);
                    double xa = 0, xb = L;
                    if (mode == 1 && at_opening) {
                        xa = x1 - m->anchorage_length[chord][SIDE_LEFT];
                        xb = x2 + m->anchorage_length[chord][SIDE_RIGHT];
                    }
                    if (labelled) pen_pattern(PEN_BAR, PATTERN_SOLID);
                    Grafik_Bar_Band(xa, y, xb, y, d, 0);
                    if (mode == 1 && at_opening) {
                        Grafik_Select_Pen(PEN_OUTLINE);
                        dimension(x1, y_dim, xa, y_dim, 0);
                        dimension(x2, y_dim, xb, y_dim, 0);
                        Grafik_Select_Pen(PEN_BAR);
                    }
                    if (labels) Grafik_Bar_Label(xb - 0.5 * n, y, count, d, 0);
                    labelled = labels;
                    const int next = i + 1 < layers ? i + 1 : i;
                    const double step = Min_Bar_Distance(&r, upper ? 1 : 0, i, next, face, nad);
                    y += face == FACE_BOTTOM ? -step : step;
                }
            }
        }
        if (mode == 1) {  // concrete edge to the surface of the first bar layer
            Grafik_Select_Pen(PEN_INFO);
            const double xi = L + 0.3 * n;
            if (upper) {
                dimension(xi, ep, xi, ep - r.c_vi - l.d_s, 0);
                dimension(xi, r.c_vo + f.D, xi, 0, 0);
            } else {
                dimension(xi, h, xi, h - (r.c_vu + f.D), 0);
                dimension(xi, h - epp + r.c_vi + l.d_s, xi, h - epp, 0);
            }
        }
        // The chord's stirrups over the opening.
        const double s = r.stirrup_spacing[chord];
        if (l.d_s > 0.01 && s > 0.01) {
            pen_pattern(PEN_STIRRUP, PATTERN_SOLID);
            const int k = static_cast<int>(std::lround(lA / s)) + 1;
            const double y1 = upper ? r.c_vo + f.D - l.d_s / 2 : h - epp + r.c_vi + l.d_s / 2;
            const double y2 = upper ? ep - r.c_vi - l.d_s / 2 : h - r.c_vu - f.D + l.d_s / 2;
            const std::vector<double> xs = symmetric(k, L / 2, s);
            for (double x : xs) Grafik_Bar_Band(x, y1, x, y2, l.d_s, 0);
            if (labels) {
                if (k == 1)
                    Grafik_Bar_Label(xs[0], (y1 + y2) / 2, 1, l.d_s, 0);
                else
                    Grafik_Bar_Label(xs.back(), (y1 + y2) / 2, 0, l.d_s, s);
            }
            if (mode == 1 && k >= 2) {
                const double xr = k % 2 == 1 ? L / 2 + s : L / 2 + s / 2;
                Grafik_Select_Pen(PEN_OUTLINE);
                dimension(xr, y_dim, xr - s, y_dim, 0);
            }
        }
    }
    // Hanger stirrups beside the opening: at each edge the method's groups that stand there, outward
    // in their order. The first stands next to the opening; a further one (drawn with the chosen
    // bars, mode 1) starts one of its spacings beyond the last stirrup of the group before it.
    const double y1 = r.c_vo + f.D, y2 = h - r.c_vu - f.D;  // less and more half a diameter
    const double y_hd = (ep + h - epp) / 2 + 0.18 * n;
    const HangerGroupKind *groups = Opening_Method_Rules(m->method)->hanger_groups;
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        const int dir = side == SIDE_LEFT ? -1 : 1;
        bool next_to_opening = true;
        double last = 0.0;  // the outermost stirrup drawn so far
        for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
            if (!Hanger_Group_At(groups[g], side)) continue;
            if (!next_to_opening && mode != 1) break;
            const double d = hanger_diameter(m, g);
            if (!(d > 0.01)) break;  // no group stands further out than one that is not there
            pen_pattern(PEN_HANGER, PATTERN_SOLID);
            const double spacing = r.hanger_spacing[g];
            double x0 = last + dir * spacing;
            if (next_to_opening) x0 = side == SIDE_LEFT ? x1 - r.c_vr - d / 2 : x2 + r.c_vr + d / 2;
            double first;
            int drawn;
            const double end = hanger_group(x0, dir, r.hanger_count[g], d, spacing, y1 - d / 2,
                                            y2 + d / 2, L, labels, &first, &drawn);
            if (mode == 1 && (drawn >= 2 || !next_to_opening)) {
                Grafik_Select_Pen(PEN_OUTLINE);
                if (drawn >= 2)
                    dimension(first, y_hd, first + dir * spacing, y_hd, 0);
                else if (drawn == 1)
                    dimension(last, y_hd, first, y_hd, 0);  // the step from the group before
            }
            last = end;
            next_to_opening = false;
        }
    }
    if (mode == 1) {
        Grafik_Select_Pen(PEN_INFO);
        Grafik_Text_Aligned(L + n, h + n, 2, 1, "%s", "Info: Betondeckung zur Längsbewehrung"_cp);
    }
    Grafik_Group_End();
    Grafik_Printf(" -1\n");
}

// ---- placement in the print list ---------------------------------------------------------------

double Print_Reinforcement_Drawing(OpeningModel *model, FILE *stream, int write_plot_file,
                                   int mode) {
    const OpeningModel *m = model;
    if (mode == 1 && !m->choose_reinforcement) return 0;
    if (mode == 0 && m->choose_reinforcement)
        Oli_Printf(stream, "%s%s", OliLinePrefix, "Darstellung der gewählten Bewehrung\n"_cp);
    Set_Section_Drawing_Area(16.0, 16.0);
    const double n = Plot_Section(model, nullptr, 0, mode);
    if (!(n > 0)) return 0;  // the section cannot be drawn: the list goes on without it
    double section_width, section_height;
    Section_Drawing_Area(&section_width, &section_height);
    Elevation e{};
    e.t = width_above(m) ? 1.2 : 0.6;
    if (mode == 0) {
        e.L = 2 * m->l_A;
        e.n = n;
    } else {
        const double A = std::max({m->anchorage_length[0][0], m->anchorage_length[0][1],
                                   m->anchorage_length[1][0], m->anchorage_length[1][1]});
        e.L = 1.2 * m->l_A + std::max(m->l_A, 2 * A);
        e.n = 1.0 / Drawing_Scale_Factor(e.L, m->h, 16 - 1.4, 16 - 0.8 - e.t, 1);
    }
    e.width = e.L / e.n + 1.4;
    e.height = m->h / e.n + 0.8 + e.t;
    Oli_End_Text(stream);
    OLI_reserveSpaceCM(stream, static_cast<float>(e.height));
    OLI_storeYPosition(stream, 2);
    Set_Section_Drawing_Area(16.0, 16.0);
    Plot_Section(model, stream, write_plot_file, mode);
    if (section_width + e.width > 16.0) {
        OLI_setYPositionCM(stream, 1, -0.5f);  // no room beside it: below
    } else {
        OLI_setMarginsCM(stream, 1, static_cast<float>(section_width), 0);
        OLI_restoreYPosition(stream, 2);
    }
    // An elevation without length (no opening) has nothing to show.
    if (e.L > 0 && std::isfinite(e.n) && e.n > 0) draw_elevation(m, stream, e, mode, Get_NAD_EC2_Params());
    OLI_setMarginsCM(stream, 1, 0, 0);
    return n;
}
