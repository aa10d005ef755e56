// Plane transforms, angles and measures: the base of the drawing geometry.
// Coordinate transforms between a drawing's world system and a turned, shifted and scaled local
// system, the direction angle of a line, angle arithmetic, points along and beside a line,
// distances, projections, extents and a few constructions. Point sets are two parallel double
// arrays with a count; angles are radians counter-clockwise from +x unless a name says Deg.
// Nothing here allocates, keeps state or reports errors.
#pragma once

// A plane point, x then y.
struct PlanePoint {
    double x;
    double y;
};

// In place: shift by -(x0, y0), turn by -angle, scale. n < 1: nothing.
void Points_to_Local_System(double x[], double y[], int n, double x0, double y0, double angle,
                            double scale);
// The inverse of Points_to_Local_System, in place.
void Points_to_Global_System(double x[], double y[], int n, double x0, double y0, double angle,
                             double scale);
// Points_to_Local_System, then every value rounded half away from zero to an int (values beyond
// the int range are held at its ends, a value that is not a number gives 0).
void Points_to_Local_Pixels(double x[], double y[], int n, double x0, double y0, double angle,
                            double scale, int ix[], int iy[]);

// Direction of P1->P2 in (-pi/2, 3pi/2) by the line-angle rule: atan of the slope, plus pi when
// the line runs to the left; pi/2 or 3pi/2 for a vertical line (3pi/2 for two equal points).
double Line_Angle(double x1, double y1, double x2, double y2);
// Direction of P1->P2 in [0, 2pi).
double Direction_Angle(double x1, double y1, double x2, double y2);
// Angle in [0, pi] between the directions P1->P2 and P3->P4; 0 when either has no length.
double Angle_Between_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4);
// Bisecting direction of two directions given in degrees, in degrees from 0 on.
double Bisector_Angle_Deg(double a, double b);
// The same for directions given in radians; the result in radians.
double Bisector_Angle_Conv(double a, double b);
// a + k*2pi with the smallest k >= 0 that makes a no longer round below 0 at 4 decimals.
double Normalize_Angle_Rad(double a);

// The point at signed distance d along P1->P2, measured from P1 (from_end 0) or from P2.
void Point_Along_Line(double x1, double y1, double x2, double y2, double d, int from_end,
                      double *ox, double *oy);
// d > 0: d from P1 towards P2; d <= 0: d from P2 along P1->P2. 1 when |d| exceeds the length.
int Point_Along_Segment(double x1, double y1, double x2, double y2, double d, double *ox,
                        double *oy);
// 1 when (x, y) lies on the line through P1 and P2 within k decimals (0..13), else 0.
int Is_Point_On_Line(double x1, double y1, double x2, double y2, double x, double y, int k);
// In place: both end points moved by d perpendicular to P1->P2, to its left for d > 0.
void Offset_Segment(double *x1, double *y1, double *x2, double *y2, double d);
// Extent of the points measured along the direction a; 2e100 for no points.
double Projected_Width(int n, const double x[], const double y[], double angle);
// In place: every point moved perpendicularly onto the line through P1 and P2.
void Project_Points_to_Line(int n, double x[], double y[], double x1, double y1, double x2,
                            double y2);
// Perpendicular distance (>= 0) of P0 from the line through P1 and P2.
double Point_Line_Distance(double x0, double y0, double x1, double y1, double x2, double y2);
double Mirror_Value(double a, double b);  // 2b - a
// The n corners of the regular n-gon about (xc, yc) of the circle's area, counter-clockwise from
// (xc + R, yc). 0 written; -1 and nothing written for n < 3, which has no area.
int Circle_Equal_Area_Polygon(double r, double xc, double yc, int n, double x[], double y[]);
// Corners of the w x h rectangle centred on (xc, yc), counter-clockwise from the lower left.
void Rectangle_Corners(double w, double h, double xc, double yc, double x[4], double y[4]);
// Extent of the points; n < 1 leaves (1e100, 1e100, -1e100, -1e100). Returns 0.
int Bounding_Box(int n, const double x[], const double y[], double *xmin, double *ymin,
                 double *xmax, double *ymax);
