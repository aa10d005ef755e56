// The load-factor sheet of an annex set: every number field laid over the table pictures edits
// its own factor of the record, a read-only sheet refuses input but still opens and closes its two
// parts, and the display filter and the part buttons move the bridge part by the building part's
// height.
#include <cstring>

#include "annex_rule_filter.h"
#include "annex_sheet_fixture.h"
#include "sheets/annex/annex_sheets.h"

namespace {

class Ec0SheetTest : public AnnexSheetTest {
protected:
    NadEC0Params record{};
    int editable = 1;
    AnnexRuleFilter filter;

    void SetUp() override {
        AnnexSheetTest::SetUp();
        Init_NAD_EC0(&record);
        build = [this] { NAD_EC0_Sheet(area, &record, editable); };
        // The part flags live for the whole run: start every test with both parts open.
        Open_Parts();
    }

    // The bold titles of the parts as built now, with their baselines.
    std::vector<SvaItem *> Part_Titles() const {
        std::vector<SvaItem *> out;
        for (SvaItem *it : Items(SVA_TEXT))
            if (it->font == 4100 && it->x2 == 1) out.push_back(it);  // font 4100, bold
        return out;
    }
    SvaItem *Field_At(int x, int y) const {
        for (SvaItem *it : Items(SVA_FLOAT))
            if (it->x1 == x && it->y1 == y) return it;
        return nullptr;
    }
    void Open_Parts() {
        build();
        const bool building_open = Field_At(262, 124) != nullptr;
        const bool bridge_open = !Items(SVA_BITMAP).empty() && Items(SVA_BITMAP).back()->y2 > 1530;
        const std::vector<SvaItem *> buttons = Items(SVA_CHECK);
        if (buttons.size() != 2) return;  // a filter hides a part
        if (!building_open) Queue_Toggle(buttons[0]);
        if (!bridge_open) Queue_Toggle(buttons[1]);
        if (!building_open || !bridge_open) Run();
    }
};

// Both parts open: 44 building γF fields (10 + 12 + 12 + 10), 48 building ψ fields (12 × 4),
// 100 bridge γF fields (24 + 26 + 26 + 24), 42 road ψ (14 × 3), 21 footbridge ψ (7 × 3),
// 90 railway ψ (28 × 3 + 3 groups with two) and 3 track factors: 348.
TEST_F(Ec0SheetTest, EveryFieldTakesItsOwnValueIntoTheRecord) {
    // Factors without a field keep what they had.
    record.building_gamma[0][5][0] = 7.5;
    record.building_gamma[2][5][1] = 7.5;
    record.bridge_gamma[0][11][0] = 7.5;
    record.rail_psi[0][1] = 7.5;
    record.rail_psi[8][1] = 7.5;
    EXPECT_EQ(Expect_Every_Field_Bound(record), 348);
    EXPECT_EQ(record.building_gamma[0][5][0], 7.5);
    EXPECT_EQ(record.building_gamma[2][5][1], 7.5);
    EXPECT_EQ(record.bridge_gamma[0][11][0], 7.5);
    EXPECT_EQ(record.rail_psi[0][1], 7.5);
    EXPECT_EQ(record.rail_psi[8][1], 7.5);
}

// The binding check above proves that each field writes somewhere of its own; these cases pin
// down that the field on a picture's row edits that row's factor. The bridge part stands 1541
// pixels lower, under the open building part.
TEST_F(Ec0SheetTest, FieldsOnThePicturesEditTheFactorOfTheirRow) {
    build();
    NadEC0Params &r = record;
    const int s = 1541;
    struct Case {
        const char *what;
        int x, y;
        double *value;
        const char *format = "%5.2f";
    } cases[] = {
        {"building, persistent, type 1, sup", 262, 124, &r.building_gamma[0][0][0]},
        {"building, persistent, type 5, inf", 321, 212, &r.building_gamma[0][4][1]},
        {"building, accidental, type 6, sup", 262, 479, &r.building_gamma[1][5][0]},
        {"building, earthquake, type 7 (under the skipped type 6)", 321, 745, &r.building_gamma[2][6][1]},
        {"building, serviceability, type 1", 262, 861, &r.building_gamma[3][0][0]},
        {"category 1, psi0", 231, 1113, &r.building_psi[0][0], "%4.2f"},
        {"category 3, psi2", 331, 1157, &r.building_psi[2][2], "%4.2f"},
        {"category 4 below the first blank row", 231, 1113 + 22 * 4, &r.building_psi[3][0], "%4.2f"},
        {"category 7 below the second blank row, psi2E", 381, 1113 + 22 * 8, &r.building_psi[6][3], "%4.2f"},
        {"category 12, psi2E", 381, 1113 + 22 * 13, &r.building_psi[11][3], "%4.2f"},
        {"bridge, persistent, type 1", 262, 123 + s, &r.bridge_gamma[0][0][0]},
        {"bridge, persistent, type 11", 321, 343 + s, &r.bridge_gamma[0][10][1]},
        {"bridge, persistent, temperature", 262, 387 + s, &r.bridge_gamma[0][12][0]},
        {"bridge, accidental, accidental actions", 321, 795 + s, &r.bridge_gamma[1][13][1]},
        {"bridge, earthquake, earthquake", 262, 1203 + s, &r.bridge_gamma[2][14][0]},
        {"bridge, serviceability, temperature", 321, 1589 + s, &r.bridge_gamma[3][12][1]},
        {"road group 14, psi2", 331, 1978 + s, &r.road_psi[13][2], "%4.2f"},
        {"footbridge group 1, psi1", 281, 2080 + s, &r.foot_psi[0][1], "%4.2f"},
        {"railway group 2, psi2", 331, 2336 + s, &r.rail_psi[1][2], "%4.2f"},
        {"railway group 3, psi1", 281, 2358 + s, &r.rail_psi[2][1], "%4.2f"},
        {"railway group 10 below the blank row", 231, 2530 + s, &r.rail_psi[9][0], "%4.2f"},
        {"railway group 31, psi2", 331, 2992 + s, &r.rail_psi[30][2], "%4.2f"},
        {"three loaded tracks", 281, 3088 + s, &r.rail_track_factor[2], "%4.2f"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SvaItem *f = Field_At(c.x, c.y);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->value, c.value);
        EXPECT_STREQ(f->text, c.format);
    }
    // Railway groups 1, 2 and 9 have no ψ1 field.
    for (int y : {2314, 2336, 2490}) EXPECT_EQ(Field_At(281, y + s), nullptr) << y;
}

TEST_F(Ec0SheetTest, ReadOnlySheetRefusesInputButOpensAndClosesItsParts) {
    editable = 0;
    build();
    const double before = record.building_gamma[0][0][0];
    Queue_Typing(Field_At(262, 124), "3.33", false);
    Queue_Toggle(Items(SVA_CHECK)[0]);  // closes the building part
    Run();
    EXPECT_EQ(record.building_gamma[0][0][0], before);
    EXPECT_EQ(Field_At(262, 124), nullptr);
    ASSERT_EQ(Part_Titles().size(), 2u);
    EXPECT_EQ(Part_Titles()[1]->y1, 29 + 30);  // the bridge part under the closed building bar
    Queue_Toggle(Items(SVA_CHECK)[0]);
    Run();
    EXPECT_NE(Field_At(262, 124), nullptr);
}

// Where the bridge part stands: at the top without the building part, 30 pixels lower under its
// closed bar, 1541 pixels lower under its open tables; without both rules the sheet is empty.
TEST_F(Ec0SheetTest, BuildingPartMovesTheBridgePartByItsHeight) {
    struct Case {
        const char *rules;      // EN 1990 rule string: building part, bridge part
        bool close_building;
        int building_title;     // baseline of the title, -1 when the part is hidden
        int bridge_title;
        int fields;             // 92 building fields, 256 bridge fields
    } cases[] = {
        {"11", false, 29, 29 + 1541, 348},
        {"11", true, 29, 29 + 30, 256},
        {"01", false, -1, 29, 256},
        {"10", false, 29, -1, 92},
        {"00", false, -1, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rules) + (c.close_building ? " closed" : " open"));
        filter.Show(c.rules, "1");
        build();
        if (c.close_building) {
            Queue_Toggle(Items(SVA_CHECK)[0]);
            Run();
        }
        int building = -1, bridge = -1;
        for (const SvaItem *it : Part_Titles())
            (std::strstr(it->text, "Hochbau") ? building : bridge) = it->y1;
        EXPECT_EQ(building, c.building_title);
        EXPECT_EQ(bridge, c.bridge_title);
        // Each bar stands 15 pixels above its title.
        for (const SvaItem *it : Items(SVA_FILLED_RECT))
            EXPECT_TRUE(it->y1 + 15 == building || it->y1 + 15 == bridge) << it->y1;
        EXPECT_EQ(static_cast<int>(Items(SVA_FLOAT).size()), c.fields);
        if (c.fields == 0) {
            EXPECT_TRUE(Items().empty());
        }
        if (c.close_building) {
            Queue_Toggle(Items(SVA_CHECK)[0]);
            Run();
        }
    }
}

// Pictures for a look by eye: the building tables, then the bridge tables under the closed
// building bar.
TEST_F(Ec0SheetTest, Screenshots) {
    build();
    s.screenshot("annex_sheet_ec0_building");
    Queue_Toggle(Items(SVA_CHECK)[0]);
    Run();
    s.screenshot("annex_sheet_ec0_bridge");
    Queue_Toggle(Items(SVA_CHECK)[0]);
    Run();
}

}  // namespace
