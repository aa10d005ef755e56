// Effective flange width of T- and L-beams: the region of a span a point lies in, and the width of
// slab acting with the web by EN 1992-1-1 5.3.2.1 (code > 0, except 3), the plain 0.1·l0 limit
// (code 3) or the reduction table of the older DIN code (code 0).
//
// All lengths in one unit of the caller's choice; a length below 0.001 counts as zero.
#pragma once

// Span types: 0 end span, 1 interior span, 2 cantilever, 3 region over an interior support,
// 4 single span; -3 (Flange_Span_Class only) the region over the support at the far end.
enum { FLANGE_END_SPAN = 0, FLANGE_INTERIOR_SPAN = 1, FLANGE_CANTILEVER = 2, FLANGE_SUPPORT = 3,
       FLANGE_SINGLE_SPAN = 4, FLANGE_FAR_SUPPORT = -3 };

// Span type for the point x of the span x_start … x_end with the support conditions at its ends
// (0 free, 1 end support, 2 continuous).
int Flange_Span_Class(int code, double x, double x_start, int start_support, double x_end, int end_support);
// Web plus both effective overhangs. l0 (distance of the zero-moment points) is derived from l1 + l2
// and the span type when below 0.001; hf/h enters code 0 only.
double Effective_Flange_Width(int code, double b_w, double l1, double l2, double l0, unsigned span_type,
                              double b1, double b2, double hf, double h);
