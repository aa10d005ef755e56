// Effective flange width: l0 from the span type (EN 1992-1-1 Figure 5.2 and the older code's factors),
// the EN 1992-1-1 (5.7a) limits, the 0.1·l0 rule and the older code's reduction table.
#include <gtest/gtest.h>

#include "sheets/flange_width.h"

// EN 1992-1-1 5.3.2.1 by hand, b_w = 0.3, b1 = b2 = 3 unless stated:
//   single span l = 10: l0 = 10; b_eff,i = min(0.2·3 + 1.0, 2.0, 3) = 1.6; b = 0.3 + 3.2 = 3.5
//   narrow overhangs b = 0.5: min(0.1 + 1.0, 2.0, 0.5) = 0.5 → 1.3 (never wider than the overhang)
//   end span l = 10: l0 = 0.85·10 = 8.5; min(0.6 + 0.85, 1.7, 3) = 1.45 → 0.3 + 2.9 = 3.2
//   interior span l = 10: l0 = 7.0; min(0.6 + 0.7, 1.4, 3) = 1.3 → 2.9
//   interior support, spans 8 + 6: l0 = 0.15·14 = 2.1; min(0.6 + 0.21, 0.42, 3) = 0.42 → 1.14
//   cantilever l = 2: l0 = 1.5·2 = 3.0; min(0.6 + 0.3, 0.6, 3) = 0.6 → 1.5
//   wide slab, b = 30, single span 10: min(6 + 1, 2, 30) = 2.0 → 4.3 (the 0.2·l0 limit)
//   given l0 = 5 with span type 2: l0 taken as given: min(0.6 + 0.5, 1.0, 3) = 1.0 → 2.3
//   code 3, l0 = 10, b1 = 3, b2 = 0.4: min(1.0, 3) + min(1.0, 0.4) → 0.3 + 1.0 + 0.4 = 1.7
TEST(EffectiveFlangeWidth, CurrentCodesByHand) {
    struct Case {
        const char *what;
        int code;
        double l1, l2, l0;
        unsigned type;
        double b1, b2, expected;
    } cases[] = {
        {"single span", 2, 10, 0, 0, 4, 3, 3, 3.5},
        {"narrow overhangs", 2, 10, 0, 0, 4, 0.5, 0.5, 1.3},
        {"end span", 4, 10, 0, 0, 0, 3, 3, 3.2},
        {"interior span", 4, 10, 0, 0, 1, 3, 3, 2.9},
        {"interior support", 4, 8, 6, 0, 3, 3, 3, 1.14},
        {"cantilever l0 = 1.5 l", 4, 2, 0, 0, 2, 3, 3, 1.5},
        {"0.2 l0 limit", 4, 10, 0, 0, 4, 30, 30, 4.3},
        {"given l0", 4, 10, 0, 5, 2, 3, 3, 2.3},
        {"code 3", 3, 10, 0, 10, 4, 3, 0.4, 1.7},
        {"no span", 4, 0, 0, 10, 4, 3, 3, 0.3},
        {"far support region", 4, 10, 0, 0, unsigned(-3), 3, 3, 0.3},
        {"unknown span type", 4, 10, 0, 0, 5, 3, 3, 0.3},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Effective_Flange_Width(c.code, 0.3, c.l1, c.l2, c.l0, c.type, c.b1, c.b2, 0.2, 0.8), c.expected,
                    1e-12)
            << c.what;
}

// Older code, table by hand (b_w = 0.3, hf/h = 0.2 → row 1 unless stated):
//   single span l = 10 (l0 = 10), b = 8: q = 0.8 → class 2 (0.6 … 0.8) at its upper end: column 1 = 0.27;
//     b = 0.3 + 2·8·0.27 = 4.62
//   b = 4.5: q = 0.45 between 0.5 (0.42) and 0.4 (0.52): 0.47 → 0.3 + 2·4.5·0.47 = 4.53
//   b = 15: q = 1.5 → 1.0 (column 0, 0.22) → 0.3 + 2·15·0.22 = 6.9
//   b = 0.2: q = 0.02 → 0.05 (column 8, 1.0) → 0.3 + 0.4 = 0.7
//   hf/h = 0.25 between rows 1 and 2 at q = 0.8: (0.27 + 0.40)/2 = 0.335 → 0.3 + 16·0.335 = 5.66
//   hf/h = 0.1, extrapolated from rows 0 (0.25) and 1 (0.27) at q = 0.8: 0.25 − 0.02 = 0.23 → 3.98
//   end span l = 12.5: l0 = 0.8·12.5 = 10, support table at q = 0.8, row 1: 0.15 for span type 3 with
//     given l0 = 10 → 0.3 + 16·0.15 = 2.7; the span table for type 0 with l0 derived: 4.62
TEST(EffectiveFlangeWidth, OlderCodeTableByHand) {
    struct Case {
        const char *what;
        double l1, l0;
        unsigned type;
        double b, hf, expected;
    } cases[] = {
        {"grid point", 10, 0, 4, 8, 0.2, 4.62},
        {"between columns", 10, 0, 4, 4.5, 0.2, 4.53},
        {"ratio above 1", 10, 0, 4, 15, 0.2, 6.9},
        {"ratio below 0.05", 10, 0, 4, 0.2, 0.2, 0.7},
        {"between rows", 10, 0, 4, 8, 0.25, 5.66},
        {"below the first row", 10, 0, 4, 8, 0.1, 3.98},
        {"support table", 10, 10, 3, 8, 0.2, 2.7},
        {"end span l0 = 0.8 l", 12.5, 0, 0, 8, 0.2, 4.62},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Effective_Flange_Width(0, 0.3, c.l1, 0, c.l0, c.type, c.b, c.b, c.hf, 1.0), c.expected, 1e-9)
            << c.what;
    // The older code's limits on l1 + l2 where the derived l0 would count as zero.
    EXPECT_EQ(Effective_Flange_Width(0, 0.3, 0.0012, 0, 0, 0, 3, 3, 0.2, 1.0), 0.3);
    EXPECT_EQ(Effective_Flange_Width(0, 0.3, 0.0016, 0, 0, 1, 3, 3, 0.2, 1.0), 0.3);
    EXPECT_EQ(Effective_Flange_Width(0, 0.3, 0.0049, 0, 0, 3, 3, 3, 0.2, 1.0), 0.3);
}

TEST(FlangeSpanClass, RegionsOfASpan) {
    struct Case {
        int code, start, end;
        double x;
        int expected;
    } cases[] = {
        {2, 1, 1, 5.0, 4},  {2, 0, 2, 5.0, 2}, {2, 2, 0, 5.0, 2},  {2, 2, 2, 1.5, 3},  {2, 2, 2, 5.0, 1},
        {2, 2, 2, 8.5, -3}, {0, 2, 2, 1.5, 3}, {0, 2, 2, 8.1, -3}, {0, 2, 2, 2.0, 3},  {0, 2, 2, 2.1, 1},
        {2, 1, 2, 8.4, 0},  {2, 1, 2, 8.5, -3}, {2, 2, 1, 1.5, 3}, {2, 2, 1, 1.6, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Flange_Span_Class(c.code, c.x, 0.0, c.start, 10.0, c.end), c.expected)
            << c.code << " " << c.start << c.end << " x " << c.x;
}
