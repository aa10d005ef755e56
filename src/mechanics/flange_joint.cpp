// Shear at a construction joint (EN 1992-1-1 6.2.5, with the national and the ÖNORM B 4700 rules) and
// the shear between web and flanges of T and I sections (6.2.4).
#include <algorithm>
#include <cmath>
#include <limits>

#include "annex/nad_ec2.h"
#include "material/concrete_grades.h"
#include "material/material_set.h"
#include "mechanics/shear_work.h"
#include "zqhost/platform.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;

// Spacing range of the joint reinforcement against its upper limit.
int joint_class(const ShearWork &w, double v, double v_max) {
    if (v_max < 0.0) return -1;
    if (v < w.thr1 * v_max + 0.001) return 1;
    if (v <= w.thr2 * v_max + 0.001) return 2;
    return 3;
}

// v_Rdi = c f_ctd + μ σ_n + ρ f_yd (μ sin α + cos α) <= 0.5 ν f_cd (6.25), as forces per unit length.
void joint_en1992(ShearWork &w, double F, double b_i) {
    ShearSection *s = w.s;
    const NadEC2Params &n = *w.nad;
    const double alpha_j = s->joint_angle > 0.001 ? s->joint_angle : s->theta;
    const int row = s->joint_roughness;  // 0..3, checked on entry
    int row_c = 0;
    if (row > 0) row_c = s->joint_normal_force > 0.001 ? 3 : std::min(row, 3);  // tension: no cohesion
    const double mu = n.joint_mu[row], nu_j = n.joint_nu[row], c = n.joint_c[row_c];

    const double z = w.z_limited ? 0.9 * w.d : w.z;
    const double v = F / z;
    s->v_Edi = v;
    s->z_joint = z / 10.0;
    if (v < 0.001) return;

    double sigma_n = -s->joint_normal_force / b_i;  // N/mm², compression positive
    if (sigma_n < 0.0) {
        const int app = CurOb_Application_Number();
        if (app != 50 && app != 125) {
            sigma_n = 0.0;
            w.flags |= SHEAR_JOINT_TENSION;
        }
    } else {
        sigma_n = std::min(sigma_n, 0.6 * w.fcd);
    }
    const double F_mu = mu * b_i * sigma_n;
    double v_0;
    if (w.din) {
        if (w.edition == 0) v_0 = F_mu + (s->joint_dynamic ? 0.0 : c * w.f_ctd * w.eta1 * b_i);
        else v_0 = 0.042 * w.eta1 * c * b_i * std::cbrt(w.fck) + F_mu;
    } else {
        v_0 = F_mu;
        if (s->joint_normal_force <= 0.001) {
            if (!s->joint_dynamic) v_0 += c * w.f_ctd * w.eta1 * b_i;
            else if (w.recommended) v_0 += 0.5 * c * w.f_ctd * w.eta1 * b_i;  // 6.2.5 (5): c halved
        }
    }
    s->v_Rdi_c = v_0;
    if (v < v_0 + 0.001) {
        s->joint_class = 1;
        s->a_si = 0.0;
        s->v_Rdi_max = 0.0;
        s->joint_angle_used = 0.0;
        return;
    }

    double cot_j = 1.0 / std::tan(alpha_j / kDegPerRad);
    if (!w.lattice) {
        double r = 1.0;
        if (w.din && w.edition == 1) {
            const double den = 1.0 - 0.042 * w.eta1 * c * b_i * std::cbrt(w.fck) / v;
            // When the cohesion alone reaches v the friction rule sets no bound on the strut.
            r = den > 1e-12 ? 1.2 * mu / den : std::numeric_limits<double>::infinity();
            if (r < 0.995) w.flags |= SHEAR_JOINT_FRICTION;
        }
        cot_j = std::min({cot_j, w.cot_max, r});
    }
    s->joint_angle_used = std::atan(1.0 / cot_j) * kDegPerRad;

    double v_max;
    if (w.national || (w.din && w.edition == 0)) {
        v_max = 0.5 * nu_j * w.eta * w.eta1 * w.fcd * b_i;
    } else if (w.recommended) {
        v_max = 0.5 * w.nu_p * w.eta1 * w.fcd * b_i;
    } else {
        v_max = w.nu_p * w.eta1 * w.fcd * (w.cot_a + cot_j) * b_i / (1.0 + cot_j * cot_j);
    }
    // The joint cannot carry more than the member's strut; only where the member was designed (a
    // joint designed on its own has no V_Rd,max to compare with).
    if (w.edition == 0 && !w.bridge && w.V_Rd_max > 0.0 && w.V_Rd_max / z < v_max) {
        v_max = w.V_Rd_max / z;
        w.flags |= SHEAR_JOINT_VMAX;
    }
    s->v_Rdi_max = v_max;
    if (v > v_max + 0.001) {
        s->a_si = -1.0;
        return;
    }

    double a_si;
    if (w.recommended) a_si = 10.0 * (v - v_0) / ((mu * w.sin_a + w.cos_a) * w.f_ywd);
    else if (w.national || w.edition == 0) a_si = 10.0 * (v - v_0) / ((1.2 * mu * w.sin_a + w.cos_a) * w.f_ywd);
    else a_si = 10.0 * (v - F_mu) / (w.f_ywd * w.sin_a * (cot_j + w.cot_a));
    s->a_si = a_si;
    s->joint_class = joint_class(w, v, v_max);
    if (s->transverse_reinf[0] < 0.001) w.flags |= SHEAR_JOINT_NO_LINKS;
}

// Cube strength of the concrete for the ÖNORM B 4700 joint rule; a negative value when it is not known.
double cube_strength(const ShearWork &w) {
    static const double kLightweightCube[13] = {13, 18, 22, 28, 33, 38, 44, 50, 55, 60, 66, 77, 88};
    if (w.grade >= 0 && w.grade <= 4) return Concrete_Fck(3, w.grade);
    if (w.grade >= 5 && w.grade <= 17 && w.lightweight) return kLightweightCube[w.grade - 5];
    if (w.grade >= 5 && w.grade <= 29) return Concrete_Fck_Cube(w.grade);
    if (w.grade >= 30) return w.fck;
    return -1.0;
}

// ÖNORM B 4700 joint: stresses over b_i, adhesion, friction and the reinforcement by roughness class.
void joint_onorm(ShearWork &w, double F, double b_i) {
    static const double kA0[3] = {2.0, 0.0, 0.0};    // adhesion factor on τ
    static const double kB[3] = {0.5, 0.5, 0.0};     // factor on f_ywd in the reinforcement term
    static const double kC[3] = {1.0, 1.1, 1.5};     // factor on √(f_cd f_ywd)
    static const double kMu[3] = {1.0, 0.7, 0.5};    // friction factor μ'
    static const double kD[3] = {0.4, 0.3, 0.2};     // factor on ν' f_cd, the upper limit
    ShearSection *s = w.s;
    const double v = F / (b_i * w.z);
    s->v_Edi = v;
    s->z_joint = w.z / 10.0;
    s->joint_roughness = std::min(std::max(s->joint_roughness, 0), 2);
    const int cls = s->joint_roughness;
    if (v <= 0.001) return;

    const double A = s->joint_normal_force > 0.001 ? 0.0 : kA0[cls];
    const double f_c = cube_strength(w);
    if (f_c < 19.999) {
        s->joint_angle_used = -1.0;
        s->a_si = -1.0;
        return;
    }
    double mu = kMu[cls];
    if (f_c < 39.999 && cls == 0) mu = 0.8;
    s->joint_angle_used = mu;
    // The normal force counts with compression positive: compression across the joint adds friction,
    // tension takes it away.
    const double sigma_n = -s->joint_normal_force / b_i;
    const double v_0 = mu * sigma_n + A * w.tau;
    s->v_Rdi_c = v_0;
    if (v < v_0 + 0.001) {
        s->a_si = 0.0;
        s->v_Rdi_max = 0.0;
        s->joint_angle_used = 0.0;
        return;
    }
    const double v_max = kD[cls] * w.nu_p * w.fcd;
    s->v_Rdi_max = v_max;
    if (v >= v_max - 0.001) {
        s->a_si = -1.0;
        return;
    }
    const double a = (v - v_0) / (kC[cls] * w.sin_a * std::sqrt(w.fcd * w.f_ywd) +
                                  (mu * w.sin_a + w.cos_a) * kB[cls] * w.f_ywd);
    s->a_si = 10.0 * b_i * a;
    s->joint_class = joint_class(w, v, v_max);
    if (s->transverse_reinf[0] < 0.001) w.flags |= SHEAR_JOINT_NO_LINKS;
}

}  // namespace

void Shear_Joint_Stage(ShearWork &w) {
    ShearSection *s = w.s;
    if (!s->joint_switch) return;
    const double b_i = s->joint_width < 0.001 ? w.b : std::min(10.0 * s->joint_width, w.b);
    s->joint_beta = std::min(std::max(s->joint_beta, 0.0), 1.0);
    const double F = s->joint_beta * w.V_N;  // share of the shear carried across the joint
    if (w.onorm) joint_onorm(w, F, b_i);
    else joint_en1992(w, F, b_i);
}

void Shear_Flange_Stage(ShearWork &w) {
    ShearSection *s = w.s;
    const int type = s->section_type;
    if ((type != 1 && type != 2) || s->flange_length <= 0.001 || std::fabs(s->moment_change) <= 0.001) return;
    const double dx = 1000.0 * s->flange_length;
    const double dF = 1.0e6 * std::fabs(s->moment_change) / w.z;  // change of the chord force over Δx
    const double b_a = std::max(0.0, (s->flange_width - s->web_width) / 2.0);
    const double b_au = std::max(0.0, (s->bottom_flange_width - s->web_width) / 2.0);
    for (int i = 1; i <= 2; ++i) s->ratio[i] = s->resistance[i] = s->V_comb[i] = 0.0;

    const bool within = !(w.x < 0.001 || w.x > w.h_x - 0.001);
    const double M = s->M;
    struct Flange {
        int index;
        bool tension, compression;
        double *share, h_f, overhang;
    };
    const Flange flanges[2] = {
        {1, w.tension || (within && M < -0.001), w.compressed || (within && M > 0.001), &s->flange_share_top,
         10.0 * s->flange_depth, b_a},
        {2, type == 2 && (w.tension || (within && M > 0.001)), type == 2 && (w.compressed || (within && M < -0.001)),
         &s->flange_share_bottom, 10.0 * s->bottom_flange_depth, b_au},
    };
    for (const Flange &f : flanges) {
        double F;
        if (f.tension) {
            double share = *f.share;
            if (share < -0.001) {
                share = f.overhang > 0.0001 ? 0.3 : 0.0;
                *f.share = share;
            }
            if (std::fabs(share) <= 0.001) continue;
            F = dF * share;
        } else if (f.compression) {
            F = dF * 10.0 * f.overhang / (2.0 * 10.0 * f.overhang + w.b);  // the overhang's share of the chord
        } else {
            continue;
        }
        const double A_f = f.h_f * dx;
        const int i = f.index;
        const double F_ct = w.nad->k_flange * w.f_ctd * A_f;  // 6.2.4 (6): no transverse reinforcement
        if (F <= F_ct) {
            s->resistance[i] = F_ct / 1000.0;
        } else {
            double cot_f = f.tension ? w.nad->cot_theta_f_tension : w.nad->cot_theta_f_compression;
            if (i == 1 && s->strut_angle_given > 0.001) cot_f = w.cot_t;
            double F_max = 0.0, a_sf = -1.0;
            if (cot_f > 0.0) {  // an annex angle of 90° leaves no strut
                F_max = w.nu_p * A_f * w.eta1 * w.fcd / (1.0 / cot_f + cot_f);  // 6.2.4 (4), (6.22)
                if (F <= F_max + 0.001) a_sf = 10.0 * F / (w.f_ywd * dx * cot_f);  // (6.21)
            }
            if (a_sf < 0.0) w.flags |= SHEAR_FLANGE_STRUT;
            s->transverse_reinf[i] = a_sf;
            s->ratio[i] = cot_f;
            s->resistance[i] = F_max / 1000.0;
        }
        s->V_comb[i] = F / 1000.0;
        if (w.ec && A_f > 0.0) {
            // EN family: both flanges as stresses in kN/m² (kN over A_f in mm², times 10⁶).
            s->resistance[i] = 1.0e6 * s->resistance[i] / A_f;
            s->V_comb[i] = 1.0e6 * s->V_comb[i] / A_f;
        }
    }
}
