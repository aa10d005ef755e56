// EN 1996 annex record: γM of masonry, the "#EC6" body and its comparison.
#include "annex/nad_ec6.h"

#include <cmath>

#include "annex/nad_scan.h"

namespace {
constexpr double kTolerance = 1e-4;  // absolute tolerance of the annex-record comparisons
constexpr int kBodyVersion = 1;
}  // namespace

NadEC6Params *Init_NAD_EC6(NadEC6Params *r) {
    if (!r) return r;
    r->rules_indicator = 0;
    const double v[4] = {1.5, 1.5, 1.5, 1.0};
    for (int i = 0; i < 4; ++i) r->gamma_m_masonry[i] = v[i];
    return r;
}

NadEC6Params *Init_NAD_EC6_Alt(NadEC6Params *r) {
    if (!r) return r;
    r->rules_indicator = 1;
    const double v[4] = {1.5, 1.3, 1.2, 1.0};
    for (int i = 0; i < 4; ++i) r->gamma_m_masonry[i] = v[i];
    return r;
}

int Write_NAD_EC6(FILE *f, const NadEC6Params *r) {
    if (!f || !r) return 0;
    int n = std::fprintf(f, " %d\n", kBodyVersion);
    if (n >= 0) n = std::fprintf(f, " %d\n", r->rules_indicator);
    for (int i = 0; i < 3 && n >= 0; ++i) n = std::fprintf(f, " %lf", r->gamma_m_masonry[i]);
    if (n >= 0) n = std::fprintf(f, " %lf\n", r->gamma_m_masonry[3]);
    return n;
}

// The reader does not start from the defaults: a body of version 0 or one that ends after its
// indicator leaves the four values at 0, as stored sets of that form always did.
int Read_NAD_EC6(FILE *f, NadEC6Params *r) {
    if (!f || !r) return 1;
    r->rules_indicator = 0;
    for (double &v : r->gamma_m_masonry) v = 0.0;
    int v = 0;
    if (!NAD_Scan_Int(f, &v) || !NAD_Scan_Int(f, &r->rules_indicator)) return 1;
    if (v > 0)
        for (double &g : r->gamma_m_masonry)
            if (!NAD_Scan_Double(f, &g)) return 1;
    return 0;
}

int Equal_NAD_EC6(const NadEC6Params *a, const NadEC6Params *b) {
    if (!a || !b || a->rules_indicator != b->rules_indicator) return 0;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a->gamma_m_masonry[i] - b->gamma_m_masonry[i]) > kTolerance) return 0;
    return 1;
}

void Copy_NAD_EC6(NadEC6Params *dst, const NadEC6Params *src) {
    if (dst && src) *dst = *src;
}

void Set_NAD_EC6_RulesFlag(int *field, int value) {
    if (field) *field = value;
}
