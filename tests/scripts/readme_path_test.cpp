// The README's path for a newcomer, through the scripts: "scripts/edit UZ04" opens the position in
// a window (its own Xvfb, the person played by XTest: the beam height set to 85, "Ende", saved),
// "scripts/example UZ04" then designs the saved input in batch in the same copy, and its print
// list, rendered beside the list, shows the new height; "--fresh" starts again from the example.
// The status of scripts/example is the verdict of the list.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "xvfb.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_height_edit.h"

namespace {

namespace fs = std::filesystem;

// A script of the repository started with the environment of a newcomer's shell plus the given
// values; its standard output and error go to log.
pid_t Start_Script(const std::string &script, const std::vector<std::string> &args,
                   const std::vector<std::pair<const char *, std::string>> &env, const fs::path &log) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP", "ZQHOST_OUT", "ZQHOST_SCRIPT", "ZQHOST_BACKEND",
                          "ZQHOST_SCREEN", "DISPLAY"})
        unsetenv(v);
    for (const auto &[name, value] : env) setenv(name, value.c_str(), 1);
    if (!freopen(log.c_str(), "w", stdout) || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) _exit(126);
    const std::string path = std::string(ZQ_SOURCE_DIR) + "/scripts/" + script;
    std::vector<const char *> argv{"bash", path.c_str()};
    for (const std::string &a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    execv("/bin/bash", const_cast<char *const *>(argv.data()));
    _exit(127);
}

int Wait(pid_t pid, int seconds) {
    int status = -1;
    if (!zqtest::Within_Seconds(seconds, [&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ReadmePath : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "readme_path_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The build the scripts are pointed at: this build's programs where a build of their own
        // would put them.
        build_ = root_ / "build";
        const std::pair<const char *, const char *> programs[] = {
            {"src/beton_ec2/aussparung/program/zq-aussparung", ZQ_PROGRAM},
            {"src/host/zq-oli-render", ZQ_OLI_RENDER},
            {"src/host/zq-envtool", ZQ_ENVTOOL},
        };
        for (const auto &[place, program] : programs) {
            fs::create_directories((build_ / place).parent_path());
            fs::create_symlink(program, build_ / place);
        }
        project_ = build_ / "run" / "projekt";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root_);
    }

    // scripts/example with the arguments; answers its status, its output in output_.
    int Example(const std::vector<std::string> &args) {
        const fs::path log = root_ / "example.log";
        const int status = Wait(Start_Script("example", args, {{"ZQ_EXAMPLE_BUILD", build_.string()}}, log), 120);
        output_ = zq_test::Read_File(log.string());
        return status;
    }

    std::string List_Text() const { return zq_test::Read_File((project_ / "UZ04_01.OLI.txt").string()); }

    fs::path root_, build_, project_;
    std::string output_;
};

TEST_F(ReadmePath, EditSaveThenTheBatchDesignOfTheSameCopy) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);

    // scripts/edit UZ04: the height 80 cm becomes 85, saved at the end.
    const fs::path edit_log = root_ / "edit.log";
    const pid_t edit = Start_Script("edit", {"UZ04"},
                                    {{"ZQ_EXAMPLE_BUILD", build_.string()}, {"DISPLAY", xvfb.display()}}, edit_log);
    ASSERT_GT(edit, 0);
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_TRUE(d);
    // The script builds nothing here, but copies the examples first: a minute for the window.
    EXPECT_TRUE(zqtest::Within_Seconds(60, [&] { return zqtest::Find_Layer_Window(d) != 0; }));
    EXPECT_TRUE(zqtest::Edit_Height_To_85_And_Save(d));
    const int edited = Wait(edit, 60);
    XCloseDisplay(d);
    const std::string edit_output = zq_test::Read_File(edit_log.string());
    ASSERT_EQ(edited, 0) << edit_output;
    EXPECT_NE(edit_output.find("== gespeichert: " + (project_ / "UZ04_01.INP").string()), std::string::npos)
        << edit_output;
    EXPECT_NE(edit_output.find("scripts/example UZ04"), std::string::npos) << edit_output;

    // scripts/example UZ04 keeps the copy and designs the saved input.
    ASSERT_EQ(Example({"UZ04"}), 0) << output_;
    EXPECT_NE(output_.find("== Druckliste: " + (project_ / "UZ04_01.OLI").string()), std::string::npos) << output_;
    EXPECT_NE(output_.find("als Text:   " + (project_ / "UZ04_01.OLI.txt").string()), std::string::npos) << output_;
    EXPECT_NE(List_Text().find("h = 85.0 cm"), std::string::npos);
    EXPECT_EQ(List_Text().find("h = 80.0 cm"), std::string::npos);

    // Every file of the position folder keeps its name on a file system that ignores case: the
    // rendered list is not the description UZ04_01.TXT.
    std::set<std::string> folded;
    for (const fs::directory_entry &e : fs::directory_iterator(project_)) {
        std::string name = e.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(folded.insert(name).second) << e.path();
    }
    EXPECT_TRUE(fs::exists(project_ / "UZ04_01.TXT"));

    // Asked for, a fresh copy: the example's own height again.
    ASSERT_EQ(Example({"--fresh", "UZ04"}), 0) << output_;
    EXPECT_NE(List_Text().find("h = 80.0 cm"), std::string::npos);
}

// The script's status is the list's verdict, so that a script driving the batch can tell a failed
// design: 0 for a design that succeeded, 3 for a list that ends "Fehler bei der Bemessung !!" (a
// failed data check) and for one without a summary (a value that could not be designed).
TEST_F(ReadmePath, TheExampleEndsWithTheVerdictOfTheList) {
    const struct {
        const char *position;
        int status;
        const char *said;
    } cases[] = {
        {"UZ04", 0, "== Ergebnis: Bemessung erfolgreich\n"},
        {"FE01", 3, "== Ergebnis: Fehler bei der Bemessung !!\n"},
        {"FE02", 3, "== Ergebnis: keine Zusammenfassung"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Example({c.position}), c.status) << c.position << "\n" << output_;
        EXPECT_NE(output_.find(c.said), std::string::npos) << output_;
        EXPECT_TRUE(fs::exists(project_ / (std::string(c.position) + "_01.OLI.txt"))) << c.position;
    }
}

}  // namespace
