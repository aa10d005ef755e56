// Reinforcing-bar calculations: standard diameters, bar counts and areas, spacings for an area per
// metre and along lengths, widths and circles. Lengths in m, areas in m².
//
// The standard diameters of these functions are 6, 8, 10, 12, 14, 16, 20, 25, 28, 32 mm at indexes
// 0 … 9; callers store these indexes. (The print list's bar table is a different one.)
#pragma once

enum { BAR_DIAMETER_COUNT = 10 };

// Largest standard diameter strictly below d; -1 when d ≤ 6 mm (or not a number).
double Next_Smaller_Bar_Diameter(double d);
// Distance of the bar axis from the face: cover + stirrup + d/2 (one layer) or + d (two or more).
double Bar_Centre_Distance(double cover, double stirrup, unsigned layers, double d);
// ⌈area·(4/π)/d²⌉; -1 when that is no count (d = 0, not a number, beyond int).
int Bar_Count_Needed_for_Area(double area, double d);
// Groups of |n| bars for the area not yet covered: ⌈(area − existing)·(4/π)/(d²·|n|)⌉; -1 as above.
int Bar_Group_Count_Needed(double area, double d, int n, double existing);
// Spacing of bars d for an area per metre, rounded down to 5 mm; 0 when |area| < 1e-8.
double Bar_Spacing_for_Area(double area, double d);
// First diameter index whose n bars in `groups` groups give the area; -1 when none.
int Bar_Diameter_Index_for_Area(double area, int n, int groups);
// The first pair (count *n from n_start upwards, diameter index *i from i_first to i_last) whose
// bars in `groups` groups give the area. 0 found; -1 (with *n = *i = -1) for an area that is not a
// finite number, groups < 1, indexes outside 0 … 9 or i_first > i_last, or a count beyond int.
int Bar_Count_and_Diameter_for_Area(double area, int n_start, int i_first, int i_last, int groups, int *n,
                                    int *i);
// n bars of d: n·π/4·d², rounded to 6 decimals.
double Bar_Area(int n, double d);
// n groups of k bars laid together (equivalent diameter √k·d); 0 when negative.
double Grouped_Bar_Area(int n, int k, double d);
// Area per metre of bars d at spacing s, rounded to 6 decimals; 0 when |s| < 1e-8.
double Bar_Area_per_Length(double s, double d);
// Bars along a length at spacing s: length/s + 1, at least 2; -1 when that is no count.
int Bar_Count_for_Spacing(double length, double s);
// Gaps between bars d with clear distance gap across a width with covers: (width − d − 2·cover)/(d + gap),
// 0 when d + gap exceeds width − d − 2·cover; -1 when that is no count.
int Bar_Gaps_in_Width(double width, double cover, double gap, double d);
// Chord between n bars on a circle of radius r: 2r·sin(π/n); 1e100 when n < 1.
double Bar_Spacing_on_Circle(int n, double r);
// Bars on a circle of radius r at chord s: π/asin(s/(2r)); -1 unless 0 < s ≤ 2r.
int Bar_Count_on_Circle(double s, double r);
// Spacing of n bars over a length: length/(n − 1); 1e100 when n < 2.
double Bar_Spacing_in_Length(int n, double length);

// The sheet "Bew.fläche Stabstahl": the user enters how many bars of each diameter 6 … 28 mm are
// laid and reads their areas and the total in cm². The counts and the sheet position are kept
// between openings for the run. The total area in m² when accepted, -1 when cancelled.
double Bar_Area_Dialog(void);
// The counts the sheet keeps (BAR_AREA_SHEET_ROWS of them, diameters 6 … 28 mm).
enum { BAR_AREA_SHEET_ROWS = 9 };
double *Bar_Area_Sheet_Counts(void);
