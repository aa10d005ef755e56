// Annotation of the screen sketches, in the sketch's world coordinates and transform: texts in
// the host's fonts at world points, axis arrows with labels, and dimension lines whose value is
// written the way German structural drawings write it (centimetres below one metre, metres with
// two decimals above, a raised "5" for a half centimetre).
#pragma once

// Text at the world point in a host font (bold: a second copy one pixel to the right).
void Sketch_Text(double x, double y, const char *text, int font, int bold);
void Sketch_Text_Plain(double x, double y, const char *text, int font);
void Sketch_Text_Bold(double x, double y, const char *text, int font);
// The text ending about at the point: it starts its measured width less 5 pixels to the left.
void Sketch_Text_Right(double x, double y, const char *text, int font);
// Text placed on the point: vertical 0 top, 4 centred, else bottom; horizontal 1 right-aligned,
// 4 centred, else left-aligned.
void Sketch_Text_Placed(double x, double y, const char *text, int font, int vertical, int horizontal);
// The placement code Sketch_Text_Placed hands to the host.
int Sketch_Placement_Code(int vertical, int horizontal);

// Two filled axis arrows from the world point, parallel to the world axes, lengths in pixels,
// their labels in font 4096.
void Sketch_Axes(double x0, double y0, const char *x_label, const char *y_label, double x_length,
                 double y_length, double angle, double pixels_per_unit);
void Sketch_Axes_Ex(double x0, double y0, const char *x_label, const char *y_label, int a, int b,
                    double x_length, double y_length, double angle, double pixels_per_unit);

// Dimension line between two points, extension lines offset pixels long, the text and the raised
// text centred above it. Mode 0: y1, y2 are pixels; mode 1: x1, x2 are pixels; else all world.
void Sketch_Dimension_Line(int mode, double x1, double y1, double x2, double y2, const char *text,
                           const char *raised, double offset);
// The distance (world units taken as metres) written as a dimension; nothing below 0.01.
void Sketch_Dimension(int mode, double x1, double y1, double x2, double y2, double offset);
// The two texts of a distance in metres: "74" and "5" for 0.745, "1.26" and "" for 1.258.
// Answers 0 when the distance is below 0.01 and nothing is written.
int Sketch_Dimension_Texts(double metres, char text[32], char raised[4]);
