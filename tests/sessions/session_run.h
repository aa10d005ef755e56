// Runs the program's warning session through zq-session into a base folder of the test's own and
// reads back what the run left: the transcript, the screenshot and the print list.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace zqtest {

struct SessionRun {
    int status = -1;  // zq-session's own status: 0 when the run ended as its script expects
    std::string log, transcript, png, print_list;
};

inline std::string Slurp(const std::filesystem::path &p) { return zq_test::Read_File(p.string()); }

// The annex warning session (an annex set without a file) into <base>/warnung, with the backend
// named; DISPLAY is taken from the environment the caller set.
inline SessionRun Run_Warning_Session(const std::filesystem::path &base, const std::string &backend) {
    const std::string cmd = std::string("'") + ZQ_SESSION + "' --name warnung --program '" + ZQ_PROGRAM +
                            "' --fixture '" + ZQ_EXAMPLES + "' --overlay '" + ZQ_OVERLAY + "' --out '" +
                            base.string() + "' --script '" + ZQ_SCRIPT + "' --backend " + backend +
                            " -- NA01 0 1 1 -refresh > '" + (base / "session.log").string() + "' 2>&1";
    std::filesystem::create_directories(base);
    SessionRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::filesystem::path dir = base / "warnung";
    r.log = Slurp(base / "session.log") + Slurp(dir / "program.log");
    r.transcript = Slurp(dir / "out" / "transcript.txt");
    r.png = Slurp(dir / "out" / "warnung.png");
    r.print_list = Slurp(dir / "projekt" / "NA01_01.OLI");
    return r;
}

}  // namespace zqtest
