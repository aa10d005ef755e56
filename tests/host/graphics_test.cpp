// Graphics the dialogs and sketches of the extras need from the layer: user fill patterns, the
// scalable text of pxGBTt, the record of the program's pixel calls, and the joinable thread of the
// busy animation.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "zqhost/host.h"
#include "zqhost/test_api.h"

using zqhost::test::rgb;

namespace {

constexpr uint32_t kBlack = rgb(0, 0, 0);

void Clear_White() {
    pxSBop(0);
    pxSFA(0);
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
}

// Box of the black pixels in the rectangle; false when there is none.
struct Box {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    bool any() const { return x2 >= 0; }
    int w() const { return x2 - x1 + 1; }
    int h() const { return y2 - y1 + 1; }
};
Box Black_Box(const zqhost::test::Session &s, int x1, int y1, int x2, int y2) {
    Box b;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (s.pixel(x, y) == kBlack) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    return b;
}

TEST(FillPattern, RowsAreIntsWithTheirLowSixteenBitsMostSignificantLeft) {
    zqhost::test::Session s{{.screen = {64, 48}}};
    Clear_White();
    // Vertical lines every 4 pixels: 0x1111 sets the columns 3, 7, 11 and 15 of each cell. The
    // high bits of the ints must not count (a pattern read as bytes would shift every row).
    int rows[16];
    for (int &r : rows) r = 0x7FFF1111;
    pxFgc(BLACK_CI);
    pxSUFA(rows);
    pxRect(0, 0, 31, 15);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(s.pixel(x, 5) == kBlack, x % 4 == 3) << "column " << x;
    // Back to solid fills.
    pxSFA(0);
    pxRect(0, 20, 7, 20);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(s.pixel(x, 20), kBlack);
}

TEST(ScalableText, HeightAndExpansionScaleTheMeasuredWidth) {
    zqhost::test::Session s;
    const char *text = "1.25";
    int x1, y1, x2, y2;
    pxExpF(1.0);
    pxSpac(0.0);
    pxChH(12);
    pxQGTX(text, 4, &x1, &y1, &x2, &y2);
    const int w12 = x2 - x1;
    EXPECT_EQ(x1, 0);
    EXPECT_LT(y1, 0);   // ascent above the baseline
    EXPECT_GT(w12, 15);
    pxChH(24);
    pxQGTX(text, 4, &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x2 - x1, 2 * w12, 2);
    pxChH(12);
    pxExpF(0.7);
    pxQGTX(text, 4, &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x2 - x1, 0.7 * w12, 1);
    // The gap after each character but the last: 3 gaps of 0.1 em.
    pxExpF(1.0);
    pxSpac(0.1);
    pxQGTX(text, 4, &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x2 - x1, w12 + 3 * 1.2, 1);
}

TEST(ScalableText, CentredOnThePointAndTurnedByTheOrientation) {
    zqhost::test::Session s{{.screen = {200, 200}}};
    Clear_White();
    pxFgc(BLACK_CI);
    pxChH(20);
    // Start orientation (pi): upright, wider than high, centred on (100, 50) with code 210.
    pxGBTt(100, 50, 100, 50, "HHHH", 4, 210);
    Box up = Black_Box(s, 0, 0, 199, 99);
    ASSERT_TRUE(up.any());
    EXPECT_GT(up.w(), up.h());
    EXPECT_NEAR((up.x1 + up.x2) / 2.0, 100, 2);
    EXPECT_NEAR((up.y1 + up.y2) / 2.0, 50, 3);
    // pi - pi/2: turned a quarter counter-clockwise, reading upwards, still centred.
    pxOrnt(M_PI / 2, 0);
    pxGBTt(100, 150, 100, 150, "HHHH", 4, 210);
    Box turned = Black_Box(s, 0, 100, 199, 199);
    ASSERT_TRUE(turned.any());
    EXPECT_GT(turned.h(), turned.w());
    EXPECT_NEAR(turned.h(), up.w(), 2);
    EXPECT_NEAR((turned.y1 + turned.y2) / 2.0, 150, 2);
    EXPECT_NEAR((turned.x1 + turned.x2) / 2.0, 100, 3);
}

TEST(PixelCallRecord, KeepsTheProgramsCallsOnly) {
    zqhost::test::Session s{{.screen = {100, 100}}};
    pxLine(1, 2, 3, 4);  // before recording: not kept
    s.record_pixel_calls();
    pxFgc(5);
    pxLine(1, 2, 3, 4);
    pxTri(0, 0, 10, 0, 0, 10);  // its inner pxFill is the layer's business
    const int xs[3] = {1, 5, 9}, ys[3] = {2, 6, 2};
    pxFill(3, xs, ys);
    pxText(10, 20, "ab", 2);
    pxGBTt(5, 5, 5, 5, "x", 1, 210);
    pxChH(8.4);
    const std::vector<std::string> want = {"pxFgc 5",
                                           "pxLine 1 2 3 4",
                                           "pxTri 0 0 10 0 0 10",
                                           "pxFill 3 1,2 5,6 9,2",
                                           "pxText 10 20 \"ab\"",
                                           "pxGBTt 5 5 5 5 \"x\" 210",
                                           "pxChH 8.4"};
    EXPECT_EQ(s.pixel_calls(), want);
    s.record_pixel_calls(false);
    pxLine(0, 0, 1, 1);
    EXPECT_EQ(s.pixel_calls().size(), want.size());
    s.clear_pixel_calls();
    EXPECT_TRUE(s.pixel_calls().empty());
}

struct Spinner {
    std::atomic<bool> run{true};
    std::atomic<int> rounds{0};
};

// A picture drawn across the edge of the pixel calls' clip (a row's button half scrolled out of an
// area's view) shows inside the clip only.
TEST(Pictures, APictureStaysInsideTheClip) {
    zqhost::test::Session s{{.screen = {320, 200}}};
    uint8_t planes[2 * 8];  // 8 x 8 pixels, one plane all set
    for (uint8_t &b : planes) b = 0xFF;
    HostImage img{8, 8, 1, planes, {Nearest_RGB_Color(255, 0, 0)}};
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    pxRect(0, 0, 319, 199);
    pxView(50, 50, 150, 150);
    Draw_TreeViewImage(&img, 50, 100);  // centred on the left edge: x 46..53
    pxView(0, 0, 319, 199);
    EXPECT_EQ(s.pixel(50, 100), zqhost::test::rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(53, 100), zqhost::test::rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(49, 100), zqhost::test::rgb(255, 255, 255));
    EXPECT_EQ(s.pixel(46, 100), zqhost::test::rgb(255, 255, 255));
}

TEST(JoinableThread, RunsUntilToldAndIsJoinedOnce) {
    zqhost::test::Session s{{.screen = {100, 100}}};
    s.record_pixel_calls();
    Spinner spin;
    const int handle = Plat_Start_Joinable_Thread(
        [](void *p) {
            auto *sp = static_cast<Spinner *>(p);
            while (sp->run) {
                pxDot(1, 1);  // drawing from the second thread is recorded too
                ++sp->rounds;
                KVESleep(1);
            }
        },
        &spin);
    ASSERT_GT(handle, 0);
    while (spin.rounds < 3) KVESleep(1);
    spin.run = false;
    EXPECT_EQ(Plat_Join_Thread(handle), 0);
    const int rounds = spin.rounds;
    EXPECT_EQ(static_cast<int>(s.pixel_calls().size()), rounds);  // every pxDot, none after the join
    EXPECT_EQ(Plat_Join_Thread(handle), -1);  // already joined
    EXPECT_EQ(Plat_Join_Thread(0), -1);
    EXPECT_EQ(Plat_Start_Joinable_Thread(nullptr, nullptr), 0);
}

}  // namespace
