// Design methods of the opening and the chord design's working records: a design owes nothing to
// what its working records held before (a record of garbage, or one left by another method's
// design, gives the result of a fresh one); every method's record whole; the moment zero-point
// option as each method allows it; a method number outside the four designs as "F. Leonhardt".
#include <gtest/gtest.h>

#include <cstring>

#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/opening_methods.h"
#include "chord_fixture.h"
#include "model_fixture.h"

namespace {

using namespace opening_test;

// Every value the chord design gives back, bit for bit.
void Expect_Same_Design(const ChordSection &a, const ChordSection &b) {
    EXPECT_EQ(std::memcmp(&a.upper, &b.upper, sizeof a.upper), 0);
    EXPECT_EQ(std::memcmp(&a.lower, &b.lower, sizeof a.lower), 0);
    const double va[] = {a.share, a.A_sl, a.A_sr, a.T_vl, a.T_vr, a.w_1, a.w_2, a.zero_point};
    const double vb[] = {b.share, b.A_sl, b.A_sr, b.T_vl, b.T_vr, b.w_1, b.w_2, b.zero_point};
    EXPECT_EQ(std::memcmp(va, vb, sizeof va), 0);
    EXPECT_EQ(a.warnings, b.warnings);
}

struct Load {
    int method;
    double N, M, V;
};

// Sagging and hogging, a chord in tension, the iterated share, a load without shear.
const Load kLoads[] = {
    {METHOD_LEONHARDT, -100.0, 200.0, 100.0}, {METHOD_HEFT_399, -100.0, -150.0, 120.0},
    {METHOD_HEFT_459, 50.0, 120.0, -80.0},    {METHOD_HEFT_599, -300.0, 250.0, 150.0},
    {METHOD_HEFT_599, 200.0, -100.0, 60.0},   {METHOD_HEFT_399, -100.0, 80.0, 0.0},
};

TEST(OpeningMethods, WorkingRecordsLeaveNoTrace) {
    Materials m;
    ChordWork used;
    std::memset(&used, 0xA5, sizeof used);  // garbage before the first design
    for (const Load &l : kLoads) {
        SCOPED_TRACE(testing::Message() << "method " << l.method << " M " << l.M << " V " << l.V);
        ChordSection fresh = Beam(&m.set, l.method, l.N, l.M, l.V);
        ChordWork zeroed{};
        const int expected = Design_Opening_Chords(1, &fresh, &zeroed);
        // the same working records, left by the previous load and another method
        ChordSection again = Beam(&m.set, l.method, l.N, l.M, l.V);
        EXPECT_EQ(Design_Opening_Chords(1, &again, &used), expected);
        Expect_Same_Design(fresh, again);
    }
}

TEST(OpeningMethods, ANumberOutsideTheMethodsDesignsAsLeonhardt) {
    Materials m;
    ChordSection leonhardt = Beam(&m.set, METHOD_LEONHARDT, -100.0, 200.0, 100.0);
    Design_Opening_Chords(1, &leonhardt);
    for (int method : {-1, int(METHOD_COUNT), 99}) {
        SCOPED_TRACE(method);
        ChordSection cs = Beam(&m.set, method, -100.0, 200.0, 100.0);
        Design_Opening_Chords(1, &cs);
        Expect_Same_Design(cs, leonhardt);
    }
}

// Every method's record is whole: its names, its literature, its rules; a method whose zero point
// never moves has no rule to move it, and the names tell the methods apart.
TEST(OpeningMethods, EveryRecordHoldsTheWholeMethod) {
    for (int i = 0; i < METHOD_COUNT; ++i) {
        SCOPED_TRACE(i);
        const OpeningMethodRules &r = *Opening_Method_Rules(i);
        ASSERT_NE(r.name, nullptr);
        ASSERT_NE(r.cited_as, nullptr);
        EXPECT_GT(std::strlen(r.name), 0u);
        EXPECT_LE(std::strlen(r.name), 16u);  // the width of the sheet's choice
        ASSERT_NE(r.literature.title, nullptr);
        ASSERT_NE(r.literature.source, nullptr);
        EXPECT_EQ(std::strchr(r.literature.source, '%'), nullptr);  // plain text, never a format
        EXPECT_NE(r.lever_arm, nullptr);
        EXPECT_NE(r.hangers, nullptr);
        EXPECT_EQ(r.zero_point == ZERO_POINT_MIDDLE, r.zero_point_shift == nullptr);
        // a rule that moves the zero point names its source
        EXPECT_EQ(r.zero_point_shift == nullptr, r.zero_point_label == nullptr);
        // Each edge of the opening has a group of hangers beside it (the anchorage of the chord
        // bars begins behind it), and the groups tell their areas apart.
        ASSERT_NE(r.hanger_groups, nullptr);
        for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
            bool beside = false;
            for (int g = 0; g < HANGER_GROUP_COUNT; ++g)
                beside = beside || Hanger_Group_At(r.hanger_groups[g], side);
            EXPECT_TRUE(beside) << "side " << side;
        }
        for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
            const HangerGroupKind &k = r.hanger_groups[g];
            ASSERT_TRUE(k.label && k.check_label && k.index);
            EXPECT_NE(k.sides & HANGERS_BOTH_SIDES, 0);
        }
        EXPECT_STRNE(r.hanger_groups[0].index, r.hanger_groups[1].index);
        EXPECT_GE(r.clamped_span, 1.0);
        EXPECT_EQ(r.superseded, r.hint != nullptr);  // a superseded method says so in the list
        for (int j = 0; j < i; ++j) {
            EXPECT_STRNE(r.name, Opening_Method_Rules(j)->name);
            EXPECT_STRNE(r.literature.title, Opening_Method_Rules(j)->literature.title);
        }
    }
}

using ZeroPointOption = model_test::ModelTest;

TEST_F(ZeroPointOption, AsTheMethodAllowsIt) {
    const struct {
        int method, chosen, option;
    } cases[] = {
        {METHOD_LEONHARDT, 1, 0}, {METHOD_LEONHARDT, 0, 0},  // always in the middle
        {METHOD_HEFT_459, 0, 1},  {METHOD_HEFT_459, 1, 1},   // always moved by the moment
        {METHOD_HEFT_399, 0, 0},  {METHOD_HEFT_399, 1, 1},   // the engineer's choice
        {METHOD_HEFT_599, 0, 0},  {METHOD_HEFT_599, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " chosen " << c.chosen);
        EXPECT_EQ(Opening_Zero_Point_Option(c.method, c.chosen), c.option);
        // a stored switch that contradicts the method is set right by the model check
        Set_Model_Defaults(&model_);
        model_.method = c.method;
        model_.moment_zero_point = c.chosen;
        Check_Model(&model_, nullptr, 0, 0);
        EXPECT_EQ(model_.moment_zero_point, c.option);
    }
}

}  // namespace
