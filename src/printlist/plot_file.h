// Plot file: the text file in which the environment's plot viewer and plan editor receive a
// drawing. A header with the paper size, the tables (colours, pens, line types, fonts, fillings,
// the coordinate system, the layers) and the entities: lines with their end points, filled areas
// bounded by straight segments and half circles, texts, groups and layer switches. The print-list
// graphic primitives (grafik.h) write each entity here while a plot file is open, so one set of
// drawing calls gives the drawing twice. Every point and every entity of a file gets its own id,
// counted from 1 per file.
#pragma once

#include <cstdio>

// Colour count of the tables: pens 7(C+1) = 42, fillings 3(C+1) = 18.
constexpr int PLOT_COLOURS = 5;
constexpr int PLOT_MAX_PEN = 7 * PLOT_COLOURS + 6;       // 41
constexpr int PLOT_MAX_FILLING = 3 * PLOT_COLOURS + 2;   // 17
constexpr int PLOT_MAX_LINETYPE = 3;
constexpr int PLOT_MAX_FONT = 11;
constexpr int PLOT_MAX_LAYER = 4;  // section, reinforcement, dimensions, hatching, texts

struct PlotState {
    FILE *stream;       // the open plot file, or null: then no primitive writes plot entities
    double scale;       // paper units per world unit
    int pen;            // 0..41
    int filling;        // -1..17; -1: no areas are written
    int linetype;       // 0..3
    int font;           // 0..11
    // The values saved by the innermost open graphic group (grafik.h), put back when it ends.
    int saved_pen, saved_filling, saved_linetype, saved_font;
    int colours;        // C, fixed at 5
    int next_point;     // ids of the next point and entity; 1 after every header
    int next_entity;
};

// The one plot writer of the process; the drawing code reads and changes it.
PlotState *Plot_State(void);

using PlotHeaderWriter = void (*)(FILE *stream, const char *title, double origin_x,
                                  double origin_y, double paper_width, double paper_height);

// Formats the title (at most 255 characters) and keeps the stream and the scale; with a stream,
// turns the extents by -angle, writes the header for them and starts the entities on layer 0 with
// pen, filling, line type and font 0. Returns 0.
int Plot_Open(FILE *stream, double x1, double y1, double x2, double y2, double scale, double angle,
              const char *title_format, ...) __attribute__((format(printf, 8, 9)));
// The same with the title used as it stands and the header written by the given function.
int Plot_Open_With(FILE *stream, double x1, double y1, double x2, double y2, double scale,
                   double angle, const char *title, PlotHeaderWriter header);
// Plot_Open with the grey tables.
int Plot_Open_Grey(FILE *stream, double x1, double y1, double x2, double y2, double scale,
                   double angle, const char *title_format, ...)
    __attribute__((format(printf, 8, 9)));
// Header and tables up to "*EOT"; both ids restart at 1. The origin is in world units.
void Plot_Write_Header(FILE *stream, const char *title, double origin_x, double origin_y,
                       double paper_width, double paper_height);
void Plot_Write_Header_Grey(FILE *stream, const char *title, double origin_x, double origin_y,
                            double paper_width, double paper_height);

// Current values, clamped to their tables (the filling's lower end -1 means no areas).
void Plot_Set_Pen(int pen);
void Plot_Set_Filling(int filling);
void Plot_Set_Linetype(int linetype);
void Plot_Set_Font(int font);
// Writes the layer switch (layer clamped to 0..4); nothing without a plot file.
void Plot_Set_Layer(int layer);
// Ends the entities, closes the plot file and forgets it: the close result, 0 when none is open.
int Plot_Close(void);
// Ends the entities and forgets the plot file without closing it: its stream, for a caller that
// opened it through a writer of its own (which commits the file); nullptr when none is open.
FILE *Plot_End(void);

// ---- entity writers of the graphic primitives (coordinates already turned and mirrored) ----

// A line in the current pen and line type, and the point record of its end.
void Plot_Write_Line(double x1, double y1, double x2, double y2);
// The first line of an area: "-area / holes filling".
void Plot_Write_Area_Head(int holes);
// One straight boundary of n points: its segment count and n segments, the last naming the first
// point. plain_polygon marks the segments of plain polygons; last_short writes the last point with
// four decimals (filled rectangles, outer boundary of a frame).
void Plot_Write_Boundary(int n, const double x[], const double y[], int plain_polygon,
                         int last_short);
// A circular boundary: two half circles from (xc, yc + r) to (xc, yc - r) and back.
void Plot_Write_Circle_Boundary(double xc, double yc, double r);
// A text at the angle in degrees; fixed-direction texts write their angle as "0." or "90.".
void Plot_Write_Text(const char *text, int justification, double x, double y, double angle_deg);
void Plot_Write_Text_Fixed(const char *text, int justification, double x, double y, int vertical);
void Plot_Open_Group(void);
void Plot_Close_Group(void);
