// Design method "F. Leonhardt" (Vorlesungen über Massivbau, Teil 3): the chord forces at the chord
// centroids, V shared by the gross chord stiffnesses, the moment zero point in the middle of the
// opening, and hangers for 0.8 V on each side of it. The method is no longer the state of the art.
#include <cmath>

#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/opening_methods.h"

namespace {

// Hangers for 0.8 V on each side of the opening, spread over 0.3 h.
constexpr double kHangerFactor = 0.8;
constexpr double kHangerWidthFactor = 0.3;

void hangers(const OpeningStatics &o, HangerForces *out) {
    out->T_l = out->T_r = kHangerFactor * std::fabs(o.V);
    out->w_1 = out->w_2 = kHangerWidthFactor * o.cs->h;
}

}  // namespace

extern const OpeningMethodRules kMethodLeonhardt = {
    Centroid_Lever_Arm,
    nullptr,
    hangers,
    ZERO_POINT_MIDDLE,
    1.0,
    false,
    false,
    false,
    "Verfahren nicht mehr Stand der Technik",
};
