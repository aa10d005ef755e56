// Graphic blocks of the print list on paper: the numbered commands of a "#SHOWGRAFIC" block drawn
// with cairo. Lines with weights, dash patterns and colours; filled polygons and rectangles in the
// 65 fill patterns; texts in every alignment and direction; groups that restore the drawing state;
// the sign convention of the section forces (symbol "schnittgroessen"), and the other symbol files,
// which we do not have, as labelled boxes.
//
// The block's paper extents "x1 x2 y1 y2" are the left, right, bottom and top edge in the
// block's own centimetre axes: x runs from x1 towards x2, y from y1 (bottom) towards y2 (top), so a
// block "0 15 26 0" has its y axis pointing down the page, as the section drawings use it.
//
// Texts in the direction of command 14 (commands 3 and 10) follow the line they belong to, and the
// writers take that direction from the order of the line's two points, so it may run leftwards
// or down the page. Such a text is turned half a turn so it reads from left to right, or from
// bottom to top; a dimension number goes over to the other side of its dimension line with it,
// so it stands above the line as it now reads; see Painter::Text.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "render/oli_paint.h"

namespace zqhost::oli::paint {
namespace {

constexpr double kDefaultTextHeight = 0.3;  // cm; the writers' standard text size on paper
constexpr size_t kMaxGroupDepth = 64;       // groups that never end must not grow without bound
constexpr long kMaxPolygonPoints = 100000;
constexpr int kMaxDashes = 16;
constexpr double kMaxDots = 250000;  // dots of one dotted fill
constexpr double kMaxHatchLines = 10000;
// A symbol placeholder inside a drawing stays small; a block holding nothing but symbols gives
// them all its room.
constexpr double kSymbolBox = 3.0;

// Line weights 1..4 of the drawings as ISO 128 pen widths in cm (0.18, 0.35, 0.5, 0.7 mm); thinner
// for 0 and below, growing with the weight above 4 up to 2 mm.
double Line_Width(int weight) {
    switch (weight) {
        case 1: return 0.018;
        case 2: return 0.035;
        case 3: return 0.05;
        case 4: return 0.07;
        default: return weight <= 0 ? 0.013 : std::min(0.018 * weight, 0.2);
    }
}

struct GState {
    Rgb colour;
    int weight = 1;
    std::vector<double> dash;
    int pattern = 64;            // solid until a pattern is chosen
    bool pattern_colour = false; // the fill pattern has its own colour (59..60 bracket)
    Rgb pattern_rgb;
    double text_height = kDefaultTextHeight;
    double text_angle = 0;       // degrees, counter-clockwise as seen on the page
};

Rgb Unpack(long packed) {
    auto c = [](long v) { return static_cast<double>(v & 0xFF) / 255.0; };
    return {c(packed), c(packed >> 8), c(packed >> 16)};
}

double Channel(double v) { return std::clamp(v, 0.0, 255.0) / 255.0; }

struct Command {
    long code = 0;
    std::vector<double> nums;   // the numbers after the code, up to the quoted text
    std::string quoted;         // between « and », markup kept
    bool has_quote = false;
    std::string rest;           // the text after the code (symbol names)
};

Command Parse(const std::string &line) {
    Command c;
    std::string head = line;
    if (size_t q = line.find('\xAE'); q != std::string::npos) {
        const size_t e = line.find('\xAF', q + 1);
        c.quoted = line.substr(q + 1, e == std::string::npos ? std::string::npos : e - q - 1);
        c.has_quote = true;
        head = line.substr(0, q);
    }
    const char *p = head.c_str();
    char *end = nullptr;
    c.code = std::strtol(p, &end, 10);
    if (end == p) {
        c.code = -1;
        return c;
    }
    p = end;
    while (*p == ' ' || *p == '\t') ++p;
    c.rest = p;
    for (;;) {
        const double v = std::strtod(p, &end);
        if (end == p) break;
        if (!std::isfinite(v)) break;
        c.nums.push_back(v);
        p = end;
    }
    return c;
}

GraphicRecord *recording = nullptr;

// A point of the drawing in the surface's device units.
void Device(cairo_t *cr, double &x, double &y) { cairo_user_to_device(cr, &x, &y); }

struct Painter {
    cairo_t *cr;
    const Element &g;
    cairo_font_face_t *const *faces;
    std::vector<std::string> &notes;
    double sx = 1, sy = 1;       // directions of the block axes on the page
    double width = 0, height = 0;
    bool only_symbols = false;
    GState s;
    std::vector<GState> groups;
    bool bracket = false;        // inside 59 .. 60
    bool pattern_value = false;  // 62 gave a pattern colour for the bracket
    Rgb pattern_value_rgb;
    std::set<long> noted;
    // The line of writing of the last texts in the direction of command 14: texts one after the
    // other in one direction, only text settings between them (a dimension number and its raised
    // digit). When it reads upside down the whole line is turned half a turn, so what follows the
    // first text stays after it and above it as it now reads.
    struct Writing {
        bool open = false;
        double angle = 0;       // degrees, counter-clockwise, as written
        bool turned = false;
        double px = 0, py = 0;  // the point it is turned about
    } writing;
    // The first line drawn in each open group, on paper: in a dimension's group the dimension
    // line, which a turned number crosses.
    struct GroupLine {
        bool drawn = false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    std::vector<GroupLine> group_lines;

    Painter(cairo_t *c, const Element &e, cairo_font_face_t *const *f, std::vector<std::string> &n)
        : cr(c), g(e), faces(f), notes(n) {
        sx = g.x2 >= g.x1 ? 1.0 : -1.0;
        sy = g.y1 >= g.y2 ? 1.0 : -1.0;
        width = std::fabs(g.x2 - g.x1);
        height = std::fabs(g.y1 - g.y2);
    }

    double X(double x) const { return (x - g.x1) * sx; }
    double Y(double y) const { return (y - g.y2) * sy; }

    void Note_Once(long code, const std::string &what) {
        if (!noted.insert(code).second) return;
        notes.push_back("Grafik (Zeile " + std::to_string(g.line) + "): " + what);
    }

    void Stroke_Style() {
        cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
        cairo_set_line_width(cr, Line_Width(s.weight));
        cairo_set_dash(cr, s.dash.empty() ? nullptr : s.dash.data(), static_cast<int>(s.dash.size()), 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    }

    // Parallel lines at distance step in direction (dx, dy) over the clip of the current path;
    // lines too many to be told apart give the tint they would give.
    void Hatch(double dx, double dy, double step, const Rgb &c) {
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        const double nx = -dy, ny = dx;  // normal of the lines
        double pmin = 1e300, pmax = -1e300, tmin = 1e300, tmax = -1e300;
        for (double x : {x1, x2}) {
            for (double y : {y1, y2}) {
                pmin = std::min(pmin, nx * x + ny * y);
                pmax = std::max(pmax, nx * x + ny * y);
                tmin = std::min(tmin, dx * x + dy * y);
                tmax = std::max(tmax, dx * x + dy * y);
            }
        }
        if (!((pmax - pmin) / step < kMaxHatchLines)) {
            cairo_set_source_rgb(cr, 1 - (1 - c.r) * 0.2, 1 - (1 - c.g) * 0.2, 1 - (1 - c.b) * 0.2);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            return;
        }
        for (double k = std::floor(pmin / step); k * step <= pmax; ++k) {
            const double p = k * step;
            cairo_move_to(cr, nx * p + dx * tmin, ny * p + dy * tmin);
            cairo_line_to(cr, nx * p + dx * tmax, ny * p + dy * tmax);
        }
        cairo_stroke(cr);
    }

    // Dots on a grid; an area so large (in a drawing scaled far down) that the dots could not
    // be told apart gets the tint they would give.
    void Dots(double step, const Rgb &c) {
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        const double cols = (x2 - x1) / step + 2, rows = (y2 - y1) / step + 2;
        if (!(cols * rows < kMaxDots)) {
            cairo_set_source_rgb(cr, 1 - (1 - c.r) * 0.2, 1 - (1 - c.g) * 0.2, 1 - (1 - c.b) * 0.2);
            cairo_paint(cr);
            return;
        }
        const double r = 0.012;
        for (double y = std::floor(y1 / step) * step; y <= y2; y += step) {
            for (double x = std::floor(x1 / step) * step; x <= x2; x += step) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            }
        }
        cairo_fill(cr);
    }

    // Fills the current path in the current pattern. Pattern 0 is a blank field (paper white, used
    // for label fields and the holes of frames), 64 a solid fill; 1..63 are eight families of
    // eight densities: tints, horizontal, vertical and crossed lines, both diagonals, diagonal
    // cross hatching and dots.
    void Fill() {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        const Rgb c = s.pattern_colour ? s.pattern_rgb : s.colour;
        const int p = s.pattern;
        if (p == 0) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            return;
        }
        if (p < 0 || p >= 64) {
            if (p > 64 || p < 0) Note_Once(1000 + p, "Füllmuster " + std::to_string(p) + " unbekannt, voll gefüllt");
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_fill(cr);
            return;
        }
        const int family = (p - 1) / 8, density = (p - 1) % 8;
        if (family == 0) {  // tint: the colour mixed with white, denser is darker
            const double t = (density + 1) / 9.0;
            cairo_set_source_rgb(cr, 1 - (1 - c.r) * t, 1 - (1 - c.g) * t, 1 - (1 - c.b) * t);
            cairo_fill(cr);
            return;
        }
        const double step = 0.27 - 0.03 * density;  // cm between hatch lines or dots
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 0.012);
        cairo_set_dash(cr, nullptr, 0, 0);
        const double d = std::sqrt(0.5);
        switch (family) {
            case 1: Hatch(1, 0, step, c); break;
            case 2: Hatch(0, 1, step, c); break;
            case 3: Hatch(1, 0, step, c); Hatch(0, 1, step, c); break;
            case 4: Hatch(d, -d, step, c); break;
            case 5: Hatch(d, d, step, c); break;
            case 6: Hatch(d, -d, step, c); Hatch(d, d, step, c); break;
            default: Dots(step, c); break;
        }
        cairo_restore(cr);
        cairo_new_path(cr);
    }

    // Whether a text at this angle (degrees, counter-clockwise) would read from right to left or
    // from top to bottom.
    static bool Upside_Down(double degrees) {
        const double a = degrees * M_PI / 180.0, c = std::cos(a);
        return c < -1e-9 || (std::fabs(c) <= 1e-9 && std::sin(a) < 0);
    }

    // Text at a point or in a box; code as the writers give it (200 + alignment, 256 for upright
    // text running up the page), angle in degrees counter-clockwise. A text in the direction of
    // command 14 (directed) belongs to the current line of writing and is turned with it.
    void Text(double bx1, double by1, double bx2, double by2, long code, const std::string &text,
              double angle, bool directed) {
        if (code >= 200) code -= 200;
        double rot = angle;
        if (code & 0x100) rot += 90;
        else if (code & 0x200) rot += 180;
        else if (code & 0x400) rot += 270;
        const long h = code & 7, v = code & 24;
        const double left = std::min(bx1, bx2), right = std::max(bx1, bx2);
        const double top = std::min(by1, by2), bottom = std::max(by1, by2);
        const double ax = h == 2 ? (left + right) / 2 : h == 4 ? right : left;
        const double ay = v == 0 ? top : v == 8 ? (top + bottom) / 2 : bottom;

        const std::vector<Run> runs = Markup_Runs(text);
        TextSetting set;
        set.regular = faces[kSans];
        set.bold = faces[kSansBold];
        set.size = s.text_height;
        set.colour = s.colour;
        const double w = Runs_Width(cr, runs, set);
        cairo_save(cr);
        cairo_set_font_face(cr, set.regular);
        cairo_set_font_size(cr, set.size);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        const double dx = h == 2 ? -w / 2 : h == 4 ? -w : 0.0;
        const double dy = v == 0 ? fe.ascent : v == 8 ? (fe.ascent - fe.descent) / 2 : v == 16 ? 0.0 : -fe.descent;
        const double theta = -rot * M_PI / 180.0;
        if (directed) {
            if (!writing.open || writing.angle != rot) {
                // A new line of writing. Turned, it keeps the middle of its first text, or, when
                // its group's first line runs along it (a dimension), the middle's distance from
                // that line on the other side: the turn is about the foot of the perpendicular.
                const double mx = dx + w / 2, my = dy + (fe.descent - fe.ascent) / 2;
                writing.open = true;
                writing.angle = rot;
                writing.turned = Upside_Down(rot);
                writing.px = ax + mx * std::cos(theta) - my * std::sin(theta);
                writing.py = ay + mx * std::sin(theta) + my * std::cos(theta);
                if (writing.turned && !group_lines.empty() && group_lines.back().drawn) {
                    const GroupLine &l = group_lines.back();
                    const double lx = l.x2 - l.x1, ly = l.y2 - l.y1, len = std::hypot(lx, ly);
                    // Parallel within what the six decimals of short lines leave of a direction.
                    if (len > 1e-9 && std::fabs(lx * std::sin(theta) - ly * std::cos(theta)) < 1e-3 * len) {
                        const double t = ((writing.px - l.x1) * lx + (writing.py - l.y1) * ly) / (len * len);
                        writing.px = l.x1 + t * lx;
                        writing.py = l.y1 + t * ly;
                    }
                }
            }
            if (writing.turned) {
                cairo_translate(cr, writing.px, writing.py);
                cairo_rotate(cr, M_PI);
                cairo_translate(cr, -writing.px, -writing.py);
            }
        }
        cairo_translate(cr, ax, ay);
        cairo_rotate(cr, theta);
        Draw_Runs(cr, runs, set, dx, dy, 1.0);
        if (recording != nullptr) Record_Text(runs, set, dx, dy);
        cairo_restore(cr);
    }

    // The ink box of runs just drawn from (x, baseline) in the current text frame.
    void Record_Text(const std::vector<Run> &runs, const TextSetting &set, double x, double baseline) {
        std::string utf8;
        for (const Run &r : runs) utf8 += r.utf8;
        cairo_set_font_face(cr, set.regular);
        cairo_set_font_size(cr, set.size);
        cairo_text_extents_t te;
        cairo_text_extents(cr, utf8.c_str(), &te);
        const double w = Runs_Width(cr, runs, set);
        const double bx[2] = {x + te.x_bearing, x + std::max(w, te.x_bearing + te.width)};
        const double by[2] = {baseline + te.y_bearing, baseline + te.y_bearing + te.height};
        DrawnText t;
        t.utf8 = utf8;
        t.x1 = t.y1 = INFINITY;
        t.x2 = t.y2 = -INFINITY;
        for (double px : bx)
            for (double py : by) {
                double dxv = px, dyv = py;
                Device(cr, dxv, dyv);
                t.x1 = std::min(t.x1, dxv);
                t.x2 = std::max(t.x2, dxv);
                t.y1 = std::min(t.y1, dyv);
                t.y2 = std::max(t.y2, dyv);
            }
        recording->texts.push_back(t);
    }

    void Record_Area(const std::vector<double> &xy) {
        if (recording == nullptr) return;
        DrawnArea a;
        a.colour = s.colour;
        for (size_t k = 0; k + 1 < xy.size(); k += 2) {
            double x = xy[k], y = xy[k + 1];
            Device(cr, x, y);
            a.xy.push_back(x);
            a.xy.push_back(y);
        }
        recording->areas.push_back(a);
    }

    // A label of a symbol picture in the sans font, its left end at x on the baseline y.
    TextSetting Label_Setting(double size, bool bold) const {
        TextSetting set;
        set.regular = faces[bold ? kSansBold : kSans];
        set.bold = faces[kSansBold];
        set.size = size;
        set.colour = {0, 0, 0};
        return set;
    }

    void Label(double x, double y, const std::string &text, double size, bool bold) {
        Draw_Runs(cr, Markup_Runs(text), Label_Setting(size, bold), x, y, 1.0);
    }

    double Label_Width(const std::string &text, double size) {
        return Runs_Width(cr, Markup_Runs(text), Label_Setting(size, false));
    }

    // A straight arrow from (x1, y1) to its head at (x2, y2).
    void Arrow(double x1, double y1, double x2, double y2, double head) {
        const double a = std::atan2(y2 - y1, x2 - x1);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_stroke(cr);
        cairo_move_to(cr, x2, y2);
        cairo_line_to(cr, x2 - head * std::cos(a - 0.4), y2 - head * std::sin(a - 0.4));
        cairo_line_to(cr, x2 - head * std::cos(a + 0.4), y2 - head * std::sin(a + 0.4));
        cairo_close_path(cr);
        cairo_fill(cr);
    }

    // A quarter arc about (cx, cy) from angle a1 to a2 (radians, clockwise on the page as cairo
    // counts them) with its head at a2.
    void Arc_Arrow(double cx, double cy, double r, double a1, double a2, double head) {
        if (a2 > a1) cairo_arc(cr, cx, cy, r, a1, a2);
        else cairo_arc_negative(cr, cx, cy, r, a1, a2);
        cairo_stroke(cr);
        const double ex = cx + r * std::cos(a2), ey = cy + r * std::sin(a2);
        const double dir = a2 > a1 ? 1.0 : -1.0;  // tangent of the arc's run at its end
        const double tx = -std::sin(a2) * dir, ty = std::cos(a2) * dir;
        Arrow(ex - tx * head, ey - ty * head, ex, ey, head);
    }

    // The sign convention of the section forces (symbol "schnittgroessen"), as the design takes
    // them: a piece of the beam between two cuts, N > 0 pulling at both cuts (tension), M > 0
    // stretching the bottom fibre, V > 0 downwards at the right cut and upwards at the left one.
    void Sign_Convention(double px, double py, double w, double h) {
        const double u = std::min(w / 3.0, h / 2.5);  // the picture is drawn for 3.0 x 2.5 cm
        const double x0 = px + (w - 3.0 * u) / 2, y0 = py + (h - 2.5 * u) / 2;
        auto X = [&](double x) { return x0 + x * u; };
        auto Y = [&](double y) { return y0 + y * u; };
        cairo_save(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // the beam piece
        cairo_rectangle(cr, X(0.9), Y(0.75), 1.2 * u, 0.7 * u);
        cairo_set_source_rgb(cr, 0.87, 0.87, 0.87);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.02 * u);
        cairo_stroke(cr);
        const double head = 0.12 * u, mid = 1.1;
        cairo_set_line_width(cr, 0.025 * u);
        // N: away from both cuts
        cairo_set_source_rgb(cr, 0.8, 0, 0);
        Arrow(X(0.9), Y(mid), X(0.35), Y(mid), head);
        Arrow(X(2.1), Y(mid), X(2.65), Y(mid), head);
        // V: up at the left cut, down at the right cut
        cairo_set_source_rgb(cr, 0, 0.45, 0);
        Arrow(X(0.75), Y(1.75), X(0.75), Y(1.2), head);
        Arrow(X(2.25), Y(0.45), X(2.25), Y(1.0), head);
        // M: the bottom fibre stretched, clockwise at the left cut, anticlockwise at the right one
        cairo_set_source_rgb(cr, 0, 0, 0.75);
        Arc_Arrow(X(0.9), Y(mid), 0.55 * u, -2.2, -1.0, head);
        Arc_Arrow(X(2.1), Y(mid), 0.55 * u, -0.94, -2.14, head);
        cairo_restore(cr);
        const double t = 0.24 * u;
        Label(X(0.3), Y(mid) - 0.08 * u, "N", t, true);
        Label(X(2.55), Y(mid) - 0.08 * u, "N", t, true);
        Label(X(0.45), Y(1.75), "V", t, true);
        Label(X(2.33), Y(0.8), "V", t, true);
        Label(X(0.62), Y(0.45), "M", t, true);
        Label(X(2.2), Y(0.3), "M", t, true);
        // The legend keeps within the picture's width: its longer line sets the size of both.
        const char *const legend[2] = {"N > 0: Zug, M > 0: unten Zug", "V > 0: am rechten Schnitt nach unten"};
        double size = 0.17 * u;
        for (const char *line : legend) size = std::min(size, size * 2.8 * u / std::max(Label_Width(line, size), 1e-9));
        Label(X(0.1), Y(2.15), legend[0], size, false);
        Label(X(0.1), Y(2.42), legend[1], size, false);
    }

    void Symbol(double px, double py, const std::string &name) {
        std::string file = name;
        if (size_t k = file.find_last_of("\\/"); k != std::string::npos) file = file.substr(k + 1);
        double w = std::max(width - px, 0.3), h = std::max(height - py, 0.3);
        if (!only_symbols) {
            w = std::min(w, kSymbolBox);
            h = std::min(h, kSymbolBox);
        }
        std::string lower = file;
        for (char &ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const bool picture = lower == "schnittgroessen.ocm";
        if (recording != nullptr) recording->symbols.push_back({file, picture});
        if (picture) return Sign_Convention(px, py, w, h);
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        cairo_set_line_width(cr, 0.012);
        const double dash[] = {0.1, 0.06};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_rectangle(cr, px, py, w, h);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + w, py + h);
        cairo_move_to(cr, px + w, py);
        cairo_line_to(cr, px, py + h);
        cairo_stroke(cr);
        // The file name, fitted into the box on a blank field.
        const std::vector<Run> runs = Markup_Runs(file);
        TextSetting set;
        set.regular = faces[kSans];
        set.bold = faces[kSansBold];
        set.size = std::min(0.25, h * 0.35);
        set.colour = {0.3, 0.3, 0.3};
        const double tw = Runs_Width(cr, runs, set);
        const double squeeze = tw > 0.9 * w && tw > 0 ? 0.9 * w / tw : 1.0;
        const double x = px + (w - tw * squeeze) / 2, base = py + h / 2 + set.size * 0.35;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, x - 0.03, base - set.size * 0.85, tw * squeeze + 0.06, set.size * 1.1);
        cairo_fill(cr);
        Draw_Runs(cr, runs, set, x, base, squeeze);
        cairo_restore(cr);
    }

    bool Need(const Command &c, size_t n) {
        if (c.nums.size() >= n) return true;
        Note_Once(2000 + c.code, "Befehl " + std::to_string(c.code) + " ohne seine Zahlen übersprungen");
        return false;
    }

    void Run_Command(const Command &c) {
        const std::vector<double> &a = c.nums;
        // Only text settings keep a line of writing open.
        if (c.code != 3 && c.code != 10 && c.code != 13 && c.code != 14 && c.code != 7 && c.code != 8)
            writing.open = false;
        switch (c.code) {
            case 1:  // line
                if (!Need(c, 4)) return;
                Stroke_Style();
                cairo_move_to(cr, X(a[0]), Y(a[1]));
                cairo_line_to(cr, X(a[2]), Y(a[3]));
                cairo_stroke(cr);
                if (!group_lines.empty() && !group_lines.back().drawn)
                    group_lines.back() = {true, X(a[0]), Y(a[1]), X(a[2]), Y(a[3])};
                return;
            case 2:  // text at a point: left, bottom
            case 3:  // the same in the direction of command 14
                if (!Need(c, 2)) return;
                Text(X(a[0]), Y(a[1]), X(a[0]), Y(a[1]), 225, c.quoted, c.code == 3 ? s.text_angle : 0.0,
                     c.code == 3);
                return;
            case 9:   // text in a box with an alignment code
            case 10:  // the same in the direction of command 14
                if (!Need(c, 5)) return;
                Text(X(a[0]), Y(a[1]), X(a[2]), Y(a[3]), static_cast<long>(a[4]), c.quoted,
                     c.code == 10 ? s.text_angle : 0.0, c.code == 10);
                return;
            case 4:
                if (Need(c, 1)) s.weight = static_cast<int>(std::clamp(a[0], -1000.0, 1000.0));
                return;
            case 13:
                if (!Need(c, 1)) return;
                if (a[0] > 0 && a[0] < 30) s.text_height = a[0];
                else Note_Once(3013, "Texthöhe " + std::to_string(a[0]) + " übergangen");
                return;
            case 14:
                if (Need(c, 1)) s.text_angle = std::fmod(a[0], 360.0);
                return;
            case 18: {  // filled polygon of n points
                if (!Need(c, 1)) return;
                const long n = std::min({static_cast<long>(std::max(a[0], 0.0)),
                                         static_cast<long>((a.size() - 1) / 2), kMaxPolygonPoints});
                if (n < static_cast<long>(a[0])) Note_Once(3018, "Polygon mit fehlenden Punkten gekürzt");
                if (n < 3) return;
                std::vector<double> xy;
                for (long k = 0; k < n; ++k) {
                    const double x = X(a[1 + 2 * k]), y = Y(a[2 + 2 * k]);
                    if (k == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                    if (recording != nullptr) xy.insert(xy.end(), {x, y});
                }
                cairo_close_path(cr);
                Fill();
                Record_Area(xy);
                return;
            }
            case 24:  // filled rectangle
                if (!Need(c, 4)) return;
                cairo_rectangle(cr, std::min(X(a[0]), X(a[2])), std::min(Y(a[1]), Y(a[3])),
                                std::fabs(X(a[2]) - X(a[0])), std::fabs(Y(a[3]) - Y(a[1])));
                Fill();
                return;
            case 20:
                if (!Need(c, 1)) return;
                s.pattern = static_cast<int>(std::clamp(a[0], -1.0, 1000.0));
                s.pattern_colour = bracket && pattern_value;
                if (s.pattern_colour) s.pattern_rgb = pattern_value_rgb;
                return;
            case 27:  // symbol file placed with its top-left corner at the point
                if (!Need(c, 2)) return;
                {
                    // the name follows the two numbers
                    const char *p = c.rest.c_str();
                    for (int k = 0; k < 2; ++k) {
                        while (*p == ' ' || *p == '\t') ++p;
                        while (*p && *p != ' ' && *p != '\t') ++p;
                    }
                    while (*p == ' ' || *p == '\t') ++p;
                    Symbol(X(a[0]), Y(a[1]), p);
                }
                return;
            case 30:
                if (groups.size() < kMaxGroupDepth) {
                    groups.push_back(s);
                    group_lines.emplace_back();
                } else {
                    Note_Once(3030, "Gruppen zu tief verschachtelt");
                }
                return;
            case 31:
                if (!groups.empty()) {
                    s = groups.back();
                    groups.pop_back();
                    group_lines.pop_back();
                }
                return;
            case 38: {  // dash pattern: count, lengths in cm, 0
                s.dash.clear();
                if (a.empty()) return;
                const long n = std::min(static_cast<long>(std::max(a[0], 0.0)), static_cast<long>(kMaxDashes));
                bool any = false;
                for (long k = 0; k < n && 1 + k < static_cast<long>(a.size()); ++k) {
                    const double len = std::max(a[1 + k], 0.0);
                    s.dash.push_back(len);
                    any = any || len > 0;
                }
                if (!any) s.dash.clear();  // no lengths: a solid line
                return;
            }
            case 50:
                if (Need(c, 3)) s.colour = {Channel(a[0]), Channel(a[1]), Channel(a[2])};
                return;
            case 51:  // second colour: kept by the writer for its own use, draws nothing here
            case 52: case 53:  // colour group brackets
            case 6: case 7: case 8: case 16: case 23:  // settings of the drawing symbols and fonts
                return;
            case 59: bracket = true; return;
            case 60: bracket = false; pattern_value = false; return;
            case 61: pattern_value = false; return;
            case 62:
                if (!Need(c, 1)) return;
                pattern_value = true;
                pattern_value_rgb = Unpack(static_cast<long>(a[0]));
                return;
            default:
                Note_Once(c.code, "Befehl " + std::to_string(c.code) + " unbekannt, übergangen");
                return;
        }
    }

    void Run_All() {
        std::vector<Command> cmds;
        cmds.reserve(g.commands.size());
        for (const std::string &l : g.commands) cmds.push_back(Parse(l));
        only_symbols = true;
        for (const Command &c : cmds) only_symbols = only_symbols && (c.code == 27 || c.code == 4 || c.code == 38);
        for (const Command &c : cmds) Run_Command(c);
    }
};

}  // namespace

void Record_Graphics(GraphicRecord *record) { recording = record; }

void Draw_Graphic(cairo_t *cr, const Element &g, double left, double top, double factor,
                  cairo_font_face_t *const faces[kFaceCount], std::vector<std::string> &notes) {
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, factor, factor);
    Painter p(cr, g, faces, notes);
    p.Run_All();
    cairo_restore(cr);
}

}  // namespace zqhost::oli::paint
