// Placement of the popup lists of choice lists and image drop-downs: below or above the field,
// with a slider on the side with more room, and never without a row on a small screen.
#include <gtest/gtest.h>

#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

TEST(PopupPlace, ChoiceLists) {
    struct Case {
        const char *what;
        int screen_h, sy, count;
        SvaPopupPlace place;
    };
    const Case cases[] = {
        // H = 13 n + 6; room below = screen height - sy; 30 pixels kept free.
        {"short list below", 1024, 100, 3, {105, 3, 45}},
        {"short list near the bottom opens above", 1024, 1000, 3, {1000 - 45 - 13, 3, 45}},
        {"long list with more room below", 1024, 300, 200, {305, 52, 682}},      // (724 - 48) / 13
        {"long list with more room above", 1024, 800, 200, {800 - 747 - 13, 57, 747}},  // (800 - 48) / 13
        {"small screen: one row at least (above)", 60, 40, 20, {40 - 19 - 13, 1, 19}},
        {"small screen: one row at least (below)", 60, 20, 20, {25, 1, 19}},
        {"no entries", 1024, 100, 0, {105, 0, 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s{{.screen = {640, c.screen_h}}};
        Init_Grafik_Mode();
        ASSERT_EQ(NPIXEL_Y, c.screen_h);
        const SvaPopupPlace p = Choice_Popup_Place(c.sy, c.count);
        EXPECT_EQ(p.top, c.place.top);
        EXPECT_EQ(p.rows, c.place.rows);
        EXPECT_EQ(p.height, c.place.height);
    }
}

TEST(PopupPlace, ImageDropDowns) {
    struct Case {
        const char *what;
        int screen_h, view_y1, view_y2, sy, image_h, count;
        SvaPopupPlace place;
    };
    // Images 20 high: rows of R = 24, the box B = 26 high (even image height: one more).
    const Case cases[] = {
        {"fits below in the view", 1024, 0, 600, 100, 20, 5, {126, 5, 126}},
        {"fits above in the view", 1024, 0, 600, 500, 20, 5, {500 - 126, 5, 126}},
        // 30 images, 5 fit below in the view: the popup takes the screen below, half the list.
        {"long list extends to the screen's bottom", 1024, 100, 300, 120, 20, 30, {146, 15, 366}},
        {"long list with a slider above", 1024, 0, 600, 560, 20, 40, {560 - (21 * 24 + 6), 21, 21 * 24 + 6}},
        {"small screen: one row at least", 80, 0, 60, 30, 20, 10, {0, 1, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s{{.screen = {640, c.screen_h}}};
        Init_Grafik_Mode();
        const SvaPopupPlace p = Drop_Down_Popup_Place(c.view_y1, c.view_y2, c.sy, c.image_h, c.count);
        EXPECT_EQ(p.top, c.place.top);
        EXPECT_EQ(p.rows, c.place.rows);
        EXPECT_EQ(p.height, c.place.height);
    }
}

}  // namespace
