// Test fixture of the print-list writers: a scratch stream whose bytes a test reads back, and the
// golden files of this folder.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// A scratch print-list stream. text() gives every byte written so far.
struct OliCapture {
    FILE *f = std::tmpfile();
    OliCapture() = default;
    OliCapture(const OliCapture &) = delete;
    OliCapture &operator=(const OliCapture &) = delete;
    ~OliCapture() {
        if (f) std::fclose(f);
    }
    std::string text() const {
        std::fflush(f);
        const long end = std::ftell(f);
        std::string s(static_cast<size_t>(end), '\0');
        std::rewind(f);
        const size_t n = std::fread(s.data(), 1, s.size(), f);
        s.resize(n);
        std::fseek(f, 0, SEEK_END);
        return s;
    }
};

inline std::string Read_Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Golden(const char *name) {
    return Read_Bytes(std::string(ZQ_TEST_SOURCE_DIR) + "/golden/" + name);
}

// Bytes shown with escapes, so that a failing comparison is readable.
inline std::string Shown(const std::string &s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\n') out += "\\n\n";
        else if (c >= 0x20 && c < 0x7F) out += char(c);
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}
