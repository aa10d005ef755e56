// Position model: clearing, the defaults of a new position with their material values, the result
// array, and the mappings of the model's class lists to the grade tables.
#include <gtest/gtest.h>

#include <cmath>

#include "beton_ec2/aussparung/model.h"
#include "itools/tracked_alloc.h"
#include "model_fixture.h"

using namespace model_test;

namespace {

class Model : public ModelTest {};

TEST_F(Model, ClearedModel) {
    Set_Model_Defaults(&model_);
    Clear_Model(&model_);  // clearing a loaded model releases its arrays first (sanitizer build)
    EXPECT_EQ(model_.design_code, 4);
    EXPECT_EQ(model_.h, 0.0);
    EXPECT_EQ(model_.b, 0.0);
    EXPECT_EQ(model_.concrete_law, 0);
    ASSERT_EQ(model_.lc_count, 1);
    EXPECT_STREQ(model_.lc[0].name, " ");
    EXPECT_EQ(model_.lc[0].M, 0.0);
    EXPECT_NE(model_.results, nullptr);
    EXPECT_EQ(model_.governing_lc, -1);
    EXPECT_EQ(model_.print.results_mode, PRINT_RESULTS_TABLE);
    EXPECT_EQ(model_.print.intermediate_results, 1);
}

// A new position: a T beam 80/30 of C30/37 with B500A, the values of the grade tables derived.
TEST_F(Model, DefaultsOfANewPosition) {
    Set_Model_Defaults(&model_);
    const OpeningModel &m = model_;
    EXPECT_EQ(m.section_type, SECTION_T_BEAM);
    EXPECT_EQ(m.concrete_law, 1);
    EXPECT_EQ(m.print.intermediate_results, 0);
    // C30/37 (EN 1992-1-1 Table 3.1).
    EXPECT_DOUBLE_EQ(m.fck, 30.0);
    EXPECT_DOUBLE_EQ(m.fcm, 38.0);
    EXPECT_NEAR(m.fctm, 0.30 * std::pow(30.0, 2.0 / 3.0), 1e-9);
    EXPECT_NEAR(m.Ecm, 22000.0 * std::pow(3.8, 0.3), 1e-6);
    EXPECT_NEAR(m.eps_c1, -0.7 * std::pow(38.0, 0.31), 1e-9);
    EXPECT_DOUBLE_EQ(m.eps_cu1, -3.5);
    EXPECT_DOUBLE_EQ(m.eps_c2, -2.0);
    EXPECT_DOUBLE_EQ(m.eps_cu2, -3.5);
    EXPECT_DOUBLE_EQ(m.n, 2.0);
    EXPECT_DOUBLE_EQ(m.eps_c3, -1.75);
    EXPECT_DOUBLE_EQ(m.density, 2200.0);
    EXPECT_EQ(m.lightweight, 0);
    // B500A for both layers.
    for (double fyk : {m.fyk_top, m.fyk_bottom}) EXPECT_DOUBLE_EQ(fyk, 500.0);
    for (double ftk : {m.ftk_top, m.ftk_bottom}) EXPECT_DOUBLE_EQ(ftk, 525.0);
    for (double eps : {m.eps_ud_top, m.eps_ud_bottom}) EXPECT_DOUBLE_EQ(eps, 25.0);
    for (double Es : {m.Es_top, m.Es_bottom}) EXPECT_DOUBLE_EQ(Es, 200000.0);
    // Factors of the German annex, fundamental combination; f_cd = 0.85 · 30 / 1.5.
    EXPECT_EQ(m.safety.kind, SAFETY_FACTORS_ANNEX);
    EXPECT_DOUBLE_EQ(m.safety.gamma_c, 1.5);
    EXPECT_DOUBLE_EQ(m.safety.gamma_s, 1.15);
    EXPECT_DOUBLE_EQ(m.fcd, 17.0);
    // Gross T section: 120·20 + 30·60 = 4200 cm², centroid (2400·10 + 1800·50)/4200 below the top.
    EXPECT_NEAR(m.A_c, 4200.0, 1e-9);
    EXPECT_NEAR(m.z_s, 114000.0 / 4200.0, 1e-9);
    EXPECT_NEAR(m.y_s, 0.0, 1e-12);
    EXPECT_NEAR(m.h_A, 20.0, 1e-12);
    EXPECT_EQ(m.lc_count, 1);
}

TEST_F(Model, ResultsFollowTheCombinations) {
    Set_Model_Defaults(&model_);
    Alloc_Load_Combinations(&model_, 250);
    model_.envelope[ENV_RHO] = 0.02;
    model_.design_error = model_.chosen_error = model_.durability_warning = 1;
    model_.governing_lc = 7;
    Alloc_Results(&model_);
    ASSERT_NE(model_.results, nullptr);
    for (int i = 0; i < 250; ++i) {
        const OpeningResult &r = model_.results[i];
        EXPECT_EQ(r.N, 0.0);
        EXPECT_EQ(r.share, 0.0);
    }
    for (double v : model_.envelope) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(model_.design_error, 0);
    EXPECT_EQ(model_.chosen_error, 0);
    EXPECT_EQ(model_.durability_warning, 0);
    EXPECT_EQ(model_.governing_lc, -1);
    for (int count : {0, -3}) {
        Alloc_Load_Combinations(&model_, count);
        ASSERT_EQ(model_.lc_count, 1);
        EXPECT_STREQ(model_.lc[0].name, " ");
    }
}

// The model cannot do without its combinations and results: no memory for them ends the run with
// status 0 instead of going on with a null array.
TEST_F(Model, NoMemoryForTheArraysEndsTheRun) {
    for (int step : {0, 1}) {
        EXPECT_EXIT(
            {
                Tracked_Fail_After(step, -1);
                Alloc_Load_Combinations(&model_, 5000);
                Alloc_Results(&model_);
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "")
            << "failing request " << step;
    }
}

TEST_F(Model, ClassListsToGradeTables) {
    struct Case {
        int model_class;
        double density;
        int grade, lightweight;
    } concrete[] = {
        {0, 2200, 0, 0},     {9, 2200, 9, 0},    {19, 2200, 19, 0},  // DIN and C grades
        {20, 1800, 5, 1},    {32, 1800, 17, 1},                       // LC12/13 .. LC80/88
        {33, 2200, 30, 0},   {33, 2000.0, 30, 1}, {33, 2000.001, 30, 0},  // "frei"
    };
    for (const Case &c : concrete) {
        int lw = -1;
        EXPECT_EQ(Concrete_Class_Table_Index(c.model_class, &lw, c.density), c.grade) << c.model_class;
        EXPECT_EQ(lw, c.lightweight) << c.model_class << " " << c.density;
    }
    EXPECT_EQ(Concrete_Class_Table_Index(25, nullptr, 2200), 10);
    EXPECT_EQ(Steel_Class_Table_Index(3), 3);
    EXPECT_EQ(Steel_Class_Table_Index(10), 10);
    EXPECT_EQ(Steel_Class_Table_Index(11), 13);

    double a[3] = {1, 2, 3}, b[3] = {7, 8, 9};
    Copy_Real_Triple(a, b);
    EXPECT_EQ(b[2], 3.0);
    Copy_Real_Triple(nullptr, b);
    EXPECT_EQ(b[0], 0.0);
    Clear_Real_Triple(a);
    EXPECT_EQ(a[1], 0.0);
    Clear_Real_Triple(nullptr);
    Copy_Real_Triple(nullptr, nullptr);
}

}  // namespace
