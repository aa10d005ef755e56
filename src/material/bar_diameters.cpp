// Bar diameters and rounding rules: the diameter list of the reinforcement the user chooses, and the
// rounding with the offset 5/9 that every printed bar value follows.
#include "material/bar_diameters.h"

#include <cmath>
#include <cstdio>

namespace {

const int kDiameterMm[Bar_Diameter_Count] = {6, 7, 8, 9, 10, 12, 14, 16, 20, 25, 28, 32};
const double kDiameterCm[Bar_Diameter_Count] = {0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 2.0, 2.5, 2.8, 3.2};

// Rounding offset of the printed values: 5/9 rather than 1/2, so that a remaining fraction of 4/9
// already rounds up.
constexpr double kRoundOffset = 0.5555555555555556;

// A typed-in diameter must be positive (more than 0.01 mm) and small enough to be a bar at all; the
// upper bound keeps the conversion to int defined for any number typed into the field.
constexpr double kMinUserMm = 0.01;
constexpr double kMaxUserMm = 1.0e6;

bool user_valid(unsigned idx, double user_mm) {
    return idx == Bar_Diameter_User_Index && user_mm > kMinUserMm && user_mm < kMaxUserMm;
}

double sign_of(double x) { return x < 0.0 ? -1.0 : 1.0; }

char g_text[16];

}  // namespace

int Bar_Diameter_mm(unsigned idx, double user_mm) {
    if (idx < static_cast<unsigned>(Bar_Diameter_Count)) return kDiameterMm[idx];
    if (user_valid(idx, user_mm)) return static_cast<int>(std::fabs(user_mm) + kRoundOffset);
    return 0;
}

double Bar_Diameter_cm(unsigned idx, double user_mm) {
    if (idx < static_cast<unsigned>(Bar_Diameter_Count)) return kDiameterCm[idx];
    if (user_valid(idx, user_mm)) return user_mm * 0.1;
    return 0.0;
}

const char *Bar_Diameter_Text(unsigned idx, double user_mm) {
    std::snprintf(g_text, sizeof g_text, "%d", Bar_Diameter_mm(idx, user_mm));
    return g_text;
}

double Circle_Area(double d) { return d * d * M_PI / 4.0; }

double Round_To_Tenth(double x) {
    return sign_of(x) * 0.1 * std::trunc(10.0 * std::fabs(x) + kRoundOffset);
}

double Round_To_Half(double x) {
    const double c = std::trunc(10.0 * std::fabs(x) + kRoundOffset);  // tenths
    const double last = std::fmod(c, 10.0);
    if (last >= 3.0 && last <= 7.0) return sign_of(x) * (std::floor(c / 10.0) + 0.5);
    return sign_of(x) * std::trunc(std::fabs(x) + kRoundOffset);
}

double Round_To_Whole(double x) { return sign_of(x) * std::trunc(std::fabs(x) + kRoundOffset); }
