// The shared frame of the annex sheets: where each row helper puts its band and what it answers,
// and the binding check of the fixture on a two-field sheet.
#include <algorithm>
#include <iterator>

#include "annex_sheet_fixture.h"
#include "sheets/annex/annex_sheet.h"

namespace {

struct Band {
    int top, bottom;
};

// The bands (pairs of filled rectangles) a helper added, taken from the area.
std::vector<Band> Bands(const std::vector<SvaItem *> &items) {
    std::vector<Band> out;
    for (const SvaItem *it : items)
        if (it->kind == SVA_FILLED_RECT && it->x1 == 4) out.push_back({it->y1, it->y2});
    return out;
}

using RowTest = AnnexSheetTest;

TEST_F(RowTest, EachHelperPutsItsBandWhereItsSheetNeedsIt) {
    const int small = NAD_Sheet_Style().small_font;
    struct Case {
        const char *what;
        NadRowHelper row;
        int height, font;
        bool band;
        Band expected;
        int answer;
    };
    const Case cases[] = {
        {"EN 1992 row", Add_NAD_EC2_Row_to_SVA, 23, 4096, true, {95, 123}, 123},
        {"EN 1992 text-only row", Add_NAD_EC2_Row_to_SVA, 0, 4096, false, {}, 100},
        {"EN 1996 row", Add_NAD_EC6_Row_to_SVA, 18, 4096, true, {95, 118}, 118},
        {"EN 1999 row", Add_NAD_EC9_Row_to_SVA, 18, 4096, true, {95, 118}, 118},
        {"EN 1995 row", Add_NAD_EC5_Row_to_SVA, 18, 4096, true, {90, 118}, 118},
        {"EN 1995 thin row", Add_NAD_EC5_Row_to_SVA, 1, 4096, true, {90, 102}, 101},
        {"EN 1995 negative height adds texts only", Add_NAD_EC5_Row_to_SVA, -3, 4096, false, {}, 97},
        {"EN 1993-1-8 row", Add_EC3_8_Row_to_SVA, 18, 4096, true, {90, 118}, 118},
        {"EN 1993-1-8 thin row", Add_EC3_8_Row_to_SVA, 1, 4096, true, {90, 102}, 102},
        {"EN 1993-1-8 text-only row", Add_EC3_8_Row_to_SVA, 0, 4096, false, {}, 100},
        {"EN 1993-1-1 row", Add_EC3_1_Row_to_SVA, 18, 4096, true, {90, 118}, 118},
        {"EN 1993-1-1 row in the small font", Add_EC3_1_Row_to_SVA, 18, small, true, {92, 118}, 118},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Clear_SVA(area);
        EXPECT_EQ(c.row(area, 100, c.height, "2.4", "x", "Erl", c.font), c.answer);
        const std::vector<Band> bands = Bands(Items());
        if (!c.band) {
            EXPECT_TRUE(bands.empty());
            continue;
        }
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(bands[0].top, c.expected.top);
        EXPECT_EQ(bands[0].bottom, c.expected.bottom);
    }
}

TEST_F(RowTest, EmptyAndNullTextsAreLeftOutByEveryHelper) {
    const NadRowHelper helpers[] = {Add_NAD_EC2_Row_to_SVA, Add_NAD_EC6_Row_to_SVA, Add_NAD_EC9_Row_to_SVA,
                                    Add_NAD_EC5_Row_to_SVA, Add_EC3_8_Row_to_SVA,   Add_EC3_1_Row_to_SVA};
    for (std::size_t i = 0; i < std::size(helpers); ++i) {
        SCOPED_TRACE(i);
        Clear_SVA(area);
        helpers[i](area, 50, 18, nullptr, "", "Erl", 4096);
        helpers[i](area, 80, 18, "6.1", nullptr, nullptr, 4096);
        helpers[i](area, 110, 0, nullptr, nullptr, nullptr, 4096);
        std::vector<std::pair<int, int>> texts;
        for (const SvaItem *it : Items(SVA_TEXT)) texts.push_back({it->x1, it->y1});
        EXPECT_EQ(texts, (std::vector<std::pair<int, int>>{{206, 50}, {10, 80}}));
    }
}

struct TwoValues {
    int version = 1;
    double a = 0.0, b = 0.0;
};

TEST_F(RowTest, TheBindingCheckFindsEveryTypedValueInTheRecord) {
    TwoValues record;
    int on = 1;
    build = [&] {
        Clear_SVA(area);
        Add_Float_to_SVA(area, 136, 40, &record.a, "%5.2f", 0, BLACK_CI, &on);
        Add_Float_to_SVA(area, 136, 70, &record.b, "%5.2f", 0, BLACK_CI, &on);
        Show_SVA(area);
    };
    EXPECT_EQ(Expect_Every_Field_Bound(record), 2);
    EXPECT_DOUBLE_EQ(record.a, 1.01);
    EXPECT_DOUBLE_EQ(record.b, 1.02);
}

TEST_F(RowTest, SectionBarOpensAndClosesOnAReadOnlySheet) {
    int open = 1;
    const NadSheetStyle style = NAD_Sheet_Style();
    build = [&] {
        Clear_SVA(area);
        Add_NAD_Section_Bar(area, 20, "EN 1992-1-1", &open, style);
        if (open) Add_NAD_Column_Heading(area, 20, 19, 11, Add_NAD_EC2_Row_to_SVA, style);
        Show_SVA(area);
    };
    build();
    const std::size_t open_items = Items().size();
    Queue_Toggle(Items(SVA_CHECK).front());
    Run();
    EXPECT_EQ(open, 0);
    EXPECT_LT(Items().size(), open_items);
}

// The flag icons: the icon of the number is cut from the strip (rows 19 apart), any number outside
// 0 … 19 shows icon 17, and the strip's background colour is left out. Each drawing is compared
// pixel by pixel with the strip's rows drawn directly.
TEST(EuroFlag, IconRowOfEachNumberAndTheFallbackIcon) {
    zqhost::test::Session s;
    const char *strip = "NAD\\EuroFlags.bmp";
    constexpr int kMode = 201, kW = 26, kH = 19;
    const int background = Nearest_RGB_Color(10, 20, 30);
    // The 26 x 19 pixels at (x, y).
    auto grab = [&](int x, int y) {
        std::vector<uint32_t> p;
        for (int j = 0; j < kH; ++j)
            for (int i = 0; i < kW; ++i) p.push_back(s.pixel(x + i, y + j));
        return p;
    };
    auto strip_row = [&](int row) {
        pxBgc(background);
        pxCls();
        pxDrawPartialTransparentDIB(strip, 0, row, kW - 1, row + kH - 1, 100, 10, 100 + kW - 1, 10 + kH - 1, kMode, -1,
                                    255, 251, 240);
        return grab(100, 10);
    };
    // Icons 17 and 19 are not alike, so a wrong row cannot pass unseen.
    ASSERT_NE(strip_row(323), strip_row(361));

    struct Case {
        int flag, row;
    };
    // row = 19 x flag; 323 = 19 x 17.
    const Case cases[] = {{0, 0}, {5, 95}, {17, 323}, {19, 361}, {20, 323}, {255, 323}, {-1, 323}, {-19, 323}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        const std::vector<uint32_t> expected = strip_row(c.row);
        pxBgc(background);
        pxCls();
        Draw_EuroFlag(10, 10, 10 + kW - 1, 10 + kH - 1, kMode, c.flag);
        const std::vector<uint32_t> drawn = grab(10, 10);
        EXPECT_EQ(drawn, expected);
        // The strip's background around the icon is not painted.
        EXPECT_EQ(drawn.front(), s.pixel(200, 200));
    }
}

}  // namespace
