// Scratch folders and whole-file reads and writes for tests that meet the file system.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zq_test {

// A fresh folder per test, removed with everything in it afterwards.
class TempDir {
public:
    explicit TempDir(const char *prefix = "zq-test") {
        std::string t = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        std::vector<char> buf(t.begin(), t.end());
        buf.push_back('\0');
        path_ = ::mkdtemp(buf.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    std::string operator/(const std::string &rel) const { return path_ + "/" + rel; }
    const std::string &str() const { return path_; }

private:
    std::string path_;
};

// Writes text to path, making its folder first.
inline void Write(const std::string &path, const std::string &text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The bytes of the file ("" when it cannot be read): the shared reader under the name these tests use.
inline std::string Slurp(const std::string &path) { return Read_File(path); }

}  // namespace zq_test
