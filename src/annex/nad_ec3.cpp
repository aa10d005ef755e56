// EN 1993 annex record: the two parts (EN 1993-1-1/1-2 and EN 1993-1-8/1-5/1-9/6), their "#EC3"
// bodies, the reader of older stores, comparison and copy.
#include "annex/nad_ec3.h"

#include <cmath>
#include <initializer_list>

#include "annex/nad_file.h"
#include "annex/nad_scan.h"

namespace {

constexpr double kTolerance = 1e-4;  // absolute tolerance of the annex-record comparisons
constexpr int kPart1Version = 5;
constexpr int kPart8Version = 4;

template <std::size_t N>
void set(double (&dst)[N], std::initializer_list<double> values) {
    std::size_t i = 0;
    for (double v : values) dst[i++] = v;
}

template <class P, class F>
void part1_doubles(P &a, P &b, F f) {
    f(a.gamma_m0, b.gamma_m0), f(a.gamma_m1, b.gamma_m1), f(a.gamma_m2, b.gamma_m2);
    f(a.gamma_m0_acc, b.gamma_m0_acc), f(a.gamma_m1_acc, b.gamma_m1_acc), f(a.gamma_m2_acc, b.gamma_m2_acc);
    f(a.gamma_m_fi, b.gamma_m_fi), f(a.lambda_lt0, b.lambda_lt0), f(a.beta_lt, b.beta_lt);
    f(a.f_value, b.f_value), f(a.kc_value, b.kc_value);
    for (int i = 0; i < 5; ++i) f(a.e0_elastic[i], b.e0_elastic[i]), f(a.e0_plastic[i], b.e0_plastic[i]);
}

template <class P, class F>
void part8_doubles(P &a, P &b, F f) {
    f(a.gamma_m3, b.gamma_m3), f(a.gamma_m4, b.gamma_m4), f(a.gamma_m5, b.gamma_m5);
    f(a.gamma_m6_ser, b.gamma_m6_ser), f(a.gamma_m7, b.gamma_m7), f(a.gamma_m3_ser, b.gamma_m3_ser);
    f(a.eta_shear, b.eta_shear);
    for (int i = 0; i < 4; ++i) f(a.gamma_mf[i], b.gamma_mf[i]);
    f(a.gamma_m_ser, b.gamma_m_ser);
}

bool scan_all(FILE *f, std::initializer_list<double *> values) {
    for (double *p : values)
        if (!NAD_Scan_Double(f, p)) return false;
    return true;
}

}  // namespace

NadEC3_1Params *Init_EC3_1_Parameter(NadEC3_1Params *p) {
    if (!p) return p;
    p->version = kPart1Version;
    p->gamma_m0 = 1.0, p->gamma_m1 = 1.0, p->gamma_m2 = 1.25;
    p->gamma_m0_acc = 1.0, p->gamma_m1_acc = 1.0, p->gamma_m2_acc = 1.25;
    p->use_f_modification = 0;
    p->gamma_m_fi = 1.0;
    p->lambda_lt0 = 0.4, p->beta_lt = 0.75;
    p->f_given = 0, p->f_value = 1.0;
    p->kc_from_table = 1, p->kc_value = 1.0;
    set(p->e0_elastic, {350, 300, 250, 200, 150});
    set(p->e0_plastic, {300, 250, 200, 150, 100});
    return p;
}

NadEC3_1Params *Init_EC3_1_Parameter_Alt(NadEC3_1Params *p) {
    if (!Init_EC3_1_Parameter(p)) return p;
    p->gamma_m1 = 1.1;
    p->gamma_m2_acc = 1.15;
    p->use_f_modification = 1;
    set(p->e0_elastic, {600, 550, 350, 250, 150});
    set(p->e0_plastic, {600, 550, 350, 250, 150});
    return p;
}

NadEC3_8Params *Init_EC3_8_Parameter(NadEC3_8Params *p) {
    if (!p) return p;
    p->version = kPart8Version;
    p->gamma_m3 = 1.25, p->gamma_m4 = 1.0, p->gamma_m5 = 1.0;
    p->gamma_m6_ser = 1.0, p->gamma_m7 = 1.1, p->gamma_m3_ser = 1.1;
    p->shear_lag_note = 3;
    p->eta_shear = 1.2;
    set(p->gamma_mf, {1.0, 1.15, 1.15, 1.35});
    p->gamma_m_ser = 1.0;
    return p;
}

NadEC3_8Params *Init_EC3_8_Parameter_Alt(NadEC3_8Params *p) { return Init_EC3_8_Parameter(p); }

void Init_NAD_EC3(NadEC3Params *r) {
    if (!r) return;
    r->rules_indicator = 0;
    Init_EC3_1_Parameter(&r->part_1);
    Init_EC3_8_Parameter(&r->part_8);
}

void Init_NAD_EC3_Alt(NadEC3Params *r) {
    if (!r) return;
    r->rules_indicator = 1;
    Init_EC3_1_Parameter_Alt(&r->part_1);
    Init_EC3_8_Parameter_Alt(&r->part_8);
}

void Write_EC3_1_Parameter(FILE *f, const NadEC3_1Params *p) {
    if (!f || !p) return;
    std::fprintf(f, " %d", kPart1Version);
    for (double v : {p->gamma_m0, p->gamma_m1, p->gamma_m2, p->gamma_m0_acc, p->gamma_m1_acc, p->gamma_m2_acc})
        std::fprintf(f, " %lf", v);
    std::fprintf(f, " %d", p->use_f_modification);
    std::fprintf(f, " %lf", p->gamma_m_fi);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf %lf %d %lf %d %lf\n", p->lambda_lt0, p->beta_lt, p->f_given, p->f_value,
                 p->kc_from_table, p->kc_value);
    for (double v : p->e0_elastic) std::fprintf(f, " %lf", v);
    for (double v : p->e0_plastic) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
}

void Write_EC3_8_Parameter(FILE *f, const NadEC3_8Params *p) {
    if (!f || !p) return;
    std::fprintf(f, " %d", kPart8Version);
    for (double v : {p->gamma_m3, p->gamma_m4, p->gamma_m5, p->gamma_m6_ser, p->gamma_m7, p->gamma_m3_ser})
        std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %d %lf\n", p->shear_lag_note, p->eta_shear);
    for (double v : p->gamma_mf) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf\n", p->gamma_m_ser);
}

void Write_NAD_EC3(FILE *f, const NadEC3Params *r) {
    if (!f || !r) return;
    std::fprintf(f, " EC3-1 Parameter\n");
    Write_EC3_1_Parameter(f, &r->part_1);
    std::fprintf(f, " EC3-8 Parameter\n");
    Write_EC3_8_Parameter(f, &r->part_8);
}

// Part versions: 1 added the accidental factors, 2 the χLT switch, 3 γM,fi, 4 the lateral-torsional
// buckling line, 5 the imperfections. A body that ends within the imperfections still counts as read
// (they keep their defaults), so that the part-8 body behind an older part-1 body is still found.
int Read_EC3_1_Parameter(FILE *f, NadEC3_1Params *p) {
    if (!f || !p) return 1;
    Init_EC3_1_Parameter(p);
    p->version = 0;
    int v = 0;
    if (!NAD_Scan_Int(f, &v)) return 1;
    p->version = v;
    if (!scan_all(f, {&p->gamma_m0, &p->gamma_m1, &p->gamma_m2})) return 1;
    if (v > 0 && !scan_all(f, {&p->gamma_m0_acc, &p->gamma_m1_acc, &p->gamma_m2_acc})) return 1;
    if (v > 1 && !NAD_Scan_Int(f, &p->use_f_modification)) return 1;
    if (v > 2 && !NAD_Scan_Double(f, &p->gamma_m_fi)) return 1;
    if (v > 3) {
        double lambda, beta, fv, kc;
        int fg, kt;
        if (!NAD_Scan_Double(f, &lambda) || !NAD_Scan_Double(f, &beta) || !NAD_Scan_Int(f, &fg) ||
            !NAD_Scan_Double(f, &fv) || !NAD_Scan_Int(f, &kt) || !NAD_Scan_Double(f, &kc))
            return 1;  // all six or none
        p->lambda_lt0 = lambda, p->beta_lt = beta, p->f_given = fg, p->f_value = fv;
        p->kc_from_table = kt, p->kc_value = kc;
    }
    if (v > 4) {
        for (double &e : p->e0_elastic)
            if (!NAD_Scan_Double(f, &e)) return 0;
        for (double &e : p->e0_plastic)
            if (!NAD_Scan_Double(f, &e)) return 0;
    }
    return 0;
}

int Read_EC3_8_Parameter(FILE *f, NadEC3_8Params *p) {
    if (!f || !p) return 1;
    Init_EC3_8_Parameter(p);
    p->version = 0;
    int v = 0;
    if (!NAD_Scan_Int(f, &v)) return 1;
    if (!scan_all(f, {&p->gamma_m3, &p->gamma_m4, &p->gamma_m5, &p->gamma_m6_ser, &p->gamma_m7, &p->gamma_m3_ser}))
        return 1;
    if (v > 1 && (!NAD_Scan_Int(f, &p->shear_lag_note) || !NAD_Scan_Double(f, &p->eta_shear))) return 1;
    if (v > 2)
        for (double &g : p->gamma_mf)
            if (!NAD_Scan_Double(f, &g)) return 1;
    if (v > 3 && !NAD_Scan_Double(f, &p->gamma_m_ser)) return 1;
    p->version = v;
    return 0;
}

// 0 read, 1 short read, 2 block not found.
int Read_NAD_EC3(FILE *f, NadEC3Params *r, int in_nad_file) {
    if (!f || !r) return 1;
    r->rules_indicator = 0;
    Init_EC3_1_Parameter(&r->part_1)->version = 0;
    Init_EC3_8_Parameter(&r->part_8)->version = 0;
    if (!in_nad_file) {
        if (Find_NAD_Keyword(f, " EC3 Parameter", "#NAD", nullptr) == 1) {
            if (!NAD_Scan_Int(f, &r->rules_indicator)) return 1;
        } else {
            // The oldest stores: indicator, part-1 body and the six part-8 factors without a version.
            if (Find_NAD_Keyword(f, " EC3-8 Parameter", "#NAD", nullptr) != 1) return 2;
            if (!NAD_Scan_Int(f, &r->rules_indicator)) return 1;
            if (Read_EC3_1_Parameter(f, &r->part_1) != 0) return 1;
            NadEC3_8Params &p = r->part_8;
            return scan_all(f, {&p.gamma_m3, &p.gamma_m4, &p.gamma_m5, &p.gamma_m6_ser, &p.gamma_m7, &p.gamma_m3_ser})
                       ? 0
                       : 1;
        }
    }
    if (Find_NAD_Keyword(f, " EC3-1 Parameter", "#NAD", nullptr) != 1) return 2;
    if (Read_EC3_1_Parameter(f, &r->part_1) != 0) return 1;
    if (Find_NAD_Keyword(f, " EC3-8 Parameter", "#NAD", nullptr) != 1) return 2;
    return Read_EC3_8_Parameter(f, &r->part_8);
}

int Compare_EC3_1_Parameter(const NadEC3_1Params *a, const NadEC3_1Params *b) {
    if (!a || !b) return 1;
    if (a->version < 2 || b->version < 2) return 0;
    bool differ = a->use_f_modification != b->use_f_modification || a->f_given != b->f_given ||
                  a->kc_from_table != b->kc_from_table;
    part1_doubles(*a, *b, [&](const double &x, const double &y) { differ = differ || std::fabs(x - y) > kTolerance; });
    return differ ? 1 : 0;
}

int Compare_EC3_8_Parameter(const NadEC3_8Params *a, const NadEC3_8Params *b) {
    if (!a || !b) return 1;
    if (a->version <= 0 || b->version <= 0) return 0;
    bool differ = a->shear_lag_note != b->shear_lag_note;
    part8_doubles(*a, *b, [&](const double &x, const double &y) { differ = differ || std::fabs(x - y) > kTolerance; });
    return differ ? 1 : 0;
}

int Compare_NAD_EC3(const NadEC3Params *a, const NadEC3Params *b) {
    if (!a || !b) return 1;
    if (a->rules_indicator != b->rules_indicator) return 1;
    return (Compare_EC3_1_Parameter(&a->part_1, &b->part_1) || Compare_EC3_8_Parameter(&a->part_8, &b->part_8)) ? 1
                                                                                                                : 0;
}

void Copy_EC3_1_Parameter(NadEC3_1Params *dst, const NadEC3_1Params *src) {
    if (!dst || !src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}

void Copy_EC3_8_Parameter(NadEC3_8Params *dst, const NadEC3_8Params *src) {
    if (!dst || !src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}

void Copy_NAD_EC3(NadEC3Params *dst, const NadEC3Params *src) {
    if (!dst || !src) return;
    Copy_EC3_1_Parameter(&dst->part_1, &src->part_1);
    Copy_EC3_8_Parameter(&dst->part_8, &src->part_8);
}

void Set_NAD_EC3_RulesFlag(int *field, int value) {
    if (field) *field = value;
}
