// Diagrams of the print-list drawings: a value diagram along an axis (ordinates at stations, the
// outline hatched, values at the ends and extremes), an x-y diagram opened as a graphic block of
// its own with axes, ticks and grid, a quick plot of one polyline, and a value diagram over a
// vertical position axis fitted into a frame. Labels and titles are drawn as they stand.
#pragma once

#include <cstdio>

namespace zoduvera {

struct ValueDiagram {
    char name[12];
    int fill_pattern;  // negative: no pattern command
    double x1, y1;     // axis start (world units)
    double x2, y2;     // axis end
    int dashed_fibre;  // non-zero: the dashed line beside the axis
    int reserved;
    int count;
    double *positions;  // distance of each station from the axis start
    double *values;
    double value_scale;   // world units of ordinate per unit of value
    double label_offset;  // paper cm beyond the ordinate's tip
    int decimals;
    int flip;  // non-zero: positive values towards the local -y side
};

void ValueDiagram_Init(ValueDiagram *d, int count);
void ValueDiagram_Copy(ValueDiagram *destination, const ValueDiagram *source);
void ValueDiagram_Free(ValueDiagram *d);
void Grafik_Value_Diagram(const ValueDiagram *d);
// A text drawn four times 0.01 cm apart, which prints bold.
void Grafik_Bold_Text(double x, double y, const char *text);

struct XyDiagram {
    double width, height;  // paper cm
    double top_margin, right_margin, bottom_margin, left_margin;
    double x_min, x_max, y_min, y_max;
    int x_direction;  // 1: x to the right; any other value mirrors
    int y_direction;  // 0: y upwards; any other value mirrors
    double x_step, y_step;  // tick distances; <= 0 no ticks
    int grid;
    char x_title[100];
    char y_title[100];
};

XyDiagram *XyDiagram_Init(XyDiagram *d);
// 0 when the diagram was opened and drawn; 1, with nothing written, for an empty range. The
// caller draws its curves in diagram units and ends the block with Grafik_Diagram_End. Each tick
// row holds at most 1000 ticks.
int Grafik_Diagram_Begin(FILE *file, const XyDiagram *d);
int Grafik_Diagram_End(void);
// A complete block for one polyline with both axes through the origin. A range without extent
// (all values 0 in x or in y) is drawn as the range 0 to 1.
void Grafik_Quick_Plot(FILE *file, int n, const double *x, const double *y, int x_direction,
                       int y_direction, double width, double height);

// Values over positions running upward inside the frame (x1, y1) - (x2, y2), with the value axis,
// ticks and numbers along the top, the label along the position axis and the caption below.
// 1 when drawn, 0 when refused with nothing written (n outside 2..100, frame or positions
// smaller than 0.1). When all values are equal the first and last of the caller's values are set
// to 0, so that the diagram closes on its base.
int Grafik_Vertical_Diagram(double x1, double y1, double x2, double y2, const double *pos, double *val,
                            int n, const char *label, const char *caption, double h);
int Grafik_Vertical_Diagram_Even(double x1, double y1, double x2, double y2, double p_start,
                                 double p_end, double *val, int n, const char *label,
                                 const char *caption, double h);

}  // namespace zoduvera
