// Free material sheet: the values of a user-defined ("frei") material. A non-tensile material
// (concrete) has its strength, the strains and the exponent of its parabola-rectangle law, its
// E-modulus and its tensile strength, the last two computable from the strength by the rules of
// the design code; a tensile material (reinforcement) has its strengths, its ultimate strain and
// its E-modulus. Also the running maximum of a series of utilisation ratios.
//
// Units: strengths and moduli in MN/m², strains in per mille as positive numbers, density in kg/m³.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "beton/free_material.h"
#include "beton/material.h"
#include "material/concrete_grades.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Sheet size: the concrete sheet carries a second column (fctm, Ecm) beside the first.
constexpr int kConcreteW = 608, kSteelW = 474, kSheetH = 233;

// Codes of Edit_Prop_Sheet. The strength field, the two compute switches and the stress block
// switch are the ones the sheet reacts to; the other fields only keep their value.
enum FreeItem {
    kItemOk = 1,
    kItemBreak = 2,
    kItemCopy = 3,
    kItemStrength = 20,
    kItemSecond = 21,
    kItemStrain = 22,
    kItemUltimate = 23,
    kItemExponent = 24,
    kItemFctm = 74,
    kItemEcm = 77,
    kItemComputeEcm = 80,
    kItemComputeFctm = 83,
    kItemStressBlock = 86
};

// An exponent above this stands for the stress block (stored as 10000).
constexpr double kStressBlockMark = 1000.0;
constexpr double kStressBlockN = 10000.0;
// The user grade of the material library: its values follow from fck by the code's formulas.
constexpr int kUserGrade = Concrete_User_Grade;
// Strength ratio alpha = fcd·gamma_c/fck taken when fck is 0 and the ratio cannot be recovered
// from alpha·fck: the value the material sheet itself falls back on.
constexpr double kAlphaWithoutStrength = 0.85;
// Lightweight concrete above LC60/66: outside what the lightweight rules cover (EN 1992-1-1 11.1.1).
constexpr double kLightweightLimitFck = 60.1;

// Code ids of the material library (MaterialCodeType).
constexpr int kCodeDin1045_88 = 0;
bool en_code(int code) { return code == 4 || code == 21; }

constexpr int kFont = RFONT_SANS;
constexpr int kSubFont = RFONT_SMALL;
constexpr int kSubDrop = 4;  // subscript baseline below the symbol's

// Font bytes of the sheet's symbols.
constexpr const char *kAlpha = "\xBA";
constexpr const char *kBeta = "\xBB";
constexpr const char *kEps = "\xBE";

// Where the user left the sheet and the compute switches as the last OK left them.
struct {
    bool placed = false;
    int cx = 0, cy = 0;
    int compute_ecm = 0, compute_fctm = 0;
} S;

// Layout, relative to the sheet's top-left corner.
constexpr int kRowY[5] = {34, 60, 86, 112, 138};  // tops of the value rows
constexpr int kSymbolX = 304, kFieldX = 350;     // first column
constexpr int kSymbol2X = 448, kField2X = 488;   // second column (concrete)
constexpr int kFieldTextDrop = 15;               // baseline of a row's label below the row top
constexpr int kPicX1 = 19, kPicY1 = 76, kPicX2 = 282, kPicY2 = 186;
constexpr int kButtonY = 202;
constexpr int kMarkX1 = 414, kMarkX2 = 440;      // the "??" marker beside the strain rows

// Pixel width of a field of n characters, as the host lays it out.
constexpr int field_width(int chars) { return chars * 7 + 8; }

int text_width(const char *text, int font) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pop_RFont(font);
    pxQTxX(text, static_cast<int>(std::strlen(text)), &x1, &y1, &x2, &y2);
    Push_RFont();
    return x2 - x1;
}

// A symbol with its subscript, then "=" just before the field at field_x.
void symbol_label(int x, int base, const char *symbol, const char *sub, int field_x) {
    Draw_Funny_Text_to_PS(x, base, symbol, kFont, 2);
    if (sub && *sub) Draw_Funny_Text_to_PS(x + text_width(symbol, kFont) + 1, base + kSubDrop, sub, kSubFont, 2);
    Draw_Funny_Text_to_PS(field_x - 12, base, "=", kFont, 2);
}

// The sheet's copies of the caller's values.
struct FreeValues {
    int code, kind;
    double density;
    double strength, second, alpha;
    double strain, ultimate, exponent;
    double ecm, fctm;
    int compute_ecm, compute_fctm, stress_block;
};

struct FreeHandles {
    int strength, second, strain, ultimate, exponent, ecm, fctm;
};

struct SheetFrame {
    int x1, y1;    // where the sheet was put
    int dx, dy;    // the user's displacement since, kept up to date by the host
};

// The picture of the stress-strain law: by kind and by whether the old code's laws apply.
const char *law_picture(const FreeValues &v) {
    const bool old_code = v.code == kCodeDin1045_88;
    if (v.kind == 1) return old_code ? "btn_mat1.bmp" : "btn_mat3.bmp";
    return old_code ? "btn_mat2.bmp" : "btn_mat4.bmp";
}

int sheet_width(const FreeValues &v) { return v.kind == 1 ? kConcreteW : kSteelW; }

// Ecm and fctm of the user grade by the rules of the design code.
double computed_ecm(const FreeValues &v) { return Concrete_Ecm(v.code, kUserGrade, v.strength, v.density, nullptr); }
double computed_fctm(const FreeValues &v) {
    return Concrete_Fctm(v.code, kUserGrade, v.strength, v.density, 0.0);
}

// The pictures and the marker are pixels on the sheet, drawn again after every redraw.
void draw_pixels(const FreeValues &v, const SheetFrame &f) {
    const int ox = f.x1 + f.dx, oy = f.y1 + f.dy;
    pxDrawPartialTransparentDIB(law_picture(v), 0, 0, -1, -1, ox + kPicX1, oy + kPicY1, ox + kPicX2,
                                oy + kPicY2, 201, -1, 255, 255, 255);
    if (v.kind != 1) return;
    // Lightweight concrete above LC60/66: its strains and exponent are the user's to check.
    const int mx1 = ox + kMarkX1, my1 = oy + kRowY[2], mx2 = ox + kMarkX2, my2 = oy + kRowY[4] + 19;
    pxFgc(GetKVEColor(-21));
    pxRect(mx1, my1, mx2, my2);
    if (v.density < 2200.0 && v.strength > kLightweightLimitFck) {
        pxFgc(RED_CI);
        Pop_RFont(kFont | RFONT_BOLD);
        pxText(mx1 + 2, oy + kRowY[3] + kFieldTextDrop, "??", 2);
        Push_RFont();
    }
}

// Redraw of the sheet after opening and, for concrete, after a change of the strength or of a
// compute switch: the values that follow from others are brought up to date and the whole sheet
// is shown anew (the host draws a field's value when the field is drawn).
void redraw(FreeValues &v, const FreeHandles &h, const SheetFrame &f) {
    const int buffering = pxBuff(-1);
    if (v.kind == 1) {
        if (v.exponent < 1.0) v.exponent = 1.0;  // below 1 the law would start with infinite stiffness
        if (v.compute_ecm) v.ecm = computed_ecm(v);
        if (v.compute_fctm) v.fctm = computed_fctm(v);
        Change_Activity_PS(h.ecm, v.compute_ecm ? 0 : 1);
        Change_Activity_PS(h.fctm, v.compute_fctm ? 0 : 1);
        Change_Activity_PS(h.exponent, v.stress_block ? 0 : 1);
    }
    Activate_Prop_Sheet();  // every field shows its value as it is now
    draw_pixels(v, f);
    pxBuff(buffering);
}

// One value row: symbol, field, unit. Answers the field.
int value_row(int ox, int oy, int row, const char *symbol, const char *sub, const char *format, int chars, int id,
              double *value, const char *unit, int symbol_x = kSymbolX, int field_x = kFieldX) {
    const int top = oy + kRowY[row];
    symbol_label(ox + symbol_x, top + kFieldTextDrop, symbol, sub, ox + field_x);
    const int field = Add_Float_to_PS(ox + field_x, top, chars, format, 1, id, value);
    if (unit) Draw_Funny_Text_to_PS(ox + field_x + field_width(chars) + 5, top + kFieldTextDrop, unit, kFont, 2);
    return field;
}

FreeHandles build_sheet(FreeValues &v, int ox, int oy) {
    FreeHandles h{};
    const char *mn = "MN/m²"_cp;
    const char *permille = "ë"_cp;  // the font's per mille sign
    const int w = sheet_width(v);

    // Left part: what kind of material, and its law.
    Draw_Funny_Area_to_PS(4, ox + 10, oy + 28, ox + 291, oy + 62, 0);
    Draw_Funny_Text_to_PS(ox + 20, oy + 50,
                          v.kind == 1 ? "Nicht zugfestes Material (Beton)" : "Zugfestes Material (Bewehrung)",
                          kFont | RFONT_BOLD, 2);
    Draw_Funny_Area_to_PS(4, ox + 10, oy + 68, ox + 291, oy + 194, 0);

    if (v.kind == 1) {
        const bool old_code = v.code == kCodeDin1045_88;
        h.strength = value_row(ox, oy, 0, old_code ? kBeta : "f", old_code ? "WN" : "ck", "%5.1f", 5,
                               kItemStrength, &v.strength, mn);
        if (old_code) {
            h.second = value_row(ox, oy, 1, kBeta, "R", "%5.1f", 5, kItemSecond, &v.second, mn);
        } else if (en_code(v.code)) {
            // The ratio belongs to the national annex (alpha_cc), not to the material.
            const int top = oy + kRowY[1];
            symbol_label(ox + kSymbolX, top + kFieldTextDrop, kAlpha, "", ox + kFieldX);
            Draw_Funny_Text_to_PS(ox + kFieldX + 4, top + kFieldTextDrop, "s. NA", kFont, 2);
        } else {
            h.second = value_row(ox, oy, 1, kAlpha, "", "%5.3f", 5, kItemSecond, &v.alpha, nullptr);
            Change_Activity_PS(h.second, 0);
        }
        h.strain = value_row(ox, oy, 2, kEps, "c2", "%5.2f", 5, kItemStrain, &v.strain, permille);
        h.ultimate = value_row(ox, oy, 3, kEps, "cu2", "%5.2f", 5, kItemUltimate, &v.ultimate, permille);
        h.exponent = value_row(ox, oy, 4, "n", "", "%5.2f", 5, kItemExponent, &v.exponent, nullptr);
        Add_Logical_Button_to_PS(ox + kFieldX, oy + kRowY[4] + 30, kItemStressBlock, &v.stress_block,
                                 "Spannungsblock");

        Add_Logical_Button_to_PS(ox + kSymbol2X, oy + kRowY[0] + 4, kItemComputeFctm, &v.compute_fctm,
                                 "fctm berechnen");
        h.fctm = value_row(ox, oy, 1, "f", "ctm", "%5.2f", 5, kItemFctm, &v.fctm, mn, kSymbol2X, kField2X);
        Add_Logical_Button_to_PS(ox + kSymbol2X, oy + kRowY[2] + 4, kItemComputeEcm, &v.compute_ecm,
                                 "E-Modul berechnen");
        h.ecm = value_row(ox, oy, 3, "E", "cm", "%8.1f", 8, kItemEcm, &v.ecm, mn, kSymbol2X, kField2X);
    } else {
        // The old code enters the yield strength beta_S in the second field.
        if (v.code != kCodeDin1045_88)
            h.strength = value_row(ox, oy, 0, "f", "y", "%5.1f", 5, kItemStrength, &v.strength, mn);
        if (v.code == kCodeDin1045_88)
            h.second = value_row(ox, oy, 1, kBeta, "S", "%5.1f", 5, kItemSecond, &v.second, mn);
        else
            h.second = value_row(ox, oy, 1, "f", "tk", "%5.1f", 5, kItemSecond, &v.second, mn);
        h.ultimate = value_row(ox, oy, 2, kEps, "uk", "%5.2f", 5, kItemUltimate, &v.ultimate, permille);
        h.exponent = value_row(ox, oy, 3, "E", "s", "%8.2f", 9, kItemExponent, &v.exponent, mn);
    }

    Add_Single_Button_to_PS(ox + 10, oy + kButtonY, 1, kItemBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(ox + 52, oy + kButtonY, 1, 0, 0, "CALC_material");
    Add_Copy_Button_to_PS(ox + w / 2 - 12, oy + kButtonY + 1, kItemCopy, "(c)");
    Add_Single_Button_to_PS(ox + w - 38, oy + kButtonY, 1, kItemOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    return h;
}

// The checks of OK for concrete, in their order; false keeps the sheet open.
bool concrete_ok(FreeValues &v) {
    if (v.code == kCodeDin1045_88 && v.strength < v.second) {
        PrintMessage("Betondruckfestigkeit < seinem Rechenwert !");
        return false;
    }
    if (v.strength < 0.001) {
        PrintMessage("Betondruckfestigkeit = 0 !");
        return false;
    }
    if (v.ultimate < v.strain) {
        PrintMessage("Bruchdehnung < Dehnung beim Erreichen der Festigkeitsgrenze !");
        return false;
    }
    if (v.exponent < 0.0) {
        PrintMessage("Daten überprüfen !"_cp);
        return false;
    }
    if (v.ecm < 0.001) {
        PrintMessage("E-Modul wird berechnet !");
        v.ecm = computed_ecm(v);
    }
    if (v.fctm < 0.001) {
        PrintMessage("fctm wird berechnet !");
        v.fctm = computed_fctm(v);
    }
    if (v.stress_block) v.exponent = kStressBlockN;
    return true;
}

}  // namespace

int Free_Material_Sheet(int code, int kind, double density, double *strength, double *second_value,
                        double *strain, double *ultimate_strain, double *exponent_or_es, double *modulus,
                        double *tensile_strength) {
    const bool concrete = kind == 1;
    if (!strength || !second_value || !strain || !ultimate_strain || !exponent_or_es) return 0;
    if (concrete && (!modulus || !tensile_strength)) return 0;

    FreeValues v{};
    v.code = code;
    v.kind = concrete ? 1 : 0;
    v.density = density;
    v.strength = *strength;
    v.second = *second_value;
    v.strain = *strain;
    v.ultimate = *ultimate_strain;
    v.exponent = *exponent_or_es;
    if (concrete) {
        v.ecm = *modulus;
        v.fctm = *tensile_strength;
        v.compute_ecm = S.compute_ecm;
        v.compute_fctm = S.compute_fctm;
        if (v.exponent > kStressBlockMark) {
            v.stress_block = 1;
            v.exponent = Concrete_Exponent_n(code, kUserGrade, v.strength);
        }
        // alpha·fck comes in; without a strength the ratio cannot be recovered from it.
        if (code != kCodeDin1045_88) v.alpha = v.strength >= 0.001 ? v.second / v.strength : kAlphaWithoutStrength;
    }

    const char *what = !concrete ? "BEWEHRUNG" : density < 2200.0 ? "LEICHTBETON" : "NORMALBETON";
    char title[64];
    std::snprintf(title, sizeof title, "FREI DEFINIERT (%s)", what);

    if (!S.placed) {
        S.cx = NPIXEL_X / 2;
        S.cy = NPIXEL_Y / 2;
        S.placed = true;
    }
    const int w = sheet_width(v);
    int x1 = S.cx - w / 2, y1 = S.cy - kSheetH / 2, x2 = x1 + w - 1, y2 = y1 + kSheetH - 1;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    S.cx = (x1 + x2 + 1) / 2;
    S.cy = (y1 + y2 + 1) / 2;

    const int buffering = pxBuff(-1);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title, 10, 1);
    SheetFrame frame{x1, y1, 0, 0};
    Prop_Sheet_Displacement(&frame.dx, &frame.dy);
    const FreeHandles handles = build_sheet(v, x1, y1);
    redraw(v, handles, frame);  // activates the sheet
    pxBuff(buffering);

    int result = -1;
    while (result < 0) {
        switch (Edit_Prop_Sheet()) {
        case kItemStrength:
        case kItemComputeEcm:
        case kItemComputeFctm:
            if (concrete) redraw(v, handles, frame);
            break;
        case kItemStressBlock:
            if (concrete) Change_Activity_PS(handles.exponent, v.stress_block ? 0 : 1);
            break;
        case kItemOk:
            if (!concrete) {
                *strength = v.strength;
                *second_value = v.second;
                *strain = v.ultimate;
                *ultimate_strain = v.ultimate;
                *exponent_or_es = v.exponent;
                result = 1;
                break;
            }
            if (!concrete_ok(v)) break;
            *strength = v.strength;
            *second_value = code != kCodeDin1045_88 ? v.alpha * v.strength : v.second;
            *strain = v.strain;
            *ultimate_strain = v.ultimate;
            *exponent_or_es = v.exponent;
            *modulus = v.ecm;
            *tensile_strength = v.fctm;
            S.compute_ecm = v.compute_ecm;
            S.compute_fctm = v.compute_fctm;
            result = 1;
            break;
        case kItemBreak:
            result = 0;
            break;
        default:
            break;
        }
    }
    Undefine_Prop_Sheet();
    S.cx += frame.dx;
    S.cy += frame.dy;
    return result;
}

int Keep_Maximum_Value(double value, double *best, double tag, double *best_tag) {
    if (!best || !best_tag) return 0;
    if (std::fabs(value) < 0.001) value = 0.0;
    if (value == *best) {
        // A tie keeps the tag of larger magnitude.
        if (std::fabs(tag) > std::fabs(*best_tag)) *best_tag = tag;
    } else if (value < 0.0) {
        *best = -1.0;  // the series has failed
        *best_tag = tag;
    } else if (*best < value && *best > -0.1) {
        *best = value;
        *best_tag = tag;
    }
    return 0;
}

void Free_Material_Reset_For_Tests() {
    S.placed = false;
    S.cx = S.cy = 0;
    S.compute_ecm = S.compute_fctm = 0;
}
