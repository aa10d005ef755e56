// EN 1995 annex record: defaults, the "#EC5" body, reading older bodies with the completion by the
// rules indicator, exact comparison and copy.
#include "annex/nad_ec5.h"

#include <cstring>
#include <initializer_list>

#include "annex/nad_file.h"
#include "annex/nad_scan.h"

namespace {

constexpr int kBodyVersion = 17;

bool ints(FILE *f, std::initializer_list<int *> values) {
    for (int *p : values)
        if (!NAD_Scan_Int(f, p)) return false;
    return true;
}

bool doubles(FILE *f, std::initializer_list<double *> values) {
    for (double *p : values)
        if (!NAD_Scan_Double(f, p)) return false;
    return true;
}

}  // namespace

void Init_NAD_EC5(NadEC5Params *r) {
    if (!r) return;
    std::memset(r, 0, sizeof *r);
    r->version = kBodyVersion;
    r->gamma_m_lvl = 1.2;
    r->gamma_m_particleboard = 1.3;
    r->gamma_m_hard_fibre = 1.3;
    r->gamma_m_medium_fibre = 1.3;
    r->gamma_m_mdf = 1.3;
    r->gamma_m_soft_fibre = 1.3;
    r->gamma_m_connections = 1.3;
    r->gamma_m_punched_plates = 1.25;
    r->gamma_m_steel = 1.3;
    r->gamma_m_plasterboard = 1.3;
    r->further_switch_b = 1;
    r->gamma_m_solid = 1.3;
    r->gamma_m_glulam = 1.3;
    r->gamma_m_accidental = 1.0;
    r->gamma_m_fire = 1.0;
    static const double kmod[5][3] = {{0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
    std::memcpy(r->kmod, kmod, sizeof kmod);
    r->kdef[0] = 0.6, r->kdef[1] = 0.8, r->kdef[2] = 2.0;
    static const double limits[3][2] = {{300, 150}, {200, 100}, {300, 150}};
    std::memcpy(r->deflection_limits, limits, sizeof limits);
    r->kcr_choice = 1;
    r->deflection_combination = 1;
    r->kcr_value_1 = 0.67;
    r->kcr_value_2 = 1.0;
    r->kshape_factor = 0.15;
    r->kshape_max = 2.0;
    r->kcrit_factor = 1.0;
    r->gamma_m_clt = 1.3;
}

int Write_NAD_EC5(FILE *f, const NadEC5Params *r) {
    if (!f || !r) return 0;
    int n = 0;
    auto out = [&](auto... args) {
        if (n >= 0) n = std::fprintf(f, args...);
    };
    out(" %d\n", kBodyVersion);
    out(" %d\n", r->rules_indicator);
    out(" %d\n", r->na1_switch);
    // kept for older readers; current readers skip it
    out(" %d %lf %lf %lf\n", r->kcr_choice == 0 ? 1 : 0, r->kcr_value_1, r->kcr_value_1, r->kcr_value_2);
    out(" %d\n", r->na11_switch);
    out(" %lf %lf %lf %lf %lf %lf\n", r->gamma_m_solid, r->gamma_m_glulam, r->gamma_m_lvl, r->gamma_m_particleboard,
        r->gamma_m_hard_fibre, r->gamma_m_medium_fibre);
    out(" %lf %lf %lf %lf %lf\n", r->gamma_m_mdf, r->gamma_m_soft_fibre, r->gamma_m_connections,
        r->gamma_m_punched_plates, r->gamma_m_accidental);
    out(" %lf %lf\n", r->gamma_m_steel, r->gamma_m_plasterboard);
    out(" %d\n", r->na4_switch);
    out(" %d\n", r->na15_switch);
    out(" %d\n", r->threaded_rod_switch);
    out(" %d %d\n", r->lateral_torsional_switch, r->further_switch_a);
    out(" %d %.2f %.2f %.2f\n", r->na1b_switch, r->gamma_m_solid, r->gamma_m_glulam, r->gamma_m_accidental);
    for (int sc = 0; sc < 3; ++sc)
        out(" %.2f %.2f %.2f %.2f %.2f\n", r->kmod[0][sc], r->kmod[1][sc], r->kmod[2][sc], r->kmod[3][sc], r->kmod[4][sc]);
    out(" %.2f %.2f %.2f\n", r->kdef[0], r->kdef[1], r->kdef[2]);
    const auto &w = r->deflection_limits;
    out(" %.0f %.0f %.0f", w[0][0], w[1][0], w[2][0]);
    out(" %.0f %.0f %.0f", w[0][1], w[1][1], w[2][1]);
    out(" %d %.2f %.2f", r->kcr_choice, r->kcr_value_1, r->kcr_value_2);
    out(" %d", r->deflection_combination);
    out(" %d %.2f\n", r->further_switch_b, r->gamma_m_fire);
    out(" %d  \n", r->na21_switch);
    out(" %d  \n", r->na20_switch);
    out(" %d  \n", r->na816_switch);
    out(" %d  \n", r->na7_switch);
    out(" %f %f %f\n", r->kshape_factor, r->kshape_max, r->kcrit_factor);
    out(" %lf \n", r->gamma_m_clt);
    return n < 0 ? n : 0;
}

// Body versions add fields at the end; a body that ends by its version gets the four clause switches
// and the kshape values that fit the set's rules (the German annex values with a rules indicator).
int Read_NAD_EC5(FILE *f, NadEC5Params *r, int in_nad_file) {
    if (!f || !r) return 0;
    Init_NAD_EC5(r);
    if (!in_nad_file && Find_NAD_Keyword(f, " EC5 Parameter", "#NAD", nullptr) != 1) return 0;
    int v = 0;
    if (!ints(f, {&v, &r->rules_indicator})) return -1;
    r->version = v;
    double ignored = 0.0;
    int ignored_int = 0;
    bool na_switches_read[4] = {false, false, false, false};  // NA.21, NA.20, NA.8.1.6, NA.7
    bool kshape_read = false;
    if (v == 0 && !NAD_Scan_Double(f, &ignored)) return -1;
    if (v > 0) {
        if (!ints(f, {&r->na1_switch, &ignored_int}) || !doubles(f, {&ignored, &ignored, &ignored})) return -1;
        if (v >= 2) {
            if (!NAD_Scan_Int(f, &r->na11_switch)) return -1;
            if (v >= 3) {
                if (!doubles(f, {&ignored, &ignored, &r->gamma_m_lvl, &r->gamma_m_particleboard, &r->gamma_m_hard_fibre,
                                 &r->gamma_m_medium_fibre}) ||
                    !doubles(f, {&r->gamma_m_mdf, &r->gamma_m_soft_fibre, &r->gamma_m_connections,
                                 &r->gamma_m_punched_plates, &ignored}) ||
                    !doubles(f, {&r->gamma_m_steel, &r->gamma_m_plasterboard}) || !NAD_Scan_Int(f, &r->na4_switch))
                    return -1;
                if (v >= 4 && !NAD_Scan_Int(f, &r->na15_switch)) return -1;
                if (v >= 5 && !NAD_Scan_Int(f, &r->threaded_rod_switch)) return -1;
                if (v >= 6 && !ints(f, {&r->lateral_torsional_switch, &r->further_switch_a})) return -1;
                if (v >= 7) {
                    if (!NAD_Scan_Int(f, &r->na1b_switch) ||
                        !doubles(f, {&r->gamma_m_solid, &r->gamma_m_glulam, &r->gamma_m_accidental}))
                        return -1;
                    for (int sc = 0; sc < 3; ++sc)
                        for (int d = 0; d < 5; ++d)
                            if (!NAD_Scan_Double(f, &r->kmod[d][sc])) return -1;
                    if (!NAD_Scan_Doubles(f, r->kdef, 3)) return -1;
                    for (int c = 0; c < 2; ++c)
                        for (int k = 0; k < 3; ++k)
                            if (!NAD_Scan_Double(f, &r->deflection_limits[k][c])) return -1;
                }
                if (v >= 8 && (!NAD_Scan_Int(f, &r->kcr_choice) || !doubles(f, {&r->kcr_value_1, &r->kcr_value_2})))
                    return -1;
                if (v >= 9 && !NAD_Scan_Int(f, &r->deflection_combination)) return -1;
                if (v >= 10 && (!NAD_Scan_Int(f, &r->further_switch_b) || !NAD_Scan_Double(f, &r->gamma_m_fire)))
                    return -1;
                int *na[4] = {&r->na21_switch, &r->na20_switch, &r->na816_switch, &r->na7_switch};
                for (int i = 0; i < 4; ++i) {
                    if (v < 11 + i) break;
                    if (!NAD_Scan_Int(f, na[i])) return -1;
                    na_switches_read[i] = true;
                }
                if (v >= 15) {
                    if (!doubles(f, {&r->kshape_factor, &r->kshape_max})) return -1;
                    kshape_read = true;
                }
                if (v >= 16 && !NAD_Scan_Double(f, &r->kcrit_factor)) return -1;
                if (v >= 17 && !NAD_Scan_Double(f, &r->gamma_m_clt)) return -1;
            }
        }
    }
    // Completion of a body that ended by its version.
    const bool national = r->rules_indicator != 0;
    int *na[4] = {&r->na21_switch, &r->na20_switch, &r->na816_switch, &r->na7_switch};
    for (int i = 0; i < 4; ++i)
        if (!na_switches_read[i]) *na[i] = national ? 1 : 0;
    if (!kshape_read) {
        r->kshape_factor = national ? 0.05 : 0.15;
        r->kshape_max = national ? 1.3 : 2.0;
    }
    return 1;
}

void Set_NAD_EC5_RulesFlag(int *field, int value) {
    if (field) *field = value;
}

// Exact comparison: the timber values are few and entered, not computed.
int Compare_NAD_EC5(const NadEC5Params *a, const NadEC5Params *b) {
    if (!a || !b) return 1;
    if (a->version < 10 || b->version < 10) return 0;
    bool differ = false;
    auto i = [&](int x, int y) { differ = differ || x != y; };
    auto d = [&](double x, double y) { differ = differ || x != y; };
    i(a->rules_indicator, b->rules_indicator), i(a->na1_switch, b->na1_switch), i(a->na11_switch, b->na11_switch);
    i(a->na4_switch, b->na4_switch), i(a->na15_switch, b->na15_switch);
    i(a->threaded_rod_switch, b->threaded_rod_switch);
    i(a->lateral_torsional_switch, b->lateral_torsional_switch), i(a->further_switch_a, b->further_switch_a);
    i(a->na1b_switch, b->na1b_switch);
    d(a->gamma_m_lvl, b->gamma_m_lvl), d(a->gamma_m_particleboard, b->gamma_m_particleboard);
    d(a->gamma_m_hard_fibre, b->gamma_m_hard_fibre), d(a->gamma_m_medium_fibre, b->gamma_m_medium_fibre);
    d(a->gamma_m_mdf, b->gamma_m_mdf), d(a->gamma_m_soft_fibre, b->gamma_m_soft_fibre);
    d(a->gamma_m_connections, b->gamma_m_connections), d(a->gamma_m_punched_plates, b->gamma_m_punched_plates);
    d(a->gamma_m_steel, b->gamma_m_steel), d(a->gamma_m_plasterboard, b->gamma_m_plasterboard);
    d(a->gamma_m_solid, b->gamma_m_solid), d(a->gamma_m_glulam, b->gamma_m_glulam);
    d(a->gamma_m_accidental, b->gamma_m_accidental), d(a->gamma_m_clt, b->gamma_m_clt);
    for (int k = 0; k < 5; ++k)
        for (int c = 0; c < 3; ++c) d(a->kmod[k][c], b->kmod[k][c]);
    for (int c = 0; c < 3; ++c) d(a->kdef[c], b->kdef[c]);
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 2; ++c) d(a->deflection_limits[k][c], b->deflection_limits[k][c]);
    i(a->kcr_choice, b->kcr_choice), d(a->kcr_value_1, b->kcr_value_1), d(a->kcr_value_2, b->kcr_value_2);
    i(a->deflection_combination, b->deflection_combination);
    i(a->na20_switch, b->na20_switch), i(a->na21_switch, b->na21_switch);
    i(a->na816_switch, b->na816_switch), i(a->na7_switch, b->na7_switch);
    d(a->kshape_factor, b->kshape_factor), d(a->kshape_max, b->kshape_max), d(a->kcrit_factor, b->kcrit_factor);
    return differ ? 1 : 0;
}

void Copy_NAD_EC5(NadEC5Params *dst, const NadEC5Params *src) {
    if (!dst || !src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}
