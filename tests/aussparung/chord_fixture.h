// Fixtures of the opening design tests: the C30/37 / B500B material set of the design (EN 1992-1-1
// with the recommended annex values, γc 1.5, γs 1.15) and the default beam with an opening: a
// rectangle 30/80 cm, chords of 25 cm (top) and 35 cm (bottom), an opening 60 cm long, axis
// distances d_u,o 3.5, d_o,o 5.0, d_u,u 6.0, d_o,u 3.0 cm.
#pragma once

#include "annex/nad_ec2.h"
#include "beton_ec2/aussparung/chord_design.h"
#include "material/material_set.h"

namespace opening_test {

constexpr double kFyd = 500.0 / 1.15;  // B500B, N/mm²

struct Materials {
    MaterialSet set{};
    Materials() {
        MaterialSet_Alloc(&set, 1, 2);
        Init_NAD_EC2_ByCode(4, set.nad);
        set.new_code = 1;
        set.en1992_1_1 = 1;
        set.situation = 2;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.concrete[0].grade = 9;  // C30/37
        set.concrete[0].density = 2200.0;
        for (int i = 0; i < 2; ++i) set.steel[i].index = 4;  // B500B
        MaterialSet_Compute(&set, 0);
    }
    ~Materials() { MaterialSet_Free(&set); }
    Materials(const Materials &) = delete;
    Materials &operator=(const Materials &) = delete;
};

inline ChordSection Beam(MaterialSet *set, int method, double N, double M, double V) {
    ChordSection cs{};
    cs.shape = kShapeRectangle;
    cs.b = 30.0;
    cs.h = 80.0;
    cs.e_o = 25.0;
    cs.e_u = 35.0;
    cs.l_A = 60.0;
    cs.d_uo = 3.5;
    cs.d_oo = 5.0;
    cs.d_uu = 6.0;
    cs.d_ou = 3.0;
    cs.N = N;
    cs.M = M;
    cs.V = V;
    cs.material_set = set;
    cs.steel_index = set->steel[0].index;
    cs.method = method;
    cs.zero_point_option = 1;
    cs.strut_angle_option = 0;
    return cs;
}

}  // namespace opening_test
