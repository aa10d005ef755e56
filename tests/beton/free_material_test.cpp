// Free material sheet: the checks of OK in their order, break that writes nothing, the stress block,
// Ecm and fctm computed by each code's rules (hand calculations below), the strength ratio that
// travels as alpha·fck (also when fck comes in as 0), the reinforcement sheet, the lightweight
// marker, titles, the remembered place; and the running maximum of a series of ratios.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beton/free_material.h"
#include "beton/material.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::Elem;

// Element codes of the sheet.
constexpr int kStrength = 20, kSecond = 21, kStrain = 22, kUltimate = 23, kExponent = 24, kFctm = 74, kEcm = 77;
constexpr int kComputeEcm = 80, kComputeFctm = 83, kStressBlock = 86;

class FreeMaterial : public ::testing::Test {
protected:
    void SetUp() override { Free_Material_Reset_For_Tests(); }
    void TearDown() override { Free_Material_Reset_For_Tests(); }

    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};

    // Types text into the number field of code id (old text selected first, Enter at the end).
    void Type(int id, const std::string &text) {
        s.click_element(Elem::Code, id).key({KEY_CTRL_A}).type(text).key(KEY_ENTER);
    }
    // The single line of the k-th note shown.
    std::string Note(size_t k) const {
        if (k >= s.boxes().size() || s.boxes()[k].lines.empty()) return "(no note " + std::to_string(k) + ")";
        return s.boxes()[k].lines[0];
    }
};

// What a caller keeps of a concrete: fck, alpha·fck, eps_c2, eps_cu2 (positive per mille), n, Ecm,
// fctm.
struct Concrete {
    int code = 4;
    double density = 2200;
    double fck = 30, second = 25.5, eps_c2 = 2.0, eps_cu2 = 3.5, n = 2.0, ecm = 33000, fctm = 2.9;

    int run() { return Free_Material_Sheet(code, 1, density, &fck, &second, &eps_c2, &eps_cu2, &n, &ecm, &fctm); }
    bool operator==(const Concrete &o) const {
        return fck == o.fck && second == o.second && eps_c2 == o.eps_c2 && eps_cu2 == o.eps_cu2 && n == o.n &&
               ecm == o.ecm && fctm == o.fctm;
    }
};

// ---- OK ---------------------------------------------------------------------------------------

// Each case fails OK; several fail more than one check, so the message shows which check comes
// first. The sheet stays open after the note; break then leaves the values as they came.
TEST_F(FreeMaterial, OkRefusesInOrderAndBreakKeepsTheValues) {
    struct Case {
        const char *what;
        int code;
        double fck, second, eps_c2, eps_cu2;
        const char *typed_n;  // typed into the exponent (no redraw raises it) or null
        std::string message;
    } cases[] = {
        {"old code: strength below its design value, strains wrong too", 0, 25, 30, 2.0, 1.8, nullptr,
         "Betondruckfestigkeit < seinem Rechenwert !"},
        {"old code: both strengths 0", 0, 0, 0, 2.0, 3.5, nullptr, "Betondruckfestigkeit = 0 !"},
        {"EN: fck 0, strains wrong too", 4, 0, 0, 2.0, 1.8, nullptr, "Betondruckfestigkeit = 0 !"},
        {"eps_cu2 below eps_c2", 1, 30, 25.5, 2.0, 1.8, nullptr,
         "Bruchdehnung < Dehnung beim Erreichen der Festigkeitsgrenze !"},
        {"negative exponent", 21, 30, 25.5, 2.0, 3.5, "-1", "Daten überprüfen !"_cp},
    };
    size_t notes = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Concrete in;
        in.code = c.code;
        in.fck = c.fck;
        in.second = c.second;
        in.eps_c2 = c.eps_c2;
        in.eps_cu2 = c.eps_cu2;
        const Concrete before = in;
        if (c.typed_n) Type(kExponent, c.typed_n);
        s.click_element(Elem::Ok).answer(true).click_element(Elem::Break);
        EXPECT_EQ(in.run(), 0);
        ASSERT_EQ(s.boxes().size(), notes + 1);
        EXPECT_EQ(Note(notes), c.message);
        ++notes;
        EXPECT_TRUE(in == before);
    }
    EXPECT_TRUE(s.queue_empty());
}

// Break after edits in every field writes nothing, for concrete and for reinforcement.
TEST_F(FreeMaterial, BreakWritesNothing) {
    Concrete in;
    in.code = 0;  // the old code has an editable second field
    in.fck = 35;
    in.second = 23;
    const Concrete before = in;
    for (int id : {kStrength, kSecond, kStrain, kUltimate, kExponent, kFctm, kEcm}) Type(id, "7.5");
    s.click_element(Elem::Break);
    EXPECT_EQ(in.run(), 0);
    EXPECT_TRUE(in == before);

    double fy = 500, ftk = 525, eps = 25, eps_u = 25, es = 200000;
    for (int id : {kStrength, kSecond, kUltimate, kExponent}) Type(id, "7.5");
    s.click_element(Elem::Break);
    EXPECT_EQ(Free_Material_Sheet(4, 0, 0, &fy, &ftk, &eps, &eps_u, &es, nullptr, nullptr), 0);
    EXPECT_EQ(fy, 500);
    EXPECT_EQ(ftk, 525);
    EXPECT_EQ(eps, 25);
    EXPECT_EQ(eps_u, 25);
    EXPECT_EQ(es, 200000);
    EXPECT_TRUE(s.boxes().empty());
    EXPECT_TRUE(s.queue_empty());
}

// Typed values reach the caller: the strength ratio stays what came in and returns as alpha·fck
// with the new fck (30 → 40 with alpha = 25.5/30 = 0.85 gives 34.0).
TEST_F(FreeMaterial, OkWritesTheTypedValues) {
    for (int code : {1, 3, 4, 21}) {
        SCOPED_TRACE(code);
        Concrete in;
        in.code = code;
        Type(kStrength, "40");
        Type(kStrain, "2.2");
        Type(kUltimate, "3.1");
        Type(kExponent, "1.75");
        Type(kEcm, "31000");
        Type(kFctm, "3.1");
        s.click_element(Elem::Ok);
        EXPECT_EQ(in.run(), 1);
        EXPECT_EQ(in.fck, 40);
        EXPECT_NEAR(in.second, 34.0, 1e-9);
        EXPECT_EQ(in.eps_c2, 2.2);
        EXPECT_EQ(in.eps_cu2, 3.1);
        EXPECT_EQ(in.n, 1.75);
        EXPECT_EQ(in.ecm, 31000);
        EXPECT_EQ(in.fctm, 3.1);
    }
    // The old code takes its design strength beta_R as typed.
    Concrete old;
    old.code = 0;
    old.fck = 35;
    old.second = 23;
    Type(kSecond, "21");
    s.click_element(Elem::Ok);
    EXPECT_EQ(old.run(), 1);
    EXPECT_EQ(old.fck, 35);
    EXPECT_EQ(old.second, 21);
    EXPECT_TRUE(s.boxes().empty());
}

// fck 0 comes in with alpha·fck 0: the ratio cannot be recovered from them. The sheet opens with
// the ratio the material sheet falls back on, 0.85, refuses OK for the missing strength, and with
// fck 30 typed writes 0.85 · 30 = 25.5 (a ratio of 0/0 would have written no number at all).
TEST_F(FreeMaterial, ZeroStrengthKeepsASoundRatio) {
    for (int code : {1, 4}) {
        SCOPED_TRACE(code);
        Concrete in;
        in.code = code;
        in.fck = 0;
        in.second = 0;
        if (code == 1) s.script("expect-text \"0.850\"");  // shown, not editable
        s.click_element(Elem::Ok).answer(true);
        Type(kStrength, "30");
        s.click_element(Elem::Ok);
        EXPECT_EQ(in.run(), 1);
        EXPECT_EQ(in.fck, 30);
        EXPECT_NEAR(in.second, 25.5, 1e-9);
    }
    ASSERT_EQ(s.boxes().size(), 2u);
    EXPECT_EQ(Note(0), "Betondruckfestigkeit = 0 !");
    EXPECT_EQ(Note(1), "Betondruckfestigkeit = 0 !");
}

// ---- Stress block -----------------------------------------------------------------------------

// An exponent of 10000 opens with "Spannungsblock" on and the code's own exponent in the field:
// OK gives 10000 back; with the switch turned off OK gives the exponent shown.
//   EN 1992-1-1, fck 70 > 50: n = 1.4 + 23.4·((90 − 70)/100)⁴ = 1.4 + 23.4·0.0016 = 1.43744
//   EN 1992-1-1, fck 40:      n = 2.0
//   EN 1992-2, fck 60:        the grade table's row C60/75: n = 1.9
//   DIN 1045 (7.88):          n = 2.0
TEST_F(FreeMaterial, StressBlockRoundTrip) {
    const struct {
        int code;
        double fck, n;
    } cases[] = {{4, 70, 1.43744}, {4, 40, 2.0}, {21, 60, 1.9}, {0, 30, 2.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        Concrete on;
        on.code = c.code;
        on.fck = c.fck;
        on.second = c.code == 0 ? 20 : 0.85 * c.fck;
        on.n = 10000;
        s.click_element(Elem::Ok);
        EXPECT_EQ(on.run(), 1);
        EXPECT_EQ(on.n, 10000);

        Concrete off = on;
        s.click_element(Elem::Code, kStressBlock).click_element(Elem::Ok);
        EXPECT_EQ(off.run(), 1);
        EXPECT_NEAR(off.n, c.n, 1e-9);
    }
    // An exponent below 1 is raised to 1 when the sheet opens.
    Concrete flat;
    flat.n = 0.5;
    s.click_element(Elem::Ok);
    EXPECT_EQ(flat.run(), 1);
    EXPECT_EQ(flat.n, 1.0);
    EXPECT_TRUE(s.boxes().empty());
}

// ---- Ecm and fctm -----------------------------------------------------------------------------

// Ecm and fctm of the user grade, by hand (fcm = fck + 8, k = (density/2200)²):
//   EN 1992-1-1 C30/37:  Ecm = 22000·(38/10)^0.3 = 22000·1.49257 = 32837 MN/m²;
//                        fctm = 0.30·30^(2/3) = 0.30·9.6549 = 2.8965
//   the same, 1800 kg/m³: Ecm = 32837·(1800/2200)² = 32837·0.66942 = 21982;
//                        fctm = 2.8965·(0.4 + 0.6·1800/2200) = 2.8965·0.89091 = 2.5805
//   DIN 1045-1, fck 30:  Ecm = 9500·38^(1/3)·(0.8 + 38/440) = 9500·3.36198·0.88636 = 28309
//   DIN 1045-1, fck 90:  fcm 98 > 88, the last factor is 1: Ecm = 9500·98^(1/3) = 9500·4.61044 = 43799;
//                        fctm = 2.12·ln(1 + 98/10) = 2.12·2.37955 = 5.0446
//   ÖNORM B 4700, 1800:  Ecm = 22000·(38/10)^0.3 = 32837 (no density factor); fctm 2.5805 as above
//   EN 1992-2, fck 60:   Ecm = 9500·68^(1/3) = 9500·4.08166 = 38776;
//                        fctm = 2.12·ln(1 + 68/10) = 2.12·2.05412 = 4.3547
struct Computed {
    int code;
    double density, fck, ecm, fctm;
};
const Computed kComputed[] = {
    {4, 2200, 30, 32837, 2.8965}, {4, 1800, 30, 21982, 2.5805}, {1, 2200, 30, 28309, 2.8965},
    {1, 2200, 90, 43799, 5.0446}, {3, 1800, 30, 32837, 2.5805}, {21, 2200, 60, 38776, 4.3547},
};

// Entered as 0 with both switches off: OK says so and computes them.
TEST_F(FreeMaterial, ZeroModulusAndTensileStrengthAreComputedOnOk) {
    size_t notes = 0;
    for (const Computed &c : kComputed) {
        SCOPED_TRACE(c.code);
        Concrete in;
        in.code = c.code;
        in.density = c.density;
        in.fck = c.fck;
        in.second = 0.85 * c.fck;
        in.ecm = 0;
        in.fctm = 0;
        s.click_element(Elem::Ok).answer(true).answer(true);
        EXPECT_EQ(in.run(), 1);
        EXPECT_NEAR(in.ecm, c.ecm, 0.5);
        EXPECT_NEAR(in.fctm, c.fctm, 5e-4);
        ASSERT_EQ(s.boxes().size(), notes + 2);
        EXPECT_EQ(Note(notes), "E-Modul wird berechnet !");
        EXPECT_EQ(Note(notes + 1), "fctm wird berechnet !");
        notes += 2;
    }
}

// With the switches on the values follow fck while the sheet is open; the switches stay as the last
// OK left them (break does not change them).
TEST_F(FreeMaterial, ComputeSwitchesFollowTheStrengthAndAreRemembered) {
    // EN 1992-1-1, fck 40: Ecm = 22000·(48/10)^0.3 = 22000·1.60093 = 35220; fctm = 0.30·40^(2/3) = 3.5088
    Concrete first;
    s.click_element(Elem::Code, kComputeEcm).click_element(Elem::Code, kComputeFctm);
    Type(kStrength, "40");
    s.click_element(Elem::Ok);
    EXPECT_EQ(first.run(), 1);
    EXPECT_NEAR(first.ecm, 35220, 0.5);
    EXPECT_NEAR(first.fctm, 3.5088, 5e-4);

    // Both switches are still on: the values of the table are there at opening.
    for (const Computed &c : kComputed) {
        SCOPED_TRACE(c.code);
        Concrete in;
        in.code = c.code;
        in.density = c.density;
        in.fck = c.fck;
        in.second = 0.85 * c.fck;
        in.ecm = 1234;
        in.fctm = 1.1;
        s.click_element(Elem::Ok);
        EXPECT_EQ(in.run(), 1);
        EXPECT_NEAR(in.ecm, c.ecm, 0.5);
        EXPECT_NEAR(in.fctm, c.fctm, 5e-4);
    }

    // Switched off, then break: still on next time.
    Concrete broken;
    s.click_element(Elem::Code, kComputeEcm).click_element(Elem::Break);
    EXPECT_EQ(broken.run(), 0);
    Concrete again;
    s.click_element(Elem::Ok);
    EXPECT_EQ(again.run(), 1);
    EXPECT_NEAR(again.ecm, 32837, 0.5);

    // Switched off with OK: the typed values count again.
    Concrete own;
    s.click_element(Elem::Code, kComputeEcm).click_element(Elem::Code, kComputeFctm);
    Type(kEcm, "30000");
    Type(kFctm, "2.5");
    s.click_element(Elem::Ok);
    EXPECT_EQ(own.run(), 1);
    EXPECT_EQ(own.ecm, 30000);
    EXPECT_EQ(own.fctm, 2.5);
    Concrete later;
    s.click_element(Elem::Ok);
    EXPECT_EQ(later.run(), 1);
    EXPECT_EQ(later.ecm, 33000);
    EXPECT_EQ(later.fctm, 2.9);
    EXPECT_TRUE(s.boxes().empty());
}

// ---- Reinforcement ----------------------------------------------------------------------------

// OK writes fy, ftk, eps_uk to both strains and Es without checks; the modulus and tensile strength
// of concrete are not touched (the material sheet passes Es there too, and no fctm).
TEST_F(FreeMaterial, ReinforcementWritesItsFourValues) {
    double fy = 500, ftk = 525, eps = 25, eps_u = 25, es = 200000;
    Type(kStrength, "550");
    Type(kSecond, "594");
    Type(kUltimate, "50");
    Type(kExponent, "195000");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Free_Material_Sheet(4, 0, 0, &fy, &ftk, &eps, &eps_u, &es, &es, nullptr), 1);
    EXPECT_EQ(fy, 550);
    EXPECT_EQ(ftk, 594);
    EXPECT_EQ(eps, 50);
    EXPECT_EQ(eps_u, 50);
    EXPECT_EQ(es, 195000);

    // The old code enters the yield strength in the second field; the first passes through. Values
    // that no check would accept for concrete go through unchecked.
    double strength = 500, beta_s = 500, strain = 5, es2 = 210000, untouched = 7;
    Type(kSecond, "420");
    Type(kUltimate, "-3");
    s.click_element(Elem::Ok);
    EXPECT_EQ(Free_Material_Sheet(0, 0, 0, &strength, &beta_s, &strain, &strain, &es2, &untouched, &untouched), 1);
    EXPECT_EQ(strength, 500);
    EXPECT_EQ(beta_s, 420);
    EXPECT_EQ(strain, -3);
    EXPECT_EQ(es2, 210000);
    EXPECT_EQ(untouched, 7);
    EXPECT_TRUE(s.boxes().empty());
}

// ---- What the sheet shows ---------------------------------------------------------------------

TEST_F(FreeMaterial, TitleAndRatioByKindAndCode) {
    const struct {
        int code, kind;
        double density;
        std::string title;
        bool annex_ratio;  // "s. NA" stands for the ratio
    } cases[] = {
        {4, 1, 1800, "FREI DEFINIERT (LEICHTBETON)", true},
        {21, 1, 2200, "FREI DEFINIERT (NORMALBETON)", true},
        {1, 1, 2200, "FREI DEFINIERT (NORMALBETON)", false},
        {3, 1, 2199, "FREI DEFINIERT (LEICHTBETON)", false},
        {4, 0, 0, "FREI DEFINIERT (BEWEHRUNG)", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.code));
        s.script(c.annex_ratio ? "expect-text \"s. NA\"" : "expect-no-text \"s. NA\"");
        s.click_element(Elem::Break);
        double fck = 30, second = 25.5, e1 = 2, e2 = 3.5, n = 2, ecm = 33000, fctm = 2.9;
        EXPECT_EQ(Free_Material_Sheet(c.code, c.kind, c.density, &fck, &second, &e1, &e2, &n, &ecm, &fctm), 0);
        ASSERT_FALSE(s.sheets_defined().empty());
        EXPECT_EQ(s.sheets_defined().back().title, c.title);
        const auto &r = s.sheets_defined().back();
        EXPECT_EQ(r.x2 - r.x1 + 1, c.kind == 1 ? 608 : 474);
        EXPECT_EQ(r.y2 - r.y1 + 1, 233);
    }
    EXPECT_TRUE(s.queue_empty());
}

// Lightweight concrete above fck 60.1 is marked "??" beside the strain rows; the mark goes with a
// lower fck typed, and normal concrete never has it.
TEST_F(FreeMaterial, LightweightHighStrengthIsMarked) {
    Concrete light;
    light.density = 1800;
    light.fck = 70;
    s.script("expect-text \"??\"");
    Type(kStrength, "50");
    s.script("expect-no-text \"??\"");
    Type(kStrength, "60.2");
    s.script("expect-text \"??\"");
    s.click_element(Elem::Break);
    EXPECT_EQ(light.run(), 0);

    Concrete normal;
    normal.fck = 70;
    s.script("expect-no-text \"??\"").click_element(Elem::Break);
    EXPECT_EQ(normal.run(), 0);
    EXPECT_TRUE(s.queue_empty());
}

// The pixels of the sheet (picture and marker) follow the sheet when the user has moved it: after a
// drag and a redraw the marker lies inside the moved sheet, and nothing is drawn where it was.
TEST_F(FreeMaterial, PixelsFollowTheMovedSheet) {
    Concrete light;
    light.density = 1800;
    light.fck = 50;
    s.record_pixel_calls();
    s.drag_title(-300, -300);
    Type(kStrength, "70");
    s.click_element(Elem::Break);
    const uint32_t background = s.pixel(10, 10);
    EXPECT_EQ(light.run(), 0);
    const auto &r = s.sheets_defined().back();
    const int x1 = r.x1 - 300, y1 = r.y1 - 300, x2 = r.x2 - 300, y2 = r.y2 - 300;
    int markers = 0;
    for (const std::string &call : s.pixel_calls()) {
        int x = 0, y = 0;
        if (std::sscanf(call.c_str(), "pxText %d %d", &x, &y) == 2 && call.find("\"??\"") != std::string::npos) {
            ++markers;
            EXPECT_TRUE(x >= x1 && x <= x2 && y >= y1 && y <= y2) << call;
        }
    }
    EXPECT_EQ(markers, 1);  // fck 50 at opening has none
    // The whole rectangle where the sheet stood first shows the screen below it again: no picture
    // or marker left behind by a redraw at the old place.
    for (int y = r.y1; y <= r.y2; y += 3)
        for (int x = std::max(r.x1, x2 + 1); x <= r.x2; x += 3) ASSERT_EQ(s.pixel(x, y), background) << x << "," << y;
}

// The sheet opens where the user left it, after OK and after break.
TEST_F(FreeMaterial, OpensWhereTheUserLeftIt) {
    Concrete a, b, c;
    s.drag_title(40, 20).click_element(Elem::Break);
    EXPECT_EQ(a.run(), 0);
    s.drag_title(-10, 5).click_element(Elem::Ok);
    EXPECT_EQ(b.run(), 1);
    s.click_element(Elem::Break);
    EXPECT_EQ(c.run(), 0);
    const auto &d = s.sheets_defined();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[1].x1 - d[0].x1, 40);
    EXPECT_EQ(d[1].y1 - d[0].y1, 20);
    EXPECT_EQ(d[2].x1 - d[1].x1, -10);
    EXPECT_EQ(d[2].y1 - d[1].y1, 5);
    // Centred on the screen the first time.
    EXPECT_EQ((d[0].x1 + d[0].x2 + 1) / 2, 640);
    EXPECT_EQ((d[0].y1 + d[0].y2 + 1) / 2, 512);
}

// Screenshots of the sheets for a person to look at: concrete under each rule set (with the
// lightweight marker once) and reinforcement under the old and the newer codes.
TEST_F(FreeMaterial, Screenshots) {
    const struct {
        int code, kind;
        double density, fck;
        const char *name;
    } shots[] = {{4, 1, 1800, 70, "free_material_concrete_en_lightweight"},
                 {1, 1, 2200, 30, "free_material_concrete_din"},
                 {0, 1, 2200, 35, "free_material_concrete_old"},
                 {4, 0, 0, 500, "free_material_steel_en"},
                 {0, 0, 0, 500, "free_material_steel_old"}};
    for (const auto &c : shots) {
        double fck = c.fck, second = c.kind ? 0.85 * c.fck : 525, e1 = 2.0, e2 = 3.5, n = 2, ecm = 31000, fctm = 2.9;
        if (!c.kind) e1 = e2 = 25, n = 200000;
        if (c.code == 0 && c.kind) second = 23;
        s.script(std::string("screenshot ") + c.name).click_element(Elem::Break);
        EXPECT_EQ(Free_Material_Sheet(c.code, c.kind, c.density, &fck, &second, &e1, &e2, &n, &ecm, &fctm), 0);
    }
    EXPECT_TRUE(s.queue_empty());
}

// ---- Keep_Maximum_Value -----------------------------------------------------------------------

TEST(KeepMaximumValue, Series) {
    struct Step {
        double value, tag;
    };
    const struct {
        const char *what;
        double best, best_tag;  // at the start
        std::vector<Step> steps;
        double end_best, end_tag;
    } cases[] = {
        {"rising, then a tie with a tag of larger magnitude", 0, 0, {{0.5, 1}, {0.8, 2}, {0.8, -3}}, 0.8, -3},
        {"a tie with a smaller tag keeps the first", 0, 0, {{0.8, -3}, {0.8, 2}}, 0.8, -3},
        {"a smaller value changes nothing", 0, 0, {{0.9, 1}, {0.4, 2}}, 0.9, 1},
        {"a negative value fails the series for good", 0, 0, {{0.5, 1}, {-0.2, 2}, {0.9, 3}}, -1.0, 2},
        {"a failed series takes the tag of a later -1 of larger magnitude", 0, 0, {{-0.2, 2}, {-1.0, -4}}, -1.0, -4},
        {"below 0.001 counts as 0", 0, 0, {{0.0004, 7}, {-0.0004, 9}}, 0.0, 9},
        {"a start just below 0 still rises", -0.05, 0, {{0.2, 5}}, 0.2, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        double best = c.best, tag = c.best_tag;
        for (const Step &st : c.steps) EXPECT_EQ(Keep_Maximum_Value(st.value, &best, st.tag, &tag), 0);
        EXPECT_EQ(best, c.end_best);
        EXPECT_EQ(tag, c.end_tag);
    }
}

}  // namespace
