// Masonry annex sheet: every partial factor reaches its own double, a read-only sheet takes no
// input but still opens and closes, and the display filter hides the rarer situations (moving
// the serviceability block up by their rows) or the whole block.
#include <algorithm>
#include <set>
#include <string>

#include "annex_layout.h"
#include "annex_sheet_fixture.h"
#include "sheets/annex/annex_sheets.h"

namespace {

using annex_layout::Expect_Block_Removed;
using annex_layout::Snapshot;

class Ec6Sheet : public AnnexSheetTest {
protected:
    void SetUp() override {
        AnnexSheetTest::SetUp();
        NAD_Filter_Reset_For_Tests();
        Init_NAD_EC6(&record);
        build = [this] { NAD_EC6_Sheet(area, &record, editable); };
    }
    void TearDown() override {
        NAD_Filter_Reset_For_Tests();
        AnnexSheetTest::TearDown();
    }
    void Run_As(int application, const std::string &filter) {
        annex_layout::Run_With_Filter(env, application, filter);
    }
    int Y_Of(const std::string &text) const { return annex_layout::Text_Y(area, text); }
    NadEC6Params record{};
    int editable = 1;
    annex_test::TempEnvironment env;
};

TEST_F(Ec6Sheet, EveryPartialFactorHasItsOwnField) {
    // No filter: all four factors of the record are shown.
    const int rules = record.rules_indicator;
    EXPECT_EQ(Expect_Every_Field_Bound(record), 4);
    const std::set<double> values(std::begin(record.gamma_m_masonry), std::end(record.gamma_m_masonry));
    EXPECT_EQ(values, (std::set<double>{1.01, 1.02, 1.03, 1.04}));
    EXPECT_EQ(record.rules_indicator, rules);
    // Persistent, accidental and earthquake factors in their rows of 2.4.3, serviceability in 2.4.4.
    EXPECT_EQ(Y_Of("2.4.3"), 80);
    EXPECT_EQ(Y_Of("2.4.4"), 188);
}

TEST_F(Ec6Sheet, ReadOnlySheetIgnoresInputButTheSectionStillCloses) {
    editable = 0;
    const NadEC6Params before = record;
    build();
    const std::vector<SvaItem *> fields = Items(SVA_FLOAT);
    ASSERT_EQ(fields.size(), 4u);
    for (const SvaItem *f : fields) Queue_Typing(f, "7.77", false);
    Queue_Toggle(Items(SVA_CHECK).front());
    Run();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(record.gamma_m_masonry[i], before.gamma_m_masonry[i]) << i;
    // Closed: only the bar and its button are left.
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items(SVA_FILLED_RECT).size(), 1u);
    EXPECT_EQ(Items(SVA_CHECK).size(), 1u);

    Queue_Toggle(Items(SVA_CHECK).front());
    Run();
    EXPECT_EQ(Items(SVA_FLOAT).size(), 4u);
}

TEST_F(Ec6Sheet, HiddenSituationsMoveTheServiceabilityBlockUpByTheirRows) {
    build();
    const auto full = Snapshot(area);
    Run_As(60, "#NADS -1\n0 0 0 0 0 0 10 0 0 0\n");  // EN 1996: rule 0 on, rule 1 off
    build();
    // The accidental and earthquake rows: bands from 145-5, two rows of 18.
    Expect_Block_Removed(full, Snapshot(area), 140, 36);
    EXPECT_EQ(Y_Of("2.4.4"), 152);
}

TEST_F(Ec6Sheet, FilterDecidesWhichFactorsAreShown) {
    struct Case {
        const char *what;
        int application;
        std::string filter;
        std::vector<const double *> shown;  // the fields, top down
    };
    const double *g = record.gamma_m_masonry;
    const Case cases[] = {
        // Entries without rule strings: the block always; the rarer situations for 94 and 100 only.
        {"mask only, program 94", 94, "#NADS 64\n", {g, g + 1, g + 2, g + 3}},
        {"mask only, program 100", 100, "#NADS 64\n", {g, g + 1, g + 2, g + 3}},
        {"mask only, program 95", 95, "#NADS 64\n", {g, g + 3}},
        {"mask only, program 60", 60, "#NADS 64\n", {g, g + 3}},
        // Rule strings: position 0 the block, position 1 the rarer situations.
        {"both rules", 60, "#NADS -1\n0 0 0 0 0 0 11 0 0 0\n", {g, g + 1, g + 2, g + 3}},
        {"block only", 60, "#NADS -1\n0 0 0 0 0 0 10 0 0 0\n", {g, g + 3}},
        {"a string too short for rule 1", 60, "#NADS -1\n0 0 0 0 0 0 1 0 0 0\n", {g, g + 3}},
        {"no block", 60, "#NADS -1\n0 0 0 0 0 0 01 0 0 0\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Run_As(c.application, c.filter);
        build();
        std::vector<const double *> shown;
        for (const SvaItem *f : Items(SVA_FLOAT)) shown.push_back(f->value);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Y_Of("2.4.3") >= 0, !c.shown.empty());
        EXPECT_EQ(Y_Of("2.4.4"), c.shown.empty() ? -1 : c.shown.size() == 4 ? 188 : 152);
        // The heading stays, whatever the filter hides.
        EXPECT_EQ(Y_Of("Kapitel"), 50);
    }
}

TEST_F(Ec6Sheet, Screenshot) {
    build();
    s.screenshot("annex_sheet_ec6");
}

}  // namespace
