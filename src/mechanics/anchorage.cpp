// Anchorage lengths: the bond condition of a bar from its position in the section, the design bond
// strength (EN 1992-1-1 8.4.2), the basic anchorage length (8.4.3), the minimum and design lengths
// (8.4.4) with the national variants, the old rules of DIN 1045 (7.88) 18.5, and the print text.
#include "mechanics/anchorage.h"

#include <algorithm>
#include <cmath>

#include "annex/nad_ec2.h"
#include "material/concrete_grades.h"
#include "printlist/oli_writer.h"
#include "zqhost/cp850.h"

namespace {

// DIN 1045 (7.88) Table 19: permissible bond stress τ1 in good bond (MN/m²), by steel (BSt 220/340;
// BSt 420 and BSt 500) and grade (B15 ... B55).
const double kTau1[2][5] = {
    {0.6, 0.7, 0.8, 0.9, 1.0},
    {1.4, 1.8, 2.2, 2.6, 3.0},
};

// Bond coefficient η1 of EN 1992-1-1 8.4.2 (2): 1.0 in good, 0.7 in poor bond conditions.
constexpr double kEta1Good = 1.0;
constexpr double kEta1Poor = 0.7;

// Bond strength is not raised beyond C60/75 (EN 1992-1-1 8.4.2 (2), fctd limited to that grade).
constexpr double kFckBondMax = 60.0;

// Depths of the good-bond zones (cm, EN 1992-1-1 Figure 8.2): in sections up to 60 cm deep the
// lower 25 cm (30 cm under national rules), in deeper sections all but the top 30 cm.
constexpr double kDeepSection = 60.001;
constexpr double kTopZoneDeep = 29.999;

const char *const kDot = "╬/.╬r"_cp;  // raised multiplication dot of the print font

bool good_bond(int code, double h, const double pos[2], double a) {
    if (pos[0] <= 0.01) return true;   // a bar at the bottom face
    if (pos[1] < 0.01) return false;   // a bar at the top face
    if (h > kDeepSection) return pos[1] >= kTopZoneDeep;
    if (code == 4 || code == 21) return h <= a + 0.001 || pos[1] >= h - 0.001 - a;
    if (code == 3) return h <= 25.001 || pos[1] >= h / 2.0 - 0.001;
    return h <= 30.001 || pos[1] >= h - 30.001;
}

void print_bond(FILE *stream, double h, const double pos[2], bool good) {
    if (pos[0] < 0.01) Oli_Printf(stream, "Verbundbereich gut\n");
    else if (pos[1] < 0.01 && pos[0] > 0.01) Oli_Printf(stream, "Verbundbereich mäßig\n"_cp);
    else
        Oli_Printf(stream, "Verbundbereich für h = %.1lf cm, h╬\\z╬r = %.2lf cm: %s\n"_cp, h, pos[1],
                   good ? "gut" : "mäßig"_cp);
}

}  // namespace

AnchorageDesign Anchorage_Length_Design(int code, int steel, double fyk, double gamma_s, int grade, double fck,
                                        double density, double fctm, double gamma_c, const double pos[2],
                                        double dia, double As_req, double As_prov, double alpha, double u,
                                        int mode, const NadEC2Params *nad) {
    AnchorageDesign a{};
    a.lb = -1.0;
    a.mode = mode;
    a.dia = dia;
    a.alpha = alpha;
    a.u = u;
    a.As_req = As_req;
    a.As_prov = As_prov;
    if (!pos || As_prov < 0.001 || gamma_s < 0.001 || gamma_c < 0.001 || steel < 0 || grade < 0) return a;
    if (code >= 1 && !nad) return a;
    const double h = a.h = pos[0] + pos[1];
    a.pos[0] = pos[0];
    a.pos[1] = pos[1];

    if (code < 1) {
        // DIN 1045 (7.88) 18.5.2.1: l0 = ø·βS/(7·τ1), here ø·fyk/(4·γs·τ1) with the caller's γs
        // (1.75 gives the 7); poor bond halves τ1.
        if (steel > 2 || grade > 4) return a;
        a.old_rules = 1;
        const double bond = (h <= 25.0 || (pos[0] <= 25.0 && pos[1] >= 30.0)) ? 1.0 : 0.5;
        const double l0 = dia * fyk / (4.0 * gamma_s * kTau1[steel == 0 ? 0 : 1][grade] * bond);
        a.lb_rqd = l0;
        a.lb = 0.0;
        if (mode == Anchorage_Mode_Length) {
            a.lb_min = u * dia;
            a.lb = std::max(alpha * l0 * As_req / As_prov, a.lb_min);
        } else if (mode == Anchorage_Mode_Min20) {
            a.lb_min = std::max(u * dia, 20.0);
            a.lb = std::max(alpha * l0, a.lb_min);
        }
        a.computed = 1;
        return a;
    }

    const double fyd = a.fyd = fyk / gamma_s;
    const bool national_annex = nad->rules_indicator != 0;
    double alpha_ct = code == 21 ? nad->alpha_ct_bridge : nad->alpha_ct;
    double zone = 25.0;  // good-bond zone of sections up to 60 cm (EN 1992-1-1 Figure 8.2)
    if (national_annex) {
        alpha_ct = 1.0;
        zone = 30.0;
    }
    const double f = a.f = std::min(fck, kFckBondMax);

    const bool good = good_bond(code, h, pos, zone);
    a.bond_checked = 1;
    a.good_bond = good ? 1 : 0;
    // EN 1992-1-1 (8.2): fbd = 2.25·η1·η2·fctd with fctd = αct·0.7·fctm/γc; η2 for ø > 32 mm.
    double fbd = Bond_Strength_Basis(code, grade, f, density, fctm) * (good ? kEta1Good : kEta1Poor) *
                 alpha_ct / gamma_c;
    if (dia > 3.2) fbd *= (132.0 - 10.0 * dia) / 100.0;
    a.fbd = fbd;
    // No bond strength (no fctm, αct 0, or a bar too thick for η2): no anchorage length follows.
    if (!(fbd > 0.0)) return a;
    const double rqd = a.lb_rqd_fyd = dia / 4.0 * fyd / fbd;  // EN 1992-1-1 (8.3) for σsd = fyd

    const double L = alpha * rqd;
    const double r = As_req / As_prov;
    const bool national = code == 1 || ((code == 4 || code == 21) && national_annex);
    a.national = national ? 1 : 0;
    a.lb = 0.0;
    if (mode == Anchorage_Mode_Length || mode == Anchorage_Mode_Min20) {
        if (national) {
            a.lb_min = std::max(u * dia, 0.3 * L);
            if (mode == Anchorage_Mode_Min20) a.lb_min = std::max(a.lb_min, 20.0);
            a.before_min = r * L;
            a.lb_rqd = rqd;
        } else {
            a.lb_min = std::max({10.0 * dia, 10.0, 0.3 * rqd});  // EN 1992-1-1 (8.6)
            a.before_min = alpha * r * rqd;
            a.lb_rqd = r * rqd;  // the basic length for σsd = fyd·As,req/As,prov
        }
        a.lb = std::max(a.before_min, a.lb_min);
    } else {
        a.lb_rqd = rqd;
    }
    a.computed = 1;
    return a;
}

void Print_Anchorage_Length(FILE *stream, const AnchorageDesign &a) {
    if (!stream || !a.computed || a.old_rules) return;
    const bool lengths = a.mode == Anchorage_Mode_Length || a.mode == Anchorage_Mode_Min20;
    print_bond(stream, a.h, a.pos, a.good_bond != 0);
    Oli_Printf(stream,
               "Bemessungswert der Verbundfestigkeit für f╬\\ck╬r = %.1lf N/mm², î╬\\s╬r = %.1lf mm: "
               "f╬\\bd╬r = %.2lf N/mm²\n"_cp,
               a.f, 10.0 * a.dia, a.fbd);
    Oli_Printf(stream,
               "Grundwert der Verankerungslänge für f╬\\yd╬r = %.1lf N/mm²: "
               "l╬\\b,rqd╬r = 0.25%sî╬\\s╬r%sf╬\\yd╬r/f╬\\bd╬r = %.2lf cm\n"_cp,
               a.fyd, kDot, kDot, a.lb_rqd_fyd);
    // The minimum length is the larger of its terms; the label says max although the national
    // text of this line has always read "min(".
    if (a.national && a.mode == Anchorage_Mode_Length)
        Oli_Printf(stream,
                   "Mindestverankerungslänge für ║╬\\i╬r = %.2lf: l╬\\b,min╬r = "
                   "max(0.3%s║╬\\i╬r%sl╬\\b,rqd╬r, %.0lf%sî╬\\s╬r) = %.2lf cm\n"_cp,
                   a.alpha, kDot, kDot, a.u, kDot, a.lb_min);
    else if (a.national && a.mode == Anchorage_Mode_Min20)
        Oli_Printf(stream,
                   "Mindestverankerungslänge für ║╬\\i╬r = %.2lf: l╬\\b,min╬r = "
                   "max(0.3%s║╬\\i╬r%sl╬\\b,rqd╬r, %.0lf%sî╬\\s╬r, 20 cm) = %.2lf cm\n"_cp,
                   a.alpha, kDot, kDot, a.u, kDot, a.lb_min);
    // The recommended rules take the minimum from the basic length for f_yd as well (EN 1992-1-1
    // (8.6), 100 mm at least) and reduce the design length by A_s,erf/A_s,vorh like the national
    // ones (σ_sd of (8.3)): both are stated, so that the length below follows from the lines.
    if (!a.national && lengths)
        Oli_Printf(stream,
                   "Mindestverankerungslänge: l╬\\b,min╬r = max(0.3%sl╬\\b,rqd╬r, 10%sî╬\\s╬r, 10 cm) = %.2lf cm\n"_cp,
                   kDot, kDot, a.lb_min);
    if (!lengths) return;
    Oli_Printf(stream, "Bemessungswert der Verankerungslänge für ║╬\\i╬r = %.2lf"_cp, a.alpha);
    if (std::fabs(a.As_req - a.As_prov) > 0.01) {
        Oli_Printf(stream, ", A╬\\s,erf╬r = %.2lf cm², A╬\\s,vorh╬r = %.2lf cm²:\n"_cp, a.As_req, a.As_prov);
        Oli_Printf(stream, "  l╬\\b╬r = A╬\\s,erf╬r/A╬\\s,vorh╬r%s"_cp, kDot);
    } else {
        Oli_Printf(stream, ": l╬\\b╬r = "_cp);
    }
    Oli_Printf(stream, "║╬\\i╬r%sl╬\\b,rqd╬r = %.2lf cm"_cp, kDot, a.before_min);
    // Below the minimum the minimum is the length (8.4).
    if (a.lb > a.before_min) Oli_Printf(stream, " < l╬\\b,min╬r: l╬\\b╬r = %.2lf cm"_cp, a.lb);
    Oli_Printf(stream, "\n");
}

double Anchorage_Length(int code, int steel, double fyk, double gamma_s, int grade, double fck,
                        double density, double fctm, double gamma_c, const double pos[2],
                        double dia, double As_req, double As_prov, double alpha, double u,
                        double *lb_rqd, double *lb_min, int mode, const NadEC2Params *nad,
                        int *flags, FILE *stream) {
    const AnchorageDesign a = Anchorage_Length_Design(code, steel, fyk, gamma_s, grade, fck, density, fctm,
                                                      gamma_c, pos, dia, As_req, As_prov, alpha, u, mode, nad);
    if (a.bond_checked && !a.good_bond && flags) *flags |= Anchorage_Flag_Poor_Bond;
    Print_Anchorage_Length(stream, a);
    if (lb_rqd) *lb_rqd = a.computed ? a.lb_rqd : 0.0;
    if (lb_min) *lb_min = a.computed ? a.lb_min : 0.0;
    return a.lb;
}
