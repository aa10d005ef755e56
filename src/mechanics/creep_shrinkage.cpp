// Creep and shrinkage of concrete: creep coefficient (EN 1992-1-1 Annex B.1), drying and autogenous
// shrinkage (3.1.4, B.2), strength development (3.1.2 (6)), the national variant of the same model,
// their derivation in the print list, and the sheet that computes the final values.
#include "mechanics/creep_shrinkage.h"

#include <algorithm>
#include <cmath>

#include "printlist/oli_writer.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Values of the cement groups S, N and R (EN 1992-1-1 B.1 (2), 3.1.2 (6), B.2; the national rules
// of DIN 1045-1 take αds2 = 0.12 for group R and add the autogenous coefficient αas).
struct CementGroup {
    double alpha;     // exponent of the t0 adjustment (B.9)
    double s;         // strength development, EN rules
    double alpha_ds1;
    double alpha_ds2_en;
    double alpha_ds2_national;
    double alpha_as;  // national rules
    const char *name;
};

constexpr CementGroup kGroups[3] = {
    {-1.0, 0.38, 3.0, 0.13, 0.13, 800.0, "S"},
    {0.0, 0.25, 4.0, 0.12, 0.12, 700.0, "N"},
    {1.0, 0.20, 6.0, 0.11, 0.12, 600.0, "R"},
};
constexpr int kClassCount = 6;
constexpr int kGroupOfClass[kClassCount] = {0, 1, 1, 2, 2, 2};

// Strength development of the national rules: one s for every cement.
constexpr double kNationalS = 0.2;

// β(fcm) = 16.76/√fcm: the Model Code 90 constant 5.3·√10 that Annex B rounds to 16.8.
constexpr double kBetaFcm = 16.76;

// Below the time limit by more than this the print names the time; otherwise it shows φ∞, εcs∞.
constexpr double kFiniteTimeMark = 25549.999;

// The print font's raised multiplication dot.
const char *const kDot = "╬/.╬r"_cp;

struct {
    int code = 1;           // design code of the following computations
    bool placed = false;    // the sheet has been shown once
    int x1 = 0, y1 = 0;     // where the user left it
} S;

bool en_rules() { return S.code == 4 || S.code == 21; }

const CementGroup &group_of(CementClass cement) {
    return kGroups[kGroupOfClass[std::clamp(cement, 0, kClassCount - 1)]];
}

// A time of the model: never beyond "infinite", never before casting.
double model_time(double t) { return std::max(std::min(t, Creep_Time_Infinite), 0.0); }

// a/b, and 0 where nothing has happened yet (both 0: no time elapsed and no member size).
double ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }

// Size factor kh of the drying shrinkage (EN 1992-1-1 Table 3.3), linear between the table rows.
double size_factor(double h0) {
    if (h0 <= 100.0) return 1.0;
    if (h0 <= 200.0) return 1.0 - 0.0015 * (h0 - 100.0);
    if (h0 <= 300.0) return 0.85 - 0.001 * (h0 - 200.0);
    if (h0 < 500.0) return 0.75 - 0.00025 * (h0 - 300.0);
    return 0.70;
}

// A time span in days as the derivation writes it.
void print_days(FILE *oli, double dt, const char *tail) {
    if (dt < 10.0) Oli_Printf(oli, "%.2lf d%s", dt, tail);
    else Oli_Printf(oli, "%.0lf d%s", dt, tail);
}

// ---- the sheet --------------------------------------------------------------------------------

constexpr int kSheetW = 310, kSheetH = 359;
enum SheetItem {
    kItemClass = 59,
    kItemRH = 61,
    kItemU = 62,
    kItemT0 = 65,
    kItemSwitchPhi = 66,
    kItemSwitchEps = 68,
    kItemPhi = 70,
    kItemEps = 73,
    kItemCancel = 74,
    kItemOk = 75,
    kItemFactor = 81,
    kItemA = 85,
    kItemH0 = 89,
    kItemFromAu = 94,
    kItemGiven = 95
};
constexpr int kFont = 4096;
constexpr int kChoiceFromAu = 1, kChoiceGiven = 2;

// The values the sheet edits: its own copies, so that nothing reaches the caller before OK.
struct SheetValues {
    int mode;
    double phi, eps_shown;  // εcs shown as a positive number after "= -"
    int sw_phi, sw_eps;
    int cement;
    double RH, A, u, h0, t0, factor;
    int choice;
    bool u_off, A_off;      // unknown on entry: the fields stay disabled
    double fcm, fck;
};

struct SheetHandles {
    int sw_phi, sw_eps, phi, eps, cement, RH, u, A, h0, t0, factor, from_au, given;
};

// The inputs are brought into their ranges first, so that the results shown always belong to the
// inputs shown (EN 1992-1-1 B.1 holds for RH from 40 to 100 %).
void recompute(SheetValues &v) {
    v.RH = std::clamp(v.RH, 40.0, 100.0);
    if (v.t0 < -0.001) v.t0 = 0.0;
    if (v.factor < -0.001) v.factor = 0.0;
    if (v.choice == kChoiceFromAu) v.h0 = v.u > 0.001 ? 2.0 * v.A / v.u : 0.0;
    if (v.sw_phi)
        v.phi = Creep_Coefficient(v.RH, v.cement, 10.0 * v.h0, std::min(v.t0, Creep_Time_Infinite),
                                  Creep_Time_Infinite, v.fcm, nullptr) * v.factor;
    if (v.sw_eps)
        v.eps_shown = v.h0 <= 0.0001 ? 0.0
                                     : -Shrinkage_Strain_Calc(v.cement, nullptr, v.RH, 10.0 * v.h0, 0.0,
                                                              Creep_Time_Infinite, v.fcm, v.fck);
}

// Greys what does not apply: the results are inputs while their switch is off; the section and
// climate inputs count while either value is computed, t0 and the factor only for creep.
void update_activity(const SheetValues &v, const SheetHandles &h) {
    const bool any = v.sw_phi || v.sw_eps;
    Change_Activity_PS(h.phi, v.sw_phi ? 0 : 1);
    Change_Activity_PS(h.eps, v.sw_eps ? 0 : 1);
    Change_Activity_PS(h.cement, any);
    Change_Activity_PS(h.RH, any);
    Change_Activity_PS(h.from_au, any);
    Change_Activity_PS(h.given, any);
    Change_Activity_PS(h.u, any && v.choice == kChoiceFromAu && !v.u_off);
    Change_Activity_PS(h.A, any && v.choice == kChoiceFromAu && !v.A_off);
    Change_Activity_PS(h.h0, any && v.choice == kChoiceGiven);
    Change_Activity_PS(h.t0, v.sw_phi);
    Change_Activity_PS(h.factor, v.sw_phi);
}

SheetHandles build_sheet(SheetValues &v) {
    SheetHandles h{};
    static const char *const kClassTexts[kClassCount] = {
        "32.5 N         ", "32.5 R         ", "42.5 N         ",
        "42.5 R         ", "52.5 N         ", "52.5 R         "};
    Add_Single_Button_to_PS(18, 331, 1, kItemCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(268, 331, 1, kItemOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Help_to_PS(143, 331, 1, 0, 0, "CALC_MATERIAL");
    if (v.mode == 0) {
        h.sw_phi = Add_Logical_Button_to_PS(9, 45, kItemSwitchPhi, &v.sw_phi, "Kriechzahl berechnen");
        h.sw_eps = Add_Logical_Button_to_PS(9, 71, kItemSwitchEps, &v.sw_eps, "Schwindmaß berechnen"_cp);
    } else if (v.mode == 1) {
        Draw_Funny_Text_to_PS(9, 58, "Endkriechzahl berechnen", kFont, 2);
    } else {
        Draw_Funny_Text_to_PS(9, 84, "Endschwindmaß berechnen"_cp, kFont, 2);
    }
    h.phi = Add_Float_to_PS(218, 43, 5, "%5.3f", 1, kItemPhi, &v.phi);
    Draw_Funny_Text_to_PS(185, 82, "¥    = -               ë"_cp, kFont, 2);
    h.eps = Add_Float_to_PS(218, 69, 5, "%5.3f", 1, kItemEps, &v.eps_shown);
    Draw_Funny_Text_to_PS(9, 117, "Zementfestigkeitsklasse", kFont, 2);
    h.cement = Add_Stringlist_to_PS(167, 104, 277, 122, kItemClass, &v.cement);
    for (const char *text : kClassTexts) Fill_Stringlist_of_PS(h.cement, text);
    Draw_Funny_Text_to_PS(9, 142, "relative Luftfeuchte 40% ¾             %  ¾ 100%"_cp, kFont, 2);
    h.RH = Add_Float_to_PS(183, 129, 3, "%3.0f", 1, kItemRH, &v.RH);
    h.from_au = Add_Alternativ_Button_to_PS(15, 189, &v.choice, kChoiceFromAu, kItemFromAu);
    Draw_Funny_Text_to_PS(35, 170, "der Trocknung ausgesetzer", kFont, 2);
    Draw_Funny_Text_to_PS(35, 183, "Querschnittsumfang", kFont, 2);
    Draw_Funny_Text_to_PS(160, 183, "u =                       cm", kFont, 2);
    h.u = Add_Float_to_PS(183, 170, 8, "%8.1f", 1, kItemU, &v.u);
    Draw_Funny_Text_to_PS(35, 214, "Querschnittsfläche"_cp, kFont, 2);
    Draw_Funny_Text_to_PS(160, 214, "A  =                       cm²"_cp, kFont, 2);
    h.A = Add_Float_to_PS(183, 201, 8, "%8.1f", 1, kItemA, &v.A);
    h.given = Add_Alternativ_Button_to_PS(15, 235, &v.choice, kChoiceGiven, kItemGiven);
    Draw_Funny_Text_to_PS(35, 246, "h   = 2  A  / u =                       cm", kFont, 2);
    h.h0 = Add_Float_to_PS(183, 233, 8, "%8.1f", 1, kItemH0, &v.h0);
    Draw_Funny_Text_to_PS(9, 277, "Belastungsbeginn", kFont, 2);
    Draw_Funny_Text_to_PS(160, 277, "t    =              d", kFont, 2);
    h.t0 = Add_Float_to_PS(183, 264, 3, "%3.0f", 1, kItemT0, &v.t0);
    Draw_Funny_Text_to_PS(9, 304, "effektive Kriechzahl", kFont, 2);
    Draw_Funny_Text_to_PS(150, 304, "┌     ="_cp, kFont, 2);
    h.factor = Add_Float_to_PS(183, 291, 4, "%4.2f", 1, kItemFactor, &v.factor);
    Draw_Funny_Text_to_PS(215, 304, "┌(ý,t   )"_cp, kFont, 2);
    return h;
}

}  // namespace

int Set_Creep_Code(int code) {
    S.code = code;
    return code;
}

double Creep_Coefficient(double RH, CementClass cement, double h0, double t0, double t, double fcm,
                         FILE *oli) {
    if (!(h0 > 0.001) || !(fcm > 0.001)) return 0.0;
    const CementGroup &g = group_of(cement);

    // B.8c: the influence of the concrete strength; the EN rules drop it for fcm below 35 MN/m².
    double a1 = 1.0, a2 = 1.0, a3 = 1.0;
    if (!en_rules() || fcm >= 35.0) {
        const double m = 35.0 / fcm;
        a1 = std::pow(m, 0.7);
        a2 = std::pow(m, 0.2);
        a3 = std::pow(m, 0.5);
    }
    // B.3: humidity and member size (h0 in mm: 0.1·∛h0 = ∛(h0/1000)).
    const double phi_RH = (1.0 + (1.0 - RH / 100.0) * a1 / std::cbrt(h0 / 1000.0)) * a2;
    const double beta_fcm = kBetaFcm / std::sqrt(fcm);  // B.4
    // B.9: the age at loading adjusted to the cement, at least half a day; B.5.
    const double tt = model_time(t);
    const double tt0 = model_time(std::min(t0, tt));
    const double t0_eff = std::max(tt0 * std::pow(9.0 / (2.0 + std::pow(tt0, 1.2)) + 1.0, g.alpha), 0.5);
    const double beta_t0 = 1.0 / (0.1 + std::pow(t0_eff, 0.2));
    const double phi0 = phi_RH * beta_fcm * beta_t0;  // B.2
    // B.7, B.8: development in time.
    const double dt = tt - tt0;
    const double beta_H = std::min(1.5 * (1.0 + std::pow(0.012 * RH, 18.0)) * h0 + 250.0 * a3, 1500.0 * a3);
    const double beta_c = std::pow(ratio(dt, beta_H + dt), 0.3);
    const double phi = phi0 * beta_c;  // B.1

    if (oli) {
        Oli_Printf(oli, "╬_Kriechzahl╬r"_cp);
        if (tt < kFiniteTimeMark) Oli_Printf(oli, " zum Zeitpunkt t = %.0lf h: ┌╬\\t╬r"_cp, 24.0 * tt);
        else Oli_Printf(oli, ": ┌╬\\ý╬r"_cp);
        Oli_Printf(oli,
                   " = ┌╬\\0╬r%s╗╬\\c╬r = %.3lf  mit  ┌╬\\0╬r = ┌╬\\RH╬r%s╗╬\\fcm╬r%s╗╬\\t0╬r = %.3lf, "
                   "┌╬\\RH╬r = (1+(1-RH/100)/(0.1%sh╬\\0╬r/100)╬/1/3╬r%s║╬\\1╬r)%s║╬\\2╬r = %.3lf,\n"_cp,
                   kDot, phi, kDot, kDot, phi0, kDot, kDot, kDot, phi_RH);
        Oli_Printf(oli,
                   "  ╗╬\\fcm╬r = 16.76/f╬\\cm╬r╬/1/2╬r = %.3lf, ╗╬\\t0╬r = 1/(0.1+t╬\\0,eff╬r╬/0.2╬r) = %.3lf, "
                   "t╬\\0,eff╬r = t╬\\0╬r%s(9/(2+t╬\\0╬r╬/1.2╬r)+1)╬/║╬r = %.1lf d ‗ 0.5 d,\n"_cp,
                   beta_fcm, beta_t0, kDot, t0_eff);
        Oli_Printf(oli,
                   "  ║ = %.0lf für Zementgruppe %s, ║╬\\1╬r = f╬\\cm╬r╬/0.7╬r = %.2lf, "
                   "║╬\\2╬r = f╬\\cm╬r╬/0.2╬r = %.2lf"_cp,
                   g.alpha, g.name, a1, a2);
        Oli_Printf(oli, ", ╗╬\\c╬r = (út/(╗╬\\H╬r+út)╬/0.3╬r = %.3lf,\n"_cp, beta_c);
        Oli_Printf(oli, "  út = t-t╬\\0╬r = "_cp);
        print_days(oli, dt, "");
        Oli_Printf(oli,
                   ", ╗╬\\H╬r = 150%s(1+(1.2%sRH/100)╬/18╬r%sh╬\\0╬r/100+250%s║╬\\3╬r) = %.0lf ¾ 1500%s║╬\\3╬r, "
                   "║╬\\3╬r = f╬\\cm╬r╬/0.5╬r = %.2lf\n"_cp,
                   kDot, kDot, kDot, kDot, beta_H, kDot, a3);
    }
    return phi;
}

double Shrinkage_Strain(double RH, CementClass cement, double h0, double ts, double t, double fcm,
                        double fck, FILE *oli) {
    if (!(h0 > 0.001)) return 0.0;
    return Shrinkage_Strain_Calc(cement, oli, RH, h0, ts, t, fcm, fck);
}

double Shrinkage_Strain_Calc(CementClass cement, FILE *oli, double RH, double h0, double ts, double t,
                             double fcm, double fck) {
    const CementGroup &g = group_of(cement);
    const double tt = model_time(t);
    const double beta_as = 1.0 - std::exp(-0.2 * std::sqrt(tt));  // 3.13
    const double dt = tt - model_time(std::min(ts, tt));
    const double h = std::max(h0, 0.0);

    double autogenous, drying;  // both as positive magnitudes (plain strains)
    if (en_rules()) {
        autogenous = 2.5 * (fck - 10.0) * 1e-6 * beta_as;  // 3.11, 3.12
        const double kh = size_factor(h0);
        const double beta_RH = 1.55 * (1.0 - std::pow(RH / 100.0, 3.0));  // B.12
        const double eps_cd0 = 0.85 * (220.0 + 110.0 * g.alpha_ds1) *
                               std::exp(-g.alpha_ds2_en * fcm / 10.0) * 1e-6 * beta_RH;  // B.11
        const double beta_ds = ratio(dt, dt + 0.04 * std::sqrt(h * h * h));  // 3.10
        // Without a drying surface only the autogenous part remains.
        drying = h0 < 0.001 ? 0.0 : beta_ds * kh * eps_cd0;  // 3.9
        double result = 0.0;
        if (autogenous > 1e-6) result -= 1000.0 * autogenous;
        if (drying > 1e-6) result -= 1000.0 * drying;
        if (oli) {
            Oli_Printf(oli, "╬_Schwindmaß╬r"_cp);
            if (tt < kFiniteTimeMark) Oli_Printf(oli, " zum Zeitpunkt t = %.0lf h: ¥╬\\cst╬r"_cp, 24.0 * tt);
            else Oli_Printf(oli, ": ¥╬\\cs╬r"_cp);
            Oli_Printf(oli, " = -(¥╬\\cas╬r+¥╬\\cds╬r) = %.3lfë  wobei\n"_cp, result);
            Oli_Printf(oli,
                       "  autogenes Schwinden: ¥╬\\cas╬r = ¥╬\\cas,0╬r%s╗╬\\as╬r = %.3lfë  mit  "
                       "¥╬\\cas,0╬r = 2.5%s(f╬\\ck╬r-10) = %.3lfë, ╗╬\\as╬r = 1-e╬/-0.2%s╬/t╬/1/2╬r = %.3lf\n"_cp,
                       kDot, 1000.0 * autogenous, kDot, 2.5 * (fck - 10.0) * 1e-3, kDot, beta_as);
            Oli_Printf(oli,
                       "  Trocknungsschwinden: ¥╬\\cds╬r = ¥╬\\cds,0╬r%s╗╬\\ds╬r%sk╬\\h╬r = %.3lfë  mit  "
                       "¥╬\\cds,0╬r = 0.85%s((220+110%s║╬\\ds1╬r)%se╬/-║╬\\ds2╬r%s╬/f╬\\cm╬r╬//10╬r)%s"
                       "╗╬\\RH╬r = %.3lfë,\n"_cp,
                       kDot, kDot, 1000.0 * drying, kDot, kDot, kDot, kDot, kDot, 1000.0 * eps_cd0);
            Oli_Printf(oli,
                       "    k╬\\h╬r = %.2lf für h╬\\0╬r = %.1lf cm, ║╬\\ds1╬r = %.1lf und ║╬\\ds2╬r = %.2lf "
                       "für Zementgruppe %s,\n"_cp,
                       kh, h0 / 10.0, g.alpha_ds1, g.alpha_ds2_en, g.name);
            Oli_Printf(oli,
                       "    ╗╬\\RH╬r = 1.55%s(1-(RH/100)╬/3╬r) = %.3lf für RH = %.0lf%%, "
                       "╗╬\\ds╬r = út/(út+0.04%s(h╬\\0╬r╬/3╬r)╬/1/2╬r) = %.3lf, út = t-t╬\\s╬r = "_cp,
                       kDot, beta_RH, RH, kDot, beta_ds);
            print_days(oli, dt, "\n");
        }
        return result;
    }

    // National rules (DIN 1045-1 9.1.4 with DAfStb Heft 525): autogenous shrinkage from fcm, and
    // βRH = 0.25 for a member kept near saturation (RH ≥ 99 %·βs1).
    double beta_RH;
    if (fcm > 0.001) {
        autogenous = beta_as * std::pow(fcm / (fcm + 60.0), 2.5) * g.alpha_as * 1e-6;
        const double beta_s1 = std::min(1.0, std::pow(35.0 / fcm, 0.1));
        beta_RH = RH >= 99.0 * beta_s1 ? 0.25 : 1.55 * (1.0 - std::pow(RH / 100.0, 3.0));
    } else {
        autogenous = 0.0;
        beta_RH = RH >= 0.0 ? 0.25 : 1.55 * (1.0 - std::pow(RH / 100.0, 3.0));
    }
    const double size = h0 / 100.0;
    drying = (220.0 + 110.0 * g.alpha_ds1) * 1e-6 * std::exp(-g.alpha_ds2_national * fcm / 10.0) * beta_RH *
             std::sqrt(ratio(dt, 350.0 * size * size + dt));
    double result = 0.0;
    if (autogenous > 1e-6) result -= 1000.0 * autogenous;
    if (drying > 1e-6) result -= 1000.0 * drying;
    return result;
}

double Strength_Development(CementClass cement, double t) {
    if (!(t > 0.0)) return 0.0;  // nothing has hardened before casting
    const double s = en_rules() ? group_of(cement).s : kNationalS;
    return std::exp(s * (1.0 - std::sqrt(28.0 / std::min(t, Creep_Time_Infinite))));
}

int Creep_Shrinkage_Sheet(int mode, double *phi, double *eps_cs, int *compute_phi, int *compute_eps_cs,
                          int *cement_class, double *RH, double *A, double *u, double *h0, double *t0,
                          double *factor, double fcm, double fck) {
    if (!phi || !eps_cs || !compute_phi || !compute_eps_cs || !cement_class || !RH || !A || !u || !h0 ||
        !t0 || !factor)
        return 0;
    SheetValues v{};
    v.mode = (mode == 1 || mode == 2) ? mode : 0;
    v.phi = *phi;
    v.eps_shown = -*eps_cs;
    v.sw_phi = *compute_phi != 0 && v.mode != 2;
    v.sw_eps = *compute_eps_cs != 0 && v.mode != 1;
    v.cement = (*cement_class >= 0 && *cement_class < kClassCount) ? *cement_class : 0;
    v.RH = *RH;
    v.A = *A;
    v.u = *u;
    v.u_off = v.u < -0.1;
    v.A_off = v.A < -0.1;
    if (v.u_off) v.u = 0.0;
    if (v.A_off) v.A = 0.0;
    v.h0 = *h0;
    v.choice = kChoiceGiven;
    if (v.h0 < -0.1) {  // the stored -1: h0 follows from A and u
        v.h0 = 0.0;
        v.choice = kChoiceFromAu;
    }
    v.t0 = *t0;
    v.factor = *factor;
    v.fcm = fcm;
    v.fck = fck;

    const char *title = v.mode == 1 ? "Endkriechzahl" : v.mode == 2 ? "Endschwindmaß"_cp : "Kriechzahl und Schwindmaß"_cp;
    if (!S.placed) {
        S.x1 = (NPIXEL_X - kSheetW) / 2;
        S.y1 = (NPIXEL_Y - kSheetH) / 2;
        S.placed = true;
    }
    int x1 = S.x1, y1 = S.y1, x2 = S.x1 + kSheetW, y2 = S.y1 + kSheetH;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    const int buffering = pxBuff(-1);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title, 10, 1);
    recompute(v);
    const SheetHandles handles = build_sheet(v);
    update_activity(v, handles);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    pxBuff(buffering);

    int result = -1;
    while (result < 0) {
        switch (Edit_Prop_Sheet()) {
        case kItemClass:
        case kItemRH:
        case kItemU:
        case kItemT0:
        case kItemFactor:
        case kItemSwitchPhi:
        case kItemSwitchEps:
        case kItemA:
        case kItemH0:
        case kItemFromAu:
        case kItemGiven:
            recompute(v);
            update_activity(v, handles);
            break;
        case kItemOk:
            if (!v.sw_phi && !v.sw_eps) {
                *compute_phi = *compute_eps_cs = 0;
                *phi = v.phi;
                *eps_cs = -v.eps_shown;
                result = 1;
                break;
            }
            if (v.choice == kChoiceFromAu && (v.u < 0.001 || v.A < 0.001)) {
                PrintMessage("Querschnittsangaben überprüfen !"_cp);
                break;
            }
            *cement_class = v.cement;
            *RH = v.RH;
            *u = v.u;
            *A = v.A;
            *h0 = v.choice == kChoiceFromAu ? -1.0 : v.h0;
            if (v.sw_phi) {
                *t0 = v.t0;
                *factor = v.factor;
            }
            *compute_phi = v.sw_phi;
            *compute_eps_cs = v.sw_eps;
            *phi = v.phi;
            *eps_cs = -v.eps_shown;
            result = 1;
            break;
        case kItemCancel:
            // Cancel never writes, also after an OK refused for missing section data: the values
            // the user had before the sheet stay.
            result = 0;
            break;
        default:
            break;
        }
    }
    Undefine_Prop_Sheet();
    S.x1 = x1 + dx;
    S.y1 = y1 + dy;
    return result;
}

void Creep_Reset_For_Tests() {
    S.code = 1;
    S.placed = false;
    S.x1 = S.y1 = 0;
}
