// Sketch annotation: texts at world points, axis arrows and dimension lines with their values.
#include "extras/pixel/sketch_notes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "extras/pixel/screen_texts.h"
#include "extras/pixel/sketch.h"
#include "itools/numeric.h"
#include "printlist/geometry/plane.h"
#include "zqhost/host.h"

namespace {

// Graphic text of the dimension values: narrow (0.7), slightly spaced (0.1), 12 pixels high,
// the raised half centimetre at 70 %.
constexpr double kDimExpansion = 0.7;
constexpr double kDimSpacing = 0.1;
constexpr double kDimHeight = 12.0;
constexpr double kDimRaisedHeight = 8.4;
constexpr int kCentred = 210;  // placement code: centred on the point

// Extension lines start, and the dimension line reaches, 5 pixels beyond the measured points;
// the value stands 10 pixels off the line.
constexpr double kOvershoot = 5.0;
constexpr double kTextOffset = 10.0;

// Axis arrows: heads 10 pixels long and 8 wide, labels 6 pixels off the axes.
constexpr double kAxisHeadLength = 10.0;
constexpr double kAxisHeadWidth = 8.0;
constexpr double kAxisLabelGap = 6.0;
constexpr int kLabelFont = 4096;

bool present(const char *text) { return text && text[0] != '\0'; }
int length(const char *text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

void pixel_point(double x, double y, int *X, int *Y) {
    Sketch_to_Pixel(&x, &y);
    *X = Sketch_Round(x);
    *Y = Sketch_Round(y);
}

// Width of a graphic text in the current scalable settings, measured unturned.
double graphic_width(const char *text) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxOrnt(0.0, 0.0);
    pxQGTX(text, length(text), &x1, &y1, &x2, &y2);
    return x2 - x1;
}

// Pixel values of the given coordinates turned into world values (modes 0 and 1).
void pixels_to_world(int mode, double *x1, double *y1, double *x2, double *y2) {
    if (mode == 0) {
        double px = 0.0;
        Pixel_to_Sketch(&px, y1);
        px = 0.0;
        Pixel_to_Sketch(&px, y2);
    } else if (mode == 1) {
        double py = 0.0;
        Pixel_to_Sketch(x1, &py);
        py = 0.0;
        Pixel_to_Sketch(x2, &py);
    }
}

}  // namespace

void Sketch_Text(double x, double y, const char *text, int font, int bold) {
    if (!text) return;
    Pop_RFont(font);
    int X, Y;
    pixel_point(x, y, &X, &Y);
    pxText(X, Y, text, length(text));
    if (bold) pxText(X + 1, Y, text, length(text));
    Push_RFont();
}

void Sketch_Text_Plain(double x, double y, const char *text, int font) { Sketch_Text(x, y, text, font, 0); }
void Sketch_Text_Bold(double x, double y, const char *text, int font) { Sketch_Text(x, y, text, font, 1); }

void Sketch_Text_Right(double x, double y, const char *text, int font) {
    if (!text) return;
    const int w = screen_texts::Text_Width_in_Font(text, font);
    Pop_RFont(font);
    int X, Y;
    pixel_point(x, y, &X, &Y);
    pxText(X - (w - 5), Y, text, length(text));
    Push_RFont();
}

int Sketch_Placement_Code(int vertical, int horizontal) {
    const int v = vertical == 0 ? 0 : vertical == 4 ? 8 : 24;
    const int h = horizontal == 1 ? 4 : horizontal == 4 ? 2 : 1;
    return 200 + v + h;
}

void Sketch_Text_Placed(double x, double y, const char *text, int font, int vertical, int horizontal) {
    if (!text) return;
    int X, Y;
    pixel_point(x, y, &X, &Y);
    Pop_RFont(font);
    pxBTxt(X - 5, Y - 5, X + 5, Y + 5, text, length(text), Sketch_Placement_Code(vertical, horizontal));
    Push_RFont();
}

void Sketch_Axes(double x0, double y0, const char *x_label, const char *y_label, double x_length,
                 double y_length, double angle, double pixels_per_unit) {
    const double u = 1.0 / pixels_per_unit;  // one pixel in world units
    double x[2] = {0.0, x_length * u}, y[2] = {0.0, y_length * u};
    Points_to_Global_System(x, y, 2, x0, y0, angle, 1.0);
    const double X0 = x[0], Y0 = y[0], X1 = x[1], Y1 = y[1];
    // The arrows keep to the world axes whatever the angle: the angle only moves their ends.
    Sketch_Arrow(X0, Y0, X1, Y0, kAxisHeadLength * u, kAxisHeadWidth * u, 1);
    Sketch_Arrow(X0, Y0, X0, Y1, kAxisHeadLength * u, kAxisHeadWidth * u, 1);
    int X, Y;
    if (y_label) {
        Pop_RFont(kLabelFont);
        pixel_point(X0 + kAxisLabelGap * u, Y1, &X, &Y);
        pxText(X, Y, y_label, length(y_label));
        Push_RFont();
    }
    if (x_label) {
        Pop_RFont(kLabelFont);
        pixel_point(X1, Y0 - kAxisLabelGap * u, &X, &Y);
        pxText(X, Y, x_label, length(x_label));
        Push_RFont();
    }
}

void Sketch_Axes_Ex(double x0, double y0, const char *x_label, const char *y_label, int, int,
                    double x_length, double y_length, double angle, double pixels_per_unit) {
    Sketch_Axes(x0, y0, x_label, y_label, x_length, y_length, angle, pixels_per_unit);
}

void Sketch_Dimension_Line(int mode, double x1, double y1, double x2, double y2, const char *text,
                           const char *raised, double offset) {
    pxExpF(kDimExpansion);
    pxSpac(kDimSpacing);
    pxChH(kDimHeight);
    double w1 = 0.0, w2 = 0.0;
    if (present(text)) w1 = graphic_width(text);
    pxChH(kDimRaisedHeight);
    if (present(raised)) w2 = graphic_width(raised);
    const double W = w1 + w2;

    pixels_to_world(mode, &x1, &y1, &x2, &y2);
    const double a = Line_Angle(x1, y1, x2, y2);
    double px[2] = {x1, x2}, py[2] = {y1, y2};
    Points_to_Local_System(px, py, 2, 0.0, 0.0, a, 1.0);  // both ends on one horizontal line
    const double ax = std::fabs(Sketch_Scale_X()), ay = std::fabs(Sketch_Scale_Y());
    const double t = kOvershoot / ax, o = offset / ay;
    const double sign = px[1] >= px[0] ? 1.0 : -1.0, s = sign * t;
    const double mid = (px[0] + px[1]) / 2;
    // Dimension line, the two extension lines, the anchors of the value and of the raised "5".
    double x[8] = {px[0] - s, px[1] + s, px[0], px[0], px[1], px[1], mid, mid - sign * W / (2 * ax)};
    double y[8] = {py[0], py[1], py[0] - t, py[0] + o, py[1] - t, py[1] + o, py[0] + kTextOffset / ay,
                   py[0] + kTextOffset / ay + sign * o / 2};
    Points_to_Global_System(x, y, 8, 0.0, 0.0, a, 1.0);
    int X[8], Y[8];
    for (int i = 0; i < 8; ++i) pixel_point(x[i], y[i], &X[i], &Y[i]);
    pxLine(X[0], Y[0], X[1], Y[1]);
    pxLine(X[2], Y[2], X[3], Y[3]);
    pxLine(X[4], Y[4], X[5], Y[5]);

    pxOrnt(M_PI - a, 0.0);
    pxChH(kDimHeight);
    if (present(text)) pxGBTt(X[6], Y[6], X[6], Y[6], text, length(text), kCentred);
    pxChH(kDimRaisedHeight);
    if (present(raised)) pxGBTt(X[7], Y[7], X[7], Y[7], raised, length(raised), kCentred);
}

int Sketch_Dimension_Texts(double metres, char text[32], char raised[4]) {
    text[0] = '\0';
    raised[0] = '\0';
    const double d = Round_Decimals(metres, 3);
    if (d < 0.01) return 0;
    const double c = 100 * d;  // centimetres
    int n = static_cast<int>(c + 0.0001);
    const double f = Round_Decimals(c - n, 2);
    const bool half = f >= 0.25 && f < 0.74999;  // a half centimetre is written as a raised 5
    if (d < 1) {
        if (half) std::snprintf(text, 32, "%d", n);
        else std::snprintf(text, 32, "%.0f", c);
    } else {
        if (Round_Decimals(c - 0.75 - n, 2) >= 0) n += 1;
        std::snprintf(text, 32, "%.2f", n / 100.0);
    }
    if (half) std::snprintf(raised, 4, "5");
    return 1;
}

void Sketch_Dimension(int mode, double x1, double y1, double x2, double y2, double offset) {
    // The distance is measured between the world points, whichever of the coordinates came as
    // pixels.
    double wx1 = x1, wy1 = y1, wx2 = x2, wy2 = y2;
    pixels_to_world(mode, &wx1, &wy1, &wx2, &wy2);
    char text[32], raised[4];
    if (!Sketch_Dimension_Texts(std::hypot(wx2 - wx1, wy2 - wy1), text, raised)) return;
    Sketch_Dimension_Line(mode, x1, y1, x2, y2, text, raised, offset);
}
