// Concrete annex sheet, second half: the fire-design parameters of EN 1992-1-2 and the bridge
// parameters of EN 1992-2, each a collapsible section below the EN 1992-1-1 section.
#include "annex/nad_filter.h"
#include "screenkit/sva.h"
#include "sheets/annex/sheet_ec2_rows.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {


// Distance from the running y to a section's title bar; a closed section ends there.
constexpr int kBarOffset = 30;

// Radio buttons of a class chosen by its value, in a row at y.
void class_buttons(const Ec2Build &b, int y, std::initializer_list<int> xs, std::initializer_list<const char *> labels,
                   int first_value, int *variable) {
    int value = first_value;
    const char *const *label = labels.begin();
    for (int x : xs)
        Add_Radio_Button_to_SVA(b.area, x, y, *label++, b.style.font, BLACK_CI, value++, variable, b.input_on);
}

// 2.4.2.4 and 5.10.9 of EN 1992-2: partial factors of the bridge situations and the scatter of the
// prestressing force.
int bridge_partial_factors(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "2.4.2.4", {"Teilsicherheitsbeiwerte für"_cp, "Beton und Betonstahl nach Tab. 2.1DE"});
    Ec2_Row(b, y + 23, 24, "(1)", {"im Grenzzustand der Tragfähigkeit"_cp, "Bemessungssituation:"});
    Ec2_Column_Heads(b, y + 23, "\xC0", "c", "\xC0", "s");
    int row = Ec2_Situation_Rows(b, y + 47, r->gamma_c_bridge, r->gamma_s_bridge);
    row = Ec2_Row(b, row, 7, "");

    Ec2_Row(b, row, 23, "5.10.9", {"Streuung der Vorspannkraft", "im Grenzz. d. Gebrauchstauglichkeit"_cp});
    Ec2_Row(b, row + 23, 24, "(1)P", {"und der Ermüdung"_cp});
    Ec2_Column_Heads(b, row + 23, "r", "sup", "r", "inf");
    Ec2_Row(b, row + 47, 18, "", {"sofortiger oder ohne Verbund"});
    Ec2_Field(b, 76, row + 47, &r->r_sup_pre, "%5.2f");
    Ec2_Field(b, 136, row + 47, &r->r_inf_pre, "%5.2f");
    row += 65;
    if (Ec2_Shows(b, kRuleMoreSituations)) {
        Ec2_Row(b, row, 18, "", {"Nachträglicher Verbund"_cp});
        Ec2_Field(b, 76, row, &r->r_sup_post, "%5.2f");
        Ec2_Field(b, 136, row, &r->r_inf_post, "%5.2f");
        row += 18;
    }
    return Ec2_Row(b, row, 7, "");
}

// 3.1.6 (101)P and (102)P: α_cc and α_ct of bridges.
int bridge_design_strengths(const Ec2Build &b, int y) {
    return Ec2_Strength_Factors(b, y, "(101)P", "(102)P", &b.record->alpha_cc_bridge, &b.record->alpha_ct_bridge);
}

// 6.2.2 and 6.2.3 of EN 1992-2: shear resistance without and with shear reinforcement.
int bridge_shear(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    Ec2_C_Rd_Row(b, y + 23, "(101)", "   Rd,c", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"},
                 &r->c_rd_c_bridge);
    Ec2_Row(b, y + 46, 41, "");
    Ec2_Choice_Pair(b, y + 46, &r->form_v_min_bridge, &r->v_min_coeff_bridge,
                    {.symbol = kEc2Nu, .subscript = "min", .format1 = "%5.3f", .short_note = true, .per_gamma_c = true});
    Ec2_Picture(b, "NAD\\NAD_Func2a.bmp", y + 36, y + 56);
    Ec2_K_Row(b, y + 87, 24, "", "   1", {}, &r->k1_shear_bridge);

    return Ec2_Shear_Reinforcement(b, y + 111, "(103)", 144, &r->cot_theta_min_bridge, &r->cot_theta_max_bridge,
                                   &r->alpha_cw_bridge, &r->form_nu_1_bridge, &r->nu_1_bridge);
}

// 6.8.7 (101): fatigue of concrete under compression or shear.
int bridge_fatigue(const Ec2Build &b, int y) {
    Ec2_Row(b, y, 36, "6.8.7", {"Nachweis gegen Ermüdung des"_cp, "Betons unter Druck- oder", "Querkraftbeanspruchung"});
    Ec2_K_Row(b, y + 36, 30, "(101)", "   1", {"Beiwert zur Ermittlung der"_cp, "Bemessungsfestigkeit des Betons"},
              &b.record->k1_fatigue_bridge);
    return y + 66;
}

// 7.2: stress limits k1 to k5; the rows overlap so that their bands run together.
int stress_limits(const Ec2Build &b, int y) {
    static const char *const subscripts[5] = {"   1", "   2", "   3", "   4", "   5"};
    static const char *const paragraphs[5] = {"(102)", "(3)", "(5)", "(5)", "(5)"};
    Ec2_Row(b, y, 23, "7.2", {"Begrenzung der Spannungen"});
    double *k = b.record->k_stress_bridge;
    const int top = y + 23;
    Ec2_K_Row(b, top, 34, paragraphs[0], subscripts[0], {"Faktor für zulässige"_cp, "Betondruckspannung"}, &k[0]);
    Ec2_K_Row(b, top + 23, 34, paragraphs[1], subscripts[1], {"Faktor fü Betondruckspannung"_cp, "(lineares Kriechen)"},
              &k[1]);
    Ec2_K_Row(b, top + 46, 34, paragraphs[2], subscripts[2], {"Faktor fü Stahlspannung"_cp}, &k[2]);
    Ec2_K_Row(b, top + 69, 34, paragraphs[3], subscripts[3],
              {"Faktor fü Stahlspannung"_cp, "(infolge indirekter Einwirkung)"}, &k[3]);
    Ec2_K_Row(b, top + 92, 34, paragraphs[4], subscripts[4], {"Faktor fü Spannstahlspannung"_cp}, &k[4]);
    return y + 149;
}

}  // namespace

int Ec2_Fire_Section(const Ec2Build &b, int y, int *open) {
    if (!Ec2_Shows(b, kRuleFire)) return y;
    NadEC2Params *r = b.record;
    const int normal = b.style.font;
    Add_NAD_Section_Bar(b.area, y + kBarOffset, "EN 1992-1-2 (Eurocode 2, Brandfall)", open, b.style);
    if (!*open) return y + kBarOffset;
    Add_NAD_Column_Heading(b.area, y + kBarOffset, 19, 11, Add_NAD_EC2_Row_to_SVA, b.style);

    // 2.3 (2): γM,fi is fixed at 1.0 by the annex files; shown, never edited here.
    Ec2_Row(b, y + 90, 21, "2.3", {"Bemessungswerte der", "Materialeigenschaften"});
    Ec2_Row(b, y + 111, 30, "(2)", {"Materialsicherheitsbeiwert"});
    Ec2_Symbol(b, 55, y + 111, "   \xC0     ", "M,fi", 75);
    Ec2_Field(b, 136, y + 111, &r->gamma_m_fi, "%5.2f", &NAD_Sheet_Display_Only);

    // 3.2.3 (5): class N or X of the reinforcing steel's strength reduction.
    Ec2_Row(b, y + 141, 21, "3.2.3", {"Betonstahl"});
    Ec2_Row(b, y + 162, 30, "(5)", {"Betonstahl-Klasse"});
    Ec2_Text(b, 67, y + 162, "Klasse", normal);
    class_buttons(b, y + 162, {132, 182}, {"N", "X"}, 0, &r->steel_class_fire);

    // 3.3.3 (1): thermal conductivity, the upper limit or a value between the limits.
    Ec2_Row(b, y + 192, 23, "3.3.3", {"thermische Leitfähigkeit des Betons"_cp});
    Ec2_Row(b, y + 215, 50, "(1)");
    Ec2_Choice_Pair(b, y + 215, &r->lambda_c_choice, &r->lambda_c_factor,
                    {.symbol = "   \xC5     ", .subscript = "c", .format2 = "%5.3f", .short_note = true,
                     .limit_text = "=  Grenzwert"});
    Ec2_Picture(b, "NAD\\NAD_Func4.bmp", y + 187, y + 242);

    // 6.1 (5): class of high-strength concrete.
    Ec2_Row(b, y + 265, 21, "6.1", {"Hochfester Beton"});
    Ec2_Row(b, y + 286, 30, "(5)", {"Beton-Klasse für hochfesten Beton"_cp});
    Ec2_Text(b, 62, y + 286, "Klasse", normal);
    class_buttons(b, y + 286, {127, 157, 187}, {"1", "2", "3"}, 1, &r->hsc_class_fire);
    y += 316;

    // 6.4.2.1 (3) and 6.4.2.2 (2): the German annex fixes both factors (see NAD_EC2_Sheet).
    int *k_on = b.german_rules ? &NAD_Sheet_Display_Only : b.input_on;
    if (Ec2_Shows(b, kRuleFireColumns)) {
        Ec2_Row(b, y, 21, "6.4.2.1", {"Stützen und Wände"_cp});
        Ec2_Row(b, y + 21, 30, "(3)", {"Beiwert für die Querschnittsreduktion"_cp, "bei hochfestem Beton"});
        Ec2_Text(b, 55, y + 21, "   k     ", normal);
        Ec2_Field(b, 136, y + 21, &r->k_fire_section, "%5.3f", k_on);
        y += 51;
    }
    if (Ec2_Shows(b, kRuleFireBeams)) {
        Ec2_Row(b, y, 21, "6.4.2.2", {"Balken und Platten"});
        Ec2_Row(b, y + 21, 30, "(2)", {"Beiwert für die Momententragfähigkeit"_cp, "bei hochfestem Beton"});
        Ec2_Symbol(b, 55, y + 21, "   k     ", "m", 75);
        Ec2_Field(b, 136, y + 21, &r->k_m_fire, "%5.3f", k_on);
        y += 51;
    }
    return y;
}

int Ec2_Bridge_Section(const Ec2Build &b, int y, int *open) {
    if (!Ec2_Shows(b, kRuleBridges)) return y;
    NadEC2Params *r = b.record;
    Add_NAD_Section_Bar(b.area, y + kBarOffset, "EN 1992-2 (Eurocode 2, Betonbrücken)"_cp, open, b.style);
    if (!*open) return y + kBarOffset;
    Add_NAD_Column_Heading(b.area, y + kBarOffset, 19, 11, Add_NAD_EC2_Row_to_SVA, b.style);
    y += 90;
    if (Ec2_Shows(b, kRulePartialFactors)) y = bridge_partial_factors(b, y);
    if (Ec2_Shows(b, kRuleAlphaCc) || Ec2_Shows(b, kRuleAlphaCt)) y = bridge_design_strengths(b, y);
    if (Ec2_Shows(b, kRuleShear)) y = bridge_shear(b, y);
    if (Ec2_Shows(b, kRuleFatigue)) y = bridge_fatigue(b, y);
    if (Ec2_Shows(b, kRuleAlphaCc)) y = stress_limits(b, y);
    if (Ec2_Shows(b, kRuleColumnMinimum))
        y = Ec2_Column_Minimum(b, y, &r->form_as_min_column_bridge, &r->as_min_column_bridge,
                               &r->as_min_column_lower_bridge);
    return y;
}
