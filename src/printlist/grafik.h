// Print-list graphics: the "#SHOWGRAFIC" blocks in which the print list carries its drawings.
// A block has up to three title lines above and three below, the paper extents and then one
// numbered command per line; the caller ends it with " -1". World coordinates (the caller's, for
// the section drawing cm) are turned by minus the drawing's rotation and scaled to paper cm.
// Every primitive that draws also writes the matching entity into the plot file (plot_file.h)
// while one is open, in world units after the rotation and with y mirrored in blocks whose y axis
// runs downwards, so one set of calls gives the drawing in both files.
#pragma once

#include <cstdio>

// Up to three title lines above the drawing and three below; a line counts when its first
// character is not 0, and at most 79 characters of it are written.
struct GrafikTitles {
    char lines[6][80];
};

// What a graphic group saves when it begins and puts back when it ends.
struct GrafikGroupSave {
    int plot_saved;  // a plot file was open: the four plot values are valid
    int pen, filling, linetype, font;
    double text_angle;
    double angle;
};

// Groups nest; this many levels keep their saved values, deeper ones only write their brackets.
constexpr int GRAFIK_GROUP_DEPTH = 16;

struct GrafikState {
    FILE *stream;         // print-list stream of the current block (null: nothing is written)
    FILE *saved_stream;   // put aside by Grafik_Redirect
    double sx, sy;        // paper cm per world unit
    double s_min, s_max;  // the smaller and the larger scale
    double text_size;     // standard text size 0.3 / larger scale (world units)
    double angle;         // rotation of the drawing, radians (the drawing turns by -angle)
    double text_angle;    // radians, 0 after Grafik_Begin
    int x_dir;            // 1 when x2 > x1, else 3
    int y_dir;            // 2 when y1 >= y2 (y axis downwards), else 0
    int y_reversed;       // 1 when y1 >= y2
    double mirror_sum;    // y1 + y2 of the extents: plot y = mirror_sum - y while y_dir is 2
    double angle_sign;    // -1 when exactly one axis runs backwards
    double box_min_x, box_min_y, box_max_x, box_max_y;  // world bounding box, unturned
    int colour_mode;      // colour commands are written only while non-zero (1 at start)
    int patterns;         // fill-pattern switch (1 at start): off writes every pattern as 0
    int version;          // print-list format version, 338
    int red, green, blue;
    double lightness;     // percent
    int red2, green2, blue2;
    double lightness2;
    int pattern_colour;
    // Open groups, innermost last; saved_text_angle and saved_angle mirror the innermost one.
    GrafikGroupSave groups[GRAFIK_GROUP_DEPTH];
    int group_depth;
    double saved_text_angle, saved_angle;
    // Dimension lines (dimensions.h).
    int dim_style;
    int dim_toggle;  // staggering of numbers that do not fit; 0 after Grafik_Begin
    int dim_switch;  // staggering on (1 at start)
};

// The one graphic writer of the process; the drawing code reads and changes it.
GrafikState *Grafik_State(void);

// ---- block and state ---------------------------------------------------------------------------

// Starts a block: stream, scales, rotation (radians), axis directions from the extents (y1 >= y2
// gives a downward y axis) and the header with the paper extents. A rotation that does not round
// to 0 at 3 decimals replaces the extents by those of the turned rectangle.
void Grafik_Begin(FILE *stream, double x1, double y1, double x2, double y2, double sx, double sy,
                  double angle, const GrafikTitles *titles);
void Grafik_Begin_Scale(FILE *stream, double x1, double y1, double x2, double y2, double scale,
                        double angle, const GrafikTitles *titles);
void Grafik_Redirect(FILE *stream);
void Grafik_Restore_Stream(void);
void Grafik_Set_Colour_Mode(int on);
int Grafik_Colour_Mode(void);
void Grafik_Set_Patterns(int on);
void Grafik_Set_Version(int version);
int Grafik_Version(void);
void Grafik_Reset_Bounds(void);
void Grafik_Bounds(double *min_x, double *min_y, double *max_x, double *max_y);
double Grafik_Text_Angle(void);
// Stores angle * angle sign, brought down by whole turns while above 2 pi.
void Grafik_Set_Text_Angle(double angle);
void Grafik_Paper_To_World(double paper, double *x_length, double *y_length);
void Grafik_World_To_Paper(double x, double y, double *paper_x, double *paper_y);
// The first scale index i with min(b / d, a / c) > 1 / scales[i]; when none fits the user is told
// and -1 returned.
int Grafik_Choose_Scale(double a, double b, double c, double d, int n, const double scales[]);

// ---- primitives (world coordinates) ------------------------------------------------------------
// A primitive given a coordinate that is not a finite number draws nothing: no "nan" ever reaches
// the print list or the plot file.

void Grafik_Line(double x1, double y1, double x2, double y2);
void Grafik_Rectangle(double x1, double y1, double x2, double y2);
// |n| points; n > 0 also joins the first point to the last; fewer than 2 points draw nothing.
void Grafik_Polyline(int n, const double x[], const double y[]);
// Filled polygon in the current pattern; the caller's arrays are not changed.
void Grafik_Polygon_Area(int n, const double x[], const double y[]);
void Grafik_Triangle_Area(const double x[3], const double y[3]);
void Grafik_Quad_Area(const double x[4], const double y[4]);
// Grafik_Polygon_Area while fill patterns are on.
void Grafik_Fill_Polygon(int n, const double x[], const double y[]);
void Grafik_Fill_Rectangle(double x1, double y1, double x2, double y2);

// Texts. h chooses 0, 4 (centred) or 2, v chooses 3, 4 (centred) or 1; the aligned forms format
// their text (at most 255 characters).
void Grafik_Text(double x, double y, const char *text);
void Grafik_Text_Centred(double x, double y, const char *text);
void Grafik_Text_Vertical(double x, double y, const char *text);
void Grafik_Text_4_1(double x, double y, const char *text);
void Grafik_Text_2_4(double x, double y, const char *text);
void Grafik_Text_0_4(double x, double y, const char *text);
void Grafik_Text_Aligned(double x, double y, int h, int v, const char *format, ...)
    __attribute__((format(printf, 5, 6)));
void Grafik_Text_Rotated(double x, double y, const char *text);
void Grafik_Text_Rotated_Centred(double x, double y, const char *text);
void Grafik_Text_Rotated_Aligned(double x, double y, int h, int v, const char *format, ...)
    __attribute__((format(printf, 5, 6)));
// The names under which the drawing symbols of the library extras call the centred texts.
inline void Grafik_Text_Right(double x, double y, const char *text) {
    Grafik_Text_Centred(x, y, text);
}
inline void Grafik_Text_Rotated_Right(double x, double y, const char *text) {
    Grafik_Text_Rotated_Centred(x, y, text);
}

// Groups: " 30" (and " 52" in colour mode); the plot pen, filling, line type and font and both
// angles are saved and put back by the matching end. Groups nest.
void Grafik_Group_Begin(void);
void Grafik_Group_End(void);

// Colours (each component held to 0..255).
void Grafik_Set_Colour(int red, int green, int blue);
void Grafik_Set_Colour_Packed(int packed);
void Grafik_Set_Lightness(double percent);
void Grafik_Set_Colour2(int red, int green, int blue);
void Grafik_Set_Colour2_Packed(int packed);
void Grafik_Use_Colour2(double percent);
int Grafik_Lighten_Colour(int packed, double percent);  // host colour index
int Grafik_Darken_Colour(int packed, double percent);   // host colour index
int Grafik_Pack_Colour(int red, int green, int blue);   // red + 256 green + 65536 blue
void Grafik_Unpack_Colour(int packed, int *red, int *green, int *blue);

// Dash patterns 1 to 4 (any other: solid) and fill patterns 0..64.
void Grafik_Set_Dash(int type);
void Grafik_Set_Pattern(int n);
void Grafik_Pattern_Colour(int value, int pattern);
void Grafik_Pattern_Colour_Set(void);
void Grafik_Pattern_Bracket_Open(void);
void Grafik_Pattern_Bracket_Close(void);

// Comparators for qsort: doubles, or (x, y) pairs of doubles compared by y.
int Compare_Double_Desc(const void *a, const void *b);
int Compare_Double_Asc(const void *a, const void *b);
int Compare_Pair_Second_Desc(const void *a, const void *b);
int Compare_Pair_Second_Asc(const void *a, const void *b);

// ---- for the shape and dimension writers -------------------------------------------------------

// Turns a world point by minus the drawing's rotation (in place).
void Grafik_Turn(double *x, double *y);
// Widens the bounding box by a point.
void Grafik_Widen_Box(double x, double y);
// The plot ordinate of a turned point: mirrored while the y axis runs downwards.
double Grafik_Plot_Y(double y);
// Writes into the graphic stream (nothing without one).
int Grafik_Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text alignment code of commands 9 and 10 and the plot justification of the same text.
int Grafik_Align_Code(int h, int v);
int Grafik_Plot_Justification(int h, int v);
