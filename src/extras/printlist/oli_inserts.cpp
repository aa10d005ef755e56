// Picture inserts, rules and rasters.
#include "extras/printlist/oli_inserts.h"

#include <algorithm>

#include "itools/text_copies.h"
#include "itools/textfile.h"
#include "zqhost/oli.h"

namespace {

char prefix[100] = "";

double unit(double v) { return std::clamp(v, 0.0, 1.0); }
int raster_code(int flag, int pattern) {
    if (pattern > 64) pattern = 0;
    return flag ? pattern + 3840 : pattern;
}

void picture_head(FILE *file, double width, double height) {
    Fprintf_Checked(file, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Fprintf_Checked(file, "-1\n");
    Fprintf_Checked(file, "0 %.1lf 0 %.1lf\n", width, height);
}

}  // namespace

const char *Oli_Set_Picture_Prefix(const char *text) {
    Str_Copy_Zero_Fill(prefix, text ? text : "", sizeof prefix);
    return prefix;
}

void Oli_Picture(FILE *file, double width, double height, const char *name) {
    if (!file) return;
    picture_head(file, width, height);
    Fprintf_Checked(file, " 27 0 %.1lf %%FONT%%\\%s%s\n", height, prefix, name ? name : "");
    Fprintf_Checked(file, "-1\n");
    OLI_setYPositionCM(file, 1, -0.3f);
}

void Oli_Framed_Picture(FILE *file, double width, double height, const char *name) {
    if (!file) return;
    picture_head(file, width, height);
    Fprintf_Checked(file, " 27 0 %.1lf %%FONT%%\\%s\n", height, name ? name : "");
    Fprintf_Checked(file, " 1  %lf %lf %lf %lf\n", 0.0, 0.0, 0.0, height);
    Fprintf_Checked(file, " 1  %lf %lf %lf %lf\n", 0.0, height, width, height);
    Fprintf_Checked(file, " 1  %lf %lf %lf %lf\n", width, height, width, 0.0);
    Fprintf_Checked(file, " 1  %lf %lf %lf %lf\n", width, 0.0, 0.0, 0.0);
    Fprintf_Checked(file, "-1\n");
    OLI_setYPositionCM(file, 1, -0.3f);
}

void Oli_Rule_Markup(FILE *file, double a, double b, double c, double d) {
    Fprintf_Checked(file, " \xCE{\xCEL 0 %f %f %f %f } ", a, b, unit(c), unit(d));
}

void Oli_Rule(FILE *file, double h) {
    Fprintf_Checked(file, " \xCE{\xCEL 0 -1 -1 %f %f }", unit(h), unit(h));
}

void Oli_Double_Rule(FILE *file, double h) {
    const double m = unit(h);
    Fprintf_Checked(file, " \xCE{\xCEL 0 -1 -1 %f %f } ", m - 0.1, m - 0.1);
    Fprintf_Checked(file, " \xCE{\xCEL 0 -1 -1 %f %f } ", m + 0.1, m + 0.1);
}

void Oli_Raster_Markup(FILE *file, int flag, int pattern, double a, double b, double c, double d) {
    const double lo = std::min(unit(c), unit(d)), hi = std::max(unit(c), unit(d));
    Fprintf_Checked(file, " \xCE{\xCER %d %f %f %f %f } ", raster_code(flag, pattern), a, b, lo, hi);
}

void Oli_Raster(FILE *file, int flag, int pattern) {
    Fprintf_Checked(file, " \xCE{\xCER %d -1 -1 -1 -1} ", raster_code(flag, pattern));
}
