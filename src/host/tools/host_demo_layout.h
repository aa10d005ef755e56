// Where zq-host-demo puts its elements (screen pixels); the window test aims at them.
#pragma once

namespace zqhost::demo {

inline constexpr int kSheetX1 = 140, kSheetY1 = 80, kSheetX2 = 1000, kSheetY2 = 760;
// The empty one-line text field "Bezeichnung": top left corner of its box.
inline constexpr int kTextX = 330, kTextY = 220;
// A point of the sheet's plain background.
inline constexpr int kBackgroundX = 500, kBackgroundY = 650;

}  // namespace zqhost::demo
