// Design method "Heft 399, DAfStb": the lever arm 0.85 d of the whole section with the compression
// force 0.15 d below the compressed edge, chords clamped a little inside the solid beam, V shared by
// the effective stiffnesses of the cracked chords (their factor is this method's, Heft 599 uses it
// as well), the zero point of Heft 459 when the engineer chooses it, and the hangers of Heft 599.
// The method is no longer the state of the art.
#include <algorithm>

#include "beton_ec2/aussparung/opening_methods.h"
#include "zqhost/cp850.h"

namespace {

// Lever arm z = 0.85 d of the whole section, the compression force 0.15 d below the compressed edge;
// under a hogging moment the tension force at the top bars.
constexpr double kLeverFactor = 0.85;
constexpr double kCompressionDepth = 0.15;
// The chords span 1.2 l_A, from 0.1 l_A before to 0.1 l_A beyond the opening.
constexpr double kClampedSpan = 1.2;

void lever_arm(const OpeningStatics &o, double *z, double *a) {
    if (o.M > -kOpeningNoMoment) {
        const double d = o.h - o.d_uu;
        *z = kLeverFactor * d;
        *a = o.z_s - kCompressionDepth * d;
    } else {
        const double d = o.h - o.d_oo;
        *z = kLeverFactor * d;
        *a = o.z_s - o.d_oo;
    }
}

// Effective stiffness of a cracked chord: under noticeable compression (nu < -0.15) it keeps its
// gross stiffness, in tension (nu > 0.15) it cracks down to 0.2 + 0.06 (rho_1 + rho_2), and in
// between a chord with more than 0.6 % in one layer is taken at 0.65.
constexpr double kCompressedRatio = -0.15;
constexpr double kTensionRatio = 0.15;
constexpr double kCrackedBase = 0.2;
constexpr double kCrackedPerPercent = 0.06;
constexpr double kReinforcedRatio = 0.6;  // %
constexpr double kReinforcedFactor = 0.65;

// The classes are steps of a stiffness that changes gradually: a chord just past ν = 0.15 is no
// more cracked than one just short of it, nor does a layer of 0.61 % crack a chord that 0.59 % left
// whole. Taken as steps, they move V between the chords at once: 1 % more load, or the concrete one
// class up, moved a chord's share from 30 to 22 % or from 50 to 39 %, and with it the chords' bars
// and the hangers by up to a factor of three. So each class holds as written up to its limit and
// passes to the next over a band beyond the limit as wide as the limit itself, reached at twice
// it (ν from ±0.15 to ±0.30, the larger layer from 0.6 to 1.2 %): as a compressed chord end passes
// from symmetric to two-layer bars over e/h from 0.35 to 0.70. The share of V, the chord forces and
// the hangers then follow the loads, the grade and the bars continuously, and the share iteration
// has a share that reproduces its own bars to settle on.
constexpr double kRatioBand = 0.15;
constexpr double kReinforcedBand = 0.6;  // %

// Weight of the next class at x, a band of width w past the limit: 0 up to it, 1 beyond the band.
double past_limit(double x, double limit, double w) {
    return std::clamp((x - limit) / w, 0.0, 1.0);
}

}  // namespace

double Heft399_Stiffness_Factor(double nu, double rho_1, double rho_2) {
    const double between =
        1.0 + past_limit(std::max(rho_1, rho_2), kReinforcedRatio, kReinforcedBand) *
                  (kReinforcedFactor - 1.0);
    const double cracked = kCrackedBase + kCrackedPerPercent * (rho_1 + rho_2);
    if (nu < kCompressedRatio)
        return between + past_limit(-nu, -kCompressedRatio, kRatioBand) * (1.0 - between);
    return between + past_limit(nu, kTensionRatio, kRatioBand) * (cracked - between);
}

extern const OpeningMethodRules kMethodHeft399 = {
    .name = "Heft 399, DAfStb",
    .cited_as = "Heft 399, DAfStb",
    .literature = {"DAfStb (Hrsg.): Das Bewehren von Stahlbetonbauteilen,",
                   "Deutscher Ausschuss für Stahlbeton, Heft 399, Beuth Verlag GmbH, 1993"_cp},
    .superseded = true,
    .hint = "Verfahren nicht mehr Stand der Technik",
    .lever_arm = lever_arm,
    .warns_near_support = true,
    .stiffness_factor = Heft399_Stiffness_Factor,
    .zero_point = ZERO_POINT_CHOSEN,
    .zero_point_shift = Heft459_Zero_Point_Shift,
    .zero_point_label = kHeft459ZeroPointLabel,
    .clamped_span = kClampedSpan,
    .chord_stresses = nullptr,
    .chord_forces = nullptr,
    .hanger_groups = kHangersLeftRight,
    .hangers = Heft599_Hangers,
    .hanger_terms = Heft599_Hanger_Terms,
};
