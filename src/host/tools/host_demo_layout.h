// Where zq-host-demo puts its elements (screen pixels); the window test aims at them.
#pragma once

namespace zqhost::demo {

inline constexpr int kSheetX1 = 140, kSheetY1 = 80, kSheetX2 = 1000, kSheetY2 = 760;
// The empty one-line text field "Bezeichnung" (left end, baseline).
inline constexpr int kTextX = 330, kTextY = 210;
// A point of the sheet's plain background.
inline constexpr int kBackgroundX = 960, kBackgroundY = 700;

}  // namespace zqhost::demo
