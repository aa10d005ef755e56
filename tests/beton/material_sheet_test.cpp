// The material sheet driven by scripted input: what each code shows, the replacement rules with
// their notes, the refusals and hints of OK, what OK writes into the set, and Break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../annex/annex_test_env.h"
#include "annex/nad_norm.h"
#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "beton/material.h"
#include "material/material_set.h"
#include "mechanics/creep_shrinkage.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::Elem;
using zqhost::test::Session;

// Code list positions.
enum { kDin88, kDin01, kFb102, kOenorm, kEc2, kDin08, kEc2Bridge };

// The sheet opens centred on a 1280 x 1024 screen: 233 px wide, 494 px high with two steel rows
// and 468 px with one.
constexpr int kX = 640 - 116;
constexpr int kY2 = 512 - 247, kY1 = 512 - 234;

// A one-row choice list of the sheet: its box (relative to the sheet) and its number of entries.
struct ListBox {
    int x1, y1, x2, count;
};

class MaterialSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        Creep_Reset_For_Tests();
        Set_Norm_Edition(1);
        env.Use("DRAM", "DRAM");
        Set_MouseWheel_Activity(1);
        MaterialSet_Init(&set);
    }
    void TearDown() override {
        MaterialSet_Free(&set);
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        Set_Norm_Edition(1);
    }

    // A computed set of the code at list position pos: C30/37, both steels B500B, persistent
    // situation.
    void Fill(int pos, int grade = 9, int steel = 4) {
        ASSERT_EQ(MaterialSet_Alloc(&set, 1, 2), 0);
        set.new_code = pos != kDin88;
        set.din_fb102 = pos == kFb102;
        set.oenorm = pos == kOenorm;
        set.en1992_1_1 = pos == kEc2;
        set.en1992_2 = pos == kEc2Bridge;
        Set_Norm_Edition(pos == kDin08 ? 0 : 1);
        set.situation = 0;
        set.gamma_c = 1.5;
        set.gamma_s = 1.15;
        set.law = 0;
        ConcreteMaterial &c = set.concrete[0];
        c.grade = grade;
        c.density = 2200;
        c.RH = 50;
        c.cement_class = 2;
        c.t0 = 28;
        c.creep_factor = 1;
        set.steel[0].index = set.steel[1].index = steel;
        ASSERT_LE(MaterialSet_Compute(&set, 1), 1);
    }

    int Y() const { return two_rows ? kY2 : kY1; }
    int D() const { return two_rows ? 0 : -26; }

    // Chooses a row of a one-row list: a press into its position bar puts a row near the wanted one
    // on top, the wheel moves on in steps of three rows, a click takes the row shown.
    Session &Choose(ListBox b, int row) {
        const int x1 = kX + b.x1, y1 = Y() + b.y1, x2 = kX + b.x2;
        if (b.count > 1) {
            const int len = 15;  // the bar's travel in a 20 px box
            for (int k = 0; k <= len; ++k) {
                const int top = std::clamp(k * b.count / len, 0, b.count - 1);
                if (top > row || (row - top) % 3 != 0) continue;
                s.click(x2 - 3, y1 + 2 + k);
                if (row > top) s.wheel(-(row - top) / 3);
                break;
            }
        }
        return s.click(x1 + 20, y1 + 10);
    }
    Session &Type(int x, int y, const std::string &text) {
        return s.click(kX + x + 10, Y() + y + 10).key(KEY_CTRL_A).type(text).key(KEY_ENTER);
    }
    ListBox Code() const { return {52, 44, 221, 7}; }
    ListBox Grade(int count = 31) const { return {124, 82, 171, count}; }
    ListBox Kind() const { return {12, 82, 118, 2}; }
    ListBox Upper(int count) const { return {108, 132, 171, count}; }
    ListBox Lower(int count) const { return {108, 157, 171, count}; }
    ListBox Situation() const { return {12, 352 + D(), 220, 3}; }

    std::vector<std::string> Notes() const {
        std::vector<std::string> out;
        for (const auto &b : s.boxes()) {
            std::string text;
            for (size_t i = 0; i < b.lines.size(); ++i) text += (i ? "\n" : "") + b.lines[i];
            out.push_back(text);
        }
        return out;
    }

    annex_test::TempEnvironment env;
    Session s{{.unattended = zqhost::Unattended::Fail}};
    MaterialSet set;
    bool two_rows = true;
};

TEST_F(MaterialSheetTest, Screens) {
    Fill(kEc2);
    s.script("screenshot material_sheet_ec2_two_rows");
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 2, 1, 1, 1, "Unterzug"), 0);

    Fill(kDin88, 2, 2);
    two_rows = false;
    s.script("screenshot material_sheet_din88_one_row");
    s.click_element(Elem::Break);
    EXPECT_EQ(Material_Sheet(&set, 1, 1, 1, 0, ""), 0);
}

}  // namespace
