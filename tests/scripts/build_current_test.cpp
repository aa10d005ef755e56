// The scripts keep a build whose sources have not changed since it succeeded and build again after
// any change: zq_build_current of scripts/lib/example_env.sh on a small tree, stamped as a build
// stamps it, then changed as a person or a tool changes sources.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct ChangeCase {
    const char *name;
    const char *change;  // shell commands in the tree after the stamp
    bool current;        // the build is still current afterwards
};

const ChangeCase kChanges[] = {
    {"Nothing", ":", true},
    {"ReadOnly", "cat src/a.cpp CMakeLists.txt >/dev/null; ls -R >/dev/null", true},
    {"BuildFolderWritten", "echo x >build/example/out.o; echo y >build/asan/log", true},
    {"SourceWritten", "echo '// b' >>src/a.cpp", false},
    {"CMakeListsWritten", "echo '# x' >>src/CMakeLists.txt", false},
    {"DataFileWritten", "echo 1 >data/werte.dat", false},
    {"NewUntrackedFile", "echo 'int b;' >src/b.cpp", false},
    {"FileRemoved", "rm data/werte.dat", false},
    {"FileRenamed", "mv src/a.cpp src/c.cpp", false},
    // an older file copied over a source keeps its old modification time
    {"OlderCopyOver", "cp -p old/a.cpp src/a.cpp", false},
    {"TimeSetBack", "echo '// b' >>src/a.cpp; touch -d 2001-01-01 src/a.cpp", false},
    {"BuildFolderRemoved", "rm -rf build/example", false},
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
    // The copy's old time, long before the stamp.
    ASSERT_EQ(std::system(("touch -d 2001-01-01 '" + (root / "old/a.cpp").string() + "'").c_str()), 0);

    // The tree as it stands when a build starts, the stamp, then the change.
    const fs::path script = root / "check.sh";
    std::ofstream(script) << "set -e\ncd '" << root.string() << "'\n. '" << ZQ_SOURCE_DIR
                          << "/scripts/lib/example_env.sh'\nsleep 0.1\nzq_build_stamp build/example/.built\n"
                          << c.change << "\nif zq_build_current \"$PWD\" build/example/.built; then exit 10; else exit 11; fi\n";
    const int raw = std::system(("bash '" + script.string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.current ? 10 : 11);
    if (!HasFailure()) fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Changes, BuildCurrent, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase> &i) { return std::string(i.param.name); });

}  // namespace
