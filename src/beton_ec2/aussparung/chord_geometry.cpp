// Geometry of the two chords beside a web opening: the outline, the section values of the chords
// and of the whole section, and each chord's section with its bar layers for its end designs.
#include "beton_ec2/aussparung/chord_geometry.h"

#include <algorithm>

namespace {

// One rectangle of the section outline: width and its depth range from the top edge.
struct OutlineRect {
    double b, z_top, z_bottom;
};

int section_outline(const ChordSection *cs, OutlineRect r[3]) {
    const double h = cs->h;
    switch (cs->shape) {
    case kShapeRectangle:
        r[0] = {cs->b, 0.0, h};
        return 1;
    case kShapeTSection:
        r[0] = {cs->b_t, 0.0, cs->h_t};
        r[1] = {cs->b, cs->h_t, h};
        return 2;
    case kShapeISection:
        r[0] = {cs->b_t, 0.0, cs->h_t};
        r[1] = {cs->b, cs->h_t, h - cs->h_u};
        r[2] = {cs->b_u, h - cs->h_u, h};
        return 3;
    default:
        return 0;
    }
}

struct AreaValues {
    double A;  // area
    double z;  // centroid depth below the top of the range
    double I;  // second moment of area about the centroid
};

// The part of the outline between the depths top and bottom.
AreaValues clipped_values(const OutlineRect *r, int n, double top, double bottom) {
    AreaValues v{0.0, 0.0, 0.0};
    double moment = 0.0;
    for (int i = 0; i < n; ++i) {
        const double z1 = std::max(r[i].z_top, top), z2 = std::min(r[i].z_bottom, bottom);
        if (!(z2 > z1)) continue;
        const double a = r[i].b * (z2 - z1);
        v.A += a;
        moment += a * (0.5 * (z1 + z2) - top);
    }
    if (!(v.A > 0.0)) return v;
    v.z = moment / v.A;
    for (int i = 0; i < n; ++i) {
        const double z1 = std::max(r[i].z_top, top), z2 = std::min(r[i].z_bottom, bottom);
        if (!(z2 > z1)) continue;
        const double t = z2 - z1, a = r[i].b * t, y = 0.5 * (z1 + z2) - top - v.z;
        v.I += r[i].b * t * t * t / 12.0 + a * y * y;
    }
    return v;
}

// Cover of a face's bars from their axis distance and diameter (cm). Without chosen bars the axis
// distance itself: the cover is never larger, and a larger cover gives the smaller lever arm.
double bar_cover(double axis_distance, double diameter) {
    const double c = axis_distance - 0.5 * std::max(diameter, 0.0);
    return c > 0.001 ? c : axis_distance;
}

}  // namespace

bool Chord_Properties(const ChordSection *cs, ChordProperties *p) {
    *p = ChordProperties{};
    OutlineRect r[3];
    const int n = section_outline(cs, r);
    if (n == 0) return false;
    if (!(cs->d_uo >= 0.001 && cs->d_oo >= 0.001 && cs->d_uu >= 0.001 && cs->d_ou >= 0.001))
        return false;
    if (!(cs->d_uo + cs->d_oo <= cs->e_o && cs->d_uu + cs->d_ou <= cs->e_u &&
          cs->e_o + cs->e_u <= cs->h))
        return false;
    for (int i = 0; i < n; ++i)
        if (!(r[i].b >= 0.001)) return false;
    if (cs->shape == kShapeTSection) {
        if (cs->b < cs->b_t && !(cs->e_o >= cs->h_t)) return false;
        if (cs->b > cs->b_t && !(cs->e_u >= cs->h - cs->h_t)) return false;
    } else if (cs->shape == kShapeISection) {
        if (!(cs->e_o >= cs->h_t && cs->e_u >= cs->h_u)) return false;
    }
    const AreaValues upper = clipped_values(r, n, 0.0, cs->e_o);
    const AreaValues lower = clipped_values(r, n, cs->h - cs->e_u, cs->h);
    const AreaValues whole = clipped_values(r, n, 0.0, cs->h);
    if (!(upper.A > 0.0 && lower.A > 0.0 && whole.A > 0.0)) return false;
    *p = {upper.I, lower.I, upper.z, lower.z, whole.z, upper.A, lower.A, whole.A, whole.I};
    return true;
}

bool Chord_Geometry_Fits(const ChordSection *cs, ChordProperties *p) {
    if (cs->shape != kShapeRectangle && cs->shape != kShapeTSection && cs->shape != kShapeISection)
        return false;
    if (cs->shape == kShapeTSection) {
        if (cs->b_t > cs->b && cs->h_t > cs->e_o) return false;
        if (cs->b_t < cs->b && cs->h - cs->h_t > cs->e_u) return false;
    }
    if (cs->shape == kShapeISection && (cs->h_t > cs->e_o || cs->h_u > cs->e_u)) return false;
    if (!(cs->e_o - (cs->d_oo + cs->d_uo) >= 0.001)) return false;
    if (!(cs->e_u - (cs->d_uu + cs->d_ou) >= 0.001)) return false;
    return Chord_Properties(cs, p);
}

ChordShape Chord_Upper_Shape(const ChordSection *cs, const ChordProperties &p) {
    ChordShape s{kShapeRectangle, cs->e_o, cs->b, 0.0, 0.0, cs->d_oo, cs->d_uo,
                 bar_cover(cs->d_oo, cs->phi_oo), bar_cover(cs->d_uo, cs->phi_uo),
                 p.z_o, p.A_o, p.I_o, cs->b};
    if (cs->shape == kShapeTSection) {
        if (cs->b_t > cs->b && cs->e_o > cs->h_t + 0.1) {
            s.shape = kShapeTSection;
            s.h_f = cs->h_t;
            s.b_f = cs->b_t;
        } else {
            // the flange alone (its shear width stays the web's), or the narrow top part of an
            // upstand beam, which is its web
            s.b_w = cs->b_t;
            s.b_v = std::min(cs->b, cs->b_t);
        }
    } else if (cs->shape == kShapeISection) {
        s.shape = kShapeTSection;
        s.h_f = cs->h_t;
        s.b_f = cs->b_t;
    }
    return s;
}

ChordShape Chord_Lower_Shape(const ChordSection *cs, const ChordProperties &p) {
    ChordShape s{kShapeRectangle, cs->e_u, cs->b, 0.0, 0.0, cs->d_ou, cs->d_uu,
                 bar_cover(cs->d_ou, cs->phi_ou), bar_cover(cs->d_uu, cs->phi_uu),
                 p.z_u, p.A_u, p.I_u, cs->b};
    if (cs->shape == kShapeTSection && cs->b_t < cs->b) {
        s.b_v = cs->b_t;  // the web of an upstand beam, also when the chord is its flange alone
        if (cs->e_u > cs->h - cs->h_t + 0.1) {
            s.shape = kShapeTSection;  // the wide bottom flange of an upstand beam under part of its web
            s.h_f = cs->e_u - (cs->h - cs->h_t);
            s.b_f = cs->b_t;
        }
    } else if (cs->shape == kShapeISection) {
        s.shape = kShapeTSection;  // part of the web over the bottom flange
        s.b_w = cs->b_u;
        s.h_f = cs->e_u - cs->h_u;
        s.b_f = cs->b;
        s.b_v = std::min(cs->b, cs->b_u);
    }
    return s;
}

int Chord_Section_Properties(const ChordSection *cs, double *I_o, double *I_u, double *z_o,
                             double *z_u, double *z_s, double *A_o, double *A_u, double *A_c,
                             double *I_c) {
    ChordProperties p;
    const int ok = Chord_Properties(cs, &p) ? 1 : 0;
    if (I_o) *I_o = p.I_o;
    if (I_u) *I_u = p.I_u;
    if (z_o) *z_o = p.z_o;
    if (z_u) *z_u = p.z_u;
    if (z_s) *z_s = p.z_s;
    if (A_o) *A_o = p.A_o;
    if (A_u) *A_u = p.A_u;
    if (A_c) *A_c = p.A_c;
    if (I_c) *I_c = p.I_c;
    return ok;
}
