// Helpers of the annex tests: a throw-away environment tree (EXEC, DATA, DRAM) in a temporary
// directory, with the environment values pointing into it for the duration of a test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_support.h"

namespace annex_test {

class TempEnvironment {
public:
    TempEnvironment() {
        char pattern[] = "/tmp/annex_test_XXXXXX";
        root_ = mkdtemp(pattern);
        for (const char *v : {"EXEC", "DATA", "DRAM"}) unsetenv(v);
    }
    ~TempEnvironment() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        for (const char *v : {"EXEC", "DATA", "DRAM", "ZQHOST_APPNO"}) unsetenv(v);
    }
    // Creates root/sub and points the environment value name at it.
    std::string Use(const char *name, const std::string &sub) {
        const std::string dir = root_ + "/" + sub;
        std::filesystem::create_directories(dir);
        setenv(name, dir.c_str(), 1);
        return dir;
    }
    // Writes a file below the root (directories created as needed); bytes as given.
    std::string Write(const std::string &relative, const std::string &bytes) const {
        const std::string path = root_ + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Read(const std::string &relative) const {
        return zq_test::Read_File(root_ + "/" + relative);
    }
    bool Exists(const std::string &relative) const { return std::filesystem::exists(root_ + "/" + relative); }
    const std::string &root() const { return root_; }

private:
    std::string root_;
};

}  // namespace annex_test
