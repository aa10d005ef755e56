// Stack of periodic callbacks: each push, pop, suspend, resume and clear installs the function now
// on top in the host's property sheets, which call it at their next wait.
#include <string>

#include <gtest/gtest.h>

#include "itools/periodic_calls.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

std::string calls;
void A() { calls += 'A'; }
void B() { calls += 'B'; }
void C() { calls += 'C'; }

// Which function the sheets call at their next wait ("" for none).
std::string Installed() {
    calls.clear();
    Edit_Prop_Sheet();   // a wait point: calls the installed function first
    return calls;
}

// The stack is the module's state for the whole run: every test starts from an empty one, as a
// fresh program does, whatever an earlier test of this process left on it.
class PeriodicCalls : public ::testing::Test {
protected:
    void SetUp() override { Clear_Sometimes_Callbacks(); }
    zqhost::test::Session session;
};

TEST_F(PeriodicCalls, StackInstallsItsTop) {
    Push_Sometimes_Callback(A);
    EXPECT_EQ(Installed(), "A");
    Push_Sometimes_Callback(B);
    EXPECT_EQ(Installed(), "B");
    Pop_Sometimes_Callback();
    EXPECT_EQ(Installed(), "A");
    Pop_Sometimes_Callback();
    EXPECT_EQ(Installed(), "");
    Pop_Sometimes_Callback();   // on an empty stack: the count stays 0
    Push_Sometimes_Callback(C);
    Push_Sometimes_Callback(A);
    Pop_Sometimes_Callback();
    EXPECT_EQ(Installed(), "C");

    Suspend_Sometimes_Callback();
    EXPECT_EQ(Installed(), "");
    Resume_Sometimes_Callback();
    EXPECT_EQ(Installed(), "C");
    Clear_Sometimes_Callbacks();
    EXPECT_EQ(Installed(), "");
    Resume_Sometimes_Callback();
    EXPECT_EQ(Installed(), "");
}

TEST_F(PeriodicCalls, DeepNestingGrowsTheStack) {
    for (int i = 0; i < 25; ++i) Push_Sometimes_Callback(i % 2 == 0 ? A : B);
    EXPECT_EQ(Installed(), "A");
    for (int i = 0; i < 24; ++i) Pop_Sometimes_Callback();
    EXPECT_EQ(Installed(), "A");
}

}  // namespace
