// Reinforcing-bar calculations: turning a required steel area into standard bars, and the spacings
// and counts of bars along lengths, widths and circles.
#include "sheets/bar_area.h"

#include <climits>
#include <cmath>

#include "itools/numeric.h"

namespace {

// Standard diameters in m; 18 and 22 mm are not among them.
constexpr double kDiameters[BAR_DIAMETER_COUNT] = {0.006, 0.008, 0.010, 0.012, 0.014,
                                                   0.016, 0.020, 0.025, 0.028, 0.032};
constexpr double kQuarterPi = M_PI / 4.0;

// A count from a quotient: -1 for a value that is no number or does not fit an int (a zero divisor
// gives ∞, which must never reach the conversion).
int count_of(double value) {
    if (!std::isfinite(value) || value >= double(INT_MAX) + 1.0 || value <= double(INT_MIN) - 1.0) return -1;
    return static_cast<int>(value);
}

// Areas are compared at a precision of 1e-6 m² (0.01 cm²), as printed.
double area_of(double n, double d) { return Round_Decimals(n * kQuarterPi * d * d, 6); }

}  // namespace

double Next_Smaller_Bar_Diameter(double d) {
    for (int i = BAR_DIAMETER_COUNT - 1; i >= 0; --i)
        if (kDiameters[i] < d) return kDiameters[i];
    return -1.0;
}

double Bar_Centre_Distance(double cover, double stirrup, unsigned layers, double d) {
    return layers < 2 ? cover + stirrup + d / 2.0 : cover + stirrup + d;
}

int Bar_Count_Needed_for_Area(double area, double d) { return count_of(std::ceil(area * (4.0 / M_PI) / (d * d))); }

int Bar_Group_Count_Needed(double area, double d, int n, double existing) {
    return count_of(std::ceil((area - existing) * (4.0 / M_PI) / (d * d * std::abs(double(n)))));
}

double Bar_Spacing_for_Area(double area, double d) {
    if (std::fabs(area) < 1e-8) return 0.0;
    const double c = 100.0 * kQuarterPi * d * d / area;  // spacing in cm
    const double whole = std::floor(c);
    return c - whole > 0.4999 ? (whole + 0.5) / 100.0 : whole / 100.0;
}

int Bar_Diameter_Index_for_Area(double area, int n, int groups) {
    for (int i = 0; i < BAR_DIAMETER_COUNT; ++i)
        if (Round_Decimals(area_of(n, kDiameters[i]) * groups - area, 6) >= 0.0) return i;
    return -1;
}

int Bar_Count_and_Diameter_for_Area(double area, int n_start, int i_first, int i_last, int groups, int *n,
                                    int *i) {
    if (n) *n = -1;
    if (i) *i = -1;
    if (!n || !i || !std::isfinite(area) || groups < 1 || i_first < 0 || i_last >= BAR_DIAMETER_COUNT ||
        i_first > i_last)
        return -1;
    // The largest diameter decides whether a count suffices at all: no count below the one that gives
    // the area with it (less the rounding of 1e-6 m²) can do, so the search starts there.
    const double a_max = kQuarterPi * kDiameters[i_last] * kDiameters[i_last];
    const double first_possible = std::floor((area / groups - 1e-6) / a_max) - 1.0;
    if (first_possible >= double(INT_MAX) - 2.0) return -1;
    long long count = n_start;
    if (first_possible > double(count)) count = static_cast<long long>(first_possible);
    for (; count < INT_MAX; ++count)
        for (int k = i_first; k <= i_last; ++k)
            if (area <= groups * area_of(double(count), kDiameters[k])) {
                *n = static_cast<int>(count);
                *i = k;
                return 0;
            }
    return -1;
}

double Bar_Area(int n, double d) { return area_of(n, d); }

double Grouped_Bar_Area(int n, int k, double d) {
    if (k < 0) return 0.0;
    const double equivalent = std::sqrt(double(k)) * d;
    const double a = n * kQuarterPi * equivalent * equivalent;
    return a < 0.0 ? 0.0 : a;
}

double Bar_Area_per_Length(double s, double d) {
    if (std::fabs(s) < 1e-8) return 0.0;
    return Round_Decimals(kQuarterPi * d * d / s, 6);
}

int Bar_Count_for_Spacing(double length, double s) {
    const double q = length / s + 1.0;
    if (!std::isfinite(q)) return -1;
    return q < 2.0 ? 2 : count_of(q);
}

int Bar_Gaps_in_Width(double width, double cover, double gap, double d) {
    const double clear = width - d - 2.0 * cover;
    if (d + gap > clear) return 0;
    return count_of(clear / (d + gap));
}

double Bar_Spacing_on_Circle(int n, double r) { return n < 1 ? 1e100 : 2.0 * r * std::sin(M_PI / n); }

int Bar_Count_on_Circle(double s, double r) {
    if (!(s > 0.0 && s <= 2.0 * r)) return -1;
    return count_of(M_PI / std::asin(s / (2.0 * r)));
}

double Bar_Spacing_in_Length(int n, double length) { return n < 2 ? 1e100 : length / (n - 1); }
