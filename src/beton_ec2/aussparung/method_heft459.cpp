// Design method "Heft 459, DAfStb": the chord forces at the chord centroids, V shared by the gross
// chord stiffnesses, the moment zero point moved by the moment (its rule is this method's; Heft 399
// and 599 offer it as a choice), and the hanger reinforcement in two groups: the anchorage of the
// chord bars beside the opening and the transfer of its forces into the solid beam.
#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/opening_methods.h"
#include "zqhost/cp850.h"

namespace {

// Anchorage of the chord bars: the compression chord's share of V over 1.3 min(e_o, e_u); hanging up
// the anchorage forces (1.3 V) over 0.9 h.
constexpr double kAnchorageWidthFactor = 1.3;
constexpr double kHangUpFactor = 1.3;
constexpr double kHangUpWidthFactor = 0.9;

// Both groups stand beside both edges of the opening: the anchorage next to it, the transfer
// further out.
const HangerGroupKind kHangerGroups[HANGER_GROUP_COUNT] = {
    {"Verankerung der Gurtbewehrung", "Verankerung", "1", HANGERS_BOTH_SIDES},
    {"Weiterleitung der Verankerungskräfte"_cp, "Weiterleitung", "2", HANGERS_BOTH_SIDES},
};

void hangers(const OpeningStatics &o, const ChordShears &v, HangerGroup groups[HANGER_GROUP_COUNT]) {
    HangerGroup &anchorage = groups[0], &transfer = groups[1];
    const double absV = std::fabs(o.V);
    anchorage.T = v.share * absV;  // the compression chord's share as designed in this pass
    anchorage.w = kAnchorageWidthFactor * std::min(o.e_o, o.e_u);
    transfer.T = kHangUpFactor * absV;
    transfer.w = kHangUpWidthFactor * o.h;
}

// The zero point moves from the middle by e = delta (M/V)/l, with delta from the chord stiffnesses
// against the lever-arm stiffness, delta = (1/A_o + 1/A_u)(I_o + I_u)/z², taken as delta/(delta + 1).
constexpr double kNoDelta = 0.001;  // a smaller delta moves nothing
constexpr double kMinLeverArm = 0.001;  // cm

}  // namespace

double Heft459_Zero_Point_Shift(const OpeningStatics &o) {
    double delta = 0.0;
    if (o.I_o > 0.001 && o.A_o > 0.001 && o.I_u > 0.001 && o.A_u > 0.001 && o.z > kMinLeverArm)
        delta = (1.0 / o.A_o + 1.0 / o.A_u) * (o.I_o + o.I_u) / (o.z * o.z);
    if (delta > kNoDelta) delta = delta / (delta + 1.0);
    if (delta < kNoDelta) delta = 0.0;
    return o.l > 0.0 ? delta * (o.M / o.V) / o.l : 0.0;
}

extern const OpeningMethodRules kMethodHeft459 = {
    .name = "Heft 459, DAfStb",
    .cited_as = "Heft 459, DAfStb",
    .literature = {"DAfStb (Hrsg.): Bemessen von Stahlbetonbalken und -wandscheiben mit Öffnungen,"_cp,
                   "Deutscher Ausschuss für Stahlbeton, Heft 459, Beuth Verlag GmbH, 1996"_cp},
    .superseded = false,
    .hint = nullptr,
    .lever_arm = Centroid_Lever_Arm,
    .warns_near_support = false,
    .stiffness_factor = nullptr,
    .zero_point = ZERO_POINT_MOVED,
    .zero_point_shift = Heft459_Zero_Point_Shift,
    .zero_point_label = kHeft459ZeroPointLabel,
    .clamped_span = 1.0,
    .chord_stresses = nullptr,
    .chord_forces = nullptr,
    .hanger_groups = kHangerGroups,
    .hangers = hangers,
    .hanger_terms = nullptr,
};
