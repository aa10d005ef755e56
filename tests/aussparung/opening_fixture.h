// Fixture of the opening design tests: the position-model fixture (shipped annex sets, German
// annex active) with a beam 30/80 cm whose opening 60 x 20 cm leaves chords of 25 cm (top) and
// 35 cm (bottom), C30/37 and B500B (γc 1.5, γs 1.15), axis distances d_u,o 3.5, d_o,o 5.0,
// d_u,u 6.0, d_o,u 3.0 cm, and one load combination per call of Set_Loads.
#pragma once

#include <initializer_list>

#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "model_fixture.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/verdict.h"

namespace opening_test {

struct Loads {
    double N, M, V;  // kN, kNm, kN
};

class OpeningTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Oli_Reset_Text_Writer_For_Tests();
        ErrorMarkFlag = 0;
        m_ = &model_;
        Clear_Model(m_);
        Beam(*m_);
    }

    static void Beam(OpeningModel &m) {
        m.design_code = DESIGN_CODE_BUILDINGS;
        m.situation = SITUATION_FUNDAMENTAL;
        m.safety.kind = SAFETY_FACTORS_ANNEX;
        m.safety.gamma_c = 1.5;
        m.safety.gamma_s = 1.15;
        m.gamma_c = 1.5;  // the factors in use, as the design run sets them
        m.gamma_s = 1.15;
        m.section_type = SECTION_RECTANGLE;
        m.h = 80.0;
        m.b = 30.0;
        m.e_o = 25.0;
        m.e_u = 35.0;
        m.h_A = 20.0;
        m.l_A = 60.0;
        m.A_c = 2400.0;
        m.z_s = 40.0;
        m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 3.5;
        m.axis_distance[CHORD_UPPER][FACE_TOP] = 5.0;
        m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 6.0;
        m.axis_distance[CHORD_LOWER][FACE_TOP] = 3.0;
        m.concrete_class = 9;  // C30/37
        m.density = 2200.0;
        m.fck = 30.0;  // the values the model check derives for C30/37 and B500B
        m.fctm = 2.9;
        m.steel_type_top = m.steel_type_bottom = 4;  // B500B
        m.fyk_top = m.fyk_bottom = 500.0;
        m.ftk_top = m.ftk_bottom = 525.0;
        m.eps_ud_top = m.eps_ud_bottom = 25.0;
        m.Es_top = m.Es_bottom = 200000.0;
        m.method = METHOD_HEFT_459;
        m.moment_zero_point = 1;
        m.strut_angle = 0;
    }

    // The combinations in kN and kNm, stored in N and Nmm; fresh results.
    void Set_Loads(std::initializer_list<Loads> loads) {
        Alloc_Load_Combinations(m_, int(loads.size()));
        int i = 0;
        for (const Loads &l : loads) {
            m_->lc[i].N = l.N * 1e3;
            m_->lc[i].M = l.M * 1e6;
            m_->lc[i].V = l.V * 1e3;
            ++i;
        }
        Alloc_Results(m_);
    }

    OpeningModel *m_ = nullptr;
};

}  // namespace opening_test
