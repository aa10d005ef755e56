// The records of the four design methods of the opening by their number, and the rule of the chord
// forces at the chord centroids that several methods share.
#include "beton_ec2/aussparung/opening_methods.h"

extern const OpeningMethodRules kMethodLeonhardt, kMethodHeft399, kMethodHeft459, kMethodHeft599;

const OpeningMethodRules *Opening_Method_Rules(int method) {
    static const OpeningMethodRules *const kRules[METHOD_COUNT] = {
        &kMethodLeonhardt, &kMethodHeft399, &kMethodHeft459, &kMethodHeft599};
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
