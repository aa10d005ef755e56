// The EN 1993 annex sheet: every value of the steel record has its field, the switches of the
// lateral-torsional buckling block decide which of f and k_c takes input, a read-only sheet takes
// none, the display filter leaves out clause blocks without holes, and the bow-imperfection
// divisors read as fractions.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "annex/annex_test_env.h"
#include "annex/nad_filter.h"
#include "annex_sheet_fixture.h"
#include "sheets/annex/annex_sheet.h"
#include "sheets/annex/annex_sheets.h"
#include "zqhost/cp850.h"

namespace {

constexpr int kGone = -1;

// Every double of the record, in record order: 21 of EN 1993-1-1/-1-2, 12 of the others.
std::vector<double *> All_Doubles(NadEC3Params &r) {
    NadEC3_1Params &a = r.part_1;
    NadEC3_8Params &b = r.part_8;
    std::vector<double *> v = {&a.gamma_m0,     &a.gamma_m1,     &a.gamma_m2,   &a.gamma_m0_acc, &a.gamma_m1_acc,
                               &a.gamma_m2_acc, &a.gamma_m_fi,   &a.lambda_lt0, &a.beta_lt,      &a.f_value,
                               &a.kc_value};
    for (double &d : a.e0_elastic) v.push_back(&d);
    for (double &d : a.e0_plastic) v.push_back(&d);
    for (double *d : {&b.gamma_m3, &b.gamma_m4, &b.gamma_m5, &b.gamma_m6_ser, &b.gamma_m7, &b.gamma_m3_ser,
                      &b.eta_shear, &b.gamma_m_ser})
        v.push_back(d);
    for (double &d : b.gamma_mf) v.push_back(&d);
    return v;
}

// Exact equality of every value of two records (the switches and the doubles).
void Expect_Same(NadEC3Params &a, NadEC3Params &b) {
    EXPECT_EQ(a.part_1.use_f_modification, b.part_1.use_f_modification);
    EXPECT_EQ(a.part_1.f_given, b.part_1.f_given);
    EXPECT_EQ(a.part_1.kc_from_table, b.part_1.kc_from_table);
    EXPECT_EQ(a.part_8.shear_lag_note, b.part_8.shear_lag_note);
    const std::vector<double *> x = All_Doubles(a), y = All_Doubles(b);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(*x[i], *y[i]) << "double " << i;
}

const char *const kSectionTitles[6] = {
    "EN 1993-1-1 (Eurocode 3, Grundnorm)",     "EN 1993-1-2 (Eurocode 3, Brandfall)",
    "EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp, "EN 1993-1-5 (Eurocode 3, Plattenbeulen)",
    "EN 1993-1-9 (Eurocode 3, Ermüdung)"_cp,   "EN 1993-6 (Eurocode 3, Kranbahnen)",
};

class Ec3SheetTest : public AnnexSheetTest {
protected:
    NadEC3Params rec{};
    int editable = 1;

    void SetUp() override {
        AnnexSheetTest::SetUp();
        Init_NAD_EC3(&rec);
        build = [this] { NAD_EC3_Sheet(area, &rec, editable); };
    }

    // The first text, check or radio button that shows text; null when there is none.
    SvaItem *Find(const char *text) const {
        for (SvaItem *it : Items())
            if ((it->kind == SVA_TEXT || it->kind == SVA_CHECK || it->kind == SVA_RADIO) && it->text &&
                std::strcmp(it->text, text) == 0)
                return it;
        return nullptr;
    }
    int Y_Of(const char *text) const {
        const SvaItem *it = Find(text);
        return it ? it->y1 : kGone;
    }
    SvaItem *Field(const double *value) const {
        for (SvaItem *it : Items(SVA_FLOAT))
            if (it->value == value) return it;
        return nullptr;
    }
    // The check button bound to a switch of the record.
    SvaItem *Switch(const int *variable, int kind) const {
        for (SvaItem *it : Items(kind))
            if (it->variable == variable) return it;
        return nullptr;
    }
    std::vector<SvaItem *> Section_Buttons() const {
        std::vector<SvaItem *> out;
        for (const char *title : kSectionTitles)
            if (SvaItem *it = Find(title)) out.push_back(it);
        return out;
    }
    static bool On(const SvaItem *it) { return it && it->active && *it->active != 0; }

    // Opens every closed section by clicking its bar, the lowest first so that the bars above
    // stay where the clicks were aimed.
    void Queue_Open_All_Sections() {
        build();
        std::vector<SvaItem *> bars = Section_Buttons();
        for (auto it = bars.rbegin(); it != bars.rend(); ++it)
            if (*(*it)->variable == 0) Queue_Toggle(*it);
    }
    void Expect_All_Sections_Open() {
        build();
        const std::vector<SvaItem *> bars = Section_Buttons();
        ASSERT_EQ(bars.size(), 6u);
        for (const SvaItem *bar : bars) EXPECT_EQ(*bar->variable, 1) << bar->text;
    }
};

TEST_F(Ec3SheetTest, EveryValueOfTheRecordHasItsOwnFieldWithAllSectionsOpen) {
    Queue_Open_All_Sections();
    Run();
    Expect_All_Sections_Open();
    s.screenshot("ec3_sheet_all_open");

    // 33 doubles in the record (21 + 12), one field each and no other field.
    const std::vector<double *> doubles = All_Doubles(rec);
    ASSERT_EQ(doubles.size(), 33u);
    std::set<double *> bound;
    for (const SvaItem *it : Items(SVA_FLOAT)) bound.insert(it->value);
    EXPECT_EQ(Items(SVA_FLOAT).size(), 33u);
    EXPECT_EQ(bound, std::set<double *>(doubles.begin(), doubles.end()));

    // Typed through the keyboard: f and k_c never take input together, so two passes cover all.
    rec.part_1.f_given = 1;
    EXPECT_EQ(Expect_Every_Field_Bound(rec), 32);  // all but k_c
    rec.part_1.f_given = 0;
    rec.part_1.kc_from_table = 0;
    EXPECT_EQ(Expect_Every_Field_Bound(rec), 32);  // all but f
    EXPECT_TRUE(s.queue_empty());
}

TEST_F(Ec3SheetTest, TheSwitchesOfLateralTorsionalBucklingDecideWhichValueTakesInput) {
    const int grey = Nearest_RGB_Color(192, 192, 192);
    struct Case {
        int f_given, kc_choice, editable;
        bool f, radios, kc, c_black;
    };
    const Case cases[] = {
        // f given: only f counts; the k_c choice and k_c are shown but fixed.
        {1, 1, 1, true, false, false, false},
        {1, 0, 1, true, false, false, false},
        // f from k_c: the choice takes input, k_c only when it is given.
        {0, 1, 1, false, true, false, true},
        {0, 0, 1, false, true, true, true},
        // Read-only: nothing, whatever the switches say.
        {0, 0, 0, false, false, false, false},
        {1, 1, 0, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "f given " << c.f_given << ", k_c choice " << c.kc_choice
                                        << ", editable " << c.editable);
        rec.part_1.f_given = c.f_given;
        rec.part_1.kc_from_table = c.kc_choice;
        editable = c.editable;
        build();
        EXPECT_EQ(On(Field(&rec.part_1.f_value)), c.f);
        EXPECT_EQ(On(Find("aus Tabelle 6.6")), c.radios);
        EXPECT_EQ(On(Find("k   vorgeben")), c.radios);
        EXPECT_EQ(On(Field(&rec.part_1.kc_value)), c.kc);
        // The switch for f itself follows only the sheet.
        EXPECT_EQ(On(Switch(&rec.part_1.f_given, SVA_CHECK)), c.editable != 0);
        // The subscript of "k   vorgeben", beside the radio label.
        const SvaItem *sub_c = nullptr;
        for (const SvaItem *it : Items(SVA_TEXT))
            if (std::strcmp(it->text, "c") == 0 && it->x1 == 73) sub_c = it;
        ASSERT_NE(sub_c, nullptr);
        EXPECT_EQ(sub_c->y1, Find("k   vorgeben")->y1 + 2);
        EXPECT_EQ(sub_c->colour, c.c_black ? BLACK_CI : grey);
    }
}

TEST_F(Ec3SheetTest, ClickingTheSwitchesMovesInputFromKcToF) {
    // Defaults: f not given, k_c from Table 6.6, note 3 of EN 1993-1-5.
    ASSERT_EQ(rec.part_1.f_given, 0);
    ASSERT_EQ(rec.part_1.kc_from_table, 1);
    ASSERT_EQ(rec.part_8.shear_lag_note, 3);
    Queue_Open_All_Sections();
    Run();
    build();
    NadEC3_1Params &p = rec.part_1;
    Queue_Toggle(Switch(&p.use_f_modification, SVA_CHECK));
    Queue_Typing(Field(&p.f_value), "0.7", false);  // f not given yet: refused
    Queue_Toggle(Find("k   vorgeben"));
    Queue_Typing(Field(&p.kc_value), "0.9");
    Queue_Toggle(Switch(&p.f_given, SVA_CHECK));
    Queue_Typing(Field(&p.kc_value), "0.8", false);  // f given now: k_c is fixed
    Queue_Toggle(Find("aus Tabelle 6.6"));     // and so is its choice
    Queue_Typing(Field(&p.f_value), "0.85");
    for (const SvaItem *radio : Items(SVA_RADIO))
        if (radio->variable == &rec.part_8.shear_lag_note && radio->aux == 2) Queue_Toggle(radio);
    Run();
    EXPECT_TRUE(s.queue_empty());
    EXPECT_EQ(p.use_f_modification, 1);
    EXPECT_EQ(p.f_given, 1);
    EXPECT_EQ(p.kc_from_table, 0);
    EXPECT_DOUBLE_EQ(p.kc_value, 0.9);
    EXPECT_DOUBLE_EQ(p.f_value, 0.85);
    EXPECT_EQ(rec.part_8.shear_lag_note, 2);
}

TEST_F(Ec3SheetTest, AReadOnlySheetTakesNoInputButItsSectionsOpenAndClose) {
    editable = 0;
    NadEC3Params before = rec;
    build();
    for (const SvaItem *it : Items(SVA_FLOAT)) EXPECT_FALSE(On(it)) << "field at y " << it->y1;
    // Every click and keystroke aimed at a value of the sheet as built: fields, switches, radios.
    for (const SvaItem *it : Items(SVA_FLOAT)) Queue_Typing(it, "7", false);
    const std::vector<SvaItem *> bars = Section_Buttons();
    for (SvaItem *it : Items()) {
        if ((it->kind != SVA_CHECK && it->kind != SVA_RADIO) ||
            std::find(bars.begin(), bars.end(), it) != bars.end())
            continue;
        EXPECT_FALSE(On(it)) << it->text;
        Queue_Toggle(it);
    }
    // The sections open all the same, and the newly shown values refuse input too.
    Run();
    Queue_Open_All_Sections();
    Run();
    Expect_All_Sections_Open();
    s.screenshot("ec3_sheet_read_only");
    for (const SvaItem *it : Items(SVA_FLOAT)) Queue_Typing(it, "7", false);
    Run();
    EXPECT_TRUE(s.queue_empty());
    Expect_Same(rec, before);

    // And they close again.
    build();
    Queue_Toggle(Find(kSectionTitles[0]));
    Run();
    EXPECT_EQ(Y_Of("6.1"), kGone);
}

TEST_F(Ec3SheetTest, SectionBarsFollowTheHeightsOfTheOpenBlocks) {
    // Closed bars are 30 apart; the open EN 1993-1-1 section, from its bar at 20: bow
    // imperfections 60 + 154, "6.1" 23, persistent factors 29 + 18 + 18 + 40 = 105, accidental
    // 40 + 18 + 18 + 23 = 99, lateral-torsional buckling 210, then 30 to the next bar:
    // 20 + 214 + 23 + 105 + 99 + 210 + 30 = 701. The open EN 1993-1-8 section takes 251.
    build();
    std::vector<int> ys;
    for (const char *title : kSectionTitles) ys.push_back(Y_Of(title));
    EXPECT_EQ(ys, (std::vector<int>{20, 701, 731, 982, 1012, 1042}));

    // All open: fire 78 + 48 = 126, plate buckling and fatigue 174 each.
    Queue_Open_All_Sections();
    Run();
    build();
    ys.clear();
    for (const char *title : kSectionTitles) ys.push_back(Y_Of(title));
    EXPECT_EQ(ys, (std::vector<int>{20, 701, 827, 1078, 1252, 1426}));
    // The last row of EN 1993-6: bar + 78.
    EXPECT_EQ(Y_Of("Materialsicherheit (GZG)"), 1504);
}

TEST_F(Ec3SheetTest, ThePartBuildersContinueFromTheRunningYAndKeepWhatStandsAbove) {
    // Start at 100 with the sections as they start: EN 1993-1-1 open (681 to the next bar, see
    // above), EN 1993-1-2 closed (30); EN 1993-1-8 open (251), the other three closed (3 x 30).
    Clear_SVA(area);
    Add_Text_to_SVA(area, 10, 50, "Kopf", 4096, BLACK_CI, 0);
    int y = 100;
    Sheet_EC3_1_Parameter(area, &y, &rec.part_1, 1);
    EXPECT_EQ(y, 100 + 681 + 30);
    Sheet_EC3_8_Parameter(area, &y, &rec.part_8, 1);
    EXPECT_EQ(y, 811 + 251 + 90);
    EXPECT_EQ(Y_Of("Kopf"), 50);
    EXPECT_EQ(Y_Of(kSectionTitles[0]), 100);
    EXPECT_EQ(Y_Of(kSectionTitles[2]), 811);
    EXPECT_EQ(Y_Of(kSectionTitles[5]), 811 + 251 + 60);
}

class Ec3RulesTest : public Ec3SheetTest {
protected:
    annex_test::TempEnvironment env;

    void SetUp() override {
        Ec3SheetTest::SetUp();
        NAD_Filter_Reset_For_Tests();
        env.Use("EXEC", "EXEC");
    }
    void TearDown() override {
        NAD_Filter_Reset_For_Tests();
        Ec3SheetTest::TearDown();
    }
    // The running program shows the EN 1993 rules whose positions hold '1' in `rules`.
    void Show_Rules(const std::string &rules) {
        NAD_Filter_Reset_For_Tests();
        env.Write("EXEC/PROG/APP771.DEF", "#NADS -1\n0 0 0 " + rules + "\n");
        setenv("ZQHOST_APPNO", "771", 1);
        Scan_NAD_Applications();
    }
    static std::string Without(std::initializer_list<int> hidden) {
        std::string rules(11, '1');
        for (int r : hidden) rules[static_cast<std::size_t>(r)] = '0';
        return rules;
    }
};

TEST_F(Ec3RulesTest, AHiddenBlockMovesEverythingBelowItUpByItsHeight) {
    // Markers from the top of the sheet down, with all sections open and all rules shown at
    // 20, 80, 234, 368, 471, 701, 827, 1078, 1252, 1426, 1504 (see the test above).
    const char *const markers[] = {
        kSectionTitles[0], "5.3.2", "6.1", "außergewöhnliche"_cp, "6.3.2.2", kSectionTitles[1],
        kSectionTitles[2], kSectionTitles[3], kSectionTitles[4], kSectionTitles[5], "Materialsicherheit (GZG)",
    };
    constexpr int n = 11;
    constexpr int G = kGone;
    struct Case {
        std::initializer_list<int> hidden;
        int up[n];  // how far each marker moves up; G: not shown
    };
    const Case cases[] = {
        // Bow imperfections: 214 - 60.
        {{10}, {0, G, 154, 154, 154, 154, 154, 154, 154, 154, 154}},
        // gamma_M2: persistent row with its bolt lines 40 (the accidental heading moves by that),
        // accidental row 18.
        {{1}, {0, 0, 0, 40, 58, 58, 58, 58, 58, 58, 58}},
        // Bolt lines 22 (40 instead of 18 below gamma_M2), and no EN 1993-1-8 section (251).
        {{2}, {0, 0, 0, 22, 22, 22, G, 273, 273, 273, 273}},
        {{3}, {0, 0, 0, 0, 0, 0, G, 251, 251, 251, 251}},
        // Persistent and accidental factors: 105 + 99; EN 1993-1-8 goes with them.
        {{0}, {0, 0, 0, G, 204, 204, G, 455, 455, 455, 455}},
        {{4}, {0, 0, 0, G, 99, 99, 99, 99, 99, 99, 99}},
        {{5}, {0, 0, 0, 0, G, 210, 210, 210, 210, 210, 210}},
        // The whole of 6.1: 23 + 204 + 210; then 437 + 251.
        {{0, 5}, {0, 0, G, G, G, 437, G, 688, 688, 688, 688}},
        // An open section without any block keeps its headings: bar to next bar 60 + 30 = 90,
        // that is 701 - 20 - 90 = 591 less.
        {{0, 5, 10}, {0, G, G, G, G, 591, G, 842, 842, 842, 842}},
        // Open sections: fire 126, plate buckling 174, fatigue 174.
        {{9}, {0, 0, 0, 0, 0, G, 126, 126, 126, 126, 126}},
        {{6}, {0, 0, 0, 0, 0, 0, 0, G, 174, 174, 174}},
        {{7}, {0, 0, 0, 0, 0, 0, 0, 0, G, 174, 174}},
        {{8}, {0, 0, 0, 0, 0, 0, 0, 0, 0, G, G}},
    };

    Show_Rules(Without({}));
    Queue_Open_All_Sections();
    Run();
    Expect_All_Sections_Open();
    int all[n];
    for (int i = 0; i < n; ++i) all[i] = Y_Of(markers[i]);
    EXPECT_EQ(std::vector<int>(all, all + n),
              (std::vector<int>{20, 80, 234, 368, 471, 701, 827, 1078, 1252, 1426, 1504}));

    for (const Case &c : cases) {
        const std::string rules = Without(c.hidden);
        SCOPED_TRACE("rules " + rules);
        Show_Rules(rules);
        build();
        for (int i = 0; i < n; ++i) {
            if (c.up[i] == G)
                EXPECT_EQ(Y_Of(markers[i]), kGone) << i;
            else
                EXPECT_EQ(Y_Of(markers[i]), all[i] - c.up[i]) << i;
        }
    }
}

TEST_F(Ec3RulesTest, TheBoltLinesReplaceTheSituationOfGammaM2) {
    const char *situation = "ständige und vorüber-"_cp;
    const char *bolts = "Beanspruchbarkeit von Schraube,";
    struct Case {
        std::initializer_list<int> hidden;
        bool situation, bolts;
    };
    const Case cases[] = {
        {{}, false, true},
        {{2}, true, false},
        {{1}, false, false},  // no gamma_M2 row to explain
    };
    for (const Case &c : cases) {
        const std::string rules = Without(c.hidden);
        SCOPED_TRACE("rules " + rules);
        Show_Rules(rules);
        build();
        EXPECT_EQ(Find(situation) != nullptr, c.situation);
        EXPECT_EQ(Find(bolts) != nullptr, c.bolts);
    }
    // Rules 0 and 3 cannot bring EN 1993-1-8 back without rule 2.
    Show_Rules(Without({2}));
    build();
    EXPECT_EQ(Find(kSectionTitles[2]), nullptr);
    EXPECT_EQ(Field(&rec.part_8.gamma_m3), nullptr);
}

TEST_F(Ec3SheetTest, ImperfectionDivisorsReadAsFractionsLeftAligned) {
    NadEC3_1Params &p = rec.part_1;
    p.e0_elastic[0] = 350;   // three digits fill the field: 1/350
    p.e0_elastic[1] = 50;    // two digits stand left, the blank after them: "1/50 "
    p.e0_plastic[4] = 5;     // one digit: "1/5  "
    Run();
    std::vector<std::string> shown;
    for (const zqhost::test::ScreenTextRecord &t : s.text_on_screen())
        if (t.text.rfind("1/", 0) == 0) shown.push_back(t.text);
    const auto has = [&](const std::string &text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };
    EXPECT_TRUE(has("1/350"));
    EXPECT_TRUE(has("1/50 ") || has("1/50"));
    EXPECT_FALSE(has("1/ 50"));
    EXPECT_TRUE(has("1/5  ") || has("1/5"));
    EXPECT_FALSE(has("1/  5"));
    // Columns: elastic at x 76, plastic at x 136.
    EXPECT_EQ(Field(&p.e0_elastic[0])->x1, 76);
    EXPECT_EQ(Field(&p.e0_plastic[0])->x1, 136);

    // The field takes the divisor alone.
    Queue_Typing(Field(&p.e0_elastic[2]), "400");
    Run();
    EXPECT_DOUBLE_EQ(p.e0_elastic[2], 400.0);
}

}  // namespace
