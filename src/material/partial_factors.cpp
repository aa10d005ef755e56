// Partial safety factors of concrete and reinforcing steel by design code and design situation
// (EN 1992-1-1 2.4.2.4 with the annex values, DIN 1045-1 5.3.3 with its high-strength divisor).
#include "annex/nad_ec2.h"
#include "material/material_set.h"

namespace {

// Above this strength the high-strength divisor 1.1 - 0.002·fck would no longer be positive.
constexpr double kFckNoDivisor = 549.5;

// DIN 1045-1 (5.3.3 (9)): γc of high-strength concrete grows by 1/(1.1 - 0.002·fck) above C50/60.
double high_strength_divisor(double fck) { return fck < 50.00000000000004 ? 1.0 : 1.1 - 0.002 * fck; }

// Index of the accidental situation among the annex factors ("ständig/veränderlich", "Ermüdung",
// "Erdbeben", "außergewöhnlich").
constexpr int kAnnexAccidental = 3;

void put(double *gc, double *gs, double c, double s) {
    if (gc) *gc = c;
    if (gs) *gs = s;
}

}  // namespace

void Partial_Factors(int code, double fck, int situation, double *gamma_c, double *gamma_s,
                     const NadEC2Params *nad) {
    if (code == MaterialCode_EN1992_1_1 || code == MaterialCode_EN1992_2) {
        switch (situation) {
        case 0:
            if (nad) put(gamma_c, gamma_s, nad->gamma_c[0], nad->gamma_s[0]);
            else put(gamma_c, gamma_s, 1.5, 1.15);
            break;
        case 1:
            if (nad) put(gamma_c, gamma_s, nad->gamma_c[kAnnexAccidental], nad->gamma_s[kAnnexAccidental]);
            else put(gamma_c, gamma_s, 1.2, 1.0);
            break;
        case 2:
            break;  // the user's factors stand
        default:
            if (nad) put(gamma_c, gamma_s, nad->gamma_c_sls, nad->gamma_s_sls);
            else put(gamma_c, gamma_s, 1.0, 1.0);
        }
        return;
    }
    if (code == MaterialCode_DIN1045_88 || fck > kFckNoDivisor) {
        put(gamma_c, gamma_s, 1.0, 1.0);
        return;
    }
    const double b = high_strength_divisor(fck);
    switch (situation) {
    case 0: put(gamma_c, gamma_s, 1.5 / b, 1.15); break;
    case 1: put(gamma_c, gamma_s, 1.3 / b, 1.0); break;
    case 2:
        if (gamma_c) *gamma_c /= b;
        break;
    default: put(gamma_c, gamma_s, 1.0, 1.0);
    }
}

double Concrete_Gamma_By_Kind(int situation, double fck, double gamma_c) {
    if (fck > kFckNoDivisor) return gamma_c;
    const double b = high_strength_divisor(fck);
    switch (situation) {
    case 0: return 1.8 / b;
    case 1: return 1.55 / b;
    case 2: return 1.2 * gamma_c;
    default: return 1.0;
    }
}
