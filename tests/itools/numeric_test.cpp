// Numeric routines: rounding arithmetic, interpolation over tables and points, bisection
// (including roots on the ends of the interval), digit counts, extremes and the sorts.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "itools/memory.h"
#include "itools/numeric.h"

namespace {

TEST(RoundDecimals, HalfRoundsUpwardsInExtendedPrecision) {
    struct Case {
        double x;
        int n;
        double expected;
        const char *why;
    };
    const Case cases[] = {
        {2.375, 2, 2.38, "2.375 is exact: 237.5 + 0.5 floors to 238"},
        {-2.375, 2, -2.37, "-237.5 + 0.5 = -237: halves go upwards, also below zero"},
        {2.5, 0, 3, "half up"},
        {-2.5, 0, -2, "half up, not away from zero"},
        {-1.5, 0, -1, "half up"},
        // A worked example elsewhere gives 2.34 here, reasoning that the stored double of 2.345
        // lies just below it. It lies above (2.34500000000000019984), so floor(x * 100 + 0.5)
        // is 235: the stated arithmetic holds, and it gives 2.35.
        {2.345, 2, 2.35, "2.345 is stored as 2.34500000000000019984"},
        {0.285, 2, 0.28, "0.285 is stored as 0.28499999999999998"},
        {1.005, 2, 1.0, "1.005 is stored as 1.00499999999999989"},
        {-0.0049, 2, 0, "-0.49 + 0.5 floors to 0"},
        {-0.005, 2, -0.01, "-0.005 is stored as -0.00500000000000000010: just below the half"},
        {123.456, 0, 123, ""},
        {0.123456789, 8, 0.12345679, ""},
        {1234.5678, 13, 1234.5678, "the largest count of the table route"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Round_Decimals(c.x, c.n), c.expected) << c.x << " to " << c.n << ": " << c.why;
    }
}

TEST(RoundDecimals, SignTestsOfTheSectionSolver) {
    // Round_Decimals(d, n) > 0 holds exactly from half a unit of the last decimal on.
    // Exact binary halves keep the test free of decimal representation effects. The double
    // just below 0.5 plus 0.5 rounds to 1 in double arithmetic; extended precision keeps it below.
    EXPECT_EQ(Round_Decimals(0.5, 0), 1);
    EXPECT_EQ(Round_Decimals(std::nextafter(0.5, 0.0), 0), 0);
    EXPECT_EQ(Round_Decimals(-0.5, 0), 0);
    EXPECT_EQ(Round_Decimals(std::nextafter(-0.5, -1.0), 0), -1);
    EXPECT_GT(Round_Decimals(0.0625, 1), 0);     // 0.625 + 0.5 floors to 1
    EXPECT_EQ(Round_Decimals(0.03125, 1), 0);    // 0.3125 + 0.5 floors to 0
}

// The table route floors x * 10^n + 1/2 in extended precision; it takes the floor from the
// nearest integer. Both must agree bit for bit (zeros' signs too) over every magnitude, near
// halves and integers, on both sides of zero.
TEST(RoundDecimals, TableRouteIsTheExtendedFloorBitForBit) {
    uint64_t s = 20261213;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    };
    for (int i = 0; i < 200000; ++i) {
        const int n = static_cast<int>(next() % 14);
        const double unit = std::pow(10.0, -n);
        const double magnitude = std::ldexp(1.0, static_cast<int>(next() % 80) - 50);
        double x = (static_cast<double>(next() >> 11) * 0x1.0p-53 - 0.5) * 2.0 * magnitude;
        if (i % 3 == 0) x = (std::round(x / unit) + 0.5) * unit;  // at a half of the last decimal
        if (i % 3 == 1) x = std::nextafter(x, next() % 2 ? 1e300 : -1e300);
        const long double p = std::pow(10.0L, n);
        const double floor_route = static_cast<double>(std::floor(static_cast<long double>(x) * p + 0.5L) / p);
        const double got = Round_Decimals(x, n);
        ASSERT_EQ(std::memcmp(&got, &floor_route, sizeof got), 0) << std::hexfloat << x << " to " << n;
    }
}

TEST(RoundDecimals, FourteenDecimalsAndMoreGoThroughTheText) {
    // What printing with that many decimals shows, read back.
    EXPECT_EQ(Round_Decimals(0.1, 14), 0.1);
    EXPECT_EQ(Round_Decimals(1.0 / 3.0, 14), 0.33333333333333);
    EXPECT_EQ(Round_Decimals(2.0 / 3.0, 15), 0.666666666666667);
    EXPECT_EQ(Round_Decimals(1e300, 400), 1e300);   // long texts need no fixed buffer
}

TEST(RoundDecimals, NegativeCountsRoundToTens) {
    EXPECT_EQ(Round_Decimals(1234.0, -2), 1200.0);
    EXPECT_EQ(Round_Decimals(1250.0, -2), 1300.0);
}

// A value that rounds to zero at the decimals it is written with loses its sign; one that shows a
// digit keeps it, and so does every value at other decimals.
TEST(UnsignedZero, NoSignWhereTheTextShowsNoDigit) {
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {-0.0, 3, 0.0}, {-0.04, 1, 0.0}, {-0.049, 1, 0.0}, {-0.05000001, 1, -0.05000001}, {-0.04, 2, -0.04},
        {-0.4, 0, 0.0}, {-0.6, 0, -0.6}, {-1.0, 3, -1.0}, {0.03, 1, 0.03}, {-123.0, 1, -123.0},
    };
    for (const Case &c : cases) {
        const double v = Unsigned_Zero(c.x, c.n);
        EXPECT_EQ(v, c.expected) << c.x << " " << c.n;
        EXPECT_FALSE(v == 0.0 && std::signbit(v)) << c.x << " " << c.n;  // never a negative zero
    }
}

TEST(PowPositive, GuardsNonPositiveBases) {
    EXPECT_EQ(Pow_Positive(-1, 0.5), 0);
    EXPECT_EQ(Pow_Positive(0, 2), 0);
    EXPECT_EQ(Pow_Positive(3, 2), 9);
    EXPECT_DOUBLE_EQ(Pow_Positive(8, 1.0 / 3.0), 2);
}

TEST(TableInterpolate, OneDimensionalTable) {
    // Rows of (x, y) with a third unused column: the stride is honoured.
    const double up[] = {1, 10, -1, 2, 20, -1, 3, 30, -1};
    const double down[] = {3, 30, -1, 2, 20, -1, 1, 10, -1};
    struct Case {
        const double *table;
        double x;
        int extrapolate;
        double expected;
    };
    const Case cases[] = {
        {up, 2.5, 0, 25},  {up, 4, 0, 30},    {up, 4, 1, 40},  {up, 0, 0, 10},
        {up, 0, 1, 0},     {up, 1, 0, 10},    {up, 1, 1, 10},  {up, 3, 0, 30},
        {down, 2.5, 0, 25}, {down, 4, 0, 30}, {down, 0, 1, 0}, {down, 1, 1, 10},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Table_Interpolate(c.table, 3, 3, c.x, 0, 1, c.extrapolate), c.expected)
            << (c.table == up ? "increasing" : "decreasing") << " x=" << c.x
            << " extrapolate=" << c.extrapolate;
    }
}

TEST(TableInterpolate, DegenerateTables) {
    const double vertical[] = {1, 10, 1, 20};   // two rows of the same x, different y
    EXPECT_EQ(Table_Interpolate(vertical, 2, 2, 1, 0, 1, 1), 1e100);
    EXPECT_EQ(Table_Interpolate(vertical, 2, 2, -1, 0, 1, 1), -1e100);
    const double flat[] = {1, 10, 2, 10.000001};   // y within the tolerance: the lower y
    EXPECT_EQ(Table_Interpolate(flat, 2, 2, 1.5, 0, 1, 1), 10);
    // One row answers its y; no rows answers 0: neither reads outside the table.
    const double one[] = {5, 50};
    EXPECT_EQ(Table_Interpolate(one, 1, 2, 7, 0, 1, 1), 50);
    EXPECT_EQ(Table_Interpolate(one, 0, 2, 7, 0, 1, 1), 0);
}

TEST(TableInterpolate, TwoDimensionalTable) {
    // Keys 10 and 20 in row 0; x = 1, 2 with z = x * key.
    const double t[] = {0, 10, 20,
                        1, 10, 20,
                        2, 20, 40};
    EXPECT_DOUBLE_EQ(Table_Interpolate_2D(t, 2, 2, 1.5, 15, 0), 22.5);
    EXPECT_DOUBLE_EQ(Table_Interpolate_2D(t, 2, 2, 2, 30, 0), 40);    // clamped to key 20
    EXPECT_DOUBLE_EQ(Table_Interpolate_2D(t, 2, 2, 2, 30, 1), 60);    // extrapolated
    EXPECT_DOUBLE_EQ(Table_Interpolate_2D(t, 2, 2, 1, 5, 0), 10);     // clamped to key 10
    // Three key columns: y between the second and the third key uses that pair.
    const double t3[] = {0, 10, 20, 40,
                         1, 1, 2, 3,
                         2, 1, 2, 3};
    EXPECT_DOUBLE_EQ(Table_Interpolate_2D(t3, 2, 3, 1.5, 30, 0), 2.5);
    EXPECT_DOUBLE_EQ(Table_Interpolate_2D(t3, 2, 3, 1.5, 15, 0), 1.5);
}

TEST(InterpolatePoints, PointsInAnyOrder) {
    const double xs[] = {2, 1};
    const double ys[] = {20, 10};
    EXPECT_DOUBLE_EQ(Interpolate_Points(2, xs, ys, 1.5), 15);
    EXPECT_DOUBLE_EQ(Interpolate_Points(2, xs, ys, 3), 30);    // extrapolated at the top
    EXPECT_DOUBLE_EQ(Interpolate_Points(2, xs, ys, 0), 0);     // and at the bottom
    const double xs3[] = {3, 1, 2};
    const double ys3[] = {9, 1, 4};
    EXPECT_DOUBLE_EQ(Interpolate_Points(3, xs3, ys3, 2.5), 6.5);
    EXPECT_EQ(Interpolate_Points(0, xs, ys, 1), 0);
    EXPECT_EQ(Interpolate_Points(1, xs, ys, 7), 20);

    const double same_x[] = {1, 1};
    const double other_y[] = {5, 6};
    EXPECT_EQ(Interpolate_Points(2, same_x, other_y, 0), 1e100);
    EXPECT_EQ(Interpolate_Points(2, same_x, other_y, -1), -1e100);
    const double same_y[] = {5, 5};
    EXPECT_EQ(Interpolate_Points(2, same_x, same_y, 0), 5);
}

TEST(InterpolatePoints, GivesItsWorkBlockBack) {
    Mem_Reset_Block_Count();
    const double xs[] = {1, 2, 3};
    const double ys[] = {1, 2, 3};
    Interpolate_Points(3, xs, ys, 2);
    EXPECT_EQ(Mem_Block_Count(), 0);
}

double square_minus_two(double x) { return x * x - 2; }
double identity(double x) { return x; }
double shifted(double x) { return x - 1; }
double tiny_slope(double x) { return 1e-200 * (x - 0.3); }

TEST(BisectionRoot, FindsRootsInsideAndOnTheEnds) {
    EXPECT_NEAR(Bisection_Root(square_minus_two, 0, 2, 1e-10), std::sqrt(2.0), 1e-10);
    EXPECT_EQ(Bisection_Root(square_minus_two, 2, 3, 1e-10), -1e100);   // no sign change
    // A root exactly on an end of the interval is found, not reported as missing.
    EXPECT_EQ(Bisection_Root(identity, 0, 1, 1e-10), 0);
    EXPECT_EQ(Bisection_Root(shifted, 0, 1, 1e-10), 1);
    // Values too small for their product to keep its sign still bracket the root.
    EXPECT_NEAR(Bisection_Root(tiny_slope, 0, 1, 1e-12), 0.3, 1e-12);
    // Narrower than the tolerance: the midpoint.
    EXPECT_EQ(Bisection_Root(shifted, 0.5, 1.5, 2), 1);
    // A zero tolerance stops after 100 midpoints.
    EXPECT_NEAR(Bisection_Root(square_minus_two, 0, 2, 0), std::sqrt(2.0), 1e-15);
}

TEST(DigitCount, CountsDecimalDigits) {
    const int cases[][2] = {{0, 1}, {-5, 1}, {7, 1}, {9, 1}, {10, 2}, {99, 2},
                            {100, 3}, {999, 3}, {1000, 4}, {2147483647, 10}};
    for (const auto &c : cases) EXPECT_EQ(Digit_Count(c[0]), c[1]) << c[0];
}

TEST(Extremes, FirstIndexWinsTies) {
    const double v[] = {3, 7, 7, 1};
    EXPECT_EQ(Index_of_Extreme_Value(4, v, 1), 1);
    EXPECT_EQ(Index_of_Extreme_Value(4, v, 0), 3);
    EXPECT_EQ(Index_of_Extreme_Value(1, v, 1), 0);
    EXPECT_EQ(Array_Max(4, v), 7);
    EXPECT_EQ(Array_Min_Index(4, v), 3);
    EXPECT_EQ(Array_Max_Index(4, v), 1);
    EXPECT_EQ(Get_Array_Extremes()->min, 1);
    EXPECT_EQ(Array_Max(0, v), -1e100);
    EXPECT_EQ(Array_Min(0, v), 1e100);
    EXPECT_EQ(Array_Max_Index(0, v), -1);
}

TEST(IndexSorts, OrderByKeysWithinTheTolerance) {
    const double v[] = {3.0, 1.0, 2.0, 1.0000001};
    int index[4];
    Sort_Index_by_Value(v, index, 4);
    EXPECT_EQ(index[2], 2);
    EXPECT_EQ(index[3], 0);
    // 1.0 and 1.0000001 are equal keys: both lead, in either order.
    EXPECT_TRUE((index[0] == 1 && index[1] == 3) || (index[0] == 3 && index[1] == 1));

    Sort_Index_by_Value_Dir(4, v, index, 0);
    EXPECT_EQ(index[0], 0);
    EXPECT_EQ(index[1], 2);

    const int iv[] = {5, -2, 9};
    Sort_Index_by_Int_Dir(3, iv, index, 1);
    EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{1, 0, 2}));
    Sort_Index_by_Int_Dir(3, iv, index, 0);
    EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{2, 0, 1}));
}

TEST(IndexSorts, ManyNearlyEqualKeysStaySafe) {
    // Keys closer than the tolerance everywhere: a tolerance comparison is not transitive, which
    // must not lead a sort outside the array.
    std::vector<double> v(500);
    for (int i = 0; i < 500; ++i) v[i] = (i * 7919 % 500) * 4e-6;
    std::vector<int> index(500);
    Sort_Index_by_Value(v.data(), index.data(), 500);
    for (int i = 1; i < 500; ++i) EXPECT_LE(v[index[i - 1]], v[index[i]] + 1e-5);
}

TEST(ValueSorts, UniqueValues) {
    double a[] = {3.0, 1.0, 2.0, 1.0};
    ASSERT_EQ(Sort_Unique_Doubles(4, a, 1, 4), 3);
    EXPECT_EQ(a[0], 1.0);
    EXPECT_EQ(a[1], 2.0);
    EXPECT_EQ(a[2], 3.0);
    // Each differs from its predecessor by less than half of 0.0001: a chain keeps its first.
    double chain[] = {1.0, 1.00004, 1.00008};
    EXPECT_EQ(Sort_Unique_Doubles(3, chain, 1, 4), 1);
    EXPECT_EQ(chain[0], 1.0);
    double down[] = {1.0, 3.0, 2.0};
    EXPECT_EQ(Sort_Unique_Doubles(3, down, 0, 2), 3);
    EXPECT_EQ(down[0], 3.0);
    EXPECT_EQ(Sort_Unique_Doubles(0, down, 0, 2), 0);
}

TEST(ValueSorts, PairsWithTiesOrderedByY) {
    double xs[] = {2.0, 1.0, 2.00001, 3.0};
    double ys[] = {5.0, 9.0, 4.0, 1.0};
    Sort_Pairs_by_Value(4, xs, 1, ys, 1, 3);
    EXPECT_EQ(std::vector<double>(xs, xs + 4), (std::vector<double>{1.0, 2.00001, 2.0, 3.0}));
    EXPECT_EQ(std::vector<double>(ys, ys + 4), (std::vector<double>{9.0, 4.0, 5.0, 1.0}));

    double dx[] = {1.0, 3.0, 2.0};
    double dy[] = {10.0, 30.0, 20.0};
    Sort_Pairs_by_Value(3, dx, 0, dy, 0, 3);
    EXPECT_EQ(std::vector<double>(dy, dy + 3), (std::vector<double>{30.0, 20.0, 10.0}));

    double s[] = {3, 1, 2};
    Sort_Doubles(3, s, 0);
    EXPECT_EQ(std::vector<double>(s, s + 3), (std::vector<double>{3, 2, 1}));
}

}  // namespace
