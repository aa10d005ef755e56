// Timing of the section solver: a 30 x 50 cm rectangle, C30/37 and B500B, designed for a spread of
// normal forces and moments in mode 0 (two bar layers) and mode 1 (symmetric bars). Prints designs
// per second, the time of one design and the layer integrations per design.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "material/material_set.h"
#include "mechanics/design_nm.h"
#include "mechanics/stress_strain.h"

namespace {

SectionRecord Rectangle_30_50() {
    MaterialSet set;
    ConcreteMaterial concrete;
    RebarMaterial steel[2];
    std::memset(&set, 0, sizeof set);
    std::memset(&concrete, 0, sizeof concrete);
    std::memset(steel, 0, sizeof steel);
    concrete.fck = 30.0;
    concrete.fcd = 17.0;  // 0.85·30/1.5
    concrete.eps_c2 = -2.0;
    concrete.eps_cu2 = -3.5;
    concrete.n = 2.0;
    for (RebarMaterial& s : steel) {
        s.fyd = 500.0 / 1.15;
        s.ftd = 525.0 / 1.15;
        s.eps_uk = 25.0;
        s.Es = 200000.0;
        s.eps_ud = 1000.0 * s.fyd / s.Es;
    }
    set.n_concrete = 1;
    set.n_steel = 2;
    set.concrete = &concrete;
    set.steel = steel;
    SectionRecord sec;
    std::memset(&sec, 0, sizeof sec);
    Set_Section_Shape(&sec, kShapeRectangle, 50, 30, 0, 0, 0, 0, 5, 5, 25, &set);
    return sec;
}

struct Spread {
    const char* name;
    double n_from, n_to, m_from, m_to;  // N in kN, M in kNm
};

void Run(const SectionRecord& sec, int mode, const Spread& sp, int repeats) {
    const int steps = 20;
    long designs = 0, failures = 0;
    Concrete_Integration_Count_Reset();
    const auto t0 = std::chrono::steady_clock::now();
    for (int rep = 0; rep < repeats; ++rep) {
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; j <= steps; ++j) {
                const double N = sp.n_from + (sp.n_to - sp.n_from) * i / steps;
                const double M = sp.m_from + (sp.m_to - sp.m_from) * j / steps;
                SectionRecord work = sec;
                DesignResult r;
                if (Design_Section_NM(&work, N, M, 1.0, mode, &r) > 0) ++failures;
                ++designs;
            }
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("mode %d %-34s %8.0f designs/s %8.2f us/design %8.1f integrations/design %ld of "
                "%ld without design\n",
                mode, sp.name, designs / s, 1e6 * s / designs,
                double(Concrete_Integration_Count()) / designs, failures / repeats,
                designs / repeats);
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 20;
    const SectionRecord sec = Rectangle_30_50();
    const Spread spreads[] = {
        {"bending, N 0, M 20..380", 0.0, 0.0, 20.0, 380.0},
        {"typical, N -800..300, M 0..300", -800.0, 300.0, 0.0, 300.0},
        {"wide, N -3500..900, M -450..450", -3500.0, 900.0, -450.0, 450.0},
    };
    for (int mode : {kDesignTwoLayers, kDesignSymmetric})
        for (const Spread& sp : spreads) Run(sec, mode, sp, repeats);
    return 0;
}
