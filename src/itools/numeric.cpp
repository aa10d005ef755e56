// Numeric routines: rounding to decimals, guarded power, table and point interpolation,
// bisection, extreme values and index sorts with the module's tolerance of 1e-5.
#include "itools/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "itools/memory.h"
#include "itools/text_utils.h"

namespace {

// 10^0 .. 10^18; the rounding uses entries 0 to 13, beyond which the decimal text route is taken
// (10^14 and more leave too few bits of a double for the fraction to round by arithmetic).
constexpr double kPowers[19] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
constexpr int kLargestTableCount = 13;
// More decimals than a double can show change nothing in its decimal text.
constexpr int kMostDecimals = 1100;

// One per thread: the section solver sorts and searches on every thread that designs.
thread_local ArrayExtremes extremes = {-NUMERIC_NO_RESULT, NUMERIC_NO_RESULT, -1, -1};

// Sort keys of the running index sort of this thread (the sorts are not re-entrant).
thread_local const double *double_keys = nullptr;
thread_local const int *int_keys = nullptr;

// Key order for the index sorts. Keys within the tolerance count as equal and may come in any
// order, so sorting by the exact value gives an order the contract allows, and it is a strict
// weak order (a tolerance comparison is not transitive, which the library sorts cannot take).
// NaN keys sort last.
bool key_less(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

void sort_index(int n, int index[], bool ascending) {
    for (int i = 0; i < n; ++i) index[i] = i;
    std::sort(index, index + n, [ascending](int i, int j) {
        return ascending ? key_less(double_keys[i], double_keys[j])
                         : key_less(double_keys[j], double_keys[i]);
    });
}

// The row of a table laid out row after row with stride doubles.
inline double cell(const double table[], int row, int stride, int column) {
    return table[static_cast<long>(row) * stride + column];
}

// True when a lies beyond b in the direction of a table (increasing or decreasing).
inline bool beyond(double a, double b, bool increasing) { return increasing ? a > b : a < b; }

}  // namespace

double Round_Decimals(double x, int n) {
    if (n >= 0 && n <= kLargestTableCount) {
        // Extended precision as the x87 did it: x * 10^n and the half added without rounding to
        // double in between, so the stored value decides: 0.285 (stored as 0.28499999999999998)
        // stays below the half and gives 0.28, 2.345 (stored as 2.34500000000000020) gives 2.35.
        // The floor from the nearest integer: exact for every value, and without the two
        // changes of the x87 rounding mode that floor costs (this runs in the solver's loops).
        const long double p = kPowers[n];
        const long double v = static_cast<long double>(x) * p + 0.5L;
        const long double nearest = std::rint(v);
        const long double t = nearest > v ? nearest - 1.0L : nearest;
        return static_cast<double>(t / p);
    }
    if (n > kLargestTableCount) {
        if (!std::isfinite(x)) return x;
        const int decimals = std::min(n, kMostDecimals);
        const double shifted = x + std::pow(10.0, -6.0 - n);
        const int length = std::snprintf(nullptr, 0, "%.*f", decimals, shifted);
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::snprintf(text.data(), text.size(), "%.*f", decimals, shifted);
        return std::atof(text.data());
    }
    // Negative counts round to tens, hundreds, ...: no caller passes them, but the mirror of the
    // table route is the one result that reads naturally.
    const long double p = kPowers[std::min(-n, 18)];
    return static_cast<double>(std::floor(static_cast<long double>(x) / p + 0.5L) * p);
}

double Table_Interpolate(const double table[], int rows, int stride, double x, int x_column,
                         int y_column, int extrapolate) {
    if (table == nullptr || rows < 1) return 0;
    if (rows == 1) return cell(table, 0, stride, y_column);
    const bool increasing = cell(table, rows - 1, stride, x_column) >= cell(table, 0, stride, x_column);

    // Bracket: the first row not below x (in the table's direction) is the upper point; when
    // none is, the last two rows. At the first row the first two rows bracket, so that the row
    // before the table is never read.
    int upper = rows - 1;
    for (int i = 0; i < rows; ++i) {
        if (!beyond(x, cell(table, i, stride, x_column), increasing)) {
            upper = i;
            break;
        }
    }
    if (upper == 0) upper = 1;
    int lower = upper - 1;

    if (!extrapolate) {
        const double first = cell(table, 0, stride, x_column);
        const double last = cell(table, rows - 1, stride, x_column);
        if (beyond(x, last, increasing) && std::fabs(x - last) > NUMERIC_TOLERANCE) {
            lower = upper = rows - 1;
        } else if (beyond(first, x, increasing) && std::fabs(x - first) > NUMERIC_TOLERANCE) {
            lower = upper = 0;
        }
    }

    const double x_low = cell(table, lower, stride, x_column);
    const double x_high = cell(table, upper, stride, x_column);
    const double y_low = cell(table, lower, stride, y_column);
    const double y_high = cell(table, upper, stride, y_column);
    if (std::fabs(y_high - y_low) < NUMERIC_TOLERANCE) return y_low;
    if (x_high != x_low) return y_low + (y_high - y_low) / (x_high - x_low) * (x - x_low);
    return x >= 0 ? NUMERIC_NO_RESULT : -NUMERIC_NO_RESULT;
}

double Table_Interpolate_2D(const double table[], int rows, int cols, double x, double y,
                            int extrapolate) {
    if (table == nullptr || rows < 1 || cols < 1) return 0;
    const int stride = cols + 1;
    const double *body = table + stride;   // rows 1..rows: x in position 0, z from position 1
    auto key = [table](int j) { return table[j]; };

    int left = 1, right = cols >= 2 ? 2 : 1;
    if (cols >= 2) {
        const bool increasing = key(2) >= key(1);
        // The first pair of neighbouring keys whose second key y does not pass; past the last
        // key the last pair.
        left = cols - 1;
        for (int j = 1; j < cols; ++j) {
            if (!beyond(y, key(j + 1), increasing)) {
                left = j;
                break;
            }
        }
        right = left + 1;
        if (!extrapolate) {
            if (beyond(y, key(cols), increasing) && std::fabs(y - key(cols)) > NUMERIC_TOLERANCE) {
                left = right = cols;
            } else if (beyond(key(1), y, increasing) && std::fabs(y - key(1)) > NUMERIC_TOLERANCE) {
                left = right = 1;
            }
        }
    }

    const double z1 = Table_Interpolate(body, rows, stride, x, 0, left, extrapolate);
    const double z2 = Table_Interpolate(body, rows, stride, x, 0, right, extrapolate);
    if (std::fabs(z2 - z1) < NUMERIC_TOLERANCE) return z1;
    const double k1 = key(left), k2 = key(right);
    if (k1 != k2) return z1 + (z2 - z1) / (k2 - k1) * (y - k1);
    return y >= 0 ? NUMERIC_NO_RESULT : -NUMERIC_NO_RESULT;
}

double Interpolate_Points(int n, const double xs[], const double ys[], double x) {
    if (n < 1 || xs == nullptr || ys == nullptr) return 0;
    if (n == 1) return ys[0];

    int *index = static_cast<int *>(Mem_Realloc(nullptr, n * static_cast<int>(sizeof(int)), 0));
    Sort_Index_by_Value(xs, index, n);
    // Points of the same x (to 4 decimals) keep the caller's order, so the earlier one leads.
    for (int i = 0; i + 1 < n; ++i) {
        if (Round_Decimals(xs[index[i + 1]] - xs[index[i]], 4) == 0 && index[i] > index[i + 1])
            std::swap(index[i], index[i + 1]);
    }

    int a = 0;
    if (x > xs[index[0]]) {
        a = n - 2;   // beyond the last point: extrapolate with the last two
        for (int i = 0; i + 1 < n; ++i) {
            if (x >= xs[index[i]] && x <= xs[index[i + 1]]) {
                a = i;
                break;
            }
        }
    }
    const int p = index[a], q = index[a + 1];
    Mem_Free(&index);

    if (xs[p] != xs[q]) return ys[p] + (ys[q] - ys[p]) / (xs[q] - xs[p]) * (x - xs[p]);
    if (ys[p] != ys[q]) return x >= 0 ? NUMERIC_NO_RESULT : -NUMERIC_NO_RESULT;
    return ys[p];
}

int Digit_Count(int n) {
    double value = n;
    int count = 0;
    do {
        value *= 0.1;
        ++count;
    } while (!(Round_Decimals(value - 1, 8) < 0));
    return count;
}

double Bisection_Root(double (*f)(double), double a, double b, double tolerance) {
    if (f == nullptr) return -NUMERIC_NO_RESULT;
    double fa = f(a);
    const double fb = f(b);
    // A root lying exactly on an end of the interval is a root: found, not "no sign change".
    if (fa == 0) return a;
    if (fb == 0) return b;
    // Compare signs rather than the product, which underflows to zero for tiny values.
    if (std::isnan(fa) || std::isnan(fb) || (fa < 0) == (fb < 0)) return -NUMERIC_NO_RESULT;
    if (b - a <= tolerance) return (a + b) / 2;
    for (int i = 0; i < 100; ++i) {
        const double m = (a + b) / 2;
        const double fm = f(m);
        if (fm == 0) return m;
        if ((fm < 0) != (fa < 0)) {
            b = m;
        } else {
            a = m;
            fa = fm;
        }
        if (b - a <= tolerance) break;
    }
    return (a + b) / 2;
}

namespace {

// One pass for all four extremes; later elements replace only when strictly beyond, so ties
// keep the first index.
void find_extremes(int n, const double values[]) {
    extremes = {-NUMERIC_NO_RESULT, NUMERIC_NO_RESULT, -1, -1};
    if (n < 1 || values == nullptr) return;
    extremes = {values[0], values[0], 0, 0};
    for (int i = 1; i < n; ++i) {
        if (values[i] > extremes.max) {
            extremes.max = values[i];
            extremes.max_index = i;
        }
        if (values[i] < extremes.min) {
            extremes.min = values[i];
            extremes.min_index = i;
        }
    }
}

}  // namespace

double Array_Max(int n, const double values[]) {
    find_extremes(n, values);
    return extremes.max;
}

double Array_Min(int n, const double values[]) {
    find_extremes(n, values);
    return extremes.min;
}

int Array_Max_Index(int n, const double values[]) {
    find_extremes(n, values);
    return extremes.max_index;
}

int Array_Min_Index(int n, const double values[]) {
    find_extremes(n, values);
    return extremes.min_index;
}

const ArrayExtremes *Get_Array_Extremes(void) { return &extremes; }

int Index_of_Extreme_Value(int n, const double values[], int want_max) {
    if (n < 2 || values == nullptr) return 0;
    int best = 0;
    for (int i = 1; i < n; ++i) {
        if (want_max ? values[i] > values[best] : values[i] < values[best]) best = i;
    }
    return best;
}

void Sort_Index_by_Value(const double values[], int index[], int n) {
    Sort_Index_by_Value_Dir(n, values, index, 1);
}

void Sort_Index_by_Value_Dir(int n, const double values[], int index[], int ascending) {
    if (n < 1 || values == nullptr || index == nullptr) return;
    double_keys = values;
    sort_index(n, index, ascending != 0);
    double_keys = nullptr;
}

void Sort_Index_by_Int_Dir(int n, const int values[], int index[], int ascending) {
    if (n < 1 || values == nullptr || index == nullptr) return;
    int_keys = values;
    for (int i = 0; i < n; ++i) index[i] = i;
    std::sort(index, index + n, [ascending](int i, int j) {
        return ascending ? int_keys[i] < int_keys[j] : int_keys[j] < int_keys[i];
    });
    int_keys = nullptr;
}

void Sort_Doubles(int n, double values[], int ascending) {
    if (n < 2 || values == nullptr) return;
    std::sort(values, values + n, [ascending](double a, double b) {
        return ascending ? key_less(a, b) : key_less(b, a);
    });
}

int Sort_Unique_Doubles(int n, double values[], int ascending, int decimals) {
    if (n < 1 || values == nullptr) return 0;
    double *work = static_cast<double *>(Mem_Realloc(nullptr, n * static_cast<int>(sizeof(double)), 0));
    std::copy(values, values + n, work);
    Sort_Doubles(n, work, ascending);
    int kept = 0;
    values[kept++] = work[0];
    for (int i = 1; i < n; ++i) {
        // Compared with the value just before in sorted order, so a chain of close values keeps
        // only its first member.
        if (Round_Decimals(work[i] - work[i - 1], decimals) != 0) values[kept++] = work[i];
    }
    Mem_Free(&work);
    return kept;
}

void Sort_Pairs_by_Value(int n, double xs[], int ascending, double ys[], int sort_ties,
                         int decimals) {
    if (n < 1 || xs == nullptr || ys == nullptr) return;
    const int bytes = n * static_cast<int>(sizeof(double));
    double *x_copy = static_cast<double *>(Mem_Realloc(nullptr, bytes, 0));
    double *y_copy = static_cast<double *>(Mem_Realloc(nullptr, bytes, 0));
    int *index = static_cast<int *>(Mem_Realloc(nullptr, n * static_cast<int>(sizeof(int)), 0));
    std::copy(xs, xs + n, x_copy);
    std::copy(ys, ys + n, y_copy);
    Sort_Index_by_Value_Dir(n, x_copy, index, ascending);

    if (sort_ties > 0) {
        // Runs of neighbours whose xs agree to the given decimals are ordered by ascending y.
        int start = 0;
        while (start < n) {
            int end = start + 1;
            while (end < n && Round_Decimals(x_copy[index[end]] - x_copy[index[end - 1]], decimals) == 0)
                ++end;
            if (end - start >= 2) {
                double_keys = y_copy;
                std::sort(index + start, index + end,
                          [](int i, int j) { return key_less(double_keys[i], double_keys[j]); });
                double_keys = nullptr;
            }
            start = end;
        }
    }
    for (int i = 0; i < n; ++i) {
        xs[i] = x_copy[index[i]];
        ys[i] = y_copy[index[i]];
    }
    Mem_Free(&index);
    Mem_Free(&y_copy);
    Mem_Free(&x_copy);
}

void Swap_Double(double *a, double *b) {
    if (a == nullptr || b == nullptr) return;
    std::swap(*a, *b);
}

double Unsigned_Zero(double x, int n) {
    // Only a negative value below 1 in magnitude (a negative zero among them) can be written as a
    // signed zero.
    if (!std::signbit(x) || x <= -1.0 || std::isnan(x)) return x;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(n, 0, 40), x);
    Drop_Sign_Of_Zero(text);
    return text[0] == '-' ? x : 0.0;
}

void Swap_Float(float *a, float *b) {
    if (a == nullptr || b == nullptr) return;
    std::swap(*a, *b);
}
