// Numeric routines: rounding to decimals, a guarded power, table and point interpolation,
// a bisection root search, extreme values and index sorts with a tolerance.
// Two doubles within 1e-5 of each other count as equal in the sort keys and table searches;
// 1e100 (with a sign) stands for "no result".
#pragma once

#include <cmath>

constexpr double NUMERIC_TOLERANCE = 1e-5;
constexpr double NUMERIC_NO_RESULT = 1e100;

// Round half upwards: floor(x * 10^n + 0.5) / 10^n (so -2.5 gives -2); n > 13 goes through the
// decimal text of x with n decimals.
double Round_Decimals(double x, int n);
// x, or +0 where "%.*f" with n decimals writes x without a digit other than 0: a value that rounds
// to zero prints "0.0", never "-0.0" (a sign where there is no value, as a file's "-0.000" gives).
double Unsigned_Zero(double x, int n);
// 0 for x <= 0; x*x for e = 2; else x^e. Inline: the concrete curve reads it at every quadrature
// point of every layer integration.
inline double Pow_Positive(double x, double e) {
    if (x <= 0) return 0;
    if (e == 2) return x * x;
    return std::pow(x, e);
}

// table: rows x stride doubles; the x column monotone. y at x; extrapolate 0 clamps to the ends.
double Table_Interpolate(const double table[], int rows, int stride, double x, int x_column,
                         int y_column, int extrapolate);
// table: (rows + 1) x (cols + 1); row 0 holds the column keys from position 1, rows 1..rows hold
// x in position 0 and z in positions 1..cols.
double Table_Interpolate_2D(const double table[], int rows, int cols, double x, double y,
                            int extrapolate);
double Interpolate_Points(int n, const double xs[], const double ys[], double x);
int Digit_Count(int n);
// Root of f in [a, b] by bisection, or -1e100 when f does not change sign over the interval.
double Bisection_Root(double (*f)(double), double a, double b, double tolerance);

double Array_Max(int n, const double values[]);
double Array_Min(int n, const double values[]);
int Array_Max_Index(int n, const double values[]);
int Array_Min_Index(int n, const double values[]);
// The values of the last search of the four functions above on the calling thread.
struct ArrayExtremes {
    double max;
    double min;
    int max_index;
    int min_index;
};
const ArrayExtremes *Get_Array_Extremes(void);
int Index_of_Extreme_Value(int n, const double values[], int want_max);

// Index sorts: index receives 0..n-1 ordered by values[index[i]]; keys within 1e-5 count as
// equal (int keys exactly), and equal keys keep no defined order. Not re-entrant.
void Sort_Index_by_Value(const double values[], int index[], int n);
void Sort_Index_by_Value_Dir(int n, const double values[], int index[], int ascending);
void Sort_Index_by_Int_Dir(int n, const int values[], int index[], int ascending);
void Sort_Doubles(int n, double values[], int ascending);
int Sort_Unique_Doubles(int n, double values[], int ascending, int decimals);
void Sort_Pairs_by_Value(int n, double xs[], int ascending, double ys[], int sort_ties,
                         int decimals);
void Swap_Double(double *a, double *b);
void Swap_Float(float *a, float *b);
