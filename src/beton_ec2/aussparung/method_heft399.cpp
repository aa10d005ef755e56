// Design method "Heft 399, DAfStb": the lever arm 0.85 d of the whole section with the compression
// force 0.15 d below the compressed edge, chords clamped a little inside the solid beam, V shared by
// the effective stiffnesses of the cracked chords, and the hangers of Heft 599. The method is no
// longer the state of the art.
#include "beton_ec2/aussparung/opening_methods.h"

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

}  // namespace

extern const OpeningMethodRules kMethodHeft399 = {
    .lever_arm = lever_arm,
    .secondary_moments = nullptr,
    .hangers = Heft599_Hangers,
    .zero_point = ZERO_POINT_CHOSEN,
    .clamped_span = kClampedSpan,
    .iterates_share = true,
    .warns_near_support = true,
    .hangers_in_two_groups = false,
    .hint = "Verfahren nicht mehr Stand der Technik",
};
