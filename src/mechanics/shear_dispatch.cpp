// Entry of the shear and torsion design: presets, input checks, the turn of a T section whose web is
// wider than its flange, and the hand-over to the design of the code; the check of the principal
// compressive stress alone.
#include "mechanics/shear_dispatch.h"

#include <cmath>
#include <utility>

#include "material/material_set.h"
#include "mechanics/section_values.h"
#include "mechanics/shear_din1045.h"
#include "mechanics/shear_ec2.h"

namespace {

void preset_results(ShearSection *s) {
    for (int i = 0; i < 3; ++i) {
        s->resistance[i] = s->ratio[i] = s->V_comb[i] = -1.0;
        s->transverse_reinf[i] = s->torsion_stirrups[i] = s->torsion_long[i] = s->interaction[i] = 0.0;
        s->spacing_class[i] = 0;
    }
    s->delta_Ftd = s->V_Rd_max = s->theta = s->T_Rd_max = s->T_limit = s->V_limit = -1.0;
    s->v_Edi = s->v_Rdi_c = s->joint_angle_used = s->v_Rdi_max = s->z_joint = -1.0;
    s->joint_class = 0;
    s->a_si = 0.0;
}

// Every double the designs read, and every one they write: a NaN or infinity among the inputs is bad
// input, among the results a design that must not be reported.
bool inputs_finite(const ShearSection *s) {
    const double v[] = {s->web_width, s->flange_width, s->bottom_flange_width, s->height, s->flange_depth,
                        s->bottom_flange_depth, s->xd_ratio, s->lever_ratio, s->eff_depth, s->area,
                        s->second_moment, s->centroid_depth, s->axis_dist_top, s->axis_dist_bottom,
                        s->web_thickness_1, s->web_thickness_2, s->slab_thickness_top, s->slab_thickness_bottom,
                        s->cover_long_bars, s->compressed_lever_depth, s->compressed_lever_arm, s->bar_layer_distance,
                        s->flange_share_top, s->flange_share_bottom, s->stirrup_angle,
                        s->steel_stress, s->compression_steel, s->N, s->M, s->long_reinf, s->global_factor, s->V, s->V_y, s->V_0,
                        s->T, s->flange_length, s->moment_change, s->stirrups_provided, s->strut_angle_given,
                        s->joint_angle, s->joint_beta, s->joint_normal_force, s->joint_width, s->circle_factor,
                        s->stress_factor, s->t_ef};
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

bool results_finite(const ShearSection *s) {
    for (int i = 0; i < 3; ++i) {
        const double v[] = {s->transverse_reinf[i], s->torsion_stirrups[i], s->torsion_long[i], s->resistance[i],
                            s->ratio[i], s->V_comb[i], s->interaction[i]};
        for (double x : v)
            if (!std::isfinite(x)) return false;
    }
    const double v[] = {s->delta_Ftd, s->V_Rd_max, s->theta, s->z, s->a_sw_min, s->a_sw_calc, s->T_Rd_max,
                        s->t_ef, s->core_height, s->f_ctd, s->T_limit, s->V_limit, s->v_Edi, s->v_Rdi_c,
                        s->joint_angle_used, s->a_si, s->v_Rdi_max, s->z_joint, s->xd_ratio, s->web_width,
                        s->stirrup_angle, s->joint_beta};
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// Turns a T section whose web is wider than its flange upside down: the wide part becomes the flange.
// The moment changes sign with the section, for the design only.
void turn_section(ShearSection *s) {
    std::swap(s->web_width, s->flange_width);
    s->flange_depth = s->height - s->flange_depth;
    s->centroid_depth = s->height - s->centroid_depth;
    std::swap(s->axis_dist_top, s->axis_dist_bottom);
    std::swap(s->slab_thickness_top, s->slab_thickness_bottom);
    std::swap(s->web_thickness_1, s->web_thickness_2);
}

}  // namespace

int Design_Shear_Torsion(int code_flag, ShearSection *s) {
    preset_results(s);
    const int bad = Shear_Bad_Input_Flags(s->V, s->T);
    const MaterialSet *m = s->material_set;
    if (!m || m->n_concrete < 1 || !m->concrete || !inputs_finite(s)) return bad;
    if (s->section_type < 0 || s->section_type > 4 || s->member_kind < 0 || s->member_kind > 2) return bad;
    if (s->joint_switch && (s->joint_roughness < 0 || s->joint_roughness > 3)) return bad;
    if (code_flag == 0) {
        // DIN 1045 (7.88) knows its own grades B 15 to B 55 and steels only.
        const int st = s->steel_index;
        if (!((st >= 0 && st <= 2) || st == 13) || m->concrete[0].grade < 0 || m->concrete[0].grade >= 5) return bad;
    }

    bool turned = false;
    if (s->section_type == 1 && s->web_width > s->flange_width) {
        turn_section(s);
        s->M = -s->M;
        turned = true;
    }

    int flags;
    if (s->web_width < 0.001 || s->height < 0.001 || (s->section_type != 3 && s->axis_dist_top < 0.001) ||
        s->axis_dist_bottom < 0.001 || s->eff_depth < 0.001 || s->area < 0.001 || s->second_moment < 0.001) {
        flags = bad;
    } else if (s->special_mode < 0) {
        flags = Design_Shear_Special(s);
    } else if (code_flag == 0) {
        flags = Design_Shear_Old_Code(s);
    } else {
        flags = Design_Shear_EC2(s);
    }
    if (turned) s->M = -s->M;

    if (!results_finite(s)) {  // a last guard: a non-number is never handed on as a result
        preset_results(s);
        flags = bad;
    }
    return flags;
}

int Design_Shear_Special(ShearSection *s) {
    const MaterialSet *m = s->material_set;
    if (!m || m->n_concrete < 1 || !m->concrete) return SHEAR_BAD_INPUT_V;
    const int type = s->section_type;
    // Circles by outer and inner diameter, as the section values read them.
    const double b = type == 3 ? 2.0 * s->bottom_flange_depth : s->web_width;
    double s1, s2, tau, sum;
    if (!Get_Principal_Stresses(type, s->height, b, s->flange_depth, s->flange_width, 0, 0, s->N, s->M,
                                std::fabs(s->V), &s1, &s2, &tau, &sum))
        return SHEAR_BAD_INPUT_V;  // no principal stresses (box): the check cannot pass
    const ConcreteMaterial &c = m->concrete[0];
    const double limit = m->new_code == 0 ? 0.47619047619047616 * c.fcd : c.eta1 * c.fcd * s->stress_factor;
    s->V_Rd_max = limit;
    s->delta_Ftd = -s2;
    if (-s2 > limit) {
        if (-s2 <= limit + 0.01) {
            s->delta_Ftd = limit;
            return 0;
        }
        return SHEAR_BAD_INPUT_V;
    }
    return 0;
}
