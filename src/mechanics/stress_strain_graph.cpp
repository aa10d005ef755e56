// Stress-strain curve graph: the law sampled in at least 100 straight segments and written as the
// print list's x-y plot record ("#SHOWXYPLOT").
#include "mechanics/stress_strain_graph.h"

#include <cmath>

#include "mechanics/stress_strain.h"
#include "zqhost/cp850.h"

namespace {

// Axis labels: sigma in MN/m² (² as superscript markup), epsilon in per mille.
constexpr const char* kAxisBlock =
    "0 2 2\n ╠ in MN/m╬/2╬r\n ¥ in ë\n min ╠ = %.1lf\n max ╠ = %.1lf\n"_cp;

}  // namespace

void Stress_Strain_Graph(FILE* out, double width, double height, const ConcreteLaw* concrete,
                         const SteelLaw* steel, const char* title, double eps_from, double eps_to) {
    if (out == nullptr) return;
    if (title == nullptr) title = "";
    std::fprintf(out, "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie %s\n", title);

    if (eps_to < eps_from) {
        std::fprintf(out, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, width, height, -1,
                     eps_from * 1000.0, eps_to * 1000.0);
        std::fprintf(out, "%d %d\n", 64, 1);
        std::fprintf(out, kAxisBlock, 0.0, 0.0);
        std::fprintf(out, "%d %d %lf %lf\n", 61, 1, 0.0, 0.0);
        std::fprintf(out, "0 0 0\n0\n");
        return;
    }

    // Strain range of the law, clipped to the range asked for.
    double lo = -0.02, hi = 0.02;
    if (concrete != nullptr) {
        lo = concrete->eps_cu - concrete->eps_shift;
        hi = concrete->eps_ct_lim - concrete->eps_shift;
    } else if (steel != nullptr) {
        lo = -steel->eps_u_t;
        hi = steel->eps_u_t;
    }
    lo = std::fmax(lo, eps_from);
    hi = std::fmin(hi, eps_to);
    const double D = hi - lo > 0.5 ? 0.005 : (hi - lo) * 0.01;

    auto stress = [&](double eps) {
        if (concrete != nullptr) return ConcreteLaw_Stress(concrete, eps);
        if (steel != nullptr) return SteelLaw_Stress(steel, nullptr, eps);
        return 0.0;
    };

    // Whole steps of D from eps_from up to eps_to; a last step that the rounding of D leaves a
    // hair beyond eps_to still counts. A law without range has no step.
    const int c = D > 0.0 ? static_cast<int>(std::floor((eps_to - eps_from) / D + 1e-9)) : 0;

    double smin = 0.0, smax = 0.0;
    bool first = true;
    for (int j = 0; j <= c; ++j) {
        const double eps = eps_from + j * D;
        if (eps < lo || eps > hi) continue;
        const double s = stress(eps);
        if (first) {
            if (eps < lo + D) {
                smin = smax = s;
                first = false;
            }
            continue;
        }
        smin = std::fmin(smin, s);
        smax = std::fmax(smax, s);
    }

    std::fprintf(out, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, width, height, c, eps_from * 1000.0,
                 eps_to * 1000.0);
    for (int j = 0; j < c; ++j)
        std::fprintf(out, "-1 %lf -1 %lf\n", (eps_from + j * D) * 1000.0,
                     (eps_from + (j + 1) * D) * 1000.0);
    std::fprintf(out, "%d %d\n", 64, 1);
    std::fprintf(out, kAxisBlock, smin * 0.001, smax * 0.001);
    std::fprintf(out, "%d %d %lf %lf\n", 61, 1, smin * 0.001, smax * 0.001);
    std::fprintf(out, "0 0 0\n0\n");
    // Stresses at the ends of each segment; none outside the law's range widened by one step.
    auto shown = [&](double eps) {
        return (eps < lo - D || eps > hi + D) ? 0.0 : stress(eps) * 0.001;
    };
    for (int j = 0; j < c; ++j)
        std::fprintf(out, "%lf %lf\n", shown(eps_from + j * D), shown(eps_from + (j + 1) * D));
}
