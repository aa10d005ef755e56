// Concrete annex sheet: the nationally determined parameters of EN 1992-1-1 (buildings) of one
// annex set, clause by clause, edited in place in the set's NadEC2Params; the fire and bridge
// sections follow in sheet_ec2_bridges.cpp.
//
// The sheet is rebuilt after every edit, so each block is drawn only when the display filter shows
// its rule, and everything below a hidden block moves up by the block's height: the heights below
// are the fixed pitches of the blocks, not the sum of their rows.
#include "sheets/annex/annex_sheets.h"

#include "annex/nad_filter.h"
#include "screenkit/sva.h"
#include "sheets/annex/sheet_ec2_rows.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Section flags and activity switch, kept for the whole run.
int open_buildings = 1;  // EN 1992-1-1 starts open
int open_fire = 0;       // EN 1992-1-2 starts closed
int open_bridges = 1;    // EN 1992-2 starts open
int editable = 0;        // input items take input only while the sheet is built editable
bool styled = false;
NadSheetStyle style;

// 2.4.2.4: partial factors of concrete and steel, ultimate and serviceability limit states.
int partial_factors(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "2.4.2.4", {"Teilsicherheitsbeiwerte für"_cp, "Beton und Betonstahl"});
    Ec2_Row(b, y + 23, 24, "(1)", {"im Grenzzustand der Tragfähigkeit"_cp, "Bemessungssituation:"});
    Ec2_Column_Heads(b, y + 23, "\xC0", "c", "\xC0", "s");
    int row = Ec2_Situation_Rows(b, y + 47, r->gamma_c, r->gamma_s);
    row = Ec2_Row(b, row, 7, "");
    Ec2_Row(b, row, 24, "(2)", {"im Grenzzustand der", "Gebrauchstauglichkeit"_cp});
    Ec2_Field(b, 76, row, &r->gamma_c_sls, "%5.2f");
    Ec2_Field(b, 136, row, &r->gamma_s_sls, "%5.2f");
    Ec2_Row(b, row + 24, 7, "");
    return y + (Ec2_Shows(b, kRuleMoreSituations) ? 151 : 97);
}

// 3.1.6: α_cc and α_ct, each under its own rule.
int design_strengths(const Ec2Build &b, int y) {
    return Ec2_Strength_Factors(b, y, "(1)P", "(2)P", &b.record->alpha_cc, &b.record->alpha_ct);
}

// 11.3.5: lightweight aggregate concrete.
int lightweight_strengths(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "11.3.5", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    Ec2_Alpha_Row(b, y + 23, 34, "(1)", "   lcc",
              {"Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit bei"_cp, "Leichtbeton"}, &r->alpha_lcc);
    Ec2_Alpha_Row(b, y + 57, 38, "(2)", "   lct",
              {"Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit bei"_cp, "Leichtbeton"}, &r->alpha_lct);
    return y + 95;
}

// 12.3.1: plain or lightly reinforced concrete.
int plain_strengths(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "12.3.1", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    Ec2_Alpha_Row(b, y + 23, 34, "(1)", "   cc,pl",
              {"Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit bei"_cp, "unbewehrtem Beton"},
              &r->alpha_cc_pl);
    Ec2_Alpha_Row(b, y + 57, 38, "", "   ct,pl",
              {"Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit bei"_cp, "unbewehrtem Beton"},
              &r->alpha_ct_pl);
    return y + 95;
}

// A cover allowance Δc on its own row.
void allowance_row(const Ec2Build &b, int y, const char *paragraph, const char *subscript,
                   std::initializer_list<const char *> explanation, double *value) {
    Ec2_Row(b, y, 30, paragraph, explanation);
    Ec2_Symbol(b, 67, y, "\xA3" "c", subscript);
    Ec2_Field(b, 136, y, value, "%5.2f");
}

// 4.4.1.2 and 4.4.1.3: minimum cover per exposure class, its allowances and the tolerance.
int concrete_cover(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    const int normal = b.style.font;
    Ec2_Row(b, y, 24, "4.4.1.2", {"Mindestbetondeckung"});
    Ec2_Row(b, y + 24, 24, "(5)",
            {"Mindestbetondeckung in Abhängig-"_cp, "keit von der Expositionsklasse [cm]"});
    Ec2_Text(b, 59, y + 24, "Exp.", normal);
    Ec2_Symbol(b, 94, y + 24, "C", "min,dur", 102);
    Ec2_Symbol(b, 150, y + 24, "\xA3" "c", "dur,\xC0", 165);
    Add_Line_to_SVA(b.area, 59, y + 31, 197, y + 31, b.style.rule);
    if (b.read_only) {
        Ec2_Text(b, 206, y + 40, "für die Anforderungsklasse S4"_cp, b.style.small_font);
        Ec2_Text(b, 206, y + 51, "(vgl. Tabelle 4.4N)", b.style.small_font);
    }
    int row = y + 48;
    for (int k = 0; k < 12; ++k, row += 18) {
        Ec2_Row(b, row, 18, "");
        Ec2_Text(b, 59, row, r->exposure_names[k], 0);
        Ec2_Field(b, 94, row, &r->c_min_dur[k], "%5.2f");
        Ec2_Field(b, 150, row, &r->dc_dur_gamma[k], "%5.2f");
    }
    // The additive safety element shares the table's rows.
    Ec2_Text(b, 10, y + 78, "(6)", normal);
    Ec2_Explain(b, y + 78, {"Mindestbetondeckung: additives", "Sicherheitselement [cm]"});
    Ec2_Row(b, y + 264, 7, "");
    allowance_row(b, y + 271, "(7)", "     dur,st", {"Mindestbetondeckung: Verwendung", "von rostfreiem Stahl [cm]"},
                  &r->dc_dur_st);
    allowance_row(b, y + 301, "(8)", "     dur,add", {"Mindestbetondeckung: Beton mit", "zusätzlichem Schutz [cm]"_cp},
                  &r->dc_dur_add);
    Ec2_Row(b, y + 331, 24, "4.4.1.3", {"Vorhaltemaß"_cp});
    allowance_row(b, y + 355, "(1)P", "     dev", {"Vorhaltemaß für die"_cp, "Betondeckung [cm]"}, &r->dc_dev);
    return y + 385;
}

// 5.2: basic value of the inclination θ0 = 1 / divisor.
int imperfections(const Ec2Build &b, int y) {
    Ec2_Row(b, y, 24, "5.2", {"Imperfektionen"});
    Ec2_Row(b, y + 24, 23, "(5)", {"Grundwert der Schiefstellung"});
    Ec2_Symbol(b, 67, y + 24, "\xB0", "   0");
    Ec2_Text(b, 121, y + 24, "1/", b.style.font);
    Ec2_Field(b, 141, y + 24, &b.record->theta_0_inverse, "%5.0f");
    return y + 54;
}

// 5.5: limits of the moment redistribution δ; k2 and k4 may follow the function of ε_cu2.
int redistribution(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    double *k = r->k_redistribution;
    Ec2_Row(b, y, 24, "5.5", {"Linear-elastische Berechnung mit", "begrenzter Umlagerung"});
    Ec2_K_Row(b, y + 24, 22, "(4)", "   1", {"Linear-elastische Berechnung mit", "begrenzter Umlagerung: Beiwerte"}, &k[0]);
    Ec2_K_Row(b, y + 46, 22, "", "   3", {"zur Ermittlung des erlaubten", "Umlagerungsverhältnisses"_cp}, &k[2]);
    Ec2_K_Row(b, y + 68, 22, "", "   5", {}, &k[4]);
    Ec2_K_Row(b, y + 90, 24, "", "   6", {}, &k[5]);
    Ec2_Row(b, y + 114, 40, "");
    Ec2_Choice_Pair(b, y + 114, &r->form_k2, &k[1], {.symbol = "   k", .subscript = "2"});
    Ec2_Row(b, y + 154, 50, "");
    Ec2_Choice_Pair(b, y + 154, &r->form_k4, &k[3], {.symbol = "   k", .subscript = "4"});
    Ec2_Picture(b, "NAD\\NAD_Func1.bmp", y + 109, y + 179);
    return y + 204;
}

// 5.8.3.1: slenderness limit λ_lim; the German annex gives its own rule instead.
int slenderness(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "5.8.3.1", {"Grenzwerte der Schlankheit für"_cp, "Einzeldruckglieder"});
    Ec2_Row(b, y + 23, 50, "(1)");
    const Ec2Choice lambda{.symbol = "   \xC5", .subscript = "lim"};
    if (b.german_rules) {
        Ec2_Symbol(b, 55, y + 23, lambda.symbol, lambda.subscript, lambda.sub_x);
        Ec2_Text(b, 97, y + 23, "s. NA-DE", b.style.font);
    } else {
        Ec2_Choice_Pair(b, y + 23, &r->form_lambda_lim, &r->lambda_lim_coeff, lambda);
    }
    Ec2_Picture(b, "NAD\\NAD_Func8.bmp", y + 13, y + 28);
    return y + 73;
}

// 5.8.6: γcE of the modulus in the general method of second-order analysis.
int stiffness(const Ec2Build &b, int y) {
    Ec2_Row(b, y, 23, "5.8.6", {"Allgemeines Verfahren zur Ermittlung", "der Knicksicherheit (Th.II.O. im Zust.2)"});
    Ec2_Row(b, y + 23, 40, "(3)", {"Sicherheitsbeiwert für den E-Modul"_cp, "zur Berechnung von Formänderungen"_cp});
    Ec2_Symbol(b, 67, y + 23, "\xC0", "   cE");
    Ec2_Field(b, 136, y + 23, &b.record->gamma_cE, "%5.2f");
    return y + 63;
}

// The strength reduction factors of lightweight concrete: a constant is a factor of η1.
Ec2Choice nu_l_choice(const char *subscript, bool display_only) {
    return {.symbol = kEc2Nu, .subscript = subscript, .format1 = "%5.3f", .format2 = "%5.3f",
            .times_eta1 = true, .buttons_display_only = display_only};
}

// 6.2.2 to 6.2.5 with the lightweight (11.6) and plain-concrete (12.6.3) shear rules.
int shear(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    const int normal = b.style.font, small = b.style.small_font;
    Ec2_Row(b, y, 23, "6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    if (Ec2_Shows(b, kRuleBuildings)) {
        Ec2_C_Rd_Row(b, y + 23, "(1)", "   Rd,c", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"}, &r->c_rd_c);
        Ec2_Row(b, y + 46, 41, "");
        Ec2_Choice_Pair(b, y + 46, &r->form_v_min, &r->v_min_coeff,
                        {.symbol = kEc2Nu, .subscript = "min", .format1 = "%5.3f", .short_note = true, .per_gamma_c = true});
        Ec2_Picture(b, "NAD\\NAD_Func2a.bmp", y + 36, y + 56);
        Ec2_K_Row(b, y + 87, 24, "", "   1", {}, &r->k1_shear);
        y += 111;
    } else {
        y += 23;
    }

    // 6.2.2 (6): ν of members cracked in shear; its form is shared with the torsion row.
    const Ec2Choice nu{.symbol = kEc2Nu, .subscript = "", .format1 = "%5.3f", .format2 = "%5.3f"};
    Ec2_Row(b, y, 23, "(6)", {"Festigkeitsabminderungsbeiwert", "für Querkraft"_cp});
    Ec2_Row(b, y + 23, 50, "");
    Ec2_Choice_Pair(b, y + 23, &r->form_nu, &r->nu_shear, nu);
    Ec2_Picture(b, "NAD\\NAD_Func2b.bmp", y + 7, y + 39);
    y += 73;

    if (Ec2_Shows(b, kRuleTorsion)) {
        Ec2_Row(b, y, 23, "6.3.2(4)", {"Festigkeitsabminderungsbeiwert", "für Torsion"_cp});
        Ec2_Row(b, y + 23, 50, "");
        Ec2Choice torsion = nu;
        torsion.buttons_display_only = true;
        Ec2_Choice_Pair(b, y + 23, &r->form_nu, &r->nu_torsion, torsion);
        Ec2_Picture(b, "NAD\\NAD_Func2b.bmp", y + 7, y + 39);
        y += 73;
    }

    if (Ec2_Shows(b, kRuleLightweightShear)) {
        Ec2_Row(b, y, 23, "11.6.1", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
        Ec2_C_Rd_Row(b, y + 23, "(1)", "   lRd,c", {"Beiwerte zur Ermittlung des Quer-", "kraftwiderstandes bei Leichtbeton"},
                 &r->c_lrd_c);
        Ec2_Row(b, y + 46, 41, "");
        Ec2_Choice_Pair(b, y + 46, &r->form_v_lmin, &r->v_lmin_coeff,
                        {.symbol = kEc2Nu, .subscript = "l,min", .format1 = "%5.3f", .short_note = true, .per_gamma_c = true});
        Ec2_Picture(b, "NAD\\NAD_Func2c.bmp", y + 36, y + 56);
        Ec2_K_Row(b, y + 87, 24, "", "   l1", {}, &r->k_l1);
        Ec2_Row(b, y + 111, 23, "(2)", {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Querkraft"_cp});
        Ec2_Row(b, y + 134, 50, "");
        Ec2_Choice_Pair(b, y + 134, &r->form_nu_l, &r->nu_l_shear, nu_l_choice("l", false));
        Ec2_Picture(b, "NAD\\NAD_Func2d.bmp", y + 118, y + 150);
        y += 184;
    }

    if (Ec2_Shows(b, kRuleLightweightTorsion)) {
        Ec2_Row(b, y, 23, "", {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Torsion"_cp});
        Ec2_Row(b, y + 23, 50, "");
        Ec2_Choice_Pair(b, y + 23, &r->form_nu_l, &r->nu_l_torsion, nu_l_choice("l", true));
        Ec2_Picture(b, "NAD\\NAD_Func2d.bmp", y + 7, y + 39);
        y += 73;
    }

    if (Ec2_Shows(b, kRulePlainShear)) {
        Ec2_Row(b, y, 23, "12.6.3", {"Querkraftbemesung, Bauteile aus", "unbewehrtem Beton"});
        Ec2_Row(b, y + 23, 30, "(2)", {"Beiwert für die Bemessungs-"_cp, "spannung"});
        Ec2_Symbol(b, 67, y + 23, "k", "   p");
        if (b.german_rules)
            Ec2_Text(b, 87, y + 23, "s. NA-DE", normal);
        else
            Ec2_Field(b, 121, y + 23, &r->k_p, "%5.2f");
        y += 53;
    }

    if (Ec2_Shows(b, kRuleBuildings)) {
        // The ν1 explanation row stands at +139 in this part (+144 in the bridge part).
        const int next = Ec2_Shear_Reinforcement(b, y, "(3)", 139, &r->cot_theta_min, &r->cot_theta_max,
                                                 &r->alpha_cw, &r->form_nu_1, &r->nu_1);
        Ec2_Picture(b, "NAD\\NAD_Func7a.bmp", y + 165, y + 195);
        y = next;
    }

    if (Ec2_Shows(b, kRuleLightweightShear)) {
        Ec2_Row(b, y, 23, "11.6.2", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
        Ec2_Row(b, y + 23, 21, "(1)", {"Festigkeitsabminderungsbeiwert für"_cp, "unter Querkraft geriss. Leichtbeton"});
        Ec2_Row(b, y + 44, 50, "");
        Ec2_Choice_Pair(b, y + 44, &r->form_nu_1l, &r->nu_1l, nu_l_choice("1l", false));
        Ec2_Picture(b, "NAD\\NAD_Func7b.bmp", y + 44, y + 74);
        y += 94;
    }

    if (Ec2_Shows(b, kRuleFlanges)) {
        Ec2_Row(b, y, 23, "6.2.4", {"Schubkräfte zwischen Balkensteg"_cp, "und Gurten (Plattenbalken, Doppel-T)"});
        Ec2_Row(b, y + 20, 21, "(4)", {"Druckstrebenneigung für Zuggurte"_cp});
        Ec2_Text(b, 67, y + 20, "cot \xB0", normal);
        Ec2_Text(b, 99, y + 22, "fz", small);
        Ec2_Field(b, 136, y + 20, &r->cot_theta_f_tension, "%5.2f");
        Ec2_Row(b, y + 41, 21, "", {"Druckstrebenneigung für Druckgurte"_cp});
        Ec2_Text(b, 67, y + 41, "cot \xB0", normal);
        Ec2_Text(b, 99, y + 43, "fd", small);
        Ec2_Field(b, 136, y + 41, &r->cot_theta_f_compression, "%5.2f");
        Ec2_Row(b, y + 62, 30, "(6)", {"Beiwert für die aufnehmbare Zug-"_cp, "spannung ohne Anschlussbewehrung"});
        Ec2_Text(b, 67, y + 62, "k", normal);
        Ec2_Field(b, 136, y + 62, &r->k_flange, "%5.2f");
        y += 92;
    }

    if (Ec2_Shows(b, kRuleJoints)) {
        Ec2_Row(b, y, 24, "6.2.5", {"Schubkraftübertragung in Fugen"_cp});
        Ec2_Row(b, y + 24, 117, "(1)",
                {"Rauhigkeitsbeiwerte c, \xC6 und \xC7", "in Abhängigkeit von der"_cp, "Oberflächenkategorie"_cp});
        Ec2_Text(b, 67, y + 42, "c", normal);
        Ec2_Text(b, 115, y + 42, "\xC6", normal);
        Ec2_Text(b, 163, y + 42, "\xC7", normal);
        Add_Line_to_SVA(b.area, 62, y + 49, 197, y + 49, b.style.rule);
        for (int k = 0; k < 4; ++k) {
            const int row = y + 64 + 18 * k;
            Ec2_Field(b, 62, row, &r->joint_c[k], "%4.2f");
            Ec2_Field(b, 110, row, &r->joint_mu[k], "%4.2f");
            Ec2_Field(b, 158, row, &r->joint_nu[k], "%4.2f");
            Ec2_Text(b, 206, row, r->joint_names[k], small);
        }
        y += 141;
    }
    return y;
}

// 6.8.4 and, for buildings, 6.8.7: fatigue.
int fatigue(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 25, "6.8.4", {"Nachweis gegen Ermüdung für"_cp, "Beton- und Spannstahl"});
    Ec2_Row(b, y + 25, 30, "(1)", {"Sicherheitsbeiwert für die"_cp, "Einwirkungen"});
    Ec2_Symbol(b, 67, y + 25, "\xC0", "   F,fat");
    Ec2_Field(b, 136, y + 25, &r->gamma_f_fat, "%5.2f");
    if (!Ec2_Shows(b, kRuleBuildings)) return y + 55;
    Ec2_Row(b, y + 55, 36, "6.8.7", {"Nachweis gegen Ermüdung des"_cp, "Betons unter Druck- oder", "Querkraftbeanspruchung"});
    Ec2_K_Row(b, y + 91, 30, "(1)", "   1", {"Beiwert zur Ermittlung der"_cp, "Bemessungsfestigkeit des Betons"}, &r->k1_fatigue);
    return y + 121;
}

// 7.3.4: factors of the maximum crack spacing.
int crack_spacing(const Ec2Build &b, int y) {
    Ec2_Row(b, y, 21, "7.3.4", {"Berechnung der Rissbreite"});
    Ec2_K_Row(b, y + 21, 51, "(3)", "   3",
          {"Beiwerte zur Ermittlung des maximalen", "Rissabstands bei abgeschlossenem", "Rissbild"},
          &b.record->k3_crack);
    Ec2_Symbol(b, 67, y + 42, "k", "   4");
    Ec2_Field(b, 136, y + 42, &b.record->k4_crack, "%5.3f");
    return y + 72;
}

// 7.4.2: K of the structural systems for the span/depth ratio.
int deflection(const Ec2Build &b, int y) {
    static const char *const systems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke", "Kragträger"_cp};
    Ec2_Row(b, y, 24, "7.4.2", {"Begrenzung der Verformungen", "ohne direkte Berechnung"});
    Ec2_Row(b, y + 24, 95, "(2)", {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des"_cp, "statischen Systems"});
    if (b.read_only) Ec2_Text(b, 301, y + 40, "(vgl. Tabelle 7.4N)", b.style.small_font);
    for (int k = 0; k < 5; ++k) {
        const int row = y + 24 + 18 * k;
        Ec2_Text(b, 67, row, "K", b.style.font);
        Ec2_Text(b, 76, row + 2, systems[k], b.style.small_font);
        Ec2_Field(b, 141, row, &b.record->k_span[k], "%5.2f");
    }
    return y + 119;
}

// 8.2: clear distance between bars.
int bar_spacing(const Ec2Build &b, int y) {
    Ec2_Row(b, y, 21, "8.2", {"Stababstände von Betonstählen"_cp});
    Ec2_K_Row(b, y + 21, 30, "(2)", "   1",
          {"Beiwert für den lichten Abstand zw."_cp, "parellelen Einzelstählen od. Stahllagen"_cp},
          &b.record->k1_bar_spacing);
    return y + 51;
}

// 9.2.1.1: minimum longitudinal reinforcement of beams.
int beam_minimum(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "9.2.1.1", {"Mindestbewehrung für Balken [cm²]"_cp});
    Ec2_Row(b, y + 23, 50, "(1)");
    Ec2_Choice_Pair(b, y + 23, &r->form_as_min_beam, &r->as_min_beam,
                    {.symbol = "   A     ", .subscript = "s,min", .sub_x = 76, .short_note = true,
                     .german_variant = true, .german_hides_x_label = true});
    Ec2_Picture(b, "NAD\\NAD_Func5.bmp", y + 5, y + 53);
    return y + 73;
}

// 9.2.1.2 and 9.2.1.4: the β factors of the end supports.
int beta_block(const Ec2Build &b, int y, const char *clause, std::initializer_list<const char *> title,
               const char *subscript, std::initializer_list<const char *> explanation, double *value) {
    Ec2_Row(b, y, 23, clause, title);
    Ec2_Row(b, y + 23, 30, "(1)", explanation);
    Ec2_Symbol(b, 67, y + 23, "\xBB", subscript);
    Ec2_Field(b, 136, y + 23, value, "%5.3f");
    return y + 53;
}

// 9.2.2: minimum shear reinforcement ratio.
int shear_minimum(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 20, "9.2.2", {"Querkraftbewehrung"});
    Ec2_Row(b, y + 20, 20, "(5)", {"Mindestbewehrungsgrad der", "Querkraftbewehrung"});
    Ec2_Row(b, y + 40, 50, "");
    Ec2_Choice_Pair(b, y + 40, &r->form_rho_w_min, &r->rho_w_min_coeff,
                    {.symbol = "   \xCB     ", .subscript = "w,min", .format1 = "%5.3f", .format2 = "%5.3f",
                     .short_note = true, .german_variant = true, .german_hides_x_label = true});
    Ec2_Picture(b, "NAD\\NAD_Func6.bmp", y + 27, y + 67);
    return y + 90;
}

// 9.6.2: minimum vertical reinforcement of walls.
int wall_minimum(const Ec2Build &b, int y) {
    NadEC2Params *r = b.record;
    Ec2_Row(b, y, 23, "9.6.2", {"Vertikale Mindestbewehrung", "für Wände [cm²]"_cp});
    Ec2_Row(b, y + 23, 30, "(1)");
    Ec2_Choice_Pair(b, y + 23, &r->form_as_vmin_wall, &r->as_vmin_wall,
                    {.symbol = "   A     ", .subscript = "s,vmin", .sub_x = 76, .format2 = "%5.3f",
                     .short_note = true, .german_variant = true});
    Ec2_Picture(b, "NAD\\NAD_Func3b.bmp", y + 13, y + 33);
    return y + 53;
}

}  // namespace

// 9.5.2: minimum longitudinal reinforcement of columns; the bridge section has its own values.
int Ec2_Column_Minimum(const Ec2Build &b, int y, int *choice, double *value, double *lower) {
    Ec2_Row(b, y + 5, 23, "9.5.2", {"Mindestbewehrung für Stützen [cm²]"_cp});
    Ec2_Row(b, y + 28, 60, "(2)");
    Ec2_Choice_Pair(b, y + 28, choice, value,
                    {.symbol = "   A     ", .subscript = "s,min", .sub_x = 76, .format2 = "%5.3f", .short_note = true});
    const char *const min_a = "   min A";
    Ec2_Symbol(b, 55, y + 66, min_a, "s,min", 55 + Text_Width_in_Font(min_a, b.style.font));
    Ec2_Field(b, 136, y + 66, lower, "%5.3f");
    Ec2_Symbol(b, 188, y + 66, "A", "c", 196);
    Ec2_Picture(b, "NAD\\NAD_Func3a.bmp", y + 18, y + 68);
    return y + 88;
}

int NAD_EC2_Sheet(int area, NadEC2Params *record, int editable_flag) {
    Set_NAD_EC2_ShownRules();
    if (!styled) {
        style = NAD_Sheet_Style();
        styled = true;
    }
    editable = editable_flag ? 1 : 0;
    Clear_SVA(area);

    const Ec2Build b{area, record, style, &editable, editable ? 0 : 1, record->rules_indicator != 0,
                     NAD_EC2_Shown};
    Add_NAD_Section_Bar(area, 20, "EN 1992-1-1 (Eurocode 2, Hochbau)", &open_buildings, style);
    int y = 20;
    if (open_buildings) {
        Add_NAD_Column_Heading(area, 20, 19, 11, Add_NAD_EC2_Row_to_SVA, style);
        y = 80;
        if (Ec2_Shows(b, kRulePartialFactors)) y = partial_factors(b, y);
        if (Ec2_Shows(b, kRuleBuildings) && (Ec2_Shows(b, kRuleAlphaCc) || Ec2_Shows(b, kRuleAlphaCt)))
            y = design_strengths(b, y);
        if (Ec2_Shows(b, kRuleLightweight)) y = lightweight_strengths(b, y);
        if (Ec2_Shows(b, kRulePlain)) y = plain_strengths(b, y);
        if (Ec2_Shows(b, kRuleCover)) y = concrete_cover(b, y);
        if (Ec2_Shows(b, kRuleImperfections)) y = imperfections(b, y);
        if (Ec2_Shows(b, kRuleRedistribution)) y = redistribution(b, y);
        if (Ec2_Shows(b, kRuleSlenderness)) y = slenderness(b, y);
        if (Ec2_Shows(b, kRuleStiffness)) y = stiffness(b, y);
        if (Ec2_Shows(b, kRuleShear)) y = shear(b, y);
        if (Ec2_Shows(b, kRuleFatigue)) y = fatigue(b, y);
        if (Ec2_Shows(b, kRuleCracks)) y = crack_spacing(b, y);
        if (Ec2_Shows(b, kRuleDeflection)) y = deflection(b, y);
        if (Ec2_Shows(b, kRuleBarSpacing)) y = bar_spacing(b, y);
        if (Ec2_Shows(b, kRuleBeamMinimum)) y = beam_minimum(b, y);
        if (Ec2_Shows(b, kRuleSupportMoment))
            y = beta_block(b, y, "9.2.1.2", {"Mindeststützmomente"_cp, "an gelenkigen Endauflagern"}, "   1",
                           {"Anteil des größten Feldmoments"_cp, "am Stützmoment"_cp}, &record->beta_1);
        if (Ec2_Shows(b, kRuleAnchorage))
            y = beta_block(b, y, "9.2.1.4", {"Verankerung der unteren", "Bewehrung an Endauflagern"}, "   2",
                           {"Mindestanteil der Feldbewehrung", "an der unteren Bewehrung"}, &record->beta_2);
        if (Ec2_Shows(b, kRuleShearMinimum)) y = shear_minimum(b, y);
        if (Ec2_Shows(b, kRuleColumnMinimum) && Ec2_Shows(b, kRuleBuildings))
            y = Ec2_Column_Minimum(b, y, &record->form_as_min_column, &record->as_min_column,
                                   &record->as_min_column_lower);
        if (Ec2_Shows(b, kRuleWallMinimum)) y = wall_minimum(b, y);
    }
    y = Ec2_Fire_Section(b, y, &open_fire);
    Ec2_Bridge_Section(b, y, &open_bridges);

    // The German annex fixes the fire factors of high-strength concrete at 1.0 (EN 1992-1-2
    // 6.4.2.1 (3) and 6.4.2.2 (2)); they are kept so whether or not the fire section is shown.
    if (b.german_rules) {
        record->k_fire_section = 1.0;
        record->k_m_fire = 1.0;
    }
    Show_SVA(area);
    return 0;
}
