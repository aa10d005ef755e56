// Sketches on the screen in world coordinates: one module-wide transform (origin, rotation, two
// scales) maps world points to pixels, and every drawing function here takes world units,
// transforms, rounds half away from zero and calls the host's pixel graphics. Thick lines keep
// their dash pattern, bands can be hatched, circles and dots are 72-gons, arrows get a head that
// never outgrows the arrow.
#pragma once

// ---- Transform ------------------------------------------------------------------------------

// (x0, y0) is the world point at pixel (0, 0); angle in radians; sx, sy pixels per world unit
// (a negative sy turns the y axis upwards).
void Sketch_Set_Transform(double x0, double y0, double angle, double sx, double sy);
double Sketch_Scale_X(void);
double Sketch_Scale_Y(void);
void Sketch_to_Pixel(double *x, double *y);
// As Sketch_to_Pixel with both pointers; with one of them only that value is scaled.
void Sketch_to_Pixel_Safe(double *x, double *y);
void Pixel_to_Sketch(double *x, double *y);
double Sketch_Pixel_Distance(double x1, double y1, double x2, double y2);
// A pixel value rounded half away from zero (the rounding of every drawn point).
int Sketch_Round(double v);

// ---- Pen ----------------------------------------------------------------------------------

void Sketch_Set_Line_Width(int pixels);  // 0 draws no lines
void Sketch_Set_Line_Style(int style);   // host line style, set at once (pxSLn); 0 solid
int Sketch_Line_Style(void);
// Fill patterns of 16 rows for the next fills (pxSUFA).
void Sketch_Pattern_Dots(void);
void Sketch_Pattern_Gravel(void);
void Sketch_Pattern_Vertical(void);
// The patterns themselves (16 ints, a row each, most significant of 16 bits leftmost).
const int *Sketch_Dots_Rows(void);
const int *Sketch_Gravel_Rows(void);
const int *Sketch_Vertical_Rows(void);

// ---- Drawing (world units; the host's current colours) ------------------------------------

void Sketch_Dot(double x, double y);
void Sketch_Line(double x1, double y1, double x2, double y2);
void Sketch_Rect(double x1, double y1, double x2, double y2);
void Sketch_Rect_Centred(double xc, double yc, double width, double height);
void Sketch_Fill_Rect(double x1, double y1, double x2, double y2);
void Sketch_Fill_Rect_Centred(double xc, double yc, double width, double height);
void Sketch_Clear_Rect(double x1, double y1, double x2, double y2);  // environment background
void Sketch_Circle(double xc, double yc, double r);
void Sketch_Fill_Circle(double xc, double yc, double r);
void Sketch_Polygon(int n, const double *x, const double *y);
void Sketch_Fill_Polygon(int n, const double *x, const double *y);
// A band of the given width centred on the segment, solid or in the 16-row pattern.
void Sketch_Band(double x1, double y1, double x2, double y2, double width, const int *pattern);
// Arrow with its head at (x2, y2); filled 1: a filled head, else two strokes.
void Sketch_Arrow(double x1, double y1, double x2, double y2, double head_length,
                  double head_width, int filled);

// Test support: transform and pen as at program start.
void Sketch_Reset_For_Tests(void);
