// Dimension chains.
#include "extras/zoduvera/dimension_chain.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/tracked_alloc.h"
#include "printlist/dimensions.h"
#include "printlist/geometry/plane.h"

namespace zoduvera {

namespace {

constexpr const char *kTag = "zoduvera";

double *Point(const PtrArr *list, int i) { return static_cast<double *>(Ptrarr_Get(list, i)); }

int Order(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Sort orders: by one coordinate, equal keys by the other, in the same sense.
int X_Asc(const void *a, const void *b) {
    const double *p = static_cast<const double *>(a), *q = static_cast<const double *>(b);
    const int o = Order(p[0], q[0]);
    return o ? o : Order(p[1], q[1]);
}
int X_Desc(const void *a, const void *b) { return X_Asc(b, a); }
int Y_Asc(const void *a, const void *b) {
    const double *p = static_cast<const double *>(a), *q = static_cast<const double *>(b);
    const int o = Order(p[1], q[1]);
    return o ? o : Order(p[0], q[0]);
}
int Y_Desc(const void *a, const void *b) { return Y_Asc(b, a); }

struct Dimension {
    enum { UNIT, TENTHS, METRIC, NONE } kind;
    double text_size, divisor;
    int placement;

    double Draw(double x1, double y1, double x2, double y2) const {
        switch (kind) {
            case UNIT: return Grafik_Dimension_Unit(placement, x1, y1, x2, y2, text_size, divisor);
            case TENTHS: return Grafik_Dimension_Tenths(x1, y1, x2, y2, text_size, placement);
            case METRIC: return Grafik_Dimension_Metric(x1, y1, x2, y2, text_size);
            default: return 0.0;
        }
    }
};

Dimension Dimension_Of(const char *unit, double text_size, double divisor, int placement) {
    Dimension d{Dimension::METRIC, text_size, divisor, placement};
    if (unit && std::strcmp(unit, "cm") == 0)
        d.kind = std::fabs(divisor) < 0.00001 ? Dimension::NONE : Dimension::UNIT;
    else if (unit && std::strcmp(unit, "mm") == 0)
        d.kind = Dimension::TENTHS;
    return d;
}

void Release(PtrArr *list, int i) { Tracked_Free(__FILE__, __LINE__, kTag, Ptrarr_Get(list, i)); }

}  // namespace

int Dimension_Point_Add(PtrArr *list, double x, double y) {
    if (!list) return 0;
    auto *p = static_cast<double *>(Tracked_Malloc(__FILE__, __LINE__, kTag, 2 * sizeof(double)));
    if (!p) return 0;
    p[0] = x;
    p[1] = y;
    if (!Ptrarr_Insert(list, Ptrarr_Count(list), p)) {
        Tracked_Free(__FILE__, __LINE__, kTag, p);
        return 0;
    }
    return 1;
}

double Grafik_Dimension_Chain(PtrArr *list, const char *unit, double x0, double y0, double angle,
                              double text_size, double divisor, int placement) {
    const int n = Ptrarr_Count(list);
    if (!list || n < 2) return 0.0;
    double rx = x0, ry = y0;
    Points_to_Local_System(&rx, &ry, 1, 0.0, 0.0, angle, 1.0);
    for (int i = 0; i < n; ++i) {
        double *p = Point(list, i);
        Points_to_Local_System(&p[0], &p[1], 1, 0.0, 0.0, angle, 1.0);
        p[1] = ry;
        Points_to_Global_System(&p[0], &p[1], 1, 0.0, 0.0, angle, 1.0);
        Ptrarr_Set(list, i, p);
    }
    Ptrarr_Sort(list, X_Asc);
    const Dimension d = Dimension_Of(unit, text_size, divisor, placement);
    double result = 0.0;
    for (int j = 0; j + 1 < n; ++j) {
        const double *p = Point(list, j), *q = Point(list, j + 1);
        result = std::max(result, d.Draw(p[0], p[1], q[0], q[1]));
        Release(list, j);
    }
    Release(list, n - 1);
    Ptrarr_Free_Items(list);
    return result;
}

double Grafik_Dimension_Chain_Axis(PtrArr *list, const char *unit, int order, double level,
                                   double text_size, double divisor, int placement) {
    const int n = Ptrarr_Count(list);
    if (!list || n < 2 || order < 0 || order > 3) return 0.0;
    static int (*const sorts[4])(const void *, const void *) = {X_Desc, Y_Desc, X_Asc, Y_Asc};
    Ptrarr_Sort(list, sorts[order]);
    const bool horizontal = order == 0 || order == 2;
    const Dimension d = Dimension_Of(unit, text_size, divisor, placement);
    double result = 0.0;
    for (int j = 0; j + 1 < n; ++j) {
        double *p = Point(list, j), *q = Point(list, j + 1);
        if (horizontal && std::fabs(q[0] - p[0]) >= 0.00001) {
            p[1] = q[1] = level;
            result = std::max(result, d.Draw(p[0], level, q[0], level));
        } else if (!horizontal && std::fabs(q[1] - p[1]) >= 0.00001) {
            p[0] = q[0] = level;
            result = std::max(result, d.Draw(level, p[1], level, q[1]));
        }
        Release(list, j);
    }
    Release(list, n - 1);
    Ptrarr_Free_Items(list);
    return result;
}

}  // namespace zoduvera
