// Timing of the section solver: a 30 x 50 cm rectangle, C30/37 and B500B, designed for a spread of
// normal forces and moments in mode 0 (two bar layers) and mode 1 (symmetric bars), the designs
// of a spread shared among the threads (ZQ_THREADS). Prints designs per second, the wall time per
// design (on one thread: the time of one design) with the median of the repeats, the speed-up over
// one thread and, on one thread, the layer integrations per design.
//
//   bench_section_solver [REPEATS] [THREADS...]     defaults: 20 repeats, threads 1 2 4 8
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/parallel.h"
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

// One pass over the spread's 21 x 21 grid; returns the failures.
int Pass(const SectionRecord& sec, int mode, const Spread& sp) {
    const int steps = 20, n = (steps + 1) * (steps + 1);
    std::vector<unsigned char> failed(n, 0);
    Parallel_For(n, [&](int k) {
        const int i = k / (steps + 1), j = k % (steps + 1);
        const double N = sp.n_from + (sp.n_to - sp.n_from) * i / steps;
        const double M = sp.m_from + (sp.m_to - sp.m_from) * j / steps;
        SectionRecord work = sec;
        DesignResult r;
        failed[k] = Design_Section_NM(&work, N, M, 1.0, mode, &r) > 0;
    });
    int f = 0;
    for (unsigned char x : failed) f += x;
    return f;
}

// Median seconds per design over the repeats.
double Run(const SectionRecord& sec, int mode, const Spread& sp, int repeats, int threads, double one,
           int* failures) {
    const int designs = 21 * 21;
    setenv("ZQ_THREADS", std::to_string(threads).c_str(), 1);
    Concrete_Integration_Count_Reset();
    std::vector<double> runs;
    for (int rep = 0; rep < repeats; ++rep) {
        const auto t0 = std::chrono::steady_clock::now();
        *failures = Pass(sec, mode, sp);
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / designs);
    }
    std::sort(runs.begin(), runs.end());
    const double s = runs[runs.size() / 2];
    std::printf("mode %d %-34s threads %d %8.0f designs/s %8.2f us/design", mode, sp.name, threads, 1.0 / s,
                1e6 * s);
    if (threads == 1)
        std::printf(" %8.1f integrations/design", double(Concrete_Integration_Count()) / (designs * repeats));
    else if (one > 0.0)
        std::printf("  speed-up %.2f", one / s);
    std::printf(" %d of %d without design\n", *failures, designs);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<int> thread_counts;
    for (int k = 2; k < argc; ++k) thread_counts.push_back(std::max(1, std::atoi(argv[k])));
    if (thread_counts.empty()) thread_counts = {1, 2, 4, 8};
    const SectionRecord sec = Rectangle_30_50();
    const Spread spreads[] = {
        {"bending, N 0, M 20..380", 0.0, 0.0, 20.0, 380.0},
        {"typical, N -800..300, M 0..300", -800.0, 300.0, 0.0, 300.0},
        {"wide, N -3500..900, M -450..450", -3500.0, 900.0, -450.0, 450.0},
    };
    for (int mode : {kDesignTwoLayers, kDesignSymmetric})
        for (const Spread& sp : spreads) {
            double one = 0.0;
            int failures = 0;
            for (int threads : thread_counts) {
                const double s = Run(sec, mode, sp, repeats, threads, one, &failures);
                if (threads == 1) one = s;
            }
        }
    return 0;
}
