// Bolt-group forces: the elastic distribution of shear and torsion over the bolts of a connection
// (each bolt takes its share of the shear and a torsion part proportional to its distance from the
// centroid), and the steel factor ε of EN 1993-1-1 Table 5.2.
#include "sheets/bolt_group.h"

#include <cmath>

#include "printlist/oli_writer.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

namespace {

// The centroid results of the last Print_Bolt_Group_Forces call.
struct LastGroup {
    double y_s, z_s, sum_w, sum_zz, sum_yy, I_p;
};
LastGroup last;

const char *const kDot = "\xCE/.\xCEr";  // the raised multiplication dot
constexpr double kTiny = 0.001;           // forces (N), moments (Nmm) and stiffnesses below count as 0

}  // namespace

void Bolt_Group_Centroid(int n, const double *y, const double *z, const double *w, double *y_s, double *z_s,
                         double *sum_w, double *sum_zz, double *sum_yy, double *I_p, int origin, double y0,
                         double z0) {
    double sw = 0.0, sy = 0.0, sz = 0.0, szz = 0.0, syy = 0.0;
    if (n > 0 && y && z) {
        for (int i = 0; i < n; ++i) {
            const double wi = w ? w[i] : 1.0;
            sw += wi;
            sy += wi * y[i];
            sz += wi * z[i];
        }
        double ys = sy, zs = sz;
        if (sw > kTiny) ys = sy / sw, zs = sz / sw;
        if (y_s) *y_s = ys;
        if (z_s) *z_s = zs;
        const double yr = origin == 0 ? ys : origin == 1 ? 0.0 : y0;
        const double zr = origin == 0 ? zs : origin == 1 ? 0.0 : z0;
        for (int i = 0; i < n; ++i) {
            const double wi = w ? w[i] : 1.0;
            szz += wi * (z[i] - zr) * (z[i] - zr);
            syy += wi * (y[i] - yr) * (y[i] - yr);
        }
    } else {
        if (y_s) *y_s = 0.0;
        if (z_s) *z_s = 0.0;
    }
    if (sum_w) *sum_w = sw;
    if (sum_zz) *sum_zz = szz;
    if (sum_yy) *sum_yy = syy;
    if (I_p) *I_p = syy + szz;
}

double Print_Bolt_Group_Forces(int n, const double *y, const double *z, const double *w, double V_y, double V_z,
                               double M_x, double y_F, double z_F, int bolt, int mode, double *T_y, double *T_z,
                               double *R_out, FILE *stream, int details) {
    if (!T_y || !T_z || bolt >= n) bolt = -1;  // a bolt the group does not have is never requested
    if (bolt >= 0) *T_y = *T_z = 0.0;
    if (R_out) *R_out = 0.0;
    if ((std::fabs(V_y) < kTiny && std::fabs(V_z) < kTiny && std::fabs(M_x) < kTiny) || n < 1 || !y || !z)
        return 0.0;

    Bolt_Group_Centroid(n, y, z, w, &last.y_s, &last.z_s, &last.sum_w, &last.sum_zz, &last.sum_yy, &last.I_p, 0,
                        0.0, 0.0);
    // The moment about the centroid: the torsion plus the moments of the shear forces acting at (y_F, z_F).
    const double M = M_x + V_y * (last.z_s - z_F) + V_z * (y_F - last.y_s);
    const double I = mode == 1 ? last.sum_yy : mode == 2 ? last.sum_zz : last.I_p;
    last.I_p = I;

    double T = 0.0, T_max = 0.0, R = 0.0, ty_k = 0.0, tz_k = 0.0;
    int i_max = 0;
    for (int i = 0; i < n; ++i) {
        const double yi = y[i] - last.y_s, zi = z[i] - last.z_s;
        const double wi = w ? w[i] : 1.0;
        double ty, tz;
        if (!w) {
            ty = V_y / n, tz = V_z / n;
        } else if (last.sum_w > kTiny) {
            ty = V_y * wi / last.sum_w, tz = V_z * wi / last.sum_w;
        } else {
            ty = tz = 0.0;
        }
        if (I > kTiny) {
            if (mode != 1) ty -= wi * M * zi / I;
            if (mode != 2) tz += wi * M * yi / I;
        } else if (std::fabs(M) > kTiny) {
            // No lever arm: the bolt takes the direct shear only, and the eccentricity is reported.
            const double r = M_x - M;
            if (std::fabs(r) > std::fabs(R)) R = r;
        }
        const double Ti = std::sqrt(ty * ty + tz * tz);
        if (i == bolt) {
            *T_y = ty_k = ty;
            *T_z = tz_k = tz;
            T = Ti;
            break;
        }
        if (Ti > T_max) T_max = Ti, i_max = i;
    }
    if (bolt < 0) T = T_max;

    if (stream) {
        if (details > 0 && mode <= 0) {
            Oli_Printf(stream, "%sSchwerpunktskoordinaten  y\xCE\\s\xCEr' = %.1lf mm,  z\xCE\\s\xCEr' = %.1lf mm\n",
                       OliLinePrefix, last.y_s, last.z_s);
            Oli_Printf(stream,
                       "%sQuerschnittsfläche  A' = n\xCE\\x\xCEr%sn\xCE\\z\xCEr = %.0lf,  polares Trägheitsmoment "
                       "I\xCE\\p\xCEr' = \xB2y\xCE\\i\xCEr'² + \xB2z\xCE\\i\xCEr'² = %.2lf cm²\n"_cp,
                       OliLinePrefix, kDot, last.sum_w, I / 100.0);
            Oli_Printf(stream,
                       "%sSchnittgrößen im Schwerpunkt  V\xCE\\y\xCEr' = %.1lf kN,  V\xCE\\z\xCEr' = %.1lf kN,  "
                       "M\xCE\\x\xCEr' = %.2lf kNm\n"_cp,
                       OliLinePrefix, V_y / 1000.0, V_z / 1000.0, M / 1e6);
            if (!w)
                Oli_Printf(stream,
                           "%sBeanspruchung  T\xCE\\y,i\xCEr\xCEr = V\xCE\\y\xCEr'/A' - M\xCE\\x\xCEr'/I\xCE\\p\xCEr'%s"
                           "z\xCE\\i\xCEr',  T\xCE\\z,i\xCEr\xCEr = V\xCE\\z\xCEr'/A' + M\xCE\\x\xCEr'/I\xCE\\p\xCEr'%s"
                           "y\xCE\\i\xCEr',  T\xCE\\i\xCEr\xCEr = (T\xCE\\y,i\xCEr² + T\xCE\\z,i\xCEr²)\xCE/1/2\xCEr\n"_cp,
                           OliLinePrefix, kDot, kDot);
            else
                Oli_Printf(stream,
                           "%sBeanspruchung  T\xCE\\y,i\xCEr\xCEr = f\xCE\\vt,i\xCEr %s (V\xCE\\y\xCEr'/A' - "
                           "M\xCE\\x\xCEr'/I\xCE\\p\xCEr'%sz\xCE\\i\xCEr'),  T\xCE\\z,i\xCEr\xCEr = f\xCE\\vt,i\xCEr %s "
                           "(V\xCE\\z\xCEr'/A' + M\xCE\\x\xCEr'/I\xCE\\p\xCEr'%sy\xCE\\i\xCEr'),  T\xCE\\i\xCEr\xCEr = "
                           "(T\xCE\\y,i\xCEr² + T\xCE\\z,i\xCEr²)\xCE/1/2\xCEr\n"_cp,
                           OliLinePrefix, kDot, kDot, kDot, kDot);
        }
        if (bolt >= 0) {
            const int k = bolt + 1;
            Oli_Printf(stream, "%s%s %d: \xCEt", OliLinePrefix, "Punkt", k);
            Oli_Printf(stream, "y\xCE\\%d\xCEr' = %.1lf mm \xCEtz\xCE\\%d\xCEr' = %.1lf mm \xCEt", k,
                       y[bolt] - last.y_s, k, z[bolt] - last.z_s);
            if (std::fabs(V_z) < kTiny && std::fabs(M) < kTiny)
                Oli_Printf(stream, "T\xCE\\%d\xCEr = T\xCE\\y,%d\xCEr = %.2lf kN\n", k, k, ty_k / 1000.0);
            else if (std::fabs(V_y) < kTiny && std::fabs(M) < kTiny)
                Oli_Printf(stream, "T\xCE\\%d\xCEr = T\xCE\\z,%d\xCEr = %.2lf kN\n", k, k, tz_k / 1000.0);
            else
                Oli_Printf(stream, "T\xCE\\y,%d\xCEr = %.2lf kN \xCEtT\xCE\\z,%d\xCEr = %.2lf kN \xCEtT\xCE\\%d\xCEr = %.2lf kN\n",
                           k, ty_k / 1000.0, k, tz_k / 1000.0, k, T / 1000.0);
        } else if (T <= kTiny) {
            Oli_Printf(stream, "%sMaximale Beanspruchung nicht ermittelbar %s\n", OliLinePrefix, Oli_Mark_Error());
        } else {
            Oli_Printf(stream, "%sMaximale Beanspruchung  max T\xCE\\i\xCEr = T\xCE\\%d\xCEr = %.2lf kN  bei %d Schrauben\n",
                       OliLinePrefix, i_max + 1, T / 1000.0, n);
        }
        if (R != 0.0) {
            char hint[300];
            std::snprintf(hint, sizeof hint,
                          "I\xCE\\p\xCEr' = 0: Das Exzentrizitätsmoment M' = %.2lf kNm kann nicht aufgenommen werden "
                          "(n\xCE\\x\xCEr%sn\xCE\\z\xCEr < 2)"_cp,
                          R / 1e6, kDot);
            Oli_Hint_Line(stream, hint);
        }
    }
    if (R_out) *R_out = R;
    return T;
}

double Print_Steel_Epsilon(double fy, double E, FILE *stream) {
    if (fy < 0.001) return 0.0;
    if (E < 0.001) E = 210000.0;
    const double eps = std::sqrt(E * (235.0 / fy) / 210000.0);
    if (stream) {
        const bool other_modulus = std::fabs(E - 210000.0) > 1.0;
        Oli_Printf(stream, "\xBE");
        if (std::fabs(235.0 / fy) > 0.1) {
            Oli_Printf(stream, " = (");
            Oli_Printf(stream, "235/%.0lf", fy);
            if (other_modulus) {
                Oli_Printf(stream, kDot);
                Oli_Printf(stream, "%.0lf/210000", E);
            }
            Oli_Printf(stream, ")\xCE/0.5\xCEr");
        } else if (other_modulus) {
            Oli_Printf(stream, " = (");
            Oli_Printf(stream, "%.0lf/210000", E);
            Oli_Printf(stream, ")\xCE/0.5\xCEr");
        }
        Oli_Printf(stream, " = %.3lf", eps);
    }
    return eps;
}
