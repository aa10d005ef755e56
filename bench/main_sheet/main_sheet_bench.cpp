// Timing of the main sheet with a long load table: example position UZ04 in a copy of the example
// environment, its load table replaced by ROWS combinations (a spread of N, M and V as a long
// section-force import gives them), the online calculation on, on the headless screen.
//
// Measured, median of the repeats, wall clock:
//  - one edit, for each number of threads of the design (ZQ_THREADS): what the sheet does after the
//    engineer changed a value (the change handling: the page's items dropped, the sheet values and
//    tables committed, the model checked; then the next pass: the silent design of all combinations
//    with the envelope, the page built again and shown), on register 1 (the beam height) and on
//    register 2 (N of the first row of the load table);
//  - the register switch: the page of the other register built and shown (no design);
//  - scrolling register 2: one wheel step in the middle of the table and a press on the slider's
//    trough near its end, each as the sheet's wait takes it (the area scrolled and drawn again);
//  - the presents of the screen per page show and per wheel step.
//
//   bench_main_sheet [REPEATS] [THREADS...] [-rROWS]    defaults: 5 repeats, threads 1 2 4 8,
//                                                       10000 rows
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/load_table.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "screenkit/row_table.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

void spread(OpeningModel *m, int rows) {
    Alloc_Load_Combinations(m, rows);
    for (int i = 0; i < rows; ++i) {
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Median wall time of fn over the repeats.
double timed(int repeats, const std::function<void()> &fn) {
    std::vector<double> t;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        t.push_back(seconds_since(t0));
    }
    return median(t);
}

}  // namespace

int main(int argc, char **argv) {
    int repeats = 5, rows = 10000;
    std::vector<int> thread_counts;
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], "-r", 2) == 0) rows = std::max(1, atoi(argv[k] + 2));
        else if (k == 1) repeats = std::max(1, atoi(argv[k]));
        else thread_counts.push_back(std::max(1, atoi(argv[k])));
    }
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

    // The headless screen with the layer's input queue: scrolling comes as the wheel and the slider
    // of the sheet's wait (nothing modal is met).
    setenv("ZQHOST_BACKEND", "null", 1);
    unsetenv("ZQHOST_SCRIPT");
    setenv("ZQHOST_OUT", (fs::path(root) / "out").c_str(), 1);
    zqhost::test::Session session;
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
    spread(m, rows);
    m->online = 1;
    Load_Edit_Variables(m);
    Invalidate_Online_Results();

    std::printf("UZ04 with %d load combinations, online calculation on, %d repeats\n", rows, repeats);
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
        std::printf("threads %d, register %d: one edit %.3f s (of which the pass with the silent design "
                    "and the page %.3f s), %d combinations, governing %d\n",
                    threads, reg, median(edits), median(passes), m->lc_count, m->governing_lc);
    }

    // The register switch (the results are valid: no design).
    for (int from : {1, 2, 3}) {
        const int to = from == 2 ? 1 : 2;
        std::vector<double> t;
        long presents = 0;
        for (int r = 0; r < repeats; ++r) {
            Set_Current_Register(from);
            Main_Sheet_Show_Page(m);
            const long before = session.presents();
            const auto t0 = std::chrono::steady_clock::now();
            Set_Current_Register(to);
            Main_Sheet_Show_Page(m);
            t.push_back(seconds_since(t0));
            presents = session.presents() - before;
        }
        std::printf("switch from register %d to register %d: %.1f ms, %ld presents\n", from, to, 1e3 * median(t),
                    presents);
    }

    // Scrolling register 2: a wheel step down and back up in the middle of the table; the slider's
    // trough pressed near the end and near the top.
    Set_Current_Register(2);
    Main_Sheet_Show_Page(m);
    const ScrollViewArea *slot = SVA_Slot(Main_Sheet_Area());
    const int ax = (slot->x1 + slot->x2) / 2, ay = (slot->y1 + slot->y2) / 2;
    const int slider_x = slot->x2 + 9, trough_top = slot->y1 + 4, trough_end = slot->y2 - 4;
    session.move(ax, ay);
    Edit_Prop_Sheet();  // the pointer over the page
    session.press(slider_x, (trough_top + trough_end) / 2).release().move(ax, ay);
    Edit_Prop_Sheet();  // the middle of the table
    long wheel_presents = 0;
    int step = 0;
    const double wheel = timed(repeats, [&] {
        ++step;
        session.wheel(step % 2 ? -1 : 1).move(ax, ay + step % 2);
        const long before = session.presents();
        Edit_Prop_Sheet();
        wheel_presents = session.presents() - before;
    });
    const double jump = timed(repeats, [&] {
        ++step;
        session.press(slider_x, step % 2 ? trough_end : trough_top).release().move(ax, ay + step % 2);
        Edit_Prop_Sheet();
    });
    std::printf("scrolling register 2: wheel step %.2f ms (%ld presents), slider jump over the table %.2f ms\n",
                1e3 * wheel, wheel_presents, 1e3 * jump);

    Main_Sheet_Close();
    Release_Model(m);
    fs::current_path("/");
    return 0;
}
