// The scripts keep a build whose sources have not changed since it succeeded and build again after
// any change, whatever the files' times say: zq_build_current and zq_build_mark_changed of
// scripts/lib/example_env.sh on a small tree built by make, stamped as a build stamps it, then
// changed as a person, a tool or a clock put right changes sources.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// After the change: 10 the build is current (nothing is built); 11 it is not, and the build makes
// its output of the changed source; -1 it is not (no source to compare the output with).
struct ChangeCase {
    const char *name;
    const char *change;  // shell commands in the tree after the stamp
    int outcome;
};

// "touch -d tomorrow" stands for a clock that ran ahead while the build ran and was put right
// before the change: the build's output and stamp then lie in the future.
const ChangeCase kChanges[] = {
    {"Nothing", ":", 10},
    {"ReadOnly", "cat src/a.cpp CMakeLists.txt >/dev/null; ls -R >/dev/null", 10},
    {"BuildFolderWritten", "echo x >build/example/out.o; echo y >build/asan/log", 10},
    {"SourceWritten", "echo '// b' >>src/a.cpp", 11},
    {"CMakeListsWritten", "echo '# x' >>src/CMakeLists.txt", 11},
    {"DataFileWritten", "echo 1 >data/werte.dat", 11},
    {"NewUntrackedFile", "echo 'int b;' >src/b.cpp", 11},
    {"FileRemoved", "rm data/werte.dat", 11},
    {"FileRenamed", "mv src/a.cpp src/c.cpp", -1},
    // an older file put back over a source keeps its old modification time
    {"OlderCopyOver", "cp -p old/a.cpp src/a.cpp", 11},
    {"OlderTarExtracted", "tar -C old -cf old.tar a.cpp && tar -C src -xf old.tar", 11},
    {"TimeSetBack", "echo '// b' >>src/a.cpp; touch -d 2001-01-01 src/a.cpp", 11},
    {"EditedAfterTheClockRanAhead", "touch -d tomorrow build/example/.built build/example/out; echo '// b' >>src/a.cpp", 11},
    {"CopiedOverAfterTheClockRanAhead", "touch -d tomorrow build/example/.built build/example/out; cp -p old/a.cpp src/a.cpp",
     11},
    {"BuildFolderRemoved", "rm -rf build/example", -1},
};

void PrintTo(const ChangeCase &c, std::ostream *os) { *os << c.name; }

class BuildCurrent : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(BuildCurrent, AfterTheChange) {
    const ChangeCase &c = GetParam();
    std::string pattern = ::testing::TempDir() + "build_current_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    for (const char *dir : {"src", "data", "old", "build/example", "build/asan", ".git"}) fs::create_directories(root / dir);
    std::ofstream(root / "CMakeLists.txt") << "project(x)\n";
    std::ofstream(root / "src/CMakeLists.txt") << "add_library(a a.cpp)\n";
    std::ofstream(root / "src/a.cpp") << "int a;\n";
    std::ofstream(root / "data/werte.dat") << "0\n";
    std::ofstream(root / "old/a.cpp") << "int old;\n";
    // The build: its output made from the source by make, as make decides by the files' times.
    std::ofstream(root / "build/example/Makefile") << "out: ../../src/a.cpp\n\tcat ../../src/a.cpp >out\n";
    // The copy's old time, long before the stamp.
    ASSERT_EQ(std::system(("touch -d 2001-01-01 '" + (root / "old/a.cpp").string() + "'").c_str()), 0);

    // The tree as it stands when a build starts, the stamp and the build, then the change; when
    // the build is not current, the build again as the scripts make it.
    const fs::path script = root / "check.sh";
    std::ofstream(script) << "set -e\ncd '" << root.string() << "'\n. '" << ZQ_SOURCE_DIR
                          << "/scripts/lib/example_env.sh'\nzq_build_stamp \"$PWD\" build/example/.built\n"
                          << "make -s -C build/example\n"
                          << c.change << "\nif zq_build_current \"$PWD\" build/example/.built; then exit 10; fi\n"
                          << "zq_build_mark_changed \"$PWD\" build/example/.built build/example\n"
                          << "make -s -C build/example 2>/dev/null || true\n"
                          << "if cmp -s src/a.cpp build/example/out; then exit 11; else exit 12; fi\n";
    const int raw = std::system(("bash '" + script.string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    if (c.outcome == -1) EXPECT_NE(WEXITSTATUS(raw), 10);
    else EXPECT_EQ(WEXITSTATUS(raw), c.outcome);
    if (!HasFailure()) fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Changes, BuildCurrent, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase> &i) { return std::string(i.param.name); });

}  // namespace
