// Timing of the batch run as the environment starts it: a rectangular beam 30/60 with an opening,
// C30/37 and B500B, with 10000 load combinations (a spread of N, M and V as a section-force import
// gives them) and the results as a table, written as a position input file into a copy of the
// example environment; the program then runs as a whole process with "-refresh" for each design
// method and number of threads (ZQ_THREADS of the program). Prints the wall-clock seconds of each
// run (median of the repeats), the speed-up over one thread and the size of the list.
//
//   bench_batch_run [REPEATS] [METHOD...] [-tTHREADS...]
//     defaults: 5 repeats, methods 0 1 2 3, threads 1 2 4 8 (e.g. -t1 -t8 for one and eight)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "zqhost/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCombinations = 10000;

// The position: the beam of example UZ01 with the combinations of a long import.
bool write_position(const fs::path &input, int method) {
    OpeningModel m{};
    Set_Model_Defaults(&m);
    m.section_type = SECTION_RECTANGLE;
    m.h = 60.0;
    m.b = 30.0;
    m.e_o = 18.0;
    m.e_u = 20.0;
    m.l_A = 40.0;
    m.axis_distance[CHORD_UPPER][FACE_TOP] = 4.5;
    m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 4.0;
    m.axis_distance[CHORD_LOWER][FACE_TOP] = 4.0;
    m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 5.0;
    m.concrete_class = 9;                        // C30/37
    m.steel_type_top = m.steel_type_bottom = 4;  // B500B
    m.method = method;
    m.choose_reinforcement = 0;
    m.durability = 0;
    m.print.results_mode = PRINT_RESULTS_TABLE;
    m.print.detailed_combination = 1;
    Alloc_Load_Combinations(&m, kCombinations);
    for (int i = 0; i < kCombinations; ++i) {
        // Section forces along a continuous beam under moving loads: sagging and hogging moments,
        // shear forces of both signs, some axial force from restraint.
        const double t = 0.0137 * i;
        std::snprintf(m.lc[i].name, LC_NAME_SIZE, "Import Lk %d", i + 1);
        m.lc[i].N = 1e3 * std::round(100.0 * 30.0 * std::sin(3.1 * t)) / 100.0;
        m.lc[i].M = 1e6 * std::round(100.0 * 150.0 * std::cos(t)) / 100.0;
        m.lc[i].V = 1e3 * std::round(100.0 * (20.0 + 90.0 * std::sin(0.7 * t))) / 100.0;
    }
    Alloc_Results(&m);
    FILE *f = Plat_Fopen(input.c_str(), "w");
    const bool ok = f != nullptr && Write_Position_Input(f, &m) == 0;
    if (f != nullptr) {
        Write_ActivNADName(f, 0);
        std::fclose(f);
    }
    Release_Model(&m);
    return ok;
}

double run_seconds(const fs::path &log) {
    const char *argv[] = {ZQ_PROGRAM, "BR01", "0", "1", "1", "-refresh", nullptr};
    const auto start = std::chrono::steady_clock::now();
    const int status = Plat_Run(argv, log.c_str());
    const auto end = std::chrono::steady_clock::now();
    if (status != 1) return -1.0;
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char **argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> methods, thread_counts;
    for (int k = 2; k < argc; ++k) {
        if (argv[k][0] == '-' && argv[k][1] == 't') thread_counts.push_back(std::max(1, std::atoi(argv[k] + 2)));
        else methods.push_back(std::atoi(argv[k]));
    }
    if (methods.empty()) methods = {0, 1, 2, 3};
    if (thread_counts.empty()) thread_counts = {1, 2, 4, 8};

    char pattern[] = "/tmp/bench_batch_run_XXXXXX";
    const fs::path root = mkdtemp(pattern);
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(name, (root / name).c_str(), 1);
    setenv("ZQHOST_BACKEND", "null", 1);
    setenv("ZQHOST_OUT", (root / "out").c_str(), 1);
    const fs::path project = root / "projekt";
    fs::current_path(project);

    std::printf("Stapellauf, %d Lastkombinationen, Ergebnistabelle, ganzer Prozess, Median von %d\n",
                kCombinations, repeats);
    int failures = 0;
    for (int method : methods) {
        if (!write_position(project / "BR01_01.INP", method)) {
            std::printf("Verfahren %d: Eingabedatei nicht geschrieben\n", method);
            ++failures;
            continue;
        }
        double one_thread = -1.0;
        std::string first_list;
        for (int threads : thread_counts) {
            setenv("ZQ_THREADS", std::to_string(threads).c_str(), 1);
            std::vector<double> runs;
            for (int r = 0; r < repeats; ++r) {
                const double s = run_seconds(root / "program.log");
                if (s < 0.0) break;
                runs.push_back(s);
            }
            if (static_cast<int>(runs.size()) < repeats) {
                std::printf("Verfahren %d, %d Threads: Lauf fehlgeschlagen (siehe %s)\n", method, threads,
                            (root / "program.log").c_str());
                ++failures;
                continue;
            }
            std::sort(runs.begin(), runs.end());
            const double median = runs[runs.size() / 2];
            const auto size = fs::exists(project / "BR01_01.OLI") ? fs::file_size(project / "BR01_01.OLI") : 0;
            // What was designed: the last row of the table, the combinations without design.
            std::string list;
            if (FILE *f = Plat_Fopen((project / "BR01_01.OLI").c_str(), "r")) {
                char buffer[65536];
                size_t n;
                while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) list.append(buffer, n);
                std::fclose(f);
            }
            const bool last_row = list.find("\n 10000") != std::string::npos;
            int errors = 0;
            for (size_t p = list.find("Fehler"); p != std::string::npos; p = list.find("Fehler", p + 1))
                ++errors;
            if (first_list.empty()) first_list = list;
            if (threads == 1) one_thread = median;
            std::printf("Verfahren %d, %d Threads: %.3f s", method, threads, median);
            if (threads > 1 && one_thread > 0.0) std::printf(" (%.2f-fach)", one_thread / median);
            std::printf(", Druckliste %.1f kB%s, Zeile 10000 %s, %d Fehler\n",
                        static_cast<double>(size) / 1024.0,
                        list == first_list ? "" : " (ANDERS als beim ersten Lauf)",
                        last_row ? "vorhanden" : "fehlt", errors);
            if (list != first_list) ++failures;
        }
    }
    fs::current_path("/");
    std::error_code ec;
    // ZQ_BENCH_KEEP keeps the environment with the last position, to time the program from outside.
    if (failures == 0 && std::getenv("ZQ_BENCH_KEEP") == nullptr) fs::remove_all(root, ec);
    else std::printf("Umgebung: %s\n", root.c_str());
    return failures == 0 ? 0 : 1;
}
