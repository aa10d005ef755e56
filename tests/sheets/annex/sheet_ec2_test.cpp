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

// Every choice of the sheet in drawing order: the int it sets and the values of its buttons.
struct ChoiceGroup {
    const char *what;
    int NadEC2Params::*field;
    std::vector<int> values;
    bool shown_only;  // the choice is made at another row: its buttons here take no input
};

const std::vector<ChoiceGroup> &Choice_Groups() {
    static const std::vector<ChoiceGroup> groups = {
        {"k2 of 5.5", &NadEC2Params::form_k2, {1, 2}, false},
        {"k4 of 5.5", &NadEC2Params::form_k4, {1, 2}, false},
        {"lambda_lim", &NadEC2Params::form_lambda_lim, {1, 2}, false},
        {"nu_min", &NadEC2Params::form_v_min, {1, 2}, false},
        {"nu of shear", &NadEC2Params::form_nu, {1, 2}, false},
        {"nu of torsion", &NadEC2Params::form_nu, {1, 2}, true},
        {"nu_l,min", &NadEC2Params::form_v_lmin, {1, 2}, false},
        {"nu_l of shear", &NadEC2Params::form_nu_l, {1, 2}, false},
        {"nu_l of torsion", &NadEC2Params::form_nu_l, {1, 2}, true},
        {"nu_1", &NadEC2Params::form_nu_1, {1, 2}, false},
        {"nu_1l", &NadEC2Params::form_nu_1l, {1, 2}, false},
        {"As,min of beams", &NadEC2Params::form_as_min_beam, {1, 2}, false},
        {"rho_w,min", &NadEC2Params::form_rho_w_min, {1, 2}, false},
        {"As,min of columns", &NadEC2Params::form_as_min_column, {1, 2}, false},
        {"As,vmin of walls", &NadEC2Params::form_as_vmin_wall, {1, 2}, false},
        {"fire: steel class N, X", &NadEC2Params::steel_class_fire, {0, 1}, false},
        {"fire: lambda_c", &NadEC2Params::lambda_c_choice, {1, 2}, false},
        {"fire: class of high-strength concrete", &NadEC2Params::hsc_class_fire, {1, 2, 3}, false},
        {"bridges: nu_min", &NadEC2Params::form_v_min_bridge, {1, 2}, false},
        {"bridges: nu_1", &NadEC2Params::form_nu_1_bridge, {1, 2}, false},
        {"bridges: As,min of columns", &NadEC2Params::form_as_min_column_bridge, {1, 2}, false},
    };
    return groups;
}

TEST_F(Ec2SheetTest, EveryChoiceButtonStoresItsValueInItsOwnInt) {
    Open_All_Sections();
    build();
    // The buttons in drawing order, group by group.
    const std::vector<SvaItem *> radios = Items(SVA_RADIO);
    std::size_t k = 0;
    for (const ChoiceGroup &g : Choice_Groups()) {
        SCOPED_TRACE(g.what);
        for (int value : g.values) {
            ASSERT_LT(k, radios.size());
            const SvaItem *it = radios[k++];
            EXPECT_EQ(it->variable, &(record.*g.field));
            EXPECT_EQ(it->aux, value);
            EXPECT_EQ(*it->active != 0, !g.shown_only);
        }
    }
    EXPECT_EQ(k, radios.size());

    // First every group's first button, then every group's last one: each int takes the value of
    // the button clicked last in its group. Buttons that only show a choice are clicked as well,
    // after the real ones, and change nothing.
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "last buttons" : "first buttons");
        for (const ChoiceGroup &g : Choice_Groups()) record.*g.field = 7;
        build();
        std::vector<SvaItem *> shown_only;
        std::size_t at = 0;
        for (const ChoiceGroup &g : Choice_Groups()) {
            SvaItem *button = Items(SVA_RADIO)[at + (last ? g.values.size() - 1 : 0)];
            at += g.values.size();
            if (g.shown_only)
                shown_only.push_back(Items(SVA_RADIO)[at - (last ? g.values.size() : 1)]);
            else
                Queue_Toggle(button);
        }
        for (SvaItem *button : shown_only) Queue_Toggle(button);
        Run();
        for (const ChoiceGroup &g : Choice_Groups())
            EXPECT_EQ(record.*g.field, last ? g.values.back() : g.values.front()) << g.what;
    }
}

// Where the number field of a choice stands: beside the first button for a constant, beside the
// second for x; coefficients given times γc and factors of η1 stand further left.
TEST_F(Ec2SheetTest, ConstantOrFunctionPutsTheFieldBesideTheChosenButton) {
    struct Case {
        const char *what;
        int NadEC2Params::*choice;
        double NadEC2Params::*value;  // null: a value inside an array (taken from `element`)
        double *(*element)(NadEC2Params &);
        int x1;               // field of the constant; 0: no field
        const char *format1;
        int x2;               // field of x
        const char *format2;
    };
    const auto k2 = [](NadEC2Params &r) { return &r.k_redistribution[1]; };
    const auto k4 = [](NadEC2Params &r) { return &r.k_redistribution[3]; };
    const Case cases[] = {
        {"k2", &NadEC2Params::form_k2, nullptr, k2, 136, "%5.2f", 136, "%5.2f"},
        {"k4", &NadEC2Params::form_k4, nullptr, k4, 136, "%5.2f", 136, "%5.2f"},
        {"lambda_lim", &NadEC2Params::form_lambda_lim, &NadEC2Params::lambda_lim_coeff, nullptr, 136, "%5.2f", 136, "%5.2f"},
        {"nu_min", &NadEC2Params::form_v_min, &NadEC2Params::v_min_coeff, nullptr, 136, "%5.3f", 121, "%6.4f"},
        {"nu of shear", &NadEC2Params::form_nu, &NadEC2Params::nu_shear, nullptr, 136, "%5.3f", 136, "%5.3f"},
        {"nu of torsion", &NadEC2Params::form_nu, &NadEC2Params::nu_torsion, nullptr, 136, "%5.3f", 136, "%5.3f"},
        {"nu_l,min", &NadEC2Params::form_v_lmin, &NadEC2Params::v_lmin_coeff, nullptr, 136, "%5.3f", 121, "%6.4f"},
        {"nu_l of shear", &NadEC2Params::form_nu_l, &NadEC2Params::nu_l_shear, nullptr, 121, "%5.3f", 136, "%5.3f"},
        {"nu_l of torsion", &NadEC2Params::form_nu_l, &NadEC2Params::nu_l_torsion, nullptr, 121, "%5.3f", 136, "%5.3f"},
        {"nu_1", &NadEC2Params::form_nu_1, &NadEC2Params::nu_1, nullptr, 136, "%5.3f", 136, "%5.3f"},
        {"nu_1l", &NadEC2Params::form_nu_1l, &NadEC2Params::nu_1l, nullptr, 121, "%5.3f", 136, "%5.3f"},
        {"As,min of beams", &NadEC2Params::form_as_min_beam, &NadEC2Params::as_min_beam, nullptr, 136, "%5.2f", 136, "%5.2f"},
        {"rho_w,min", &NadEC2Params::form_rho_w_min, &NadEC2Params::rho_w_min_coeff, nullptr, 136, "%5.3f", 136, "%5.3f"},
        {"As,min of columns", &NadEC2Params::form_as_min_column, &NadEC2Params::as_min_column, nullptr, 136, "%5.2f", 136, "%5.3f"},
        {"As,vmin of walls", &NadEC2Params::form_as_vmin_wall, &NadEC2Params::as_vmin_wall, nullptr, 136, "%5.2f", 136, "%5.3f"},
        {"lambda_c (fire)", &NadEC2Params::lambda_c_choice, &NadEC2Params::lambda_c_factor, nullptr, 0, "", 136, "%5.3f"},
        {"nu_min of bridges", &NadEC2Params::form_v_min_bridge, &NadEC2Params::v_min_coeff_bridge, nullptr, 136, "%5.3f", 121, "%6.4f"},
        {"nu_1 of bridges", &NadEC2Params::form_nu_1_bridge, &NadEC2Params::nu_1_bridge, nullptr, 136, "%5.3f", 136, "%5.3f"},
        {"As,min of columns, bridges", &NadEC2Params::form_as_min_column_bridge, &NadEC2Params::as_min_column_bridge, nullptr, 136, "%5.2f", 136, "%5.3f"},
    };
    Open_All_Sections();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double *value = c.value ? &(record.*c.value) : c.element(record);
        int y_constant = 0;
        for (int choice : {1, 2}) {
            record.*c.choice = choice;
            build();
            const std::vector<SvaItem *> fields = Fields_Bound_To(value);
            if (choice == 1 && c.x1 == 0) {
                EXPECT_TRUE(fields.empty());
                EXPECT_EQ(Texts_Equal("=  Grenzwert").size(), 1u);
                continue;
            }
            ASSERT_EQ(fields.size(), 1u);
            // The field stands on the baseline of one of its choice's buttons of that value.
            bool beside = false;
            for (const SvaItem *button : Radios_Of(&(record.*c.choice)))
                beside |= button->aux == choice && button->y1 == fields[0]->y1;
            EXPECT_TRUE(beside) << "choice " << choice << ": field at y " << fields[0]->y1;
            EXPECT_EQ(fields[0]->x1, choice == 1 ? c.x1 : c.x2) << "choice " << choice;
            EXPECT_STREQ(fields[0]->text, choice == 1 ? c.format1 : c.format2) << "choice " << choice;
            if (choice == 1) y_constant = fields[0]->y1;
            if (choice == 2 && y_constant) {
                EXPECT_EQ(fields[0]->y1, y_constant + 18);
            }
        }
    }
}

// Under the German annex rules the standard's functions of 5.8.3.1, 9.2.1.1, 9.2.2, 9.6.2 and
// 12.6.3 give way to the annex's own rules, and the fire factors of high-strength concrete are 1.0.
TEST_F(Ec2SheetTest, GermanRulesReplaceTheFunctionsByTheirOwnRule) {
    Open_All_Sections();
    record.rules_indicator = 1;
    record.form_as_min_beam = record.form_rho_w_min = record.form_as_vmin_wall = 2;
    record.form_lambda_lim = 2;
    record.form_as_min_column = 2;  // not one of the replaced rules: keeps its x field
    build();
    for (const double *gone : {&record.lambda_lim_coeff, &record.as_min_beam, &record.rho_w_min_coeff,
                               &record.as_vmin_wall, &record.k_p})
        EXPECT_TRUE(Fields_Bound_To(gone).empty());
    EXPECT_EQ(Fields_Bound_To(&record.as_min_column).size(), 1u);
    EXPECT_TRUE(Radios_Of(&record.form_lambda_lim).empty());
    // 5.8.3.1, 12.6.3 and the three minimum reinforcements.
    EXPECT_EQ(Texts_Equal("s. NA-DE").size(), 5u);
    EXPECT_EQ(Texts_Equal("(Fkt. wird ignoriert)").size(), 3u);

    // With the constant chosen, 9.2.1.1 and 9.2.2 leave out the "x" label of their second button;
    // 9.6.2 keeps it.
    record.form_as_min_beam = record.form_rho_w_min = record.form_as_vmin_wall = 1;
    build();
    const auto x_label_beside = [&](const int *choice) {
        const int y = Radios_Of(choice).back()->y1;
        for (const SvaItem *t : Texts_Equal("   x    "))
            if (t->y1 == y && t->x1 == 55) return true;
        return false;
    };
    EXPECT_FALSE(x_label_beside(&record.form_as_min_beam));
    EXPECT_FALSE(x_label_beside(&record.form_rho_w_min));
    EXPECT_TRUE(x_label_beside(&record.form_as_vmin_wall));
    EXPECT_EQ(Fields_Bound_To(&record.as_min_beam).size(), 1u);

    // The fire factors: shown only, and 1.0 after every build, the fire section open or closed.
    for (SvaItem *it : Items(SVA_FLOAT))
        if (it->value == &record.k_fire_section || it->value == &record.k_m_fire) {
            EXPECT_EQ(*it->active, 0);
        }
    record.k_fire_section = 0.7;
    record.k_m_fire = 0.9;
    build();
    EXPECT_EQ(record.k_fire_section, 1.0);
    EXPECT_EQ(record.k_m_fire, 1.0);
    Queue_Toggle(Sections()[1]);
    Run();
    ASSERT_EQ(*Sections()[1]->variable, 0);
    record.k_fire_section = 0.7;
    record.k_m_fire = 0.9;
    build();
    EXPECT_EQ(record.k_fire_section, 1.0);
    EXPECT_EQ(record.k_m_fire, 1.0);

    // The recommended rules leave both factors to the user.
    record.rules_indicator = 0;
    record.k_fire_section = 0.7;
    build();
    EXPECT_EQ(record.k_fire_section, 0.7);
}

// A sheet built for viewing takes no input, but its sections still open and close; it also names
// the tables of the standard that the values come from.
TEST_F(Ec2SheetTest, ReadOnlySheetRefusesInputButSectionsStillToggle) {
    const char *const references[] = {"für die Anforderungsklasse S4", "(vgl. Tabelle 4.4N)",
                                      "(vgl. Tabelle 7.4N)"};
    Open_All_Sections();
    build();
    for (const char *r : references) EXPECT_FALSE(s.shows_text(r)) << r;

    editable = 0;
    const NadEC2Params before = record;
    build();
    for (const char *r : references) EXPECT_TRUE(s.shows_text(r)) << r;
    Queue_Typing(Fields_Bound_To(&record.gamma_c[0]).front(), "2.5", false);
    Queue_Typing(Fields_Bound_To(&record.r_inf_post).front(), "0.5", false);
    Queue_Toggle(Radios_Of(&record.form_k2).front());
    Queue_Toggle(Radios_Of(&record.hsc_class_fire).back());
    Queue_Toggle(Sections().front());
    Run();
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "a read-only sheet changed the record";
    EXPECT_EQ(*Sections().front()->variable, 0);
    EXPECT_TRUE(Fields_Bound_To(&record.gamma_c[0]).empty());
}

// The sections' title bars: 30 pixels apart when closed; the fire section starts closed.
TEST_F(Ec2SheetTest, ClosedSectionsLeaveOnlyTheirBars) {
    build();
    std::vector<SvaItem *> bars = Sections();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(*bars[0]->variable, 1);
    EXPECT_EQ(*bars[1]->variable, 0);
    EXPECT_EQ(*bars[2]->variable, 1);
    EXPECT_EQ(bars[2]->y1 - bars[1]->y1, 30);

    // The lower one first: closing the upper section moves it.
    Queue_Toggle(bars[2]);
    Queue_Toggle(bars[0]);
    Run();
    bars = Sections();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0]->y1, 20);
    EXPECT_EQ(bars[1]->y1, 50);
    EXPECT_EQ(bars[2]->y1, 80);
    // Besides the three buttons only the three bars are left.
    EXPECT_EQ(Items().size(), 6u);
    for (const SvaItem *it : Items())
        if (it->kind == SVA_FILLED_RECT) {
            EXPECT_EQ(it->y2 - it->y1, 19);
        }
}

// The display filter: a rule string per application switches the EN 1992 rules on and off.
class Ec2SheetRulesTest : public Ec2SheetTest {
protected:
    annex_test::TempEnvironment env;
    int application = 500;

    void SetUp() override {
        Ec2SheetTest::SetUp();
        env.Use("EXEC", "EXEC");
    }
    // Shows every EN 1992 rule but the hidden ones (each setting is a program of its own).
    void Hide_Rules(const std::vector<int> &hidden) {
        std::string rules(33, '1');
        for (int r : hidden) rules[static_cast<std::size_t>(r)] = '0';
        ++application;
        env.Write("EXEC/PROG/APP" + std::to_string(application) + ".DEF",
                  "#NADS -1\n1 1 " + rules + " 1 1 1 1 1 1 1\n");
        NAD_Filter_Reset_For_Tests();
        setenv("ZQHOST_APPNO", std::to_string(application).c_str(), 1);
        Scan_NAD_Applications();
    }
    // Content y of a section's button, -1 when the section is not drawn.
    int Bar_Y(const char *title) const {
        for (const SvaItem *it : Sections())
            if (std::strncmp(it->text, title, std::strlen(title)) == 0) return it->y1;
        return -1;
    }
};

// Hiding a rule takes its block out and moves everything below up by exactly the block's height.
// The heights are the pitches of the blocks: 2.4.2.4 97 + 54 for the three further situations;
// 3.1.6 23 + 34 (α_cc) + 50 (α_ct); 11.3.5 and 12.3.1 95; covers 385; 5.2 54; 5.5 204; 5.8.3.1 73;
// 5.8.6 63; shear 111 + 73 + 73 (6.3.2) + 184 + 94 (11.6) + 73 (torsion, lightweight) + 53 (12.6.3)
// + 215 (6.2.3) + 92 (6.2.4) + 141 (6.2.5) = 1109; 6.8.4 55 + 66 (6.8.7); 7.3.4 72; 7.4.2 119;
// 8.2 51; 9.2.1.1 73; 9.2.1.2 and 9.2.1.4 53; 9.2.2 90; 9.5.2 88; 9.6.2 53; fire 316 + 51 + 51.
// Buildings only (rule 30): 3.1.6 107, C_Rd,c … k1 of 6.2.2 88, 6.2.3 215, 6.8.7 66, 9.5.2 88 = 564.
// Bridges: 2.4.2.4 with 5.10.9 47 + 4 × 18 + 7 + 65 + 18 + 7 = 216, of which the further
// situations and the post-tensioning row 72; 3.1.6 as above; shear 326; 6.8.7 66; 7.2 149.
TEST_F(Ec2SheetRulesTest, HidingARuleMovesTheFollowingBlocksByItsHeight) {
    struct Case {
        std::vector<int> hidden;
        int fire_bar, bridge_bar, bottom;  // upward moves; -1: not measured
    };
    const Case cases[] = {
        {{0}, 151, 151, 151 + 216},
        {{1}, 54, 54, 54 + 72},
        {{2}, 34, 34, 34 + 34 + 149},
        {{3}, 50, 50, 50 + 50},
        {{2, 3}, 107, 107, 107 + 107 + 149},
        {{4}, 95, 95, 95},
        {{5}, 95, 95, 95},
        {{6}, 385, 385, 385},
        {{32}, 54, 54, 54},
        {{7}, 204, 204, 204},
        {{8}, 73, 73, 73},
        {{9}, 63, 63, 63},
        {{10}, 1109, 1109, 1109 + 326},
        // The shear rules below 6.2.2 go with it, whatever their own flags.
        {{10, 11, 12, 13, 14, 15, 16}, 1109, 1109, 1109 + 326},
        {{11}, 73, 73, 73},
        {{12}, 73, 73, 73},
        {{13}, 53, 53, 53},
        {{14}, 184 + 94, 184 + 94, 184 + 94},
        {{15}, 92, 92, 92},
        {{16}, 141, 141, 141},
        {{17}, 121, 121, 121 + 66},
        {{18}, 72, 72, 72},
        {{19}, 119, 119, 119},
        {{20}, 51, 51, 51},
        {{21}, 73, 73, 73},
        {{22}, 53, 53, 53},
        {{23}, 53, 53, 53},
        {{24}, 90, 90, 90},
        {{25}, 88, 88, -1},  // the last block of the bridges goes too
        {{26}, 53, 53, 53},
        {{28}, 0, 51, 51},
        {{29}, 0, 51, 51},
        {{27}, -1, 418, 418},  // the whole open fire section, bar included
        {{30}, 564, 564, 564},
    };
    Hide_Rules({});
    Open_All_Sections();
    build();
    const int fire0 = Bar_Y("EN 1992-1-2"), bridge0 = Bar_Y("EN 1992-2 "), bottom0 = Bottom();
    ASSERT_GT(fire0, 0);
    ASSERT_GT(bridge0, fire0);
    for (const Case &c : cases) {
        std::string name = "hidden:";
        for (int r : c.hidden) name += " " + std::to_string(r);
        SCOPED_TRACE(name);
        Hide_Rules(c.hidden);
        build();
        if (c.fire_bar >= 0) {
            EXPECT_EQ(fire0 - Bar_Y("EN 1992-1-2"), c.fire_bar);
        } else {
            EXPECT_EQ(Bar_Y("EN 1992-1-2"), -1);
        }
        EXPECT_EQ(bridge0 - Bar_Y("EN 1992-2 "), c.bridge_bar);
        if (c.bottom >= 0) {
            EXPECT_EQ(bottom0 - Bottom(), c.bottom);
        }
    }

    // Without the bridge rules the sheet ends after the fire section.
    Hide_Rules({31});
    build();
    EXPECT_EQ(Bar_Y("EN 1992-2 "), -1);
    EXPECT_EQ(Sections().size(), 2u);
}

// All rules of the open sections hidden: each keeps its bar, band, column heading and line.
TEST_F(Ec2SheetRulesTest, SectionsWithoutShownRulesKeepTheirHeading) {
    std::vector<int> all_but_bridges;
    for (int r = 0; r < 33; ++r)
        if (r != 31) all_but_bridges.push_back(r);
    Hide_Rules(all_but_bridges);
    build();
    EXPECT_TRUE(Items(SVA_FLOAT).empty());
    EXPECT_TRUE(Items(SVA_RADIO).empty());
    EXPECT_EQ(Texts_Equal("Kapitel").size(), 2u);
    // EN 1992-1-1 ends at its first clause row (80); the fire section is not drawn.
    EXPECT_EQ(Bar_Y("EN 1992-2 "), 80 + 30);
}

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
