// Masonry strength: the DIN 1053-100 tables with the thin-bed and lightweight-mortar corrections, the
// EN 1996-1-1 formula fk = K·fb^α·fm^β with the German annex's rows, their bounds, the second attempt
// and the DIN fallback with their texts, the record's derived values and the value accessors.
#include <cmath>
#include <cstring>
#include <string>

#include "masonry_fixture.h"

namespace {

enum { SFK2 = 0, SFK4 = 1, SFK6 = 2, SFK8 = 3, SFK12 = 5, SFK36 = 9, SFK60 = 11 };
enum { I = 0, II = 1, IIa = 2, III = 3, IIIa = 4, DM = 5, LM21 = 6, LM36 = 7 };
enum { MZ = 0, KS = 1, LBS = 2, BS = 3, PB = 4 };
enum { HBL = 0, HLZ = 1, VOLL = 2 };

std::string Text(int sfk, int mortar, int kind, int hole, int product, int halve, int reduce, double *fk,
                 int *flag) {
    char text[MASONRY_TEXT_SIZE];
    *fk = Masonry_Strength(sfk, mortar, kind, hole, product, halve, reduce, text, sizeof text, flag);
    return text;
}

}  // namespace

// DIN mode: table 4/5 values; thin-bed mortar takes group III except for solid calcium-silicate and
// aerated-concrete units; lightweight mortar on the weakest clay and calcium-silicate classes.
TEST_F(MasonryTest, DinTablesWithThinBedAndLightweightCorrections) {
    struct Case {
        const char *what;
        int sfk, mortar, kind, hole;
        double fk;
    } cases[] = {
        {"table value", SFK12, III, MZ, HLZ, 5.6},
        {"thin bed counts as III", SFK12, DM, MZ, HLZ, 5.6},        // table DM 6.9
        {"thin bed, perforated calcium silicate", SFK12, DM, KS, HLZ, 5.6},
        {"thin bed, solid calcium silicate", SFK12, DM, KS, VOLL, 6.9},
        {"thin bed, solid aerated concrete", SFK12, DM, PB, VOLL, 6.9},
        {"LM36 on clay of class 2", SFK2, LM36, MZ, HLZ, 1.2},      // table 1.5
        {"LM21 on clay of class 2", SFK2, LM21, MZ, HLZ, 1.2},
        {"LM21 on calcium silicate of class 4", SFK4, LM21, KS, VOLL, 1.5},  // table 2.2
        {"LM36 on calcium silicate of class 4", SFK4, LM36, KS, VOLL, 2.2},  // table 2.5
        {"LM21 on lightweight concrete of class 4 keeps the table", SFK4, LM21, LBS, VOLL, 2.2},
        {"no table value", SFK2, III, MZ, HLZ, 0.0},
        {"high class in group IIIa", SFK60, IIIa, KS, VOLL, 15.5},
        {"class out of range", 12, III, MZ, HLZ, 0.0},
        {"negative mortar group", SFK12, -1, MZ, HLZ, 0.0},
    };
    for (const Case &c : cases) {
        char text[64] = "old";
        int flag = 7;
        EXPECT_DOUBLE_EQ(Masonry_Strength(c.sfk, c.mortar, c.kind, c.hole, -1, 0, 0, text, sizeof text, &flag), c.fk)
            << c.what;
        EXPECT_STREQ(text, "") << c.what;  // DIN mode writes no text
        EXPECT_EQ(flag, 0) << c.what;
    }
}

// EC 6 mode, first attempt: fk = K·fb'^α·fm^β with fb' held in the row's bounds (hand values):
//   KS solid, class 12 (fb 15), III (fm 10): 0.95·15^0.585·10^0.162 = 0.95·4.8754·1.4521 = 6.7257
//   KS perforated, class 6 (fb 7.5), IIa (fm 5): 0.68·7.5^0.605·5^0.189 = 0.68·3.3839·1.3555 = 3.1191
//   PB solid, class 2 (fb 2.5), DM: 0.9·2.5^0.76 = 1.8058 (β 0: fm not used)
//   MZ solid, class 60 (fb 75 → 45), II (fm 2.5): 0.95·45^0.585·2.5^0.162 = 10.2169
//   MZ perforated product 38, class 4 (fb 5 → 10), III: 0.79·10^0.585·10^0.162 = 0.79·10^0.747 = 4.4119
//   KS solid class 12, III, reduced: 0.8·6.7257 = 5.3806; halved: 3.3628
//   KS product 5, class 12, DM, reduced: no reduction for thin bed: 0.8·15^0.8 = 6.9817
//   LBS solid product 1, class 12 (fb 15), II (fm 2.5): fb ≤ 3·2.5 = 7.5: 0.67·7.5^0.74·2.5^0.13 = 0.67·4.4417·1.1265 = 3.3524
TEST_F(MasonryTest, Ec6FormulaWithTheAnnexRows) {
    Ec6(1, 0);
    struct Case {
        const char *what;
        int sfk, mortar, kind, hole, product, halve, reduce;
        double fk;
    } cases[] = {
        {"solid calcium silicate", SFK12, III, KS, VOLL, -1, 0, 0, 6.7257},
        {"perforated calcium silicate below fb 10", SFK6, IIa, KS, HLZ, -1, 0, 0, 3.1191},
        {"aerated concrete in thin bed", SFK2, DM, PB, VOLL, -1, 0, 0, 1.8058},
        {"fb cut to the row's maximum", SFK60, II, MZ, VOLL, -1, 0, 0, 10.2169},
        {"fb raised to the row's minimum", SFK4, III, MZ, HLZ, 38, 0, 0, 4.4119},
        {"reduction in normal mortar", SFK12, III, KS, VOLL, -1, 0, 1, 5.3806},
        {"halved", SFK12, III, KS, VOLL, -1, 1, 0, 3.3628},
        {"no reduction in thin bed", SFK12, DM, KS, VOLL, 5, 0, 1, 6.9817},
        {"concrete unit held at 3·fm", SFK12, II, LBS, VOLL, 1, 0, 0, 3.3524},
    };
    for (const Case &c : cases) {
        int flag = 7;
        EXPECT_NEAR(Masonry_Strength(c.sfk, c.mortar, c.kind, c.hole, c.product, c.halve, c.reduce, nullptr, 0, &flag),
                    c.fk, 5e-5)
            << c.what;
        EXPECT_EQ(flag, 0) << c.what;
    }
}

TEST_F(MasonryTest, Ec6ExplanationTexts) {
    Ec6(1, 0);
    double fk = 0;
    int flag = 0;
    EXPECT_EQ(Text(SFK12, III, KS, VOLL, -1, 0, 0, &fk, &flag),
              " Berechnung der charakteristischen Druckfestigkeit von Mauerwerk mit M\x94rtel:\n"
              " f\xCE\\k\xCEr = K\xCE/.\xCEr" "f\xCE\\bk\xCEr\xCE/\xBA\xCEr\xCE/.\xCEr" "f\xCE\\m\xCEr\xCE/\xBB\xCEr"
              " = 6.73 MN/m\xFD, K = 0.95, \xBA = 0.585, f\xCE\\bk\xCEr = 15.00 MN/m\xFD, \xBB = 0.162, "
              "f\xCE\\m\xCEr = 10.00 MN/m\xFD\n");
    // fb 75 cut to 45, the stone strength of class 36: a hint; fb 5 raised to 10 (class 8): a warning.
    const std::string cut = Text(SFK60, II, MZ, VOLL, -1, 0, 0, &fk, &flag);
    EXPECT_NE(cut.find(", \xBA = 0.585, f\xCE\\bk\xCEr = 45.00 MN/m\xFD, \xBB = 0.162, f\xCE\\m\xCEr = 2.50 MN/m\xFD\n"
                       " Hinweis: f\xCE\\bk\xCEr(SFK 60) = 75.00 MN/m\xFD > max f\xCE\\bk\xCEr(SFK 36) = 45.00 MN/m\xFD\n"),
              std::string::npos)
        << cut;
    const std::string raised = Text(SFK4, III, MZ, HLZ, 38, 0, 0, &fk, &flag);
    EXPECT_NE(raised.find(" Achtung: f\xCE\\bk\xCEr(SFK 4) = 5.00 MN/m\xFD < min f\xCE\\bk\xCEr(SFK 8) = 10.00 MN/m\xFD !!\n"),
              std::string::npos)
        << raised;
    // β = 0: no mortar term.
    EXPECT_EQ(Text(SFK2, DM, PB, VOLL, -1, 0, 0, &fk, &flag),
              " Berechnung der charakteristischen Druckfestigkeit von Mauerwerk mit M\x94rtel:\n"
              " f\xCE\\k\xCEr = K\xCE/.\xCEr" "f\xCE\\bk\xCEr\xCE/\xBA\xCEr = 1.81 MN/m\xFD, K = 0.90, \xBA = 0.760, "
              "f\xCE\\bk\xCEr = 2.50 MN/m\xFD\n");
    // Plain text for a caller without markup.
    int plain = 1;
    Masonry_Set_Plain_Text(&plain);
    EXPECT_EQ(Text(SFK2, DM, PB, VOLL, -1, 0, 0, &fk, &flag),
              " Berechnung der charakteristischen Druckfestigkeit von Mauerwerk mit M\x94rtel:\n"
              " fk = K*fbk^\xBA = 1.81 MN/m\xFD, K = 0.90, \xBA = 0.760, fbk = 2.50 MN/m\xFD\n");
}

// Combinations without a row: the reason, then a similar row (second attempt) or the DIN table.
//   MZ perforated product 0 in thin bed, class 12: treated as III, no clay row for product 0, the
//   general clay K from fb 10: 0.79·15^0.585·10^0.162 = 5.5929
//   KS solid in group I, class 12: no row, no similar one: DIN table 2.5
//   PB solid in group III, class 4: no row: DIN table 2.8
TEST_F(MasonryTest, SecondAttemptAndDinFallback) {
    Ec6(1, 0);
    const std::string not_ec6 = " Die Druckfestigkeit von Mauerwerk kann nach EC 6 nicht bestimmt werden, da\n";
    double fk = 0;
    int flag = 0;
    std::string t = Text(SFK12, DM, MZ, HLZ, 0, 0, 0, &fk, &flag);
    EXPECT_NEAR(fk, 5.5929, 5e-5);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(t.substr(0, t.find(" Berechnung")),
              not_ec6 + " ** Mauerziegel mit D\x81nnbettm\x94rtel ** \n nicht vorgesehen ist.\n"
                        " Es werden \x84hnliche Festigkeiten verwendet.\n");
    EXPECT_NE(t.find("K = 0.79, \xBA = 0.585, f\xCE\\bk\xCEr = 15.00 MN/m\xFD, \xBB = 0.162, f\xCE\\m\xCEr = 10.00"),
              std::string::npos);

    t = Text(SFK12, I, KS, VOLL, -1, 0, 0, &fk, &flag);
    EXPECT_DOUBLE_EQ(fk, 2.5);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(t, not_ec6 + " ** M\x94rtelgruppe I ** \n nicht vorgesehen ist.\n"
                           " Die Druckfestigkeit wird daher DIN 1053-100, Tab. 4 bzw. Tab. 5 entnommen.\n");

    struct Reason {
        int mortar, kind, hole;
        const char *line;
    } reasons[] = {
        {III, PB, VOLL, " ** diese Kombination aus Stein und M\x94rtel ** \n"},
        {III, MZ, HBL, " ** Mauerziegel als Hohlblockstein ** \n"},
        {III, LBS, HLZ, " ** Leichtbeton- und Betonstein als Hochlochstein ** \n"},
        {DM, BS, VOLL, " ** Leichtbeton- und Betonstein mit D\x81nnbettm\x94rtel ** \n"},
    };
    for (const Reason &r : reasons) {
        t = Text(SFK4, r.mortar, r.kind, r.hole, 9, 0, 0, &fk, &flag);
        EXPECT_EQ(t.compare(0, not_ec6.size() + std::strlen(r.line), not_ec6 + r.line), 0) << t;
    }
    t = Text(SFK4, III, PB, VOLL, -1, 0, 0, &fk, &flag);
    EXPECT_DOUBLE_EQ(fk, 2.8);
    EXPECT_EQ(flag, 1);

    // Without national rules and without the value switch EN 1996 gives nothing: the DIN table.
    Ec6(0, 0);
    t = Text(SFK12, III, MZ, HLZ, -1, 0, 0, &fk, &flag);
    EXPECT_DOUBLE_EQ(fk, 5.6);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(t, not_ec6 + " kein entsprechender nationaler Anhang vorgegeben ist.\n"
                           " Die Druckfestigkeit wird daher DIN 1053-100, Tab. 4 bzw. Tab. 5 entnommen.\n");
}

// The explanation goes into a buffer of the caller's size and is cut there, never beyond it.
TEST_F(MasonryTest, ExplanationStaysInsideTheCallersBuffer) {
    Ec6(1, 0);
    char text[48];
    std::memset(text, 'x', sizeof text);
    char guard[16];
    std::memset(guard, 'g', sizeof guard);
    int flag = 0;
    EXPECT_NEAR(Masonry_Strength(SFK60, II, MZ, VOLL, -1, 0, 0, text, 40, &flag), 10.2169, 5e-5);
    EXPECT_EQ(std::strlen(text), 39u);
    EXPECT_EQ(text[41], 'x');
    EXPECT_EQ(std::string(guard, sizeof guard), std::string(16, 'g'));
}

// Derived values of a record (hand values):
//   DIN, class 12, III, clay perforated: fk 5.6, E = 1100·5.6 = 6160, fbk 12, fbt = 0.033·12 = 0.396,
//   fvk0 0.22, k0 1.25, γM0 1.5, γM 1.875, ζ 0.85, fd = 0.85·5.6/1.875 = 2.538667
//   EC 6 with national rules, KS solid class 12, III: fk 6.7257, E = 950·fk = 6389.41, fbk 15,
//   fbt = 0.032·15 = 0.48, k0 1.0, γM0 1.5 (annex), ζ 0.85, fd = 0.85·6.7257/1.5 = 3.8112, no fxk
//   EC 6 by the value switch without national rules: ζ 1.0, fxk1 0.05, fxk2 0.2 (KS, III), fd = fk/1.5
TEST_F(MasonryTest, ComputeFillsTheRecord) {
    MasonryRecord r;
    ASSERT_EQ(Masonry_Init(&r), 0);
    EXPECT_EQ(r.product, -1);
    r.sfk = SFK12, r.mortar = III, r.kind = MZ, r.hole = HLZ;
    EXPECT_EQ(Masonry_Compute(&r), 0);
    EXPECT_DOUBLE_EQ(r.fk, 5.6);
    EXPECT_NEAR(r.E_M, 6160.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.fbk, 12.0);
    EXPECT_NEAR(r.fbt, 0.396, 1e-12);
    EXPECT_DOUBLE_EQ(r.fvk0, 0.22);
    EXPECT_DOUBLE_EQ(r.gamma_m, 1.875);
    EXPECT_NEAR(r.fd, 2.538667, 1e-6);
    EXPECT_STREQ(r.sfk_text, "12");
    EXPECT_STREQ(r.mortar_text, "III");
    EXPECT_STREQ(r.kind_text, "Mauerziegel");
    EXPECT_STREQ(r.hole_text, "Hochlochstein");

    Ec6(1, 0);
    MasonryRecord e;
    Masonry_Init(&e);
    e.sfk = SFK12, e.mortar = III, e.kind = KS, e.hole = VOLL;
    EXPECT_EQ(Masonry_Compute(&e), 0);
    EXPECT_NEAR(e.fk, 6.7257, 5e-5);
    EXPECT_NEAR(e.E_M, 6389.41, 0.05);
    EXPECT_NEAR(e.fbt, 0.48, 1e-12);
    EXPECT_DOUBLE_EQ(e.k0, 1.0);
    EXPECT_DOUBLE_EQ(e.gamma_m, 1.5);
    EXPECT_DOUBLE_EQ(e.zeta, 0.85);
    EXPECT_NEAR(e.fd, 3.8112, 5e-5);
    EXPECT_EQ(e.fxk1, 0.0);

    Ec6(0, 1);
    Masonry_Init(&e);
    e.sfk = SFK12, e.mortar = III, e.kind = KS, e.hole = VOLL;
    EXPECT_EQ(Masonry_Compute(&e), 0);
    EXPECT_DOUBLE_EQ(e.zeta, 1.0);
    EXPECT_DOUBLE_EQ(e.fxk1, 0.05);
    EXPECT_DOUBLE_EQ(e.fxk2, 0.2);
    EXPECT_NEAR(e.fd, 6.7257 / 1.5, 5e-5);
}

TEST_F(MasonryTest, ComputeRefusesWhatItCannotUse) {
    MasonryRecord r;
    Masonry_Init(&r);
    r.sfk = SFK2, r.mortar = III;  // no DIN value
    EXPECT_EQ(Masonry_Compute(&r), 1);
    struct Case {
        const char *what;
        int MasonryRecord::*field;
        int value;
    } cases[] = {{"class", &MasonryRecord::sfk, 12},   {"mortar", &MasonryRecord::mortar, 8},
                 {"kind", &MasonryRecord::kind, 5},    {"hole", &MasonryRecord::hole, 3},
                 {"density", &MasonryRecord::density, 14}, {"negative class", &MasonryRecord::sfk, -1}};
    for (const Case &c : cases) {
        Masonry_Init(&r);
        r.sfk = SFK12;
        r.*c.field = c.value;
        EXPECT_EQ(Masonry_Input_Invalid(&r), 1) << c.what;
        EXPECT_EQ(Masonry_Compute(&r), 1) << c.what;
    }
    // User values: all three needed; the texts become "---" and the factors their DIN defaults.
    Masonry_Init(&r);
    r.user = 1, r.fk = 4.0, r.E_M = 3000.0;
    EXPECT_EQ(Masonry_Compute(&r), 1);
    r.fbk = 10.0;
    EXPECT_EQ(Masonry_Compute(&r), 0);
    EXPECT_STREQ(r.sfk_text, "---");
    EXPECT_STREQ(r.hole_text, "---");
    EXPECT_DOUBLE_EQ(r.stone_value1, 1.5);
    EXPECT_DOUBLE_EQ(r.stone_value2, 10.0);
    EXPECT_NEAR(r.fd, 0.85 * 4.0 / 1.875, 1e-12);
    // Factors set beforehand are kept.
    r.k0 = 1.0, r.gamma_m0 = 2.0, r.zeta = 1.0;
    EXPECT_EQ(Masonry_Compute(&r), 0);
    EXPECT_DOUBLE_EQ(r.fd, 2.0);
}

TEST_F(MasonryTest, ValueAccessorsByMode) {
    // DIN mode.
    EXPECT_DOUBLE_EQ(Masonry_E_Modulus(2.0, LBS), 3200.0);  // 1600·fk
    EXPECT_DOUBLE_EQ(Masonry_Partial_Factor(-1, 9.0), 1.0);
    EXPECT_DOUBLE_EQ(Masonry_Partial_Factor(1, 9.0), 1.3);
    EXPECT_DOUBLE_EQ(Masonry_Partial_Factor(3, 9.0), 9.0);
    EXPECT_DOUBLE_EQ(Masonry_K0_Factor(0.05), 1.25);
    EXPECT_DOUBLE_EQ(Masonry_Zeta(0, 9.0), 0.85);
    EXPECT_DOUBLE_EQ(Masonry_Zeta(3, 9.0), 9.0);
    EXPECT_DOUBLE_EQ(Masonry_Zeta(-1, 9.0), 9.0);
    EXPECT_DOUBLE_EQ(Masonry_Unit_Weight(8, DM), 15.0);  // "1.4": 16 less 1 for thin bed
    EXPECT_DOUBLE_EQ(Masonry_Unit_Weight(9, DM), 16.0);
    EXPECT_DOUBLE_EQ(Masonry_Unit_Weight(8, III), 16.0);
    EXPECT_DOUBLE_EQ(Masonry_Unit_Weight(14, III), 0.0);
    EXPECT_DOUBLE_EQ(Masonry_Stone_Strength(SFK36), 36.0);
    EXPECT_DOUBLE_EQ(Masonry_Shear_Strength(I), 0.02);
    double second = 0;
    EXPECT_DOUBLE_EQ(Masonry_Kind_Values(PB, III, &second), 1.5);
    EXPECT_DOUBLE_EQ(second, 10.0);
    EXPECT_EQ(Masonry_Set_EC6_Values(0), 1);  // DIN mode: the switch is always on
    // The interpolated table: corners, and the middle of the first cell (240…300, 1.0…1.5):
    // rows (6 + 20)/2 = 13 and (3 + 15)/2 = 9, then (13 + 9)/2 = 11.
    EXPECT_DOUBLE_EQ(Masonry_Table_Interpolate(240, 1.0), 6.0);
    EXPECT_DOUBLE_EQ(Masonry_Table_Interpolate(490, 2.5), 30.0);
    EXPECT_DOUBLE_EQ(Masonry_Table_Interpolate(100, 3.0), 75.0);
    EXPECT_DOUBLE_EQ(Masonry_Table_Interpolate(270, 1.25), 11.0);
    EXPECT_DOUBLE_EQ(Masonry_Table_Value(18, 2), 1.8);
    EXPECT_DOUBLE_EQ(Masonry_Table_Value(16, 2), 0.0);

    // EC 6 mode with national rules.
    Ec6(1, 0);
    EXPECT_DOUBLE_EQ(Masonry_E_Modulus(2.0, LBS), 1900.0);  // 950·fk
    EXPECT_DOUBLE_EQ(Masonry_K0_Factor(0.05), 1.0 / 0.85);
    EXPECT_DOUBLE_EQ(Masonry_Partial_Factor(1, 9.0), 1.3);
    // Aerated concrete: 0.0656·20/(√0.8 + 0.7) = 0.82287
    EXPECT_NEAR(Masonry_Tensile_Strength(2, 20.0, PB), 0.82287, 5e-6);
    EXPECT_DOUBLE_EQ(Masonry_Kind_Values(MZ, LM21, &second), 2.0);
    EXPECT_DOUBLE_EQ(second, 10.0);
    EXPECT_DOUBLE_EQ(Masonry_Kind_Values(PB, III, &second), 0.5);
    EXPECT_DOUBLE_EQ(second, 20.0);

    // EC 6 mode without national rules and without the switch: no EN 1996 values.
    Ec6(0, 0);
    EXPECT_DOUBLE_EQ(Masonry_E_Modulus(2.0, LBS), 0.0);
    EXPECT_DOUBLE_EQ(Masonry_Stone_Strength(SFK12), 0.0);
    EXPECT_DOUBLE_EQ(Masonry_Zeta(0, 9.0), 1.0);
    EXPECT_DOUBLE_EQ(Masonry_Flexural_Perpendicular(LBS, LM36), 0.15);
}
