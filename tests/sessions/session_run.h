// Runs the program through zq-session into a base folder of the test's own: the warning session,
// read back (transcript, screenshot, print list), and a case of a person's input given as script.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "support/test_support.h"

// The bar's "Ende" (the bar starts at W-321, "Ende" at offset 270), the question seen, and the run
// saved or discarded; a discarded run ends with status 0.
#define ENDE_SAVE                                        \
    "click W-30 27\n"                                    \
    "expect-sheet \"BEARBEITUNG BEENDEN\"\n"             \
    "click-text \"speichern und beenden\" -14 -4\n"      \
    "click-element ok\n"
#define ENDE_DISCARD                                     \
    "click W-30 27\n"                                    \
    "expect-sheet \"BEARBEITUNG BEENDEN\"\n"             \
    "click-text \"beenden ohne zu speichern\" -14 -4\n"  \
    "click-element ok\n"                                 \
    "expect-exit 0\n"

// A text file chosen in the import of register 2.
#define IMPORT(file)                                                      \
    "click-element register=2\n"                                          \
    "click-text \"Schnittgrößen aus Text-Datei einlesen\" -35 -6\n"       \
    "expect-sheet \"Nachfrage\"\n"                                        \
    "click-element ok\n"                                                  \
    "expect-sheet \"DATEI ÖFFNEN ZUM LESEN\"\n"                           \
    "click-element code=17\n"                                             \
    "choose-file " file "\n"                                              \
    "click-element ok\n"

// A path typed in the file dialog of that import, confirmed by Return in its field.
#define TYPED_IMPORT(path)                                                \
    "click-element register=2\n"                                          \
    "click-text \"Schnittgrößen aus Text-Datei einlesen\" -35 -6\n"       \
    "expect-sheet \"Nachfrage\"\n"                                        \
    "click-element ok\n"                                                  \
    "expect-sheet \"DATEI ÖFFNEN ZUM LESEN\"\n"                           \
    "click-element code=14\n"                                             \
    "type \"" path "\"\n"                                                 \
    "key Enter\n"

namespace zqtest {

struct SessionRun {
    int status = -1;  // zq-session's own status: 0 when the run ended as its script expects
    std::string log, transcript, png, print_list;
};

inline std::string Slurp(const std::filesystem::path &p) { return zq_test::Read_File(p.string()); }

// A session of the program: the script played on a fresh copy of the examples (with the overlay
// when there is one) into <base>/<name>, with the backend named; DISPLAY is taken from the
// environment the caller set. What it left: a screenshot and a file of the position folder.
struct SessionPlan {
    std::string name, script, overlay, args;
    std::string screenshot;  // of the script, without ".png"
    std::string file;        // of the position folder (print list, input file)
};

inline SessionRun Run_Session(const std::filesystem::path &base, const SessionPlan &plan, const std::string &backend) {
    std::string cmd = std::string("'") + ZQ_SESSION + "' --name " + plan.name + " --program '" + ZQ_PROGRAM +
                      "' --fixture '" + ZQ_EXAMPLES + "'";
    if (!plan.overlay.empty()) cmd += " --overlay '" + plan.overlay + "'";
    cmd += " --out '" + base.string() + "' --script '" + plan.script + "' --backend " + backend + " -- " +
           plan.args + " > '" + (base / "session.log").string() + "' 2>&1";
    std::filesystem::create_directories(base);
    SessionRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::filesystem::path dir = base / plan.name;
    r.log = Slurp(base / "session.log") + Slurp(dir / "program.log");
    r.transcript = Slurp(dir / "out" / "transcript.txt");
    r.png = Slurp(dir / "out" / (plan.screenshot + ".png"));
    r.print_list = Slurp(dir / "projekt" / plan.file);
    return r;
}

// The annex warning session (an annex set without a file) into <base>/warnung.
inline SessionRun Run_Warning_Session(const std::filesystem::path &base, const std::string &backend) {
    return Run_Session(base, {"warnung", ZQ_SCRIPT, ZQ_OVERLAY, "NA01 0 1 1 -refresh", "warnung", "NA01_01.OLI"},
                       backend);
}

}  // namespace zqtest

namespace zqtest {

// One case of input as a person gives it: the script (after "screen 1280x1024") played by
// zq-session on a fresh copy of the examples with the overlay and the tools of exec (each may be
// empty) into <base>/run. zq-session's status (0: the script's checks held and it ended as it
// expects) and its log with the program's.
inline std::pair<int, std::string> Run_Input_Case(const std::filesystem::path &base, const std::string &position,
                                                  const std::string &script, const std::string &overlay = "",
                                                  const std::string &exec = "") {
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    const std::filesystem::path file = base / "input.zqs";
    {
        FILE *f = std::fopen(file.c_str(), "w");
        if (f) {
            std::fprintf(f, "screen 1280x1024\n%s", script.c_str());
            std::fclose(f);
        }
    }
    std::string cmd = std::string("'") + ZQ_SESSION + "' --name run --program '" + ZQ_PROGRAM + "' --fixture '" +
                      ZQ_EXAMPLES + "' --out '" + base.string() + "' --script '" + file.string() + "'";
    if (!overlay.empty()) cmd += " --overlay '" + overlay + "'";
    if (!exec.empty()) cmd += " --exec '" + exec + "'";
    cmd += " -- " + position + " 0 1 1 > '" + (base / "session.log").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            Slurp(base / "session.log") + Slurp(base / "run" / "program.log") + "\nfolder: " + base.string()};
}

}  // namespace zqtest
