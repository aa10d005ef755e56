// The build of scripts/example and scripts/edit as a user on a shared machine meets it: with
// ZQ_JOBS=3 the build runs with 3 jobs; scripts/edit right after scripts/example finds everything
// it needs built and builds nothing; a ZQ_JOBS that is no number of jobs ends the script before it
// builds. The scripts run in a copy of scripts/ with a cmake on PATH that only notes its
// arguments, so nothing is really built (and the scripts then say that no program is there).
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path &p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScriptBuild : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "build_jobs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        root_ = base_ / "tree";
        fs::create_directories(root_);
        fs::copy(fs::path(ZQ_SOURCE_DIR) / "scripts", root_ / "scripts", fs::copy_options::recursive);
        fs::create_directories(base_ / "bin");
        // The stand-in for cmake, outside the tree (the tree's sources must not change).
        const fs::path cmake = base_ / "bin" / "cmake";
        std::ofstream(cmake) << "#!/bin/sh\necho \"$*\" >>'" << (base_ / "cmake.log").string() << "'\n";
        fs::permissions(cmake, fs::perms::owner_all);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(base_);
    }
    // Runs a script of the copy with the environment given; its status and output.
    int Run(const std::string &env, const std::string &script, std::string *output) {
        const fs::path out = base_ / "out.txt";
        const std::string cmd = "cd '" + root_.string() + "' && env -u ZQ_EXAMPLE_BUILD PATH='" +
                                (base_ / "bin").string() + ":" + std::getenv("PATH") + "' " + env + " bash scripts/" +
                                script + " >'" + out.string() + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        *output = Read(out);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Builds() const {
        std::string builds;
        std::istringstream in(Read(base_ / "cmake.log"));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("--build", 0) == 0) builds += line + "\n";
        return builds;
    }
    fs::path base_, root_;
};

TEST_F(ScriptBuild, TheJobCountGivenAndOneBuildForExampleAndEdit) {
    std::string out;
    Run("ZQ_JOBS=3", "example", &out);
    const std::string builds = Builds();
    ASSERT_NE(builds, "") << out;
    EXPECT_NE(builds.find(" -j3 "), std::string::npos) << builds;
    for (const char *target : {"aussparung_program", "zq-oli-render", "zq-envtool", "zq-newpos", "zq_assets"})
        EXPECT_NE(builds.find(std::string(" ") + target), std::string::npos) << target << "\n" << builds;
    // The next step of the README: nothing more to build.
    Run("ZQ_JOBS=3", "edit", &out);
    EXPECT_NE(out.find("== Programm aktuell"), std::string::npos) << out;
    EXPECT_EQ(Builds(), builds);
}

TEST_F(ScriptBuild, AJobCountThatIsNoNumberEndsBeforeTheBuild) {
    for (const char *jobs : {"viele", "0", "-2", "2x"}) {
        SCOPED_TRACE(jobs);
        std::string out;
        EXPECT_EQ(Run(std::string("ZQ_JOBS=") + jobs, "example", &out), 2);
        EXPECT_NE(out.find("ZQ_JOBS="), std::string::npos) << out;
        EXPECT_EQ(Builds(), "");
    }
}

}  // namespace
