// Stress-strain curve graph: the x-y plot record of one law in the print list.
#include "mechanics/stress_strain_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mechanics/stress_strain.h"
#include "support/test_support.h"

namespace {

std::string Capture(const ConcreteLaw* c, const SteelLaw* s, const char* title, double from,
                    double to) {
    zq_test::Output out;
    Stress_Strain_Graph(out.get(), 8.0, 5.0, c, s, title, from, to);
    return out.text();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

SectionRecord Default() {
    SectionRecord s;
    std::memset(&s, 0, sizeof s);
    Set_Default_Section(&s);
    return s;
}

TEST(StressStrainGraph, NullStreamWritesNothing) {
    const SectionRecord s = Default();
    Stress_Strain_Graph(nullptr, 8.0, 5.0, &s.concrete, nullptr, "C", -0.004, 0.0);  // no crash
}

// A reversed strain range gives the head with count -1 and no segments; golden written by hand.
TEST(StressStrainGraph, ReversedRangeHasNoSegments) {
    const SectionRecord s = Default();
    const std::string golden = zq_test::Golden("stress_strain_graph_reversed.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(golden, Capture(nullptr, &s.steel[0], "B500", 0.01, -0.01));
}

// The default steel law (limit 5 ‰) over -10 ‰ to 10 ‰: 200 segments of 0.1 ‰, extremes ±500
// MN/m², stresses only within the law's range widened by one step.
TEST(StressStrainGraph, SteelLawSegmentsAndExtremes) {
    const SectionRecord s = Default();
    const std::vector<std::string> l = Lines(Capture(nullptr, &s.steel[0], "B500", -0.01, 0.01));
    ASSERT_GT(l.size(), 5u);
    EXPECT_EQ("#SHOWXYPLOT", l[0]);
    EXPECT_EQ("0 1 0", l[1]);
    EXPECT_EQ(" Spannungsdehnungslinie B500", l[2]);
    EXPECT_EQ("0 2.00 8.00 5.00", l[3]);
    EXPECT_EQ("200 -10.000000 10.000000", l[4]);
    ASSERT_EQ(5u + 200 + 1 + 5 + 1 + 2 + 200, l.size());
    EXPECT_EQ("-1 -10.000000 -1 -9.900000", l[5]);
    EXPECT_EQ("-1 9.900000 -1 10.000000", l[204]);
    EXPECT_EQ("64 1", l[205]);
    EXPECT_EQ("0 2 2", l[206]);
    EXPECT_EQ(" min \xcc = -500.0", l[209]);
    EXPECT_EQ(" max \xcc = 500.0", l[210]);
    EXPECT_EQ("61 1 -500.000000 500.000000", l[211]);
    EXPECT_EQ("0 0 0", l[212]);
    EXPECT_EQ("0", l[213]);
    for (int j = 0; j < 200; ++j) {
        const double e0 = -0.01 + j * 0.0001, e1 = e0 + 0.0001;
        double a, b;
        ASSERT_EQ(2, std::sscanf(l[214 + j].c_str(), "%lf %lf", &a, &b));
        auto expect = [&](double e) {
            return (e < -0.0051 - 1e-12 || e > 0.0051 + 1e-12) ? 0.0
                                                                : SteelLaw_Stress(&s.steel[0], nullptr, e) * 0.001;
        };
        EXPECT_NEAR(expect(e0), a, 1e-6) << j;
        EXPECT_NEAR(expect(e1), b, 1e-6) << j;
    }
}

TEST(StressStrainGraph, ConcreteLawRangeAndExtremes) {
    const SectionRecord s = Default();  // fcd 17500, eps_cu -3.5 ‰, no tension
    const std::vector<std::string> l = Lines(Capture(&s.concrete, &s.steel[0], "C", -0.004, 0.001));
    // Range -3.5 ‰ to 0 gives a step of 0.035 ‰; 142 whole steps from -4 ‰ to 1 ‰.
    EXPECT_EQ("142 -4.000000 1.000000", l[4]);
    const size_t axis = 5 + 142 + 1;
    EXPECT_EQ(" min \xcc = -17.5", l[axis + 3]);
    // The sample nearest to 0 from below lies at -0.01 ‰: 17500·(1 − 0.995²) = 174.6 kN/m².
    EXPECT_EQ(" max \xcc = -0.2", l[axis + 4]);
}

}  // namespace
