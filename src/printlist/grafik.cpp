// Print-list graphics: block header, transformation, primitives, texts, groups, colours and
// patterns of the "#SHOWGRAFIC" blocks, with the matching plot-file entities.
#include "printlist/grafik.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "itools/message_output.h"
#include "itools/numeric.h"
#include "printlist/geometry/plane.h"
#include "printlist/plot_file.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

static constexpr double TWO_PI = 6.283185307179586;
static constexpr double RAD_TO_DEG = 57.29577951308232;

static GrafikState g = [] {
    GrafikState s{};
    s.sx = s.sy = s.s_min = s.s_max = 1.0;
    s.text_size = 0.3;
    s.x_dir = 1;
    s.angle_sign = 1.0;
    s.box_min_x = s.box_min_y = 1e100;
    s.box_max_x = s.box_max_y = -1e100;
    s.colour_mode = 1;
    s.patterns = 1;
    s.version = 338;
    s.dim_switch = 1;
    return s;
}();

GrafikState *Grafik_State(void) { return &g; }

int Grafik_Printf(const char *format, ...) {
    if (g.stream == nullptr) return 0;
    va_list args;
    va_start(args, format);
    const int n = vfprintf(g.stream, format, args);
    va_end(args);
    return n;
}

static bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
static bool all_finite(int n, const double x[], const double y[]) {
    for (int i = 0; i < n; ++i)
        if (!finite(x[i], y[i])) return false;
    return true;
}

void Grafik_Turn(double *x, double *y) { Points_to_Local_System(x, y, 1, 0.0, 0.0, g.angle, 1.0); }

void Grafik_Widen_Box(double x, double y) {
    g.box_min_x = std::min(g.box_min_x, x);
    g.box_max_x = std::max(g.box_max_x, x);
    g.box_min_y = std::min(g.box_min_y, y);
    g.box_max_y = std::max(g.box_max_y, y);
}

double Grafik_Plot_Y(double y) { return g.y_dir == 2 ? g.mirror_sum - y : y; }

static bool plotting() { return Plot_State()->stream != nullptr; }
static bool plotting_areas() { return plotting() && Plot_State()->filling >= 0; }

// ---- block and state ---------------------------------------------------------------------------

static void write_title_lines(const GrafikTitles *t, int first) {
    Grafik_Printf(" %d %d %d\n", t->lines[first][0] != 0, t->lines[first + 1][0] != 0,
                  t->lines[first + 2][0] != 0);
    for (int i = first; i < first + 3; ++i)
        if (t->lines[i][0] != 0)
            Grafik_Printf(" %.*s\n", static_cast<int>(strnlen(t->lines[i], 79)), t->lines[i]);
}

void Grafik_Begin(FILE *stream, double x1, double y1, double x2, double y2, double sx, double sy,
                  double angle, const GrafikTitles *titles) {
    g.dim_toggle = 0;
    g.stream = stream;
    g.sx = sx;
    g.sy = sy;
    g.s_min = std::min(sx, sy);
    g.s_max = std::max(sx, sy);
    g.text_size = 0.3 / g.s_max;
    g.angle = angle;
    g.text_angle = 0.0;
    if (Round_Decimals(angle, 3) != 0) {
        // The paper holds the turned rectangle; each axis keeps the direction it was given in.
        double x[4] = {x1, x2, x2, x1}, y[4] = {y1, y1, y2, y2};
        Points_to_Local_System(x, y, 4, 0.0, 0.0, angle, 1.0);
        const double lo_x = *std::min_element(x, x + 4), hi_x = *std::max_element(x, x + 4);
        const double lo_y = *std::min_element(y, y + 4), hi_y = *std::max_element(y, y + 4);
        const bool x_up = x2 > x1, y_up = y2 > y1;
        x1 = x_up ? lo_x : hi_x;
        x2 = x_up ? hi_x : lo_x;
        y1 = y_up ? lo_y : hi_y;
        y2 = y_up ? hi_y : lo_y;
    }
    g.x_dir = x2 > x1 ? 1 : 3;
    g.y_reversed = y1 >= y2 ? 1 : 0;
    g.y_dir = g.y_reversed ? 2 : 0;
    g.mirror_sum = y1 + y2;
    g.angle_sign = ((g.x_dir == 3) != (g.y_reversed == 1)) ? -1.0 : 1.0;
    Grafik_Printf("#SHOWGRAFIC\n");
    if (titles != nullptr) {
        write_title_lines(titles, 0);
        write_title_lines(titles, 3);
    } else {
        Grafik_Printf(" 0 0 0\n 0 0 0\n");
    }
    Grafik_Printf("%d\n", -1);
    Grafik_Printf("%lf %lf %lf %lf\n", x1 * sx, x2 * sx, y1 * sy, y2 * sy);
}

void Grafik_Begin_Scale(FILE *stream, double x1, double y1, double x2, double y2, double scale,
                        double angle, const GrafikTitles *titles) {
    Grafik_Begin(stream, x1, y1, x2, y2, scale, scale, angle, titles);
}

void Grafik_Redirect(FILE *stream) {
    g.saved_stream = g.stream;
    g.stream = stream;
}

void Grafik_Restore_Stream(void) { g.stream = g.saved_stream; }
void Grafik_Set_Colour_Mode(int on) { g.colour_mode = on; }
int Grafik_Colour_Mode(void) { return g.colour_mode; }
void Grafik_Set_Patterns(int on) { g.patterns = on; }
void Grafik_Set_Version(int version) { g.version = version; }
int Grafik_Version(void) { return g.version; }

void Grafik_Reset_Bounds(void) {
    g.box_min_x = g.box_min_y = 1e100;
    g.box_max_x = g.box_max_y = -1e100;
}

void Grafik_Bounds(double *min_x, double *min_y, double *max_x, double *max_y) {
    if (min_x) *min_x = g.box_min_x;
    if (min_y) *min_y = g.box_min_y;
    if (max_x) *max_x = g.box_max_x;
    if (max_y) *max_y = g.box_max_y;
}

double Grafik_Text_Angle(void) { return g.text_angle; }

void Grafik_Set_Text_Angle(double angle) {
    double a = angle * g.angle_sign;
    if (!std::isfinite(a)) return;  // no number of turns brings it down: keep the old angle
    if (a > 100 * TWO_PI) a = std::fmod(a, TWO_PI) + TWO_PI;  // exact, and the loop stays short
    while (a > TWO_PI) a -= TWO_PI;
    g.text_angle = a;
}

void Grafik_Paper_To_World(double paper, double *x_length, double *y_length) {
    if (x_length) *x_length = paper / g.sx;
    if (y_length) *y_length = paper / g.sy;
}

void Grafik_World_To_Paper(double x, double y, double *paper_x, double *paper_y) {
    Grafik_Turn(&x, &y);
    if (paper_x) *paper_x = x * g.sx;
    if (paper_y) *paper_y = y * g.sy;
}

int Grafik_Choose_Scale(double a, double b, double c, double d, int n, const double scales[]) {
    const double room = std::min(b / d, a / c);
    for (int i = 0; i < n; ++i)
        if (room > 1.0 / scales[i]) return i;
    Set_Message_Mode(MESSAGE_MODE_NOTE);
    Message_Printf("%s", "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
                         "  -> Geometriedaten überprüfen und korrigieren."_cp);
    return -1;
}

// ---- primitives --------------------------------------------------------------------------------

void Grafik_Line(double x1, double y1, double x2, double y2) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    Grafik_Widen_Box(x1, y1);
    Grafik_Widen_Box(x2, y2);
    Grafik_Turn(&x1, &y1);
    Grafik_Turn(&x2, &y2);
    Grafik_Printf(" 1  %lf %lf %lf %lf\n", x1 * g.sx, y1 * g.sy, x2 * g.sx, y2 * g.sy);
    if (plotting()) Plot_Write_Line(x1, Grafik_Plot_Y(y1), x2, Grafik_Plot_Y(y2));
}

void Grafik_Rectangle(double x1, double y1, double x2, double y2) {
    Grafik_Line(x1, y1, x1, y2);
    Grafik_Line(x1, y2, x2, y2);
    Grafik_Line(x2, y2, x2, y1);
    Grafik_Line(x2, y1, x1, y1);
}

void Grafik_Polyline(int n, const double x[], const double y[]) {
    const int count = n < 0 ? -n : n;
    if (count < 2) return;
    for (int i = 1; i < count; ++i) Grafik_Line(x[i - 1], y[i - 1], x[i], y[i]);
    if (n > 0) Grafik_Line(x[0], y[0], x[count - 1], y[count - 1]);
}

void Grafik_Polygon_Area(int n, const double x[], const double y[]) {
    if (n < 0 || !all_finite(n, x, y)) return;
    std::vector<double> tx(x, x + n), ty(y, y + n);  // turned copies: the caller's points stay
    if (n > 0) {
        Grafik_Widen_Box(*std::min_element(x, x + n), *std::min_element(y, y + n));
        Grafik_Widen_Box(*std::max_element(x, x + n), *std::max_element(y, y + n));
    }
    Points_to_Local_System(tx.data(), ty.data(), n, 0.0, 0.0, g.angle, 1.0);
    Grafik_Printf(" 18 %d", n);
    for (int i = 0; i < n; ++i) Grafik_Printf(" %lf %lf", tx[i] * g.sx, ty[i] * g.sy);
    Grafik_Printf(" \n");
    // An area without a boundary point would leave its segment count without segments.
    if (n > 0 && plotting_areas()) {
        for (int i = 0; i < n; ++i) ty[i] = Grafik_Plot_Y(ty[i]);
        Plot_Write_Area_Head(0);
        Plot_Write_Boundary(n, tx.data(), ty.data(), 1, 0);
    }
}

void Grafik_Triangle_Area(const double x[3], const double y[3]) { Grafik_Polygon_Area(3, x, y); }
void Grafik_Quad_Area(const double x[4], const double y[4]) { Grafik_Polygon_Area(4, x, y); }

void Grafik_Fill_Polygon(int n, const double x[], const double y[]) {
    if (g.patterns) Grafik_Polygon_Area(n, x, y);
}

void Grafik_Fill_Rectangle(double x1, double y1, double x2, double y2) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    Grafik_Widen_Box(x1, y1);
    Grafik_Widen_Box(x2, y2);
    Grafik_Turn(&x1, &y1);
    Grafik_Turn(&x2, &y2);
    // The viewer wants the corners in the directions of the block's axes.
    if ((x1 > x2 && g.x_dir == 1) || (x1 < x2 && g.x_dir == 3)) std::swap(x1, x2);
    if ((y1 > y2 && g.y_dir == 0) || (y1 < y2 && g.y_dir == 2)) std::swap(y1, y2);
    Grafik_Printf(" 24  %lf %lf %lf %lf\n", x1 * g.sx, y2 * g.sy, x2 * g.sx, y1 * g.sy);
    if (plotting_areas()) {
        const double py1 = Grafik_Plot_Y(y1), py2 = Grafik_Plot_Y(y2);
        const double px[4] = {x1, x1, x2, x2}, py[4] = {py1, py2, py2, py1};
        Plot_Write_Area_Head(0);
        Plot_Write_Boundary(4, px, py, 0, 1);
    }
}

// ---- texts -------------------------------------------------------------------------------------

int Grafik_Align_Code(int h, int v) {
    const int H = h == 0 ? 0 : (h == 4 ? 8 : 24);
    const int V = v == 4 ? 2 : (v == 1 ? 4 : 1);
    return 200 + H + V;
}

int Grafik_Plot_Justification(int h, int v) {
    const int hh = h == 0 ? 0 : (h == 4 ? 1 : (h == 2 ? 2 : -1));
    const int vv = v == 3 ? 0 : (v == 4 ? 1 : (v == 1 ? 2 : -1));
    if (hh < 0 || vv < 0) return 5;
    return 1 + 3 * hh + vv;
}

// Command 9 at the point as passed (not turned, no bounding box) and a fixed-direction plot text.
static void text_9(double x, double y, int code, int justification, int vertical,
                   const char *text) {
    if (!finite(x, y)) return;
    Grafik_Printf(" 9 %lf %lf %lf %lf %d \xAE%s\xAF\n", x * g.sx, y * g.sy, x * g.sx, y * g.sy,
                  code, text);
    if (plotting()) Plot_Write_Text_Fixed(text, justification, x, Grafik_Plot_Y(y), vertical);
}

void Grafik_Text(double x, double y, const char *text) {
    if (!finite(x, y)) return;
    Grafik_Printf(" 2 %lf %lf \xAE%s\xAF\n", x * g.sx, y * g.sy, text);
    if (plotting()) Plot_Write_Text_Fixed(text, 7, x, Grafik_Plot_Y(y), 0);
}

void Grafik_Text_Centred(double x, double y, const char *text) { text_9(x, y, 210, 5, 0, text); }
void Grafik_Text_Vertical(double x, double y, const char *text) { text_9(x, y, 466, 5, 1, text); }
void Grafik_Text_4_1(double x, double y, const char *text) { text_9(x, y, 212, 6, 0, text); }
void Grafik_Text_2_4(double x, double y, const char *text) { text_9(x, y, 226, 8, 0, text); }
void Grafik_Text_0_4(double x, double y, const char *text) { text_9(x, y, 202, 2, 0, text); }

// The plot angle of the turned texts, degrees.
static double plot_text_angle() { return (g.angle + g.text_angle) * RAD_TO_DEG; }

void Grafik_Text_Aligned(double x, double y, int h, int v, const char *format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (!finite(x, y)) return;
    Grafik_Printf(" 9 %lf %lf %lf %lf %d \xAE%s\xAF\n", x * g.sx, y * g.sy, x * g.sx, y * g.sy,
                  Grafik_Align_Code(h, v), text);
    if (plotting())
        Plot_Write_Text(text, Grafik_Plot_Justification(h, v), x, Grafik_Plot_Y(y),
                        plot_text_angle());
}

// Command 14 with the text direction on paper, before a text in that direction.
static void text_direction() {
    Grafik_Printf(" 14 %lf 0\n", (g.text_angle - g.angle) * RAD_TO_DEG);
}

void Grafik_Text_Rotated(double x, double y, const char *text) {
    if (!finite(x, y)) return;
    Grafik_Turn(&x, &y);
    text_direction();
    Grafik_Printf(" 3 %lf %lf \xAE%s\xAF\n", x * g.sx, y * g.sy, text);
    if (plotting()) Plot_Write_Text(text, 7, x, Grafik_Plot_Y(y), plot_text_angle());
}

static void rotated_10(double x, double y, int h, int v, const char *text) {
    if (!finite(x, y)) return;
    Grafik_Turn(&x, &y);
    text_direction();
    Grafik_Printf(" 10 %lf %lf %lf %lf %d \xAE%s\xAF\n", x * g.sx, y * g.sy, x * g.sx, y * g.sy,
                  Grafik_Align_Code(h, v), text);
    if (plotting())
        Plot_Write_Text(text, Grafik_Plot_Justification(h, v), x, Grafik_Plot_Y(y),
                        plot_text_angle());
}

void Grafik_Text_Rotated_Centred(double x, double y, const char *text) {
    rotated_10(x, y, 4, 4, text);
}

void Grafik_Text_Rotated_Aligned(double x, double y, int h, int v, const char *format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    rotated_10(x, y, h, v, text);
}

// ---- groups ------------------------------------------------------------------------------------

// Keeps the public copies of the innermost saved values in step with the stack.
static void mirror_innermost() {
    PlotState *p = Plot_State();
    const int top = std::min(g.group_depth, GRAFIK_GROUP_DEPTH) - 1;
    if (top < 0) return;
    const GrafikGroupSave &s = g.groups[top];
    g.saved_text_angle = s.text_angle;
    g.saved_angle = s.angle;
    if (s.plot_saved) {
        p->saved_pen = s.pen;
        p->saved_filling = s.filling;
        p->saved_linetype = s.linetype;
        p->saved_font = s.font;
    }
}

void Grafik_Group_Begin(void) {
    Grafik_Printf(" 30\n");
    if (g.colour_mode) Grafik_Printf(" 52\n");
    if (g.group_depth < GRAFIK_GROUP_DEPTH) {
        const PlotState *p = Plot_State();
        GrafikGroupSave &s = g.groups[g.group_depth];
        s.plot_saved = plotting() ? 1 : 0;
        s.pen = p->pen;
        s.filling = p->filling;
        s.linetype = p->linetype;
        s.font = p->font;
        s.text_angle = g.text_angle;
        s.angle = g.angle;
    }
    ++g.group_depth;
    mirror_innermost();
}

void Grafik_Group_End(void) {
    Grafik_Printf(" 31\n");
    if (g.colour_mode) Grafik_Printf(" 53\n");
    if (g.group_depth == 0) return;  // an end without a begin has nothing to put back
    --g.group_depth;
    if (g.group_depth < GRAFIK_GROUP_DEPTH) {
        const GrafikGroupSave &s = g.groups[g.group_depth];
        if (s.plot_saved && plotting()) {
            PlotState *p = Plot_State();
            p->pen = s.pen;
            p->filling = s.filling;
            p->linetype = s.linetype;
            p->font = s.font;
        }
        g.text_angle = s.text_angle;
        g.angle = s.angle;
    }
    mirror_innermost();
}

// ---- colours -----------------------------------------------------------------------------------

static int clamp_channel(int c) { return std::clamp(c, 0, 255); }

// Half away from zero, as the colour values were always rounded.
static int round_channel(double c) {
    const double r = c * 255.0;
    return static_cast<int>(r >= 0 ? r + 0.5 : r - 0.5);
}

// The colour with its lightness (of the hue-saturation-lightness model) multiplied by factor.
// Each channel ends up within 0..255: lightening a light colour would otherwise ask for values
// the viewer cannot show.
static void shift_lightness(int red, int green, int blue, double factor, int out[3]) {
    const double k = 0.00392156862745098;  // 1/255
    const double r = red * k, gr = green * k, b = blue * k;
    const double mx = std::max({r, gr, b}), mn = std::min({r, gr, b});
    const double L = (mx + mn) / 2;
    double hue = 0, S = 0;
    if (L > 0) {
        const double d = mx - mn;
        if (d > 0) {
            S = (mx + mn <= 1) ? d / (mx + mn) : d / (2 - mx - mn);
            if (r == mx)
                hue = gr == mn ? 5 + (mx - b) / d : 1 - (mx - gr) / d;
            else if (gr == mx)
                hue = b == mn ? 1 + (mx - r) / d : 3 - (mx - b) / d;
            else
                hue = r == mn ? 3 + (mx - gr) / d : 5 - (mx - r) / d;
            hue /= 6;
        }
    }
    const double Ln = L * factor;
    const double v = Ln <= 0.5 ? Ln * (1 + S) : Ln + S - Ln * S;
    double c[3] = {0, 0, 0};
    if (v > 0) {
        const double m = 2 * Ln - v, sv = (v - m) / v;
        double h6 = hue * 6;
        if (h6 >= 6) h6 = 0;  // a hue of 1 is the hue 0
        const int sextant = static_cast<int>(h6);
        const double f = h6 - sextant;
        const double mid1 = m + v * sv * f, mid2 = v - v * sv * f;
        switch (sextant) {
            case 0: c[0] = v; c[1] = mid1; c[2] = m; break;
            case 1: c[0] = mid2; c[1] = v; c[2] = m; break;
            case 2: c[0] = m; c[1] = v; c[2] = mid1; break;
            case 3: c[0] = m; c[1] = mid2; c[2] = v; break;
            case 4: c[0] = mid1; c[1] = m; c[2] = v; break;
            default: c[0] = v; c[1] = m; c[2] = mid2; break;
        }
    }
    for (int i = 0; i < 3; ++i) out[i] = clamp_channel(round_channel(c[i]));
}

static void write_colour(int command, int red, int green, int blue, double percent) {
    if (!g.colour_mode) return;
    int c[3];
    shift_lightness(red, green, blue, 1 + percent / 100, c);
    Grafik_Printf("%d %d %d %d\n", command, c[0], c[1], c[2]);
}

void Grafik_Set_Colour(int red, int green, int blue) {
    g.red = clamp_channel(red);
    g.green = clamp_channel(green);
    g.blue = clamp_channel(blue);
    write_colour(50, g.red, g.green, g.blue, g.lightness);
}

void Grafik_Set_Colour_Packed(int packed) {
    int r, gr, b;
    Grafik_Unpack_Colour(packed, &r, &gr, &b);
    Grafik_Set_Colour(r, gr, b);
}

void Grafik_Set_Lightness(double percent) {
    g.lightness = percent;
    write_colour(50, g.red, g.green, g.blue, g.lightness);
}

void Grafik_Set_Colour2(int red, int green, int blue) {
    g.red2 = clamp_channel(red);
    g.green2 = clamp_channel(green);
    g.blue2 = clamp_channel(blue);
    write_colour(51, g.red2, g.green2, g.blue2, g.lightness2);
}

void Grafik_Set_Colour2_Packed(int packed) {
    int r, gr, b;
    Grafik_Unpack_Colour(packed, &r, &gr, &b);
    Grafik_Set_Colour2(r, gr, b);
}

void Grafik_Use_Colour2(double percent) {
    g.lightness2 = percent;
    g.red = g.red2;
    g.green = g.green2;
    g.blue = g.blue2;
    write_colour(50, g.red, g.green, g.blue, g.lightness);
}

int Grafik_Lighten_Colour(int packed, double percent) {
    int r, gr, b, c[3];
    Grafik_Unpack_Colour(packed, &r, &gr, &b);
    shift_lightness(r, gr, b, 1 + percent / 100, c);
    return Nearest_RGB_Color(c[0], c[1], c[2]);
}

int Grafik_Darken_Colour(int packed, double percent) {
    int r, gr, b, c[3];
    Grafik_Unpack_Colour(packed, &r, &gr, &b);
    shift_lightness(r, gr, b, 1 - percent / 100, c);
    return Nearest_RGB_Color(c[0], c[1], c[2]);
}

int Grafik_Pack_Colour(int red, int green, int blue) {
    return clamp_channel(red) + 256 * clamp_channel(green) + 65536 * clamp_channel(blue);
}

void Grafik_Unpack_Colour(int packed, int *red, int *green, int *blue) {
    if (red) *red = packed & 0xFF;
    if (green) *green = (packed >> 8) & 0xFF;
    if (blue) *blue = (packed >> 16) & 0xFF;
}

// ---- dash and fill patterns --------------------------------------------------------------------

void Grafik_Set_Dash(int type) {
    switch (type) {
        case 1: Grafik_Printf(" 38 %d %s %d\n", 2, "0.1 0.1", 0); break;
        case 2: Grafik_Printf(" 38 %d %s %d\n", 2, "0.03 0.05", 0); break;
        case 3: Grafik_Printf(" 38 %d %s %d\n", 4, "0.28 0.05 0.04 0.05", 0); break;
        case 4: Grafik_Printf(" 38 %d %s %d\n", 2, "0.01 0.28", 0); break;
        default: Grafik_Printf(" 38 %d %s %d\n", 0, " ", 0); break;  // solid
    }
}

void Grafik_Set_Pattern(int n) { Grafik_Printf(" 20  %d\n", g.patterns ? n : 0); }

void Grafik_Pattern_Colour(int value, int pattern) {
    if (!g.colour_mode) return;
    g.pattern_colour = value;
    if (!g.patterns) {
        Grafik_Printf("20 0\n");
        return;
    }
    Grafik_Printf("61\n");
    Grafik_Printf("62 %d\n", value);
    Grafik_Printf("59\n");
    Grafik_Set_Pattern(pattern);
    Grafik_Printf("60\n");
}

void Grafik_Pattern_Colour_Set(void) {
    if (g.colour_mode) Grafik_Printf("61\n");
}
void Grafik_Pattern_Bracket_Open(void) {
    if (g.colour_mode) Grafik_Printf("59\n");
}
void Grafik_Pattern_Bracket_Close(void) {
    if (g.colour_mode) Grafik_Printf("60\n");
}

// ---- comparators -------------------------------------------------------------------------------

static int order(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

int Compare_Double_Desc(const void *a, const void *b) {
    return -order(*static_cast<const double *>(a), *static_cast<const double *>(b));
}
int Compare_Double_Asc(const void *a, const void *b) {
    return order(*static_cast<const double *>(a), *static_cast<const double *>(b));
}
int Compare_Pair_Second_Desc(const void *a, const void *b) {
    return -order(static_cast<const double *>(a)[1], static_cast<const double *>(b)[1]);
}
int Compare_Pair_Second_Asc(const void *a, const void *b) {
    return order(static_cast<const double *>(a)[1], static_cast<const double *>(b)[1]);
}
