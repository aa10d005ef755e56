// Bar diameters and the rounding rules of printed values: the list of reinforcing-bar diameters by
// list index (in mm, in cm and as text), the area of a circle, and rounding to a tenth, a half and a
// whole number with the offset 5/9.
#pragma once

// List index 0-11: 6, 7, 8, 9, 10, 12, 14, 16, 20, 25, 28, 32 mm; index 12 takes the user's diameter in
// mm; every other index gives no diameter (0).
inline constexpr int Bar_Diameter_Count = 12;
inline constexpr unsigned Bar_Diameter_User_Index = 12;

int Bar_Diameter_mm(unsigned idx, double user_mm);
double Bar_Diameter_cm(unsigned idx, double user_mm);
// Static text: Bar_Diameter_mm written with "%d"; overwritten by the next call.
const char *Bar_Diameter_Text(unsigned idx, double user_mm);
// d²·π/4 in the unit of d squared.
double Circle_Area(double d);
// Rounding of printed values: the magnitude plus 5/9, truncated, with the sign of x; a value rounds
// up from a remaining fraction of 4/9 on.
double Round_To_Tenth(double x);
double Round_To_Half(double x);
double Round_To_Whole(double x);
