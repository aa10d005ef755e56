// The lines and boxes the widget kit's composites add to the target area, gathered in one place
// (the kit's line mode switches the lines off).
#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace {
int line_mode = 1;
int Round(double v) { return Near_Int(v); }
}  // namespace

void Kit_Line_Mode(int mode) { line_mode = mode; }

void Kit_Line(double x1, double y1, double x2, double y2) {
    if (line_mode != 1) return;
    Add_Line_to_SVA(Widget_Area(), Round(x1), Round(y1), Round(x2), Round(y2), Widget_Colour());
}

void Kit_Filled_Rectangle(double x1, double y1, double x2, double y2) {
    Add_Filled_Rect_to_SVA(Widget_Area(), Round(x1), Round(y1), Round(x2), Round(y2), Widget_Fill_Colour());
}


