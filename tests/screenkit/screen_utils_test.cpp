// The fatal out-of-memory message: its three lines reach the user and the run ends with status 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "screenkit/screen_utils.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

zqhost::test::Session *g_session = nullptr;

// Runs at exit in the dying child: hands the lines of the last box to the death-test matcher.
void Report_Last_Box() {
    if (!g_session || g_session->boxes().empty()) return;
    for (const std::string &line : g_session->boxes().back().lines) std::fprintf(stderr, "[%s]", line.c_str());
}

TEST(MemoryExhausted, ShowsTheMessageAndEndsWithStatusZero) {
    const std::string expected = std::string("\\[Die Aktion erfordert eine Speicherkapazit") + "ä"_cp +
                                 "t, die\\]\\[vom Rechner zur Zeit nicht zur Verf" + "ü"_cp +
                                 "gung gestellt\\]\\[wird. Die Sitzung mu" + "ß"_cp +
                                 " leider abgebrochen werden.\\]";
    EXPECT_EXIT(
        {
            static zqhost::test::Session session;
            g_session = &session;
            std::atexit(Report_Last_Box);
            Memory_Required(nullptr);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), expected);
}

TEST(MemoryExhausted, AnAllocationThatSucceededPassesThrough) {
    int x = 0;
    EXPECT_EQ(Memory_Required(&x), &x);
}

}  // namespace
