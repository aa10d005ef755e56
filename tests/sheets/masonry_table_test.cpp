// Masonry class table: the one-row table, its legend and (EN 1996) the explanation, compared with
// golden files written by hand. The values of the two records are worked in masonry_test.cpp:
//   DIN: class 12, III, clay perforated: fk 5.60, ζ 0.85, γM 1.875, fd 2.54, E 6160.0, fbk 12.00,
//        fvk0 0.22, fbz 0.396 → 0.40
//   EN 1996 by the value switch: calcium silicate solid, class 12, III: fk 6.73, ζ 1.00, γM 1.500,
//        fd 4.48, E 950·6.7257 = 6389.4, fbk 15.00, fvk0 0.22, fbt 0.48, fxk1 0.05, fxk2 0.20
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "masonry_fixture.h"
#include "support/test_support.h"

namespace {

using zq_test::Golden;

std::string Table(const MasonryRecord *rec) {
    zq_test::Capture c;
    Masonry_Table(c.f, rec);
    return c.text();
}

}  // namespace

TEST_F(MasonryTest, TableByDin) {
    MasonryRecord r;
    Masonry_Init(&r);
    r.sfk = 5, r.mortar = 3, r.kind = 0, r.hole = 1;
    ASSERT_EQ(Masonry_Compute(&r), 0);
    EXPECT_EQ(Table(&r), Golden("masonry_din.oli"));
    Masonry_Table(nullptr, &r);  // nothing without a file
    EXPECT_EQ(Table(nullptr), "");
}

TEST_F(MasonryTest, TableByEc6WithFlexuralStrengthsAndExplanation) {
    Ec6(0, 1);
    MasonryRecord r;
    Masonry_Init(&r);
    r.sfk = 5, r.mortar = 3, r.kind = 1, r.hole = 2;
    ASSERT_EQ(Masonry_Compute(&r), 0);
    EXPECT_EQ(Table(&r), Golden("masonry_ec6.oli"));
}

TEST_F(MasonryTest, TableShowsMissingModulusAsDashes) {
    MasonryRecord r;
    Masonry_Init(&r);
    r.user = 1, r.fk = 4.0, r.E_M = 3000.0, r.fbk = 10.0;
    ASSERT_EQ(Masonry_Compute(&r), 0);
    r.E_M = 0.05;
    // Classes "---", fd = 0.85·4.0/1.875 = 1.81, E_M below 0.1 and the strengths not given as dashes.
    const std::string t = Table(&r);
    EXPECT_NE(t.find("\n  ---      ---  4.00  0.85 1.875  1.81      ---   10.00  ---   --- \n"), std::string::npos) << t;
}
