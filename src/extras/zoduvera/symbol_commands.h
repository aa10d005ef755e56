// The setting commands that the drawing symbols write into the graphic block, and the small
// helpers they share. For the symbol sources only.
#pragma once

#include <cmath>

#include "printlist/grafik.h"

namespace zoduvera::detail {

constexpr double PI = 3.141592653589793;
constexpr double DEG = 57.29577951308232;  // degrees per radian

inline GrafikState &G() { return *Grafik_State(); }

inline void Pen(int n) { Grafik_Printf(" 4 %d\n", n); }
inline void Line_Width(double cm) { Grafik_Printf(" 6 %lf\n", cm); }
inline void Text_Style(int n) { Grafik_Printf(" 8 %d\n", n); }
inline void Text_Height(double cm) { Grafik_Printf(" 13 %lf\n", cm); }
inline void Command_16(double v) { Grafik_Printf(" 16 %lf\n", v); }
// " 20  n", or " 20  0" while the fill-pattern switch is off.
inline void Pattern(int n) { Grafik_Set_Pattern(n); }
inline void Dash(int n, const char *text) { Grafik_Printf(" 38 %d %s %d\n", n, text, 0); }
inline void Solid() { Dash(0, " "); }
inline bool Patterns_On() { return G().patterns != 0; }
inline void Text_Angle_Zero() { G().text_angle = 0.0; }

// Paper-direction signs: +1 for an axis in its normal direction, -1 for a mirrored one.
inline double Ex() { return G().x_dir == 1 ? 1.0 : -1.0; }
inline double Ey() { return G().y_dir == 0 ? 1.0 : -1.0; }
inline bool Y_Reversed() { return G().y_dir == 2; }

}  // namespace zoduvera::detail
