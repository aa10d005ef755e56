// The records of the design methods of the opening by their number, and what several methods share
// that is no single method's own: the chord forces at the chord centroids and the hanger groups one
// beside each edge of the opening. A further method is a file of its own
// with its record, its number in opening_methods.h and its line in the table below.
#include "beton_ec2/aussparung/opening_methods.h"
#include "zqhost/cp850.h"

extern const OpeningMethodRules kMethodLeonhardt, kMethodHeft399, kMethodHeft459, kMethodHeft599;

const OpeningMethodRules *Opening_Method_Rules(int method) {
    static const OpeningMethodRules *const kRules[] = {
        &kMethodLeonhardt,  // METHOD_LEONHARDT
        &kMethodHeft399,    // METHOD_HEFT_399
        &kMethodHeft459,    // METHOD_HEFT_459
        &kMethodHeft599,    // METHOD_HEFT_599
    };
    static_assert(sizeof kRules / sizeof kRules[0] == METHOD_COUNT, "one record per method number");
    return (method >= 0 && method < METHOD_COUNT) ? kRules[method] : kRules[METHOD_LEONHARDT];
}

int Opening_Zero_Point_Option(int method, int chosen) {
    const int own = Opening_Method_Rules(method)->zero_point;
    return own == ZERO_POINT_CHOSEN ? chosen : own;
}

// The chord forces at the chord centroids: z between them, a from the centroid of the whole
// section up to the upper chord's.
void Centroid_Lever_Arm(const OpeningStatics &o, double *z, double *a) {
    *z = o.h - o.e_u + o.z_u - o.z_o;
    *a = o.z_s - o.z_o;
}

void Lever_Rule_Forces(double N, double M, double z, double a, double *N_upper, double *N_lower) {
    *N_upper = ((z - a) * N - M) / z;
    *N_lower = (M + a * N) / z;
}

// A group of hangers beside each edge of the opening, each hanging up the force of its side.
extern const HangerGroupKind kHangersLeftRight[HANGER_GROUP_COUNT] = {
    {"links", "Bügelbew. links"_cp, ",l", HANGERS_LEFT},
    {"rechts", "Bügelbew. rechts"_cp, ",r", HANGERS_RIGHT},
};
