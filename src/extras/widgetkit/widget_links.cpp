// The drawing the widget kit's composites take from the sketch helpers: lines and boxes in the
// target area and shaded text colours. Gathered here so that the composites call one place.
#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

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

int Kit_Shade_Colour(int colour, double /*percent*/) { return colour; }

// The component import needs the environment's section-force selection tool in "EXEC".
int Import_Tool_Available(void) {
    const char *exec = Plat_Getenv("EXEC");
    char path[512];
    if (!exec || !*exec || Plat_Path_Join(path, sizeof path, exec, "DarUzuve.exe") < 0) return 0;
    return Plat_Access(path, 1) == 0 ? 1 : 0;
}
