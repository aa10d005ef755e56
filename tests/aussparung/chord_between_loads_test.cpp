// Positions whose chord was refused between two loads at which it was designed, and a whole section
// designed without bars whose plane missed the loads, designed from their input files and checked
// by hand: a T chord whose concrete alone carries its hogging end, a chord end whose least steel
// lies on a plane with its tension bars below their yield strain, and a slab whose upper chord at
// f_cd over its whole depth has no moment of its own (Heft 599).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/combination_text.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/position_design.h"
#include "chord_resistance.h"
#include "model_fixture.h"

namespace {

class ChordBetweenLoads : public model_test::ModelTest {
protected:
    // Reads the position and designs every combination, keeping the design records.
    void Design(const char *name, int combinations) {
        const std::string path = std::string(ZQ_TEST_SOURCE_DIR) + "/positions/" + name;
        FILE *f = model_test::Stream_Of(model_test::Read_File(path));
        ASSERT_EQ(Read_Position_Input(f, &model_), INPUT_READ_OK);
        Read_NAD_Block(f, 0);
        std::fclose(f);
        ASSERT_EQ(Check_Position(&model_, &design_, 0), 0);
        Design_Position_LC(&model_, &design_, KEEP_EVERY_RECORD);
        ASSERT_EQ(model_.lc_count, combinations);
        ASSERT_EQ(design_.lc.size(), static_cast<size_t>(combinations));
    }
    const ChordSection &Chords(int index) const { return design_.lc[index].chord; }
    // The standard text of a combination as the print list holds it.
    std::string Text(int index) {
        model_test::Capture out;
        Print_Prepared_LC(&model_, &design_.lc[index], Combination_Findings(&model_, index, &design_.lc[index], 1), out.f, 1);
        return out.text();
    }
    void TearDown() override {
        Free_Position_Design(&design_);
        ModelTest::TearDown();
    }
    PositionDesign design_;
};

bool Designed(const ChordResults &c) { return c.A_s_top >= 0.0 && c.A_s_bottom >= 0.0 && c.a_sb >= 0.0; }

// HT01: double T 115 cm, EN values, C20/25, Heft 399 with the share from the effective
// stiffnesses; the upper chord 17 cm, a T of the flange 95 x 10 over 7 cm of the web 21 wide, bars
// 4.5 cm below the top and 5.0 cm above the opening, N_Ed,o = -220.8 kN; V ×1.16, ×1.17, ×1.20.
// The middle step was refused: the first share the bars gave, 20.7 %, made the left end's moment
// -14.28 kNm, which the chord's concrete carries alone (1.11 times, see
// DesignSectionNM.ChordEndsThatTheirConcreteNearlyCarries) and which the iteration's plane, its top
// bars pushing, did not see; the refused pass ended the share iteration there. Designed, that pass
// gives the upper chord the stiffness of its bars, and the iteration settles where the bars give
// back their share, at 26.1 %, between the 26.3 % and 25.8 % of its neighbours (the lower chord, in
// tension, takes the pair of least steel, 8.47 + 12.13 cm², whose stiffness sets the shares). There
// the upper chord's end moments are -18.1 and +21.0 kNm; by hand at the right end, the flange
// compressed and no top bars: C = 0.8095·95·x·1.333 = 102.53 x kN, C·(6.139 - 0.416 x) + (C -
// 220.8)·(12 - 6.139) = 2101 kNcm gives x = 3.091 cm, C = 316.9 kN, T = 96.1 kN at 3.5·(12 -
// 3.091)/3.091 = 10.1 ‰ (442.3 N/mm²): 2.17 cm² at the bottom. The chord takes 0.85 cm² on top
// (the left end's tension bars, compression bars at the right end) and 2.07 cm² at the bottom: the
// pair of least steel, each end carried by the resistance calculation of chord_resistance.h. The
// bars of the upper chord grow with V over the three steps: 0.81/2.06, 0.85/2.07, 0.98/2.12 cm².
TEST_F(ChordBetweenLoads, TChordDesignedAtEveryStepOfTheShearForce) {
    Design("HT01_01.INP", 3);
    const double shares[] = {0.2625, 0.2613, 0.2581};
    const double top[] = {0.813, 0.854, 0.979}, bottom[] = {2.057, 2.073, 2.122};
    double last_top = 0.0, last_bottom = 0.0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ChordSection &cs = Chords(k);
        const ChordResults &o = cs.upper;
        ASSERT_TRUE(Designed(o));
        ASSERT_TRUE(Designed(cs.lower));
        EXPECT_NEAR(o.N, -220.83, 0.01);
        EXPECT_NEAR(cs.share, shares[k], 0.0005);
        EXPECT_NEAR(o.A_s_top, top[k], 0.005);
        EXPECT_NEAR(o.A_s_bottom, bottom[k], 0.005);
        EXPECT_GE(o.A_s_top, last_top);
        EXPECT_GE(o.A_s_bottom, last_bottom);
        EXPECT_GE(chord_resistance::Chord_End_Factor(cs, true), chord_resistance::kCarries);
        last_top = o.A_s_top;
        last_bottom = o.A_s_bottom;
    }
    EXPECT_NEAR(Chords(1).upper.M_r, 21.01, 0.01);
    EXPECT_LT(Chords(1).upper.A_s_bottom, 2.17);  // the top bars help the right end
}

// HR01: T beam 60 cm, EN values, C25/30, Heft 399 with 55 % of V given to the compression chord,
// N = -967 kN, M = -146 kNm: the upper chord 19 cm, the flange 200 x 11 over 8 cm of the web 25
// wide, bars 5.5 cm below the top and 4.5 cm above the opening, N_Ed,o = -427.9 kN and M_Ed,ol =
// -35.5 kNm, the web compressed; its concrete alone carries 0.82 of that. Refused (the iteration
// held its top bars at their yield strain, where they had to push); by hand on the plane +3.62/-3.5
// ‰ the concrete gives -405.38 kN and -31.64 kNm, 0.73 cm² of top bars at +1.56 ‰ +22.76 kN and
// -0.18 kNm, 1.25 cm² of bottom bars at -1.81 ‰ -45.23 kN and -3.71 kNm: the loads. The right end
// (+27.3 kNm) needs 0.41 cm² in each face.
TEST_F(ChordBetweenLoads, ChordEndWhoseTopBarsStayBelowTheirYieldStrainIsDesigned) {
    Design("HR01_01.INP", 1);
    const ChordResults &o = Chords(0).upper;
    ASSERT_TRUE(Designed(o));
    ASSERT_TRUE(Designed(Chords(0).lower));
    EXPECT_NEAR(o.N, -427.86, 0.01);
    EXPECT_NEAR(o.M_l, -35.53, 0.01);
    EXPECT_NEAR(o.A_s_top, 0.73, 0.005);
    EXPECT_NEAR(o.A_s_bottom, 1.25, 0.005);
}

// PL05: slab strip 51 cm, EN values, C35/45 (f_cd = 23.33 N/mm²), Heft 599, N = -4372 kN, M = 30
// kNm, V = 27 kN, no bars; upper chord 16 cm, lower chord 8 cm, opening 55 cm, the zero point in
// its middle. By hand the concrete's ultimate plane along the loads passes -2.0 ‰ at 3/7 of the
// depth with -2.6549 ‰ at the top and -1.1268 ‰ at the bottom and carries 2.6230 times the loads.
// The upper chord lies wholly beyond -2.0 ‰ (its lower face at -2.175 ‰): at f_cd over its whole
// depth, 16·100·2.333/2.6230 = 1423.3 kN with no moment about its centroid. The lower chord gets
// 609.8 kN and, from its parabola, 0.43 kNm. The plane of the search, 0.0004 off the direction of
// the loads, left a rest of about 1 kNm that the chords shared: 0.7 kNm in both, end moments of
// -5.9 and +7.3 kNm. Now the end moments are those of the chord's shear alone, V_o·l_A/2 =
// 24.0·0.275 = 6.60 kNm, and the list prints the chord moment 0.0 kNm.
TEST_F(ChordBetweenLoads, UpperChordAtFcdThroughoutHasNoMoment) {
    Design("PL05_01.INP", 1);
    const ChordSection &cs = Chords(0);
    ASSERT_TRUE(cs.stresses_read);
    EXPECT_NEAR(cs.eps_top, -2.6549, 0.0001);
    EXPECT_NEAR(cs.eps_bottom, -1.1268, 0.0001);
    EXPECT_NEAR(cs.plane_factor, 2.6230, 0.0001);
    EXPECT_NEAR(cs.stresses.N_o, -1423.28, 0.01);
    EXPECT_NEAR(cs.stresses.M_o, 0.0, 1e-6);
    EXPECT_NEAR(cs.stresses.N_u, -609.83, 0.01);
    EXPECT_NEAR(cs.stresses.M_u, 0.43, 0.005);
    const ChordResults &o = cs.upper;
    EXPECT_NEAR(o.V, 24.0, 0.05);
    EXPECT_NEAR(o.M_l, -o.V * 0.275, 1e-6);
    EXPECT_NEAR(o.M_r, o.V * 0.275, 1e-6);
    EXPECT_NEAR(o.M_l, -6.6, 0.3);
    EXPECT_NEAR(o.M_r, 6.6, 0.3);
    const std::string text = Text(0);
    EXPECT_NE(text.find("Aus den Spannungen im Obergurt: N = -1423.3 kN, Gurtmoment um den Gurtschwerpunkt 0.0 kNm\n"),
              std::string::npos)
        << model_test::Shown(text);
}

// A chord force or end moment that rounds to zero at the list's one decimal prints "0.0", without
// the sign of the value it rounds from (a chord the section's forces leave all but unloaded: the
// lower chord of KS02 read "N_Ed,u = -0.0 kN"); a value of -0.06 keeps its sign as "-0.1". The
// findings of PL05's combination with the lower chord's forces set to such values, printed as the
// standard text prints them.
TEST_F(ChordBetweenLoads, ChordForcesThatRoundToZeroPrintWithoutSign) {
    Design("PL05_01.INP", 1);
    CombinationFindings k = Combination_Findings(&model_, 0, &design_.lc[0], 1);
    ChordFindings &u = k.chord[CHORD_LOWER];
    struct Case {
        double N, V, M_l, M_r, N_stresses, M_stresses;
        const char *forces, *stresses;
    } cases[] = {
        {-0.04, -0.049, -0.03, -0.0, -0.02, -0.04,
         "N\xCE\\Ed,u\xCEr = 0.0 kN, V\xCE\\Ed,u\xCEr = 0.0 kN, M\xCE\\Ed,ul\xCEr = 0.0 kNm, M\xCE\\Ed,ur\xCEr = 0.0 kNm\n",
         "N = 0.0 kN, Gurtmoment um den Gurtschwerpunkt 0.0 kNm\n"},
        {-0.06, 0.04, -0.06, 0.05, -0.06, -0.06,
         "N\xCE\\Ed,u\xCEr = -0.1 kN, V\xCE\\Ed,u\xCEr = 0.0 kN, M\xCE\\Ed,ul\xCEr = -0.1 kNm, M\xCE\\Ed,ur\xCEr = 0.1 kNm\n",
         "N = -0.1 kN, Gurtmoment um den Gurtschwerpunkt -0.1 kNm\n"},
    };
    for (const Case &c : cases) {
        u.N = c.N, u.V = c.V, u.M_l = c.M_l, u.M_r = c.M_r;
        u.one_moment = false;
        u.stresses_shown = true;
        u.N_stresses = c.N_stresses, u.M_stresses = c.M_stresses;
        model_test::Capture out;
        Print_Prepared_LC(&model_, &design_.lc[0], k, out.f, 1);
        const std::string text = out.text();
        EXPECT_NE(text.find(c.forces), std::string::npos) << model_test::Shown(text);
        EXPECT_NE(text.find(std::string("Aus den Spannungen im Untergurt: ") + c.stresses), std::string::npos)
            << model_test::Shown(text);
    }
}

}  // namespace
