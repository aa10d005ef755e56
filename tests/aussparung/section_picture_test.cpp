// Section picture on the screen: the pixel scale of a box, the members of a slab row, and the
// pictures that must not fail (one stirrup leg, a slab spacing of almost nothing, a box smaller
// than the margins), drawn into the headless screen and looked at by their pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/section_picture.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

enum { D10 = 4, D12 = 5 };

// A rectangular beam 30 cm wide and 60 cm high with an opening from 15 cm below the top to 15 cm
// above the bottom.
OpeningModel Beam() {
    OpeningModel m{};
    m.section_type = SECTION_RECTANGLE;
    m.h = 60;
    m.b = 30;
    m.e_o = 15;
    m.e_u = 15;
    m.l_A = 40;
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 2; ++f) m.axis_distance[c][f] = 5;
    return m;
}

// The scale is the tighter of the two directions; the box keeps 50 pixels of its height for the
// width dimension and 75 (flanged sections 115) plus 10 pixels of its width for the chains:
// 300 x 250 pixels and a beam 30 x 60 cm give s = min(215/30, 200/60) = 3.333 px/cm and a picture
// height of round(3.333 * 60 + 50) = 250 px. A flanged section counts its widest width and its
// total height, and a top flange takes 30 pixels more at the top for its width dimension: a T beam
// 30 x 60 with a flange 70 wide gives min(175/70, 170/60) = 2.5 px/cm, height 2.5 * 60 + 80 = 230. A slab 100 cm wide, 32 cm thick in a box 430 x 300 pixels:
// min(345/100, 250/32) = 3.45 px/cm, height round(3.45 * 32 + 50) = 160.
TEST(SectionPicture, TheTighterDirectionDecidesTheScale) {
    OpeningModel m = Beam();
    Section_Picture_Scale(0, 0, 300, 250, &m);
    const SectionPictureScale *s = Section_Picture_Scale_Record();
    EXPECT_NEAR(s->s, 200.0 / 60.0, 1e-12);
    EXPECT_DOUBLE_EQ(s->sx, -s->s);
    EXPECT_EQ(s->height, 250);

    m.section_type = SECTION_T_BEAM;
    m.b_o = 70;
    m.h_o = 15;
    Section_Picture_Scale(0, 0, 300, 250, &m);
    EXPECT_NEAR(s->s, 2.5, 1e-12);
    EXPECT_DOUBLE_EQ(s->half_b, 35.0);
    EXPECT_EQ(s->height, 230);

    OpeningModel slab = Beam();
    slab.section_type = SECTION_SLAB;
    slab.b = 100;
    slab.h = 32;
    Section_Picture_Scale(0, 0, 430, 300, &slab);
    EXPECT_NEAR(s->s, 3.45, 1e-12);
    EXPECT_EQ(s->height, 160);
}

// No picture: a section without width or height leaves the scale as it was; a box no larger
// than its margins would give a scale of 0 or below.
TEST(SectionPicture, NoSizeOrNoRoomGivesNoPicture) {
    OpeningModel m = Beam();
    Section_Picture_Scale(0, 0, 300, 250, &m);
    const double before = Section_Picture_Scale_Record()->s;
    struct Case {
        const char *what;
        double b, h;
        int w, hh;
    } cases[] = {
        {"no width", 0.0, 60.0, 300, 250},
        {"no height", 30.0, 0.0005, 300, 250},
        {"box 85 px wide", 30.0, 60.0, 85, 250},
        {"box 40 px wide", 30.0, 60.0, 40, 250},
        {"box 30 px high", 30.0, 60.0, 300, 30},
        {"height not a number", 30.0, NAN, 300, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m.b = c.b;
        m.h = c.h;
        Section_Picture_Scale(0, 0, c.w, c.hh, &m);
        EXPECT_EQ(Section_Picture_Scale_Record()->height, 0);
        EXPECT_DOUBLE_EQ(Section_Picture_Scale_Record()->s, before);
    }
}

// A slab row across 100 cm: round(100 / a) members; none for a spacing of 0.01 cm or less, and
// never more than the picture draws, however small the spacing.
TEST(SectionPicture, MembersOfASlabRowAreBounded) {
    struct Case {
        double b, a;
        int n;
    } cases[] = {
        {100, 15, 7},     // 6.67 rounds to 7
        {100, 20, 5},
        {100, 0.01, 0},
        {100, 0.0, 0},
        {100, -5, 0},
        {100, 0.02, SECTION_PICTURE_MAX_MEMBERS},  // 5000 asked for
        {100, 1e-300 + 0.011, SECTION_PICTURE_MAX_MEMBERS},
    };
    for (const Case &c : cases) EXPECT_EQ(Section_Picture_Slab_Count(c.b, c.a), c.n) << c.a;
}

class SectionPictureDrawn : public ::testing::Test {
protected:
    zqhost::test::Session session_;
    void SetUp() override { Init_Screen_Colors(); }
    // Draws into (100, 100)-(400, 400) in the given mode.
    void Draw(const OpeningModel &m, int mode) {
        Section_Picture_Scale(100, 100, 400, 400, &m);
        Draw_Section_Picture(100, 100, 400, 400, &m, mode);
    }
    // Axis of the picture (right of the chains' 75 pixels by half the widest width) and the pixel
    // row of a depth in cm.
    int X0() const {
        const SectionPictureScale *s = Section_Picture_Scale_Record();
        return 100 + 75 + static_cast<int>(std::lround(s->s * s->half_b));
    }
    int Y(double depth) const {
        return 110 + static_cast<int>(std::lround(Section_Picture_Scale_Record()->s * depth));
    }
};

// A hanger stirrup with a single leg: the leg stands on the axis (there is no spacing between
// legs to divide by), and no closing line is drawn. The middle of the opening is white beside it.
TEST_F(SectionPictureDrawn, ASingleLegStandsOnTheAxis) {
    OpeningModel m = Beam();
    m.choose_reinforcement = 1;
    ChosenReinforcement &r = m.reinf;
    r.c_vo = r.c_vu = r.c_vr = r.c_vi = 3;
    r.hanger_legs[SIDE_LEFT] = 1;
    r.hanger_count[SIDE_LEFT] = 2;
    r.hanger_spacing[SIDE_LEFT] = 10;
    r.hanger_size[SIDE_LEFT] = D10;
    Draw(m, 1);
    EXPECT_EQ(session_.pixel(X0(), Y(30)), zqhost::test::rgb(180, 180, 180));
    EXPECT_EQ(session_.pixel(X0() + 20, Y(30)), zqhost::test::rgb(255, 255, 255));
}

// Mode 1 with "Bewehrung wählen" off draws the same picture as mode 0.
TEST_F(SectionPictureDrawn, ModeOneWithoutChosenBarsIsModeZero) {
    OpeningModel m = Beam();
    m.reinf.hanger_legs[SIDE_LEFT] = 2;
    m.reinf.hanger_count[SIDE_LEFT] = 2;
    m.reinf.hanger_spacing[SIDE_LEFT] = 10;
    m.reinf.hanger_size[SIDE_LEFT] = D10;
    Draw(m, 0);
    std::vector<uint32_t> zero;
    for (int y = 100; y <= 400; y += 3)
        for (int x = 100; x <= 400; x += 3) zero.push_back(session_.pixel(x, y));
    Draw(m, 1);
    size_t i = 0;
    for (int y = 100; y <= 400; y += 3)
        for (int x = 100; x <= 400; x += 3) ASSERT_EQ(session_.pixel(x, y), zero[i++]) << x << "," << y;
}

// A slab whose bar spacing is almost nothing draws a bounded row of bars and comes back; a
// spacing of 0 draws none (the face stays concrete-grey beside the axis).
TEST_F(SectionPictureDrawn, ASlabSpacingOfAlmostNothingEnds) {
    OpeningModel m = Beam();
    m.section_type = SECTION_SLAB;
    m.b = 100;
    m.choose_reinforcement = 1;
    ChosenReinforcement &r = m.reinf;
    r.c_vo = r.c_vu = 3;
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 2; ++f) {
            r.layer_count[c][f] = 1;
            r.chord[c].bar_size[f][0] = D12;
            r.layer_spacing[c][f][0] = 0.011;
        }
    r.layer_spacing[CHORD_UPPER][FACE_TOP][0] = 0.0;
    Draw(m, 1);
    // The upper chord's top bars (spacing 0): the axis at depth 3 + 0.6 cm stays concrete.
    EXPECT_EQ(session_.pixel(X0() + 30, Y(3.6)), zqhost::test::rgb(233, 233, 233));
    // The lower chord's bottom bars sit at depth 60 - 3 - 0.6 in the bar colour.
    EXPECT_EQ(session_.pixel(X0(), Y(60 - 3.6)), zqhost::test::rgb(4, 2, 252));
}

// Width dimensions stand outside the concrete: a double-T's top flange width above the section,
// its bottom flange below it and the web's width across the opening, which is no concrete either.
// Drawn after the section was made deeper without a new layout, the section still ends above the
// bottom dimension.
TEST_F(SectionPictureDrawn, WidthsStandOutsideTheConcrete) {
    OpeningModel m = Beam();
    m.section_type = SECTION_DOUBLE_T;
    m.b_o = 70;
    m.h_o = 10;
    m.b_u = 50;
    m.h_u = 10;
    for (const double h : {60.0, 90.0}) {
        SCOPED_TRACE(h);
        m.h = 60;
        Section_Picture_Scale(100, 100, 400, 400, &m);
        const int height = Section_Picture_Scale_Record()->height;
        m.h = h;  // an edit after the page was laid out
        session_.record_pixel_calls();
        session_.clear_pixel_calls();
        Draw_Section_Picture(100, 100, 400, 100 + height, &m, 0);
        const double s = std::min(285.0 / 70.0, (height - 80.0) / h);
        const int top = 140, bottom = 140 + static_cast<int>(std::lround(s * h));
        const int opening_top = 140 + static_cast<int>(std::lround(s * m.e_o));
        const int opening_bottom = 140 + static_cast<int>(std::lround(s * (h - m.e_u)));
        int found = 0;
        for (const std::string &call : session_.pixel_calls()) {
            int x = 0, y = 0;
            char text[32] = "";
            if (std::sscanf(call.c_str(), "pxText %d %d \"%31[^\"]\"", &x, &y, text) != 3) continue;
            const std::string t = text;
            if (x < 100 + 115) continue;  // the height chains on the left
            if (t == "70.0") {
                EXPECT_LT(y, top);
                ++found;
            }
            if (t == "50.0") {
                EXPECT_GT(y - 12, bottom);
                ++found;
            }
            if (t == "30.0") {
                EXPECT_TRUE(y - 10 > opening_top && y < opening_bottom) << y;
                ++found;
            }
        }
        EXPECT_EQ(found, 3);
        EXPECT_LE(bottom, 100 + height - 10 - 10);  // above the bottom dimension's strokes
    }
}

}  // namespace
