// Building blocks of the concrete annex sheet, shared by its EN 1992-1-1 part (sheet_ec2.cpp) and
// its fire and bridge parts (sheet_ec2_bridges.cpp): table rows, symbols with subscripts, number
// fields and the "constant or function of x" choice pairs.
//
// Positions are content coordinates of the view area; y is a text baseline.
#pragma once

#include <initializer_list>

#include "annex/nad_ec2.h"
#include "sheets/annex/annex_sheet.h"

// What one build of the sheet works on.
struct Ec2Build {
    int area;
    NadEC2Params *record;
    NadSheetStyle style;
    int *input_on;      // activity switch of the input items: on only in an editable sheet
    int read_only;      // 1 when built for viewing; adds the table references of the standard
    int german_rules;   // 1 when the record follows the German annex rules (rules indicator not 0)
    const int *shown;   // the 33 rule display flags
};

// Rule display flags of the EN 1992 list (positions of NAD_EC2_Shown).
enum Ec2Rule : int {
    kRulePartialFactors = 0, kRuleMoreSituations = 1, kRuleAlphaCc = 2, kRuleAlphaCt = 3,
    kRuleLightweight = 4, kRulePlain = 5, kRuleCover = 6, kRuleRedistribution = 7,
    kRuleSlenderness = 8, kRuleStiffness = 9, kRuleShear = 10, kRuleTorsion = 11,
    kRuleLightweightTorsion = 12, kRulePlainShear = 13, kRuleLightweightShear = 14,
    kRuleFlanges = 15, kRuleJoints = 16, kRuleFatigue = 17, kRuleCracks = 18, kRuleDeflection = 19,
    kRuleBarSpacing = 20, kRuleBeamMinimum = 21, kRuleSupportMoment = 22, kRuleAnchorage = 23,
    kRuleShearMinimum = 24, kRuleColumnMinimum = 25, kRuleWallMinimum = 26,
    kRuleFire = 27, kRuleFireColumns = 28, kRuleFireBeams = 29, kRuleBuildings = 30, kRuleBridges = 31,
    kRuleImperfections = 32,
};

inline bool Ec2_Shows(const Ec2Build &b, int rule) { return b.shown[rule] != 0; }

// A row of the clause table at y with its band of the given height: clause (or paragraph) in the
// clause column, and explanation lines in the small font (one line on the baseline, two or three
// lines stacked around it). Answers y + height.
int Ec2_Row(const Ec2Build &b, int y, int height, const char *clause,
            std::initializer_list<const char *> explanation = {});
// Explanation lines beside a row at y, without a band.
void Ec2_Explain(const Ec2Build &b, int y, std::initializer_list<const char *> explanation);
void Ec2_Text(const Ec2Build &b, int x, int y, const char *text, int font);
// A symbol at (x, y) in the normal font with its subscript in the small font two pixels lower at
// sub_x. Subscripts written with leading blanks stand at x itself (the blanks clear the letter).
void Ec2_Symbol(const Ec2Build &b, int x, int y, const char *letter, const char *subscript, int sub_x);
inline void Ec2_Symbol(const Ec2Build &b, int x, int y, const char *letter, const char *subscript) {
    Ec2_Symbol(b, x, y, letter, subscript, x);
}
void Ec2_Field(const Ec2Build &b, int x, int y, double *value, const char *format);
void Ec2_Field(const Ec2Build &b, int x, int y, double *value, const char *format, int *active);
// A picture of the standard's function in the explanation column, rows y1 to y2.
void Ec2_Picture(const Ec2Build &b, const char *file, int y1, int y2);
// "γ" with subscript "c" after a coefficient that the annex gives multiplied by γc.
void Ec2_Per_Gamma_C(const Ec2Build &b, int x, int y);

// Rows of one value: a reduction factor α, a factor k (field at x 136) and a shear coefficient C
// given times γc (field at x 121, "/γc" behind it).
void Ec2_Alpha_Row(const Ec2Build &b, int y, int height, const char *paragraph, const char *subscript,
                   std::initializer_list<const char *> explanation, double *value);
void Ec2_K_Row(const Ec2Build &b, int y, int height, const char *paragraph, const char *subscript,
               std::initializer_list<const char *> explanation, double *value, const char *format = "%5.2f");
void Ec2_C_Rd_Row(const Ec2Build &b, int y, const char *paragraph, const char *subscript,
                  std::initializer_list<const char *> explanation, double *value);

// 3.1.6: the reduction factors α_cc and α_ct of the design strengths, each under its own rule,
// with the paragraphs of the part (buildings or bridges). Answers the y below the block.
int Ec2_Strength_Factors(const Ec2Build &b, int y, const char *paragraph_cc, const char *paragraph_ct,
                         double *alpha_cc, double *alpha_ct);

// 6.2.3: members with shear reinforcement, 215 pixels from y: the strut angle limits, α_cw under the
// part's paragraph and ν1 as a constant or a function, its explanation row nu_row_dy below y.
// Answers the y below the block.
int Ec2_Shear_Reinforcement(const Ec2Build &b, int y, const char *paragraph, int nu_row_dy, double *cot_min,
                            double *cot_max, double *alpha_cw, int *form_nu_1, double *nu_1);

// A parameter given either as a constant (choice 1) or through the standard's function of x
// (choice 2); one double holds the constant or x.
struct Ec2Choice {
    const char *symbol;      // drawn over the first radio button, e.g. "   \xC7     "
    const char *subscript;   // beside it, two pixels lower, at sub_x
    int sub_x = 75;
    const char *format1 = "%5.2f";    // constant
    const char *format2 = "%5.2f";    // x
    bool short_note = false;   // "= Funkt. von x" (narrow rows) instead of "= Funktion von x"
    bool per_gamma_c = false;  // x is given times γc: field at 121 with "/γc" behind it
    bool times_eta1 = false;   // the constant is given as a factor of η1: field at 121, "η1" behind it
    bool german_variant = false;     // German rules replace the function (choice 2) by their own
    bool german_hides_x_label = false;  // and, with choice 1, leave out the "x" label
    bool buttons_display_only = false;  // the choice is made at another row; shown here only
    const char *limit_text = nullptr;   // choice 1 is a limit of the standard: text, no field
};

// The choice pair on the row at y: two radio buttons one above the other, the number field in the
// row of the chosen form.
void Ec2_Choice_Pair(const Ec2Build &b, int y, int *choice, double *value, const Ec2Choice &c);

// The fire and bridge sections after the EN 1992-1-1 section; answer the running y.
int Ec2_Fire_Section(const Ec2Build &b, int y, int *open);
int Ec2_Bridge_Section(const Ec2Build &b, int y, int *open);

// Shared by the partial-factor blocks of both sections: two column heads (letter and subscript) at
// x 97 and 156 over a thin grey rule; and the design-situation rows under them (all four with
// rule 1, else the persistent one), the first value at x 76 and the second at 136. The rows answer
// the y after them.
void Ec2_Column_Heads(const Ec2Build &b, int y, const char *letter1, const char *sub1, const char *letter2,
                      const char *sub2);
int Ec2_Situation_Rows(const Ec2Build &b, int y, double *first, double *second);
// 9.5.2 at y: the minimum column reinforcement (constant or function of x) and its lower bound as a
// factor of A_c; answers y + 88.
int Ec2_Column_Minimum(const Ec2Build &b, int y, int *choice, double *value, double *lower);
// Choice pair of ν with its subscript (constant or function of x), and the rows of the strut
// inclination limits cot θ (6.2.3 (2)) from y, shared by both sections.
extern const char *const kEc2Nu;
void Ec2_Strut_Limits(const Ec2Build &b, int y, double *cot_min, double *cot_max);
