// Timing of one edit on the main sheet with the online calculation on: example position UZ04 in a
// copy of the example environment, its load table replaced by 10000 combinations (a spread of N,
// M and V as a long section-force import gives them). One edit is what the sheet does after the
// engineer changed a value: the change handling (the page's items dropped, the sheet values and
// tables committed, the model checked), then the next pass (the silent design of all
// combinations with the envelope, the page built again with its table and shown). Measured on
// register 1 (the beam height) and on register 2 (N of the first row of the load table), median
// of the repeats, wall clock, for each number of threads of the design (ZQ_THREADS).
//
//   bench_main_sheet [REPEATS] [THREADS...]      defaults: 5 repeats, threads 1 2 4 8
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/load_table.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "screenkit/row_table.h"
#include "zqhost/host.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCombinations = 10000;

void spread(OpeningModel *m) {
    Alloc_Load_Combinations(m, kCombinations);
    for (int i = 0; i < kCombinations; ++i) {
        const double t = 0.0137 * i;
        std::snprintf(m->lc[i].name, LC_NAME_SIZE, "Import Lk %d", i + 1);
        m->lc[i].N = 1e3 * std::round(100.0 * 30.0 * std::sin(3.1 * t)) / 100.0;
        m->lc[i].M = 1e6 * std::round(100.0 * 150.0 * std::cos(t)) / 100.0;
        m->lc[i].V = 1e3 * std::round(100.0 * (20.0 + 90.0 * std::sin(0.7 * t))) / 100.0;
    }
    Alloc_Results(m);
}

// The copy of the example environment; removed when the process ends.
std::string copy_root;

// Runs after every exit handler of the platform layer (it was registered before them), so that
// the transcript the layer writes into its output folder at exit, below the copy, goes with it.
void remove_copy() {
    std::error_code ec;
    fs::remove_all(copy_root, ec);
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char **argv) {
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<int> thread_counts;
    for (int k = 2; k < argc; ++k) thread_counts.push_back(std::max(1, atoi(argv[k])));
    if (thread_counts.empty()) thread_counts = {1, 2, 4, 8};
    char pattern[] = "/tmp/bench_main_sheet_XXXXXX";
    const char *root = mkdtemp(pattern);
    if (root == nullptr) return 1;
    copy_root = root;
    std::atexit(remove_copy);
    std::error_code ec;
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive, ec);
    if (ec) {
        std::printf("examples cannot be copied: %s\n", ec.message().c_str());
        return 1;
    }
    for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(v, (fs::path(root) / v).c_str(), 1);
    fs::current_path(fs::path(root) / "projekt");

    // The headless screen: no window, nothing scripted (nothing modal is met).
    setenv("ZQHOST_BACKEND", "null", 1);
    unsetenv("ZQHOST_SCRIPT");
    setenv("ZQHOST_OUT", (fs::path(root) / "out").c_str(), 1);
    PositionContext *context = Position_Context();
    std::snprintf(context->component_id, sizeof context->component_id, "UZ04");
    context->file_id = 1;
    context->position_id = 1;
    Set_Position_Base_Path("UZ04");
    PositionFileNames *names = Position_File_Names();
    std::snprintf(names->input_suffix, sizeof names->input_suffix, "_01.INP");
    std::snprintf(names->print_list_suffix, sizeof names->print_list_suffix, "_01.OLI");
    Init_Grafik_Mode();
    Init_Prop_Sheets();

    OpeningModel *m = Opening_Model();
    Main_Sheet_Set_Up();
    Store_Edit_Variables(m);
    spread(m);
    m->online = 1;
    Load_Edit_Variables(m);
    Invalidate_Online_Results();

    std::printf("UZ04 with %d load combinations, online calculation on\n", kCombinations);
    for (int threads : thread_counts)
    for (int reg : {1, 2}) {
        setenv("ZQ_THREADS", std::to_string(threads).c_str(), 1);
        Set_Current_Register(reg);
        Main_Sheet_Show_Page(m);  // the first pass: design and page as the register is opened
        std::vector<double> edits, passes;
        for (int r = 0; r < repeats; ++r) {
            if (reg == 1) {
                m->h += r % 2 ? -1.0 : 1.0;  // the beam height typed on register 1
            } else {
                auto *row = static_cast<LoadTableRow *>(First_Table_Row(Load_Table_Handle()));
                if (row) row->lc.N += r % 2 ? -1.0 : 1.0;  // N of the first row on register 2
            }
            const auto t0 = std::chrono::steady_clock::now();
            Main_Sheet_Page_Changed(m);
            const auto t1 = std::chrono::steady_clock::now();
            Main_Sheet_Show_Page(m);
            edits.push_back(seconds_since(t0));
            passes.push_back(seconds_since(t1));
        }
        std::sort(edits.begin(), edits.end());
        std::sort(passes.begin(), passes.end());
        // The register switch: the page of the other register built and shown without a design.
        std::vector<double> switches;
        for (int r = 0; r < repeats; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            Set_Current_Register(reg == 1 ? 2 : 1);
            Main_Sheet_Show_Page(m);
            switches.push_back(seconds_since(t0));
            Set_Current_Register(reg);
            Main_Sheet_Show_Page(m);
        }
        std::sort(switches.begin(), switches.end());
        std::printf("threads %d, register %d: one edit %.3f s (of which the pass with the silent design "
                    "and the page %.3f s), switch to register %d %.1f ms, %d combinations, governing %d\n",
                    threads, reg, edits[edits.size() / 2], passes[passes.size() / 2], reg == 1 ? 2 : 1,
                    1e3 * switches[switches.size() / 2], m->lc_count, m->governing_lc);
    }
    Main_Sheet_Close();
    Release_Model(m);
    fs::current_path("/");
    return 0;
}
