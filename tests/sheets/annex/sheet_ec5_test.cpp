// The timber annex sheet: every number field edits its own value of the record, the switches and
// choices set the right ints, a read-only sheet refuses input but opens and closes its sections,
// the display filter moves the following sections up by exactly the hidden section's height, and
// the crack-factor button writes only into the record its own area shows.
#include <cstring>
#include <memory>

#include "annex_rule_filter.h"
#include "annex_sheet_fixture.h"
#include "sheets/annex/annex_sheets.h"
#include "sheets/annex/sheet_ec5.h"
#include "zqhost/cp850.h"

namespace {

constexpr const char *kAllRules = "111111111";

// Positions with every section shown and open (hand-added from the section heights):
// note moves sections 1 and 2 down 25; kmod button 283 + 25 = 308; next sections at
// 308 + 310 = 618 (kdef), 738 (limits), 903 (crack factor), 1088 (torsion), 1228 (third check),
// 1388 (buckling); clause table at A = 1388 + 65 = 1453.
constexpr int kKmodButton = 308, kKdef = 618, kLimits = 738, kCrack = 903, kTorsion = 1088,
              kThirdCheck = 1228, kBuckling = 1388, kA = 1453;

class Ec5SheetTest : public AnnexSheetTest {
protected:
    NadEC5Params record{};
    int editable = 1;
    AnnexRuleFilter filter;

    void SetUp() override {
        AnnexSheetTest::SetUp();
        Init_NAD_EC5(&record);
        record.rules_indicator = 1;  // German annex rules
        filter.Show("1", kAllRules);
        build = [this] { NAD_EC5_Sheet(area, &record, editable); };
        Open_Sections();
    }

    // Section flags live for the whole run: open every section that an earlier test closed.
    void Open_Sections() {
        build();
        bool any = false;
        for (SvaItem *b : Items(SVA_CHECK))
            if (b->x1 == 26 && !*b->variable) Queue_Toggle(b), any = true;
        if (any) Run();
    }
    SvaItem *Item_At(int kind, int x, int y) const {
        for (SvaItem *it : Items(kind))
            if (it->x1 == x && it->y1 == y) return it;
        return nullptr;
    }
    // The check button of a section, by its title.
    SvaItem *Section(const char *title) const {
        for (SvaItem *it : Items(SVA_CHECK))
            if (it->x1 == 26 && it->text && std::strcmp(it->text, title) == 0) return it;
        return nullptr;
    }
    int Clause_Table_Y() const {
        const SvaItem *b = Section("EN 1995-1-1 (Eurocode 5, Grundnorm)");
        return b ? b->y1 - 15 : -1;
    }
};

// Which fields each filter shows. The partial factors of solid and glued laminated timber and of
// the accidental situation stand in the first section and in the clause table, so the binding
// check sees them in one place at a time.
TEST_F(Ec5SheetTest, EveryFieldTakesItsOwnValueIntoTheRecord) {
    struct Case {
        const char *rules;
        int rules_indicator, kcr_choice;
        int fields;
    } cases[] = {
        // γM solid, glulam, accidental, fire.
        {"010000000", 1, 1, 4},
        // kmod 15, kdef 3, limits 6, k_cr 2, k_shape 2, buckling factor 1, 14 γM in the table.
        {"101111111", 1, 1, 43},
        // Recommended values: 12 γM and the two k_cr of the table, editable whatever the choice.
        {"000000010", 0, 2, 14},
        // Crack-factor section alone: its k_cr only take input under choice 1.
        {"000001000", 1, 1, 2},
        {"000001000", 1, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rules) + " rules " + std::to_string(c.rules_indicator) + " choice " +
                     std::to_string(c.kcr_choice));
        filter.Show("1", c.rules);
        Init_NAD_EC5(&record);
        record.rules_indicator = c.rules_indicator;
        record.kcr_choice = c.kcr_choice;
        EXPECT_EQ(Expect_Every_Field_Bound(record), c.fields);
    }
}

// The binding check proves each field writes a double of its own; these cases pin down that the
// field standing on a picture's cell or a table row edits that cell's value.
TEST_F(Ec5SheetTest, FieldsEditTheValueOfTheirCellOrRow) {
    build();
    NadEC5Params &r = record;
    struct Case {
        const char *what;
        int x, y;
        double *value;
        const char *format;
    } cases[] = {
        {"solid timber", 201, 69 + 25, &r.gamma_m_solid, "%4.2f"},
        {"accidental", 201, 145 + 25, &r.gamma_m_accidental, "%4.2f"},
        {"fire", 201, 203 + 25, &r.gamma_m_fire, "%4.2f"},
        {"kmod permanent, service class 1", 94, kKmodButton + 86, &r.kmod[0][0], "%4.2f"},
        {"kmod permanent, service class 3", 202, kKmodButton + 86, &r.kmod[0][2], "%4.2f"},
        {"kmod instantaneous, service class 2", 148, kKmodButton + 86 + 72, &r.kmod[4][1], "%4.2f"},
        {"kdef service class 3", 200, kKdef + 87, &r.kdef[2], "%4.2f"},
        {"w_inst beam", 106, kLimits + 90, &r.deflection_limits[0][0], "%3.0f"},
        {"w_net,fin cantilever", 170, kLimits + 132, &r.deflection_limits[2][1], "%3.0f"},
        {"k_cr other products", 187, kCrack + 90, &r.kcr_value_2, "%4.2f"},
        {"k_shape upper limit", 290, kTorsion + 108, &r.kshape_max, "%4.2f"},
        {"buckling factor", 76, kBuckling + 45, &r.kcrit_factor, "%4.2f"},
        {"table: solid timber", 136, kA + 144, &r.gamma_m_solid, "%5.2f"},
        {"table: cross-laminated timber", 136, kA + 180, &r.gamma_m_clt, "%5.2f"},
        {"table: soft fibreboard", 136, kA + 288, &r.gamma_m_soft_fibre, "%5.2f"},
        {"table: accidental", 136, kA + 342, &r.gamma_m_accidental, "%5.2f"},
        {"table: plasterboard", 136, kA + 378, &r.gamma_m_plasterboard, "%5.2f"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SvaItem *f = Item_At(SVA_FLOAT, c.x, c.y);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->value, c.value);
        EXPECT_STREQ(f->text, c.format);
    }
    // Recommended values: the k_cr rows close the table.
    record.rules_indicator = 0;
    build();
    ASSERT_NE(Item_At(SVA_FLOAT, 136, kA + 383), nullptr);
    EXPECT_EQ(Item_At(SVA_FLOAT, 136, kA + 383)->value, &r.kcr_value_1);
    EXPECT_EQ(Item_At(SVA_FLOAT, 136, kA + 401)->value, &r.kcr_value_2);
    EXPECT_EQ(Item_At(SVA_FLOAT, 136, kA + 378), nullptr);
}

// Every switch of the sheet, clicked once, turns its own int on (a button bound twice would
// turn it back off); the ints without a button keep their values.
TEST_F(Ec5SheetTest, EachSwitchTurnsOnItsOwnInt) {
    NadEC5Params &r = record;
    struct Case {
        const char *what;
        int x, y;
        int *target;
    } cases[] = {
        {"kmod by table NA.1 index (b)", 38, kKmodButton + 208, &r.na1b_switch},
        {"2.3.1.2 table NA.1", 62, kA + 98, &r.na1_switch},
        {"3.1.3 table NA.4", 62, kA + 419, &r.na4_switch},
        {"8.3.2 table NA.15", 62, kA + 460, &r.na15_switch},
        {"8.3.1.2 NA.11", 62, kA + 501, &r.na11_switch},
        {"8.5.3 threaded rods", 62, kA + 588, &r.threaded_rod_switch},
        {"6.3.3 lateral-torsional buckling", 62, kA + 629, &r.lateral_torsional_switch},
        {"8.2.4 simplified fastener method", 62, kA + 670, &r.further_switch_a},
        {"9.2.4.2 NA.20", 62, kA + 711, &r.na20_switch},
        {"9.2.4.2 NA.21", 62, kA + 734, &r.na21_switch},
        {"NA.8.1.6", 62, kA + 757, &r.na816_switch},
        {"NA.8.6 (NA.7)", 62, kA + 780, &r.na7_switch},
    };
    build();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SvaItem *b = Item_At(SVA_CHECK, c.x, c.y);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->variable, c.target);
        Queue_Toggle(b);
    }
    const NadEC5Params before = record;
    Run();
    for (const Case &c : cases) EXPECT_EQ(*c.target, 1) << c.what;
    EXPECT_EQ(r.rules_indicator, before.rules_indicator);
    EXPECT_EQ(r.version, before.version);
    EXPECT_EQ(r.further_switch_b, before.further_switch_b);
    EXPECT_EQ(r.kcr_choice, before.kcr_choice);
    EXPECT_EQ(r.deflection_combination, before.deflection_combination);
}

// The crack-factor choice: radio 2 (German rule) makes the section's k_cr read-only and turns the
// table's button on; the table's button off brings choice 1 and editable values back. The third
// serviceability check has its own pair of radios.
TEST_F(Ec5SheetTest, CrackFactorChoiceAndTableButtonStayInStep) {
    build();
    const SvaItem *k1 = Item_At(SVA_FLOAT, 187, kCrack + 72);
    ASSERT_NE(k1, nullptr);
    EXPECT_EQ(*k1->active, 1);
    Queue_Toggle(Item_At(SVA_RADIO, 114, kCrack + 116));
    Queue_Toggle(Item_At(SVA_RADIO, 160, kThirdCheck + 115));
    Run();
    EXPECT_EQ(record.kcr_choice, 2);
    EXPECT_EQ(record.deflection_combination, 2);
    EXPECT_EQ(*Item_At(SVA_FLOAT, 187, kCrack + 72)->active, 0);
    EXPECT_EQ(*Item_At(SVA_FLOAT, 187, kCrack + 90)->active, 0);
    SvaItem *toggle = Item_At(SVA_CHECK, 62, kA + 547);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(*toggle->variable, 1);

    Queue_Toggle(toggle);  // off: choice 1
    Run();
    EXPECT_EQ(record.kcr_choice, 1);
    EXPECT_EQ(*Item_At(SVA_FLOAT, 187, kCrack + 72)->active, 1);
    Queue_Toggle(Item_At(SVA_CHECK, 62, kA + 547));  // on: choice 2
    Queue_Toggle(Item_At(SVA_RADIO, 160, kThirdCheck + 94));
    Run();
    EXPECT_EQ(record.kcr_choice, 2);
    EXPECT_EQ(record.deflection_combination, 1);
}

TEST_F(Ec5SheetTest, ReadOnlySheetRefusesInputButOpensAndClosesItsSections) {
    editable = 0;
    build();
    const NadEC5Params before = record;
    Queue_Typing(Item_At(SVA_FLOAT, 94, kKmodButton + 86), "0.33", false);
    Queue_Toggle(Item_At(SVA_CHECK, 62, kA + 98));
    Queue_Toggle(Item_At(SVA_CHECK, 62, kA + 547));
    Queue_Toggle(Item_At(SVA_RADIO, 114, kCrack + 116));
    Queue_Toggle(Section("Verformungsbeiwerte"));
    Run();
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    // The closed section gives back 120 - 25 pixels to everything below it.
    EXPECT_EQ(Clause_Table_Y(), kA - 95);
    EXPECT_EQ(Item_At(SVA_FLOAT, 200, kKdef + 87), nullptr);
    // The k_cr values of the crack-factor section are inert too (choice 1, but not editable).
    EXPECT_EQ(*Item_At(SVA_FLOAT, 187, kCrack - 95 + 72)->active, 0);
    Queue_Toggle(Section("Verformungsbeiwerte"));
    Run();
    EXPECT_EQ(Clause_Table_Y(), kA);
}

// Hiding a section moves the clause table (and all between) up by the section's height; the
// general note of rule 0 takes 25 pixels above the first two sections and the buckling section 65.
// Closing a section leaves 25 pixels of its height (the first section 45 - 20 from the top).
TEST_F(Ec5SheetTest, HiddenOrClosedSectionsMoveTheFollowingOnesByTheirHeight) {
    struct Case {
        const char *rules;
        const char *close;  // title of a section to close, or null
        int shift;
    } cases[] = {
        {kAllRules, nullptr, 0},
        {"011111111", nullptr, 25 + 65},
        {"101111111", nullptr, 283 - 20},
        {"110111111", nullptr, 310},
        {"111011111", nullptr, 120},
        {"111101111", nullptr, 165},
        {"111110111", nullptr, 185},
        {"111111011", nullptr, 160},
        {"111111110", nullptr, 140},
        {kAllRules, "Materialsicherheitsbeiwerte", 283 - 45},
        {kAllRules, "Modifikationsbeiwerte", 310 - 25},
        {kAllRules, "Verformungsgrenzwerte", 165 - 25},
        {kAllRules, "Tragfähigkeit: Rissfaktor"_cp, 185 - 25},
        {kAllRules, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit", 65 - 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rules) + " " + (c.close ? c.close : ""));
        filter.Show("1", c.rules);
        build();
        if (c.close) {
            ASSERT_NE(Section(c.close), nullptr);
            Queue_Toggle(Section(c.close));
            Run();
        }
        EXPECT_EQ(Clause_Table_Y(), kA - c.shift);
        if (c.close) {
            Queue_Toggle(Section(c.close));
            Run();
        }
    }
    // Without rule 7 the clause table is gone and the buckling section ends the sheet.
    filter.Show("1", "111111101");
    build();
    EXPECT_EQ(Clause_Table_Y(), -1);
    EXPECT_EQ(Bottom(), kBuckling + 45);
}

// The crack-factor button of an area writes into the record that area shows, also when the sheet
// was built since for another record in another area, and never into a record whose area was
// given up (the record may be gone: the sanitizer build reports a write into it).
TEST_F(Ec5SheetTest, CrackFactorButtonWritesOnlyIntoTheRecordOfItsOwnArea) {
    struct Case {
        const char *what;
        bool give_up_other;
    } cases[] = {{"other area still shown", false}, {"other area given up, its record freed", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Init_NAD_EC5(&record);
        record.rules_indicator = 1;
        auto other = std::make_unique<NadEC5Params>();
        Init_NAD_EC5(other.get());
        other->rules_indicator = 1;
        const int other_area = Define_Scrollable_View_Area(kX2 + 20, kY1, kX2 + 440, kY2, 1, 1);
        ASSERT_GE(other_area, 0);
        // First pass: this area's sheet, then the other one's; later passes rebuild this area only.
        bool first = true;
        build = [&] {
            NAD_EC5_Sheet(area, &record, editable);
            if (!first) return;
            first = false;
            NAD_EC5_Sheet(other_area, other.get(), 1);
            if (c.give_up_other) {
                Undefine_SVA(other_area);
                other.reset();
            }
        };
        Queue_Toggle(Item_At(SVA_CHECK, 62, kA + 547));  // as built by SetUp, in this area
        Run();
        EXPECT_EQ(record.kcr_choice, 2);
        if (other) {
            EXPECT_EQ(other->kcr_choice, 1);
        }
        Undefine_SVA(other_area);
    }
    build = [this] { NAD_EC5_Sheet(area, &record, editable); };
}

// The same area built for another record: the button then edits the new record.
TEST_F(Ec5SheetTest, CrackFactorButtonFollowsTheRecordOfTheLastBuild) {
    NadEC5Params second;
    Init_NAD_EC5(&second);
    second.rules_indicator = 1;
    build = [&] { NAD_EC5_Sheet(area, &second, editable); };
    build();
    Queue_Toggle(Item_At(SVA_CHECK, 62, kA + 547));
    Run();
    EXPECT_EQ(second.kcr_choice, 2);
    EXPECT_EQ(record.kcr_choice, 1);
    // A cleared area holds no button any more: a late call changes nothing.
    Clear_SVA(area);
    NAD_EC5_Kcr_Toggle_Callback(0);
    EXPECT_EQ(second.kcr_choice, 2);
}

TEST_F(Ec5SheetTest, ProductIconsDrawOnlyNumbersOneToNine) {
    // Every icon of the bitmap has a blue frame along its own edges; icon 6 is 376 × 157.
    constexpr uint32_t kFrame = zqhost::test::rgb(30, 70, 160);
    const int x = 600, y = 100;
    const uint32_t ground = s.pixel(x, y);
    int icon = 0;
    for (int n : {0, 10, -1}) {
        icon = n;
        Draw_EC5_Product_Icon(x, y, 0, 0, &icon);
    }
    Draw_EC5_Product_Icon(x, y, 0, 0, nullptr);
    EXPECT_EQ(s.pixel(x, y), ground);
    icon = 6;
    Draw_EC5_Product_Icon(x, y, 0, 0, &icon);
    EXPECT_EQ(s.pixel(x, y), kFrame);
    EXPECT_EQ(s.pixel(x + 375, y + 156), kFrame);
    EXPECT_EQ(s.pixel(x + 380, y + 2), ground);
}

// Pictures for a look by eye: the topic sections, then the German and the recommended clause
// table.
TEST_F(Ec5SheetTest, Screenshots) {
    build();
    s.screenshot("annex_sheet_ec5_german");
    record.rules_indicator = 0;
    build();
    s.screenshot("annex_sheet_ec5_recommended");
}

}  // namespace
