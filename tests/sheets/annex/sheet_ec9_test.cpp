// Aluminium annex sheet: every factor and the constant C reach their own doubles, a read-only sheet
// takes no input, and the display filter's three rules hide γM2, the member factors and the
// connection factors, moving what follows up by exactly the hidden rows.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "annex_layout.h"
#include "annex_sheet_fixture.h"
#include "sheets/annex/annex_sheets.h"

namespace {

using annex_layout::Expect_Block_Removed;
using annex_layout::Snapshot;

class Ec9Sheet : public AnnexSheetTest {
protected:
    void SetUp() override {
        AnnexSheetTest::SetUp();
        NAD_Filter_Reset_For_Tests();
        Init_NAD_EC9(&record);
        build = [this] { NAD_EC9_Sheet(area, &record, editable); };
    }
    void TearDown() override {
        NAD_Filter_Reset_For_Tests();
        AnnexSheetTest::TearDown();
    }
    // The running program's filter with the rule string `rules` for EN 1999.
    void Filter_Rules(const std::string &rules) {
        annex_layout::Run_With_Filter(env, 60, "#NADS -1\n0 0 0 0 0 0 0 0 0 " + rules + "\n");
    }
    int Y_Of(const std::string &text) const { return annex_layout::Text_Y(area, text); }
    std::vector<const double *> Fields() const {
        std::vector<const double *> out;
        for (const SvaItem *f : Items(SVA_FLOAT)) out.push_back(f->value);
        return out;
    }
    NadEC9Params record{};
    int editable = 1;
    annex_test::TempEnvironment env;
};

TEST_F(Ec9Sheet, EveryFactorAndTheConstantHaveTheirOwnField) {
    const NadEC9Params before = record;
    EXPECT_EQ(Expect_Every_Field_Bound(record), 10);
    const std::set<double> values{record.gamma_m0,     record.gamma_m1,     record.gamma_m2,  record.gamma_mp,
                                  record.gamma_mw,     record.gamma_m3_ser, record.gamma_m3_ult,
                                  record.gamma_ma,     record.gamma_mp_ser, record.c_constant};
    EXPECT_EQ(values, (std::set<double>{1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08, 1.09, 1.10}));
    EXPECT_EQ(record.rules_indicator, before.rules_indicator);
    EXPECT_EQ(record.version, before.version);
}

TEST_F(Ec9Sheet, FieldsStandInTheirRows) {
    build();
    // Rows of 6.1.3 (1) from 105, 18 apart; C = 141 + 21; 6.2 (5) at C + 23; 8.1.1 (2) from C + 109.
    struct Row {
        const double *value;
        int y;
    };
    const Row rows[] = {{&record.gamma_m0, 105},     {&record.gamma_m1, 123},     {&record.gamma_m2, 141},
                        {&record.c_constant, 185},   {&record.gamma_mp, 271},     {&record.gamma_mw, 289},
                        {&record.gamma_m3_ser, 307}, {&record.gamma_m3_ult, 325}, {&record.gamma_ma, 343},
                        {&record.gamma_mp_ser, 361}};
    const std::vector<SvaItem *> fields = Items(SVA_FLOAT);
    ASSERT_EQ(fields.size(), std::size(rows));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i]->value, rows[i].value) << i;
        EXPECT_EQ(fields[i]->y1, rows[i].y) << i;
        EXPECT_EQ(fields[i]->x1, 136) << i;
    }
    EXPECT_EQ(Y_Of("6.2"), 162);
    EXPECT_EQ(Y_Of("8.1.1"), 226);
}

TEST_F(Ec9Sheet, ReadOnlySheetIgnoresInput) {
    editable = 0;
    const NadEC9Params before = record;
    build();
    for (const SvaItem *f : Items(SVA_FLOAT)) Queue_Typing(f, "7.77", false);
    Run();
    EXPECT_EQ(0, std::memcmp(&before, &record, sizeof record));
}

TEST_F(Ec9Sheet, WithoutFractureInTensionTheRowsBelowMoveUpByOneRow) {
    build();
    const auto full = Snapshot(area);
    Filter_Rules("101");
    build();
    // The γM2 row at 141: its band from 136, 18 high.
    Expect_Block_Removed(full, Snapshot(area), 136, 18);
    const std::vector<const double *> fields = Fields();
    EXPECT_EQ(std::count(fields.begin(), fields.end(), &record.gamma_m2), 0);
    EXPECT_EQ(fields.size(), 9u);
}

TEST_F(Ec9Sheet, RulesOfTheFilterHideTheirBlocks) {
    struct Case {
        const char *rules;
        int y_62;                          // the 6.2 row
        std::vector<const double *> shown;
    };
    const NadEC9Params &r = record;
    const std::vector<const double *> connections{&r.gamma_mp, &r.gamma_mw, &r.gamma_m3_ser,
                                                  &r.gamma_m3_ult, &r.gamma_ma, &r.gamma_mp_ser};
    auto with = [&](std::vector<const double *> head, bool joints) {
        if (joints) head.insert(head.end(), connections.begin(), connections.end());
        return head;
    };
    const Case cases[] = {
        {"111", 162, with({&r.gamma_m0, &r.gamma_m1, &r.gamma_m2, &r.c_constant}, true)},
        {"101", 144, with({&r.gamma_m0, &r.gamma_m1, &r.c_constant}, true)},
        {"110", 162, with({&r.gamma_m0, &r.gamma_m1, &r.gamma_m2, &r.c_constant}, false)},
        // Without the member factors 6.2 follows 6.1.3 at once, and the connections go with them.
        {"011", 83, with({&r.c_constant}, false)},
        {"000", 83, with({&r.c_constant}, false)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rules);
        Filter_Rules(c.rules);
        build();
        EXPECT_EQ(Fields(), c.shown);
        EXPECT_EQ(Y_Of("6.2"), c.y_62);
        EXPECT_EQ(Y_Of("(5)"), c.y_62 + 23);
        EXPECT_EQ(Y_Of("6.1.3"), 60);
        EXPECT_EQ(Y_Of("(1)") >= 0, c.rules[0] == '1');
        EXPECT_EQ(Y_Of("8.1.1"), c.shown.size() > 4 ? c.y_62 + 64 : -1);
    }
}

TEST_F(Ec9Sheet, Screenshot) {
    build();
    s.screenshot("annex_sheet_ec9");
}

}  // namespace
