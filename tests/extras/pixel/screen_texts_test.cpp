// Screen texts, field strips, text widths, colour shading and the zoom frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "extras/pixel/screen_texts.h"
#include "itools/memory.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using Calls = std::vector<std::string>;

struct TextsFixture : ::testing::Test {
    zqhost::test::Session s{{.screen = {320, 200}}};
    TextsFixture() { s.record_pixel_calls(); }
    Calls calls() {
        Calls c = s.pixel_calls();
        s.clear_pixel_calls();
        return c;
    }
};

TEST_F(TextsFixture, OneTextMeasuredBothWays) {
    // The screen kit's width is the plain width; this one adds 3, and 2 more for a bold code,
    // whose bold bit is not part of the measurement.
    const char *text = "Bewehrung";
    const int plain = Text_Width_in_Font(text, 4096);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(screen_texts::Text_Width_in_Font(text, 4096), plain + 3);
    EXPECT_EQ(screen_texts::Text_Width_in_Font(text, 0x11000), plain + 5);
    EXPECT_GT(Text_Width_in_Font(text, 0x11000), plain);   // the bold face itself is wider
    EXPECT_EQ(screen_texts::Text_Width_in_Font("", 4096), 3);
    EXPECT_EQ(screen_texts::Text_Width_in_Font("", 0x11000), 5);
}

TEST_F(TextsFixture, TextColourFollowsTheInputState) {
    struct Case {
        int state;
        const char *colour;
    } cases[] = {{5, "pxFgc -9"}, {1, "pxFgc -9"}, {-1, "pxFgc -6"}, {0, "pxFgc -1"}};
    pxFgc(7);
    for (const Case &c : cases) {
        calls();
        Draw_Text_By_State(10, 20, "x", 4096, c.state);
        EXPECT_EQ(calls(), Calls({c.colour, "pxText 10 20 \"x\"", "pxFgc 7"})) << c.state;
    }
}

TEST_F(TextsFixture, FieldStripEndsTruncated) {
    // 2.6 characters at x 100: 100 + 20.8 -> 120.
    Draw_Field_Rect(100, 50, 2.6, 4);
    EXPECT_EQ(calls(), Calls({"pxFgc 4", "pxRect 99 53 120 40"}));
    EXPECT_EQ(pxQFgc(), 4);   // the strip's colour stays set
    Draw_Field_Background(100, 50, 1);
    const Calls c = calls();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1], "pxRect 99 53 108 40");
    EXPECT_EQ(c[2], "pxFgc 4");   // put back
}

TEST(ShadeRgb, LightnessChangesInTheHslModel) {
    struct Case {
        const char *what;
        int r, g, b;
        double percent;
        int er, eg, eb;   // by hand: HSL of the colour, L' = L (1 + p / 100), back to RGB
    } cases[] = {
        // L 0.5, S 1, hue 6/6 = a full turn = 0; L' 0.75: v 1, m 0.5 -> (1, 0.5, 0.5)
        {"pure red lightened by half keeps its hue", 255, 0, 0, 50, 255, 128, 128},
        // hue 4/6, L' 0.6: v 1, m 0.2, sextant 4 -> (0.2, 0.2, 1)
        {"blue lightened by a fifth", 0, 0, 255, 20, 51, 51, 255},
        // hue 2/6, L' 0.25: v 0.5, m 0, sextant 2 -> (0, 0.5, 0)
        {"green darkened by half", 0, 255, 0, -50, 0, 128, 0},
        // grey has no saturation: L' = 0.50196 / 2 = 0.25098 -> 64
        {"grey darkened by half", 128, 128, 128, -50, 64, 64, 64},
        // white: L' 1.5 is not held at 1: v = m = 1.5 -> 382.5 -> 383
        {"lightening beyond white is not clamped", 255, 255, 255, 50, 383, 383, 383},
        {"no change for 0 percent", 12, 200, 90, 0, 12, 200, 90},
        {"black stays black", 0, 0, 0, 40, 0, 0, 0},
    };
    for (const Case &c : cases) {
        int r = c.r, g = c.g, b = c.b;
        Shade_RGB(&r, &g, &b, c.percent);
        EXPECT_EQ(r, c.er) << c.what;
        EXPECT_EQ(g, c.eg) << c.what;
        EXPECT_EQ(b, c.eb) << c.what;
    }
}

TEST_F(TextsFixture, ShadeColourLooksTheShadeUp) {
    const int red = Nearest_RGB_Color(255, 0, 0);
    EXPECT_EQ(Shade_Color(red, 0), red);
    EXPECT_EQ(Shade_Color(red, 50), Nearest_RGB_Color(255, 128, 128));
}

TEST_F(TextsFixture, ZoomFrameDrawsSevenFramesAndLeavesTheScreenAsItWas) {
    pxFgc(Nearest_RGB_Color(0, 128, 0));
    pxRect(0, 0, 319, 199);
    const uint32_t before = s.pixel(50, 25);
    pxFgc(9);
    calls();
    Zoom_Frame(0, 0, 10, 10, 100, 50, 200, 150);
    const Calls c = calls();
    int lines = 0, flushes = 0;
    for (const std::string &l : c) {
        lines += l.rfind("pxLine", 0) == 0;
        flushes += l == "pxFlsh";
    }
    EXPECT_EQ(lines, 7 * 8);   // each frame drawn and drawn again to take it away
    EXPECT_EQ(flushes, 7);
    EXPECT_EQ(c[0], "pxFgc 1");
    EXPECT_EQ(c[1], "pxSBop 3");
    // Frame k = 3 (step in single precision): 0 + 100 * 3 / 6 = 50, 0 + 50 * 3 / 6 = 25, ...
    EXPECT_NE(std::find(c.begin(), c.end(), "pxLine 50 25 105 25"), c.end());
    // The last frame is the end rectangle.
    EXPECT_NE(std::find(c.begin(), c.end(), "pxLine 100 50 200 50"), c.end());
    EXPECT_EQ(c[c.size() - 2], "pxFgc 9");
    EXPECT_EQ(c.back(), "pxSBop 0");
    EXPECT_EQ(s.pixel(50, 25), before);
    EXPECT_EQ(s.pixel(100, 50), before);
}

TEST(EmptyRaster, HasItsSizeAndNoPicture) {
    PixelRaster r{};
    EXPECT_EQ(Init_Empty_Raster(&r, 35, 20), 0);
    EXPECT_EQ(r.width, 35);
    EXPECT_EQ(r.height, 20);
    EXPECT_EQ(r.bytes_per_row, 0);
    ASSERT_NE(r.bits, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.bits[i], 0);
    const HostImage img = Raster_Image(r);
    EXPECT_EQ(img.width, 35);
    EXPECT_EQ(img.ncolours, 0);
    Mem_Free(&r.bits);
}

}  // namespace

namespace {

const char *const kItems[3] = {"Stab", "Matte", "Bügel"_cp};

BitmapMenuSpec Menu_Spec(const char *title, int count) {
    BitmapMenuSpec layout{};
    layout.origin_x = 20;
    layout.origin_y = 20;
    layout.left = 100;
    layout.top = 100;
    layout.title = title;
    layout.item_width = 20;
    layout.item_height = 20;
    layout.item_count = count;
    layout.item_texts = kItems;
    layout.bitmap = "Glory3.bmp";
    return layout;
}

TEST(BitmapMenu, ButtonsCentredUnderAWideTitleAndTheClickOutside) {
    zqhost::test::Session s{{.screen = {640, 480}, .unattended = zqhost::Unattended::Fail}};
    Screen_Texts_Reset_For_Tests();
    const char *title = "Auswahl der Bewehrungsart";
    Pop_RFont(0);
    int x1, y1, x2, y2;
    pxQTxX(title, static_cast<int>(std::strlen(title)), &x1, &y1, &x2, &y2);
    const int fh = RFONT_HEIGHT;
    Push_RFont();
    // Two pictures of 20 need 2 * 20 + 5 = 45 pixels, the title more: menu width tw + 16, the
    // buttons start at (D - 45) / 2 - 1 from the menu's left edge.
    const int tw = x2 - x1, D = tw + 16, start = (D - 45) / 2 - 1;
    ASSERT_GT(tw + 0, 45 + 16);
    s.script("screenshot bitmap_menu_row");
    s.click(100 + start + 25 + 10, 100 + fh + 12 + 10);   // the middle of the second button
    EXPECT_EQ(Bitmap_Menu_Row(Menu_Spec(title, 2)), 2);
    s.click(600, 450);   // beside the menu
    EXPECT_EQ(Bitmap_Menu_Row(Menu_Spec(title, 2)), 99);
}

TEST(BitmapMenu, ColumnMenuAnswersTheItemClicked) {
    zqhost::test::Session s{{.screen = {640, 480}, .unattended = zqhost::Unattended::Fail}};
    Screen_Texts_Reset_For_Tests();
    Pop_RFont(0);
    const int fh = RFONT_HEIGHT;
    int widest = 0;
    for (const char *t : kItems) {
        int x1, y1, x2, y2;
        pxQTxX(t, static_cast<int>(std::strlen(t)), &x1, &y1, &x2, &y2);
        widest = std::max(widest, x2 - x1);
    }
    Push_RFont();
    // Width: the widest label + 20 + 21 (wider than the short title); button k at
    // (U - 20 - 8, fh + 12 + 25 k) from the menu's corner.
    const int U = widest + 41;
    s.script("screenshot bitmap_menu_column");
    s.click(100 + U - 28 + 10, 100 + fh + 12 + 2 * 25 + 10);
    EXPECT_EQ(Bitmap_Menu_Column(Menu_Spec("Art", 3)), 3);
}

}  // namespace
