// Timing of the opening design: a T beam 30/80 with a 120/20 flange and an opening 60 x 20 cm,
// C30/37 and B500B under the German annex, 10000 load combinations spread over normal force,
// moment and shear force (sagging and hogging, compression and tension), designed silently by each
// of the four methods, on 1, 2, 4 and 8 threads (or the counts given). Prints the median time,
// combinations per second, the speed-up over one thread, how many had a value without design and a
// checksum of all results (the same on every number of threads).
//
//   bench_opening_design [REPEATS] [THREADS...]     defaults: 5 repeats, threads 1 2 4 8
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/envelope.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/opening_design.h"

namespace {

void T_Beam(OpeningModel &m) {
    m.design_code = DESIGN_CODE_BUILDINGS;
    m.gamma_c = 1.5;
    m.gamma_s = 1.15;
    m.section_type = SECTION_T_BEAM;
    m.h = 80.0;
    m.b = 30.0;
    m.h_o = 20.0;
    m.b_o = 120.0;
    m.e_o = 25.0;
    m.e_u = 35.0;
    m.h_A = 20.0;
    m.l_A = 60.0;
    m.A_c = 4200.0;
    m.z_s = 27.142857142857142;
    m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 3.5;
    m.axis_distance[CHORD_UPPER][FACE_TOP] = 5.0;
    m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 6.0;
    m.axis_distance[CHORD_LOWER][FACE_TOP] = 3.0;
    m.concrete_class = 9;  // C30/37
    m.density = 2200.0;
    m.steel_type_top = m.steel_type_bottom = 4;  // B500B
    m.moment_zero_point = 1;
}

// 10000 combinations on a 25 x 20 x 20 grid: N from -600 to +300 kN, M from -400 to +400 kNm,
// V from 10 to 400 kN (in N and Nmm as the model keeps them).
void Spread(OpeningModel &m) {
    Alloc_Load_Combinations(&m, 10000);
    int i = 0;
    for (int a = 0; a < 25; ++a)
        for (int b = 0; b < 20; ++b)
            for (int c = 0; c < 20; ++c, ++i) {
                m.lc[i].N = (-600.0 + 900.0 * a / 24) * 1e3;
                m.lc[i].M = (-400.0 + 800.0 * b / 19) * 1e6;
                m.lc[i].V = (10.0 + 390.0 * c / 19) * 1e3;
            }
}

// FNV-1a over the bytes of every result: equal sums on any number of threads say the results are
// the same bit for bit.
uint64_t Results_Checksum(const OpeningModel &m) {
    uint64_t h = 0xcbf29ce484222325ULL;
    const auto *p = reinterpret_cast<const unsigned char *>(m.results);
    for (size_t k = 0; k < sizeof(OpeningResult) * static_cast<size_t>(m.lc_count); ++k)
        h = (h ^ p[k]) * 0x100000001b3ULL;
    return h;
}

}  // namespace

int main(int argc, char **argv) {
    setenv("DATA", ZQ_DATA_DIR, 1);  // the shipped annex sets
    // The list of annex sets takes the user's sets from below DRAM and sets up its NADS folder
    // there; without DRAM it reports an error. An empty scratch folder: no user sets, the shipped
    // sets alone, and nothing left behind.
    char pattern[] = "/tmp/bench_opening_design_XXXXXX";
    const char *dram = mkdtemp(pattern);
    if (dram == nullptr) {
        std::printf("no scratch folder for DRAM\n");
        return 1;
    }
    setenv("DRAM", dram, 1);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<int> thread_counts;
    for (int k = 2; k < argc; ++k) thread_counts.push_back(std::max(1, atoi(argv[k])));
    if (thread_counts.empty()) thread_counts = {1, 2, 4, 8};
    OpeningModel *m = Opening_Model();
    Clear_Model(m);
    T_Beam(*m);
    Spread(*m);
    // one untimed pass: the annex set is read and the material set allocated on first use
    Alloc_Results(m);
    PreparedOpening warm{};
    Prepare_Opening_Design(m, &warm);
    for (int i = 0; i < 10; ++i) Design_Prepared_LC(&warm, m, i, nullptr);
    Free_Opening_Design(&warm);
    const char *names[] = {"F. Leonhardt", "Heft 399, DAfStb", "Heft 459, DAfStb", "Heft 599, DAfStb"};
    std::printf("opening design of %d combinations, median of %d runs\n", m->lc_count, repeats);
    for (int method = 0; method < 4; ++method) {
        m->method = method;
        double one_thread = 0.0;
        for (int threads : thread_counts) {
            setenv("ZQ_THREADS", std::to_string(threads).c_str(), 1);
            std::vector<double> runs;
            int failed = 0;
            for (int rep = 0; rep < repeats; ++rep) {
                Alloc_Results(m);
                const auto t0 = std::chrono::steady_clock::now();
                Design_Opening_All_LC(m);
                Design_Envelope(m);
                runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                failed = 0;
                for (int i = 0; i < m->lc_count; ++i) {
                    const OpeningResult &r = m->results[i];
                    failed += r.rho < -0.001 || r.chord[CHORD_UPPER].a_sb < -0.001 ||
                              r.chord[CHORD_LOWER].a_sb < -0.001 ||
                              r.A_s_l < -0.001 || r.A_s_r < -0.001;
                }
            }
            std::sort(runs.begin(), runs.end());
            const double median = runs[runs.size() / 2];
            if (threads == 1) one_thread = median;
            std::printf("method %d %-18s threads %2d %7.3f s %9.0f combinations/s", method, names[method],
                        threads, median, m->lc_count / median);
            if (one_thread > 0.0 && threads > 1) std::printf("  speed-up %.2f", one_thread / median);
            std::printf("  %d without design, results %016llx\n", failed,
                        static_cast<unsigned long long>(Results_Checksum(*m)));
        }
    }
    Release_Model(m);
    std::error_code ec;
    std::filesystem::remove_all(dram, ec);
    return 0;
}
