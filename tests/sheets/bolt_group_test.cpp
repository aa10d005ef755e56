// Bolt groups: shear and torsion shared over the bolts (worked by hand), the derivation in the print
// list, the moment a group without lever arm cannot take, and the steel factor ε.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/verdict.h"
#include "sheets/bolt_group.h"
#include "support/test_support.h"

namespace {

using zq_test::Capture;

class BoltGroup : public ::testing::Test {
protected:
    void SetUp() override {
        Oli_Reset_Writer_For_Tests();
        Oli_Reset_Text_Writer_For_Tests();
        OliLinePrefix = "";
    }
    // Four bolts at (±50, ±50) mm: I_p = 4·(50² + 50²) = 20000 mm² = 200 cm².
    const double y4[4] = {-50, 50, 50, -50};
    const double z4[4] = {-50, -50, 50, 50};
};

}  // namespace

TEST_F(BoltGroup, CentroidAndSecondMoments) {
    double ys, zs, sw, szz, syy, ip;
    // Weights 1 and 3 at y = 0 and 100: y_s = 300/4 = 75; Σw(y − 75)² = 75² + 3·25² = 7500.
    const double y[2] = {0, 100}, z[2] = {10, 10}, w[2] = {1, 3};
    Bolt_Group_Centroid(2, y, z, w, &ys, &zs, &sw, &szz, &syy, &ip, 0, 0, 0);
    EXPECT_DOUBLE_EQ(ys, 75.0);
    EXPECT_DOUBLE_EQ(zs, 10.0);
    EXPECT_DOUBLE_EQ(sw, 4.0);
    EXPECT_DOUBLE_EQ(syy, 7500.0);
    EXPECT_DOUBLE_EQ(szz, 0.0);
    // About the origin: Σw y² = 3·10000 = 30000, Σw z² = 4·100 = 400.
    Bolt_Group_Centroid(2, y, z, w, nullptr, nullptr, nullptr, &szz, &syy, &ip, 1, 0, 0);
    EXPECT_DOUBLE_EQ(ip, 30400.0);
    // About (100, 0): Σw (y − 100)² = 10000, Σw z² = 400.
    Bolt_Group_Centroid(2, y, z, w, nullptr, nullptr, nullptr, &szz, &syy, &ip, 2, 100, 0);
    EXPECT_DOUBLE_EQ(syy, 10000.0);
    Bolt_Group_Centroid(0, y, z, w, &ys, &zs, &sw, &szz, &syy, &ip, 0, 0, 0);
    EXPECT_EQ(ys + zs + sw + szz + syy + ip, 0.0);
}

// Square group by hand:
//   V_z = 100 kN at the centroid: 25 kN each; the first of equal bolts is named.
//   M_x = 10 kNm alone: T_y = −M·z/I_p, T_z = M·y/I_p = ±1e7·50/20000 = ±25 kN; T = 25·√2 = 35.36 kN.
//   The same moment as V_z = 100 kN at y_F = 100 (M' = V_z·(y_F − y_s) = 1e7 Nmm): bolts at y = 50
//   carry T_z = 25 + 25 = 50 kN and T_y = ∓25 kN: T = √(50² + 25²) = 55.90 kN; bolt 1 at (−50, −50)
//   carries T_z = 25 − 25 = 0 and T_y = +25 kN.
TEST_F(BoltGroup, SquareGroupUnderShearAndTorsion) {
    Capture out;
    EXPECT_NEAR(Print_Bolt_Group_Forces(4, y4, z4, nullptr, 0, 100000, 0, 0, 0, -1, 0, nullptr, nullptr, nullptr,
                                        out.f, 0),
                25000.0, 1e-9);
    EXPECT_NE(out.text().find("Maximale Beanspruchung  max T\xCE\\i\xCEr = T\xCE\\1\xCEr = 25.00 kN  bei 4 Schrauben\n"),
              std::string::npos)
        << out.text();

    EXPECT_NEAR(Print_Bolt_Group_Forces(4, y4, z4, nullptr, 0, 0, 1e7, 0, 0, -1, 0, nullptr, nullptr, nullptr, nullptr,
                                        0),
                25000.0 * std::sqrt(2.0), 1e-6);

    Capture eccentric;
    double R = -1;
    EXPECT_NEAR(Print_Bolt_Group_Forces(4, y4, z4, nullptr, 0, 100000, 0, 100, 0, -1, 0, nullptr, nullptr, &R,
                                        eccentric.f, 1),
                std::sqrt(50000.0 * 50000.0 + 25000.0 * 25000.0), 1e-6);
    EXPECT_EQ(R, 0.0);
    const std::string t = eccentric.text();
    for (const char *line :
         {"Schwerpunktskoordinaten  y\xCE\\s\xCEr' = 0.0 mm,  z\xCE\\s\xCEr' = 0.0 mm\n",
          "Querschnittsfl\x84" "che  A' = n\xCE\\x\xCEr\xCE/.\xCEr" "n\xCE\\z\xCEr = 4,  polares Tr\x84gheitsmoment "
          "I\xCE\\p\xCEr' = \xB2y\xCE\\i\xCEr'\xFD + \xB2z\xCE\\i\xCEr'\xFD = 200.00 cm\xFD\n",
          "Schnittgr\x94\xE1" "en im Schwerpunkt  V\xCE\\y\xCEr' = 0.0 kN,  V\xCE\\z\xCEr' = 100.0 kN,  "
          "M\xCE\\x\xCEr' = 10.00 kNm\n",
          "Beanspruchung  T\xCE\\y,i\xCEr\xCEr = V\xCE\\y\xCEr'/A' - M\xCE\\x\xCEr'/I\xCE\\p\xCEr'\xCE/.\xCEr"
          "z\xCE\\i\xCEr',  T\xCE\\z,i\xCEr\xCEr = V\xCE\\z\xCEr'/A' + M\xCE\\x\xCEr'/I\xCE\\p\xCEr'\xCE/.\xCEr"
          "y\xCE\\i\xCEr',  T\xCE\\i\xCEr\xCEr = (T\xCE\\y,i\xCEr\xFD + T\xCE\\z,i\xCEr\xFD)\xCE/1/2\xCEr\n",
          "Maximale Beanspruchung  max T\xCE\\i\xCEr = T\xCE\\2\xCEr = 55.90 kN  bei 4 Schrauben\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n---\n" << t;

    Capture one;
    double ty = -1, tz = -1;
    EXPECT_NEAR(Print_Bolt_Group_Forces(4, y4, z4, nullptr, 0, 100000, 0, 100, 0, 0, 0, &ty, &tz, nullptr, one.f, 0),
                25000.0, 1e-6);
    EXPECT_NEAR(ty, 25000.0, 1e-9);
    EXPECT_NEAR(tz, 0.0, 1e-9);
    EXPECT_NE(one.text().find("Punkt 1: \xCEty\xCE\\1\xCEr' = -50.0 mm \xCEtz\xCE\\1\xCEr' = -50.0 mm \xCEt"
                              "T\xCE\\y,1\xCEr = 25.00 kN \xCEtT\xCE\\z,1\xCEr = 0.00 kN \xCEtT\xCE\\1\xCEr = 25.00 kN\n"),
              std::string::npos)
        << one.text();
    // A bolt number the group does not have asks for the largest force.
    EXPECT_NEAR(Print_Bolt_Group_Forces(4, y4, z4, nullptr, 0, 100000, 0, 100, 0, 4, 0, &ty, &tz, nullptr, nullptr, 0),
                std::sqrt(50000.0 * 50000.0 + 25000.0 * 25000.0), 1e-6);
}

// Weights 1 and 3 at y = 0 and 100, V_z = 40 kN at the centroid y_s = 75, M_x = 1 kNm, I_p = 7500:
//   bolt 1: 40·1/4 = 10 kN, torsion 1·1e6·(−75)/7500 = −10 kN → 0
//   bolt 2: 40·3/4 = 30 kN, torsion 3·1e6·25/7500 = +10 kN → 40 kN
TEST_F(BoltGroup, WeightedBolts) {
    const double y[2] = {0, 100}, z[2] = {0, 0}, w[2] = {1, 3};
    Capture out;
    EXPECT_NEAR(Print_Bolt_Group_Forces(2, y, z, w, 0, 40000, 1e6, 75, 0, -1, 0, nullptr, nullptr, nullptr, out.f, 1),
                40000.0, 1e-9);
    const std::string t = out.text();
    EXPECT_NE(t.find("T\xCE\\y,i\xCEr\xCEr = f\xCE\\vt,i\xCEr \xCE/.\xCEr (V\xCE\\y\xCEr'/A' - "), std::string::npos) << t;
    EXPECT_NE(t.find("max T\xCE\\i\xCEr = T\xCE\\2\xCEr = 40.00 kN  bei 2 Schrauben"), std::string::npos) << t;
}

// No lever arm: three bolts on the line y = 0 at z = −50, 0, 50, V_y = 30 kN at z_F = 100:
//   M' = V_y·(z_s − z_F) = 30000·(−100) = −3e6 Nmm.
//   mode 1 (Σy'² = 0): each bolt 10 kN, the moment is reported: R = M_x − M' = 3 kNm.
//   mode 0 (I_p = Σz'² = 5000): T_y = 10000 + 3e6·z/5000 → 40 kN at z = 50, no report.
//   one bolt, V_y = 10 kN at z_F = 200: T = 10 kN, R = −V_y·(z_s − z_F) = 2e6.
TEST_F(BoltGroup, BoltsWithoutLeverArmReportTheMoment) {
    const double y[3] = {0, 0, 0}, z[3] = {-50, 0, 50};
    Capture out;
    double R = 0;
    EXPECT_NEAR(Print_Bolt_Group_Forces(3, y, z, nullptr, 30000, 0, 0, 0, 100, -1, 1, nullptr, nullptr, &R, out.f, 0),
                10000.0, 1e-9);
    EXPECT_DOUBLE_EQ(R, 3e6);
    EXPECT_NE(out.text().find("I\xCE\\p\xCEr' = 0: Das Exzentrizit\x84tsmoment M' = 3.00 kNm kann nicht aufgenommen "
                              "werden (n\xCE\\x\xCEr\xCE/.\xCEr" "n\xCE\\z\xCEr < 2)"),
              std::string::npos)
        << out.text();
    EXPECT_NEAR(Print_Bolt_Group_Forces(3, y, z, nullptr, 30000, 0, 0, 0, 100, -1, 0, nullptr, nullptr, &R, nullptr, 0),
                40000.0, 1e-9);
    EXPECT_EQ(R, 0.0);
    const double y1[1] = {0}, z1[1] = {0};
    EXPECT_NEAR(Print_Bolt_Group_Forces(1, y1, z1, nullptr, 10000, 0, 0, 0, 200, -1, 0, nullptr, nullptr, &R, nullptr, 0),
                10000.0, 1e-9);
    EXPECT_DOUBLE_EQ(R, 2e6);
    // Nothing acting: 0 and no print.
    Capture none;
    EXPECT_EQ(Print_Bolt_Group_Forces(3, y, z, nullptr, 0, 0, 0, 0, 0, -1, 0, nullptr, nullptr, &R, none.f, 1), 0.0);
    EXPECT_EQ(none.text(), "");
}

// ε = √(235/fy · E/210000): 355 → √0.66197 = 0.8136; E 200000 → √(0.66197·0.95238) = 0.7940;
// fy 5000 → √0.047 = 0.2168 (the term 235/fy below 0.1 is not shown).
TEST_F(BoltGroup, SteelEpsilonText) {
    struct Case {
        double fy, E, eps;
        const char *text;
    } cases[] = {
        {355, 210000, 0.8136, "\xBE = (235/355)\xCE/0.5\xCEr = 0.814"},
        {235, 0, 1.0, "\xBE = (235/235)\xCE/0.5\xCEr = 1.000"},
        {355, 200000, 0.7940, "\xBE = (235/355\xCE/.\xCEr" "200000/210000)\xCE/0.5\xCEr = 0.794"},
        {5000, 210000, 0.2168, "\xBE = 0.217"},
    };
    for (const Case &c : cases) {
        Oli_Reset_Writer_For_Tests();
        Capture out;
        EXPECT_NEAR(Print_Steel_Epsilon(c.fy, c.E, out.f), c.eps, 5e-5) << c.fy;
        const std::string t = out.text();
        EXPECT_EQ(t.substr(t.find("-1\n ") + 4), c.text) << t;
    }
    Capture none;
    EXPECT_EQ(Print_Steel_Epsilon(0.0, 210000, none.f), 0.0);
    EXPECT_EQ(none.text(), "");
}
