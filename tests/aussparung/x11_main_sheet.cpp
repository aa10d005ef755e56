// The program in a real X window under its own Xvfb, played by XTest as a person: example
// position UZ04 opens on register 1, the beam height becomes 85 and the run is ended with saving
// (x11_height_edit.h). The run ends with 1 and the input file holds the new height.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "xvfb.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_height_edit.h"

namespace {

namespace fs = std::filesystem;

TEST(MainSheetInAWindow, TheBeamHeightIsEditedAndSaved) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    const fs::path root = fs::path(::testing::TempDir()) / "x11-main-sheet";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
    const fs::path out = root / "stdout.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(v, (root / v).c_str(), 1);
        setenv("ZQHOST_OUT", (root / "out").c_str(), 1);
        setenv("ZQHOST_SCREEN", "1280x1024", 1);
        unsetenv("ZQHOST_SCRIPT");
        unsetenv("ZQHOST_BACKEND");
        if (chdir((root / "projekt").c_str()) != 0) _exit(125);
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        execl(ZQ_PROGRAM, "zq-aussparung", "UZ04", "0", "1", "1", static_cast<char *>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };

    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_TRUE(d);
    EXPECT_TRUE(zqtest::Edit_Height_To_85_And_Save(d));
    const bool done = zqtest::Within_Seconds(60, ended);
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(d);
    ASSERT_TRUE(done) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream in(root / "projekt" / "UZ04_01.INP");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" 85.000000 35.000000"), std::string::npos) << text.str();
}

}  // namespace
