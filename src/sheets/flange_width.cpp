// Effective flange width: l0 from the span lengths (EN 1992-1-1 Figure 5.2, or the factors of the
// older DIN code), the width b_eff = b_w + Σ b_eff,i with b_eff,i = 0.2·b_i + 0.1·l0 ≤ 0.2·l0, ≤ b_i
// (EN 1992-1-1 (5.7a)), and the older code's table of reduction factors by b/l0 and hf/h.
#include "sheets/flange_width.h"

#include <algorithm>

#include "material/plane_geometry.h"

namespace {

constexpr double kZero = 0.001;  // lengths below count as zero

// Older code: reduction factors of an overhang by b/l0 (columns) and hf/h (rows 0.15, 0.2, 0.3).
constexpr double kRatioGrid[9] = {1.0, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.05};
constexpr double kSlabGrid[3] = {0.15, 0.2, 0.3};
constexpr double kSpanTable[3][9] = {
    {0.2, 0.25, 0.33, 0.4, 0.49, 0.62, 0.78, 0.94, 1.0},
    {0.22, 0.27, 0.35, 0.42, 0.52, 0.64, 0.78, 0.94, 1.0},
    {0.33, 0.4, 0.5, 0.56, 0.63, 0.72, 0.83, 0.94, 1.0},
};
constexpr double kSupportTable[3][9] = {  // cantilevers and regions over supports
    {0.12, 0.14, 0.19, 0.23, 0.3, 0.38, 0.5, 0.74, 0.97},
    {0.13, 0.15, 0.2, 0.25, 0.3, 0.38, 0.5, 0.74, 0.97},
    {0.22, 0.25, 0.31, 0.36, 0.4, 0.47, 0.57, 0.74, 0.97},
};

// Reduction factor of one overhang: linear in b/l0 within its column class, then linear in hf/h
// between the two rows around it (extrapolated outside 0.15 … 0.3).
double table_factor(const double (*table)[9], double q, double s) {
    q = std::clamp(q, 0.05, 1.0);
    int k = 8;
    for (int c = 1; c <= 7; ++c)
        if (q > kRatioGrid[c]) {
            k = c;
            break;
        }
    const int r0 = s < 0.2 ? 0 : 1;
    double v0 = 0.0, v1 = 0.0, v = 0.0;
    Interpolate_In_Range(kRatioGrid[k], table[r0][k], kRatioGrid[k - 1], table[r0][k - 1], q, &v0);
    Interpolate_In_Range(kRatioGrid[k], table[r0 + 1][k], kRatioGrid[k - 1], table[r0 + 1][k - 1], q, &v1);
    Interpolate_In_Range(kSlabGrid[r0], v0, kSlabGrid[r0 + 1], v1, s, &v);
    return v;
}

}  // namespace

int Flange_Span_Class(int code, double x, double x_start, int start_support, double x_end, int end_support) {
    if (start_support == 1 && end_support == 1) return FLANGE_SINGLE_SPAN;
    if (start_support == 0 || end_support == 0) return FLANGE_CANTILEVER;
    const double d = x - x_start, L = x_end - x_start;
    const double f = code != 0 ? 0.85 : 0.8, g = code != 0 ? 0.15 : 0.2;
    if (start_support == 1 && end_support == 2) return d < f * L ? FLANGE_END_SPAN : FLANGE_FAR_SUPPORT;
    if (start_support == 2 && end_support == 1) return d <= g * L ? FLANGE_SUPPORT : FLANGE_END_SPAN;
    if (d <= g * L) return FLANGE_SUPPORT;
    if (d >= f * L) return FLANGE_FAR_SUPPORT;
    return FLANGE_INTERIOR_SPAN;
}

double Effective_Flange_Width(int code, double b_w, double l1, double l2, double l0, unsigned span_type,
                              double b1, double b2, double hf, double h) {
    if (l1 < kZero && l2 < kZero) return b_w;  // no span, no flange
    if (l0 < kZero) {
        const double l = l1 + l2;
        switch (span_type) {
        case FLANGE_END_SPAN:
            if (code == 0 && l < 0.00125) return b_w;
            l0 = (code != 0 ? 0.85 : 0.8) * l;
            break;
        case FLANGE_INTERIOR_SPAN:
            if (code == 0 && l < 0.0016666666666666668) return b_w;
            l0 = (code != 0 ? 0.7 : 0.6) * l;
            break;
        case FLANGE_CANTILEVER:
            l0 = 1.5 * l;
            break;
        case FLANGE_SUPPORT:
            if (code == 0 && l < 0.005) return b_w;
            l0 = (code != 0 ? 0.15 : 0.2) * l;
            break;
        case FLANGE_SINGLE_SPAN:
            l0 = l;
            break;
        default:
            return b_w;  // the far support region (and any unknown type) has no l0 of its own
        }
        if (l0 < kZero) return b_w;
    }
    if (code == 3) return b_w + std::min(0.1 * l0, b2) + std::min(0.1 * l0, b1);
    if (code > 0) {
        const auto side = [&](double b) { return std::min({0.2 * b + 0.1 * l0, 0.2 * l0, b}); };
        return b_w + side(b2) + side(b1);
    }
    // Older code: the overhangs reduced by the table; a missing depth h counts as a thin slab
    // (hf/h = 0, the smaller factors extrapolated from the first two rows).
    const double s = h < kZero ? 0.0 : hf / h;
    const bool support_region = span_type == FLANGE_CANTILEVER || span_type == FLANGE_SUPPORT;
    const double (*table)[9] = support_region ? kSupportTable : kSpanTable;
    return b_w + b2 * table_factor(table, b2 / l0, s) + b1 * table_factor(table, b1 / l0, s);
}
