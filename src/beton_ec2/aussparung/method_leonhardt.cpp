// Design method "F. Leonhardt" (Vorlesungen über Massivbau, Teil 3): the chord forces at the chord
// centroids, V shared by the gross chord stiffnesses, the moment zero point in the middle of the
// opening, and hangers for 0.8 V on each side of it. The method is no longer the state of the art.
#include <cmath>

#include "beton_ec2/aussparung/opening_methods.h"
#include "zqhost/cp850.h"

namespace {

// Hangers for 0.8 V on each side of the opening, spread over 0.3 h.
constexpr double kHangerFactor = 0.8;
constexpr double kHangerWidthFactor = 0.3;

void hangers(const OpeningStatics &o, const ChordShears &, HangerGroup groups[HANGER_GROUP_COUNT]) {
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {  // left and right alike
        groups[g].T = kHangerFactor * std::fabs(o.V);
        groups[g].w = kHangerWidthFactor * o.h;
    }
}

}  // namespace

extern const OpeningMethodRules kMethodLeonhardt = {
    .name = "F. Leonhardt",
    .cited_as = "Leonhardt, T.3",
    .literature = {"F. Leonhardt, E. Mönnig: Vorlesungen über Massivbau, Dritter Teil,"_cp,
                   "Grundlagen zum Bewehren im Stahlbetonbau, Dritte Auflage, Springer-Verlag, 1977"},
    .superseded = true,
    .hint = "Verfahren nicht mehr Stand der Technik",
    .lever_arm = Centroid_Lever_Arm,
    .warns_near_support = false,
    .stiffness_factor = nullptr,
    .zero_point = ZERO_POINT_MIDDLE,
    .zero_point_shift = nullptr,
    .zero_point_label = nullptr,
    .clamped_span = 1.0,
    .chord_stresses = nullptr,
    .chord_forces = nullptr,
    .hanger_groups = kHangersLeftRight,
    .hangers = hangers,
    .hanger_terms = nullptr,
};
