// Section picture on the screen: the cross-section through the opening (upper chord, opening band,
// lower chord) with its dimension chains in cm, and on register 3 the chosen bars, chord stirrups
// and hanger stirrups, drawn with the host's pixel calls into a rectangle of a page area.
#include "beton_ec2/aussparung/section_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_layers.h"
#include "beton_ec2/aussparung/model.h"
#include "material/bar_diameters.h"
#include "screenkit/draw_prims.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace {

SectionPictureScale scale{};

// Room the picture leaves around the section: 50 pixels below for the width dimension and above,
// and on the left the dimension chains (at 20, 60 and, for flanged sections, 100 pixels, each
// with its texts 20 pixels left of it) and 15 pixels more before the section begins.
constexpr int kMargin = 50;
int left_room(int type) { return type >= SECTION_T_BEAM && type <= SECTION_DOUBLE_T ? 115 : 75; }
// A top flange's width is dimensioned above the section, outside the concrete: 30 pixels more
// room at the top.
bool top_flange(int type) { return type == SECTION_T_BEAM || type == SECTION_DOUBLE_T; }
bool bottom_flange(int type) { return type == SECTION_UPSTAND || type == SECTION_DOUBLE_T; }
int top_room(int type) { return top_flange(type) ? 30 : 0; }
constexpr int kRightRoom = 10;

struct Colours {
    bool taken = false;
    int background, white, concrete, black, bar, stirrup, hanger;
};
Colours colours;

void take_colours() {
    const ScreenColors &c = Screen_Colors;
    colours.background = c.env_m21;
    colours.white = c.white;
    colours.black = c.black;
    colours.stirrup = c.mid_green;
    if (!colours.taken) {  // concrete, bars and hangers are copied once per run
        colours.concrete = c.grey233;
        colours.bar = c.blue;
        colours.hanger = c.grey180;
        colours.taken = true;
    }
}

int px(double x) { return Round_To_Pixel(x); }

// The mapping of Part "pixel mapping": axis at X0, top edge at Y0; u from the axis, y downwards.
struct Map {
    int X0, Y0;
    double s;
    int x(double u) const { return X0 + px(-s * u); }
    int y(double d) const { return Y0 + px(s * d); }
};

double diameter_cm(int size) {
    return size < 0 ? 0.0 : Bar_Diameter_cm(static_cast<unsigned>(size), 0.0);
}

int layers(const OpeningModel *m, int chord, int face) {
    return std::clamp(m->reinf.layer_count[chord][face], 0, static_cast<int>(CHORD_LAYERS_MAX));
}

void line(int x1, int y1, int x2, int y2, int colour, int width) {
    pxFgc(colour);
    pxTkLn(x1, y1, x2, y2, width);
}

void polygon(int n, const int *x, const int *y, int colour) {
    pxFgc(colour);
    pxFill(n, x, y);
}

void text(int x, int y, double value) {
    char t[32];
    const int n = std::snprintf(t, sizeof t, "%.1lf", value);
    pxFgc(colours.black);
    pxText(x, y, t, n);
}

// A vertical chain at x over the depths: the line 10 pixels beyond both ends, a 20-pixel stroke at
// every point and each part's length written beside its middle.
void vertical_chain(const Map &map, int x, const std::vector<double> &depths) {
    if (depths.size() < 2) return;
    const int top = map.y(depths.front()), bottom = map.y(depths.back());
    line(x, top - 10, x, bottom + 10, colours.black, 1);
    for (double d : depths) line(x - 10, map.y(d), x + 10, map.y(d), colours.black, 1);
    for (size_t i = 1; i < depths.size(); ++i) {
        const double part = depths[i] - depths[i - 1];
        if (!(part > 0.1)) continue;
        const int mid = (map.y(depths[i - 1]) + map.y(depths[i])) / 2;
        line(x, mid - 6, x, mid + 6, colours.background, 2);
        text(x - 20, mid + 3, part);
    }
}

// A horizontal width dimension at y, centred on the axis, its text at the middle on a stroke of the
// ground colour.
void width_dimension(const Map &map, int y, double width, int ground) {
    const int left = map.x(width / 2), right = map.x(-width / 2);
    const int l = std::min(left, right), r = std::max(left, right);
    line(l - 10, y, r + 10, y, colours.black, 1);
    line(l, y - 10, l, y + 10, colours.black, 1);
    line(r, y - 10, r, y + 10, colours.black, 1);
    if (!(width > 0.1)) return;
    // the text centred (about 6 pixels a character), the line cleared under it alone, so that a
    // narrow web's width stays between the opening's edges
    char t[32];
    const int n = std::snprintf(t, sizeof t, "%.1lf", width);
    const int mid = (l + r) / 2, half = 3 * n;
    line(mid - half - 2, y, mid + half + 2, y, ground, 2);
    text(mid - half, y + 3, width);
}

// Positions of k members symmetric about the axis at spacing p: an odd count has one on the axis.
std::vector<double> symmetric(int k, double p) {
    std::vector<double> u;
    k = std::min(k, SECTION_PICTURE_MAX_MEMBERS);
    if (k < 1) return u;
    if (k % 2 == 1) {
        u.push_back(0.0);
        for (int j = 1; j <= k / 2; ++j) {
            u.push_back(-j * p);
            u.push_back(j * p);
        }
    } else {
        for (int j = 0; j < k / 2; ++j) {
            u.push_back(-(j + 0.5) * p);
            u.push_back((j + 0.5) * p);
        }
    }
    return u;
}

// A stirrup (chord or hanger) of diameter d between the depths y1 and y2: its legs, and for beams
// the closing lines at both ends. Beams: legs over the centre-line width W at W / (legs - 1), a
// single leg on the axis. Slabs: round(b / a) legs at the spacing a across.
void stirrup(const Map &map, const OpeningModel *m, double d, int legs, double slab_a, double W,
             double y1, double y2, int colour) {
    const bool slab = m->section_type == SECTION_SLAB;
    std::vector<double> u;
    if (slab) {
        u = symmetric(Section_Picture_Slab_Count(m->b, slab_a), slab_a);
    } else {
        const double p = legs > 1 ? W / (legs - 1) : 0.0;
        u = symmetric(legs, p);
    }
    (void)d;
    for (double x : u) line(map.x(x), map.y(y1), map.x(x), map.y(y2), colour, 2);
    if (!slab && legs > 1) {
        line(map.x(-W / 2), map.y(y1), map.x(W / 2), map.y(y1), colour, 2);
        line(map.x(-W / 2), map.y(y2), map.x(W / 2), map.y(y2), colour, 2);
    }
}

// A bar: a filled octagon of its radius, in the bar colour.
void bar(const Map &map, double u, double y, double d) {
    Draw_Filled_Circle(map.x(u), map.y(y), px(map.s * d / 2), 8, colours.bar, 1, colours.bar);
}

bool stirrup_exists(const OpeningModel *m, int chord) {
    const bool slab = m->section_type == SECTION_SLAB;
    return m->reinf.stirrup_spacing[chord] > 0.01 &&
           (slab ? m->reinf.slab_stirrup_spacing[chord] > 0.01 : m->reinf.chord[chord].stirrup_legs > 0);
}

bool hanger_exists(const OpeningModel *m, int side) {
    const bool slab = m->section_type == SECTION_SLAB;
    return m->reinf.hanger_count[side] >= 1 && m->reinf.hanger_spacing[side] > 0.01 &&
           (slab ? m->reinf.hanger_width[side] > 0.01 : m->reinf.hanger_legs[side] >= 1);
}

// One chord: in mode 1 its stirrup, then its bars (or, without reference bars, its two bar axes
// dashed).
void chord(const Map &map, const OpeningModel *m, int which, bool chosen, double D) {
    const ChosenReinforcement &r = m->reinf;
    const bool upper = which == CHORD_UPPER, slab = m->section_type == SECTION_SLAB;
    const double h = m->h, b = m->b, top = m->e_o, bottom = h - m->e_u;
    double y_t, y_b, inset = 0, d_t = 0, d_b = 0, d_s = 0, a = 0;
    if (!chosen) {
        const double dt = m->axis_distance[which][FACE_TOP], db = m->axis_distance[which][FACE_BOTTOM];
        y_t = upper ? dt : bottom + dt;
        y_b = upper ? top - db : h - db;
        if (!slab) inset = std::min(dt, db);
    } else {
        if (layers(m, which, FACE_TOP) > 0 && r.chord[which].bars[FACE_TOP][0] > 0)
            d_t = diameter_cm(r.chord[which].bar_size[FACE_TOP][0]);
        if (layers(m, which, FACE_BOTTOM) > 0 && r.chord[which].bars[FACE_BOTTOM][0] > 0)
            d_b = diameter_cm(r.chord[which].bar_size[FACE_BOTTOM][0]);
        if (slab) {  // a slab face carries one layer at its spacing
            d_t = layers(m, which, FACE_TOP) > 0 ? diameter_cm(r.chord[which].bar_size[FACE_TOP][0]) : 0;
            d_b = layers(m, which, FACE_BOTTOM) > 0 ? diameter_cm(r.chord[which].bar_size[FACE_BOTTOM][0]) : 0;
        }
        d_s = stirrup_exists(m, which) ? diameter_cm(r.chord[which].stirrup_size) : 0.0;
        if (upper) {
            y_t = r.c_vo + D + d_t / 2;
            y_b = top - (d_b / 2 + r.c_vi + d_s);
        } else {
            y_t = bottom + d_t / 2 + r.c_vi + d_s;
            y_b = h - (r.c_vu + D + d_b / 2);
        }
        if (!slab) {
            a = r.c_vr + D - d_s;
            inset = r.c_vr + D + std::max(d_t, d_b) / 2;
        }
        if (d_s > 0.01) {
            const double y1 = upper ? r.c_vo + D - d_s / 2 : bottom + r.c_vi + d_s / 2;
            const double y2 = upper ? top - r.c_vi - d_s / 2 : h - (r.c_vu + D - d_s) - d_s / 2;
            stirrup(map, m, d_s, r.chord[which].stirrup_legs, r.slab_stirrup_spacing[which],
                    b - d_s - 2 * a, y1, y2, colours.stirrup);
        }
    }
    // A chord whose outer bar axis lies on its edge has nothing to show.
    if (upper ? !(y_t > 0.01) : !(h - y_b > 0.01)) return;
    const double d_ref = upper ? d_t : d_b;
    if (!chosen || d_ref < 0.01) {
        const int l = map.x(b / 2 - inset), rr = map.x(-(b / 2 - inset));
        pxSLn(2);
        line(l, map.y(y_t), rr, map.y(y_t), colours.bar, 2);
        line(l, map.y(y_b), rr, map.y(y_b), colours.bar, 2);
        pxSLn(0);
        return;
    }
    if (slab) {
        for (int face : {FACE_BOTTOM, FACE_TOP}) {
            if (layers(m, which, face) < 1) continue;
            const double s = r.layer_spacing[which][face][0];
            const double d = diameter_cm(r.chord[which].bar_size[face][0]);
            const double y = face == FACE_BOTTOM ? y_b : y_t;
            for (double u : symmetric(Section_Picture_Slab_Count(b, s), s)) bar(map, u, y, d);
        }
        return;
    }
    const NadEC2Params *nad = Get_NAD_EC2_Params();
    for (int face : {FACE_BOTTOM, FACE_TOP}) {
        const int n = layers(m, which, face);
        double y = face == FACE_BOTTOM ? y_b : y_t;
        for (int i = 0; i < n; ++i) {
            const int count = r.chord[which].bars[face][i];
            if (count < 1) continue;
            const double d = diameter_cm(r.chord[which].bar_size[face][i]);
            const double q = count > 1 ? (b - 2 * D - 2 * a - d_ref) / (count - 1) : 0.0;
            for (double u : symmetric(count, q)) bar(map, u, y, d);
            const int next = i + 1 < n ? i + 1 : i;
            const double step = Min_Bar_Distance(&r, upper ? 1 : 0, i, next, face, nad);
            y += face == FACE_BOTTOM ? -step : step;
        }
    }
}

}  // namespace

const SectionPictureScale *Section_Picture_Scale_Record(void) { return &scale; }

int Section_Picture_Slab_Count(double b, double a) {
    if (!(a > 0.01) || !(b > 0) || !std::isfinite(b)) return 0;
    const double k = std::round(b / a);
    return static_cast<int>(std::min<double>(k, SECTION_PICTURE_MAX_MEMBERS));
}

namespace {

// The scale that fits the section into the rectangle; false when it has no size or no room.
bool fit(int x1, int y1, int x2, int y2, const OpeningModel *m, SectionPictureScale *out) {
    double B = m->b, H = m->h;
    if (top_flange(m->section_type)) {
        B = std::max(B, m->b_o);
        H = std::max(H, m->h_o);
    }
    if (bottom_flange(m->section_type)) {
        B = std::max(B, m->b_u);
        H = std::max(H, m->h_u);
    }
    if (!(H >= 0.001) || !(B >= 0.001) || !std::isfinite(B) || !std::isfinite(H)) return false;
    const int left = left_room(m->section_type), top = top_room(m->section_type);
    const double s =
        std::min(double((x2 - x1) - left - kRightRoom) / B, double((y2 - y1) - kMargin - top) / H);
    if (!(s > 0)) return false;  // a box within the margins: no room for a picture
    out->s = s;
    out->sx = -s;
    out->half_b = B / 2;
    out->left = left;
    out->height = px(s * H + kMargin + top);
    return true;
}

}  // namespace

void Section_Picture_Scale(int x1, int y1, int x2, int y2, const OpeningModel *m) {
    scale.height = 0;
    SectionPictureScale fitted = scale;
    if (fit(x1, y1, x2, y2, m, &fitted)) scale = fitted;
}

void Draw_Section_Picture(int x1, int y1, int x2, int y2, const OpeningModel *m, int mode) {
    if (scale.height <= 0 || !(scale.s > 0)) return;
    // The page laid the rectangle out before the last change of the section: the section is fitted
    // into the rectangle as it is now, so that it never runs into the width dimensions below it.
    SectionPictureScale now = scale;
    if (!fit(x1, y1, x2, y2, m, &now)) return;
    take_colours();
    const bool slab = m->section_type == SECTION_SLAB;
    const bool chosen = mode == 1 && m->choose_reinforcement;
    // The axis: the section's widest half right of the chains' room.
    const Map map{x1 + now.left + px(now.s * now.half_b), y1 + 10 + top_room(m->section_type), now.s};
    const double h = m->h, b = m->b, e_o = m->e_o, e_u = m->e_u;
    const int type = m->section_type;

    pxFgc(colours.background);
    pxRect(x1, y1, x2, y2);

    {  // the opening band
        const int xs[4] = {map.x(b / 2), map.x(-b / 2), map.x(-b / 2), map.x(b / 2)};
        const int ys[4] = {map.y(e_o), map.y(e_o), map.y(h - e_u), map.y(h - e_u)};
        polygon(4, xs, ys, colours.white);
        if (!slab) {
            line(xs[0], ys[0], xs[3], ys[3], colours.black, 1);
            line(xs[1], ys[1], xs[2], ys[2], colours.black, 1);
        }
    }
    auto chord_outline = [&](const double *u, const double *d, bool upper) {
        int xs[8], ys[8];
        for (int i = 0; i < 8; ++i) {
            xs[i] = map.x(u[i]);
            ys[i] = map.y(d[i]);
        }
        polygon(8, xs, ys, colours.concrete);
        for (int i = 0; i < 8; ++i) {
            const int p = i > 0 ? i - 1 : 7;
            // A slab shows only its outer edge and the edge at the opening.
            const bool horizontal = ys[p] == ys[i] && xs[p] != xs[i];
            const bool edge = upper ? (d[p] == 0 || d[p] == e_o) : (d[p] == h || d[p] == h - e_u);
            if (slab && !(horizontal && edge && d[p] == d[i])) continue;
            line(xs[p], ys[p], xs[i], ys[i], colours.black, 2);
        }
    };
    {  // upper chord with its top flange
        const bool flange = type == SECTION_T_BEAM || type == SECTION_DOUBLE_T;
        const double fo = flange ? m->b_o / 2 : b / 2, to = flange ? std::min(m->h_o, e_o) : 0.0;
        const double u[8] = {fo, fo, b / 2, b / 2, -b / 2, -b / 2, -fo, -fo};
        const double d[8] = {0, to, to, e_o, e_o, to, to, 0};
        chord_outline(u, d, true);
    }
    {  // lower chord with its bottom flange
        const bool flange = type == SECTION_UPSTAND || type == SECTION_DOUBLE_T;
        const double fu = flange ? m->b_u / 2 : b / 2;
        const double tu = flange ? std::max(h - m->h_u, h - e_u) : h;
        const double u[8] = {b / 2, b / 2, fu, fu, -fu, -fu, -b / 2, -b / 2};
        const double d[8] = {h - e_u, tu, tu, h, h, tu, tu, h - e_u};
        chord_outline(u, d, false);
    }

    // Dimension chains on the left: total height, the flanges, the chords and the opening.
    vertical_chain(map, x1 + 20, {0.0, h});
    int chord_x = x1 + 60;
    if (type >= SECTION_T_BEAM && type <= SECTION_DOUBLE_T) {
        const double ho = type == SECTION_T_BEAM || type == SECTION_DOUBLE_T ? m->h_o : 0.0;
        const double hu = type == SECTION_UPSTAND || type == SECTION_DOUBLE_T ? m->h_u : 0.0;
        vertical_chain(map, x1 + 60, {0.0, ho, h - hu, h});
        chord_x = x1 + 100;
    }
    vertical_chain(map, chord_x, {0.0, e_o, h - e_u, h});
    if (!slab) {
        // Widths outside the concrete: a top flange above the section, the bottom (the web, or a
        // bottom flange) below it; the web above a bottom flange across the opening, which is no
        // concrete either.
        const int bottom_y = map.y(h) + 30;
        if (bottom_flange(type)) {
            width_dimension(map, bottom_y, m->b_u, colours.background);
            width_dimension(map, (map.y(e_o) + map.y(h - e_u)) / 2, b, colours.white);
        } else {
            width_dimension(map, bottom_y, b, colours.background);
        }
        if (top_flange(type)) width_dimension(map, map.y(0) - 20, m->b_o, colours.background);
    }

    double D = 0.0;
    if (chosen) {
        const ChosenReinforcement &r = m->reinf;
        for (int c : {CHORD_UPPER, CHORD_LOWER})
            if (stirrup_exists(m, c)) D = std::max(D, diameter_cm(r.chord[c].stirrup_size));
        for (int s : {SIDE_LEFT, SIDE_RIGHT})
            if (hanger_exists(m, s)) D = std::max(D, diameter_cm(r.hanger_size[s]));
        if (hanger_exists(m, SIDE_LEFT)) {
            const double dh = diameter_cm(r.hanger_size[SIDE_LEFT]);
            const double y1h = r.c_vo + D - dh + dh / 2;
            const double y2h = h - (r.c_vu + D - dh) - dh / 2;
            const double W = b - dh - 2 * (D + r.c_vr - dh);
            stirrup(map, m, dh, r.hanger_legs[SIDE_LEFT], r.hanger_width[SIDE_LEFT], W, y1h, y2h,
                    colours.hanger);
        }
    }
    chord(map, m, CHORD_UPPER, chosen, D);
    chord(map, m, CHORD_LOWER, chosen, D);
}

void Draw_Section_Geometry(int x1, int y1, int x2, int y2, void *model) {
    Draw_Section_Picture(x1, y1, x2, y2, static_cast<const OpeningModel *>(model), 0);
}

void Draw_Section_Reinforcement(int x1, int y1, int x2, int y2, void *model) {
    Draw_Section_Picture(x1, y1, x2, y2, static_cast<const OpeningModel *>(model), 1);
}
