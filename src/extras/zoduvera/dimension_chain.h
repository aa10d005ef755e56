// Chains of dimensions between successive points along an edge. A caller collects the points in a
// pointer array and hands the list to a chain, which sorts the points, draws one dimension per pair
// of neighbours and consumes the list: every point is released and the array left empty. The unit
// text chooses the dimension: "cm" the length divided by the divisor (nothing at all for a divisor
// below 0.00001 in size), "mm" whole numbers with the tenths raised, anything else (or null)
// metres. Points with equal sort keys are ordered by their other coordinate, so a chain is drawn
// the same way every time.
#pragma once

#include "dezovo/ptrarr.h"

namespace zoduvera {

// 1 when the point was appended; 0, the list unchanged, when it could not be had.
int Dimension_Point_Add(PtrArr *list, double x, double y);
// Chain along the line through (x0, y0) in the direction angle (rad): every point is moved to the
// foot of its perpendicular on that line, the points are sorted by x (then y). The largest result
// of the dimensions (see printlist/dimensions.h), 0 when nothing was drawn; a list of fewer than
// two points is left as it is.
double Grafik_Dimension_Chain(PtrArr *list, const char *unit, double x0, double y0, double angle,
                              double text_size, double divisor, int placement);
// Horizontal (order 0 right to left, 2 left to right) or vertical chain (1 downwards, 3 upwards)
// at the level; any other order leaves the list as it is and returns 0.
double Grafik_Dimension_Chain_Axis(PtrArr *list, const char *unit, int order, double level,
                                   double text_size, double divisor, int placement);

}  // namespace zoduvera
