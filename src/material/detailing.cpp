// Reinforcement detailing: bar areas by spacing and count, bar axis distances (EN 1992-1-1 8.2),
// the welded-mesh table, mandrel diameters of bends (8.3), nominal covers (4.4.1) and the scale
// dialog of the drawings.
#include "material/detailing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "itools/errlist.h"
#include "material/plane_geometry.h"
#include "printlist/oli_writer.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Welded meshes: main bars only; widths are the mat widths (230 cm, 235 cm for Q636) less two edge
// allowances of 2.5 cm.
struct Mesh {
    const char *name;
    double area;        // cm²/m
    int dia_index;      // list index of the bar diameter (6, 7, 8, 9, 10 mm = 0 ... 4)
    double spacing;     // cm
    int bars;           // main bars per mat
    double width;       // cm
    double mass;        // kg per mat
    double length_value;  // cm, left to the caller
};
const Mesh kMeshes[Mesh_Count] = {
    {"Q188", 1.88, 0, 15, 16, 225, 41.7, 20},  {"Q257", 2.57, 1, 15, 16, 225, 56.8, 30},
    {"Q335", 3.35, 2, 15, 16, 225, 74.3, 30},  {"Q424", 4.24, 3, 15, 16, 225, 84.4, 40},
    {"Q524", 5.24, 4, 15, 16, 225, 100.9, 40}, {"Q636", 6.36, 3, 10, 24, 230, 132.0, 40},
    {"R188", 1.88, 0, 15, 16, 225, 33.6, 20},  {"R257", 2.57, 1, 15, 16, 225, 41.2, 20},
    {"R335", 3.35, 2, 15, 16, 225, 50.2, 20},  {"R424", 4.24, 3, 15, 16, 225, 67.2, 30},
    {"R524", 5.24, 4, 15, 16, 225, 75.7, 30},
};
constexpr int kSquareMeshes = 6;
constexpr double kMatLength = 600.0;

bool mesh_ok(int idx) { return idx >= 0 && idx < Mesh_Count; }

char g_mesh_name[8];

// Largest count Bar_Count_For_Area proposes before the last step up: at most 100 bars.
constexpr double kMaxBarGroups = 99.0;

// Number of exposure classes in the annex record ("---", "X0 ", "XC1" ... "XS3").
constexpr int kExposureClasses = 12;

const char *const kDot = "╬/.╬r"_cp;       // raised multiplication dot of the print font
const char *const kGreaterEqual = "\xF2";  // greater-or-equal of the print font

// The scale dialog: 156 × 104 pixels around its centre; the centre is the screen's at the first
// use and afterwards where the user left the dialog.
constexpr int kScaleHalfW = 78;
constexpr int kScaleHalfH = 52;
constexpr int kScaleField = 2072;
constexpr int kScaleBreak = 2073;
constexpr int kScaleOk = 2074;
constexpr double kScaleMax = 200.0;
bool g_scale_placed = false;
int g_scale_cx = 0, g_scale_cy = 0;

}  // namespace

double Bar_Area_Per_Metre(double *spacing, double dia_mm, int bars, double as_req) {
    if (!spacing) return -1.0;
    const double A = dia_mm * dia_mm * M_PI / 4.0 * bars;  // mm² per group; mm²/cm = cm²/m
    const double s = *spacing;
    if (s > 0.001) return A / s;
    if (s >= -0.001) return 0.0;
    if (as_req < -0.001) return -1.0;
    if (std::fabs(as_req) < 0.001) {
        *spacing = 0.0;
        return 0.0;
    }
    if (dia_mm <= 0.001) return -1.0;
    *spacing = std::trunc(A / as_req);  // whole cm, never wider than needed
    return *spacing != 0.0 ? A / *spacing : 0.0;
}

double Bar_Count_For_Area(int *count, double dia_mm, double As) {
    if (!count) return -1.0;
    const double a = dia_mm * dia_mm * M_PI / 400.0;  // one bar in cm²
    if (*count > 0) {
        const double area = *count * a;
        return std::fabs(area - As) < 0.05 ? As : area;  // keep the required figure when it is met
    }
    if (*count == 0) return 0.0;
    if (As < -0.001) return -1.0;
    if (std::fabs(As) < 0.001) {
        *count = 0;
        return 0.0;
    }
    if (dia_mm <= 0.001) return -1.0;
    const int g = static_cast<int>(std::min(std::trunc(As / a + 0.99), kMaxBarGroups));
    *count = As > g * a ? g + 1 : g;
    return *count * a;
}

double Min_Bar_Axis_Distance(double dia1, double dia2, const NadEC2Params *nad) {
    const double k1 = nad ? nad->k1_bar_spacing : 1.0;
    if (dia1 < 0.001 && dia2 < 0.001) return 2.0;
    if (dia1 < 0.001) dia1 = dia2;
    if (dia2 < 0.001) dia2 = dia1;
    // EN 1992-1-1 8.2 (2): clear distance max(k1·ø, 20 mm) (the aggregate term is the caller's).
    return (dia1 + dia2) / 2.0 + std::max(k1 * std::max(dia1, dia2), 2.0);
}

MaxBeamReinforcement Beam_Max_Reinforcement(const NadEC2Params *nad) {
    if (nad && nad->rules_indicator != 0) return {0.08, true};
    return {0.04, false};
}

double Mesh_For_Area(int *mesh, double a1, double a2) {
    if (!mesh) return -1.0;
    if (*mesh >= 0) return mesh_ok(*mesh) ? kMeshes[*mesh].area : -1.0;
    const double m = std::max(a1, a2);
    if (m < -0.001) return -1.0;
    if (std::fabs(m) < 0.001) {
        *mesh = 0;
        return 0.0;
    }
    for (int i = 0; i < kSquareMeshes; ++i) {
        if (kMeshes[i].area > m) {
            *mesh = i;
            return kMeshes[i].area;
        }
    }
    *mesh = -1;
    return -1.0;
}

double Mesh_Area(int idx) { return mesh_ok(idx) ? kMeshes[idx].area : 0.0; }
int Mesh_Bar_Diameter_Index(int idx) { return mesh_ok(idx) ? kMeshes[idx].dia_index : -1; }
double Mesh_Bar_Spacing(int idx) { return mesh_ok(idx) ? kMeshes[idx].spacing : 0.0; }
int Mesh_Bar_Count(int idx) { return mesh_ok(idx) ? kMeshes[idx].bars : -1; }
double Mesh_Width(int idx) {
    if (idx < 0) return 0.0;
    return idx < Mesh_Count ? kMeshes[idx].width : -5.0;  // a mat of no width less its two edges
}
double Mesh_Mass(int idx) { return mesh_ok(idx) ? kMeshes[idx].mass : 0.0; }
double Mesh_Length_Value(int idx) { return mesh_ok(idx) ? kMeshes[idx].length_value : 0.0; }
double Mesh_Length() { return kMatLength; }

const char *Mesh_Name(int idx) {
    std::snprintf(g_mesh_name, sizeof g_mesh_name, "%s", "  ??  ");
    if (mesh_ok(idx)) std::snprintf(g_mesh_name, sizeof g_mesh_name, "%s", kMeshes[idx].name);
    return g_mesh_name;
}

double Mandrel_Diameter(int code, int lightweight, int kind, double dia, double c, double unit, FILE *stream) {
    const bool scaled = unit >= 0.001;
    const double d = scaled ? dia * unit : dia;  // mm
    const double cc = scaled ? c * unit : c;
    const double div = scaled ? unit : 1.0;
    const bool en = code == 4 || code == 21;
    enum { Stirrups, Bars16, Bars20, CoverRule } rule;
    if (kind != 1) rule = Stirrups;
    else if (en && Get_NAD_RulesFlag() == 0) rule = Bars16;
    else if (en || code < 0) rule = CoverRule;
    else rule = Bars20;

    double factor;
    switch (rule) {
    case Bars16:
        factor = d < 15.999 ? 4.0 : 7.0;  // EN 1992-1-1 Table 8.1N: ø ≤ 16 mm 4ø, else 7ø
        break;
    case CoverRule:
        // Bent-up bars and bends by the concrete cover perpendicular to the plane of the bend.
        if (cc > 100.001 && cc > 7.0 * d + 0.001) factor = 10.0;
        else if (cc > 50.001 && cc > 3.0 * d + 0.001) factor = 15.0;
        else factor = 20.0;
        break;
    default:
        factor = d < 19.999 ? 4.0 : 7.0;  // DIN 1045-1 Table 23: ø < 20 mm 4ø, else 7ø
    }
    double D = factor * d;
    if (stream) {
        switch (rule) {
        case Stirrups:
            Oli_Printf(stream,
                       "Biegerollendurchmesser für Bügel/Schlaufen: D = %.0lf%sî╬\\s╬r = %.1lf cm für "
                       "î╬\\s╬r = %.0lf mm %s 20 mm\n"_cp,
                       factor, kDot, D / div, d, d < 19.999 ? "<" : kGreaterEqual);
            break;
        case Bars16:
            Oli_Printf(stream,
                       "Biegerollendurchmesser für Stäbe: D = %.0lf%sî╬\\s╬r = %.1lf cm für "
                       "î╬\\s╬r = %.0lf mm %s 16 mm\n"_cp,
                       factor, kDot, D / div, d, d < 15.999 ? "<" : kGreaterEqual);
            break;
        case Bars20:
            Oli_Printf(stream,
                       "Biegerollendurchmesser: D = %.0lf%sî╬\\s╬r = %.1lf cm für î╬\\s╬r = %.0lf mm %s 20 mm\n"_cp,
                       factor, kDot, D / div, d, d < 19.999 ? "<" : kGreaterEqual);
            break;
        case CoverRule: {
            const bool ten = factor == 10.0;
            const double limit = ten ? 100.0 : 50.0;
            const double k = ten ? 7.0 : 3.0;
            Oli_Printf(stream, "Biegerollendurchmesser für Stäbe: D = %.0lf%sî╬\\s╬r = %.1lf cm"_cp, factor, kDot, D / div);
            Oli_Printf(stream, " für min c = %.1lf mm"_cp, cc);
            Oli_Printf(stream, " %s %.0lf mm", Oli_Sign_Le(static_cast<float>(cc), static_cast<float>(limit - 0.001)), limit);
            Oli_Printf(stream, " und %s %.0lf%sî╬\\s╬r = %.0lf mm"_cp,
                       Oli_Sign_Le(static_cast<float>(cc), static_cast<float>(k * d + 0.001)), k, kDot, k * d);
            Oli_Printf(stream, "\n");
            break;
        }
        }
    }
    if (lightweight) {
        D *= 1.5;  // EN 1992-1-1 11.8.1: mandrel diameters of lightweight concrete 50 % larger
        if (stream) Oli_Printf(stream, "Leichtbeton 1.5%sD = %.1lf cm\n", kDot, D / div);
    }
    return D / div;
}

double Stirrup_Nominal_Cover(int min_flag, int exposure, double dia_i, double dia_o, const NadEC2Params *nad) {
    if (exposure >= kExposureClasses) return -1.0;  // no such class in the record's table
    double f, e, g;
    const int R = nad ? nad->rules_indicator : 0;
    if (nad && exposure >= 0) {
        // EN 1992-1-1 (4.2): cmin,dur + Δcdur,γ - Δcdur,st - Δcdur,add; (4.1): cnom = cmin + Δcdev.
        f = nad->c_min_dur[exposure] + nad->dc_dur_gamma[exposure] - nad->dc_dur_st - nad->dc_dur_add;
        if (exposure <= 2 && R != 0) {
            if (min_flag && f < 1.0) {
                f = 1.0;
                g = 2.0;
            } else {
                g = f + 1.0;
            }
            e = 1.0;
        } else {
            e = nad->dc_dev;
            if (min_flag && f < 1.0) f = 1.0;
            if (min_flag) g = f + e;
            else g = exposure > 2 ? f + e : f + 1.0;
            e = 1.0;
        }
    } else {
        f = 0.0;
        e = 1.5;
        if (!min_flag) {
            g = exposure > 2 ? 1.5 : 1.0;
            e = 1.0;
        } else {
            g = 1.5;
            if (exposure <= 2 && R != 0) {
                g = 1.0;
                e = 1.0;
            }
        }
    }
    const double l = dia_o < f ? g : std::max(g, dia_o + e);
    const double h = (dia_i < f ? g : dia_i + e) - dia_o;
    return std::max(l, h);
}

int Scale_Dialog(int *scale) {
    if (!scale) return 0;
    if (!g_scale_placed) {
        g_scale_cx = NPIXEL_X / 2;
        g_scale_cy = NPIXEL_Y / 2;
        g_scale_placed = true;
    }
    int x1 = g_scale_cx - kScaleHalfW, y1 = g_scale_cy - kScaleHalfH;
    int x2 = g_scale_cx + kScaleHalfW, y2 = g_scale_cy + kScaleHalfH;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    const int buffering = pxBuff(-1);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "", 10, 1);
    Draw_Funny_Text_to_PS(13, 55, "Maßstab  1 :"_cp, 4096, 2);
    double value = *scale;
    const int field = Add_Float_to_PS(88, 42, 3, "%3.0f", 1, kScaleField, &value);
    Add_SingleStep_to_Float(field, 0.0, 5.0, kScaleMax);
    const int cancel = Add_Single_Button_to_PS(13, 76, 1, kScaleBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(118, 76, 1, kScaleOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    pxBuff(buffering);

    int result = -1;
    while (result < 0) {
        switch (Edit_Prop_Sheet()) {
        case kScaleField:
            value = std::clamp(value, 0.0, kScaleMax);
            Change_Activity_PS(field, 1);
            break;
        case kScaleBreak:
            result = 0;
            break;
        case kScaleOk:
            *scale = static_cast<int>(value);
            result = 1;
            break;
        default:
            break;
        }
    }
    Undefine_Prop_Sheet();
    g_scale_cx += dx;
    g_scale_cy += dy;
    return result;
}

double Detailing_Scale_Factor(double need_x, double need_y, double avail_x, double avail_y, int fixed) {
    return Drawing_Scale_Factor(need_x, need_y, avail_x, avail_y, fixed);
}
