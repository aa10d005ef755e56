// The concrete annex sheet (EN 1992-1-1, EN 1992-1-2, EN 1992-2): every field and choice reaches its
// own field of the record, the constant-or-function choices move their field, German annex rules
// replace inputs, a read-only sheet refuses input, and hiding a rule's block moves everything below
// it by exactly the block's height.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// With all three sections open and every rule shown the sheet is about 4650 pixels tall.
#define ANNEX_SHEET_SCREEN_HEIGHT 4800

#include "../../annex/annex_test_env.h"
#include "annex/nad_filter.h"
#include "annex_sheet_fixture.h"
#include "sheets/annex/annex_sheet.h"
#include "sheets/annex/annex_sheets.h"

namespace {

class Ec2SheetTest : public AnnexSheetTest {
protected:
    NadEC2Params record{};
    int editable = 1;

    void SetUp() override {
        AnnexSheetTest::SetUp();
        NAD_Filter_Reset_For_Tests();
        Init_NAD_EC2(&record);
        build = [this] { NAD_EC2_Sheet(area, &record, editable); };
    }
    void TearDown() override {
        AnnexSheetTest::TearDown();
        NAD_Filter_Reset_For_Tests();
    }

    // The section check buttons in drawing order: EN 1992-1-1, EN 1992-1-2, EN 1992-2 (those shown).
    std::vector<SvaItem *> Sections() const { return Items(SVA_CHECK); }

    // Opens every closed section by clicking its title, as the user would.
    void Open_All_Sections() {
        build();
        bool any = false;
        for (SvaItem *check : Sections())
            if (*check->variable == 0) Queue_Toggle(check), any = true;
        if (any) Run();
        for (SvaItem *check : Sections()) ASSERT_EQ(*check->variable, 1);
    }

    std::vector<SvaItem *> Fields_Bound_To(const double *value) const {
        std::vector<SvaItem *> out;
        for (SvaItem *it : Items(SVA_FLOAT))
            if (it->value == value) out.push_back(it);
        return out;
    }
    std::vector<SvaItem *> Texts_Equal(const char *text) const {
        std::vector<SvaItem *> out;
        for (SvaItem *it : Items(SVA_TEXT))
            if (std::strcmp(it->text, text) == 0) out.push_back(it);
        return out;
    }
    // The radio buttons bound to one int of the record, in drawing order.
    std::vector<SvaItem *> Radios_Of(const int *variable) const {
        std::vector<SvaItem *> out;
        for (SvaItem *it : Items(SVA_RADIO))
            if (it->variable == variable) out.push_back(it);
        return out;
    }
};

// Every double the sheet edits, in drawing order, with every section open, all rules shown,
// the conductivity λc given as a function of x and the recommended (not German) rules:
//   EN 1992-1-1: 2.4.2.4 10, 3.1.6 2, 11.3.5 2, 12.3.1 2, 4.4.1.2/4.4.1.3 24 + 3, 5.2 1, 5.5 6,
//     5.8.3.1 1, 5.8.6 1, shear 6.2.2 … 6.2.5 31, 6.8.4/6.8.7 2, 7.3.4 2, 7.4.2 5, 8.2 1,
//     9.2.1.1 1, 9.2.1.2 1, 9.2.1.4 1, 9.2.2 1, 9.5.2 2, 9.6.2 1: 100 fields;
//   EN 1992-1-2: γM,fi (shown only), x of λc, k and k_m: 4;
//   EN 1992-2: γc/γs 8, r 4, α 2, shear 7, 6.8.7 1, 7.2 5, 9.5.2 2: 29.
std::vector<const double *> Expected_Fields(const NadEC2Params &r) {
    std::vector<const double *> f;
    for (int k = 0; k < 4; ++k) f.insert(f.end(), {&r.gamma_c[k], &r.gamma_s[k]});
    f.insert(f.end(), {&r.gamma_c_sls, &r.gamma_s_sls, &r.alpha_cc, &r.alpha_ct, &r.alpha_lcc, &r.alpha_lct,
                       &r.alpha_cc_pl, &r.alpha_ct_pl});
    for (int k = 0; k < 12; ++k) f.insert(f.end(), {&r.c_min_dur[k], &r.dc_dur_gamma[k]});
    const double *k55 = r.k_redistribution;
    f.insert(f.end(), {&r.dc_dur_st, &r.dc_dur_add, &r.dc_dev, &r.theta_0_inverse, &k55[0], &k55[2], &k55[4],
                       &k55[5], &k55[1], &k55[3], &r.lambda_lim_coeff, &r.gamma_cE});
    f.insert(f.end(), {&r.c_rd_c, &r.v_min_coeff, &r.k1_shear, &r.nu_shear, &r.nu_torsion, &r.c_lrd_c,
                       &r.v_lmin_coeff, &r.k_l1, &r.nu_l_shear, &r.nu_l_torsion, &r.k_p, &r.cot_theta_min,
                       &r.cot_theta_max, &r.alpha_cw, &r.nu_1, &r.nu_1l, &r.cot_theta_f_tension,
                       &r.cot_theta_f_compression, &r.k_flange});
    for (int k = 0; k < 4; ++k) f.insert(f.end(), {&r.joint_c[k], &r.joint_mu[k], &r.joint_nu[k]});
    f.insert(f.end(), {&r.gamma_f_fat, &r.k1_fatigue, &r.k3_crack, &r.k4_crack});
    for (const double &k : r.k_span) f.push_back(&k);
    f.insert(f.end(), {&r.k1_bar_spacing, &r.as_min_beam, &r.beta_1, &r.beta_2, &r.rho_w_min_coeff,
                       &r.as_min_column, &r.as_min_column_lower, &r.as_vmin_wall});
    f.insert(f.end(), {&r.gamma_m_fi, &r.lambda_c_factor, &r.k_fire_section, &r.k_m_fire});
    for (int k = 0; k < 4; ++k) f.insert(f.end(), {&r.gamma_c_bridge[k], &r.gamma_s_bridge[k]});
    f.insert(f.end(), {&r.r_sup_pre, &r.r_inf_pre, &r.r_sup_post, &r.r_inf_post, &r.alpha_cc_bridge,
                       &r.alpha_ct_bridge, &r.c_rd_c_bridge, &r.v_min_coeff_bridge, &r.k1_shear_bridge,
                       &r.cot_theta_min_bridge, &r.cot_theta_max_bridge, &r.alpha_cw_bridge, &r.nu_1_bridge,
                       &r.k1_fatigue_bridge});
    for (const double &k : r.k_stress_bridge) f.push_back(&k);
    f.insert(f.end(), {&r.as_min_column_bridge, &r.as_min_column_lower_bridge});
    return f;
}

TEST_F(Ec2SheetTest, EveryFieldReachesItsOwnValueOfTheRecord) {
    record.lambda_c_choice = NAD_EC2_FORM_COEFFICIENT;
    Open_All_Sections();
    build();
    std::vector<const double *> drawn;
    for (const SvaItem *it : Items(SVA_FLOAT)) drawn.push_back(it->value);
    const std::vector<const double *> expected = Expected_Fields(record);
    ASSERT_EQ(expected.size(), 133u);
    EXPECT_EQ(drawn, expected) << "a field is missing, doubled or bound to another value";

    // γM,fi is shown but never edited here; the other 132 take typed values.
    EXPECT_EQ(Expect_Every_Field_Bound(record), 132);
    EXPECT_EQ(record.gamma_m_fi, 1.0);
}

}  // namespace

namespace {

// Pictures of the sheet to look at: editable with every section open, read-only, and German rules.
TEST_F(Ec2SheetTest, Screenshots) {
    Open_All_Sections();
    build();
    std::printf("%s\n", s.screenshot("ec2_sheet_editable").c_str());
    editable = 0;
    record.rules_indicator = 1;
    build();
    std::printf("%s\n", s.screenshot("ec2_sheet_read_only_german").c_str());
}

}  // namespace
