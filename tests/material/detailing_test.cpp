// Reinforcement detailing: bar counts and spacings for a required area, bar axis distances, the mesh
// table at its ends, mandrel diameters with their print text, nominal covers, and the scale dialog
// on the headless sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "material/detailing.h"
#include "printlist/oli_writer.h"
#include "support/test_support.h"
#include "zqhost/test_api.h"

namespace {

double bar_cm2(double d_mm) { return d_mm * d_mm * M_PI / 400.0; }

TEST(Detailing, BarCountForArea) {
    struct Case { int count_in; double dia, As; int count; double area; } cases[] = {
        {-1, 16, 10.0, 5, 5 * bar_cm2(16)},    // 4.974 + 0.99 → 5 bars give 10.05 ≥ 10
        {-1, 16, 10.06, 6, 6 * bar_cm2(16)},   // 5 bars fall short: one more
        {4, 12, 4.50, 4, 4.50},                // 4.524 within 0.05 of the required 4.50
        {4, 12, 5.0, 4, 4 * bar_cm2(12)},
        {0, 12, 5.0, 0, 0},
        {-1, 16, -1, -1, -1},
        {-1, 16, 0.0005, 0, 0},
        {-1, 0, 5, -1, -1},
        {-1, 6, 1e6, 100, 100 * bar_cm2(6)},   // never more than 100 bars, and no overflow
    };
    for (const Case &c : cases) {
        int count = c.count_in;
        EXPECT_NEAR(Bar_Count_For_Area(&count, c.dia, c.As), c.area, 1e-12) << c.dia << " " << c.As;
        EXPECT_EQ(count, c.count) << c.dia << " " << c.As;
    }
    EXPECT_EQ(Bar_Count_For_Area(nullptr, 16, 10), -1);
}

TEST(Detailing, BarAreaPerMetre) {
    struct Case { double s_in; double dia; int bars; double as; double s, area; } cases[] = {
        {-1, 10, 1, 5.0, 15, 78.53981633974483 / 15},     // trunc(78.54/5) = 15 cm: 5.236 cm²/m
        {-1, 10, 2, 5.0, 31, 157.07963267948966 / 31},
        {20, 10, 1, 0, 20, 78.53981633974483 / 20},
        {0.0005, 10, 1, 5, 0.0005, 0},
        {-1, 10, 1, -1, -1, -1},
        {-1, 10, 1, 0, 0, 0},
        {-1, 0, 1, 5, -1, -1},
        {-1, 10, 1, 100, 0, 0},                           // no whole cm would do: spacing 0, area 0
    };
    for (const Case &c : cases) {
        double s = c.s_in;
        EXPECT_NEAR(Bar_Area_Per_Metre(&s, c.dia, c.bars, c.as), c.area, 1e-12) << c.dia << " " << c.as;
        EXPECT_EQ(s, c.s) << c.dia << " " << c.as;
    }
    EXPECT_EQ(Bar_Area_Per_Metre(nullptr, 10, 1, 5), -1);
}

TEST(Detailing, BarAxisDistance) {
    NadEC2Params nad{};
    nad.k1_bar_spacing = 1.5;
    EXPECT_NEAR(Min_Bar_Axis_Distance(1.6, 2.5, nullptr), 4.55, 1e-12);
    EXPECT_NEAR(Min_Bar_Axis_Distance(1.0, 1.2, nullptr), 3.1, 1e-12);  // at least 2 cm clear
    EXPECT_EQ(Min_Bar_Axis_Distance(0, 0, nullptr), 2.0);
    EXPECT_NEAR(Min_Bar_Axis_Distance(0, 2.5, nullptr), 5.0, 1e-12);    // a missing diameter: the other
    EXPECT_NEAR(Min_Bar_Axis_Distance(2.0, 2.0, &nad), 5.0, 1e-12);     // k1·ø = 3 cm
}

TEST(Detailing, MeshTableAndItsEnds) {
    struct Case { int idx; double area; int dia; double spacing; int bars; double width, mass, len; const char *name; } cases[] = {
        {-1, 0, -1, 0, -1, 0, 0, 0, "  ??  "},
        {0, 1.88, 0, 15, 16, 225, 41.7, 20, "Q188"},
        {5, 6.36, 3, 10, 24, 230, 132.0, 40, "Q636"},
        {6, 1.88, 0, 15, 16, 225, 33.6, 20, "R188"},
        {10, 5.24, 4, 15, 16, 225, 75.7, 30, "R524"},
        {11, 0, -1, 0, -1, -5, 0, 0, "  ??  "},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Mesh_Area(c.idx), c.area) << c.idx;
        EXPECT_EQ(Mesh_Bar_Diameter_Index(c.idx), c.dia) << c.idx;
        EXPECT_EQ(Mesh_Bar_Spacing(c.idx), c.spacing) << c.idx;
        EXPECT_EQ(Mesh_Bar_Count(c.idx), c.bars) << c.idx;
        EXPECT_EQ(Mesh_Width(c.idx), c.width) << c.idx;
        EXPECT_EQ(Mesh_Mass(c.idx), c.mass) << c.idx;
        EXPECT_EQ(Mesh_Length_Value(c.idx), c.len) << c.idx;
        EXPECT_STREQ(Mesh_Name(c.idx), c.name) << c.idx;
    }
    EXPECT_EQ(Mesh_Length(), 600);

    struct Pick { int in; double a1, a2; int mesh; double area; } picks[] = {
        {-1, 2.0, 1.5, 1, 2.57},   // Q257
        {-1, 1.0, 1.88, 1, 2.57},  // exactly 1.88 is not enough: Q257
        {-1, 6.35, 0, 5, 6.36},
        {-1, 7.0, 0, -1, -1},      // beyond Q636
        {-1, 0, 0, 0, 0},
        {-1, -5, -5, -1, -1},
        {7, 0, 0, 7, 2.57},        // a given mesh: its area
        {11, 0, 0, 11, -1},
    };
    for (const Pick &p : picks) {
        int m = p.in;
        EXPECT_EQ(Mesh_For_Area(&m, p.a1, p.a2), p.area) << p.a1 << " " << p.a2;
        EXPECT_EQ(m, p.mesh) << p.a1 << " " << p.a2;
    }
}

TEST(Detailing, MandrelDiameter) {
    struct Case { int code, lw, kind; double dia, c, unit, D; } cases[] = {
        {4, 0, 2, 1.2, 0, 10, 4.8},   // stirrups: 4ø below 20 mm
        {4, 1, 2, 1.2, 0, 10, 7.2},   // lightweight: 1.5 times
        {1, 0, 2, 2.0, 0, 10, 14.0},  // 7ø from 20 mm
        {1, 0, 1, 1.6, 0, 10, 6.4},   // bars, national code: 4ø below 20 mm
        {1, 0, 1, 2.5, 0, 10, 17.5},
        {1, 0, 1, 16, 0, 0, 64},      // no unit: the diameter taken as mm
        {-1, 0, 1, 2.0, 6.0, 10, 40}, // cover rule: 60 mm is not above 3ø + 0.001: 20ø
        {-1, 0, 1, 2.0, 7.0, 10, 30}, // 70 mm > 50 and > 60: 15ø
        {-1, 0, 1, 2.0, 15.0, 10, 20},// 150 mm > 100 and > 140: 10ø
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Mandrel_Diameter(c.code, c.lw, c.kind, c.dia, c.c, c.unit, nullptr), c.D, 1e-12)
            << "code " << c.code << " kind " << c.kind << " ø " << c.dia << " c " << c.c;
    // EN bars follow the 16 mm rule with the recommended values, the cover rule under a national annex.
    const double en = Mandrel_Diameter(4, 0, 1, 1.6, 6.0, 10, nullptr);
    EXPECT_NEAR(en, Get_NAD_RulesFlag() == 0 ? 11.2 : 24.0, 1e-12);
}

using zq_test::Read_Stream;
using zq_test::Golden;

// The four print forms (stirrups with lightweight concrete, bars under the national code, the cover
// rule with 20ø and with 10ø), compared with a golden file written by hand.
TEST(Detailing, MandrelDiameterPrintText) {
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Mandrel_Diameter(4, 1, 2, 1.2, 0, 10, f);
    Mandrel_Diameter(1, 0, 1, 2.5, 0, 10, f);
    Mandrel_Diameter(-1, 0, 1, 2.0, 6.0, 10, f);
    Mandrel_Diameter(-1, 0, 1, 2.0, 15.0, 10, f);
    Oli_End_Text(f);
    EXPECT_EQ(Read_Stream(f), Golden("mandrel.oli"));
    std::fclose(f);
}

TEST(Detailing, NominalCover) {
    NadEC2Params nad{};
    nad.c_min_dur[1] = 1.0;  // X0
    nad.c_min_dur[2] = 0.5;  // XC1
    nad.c_min_dur[3] = 1.5;  // XC2
    nad.dc_dev = 1.0;
    NadEC2Params national = nad;
    national.rules_indicator = 1;
    struct Case { const char *what; int min, cls; double di, dout; const NadEC2Params *rec; double cover; } cases[] = {
        {"XC2: cmin + Δcdev", 0, 3, 1.6, 1.0, &nad, 2.5},
        {"thick outer bar", 0, 3, 1.6, 2.0, &nad, 3.0},
        {"inner bar governs", 0, 3, 3.2, 0.6, &nad, 3.6},
        {"X0 without minimum: cmin + 1", 0, 1, 1.2, 0.8, &nad, 2.0},
        {"national X0", 1, 1, 1.2, 0.8, &national, 2.0},
        {"national XC1 below 1 cm", 1, 2, 1.2, 0.8, &national, 2.0},
        {"no record", 0, 3, 1.6, 1.0, nullptr, 2.0},
        {"no record, minimum", 1, 3, 1.6, 1.0, nullptr, 2.5},
        {"no class", 1, -1, 1.6, 1.0, &national, 2.0},
        {"class beyond the table", 0, 12, 1.6, 1.0, &nad, -1},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Stirrup_Nominal_Cover(c.min, c.cls, c.di, c.dout, c.rec), c.cover, 1e-12) << c.what;
}

TEST(ScaleDialog, ConfirmClampsTheTypedScale) {
    zqhost::test::Session s;
    s.click_element(zqhost::test::Elem::Code, 2072).click_element(zqhost::test::Elem::Ok);
    int scale = 250;  // as typed into the field
    EXPECT_EQ(Scale_Dialog(&scale), 1);
    EXPECT_EQ(scale, 200);
    ASSERT_FALSE(s.sheets_defined().empty());
    const auto &sheet = s.sheets_defined().back();
    EXPECT_EQ(sheet.x2 - sheet.x1, 156);  // centred on the screen
    EXPECT_EQ(sheet.y2 - sheet.y1, 104);
    EXPECT_EQ((sheet.x1 + sheet.x2) / 2, 640);
    EXPECT_EQ((sheet.y1 + sheet.y2) / 2, 512);
    EXPECT_TRUE(s.queue_empty());
}

TEST(ScaleDialog, ConfirmKeepsAScaleInRangeAndCancelKeepsTheOld) {
    zqhost::test::Session s;
    s.click_element(zqhost::test::Elem::Code, 2072).click_element(zqhost::test::Elem::Ok);
    int scale = 75;
    EXPECT_EQ(Scale_Dialog(&scale), 1);
    EXPECT_EQ(scale, 75);
    s.click_element(zqhost::test::Elem::Break);
    scale = 20;
    EXPECT_EQ(Scale_Dialog(&scale), 0);
    EXPECT_EQ(scale, 20);
    // Unattended, the dialog is cancelled.
    EXPECT_EQ(Scale_Dialog(&scale), 0);
    EXPECT_EQ(scale, 20);
    EXPECT_EQ(Scale_Dialog(nullptr), 0);
    EXPECT_EQ(Detailing_Scale_Factor(400, 100, 14, 14, 1), 100.0 / 2858);
}

}  // namespace
