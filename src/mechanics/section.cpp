// Section record of the section solver: shapes of the chord sections (rectangle, T, I, circle or
// annulus as trapezoid layers) and the concrete and steel laws taken from the material set.
#include "mechanics/section.h"

#include <cmath>
#include <cstring>

#include "material/material_set.h"

namespace {

// R' - R of the last circle: the design of circle bars takes it off the lever of the bar forces.
thread_local double circle_radius_increase = 0.0;

void set_layer(SectionRecord* sec, int i, double zt, double zb, double width) {
    sec->z_top[i] = zt;
    sec->z_bottom[i] = zb;
    sec->b_top[i] = width;
    sec->b_bottom[i] = width;
    sec->slope[i] = 0.0;
    sec->b_zero[i] = width;
}

// Steel entries are per mille and MN/m²; the solver works with plain strains and kN/m².
void steel_law_from(SteelLaw* law, const RebarMaterial* bar, int net_area) {
    law->fy_t = law->fy_c = bar->fyd * 1000.0;
    law->k_t = law->k_c = bar->fyd != 0.0 ? bar->ftd / bar->fyd : 1.0;
    law->eps_u_t = law->eps_u_c = bar->eps_uk * 0.001;
    law->eps_ud_t = bar->eps_ud * 0.001;
    law->Es_t = law->Es_c = bar->Es * 1000.0;
    law->net_of_concrete = net_area;
}

}  // namespace

int Set_Section_Shape(SectionRecord* sec, int shape, double h, double b_w, double h_f, double b_f,
                      double h_fu, double b_fu, double a_top, double a_bottom, double z_ref,
                      const MaterialSet* mat) {
    if (sec == nullptr || shape < kShapeRectangle || shape > kShapeCircle) return 0;
    if (mat == nullptr || mat->n_concrete < 1 || mat->concrete == nullptr || mat->n_steel < 1 ||
        mat->steel == nullptr)
        return 0;  // no laws to build: leave the record as it is

    const double H = h * 0.01;
    const double bw = b_w * 0.01, hf = h_f * 0.01, bf = b_f * 0.01;
    const double hfu = h_fu * 0.01, bfu = b_fu * 0.01;
    const double at = a_top * 0.01, ab = a_bottom * 0.01;

    switch (shape) {
    case kShapeRectangle:
        sec->n_layers = 1;
        set_layer(sec, 0, 0.0, H, bw);
        break;
    case kShapeTSection:
        sec->n_layers = 2;
        set_layer(sec, 0, 0.0, hf, bf);
        set_layer(sec, 1, hf, H, bw);
        break;
    case kShapeISection:
        sec->n_layers = 3;
        set_layer(sec, 0, 0.0, hf, bf);
        set_layer(sec, 1, hf, H - hfu, bw);
        set_layer(sec, 2, H - hfu, H, bfu);
        break;
    default:
        Set_Circular_Section(sec, H, hf);
        break;
    }

    sec->bar_count = 2;
    sec->bar_area[0] = sec->bar_area[1] = 0.0;
    if (shape != kShapeCircle) {
        sec->h = H;
        sec->z_ref = z_ref * 0.01;
        sec->z_bars_top = at;
        sec->z_bars_bottom = H - ab;
        sec->r_bars_outer = sec->r_bars_inner = 0.0;
        sec->outer_ring_limit = 0.0;
        sec->bar_depth[0] = H - ab;  // lower layer first
        sec->bar_depth[1] = at;
    } else {
        sec->z_bars_top = sec->z_bars_bottom = 0.0;
        sec->r_bars_outer = H - ab;  // h is the outer radius of a circle
        sec->r_bars_inner = hf + at;
        sec->outer_ring_limit = -1.0;
        sec->bar_depth[0] = sec->bar_depth[1] = 0.0;
    }

    const ConcreteMaterial* c = &mat->concrete[0];
    ConcreteLaw* cl = &sec->concrete;
    cl->fcd = c->fcd * 1000.0;
    cl->eps_cu = c->eps_cu2 * 0.001;
    cl->eps_c2 = c->eps_c2 * 0.001;
    cl->n = c->n;
    cl->eps_shift = c->eps_offset * 0.001;
    cl->law = c->law == 1 ? 1 : 0;
    if (c->fctm > 0.001) {
        cl->fct = c->fctm * 1000.0;
        cl->eps_ct_lim = c->eps_ct_lim * 0.001;
        cl->eps_ct1 = c->eps_ct1 * 0.001;
    } else {
        cl->fct = cl->eps_ct_lim = cl->eps_ct1 = 0.0;  // concrete without tension
    }

    // Convention of the material set: entry 0 the bottom bars, entry 1 the top bars; a set with
    // one steel entry serves all bars.
    const RebarMaterial* bottom = &mat->steel[MaterialSet_Steel_Bottom];
    const RebarMaterial* top = mat->n_steel > 1 ? &mat->steel[MaterialSet_Steel_Top] : bottom;
    steel_law_from(&sec->steel[0], top, mat->net_area);
    for (int i = 1; i < 4; ++i) steel_law_from(&sec->steel[i], bottom, mat->net_area);

    sec->min_reinf_percent = 0.0;
    sec->upper_percent = 100.0;
    sec->inner_ring_share = 0.0;
    sec->flags = 0;
    return 1;
}

int Set_Circular_Section(SectionRecord* sec, double R, double r) {
    // The polygon of 128 chords inscribed in the circle of radius R' has the area of the circle
    // of radius R: R'/R = sqrt(pi / (64 sin(pi/64))).
    constexpr double kAreaFactor = 1.0002008339103527;
    const double Rp = kAreaFactor * R;
    const double rp = kAreaFactor * r;
    circle_radius_increase = Rp - R;

    sec->n_layers = kSectionMaxLayers;
    sec->h = 2.0 * Rp;
    sec->z_ref = Rp;

    double z[kSectionMaxLayers + 1];
    double w[kSectionMaxLayers + 1];
    for (int j = 0; j <= kSectionMaxLayers; ++j) {
        const double phi = j * M_PI / kSectionMaxLayers;
        z[j] = Rp * (1.0 - std::cos(phi));
        w[j] = 2.0 * Rp * std::sin(phi);
        // The hole takes its chord at the boundaries of the outer circle strictly inside it.
        if (rp > 0.0 && z[j] > Rp - rp && z[j] < Rp + rp) {
            const double q = (Rp - z[j]) / rp;
            w[j] -= 2.0 * rp * std::sqrt(1.0 - q * q);
        }
    }
    w[0] = 0.0;  // the top and bottom points of the circle
    w[kSectionMaxLayers] = 0.0;
    for (int i = 0; i < kSectionMaxLayers; ++i) {
        sec->z_top[i] = z[i];
        sec->z_bottom[i] = z[i + 1];
        sec->b_top[i] = w[i];
        sec->b_bottom[i] = w[i + 1];
        const double dz = z[i + 1] - z[i];
        if (dz != 0.0) {
            sec->slope[i] = (w[i + 1] - w[i]) / dz;
            sec->b_zero[i] = w[i] - sec->slope[i] * z[i];
        } else {
            sec->slope[i] = 0.0;
            sec->b_zero[i] = w[i] == w[i + 1] ? w[i] : 1e100;
        }
    }
    return 1;
}

void Set_Default_Section(SectionRecord* sec) {
    std::memset(sec, 0, sizeof *sec);
    sec->n_layers = 1;
    sec->h = 0.2;
    set_layer(sec, 0, 0.0, 0.2, 1.0);
    sec->z_ref = 0.1;
    sec->z_bars_top = 0.03;
    sec->z_bars_bottom = 0.16;
    sec->concrete = ConcreteLaw{17500.0, -0.0035, -0.002, 2.0, 0.0, 0.0, 0.0, 0.0, 0};
    for (SteelLaw& s : sec->steel)
        s = SteelLaw{500000.0, 1.0, 0.005, 0.003, 2.1e8, 500000.0, 1.0, 0.005, 2.1e8, 0};
    sec->upper_percent = 100.0;
}

double Section_Concrete_Area(const SectionRecord* sec) {
    double A = 0.0;
    const int n = sec->n_layers < kSectionMaxLayers ? sec->n_layers : kSectionMaxLayers;
    for (int i = 0; i < n; ++i)
        A += (sec->z_bottom[i] - sec->z_top[i]) * (sec->b_top[i] + sec->b_bottom[i]) / 2.0;
    return A;
}

double Section_Centroid(const SectionRecord* sec) {
    double A = 0.0, S = 0.0;
    const int n = sec->n_layers < kSectionMaxLayers ? sec->n_layers : kSectionMaxLayers;
    for (int i = 0; i < n; ++i) {
        const double dz = sec->z_bottom[i] - sec->z_top[i];
        const double bt = sec->b_top[i], bb = sec->b_bottom[i];
        const double Ai = dz * (bt + bb) / 2.0;
        if (bt + bb == 0.0) continue;  // a layer without width adds nothing
        A += Ai;
        S += Ai * (sec->z_top[i] + dz / 3.0 * (bt + 2.0 * bb) / (bt + bb));
    }
    return A > 0.0 ? S / A : 0.0;
}

SectionRecord* Set_T_Section(SectionRecord* sec, double h, double h_f, double b_f, double b_w) {
    sec->n_layers = 2;
    sec->h = h;
    set_layer(sec, 0, 0.0, h_f, b_f);
    set_layer(sec, 1, h_f, h, b_w);
    sec->z_ref = 0.0;
    sec->z_ref = Section_Centroid(sec);
    return sec;
}

double Circle_Radius_Increase() { return circle_radius_increase; }
