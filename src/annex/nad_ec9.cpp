// EN 1999 annex record: partial factors of aluminium structures, the "#EC9" body and its comparison.
#include "annex/nad_ec9.h"

#include <cmath>

#include "annex/nad_scan.h"

namespace {
constexpr double kTolerance = 1e-4;  // absolute tolerance of the annex-record comparisons
constexpr int kBodyVersion = 5;

void set_values(NadEC9Params *r) {
    r->version = kBodyVersion;
    r->gamma_m0 = 1.1;
    r->gamma_m1 = 1.1;
    r->gamma_m2 = 1.25;
    r->gamma_mp = 1.25;
    r->gamma_mw = 1.25;
    r->gamma_m3_ser = 1.1;
    r->gamma_m3_ult = 1.25;
    r->gamma_ma = 3.0;
    r->gamma_mp_ser = 1.0;
    r->c_constant = 1.2;
}

template <class Rec, class F>
void for_each_double(Rec &a, Rec &b, F f) {
    f(a.gamma_m0, b.gamma_m0), f(a.gamma_m1, b.gamma_m1), f(a.gamma_m2, b.gamma_m2);
    f(a.gamma_mp, b.gamma_mp), f(a.gamma_mw, b.gamma_mw), f(a.gamma_m3_ser, b.gamma_m3_ser);
    f(a.gamma_m3_ult, b.gamma_m3_ult), f(a.gamma_ma, b.gamma_ma), f(a.gamma_mp_ser, b.gamma_mp_ser);
    f(a.c_constant, b.c_constant);
}
}  // namespace

NadEC9Params *Init_NAD_EC9(NadEC9Params *r) {
    if (!r) return r;
    r->rules_indicator = 0;
    set_values(r);
    return r;
}

NadEC9Params *Init_NAD_EC9_Alt(NadEC9Params *r) {
    if (!r) return r;
    r->rules_indicator = 1;
    set_values(r);
    return r;
}

int Write_NAD_EC9(FILE *f, const NadEC9Params *r) {
    if (!f || !r) return 0;
    int n = std::fprintf(f, " %d\n", kBodyVersion);
    if (n >= 0) n = std::fprintf(f, " %d\n", r->rules_indicator);
    if (n >= 0) n = std::fprintf(f, " %lf %lf", r->gamma_m0, r->gamma_m2);
    const double rest[] = {r->gamma_mp, r->gamma_mw, r->gamma_m3_ser, r->gamma_m3_ult,
                           r->gamma_ma, r->gamma_mp_ser, r->c_constant};
    for (double v : rest)
        if (n >= 0) n = std::fprintf(f, " %lf", v);
    if (n >= 0) n = std::fprintf(f, " %lf\n", r->gamma_m1);
    return n;
}

// γM1 moved within the body: version 4 carried it right after γM0, version 5 carries it last, and
// older versions had none (γM1 = γM0).
int Read_NAD_EC9(FILE *f, NadEC9Params *r) {
    if (!f || !r) return 1;
    set_values(r);
    int v = 0;
    if (!NAD_Scan_Int(f, &v) || !NAD_Scan_Int(f, &r->rules_indicator)) return 1;
    r->version = v;
    if (v <= 0) return 0;
    if (!NAD_Scan_Double(f, &r->gamma_m0)) return 1;
    if (v == 4) {
        if (!NAD_Scan_Double(f, &r->gamma_m1)) return 1;
    } else {
        r->gamma_m1 = r->gamma_m0;
    }
    if (!NAD_Scan_Double(f, &r->gamma_m2) || !NAD_Scan_Double(f, &r->gamma_mp)) return 1;
    if (v <= 1) return 0;
    double *block[] = {&r->gamma_mw, &r->gamma_m3_ser, &r->gamma_m3_ult, &r->gamma_ma, &r->gamma_mp_ser};
    for (double *p : block)
        if (!NAD_Scan_Double(f, p)) return 1;
    if (v <= 2) return 0;
    if (!NAD_Scan_Double(f, &r->c_constant)) return 1;
    if (v <= 4) return 0;
    if (!NAD_Scan_Double(f, &r->gamma_m1)) return 1;
    return 0;
}

int Equal_NAD_EC9(const NadEC9Params *a, const NadEC9Params *b) {
    if (!a || !b || a->rules_indicator != b->rules_indicator) return 0;
    bool differ = false;
    for_each_double(*a, *b, [&](const double &x, const double &y) { differ = differ || std::fabs(x - y) > kTolerance; });
    return differ ? 0 : 1;
}

void Copy_NAD_EC9(NadEC9Params *dst, const NadEC9Params *src) {
    if (!dst || !src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}

void Set_NAD_EC9_RulesFlag(int *field, int value) {
    if (field) *field = value;
}
