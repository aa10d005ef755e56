// Design method "Heft 459, DAfStb": the chord forces at the chord centroids, V shared by the gross
// chord stiffnesses, the moment zero point moved by the moment, and the hanger reinforcement in two
// groups: the anchorage of the chord bars beside the opening and the transfer of its forces into
// the solid beam.
#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/opening_methods.h"

namespace {

// Anchorage of the chord bars: the compression chord's share of V over 1.3 min(e_o, e_u); hanging up
// the anchorage forces (1.3 V) over 0.9 h.
constexpr double kAnchorageWidthFactor = 1.3;
constexpr double kHangUpFactor = 1.3;
constexpr double kHangUpWidthFactor = 0.9;

void hangers(const OpeningStatics &o, HangerForces *out) {
    const double absV = std::fabs(o.V);
    out->T_l = o.cs->share * absV;  // the share as designed in this pass
    out->w_1 = kAnchorageWidthFactor * std::min(o.e_o, o.e_u);
    out->T_r = kHangUpFactor * absV;
    out->w_2 = kHangUpWidthFactor * o.h;
}

}  // namespace

extern const OpeningMethodRules kMethodHeft459 = {
    .lever_arm = Centroid_Lever_Arm,
    .secondary_moments = nullptr,
    .hangers = hangers,
    .zero_point = ZERO_POINT_MOVED,
    .clamped_span = 1.0,
    .iterates_share = false,
    .warns_near_support = false,
    .hangers_in_two_groups = true,
    .hint = nullptr,
};
