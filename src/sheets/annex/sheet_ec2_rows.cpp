// Building blocks of the concrete annex sheet: clause rows, symbols, number fields, pictures and
// the "constant or function of x" choice pairs.
#include "sheets/annex/sheet_ec2_rows.h"

#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

const char *const kEc2Nu = "   \xC7     ";

int Ec2_Row(const Ec2Build &b, int y, int height, const char *clause,
            std::initializer_list<const char *> explanation) {
    Add_NAD_EC2_Row_to_SVA(b.area, y, height, clause, "", "", b.style.font);
    Ec2_Explain(b, y, explanation);
    return y + height;
}

void Ec2_Explain(const Ec2Build &b, int y, std::initializer_list<const char *> explanation) {
    // One line on the row's baseline; two or three lines stacked so that the first sits 5 pixels
    // above it.
    static const int one[] = {0}, more[] = {-5, 6, 16};
    const int *dy = explanation.size() == 1 ? one : more;
    int k = 0;
    for (const char *line : explanation) {
        if (k >= 3) break;
        Ec2_Text(b, 206, y + dy[k++], line, b.style.small_font);
    }
}

void Ec2_Text(const Ec2Build &b, int x, int y, const char *text, int font) {
    if (text && *text) Add_Text_to_SVA(b.area, x, y, text, font, BLACK_CI, 0);
}

void Ec2_Symbol(const Ec2Build &b, int x, int y, const char *letter, const char *subscript, int sub_x) {
    Ec2_Text(b, x, y, letter, b.style.font);
    Ec2_Text(b, sub_x, y + 2, subscript, b.style.small_font);
}

void Ec2_Field(const Ec2Build &b, int x, int y, double *value, const char *format) {
    Ec2_Field(b, x, y, value, format, b.input_on);
}

void Ec2_Field(const Ec2Build &b, int x, int y, double *value, const char *format, int *active) {
    Add_Float_to_SVA(b.area, x, y, value, format, 0, BLACK_CI, active);
}

void Ec2_Picture(const Ec2Build &b, const char *file, int y1, int y2) {
    Add_Bitmap_to_SVA(b.area, file, 206, y1, 382, y2, WHITE_CI);
}

void Ec2_Per_Gamma_C(const Ec2Build &b, int x, int y) {
    Ec2_Text(b, x, y, "/\xC0", b.style.font);
    Ec2_Text(b, x + 15, y + 2, "c", b.style.small_font);
}

void Ec2_Choice_Pair(const Ec2Build &b, int y, int *choice, double *value, const Ec2Choice &c) {
    const int normal = b.style.font, small = b.style.small_font;
    int *buttons_on = c.buttons_display_only ? &NAD_Sheet_Display_Only : b.input_on;
    Add_Radio_Button_to_SVA(b.area, 55, y, "    ", normal, BLACK_CI, NAD_EC2_FORM_CONSTANT, choice, buttons_on);
    Ec2_Symbol(b, 55, y, c.symbol, c.subscript, c.sub_x);
    Add_Radio_Button_to_SVA(b.area, 55, y + 18, "    ", normal, BLACK_CI, NAD_EC2_FORM_COEFFICIENT, choice,
                            buttons_on);

    if (*choice == NAD_EC2_FORM_CONSTANT) {
        if (c.limit_text) {
            Ec2_Text(b, 87, y, c.limit_text, normal);
        } else {
            if (c.times_eta1) {
                Ec2_Field(b, 121, y, value, c.format1);
                Ec2_Text(b, 171, y, "   \xC1", normal);
                Ec2_Text(b, 183, y + 2, "1", small);
            } else {
                Ec2_Field(b, 136, y, value, c.format1);
            }
        }
        if (!(b.german_rules && c.german_hides_x_label)) Ec2_Text(b, 55, y + 18, "   x    ", normal);
        Ec2_Text(b, 82, y + 18, "(Funktion wird ignoriert)", small);
        return;
    }

    // Every other value reads as the function of x (see NadEC2Form).
    if (b.german_rules && c.german_variant) {
        // The German annex replaces the standard's function by its own rule: nothing to enter.
        Ec2_Text(b, 105, y, "(Fkt. wird ignoriert)", small);
        Ec2_Symbol(b, 55, y + 18, c.symbol, c.subscript, 76);
        Ec2_Text(b, 105, y + 18, "s. NA-DE", normal);
        return;
    }
    Ec2_Text(b, 55, y + 18, "   mit x =", normal);
    if (c.short_note)
        Ec2_Text(b, 99, y, "= Funkt. von x", normal);
    else
        Ec2_Text(b, 87, y, "= Funktion von x", normal);
    if (c.per_gamma_c) {
        Ec2_Field(b, 121, y + 18, value, "%6.4f");
        Ec2_Per_Gamma_C(b, 178, y + 18);
    } else {
        Ec2_Field(b, 136, y + 18, value, c.format2);
    }
}

void Ec2_Column_Heads(const Ec2Build &b, int y, const char *letter1, const char *sub1, const char *letter2,
                      const char *sub2) {
    Ec2_Symbol(b, 97, y, letter1, sub1, 105);
    Ec2_Symbol(b, 156, y, letter2, sub2, 164);
    Add_Line_to_SVA(b.area, 67, y + 7, 186, y + 7, b.style.rule);
}

int Ec2_Situation_Rows(const Ec2Build &b, int y, double *first, double *second) {
    static const char *const situations[4] = {"ständig und vorübergehend"_cp, "Ermüdung"_cp, "Erdbeben",
                                              "außergewöhnlich"_cp};
    // Without rule 1 only the persistent and transient situation is offered.
    const int count = b.shown[1] ? 4 : 1;
    for (int k = 0; k < count; ++k, y += 18) {
        Ec2_Row(b, y, 18, "", {situations[k]});
        Ec2_Field(b, 76, y, &first[k], "%5.2f");
        Ec2_Field(b, 136, y, &second[k], "%5.2f");
    }
    return y;
}

void Ec2_Strut_Limits(const Ec2Build &b, int y, double *cot_min, double *cot_max) {
    Ec2_Row(b, y, 20, "(2)", {"Grenzen für die Druckstrebenneigung"_cp});
    Ec2_Row(b, y + 20, 21, "", {"untere Grenze"});
    Ec2_Text(b, 63, y + 20, "min  cot \xB0", b.style.font);
    Ec2_Field(b, 142, y + 20, cot_min, "%5.2f");
    Ec2_Row(b, y + 41, 30, "", {"obere Grenze"});
    Ec2_Text(b, 63, y + 41, "max cot \xB0", b.style.font);
    Ec2_Field(b, 142, y + 41, cot_max, "%5.2f");
}

// One reduction factor α of the design strengths on its own row.
void Ec2_Alpha_Row(const Ec2Build &b, int y, int height, const char *paragraph, const char *subscript,
               std::initializer_list<const char *> explanation, double *value) {
    Ec2_Row(b, y, height, paragraph, explanation);
    Ec2_Symbol(b, 67, y, "\xE0", subscript);
    Ec2_Field(b, 136, y, value, "%5.2f");
}

// A factor k with its subscript on its own row, the field at x 136.
void Ec2_K_Row(const Ec2Build &b, int y, int height, const char *paragraph, const char *subscript,
           std::initializer_list<const char *> explanation, double *value, const char *format) {
    Ec2_Row(b, y, height, paragraph, explanation);
    Ec2_Symbol(b, 67, y, "k", subscript);
    Ec2_Field(b, 136, y, value, format);
}

// C_Rd,c (given times γc) at x 121 with "/γc" behind it.
void Ec2_C_Rd_Row(const Ec2Build &b, int y, const char *paragraph, const char *subscript,
              std::initializer_list<const char *> explanation, double *value) {
    Ec2_Row(b, y, 23, paragraph, explanation);
    Ec2_Symbol(b, 67, y, "C", subscript);
    Ec2_Field(b, 121, y, value, "%5.2f");
    Ec2_Per_Gamma_C(b, 171, y);
}

int Ec2_Strength_Factors(const Ec2Build &b, int y, const char *paragraph_cc, const char *paragraph_ct,
                         double *alpha_cc, double *alpha_ct) {
    Ec2_Row(b, y, 23, "3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    y += 23;
    if (Ec2_Shows(b, kRuleAlphaCc)) {
        Ec2_Alpha_Row(b, y, 34, paragraph_cc, "   cc", {"Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit"},
                      alpha_cc);
        y += 34;
    }
    if (Ec2_Shows(b, kRuleAlphaCt)) {
        Ec2_Alpha_Row(b, y, 50, paragraph_ct, "   ct", {"Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit"},
                      alpha_ct);
        y += 50;
    }
    return y;
}

int Ec2_Shear_Reinforcement(const Ec2Build &b, int y, const char *paragraph, int nu_row_dy, double *cot_min,
                            double *cot_max, double *alpha_cw, int *form_nu_1, double *nu_1) {
    Ec2_Row(b, y, 23, "6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
    Ec2_Strut_Limits(b, y + 23, cot_min, cot_max);
    Ec2_Row(b, y + 94, 25, paragraph, {"Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit"_cp});
    Ec2_Row(b, y + 119, 25, "", {"Beiwert zur Berücksichtigung des"_cp, "Spannungszustands im Druckgurt"});
    Ec2_Symbol(b, 67, y + 119, "\xE0", "   cw");
    Ec2_Field(b, 136, y + 119, alpha_cw, "%5.2f");
    Ec2_Row(b, y + nu_row_dy, 21, "", {"Festigkeitsabminderungsbeiwert für"_cp, "unter Querkraft gerissenem Beton"});
    Ec2_Row(b, y + 165, 50, "");
    Ec2_Choice_Pair(b, y + 165, form_nu_1, nu_1,
                    {.symbol = kEc2Nu, .subscript = "1", .format1 = "%5.3f", .format2 = "%5.3f"});
    return y + 215;
}

