// Design method "F. Leonhardt" (Vorlesungen über Massivbau, Teil 3): the chord forces at the chord
// centroids, V shared by the gross chord stiffnesses, the moment zero point in the middle of the
// opening, and hangers for 0.8 V on each side of it. The method is no longer the state of the art.
#include <cmath>

#include "beton_ec2/aussparung/opening_methods.h"

namespace {

// Hangers for 0.8 V on each side of the opening, spread over 0.3 h.
constexpr double kHangerFactor = 0.8;
constexpr double kHangerWidthFactor = 0.3;

void hangers(const OpeningStatics &o, HangerForces *out) {
    out->T_l = out->T_r = kHangerFactor * std::fabs(o.V);
    out->w_1 = out->w_2 = kHangerWidthFactor * o.h;
}

}  // namespace

extern const OpeningMethodRules kMethodLeonhardt = {
    .lever_arm = Centroid_Lever_Arm,
    .secondary_moments = nullptr,
    .hangers = hangers,
    .zero_point = ZERO_POINT_MIDDLE,
    .clamped_span = 1.0,
    .iterates_share = false,
    .warns_near_support = false,
    .hangers_in_two_groups = false,
    .hint = "Verfahren nicht mehr Stand der Technik",
};
