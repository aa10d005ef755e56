// Test fixture of the drawing tests: in-memory streams for a print list and a plot file, and the
// golden files of tests/printlist/golden.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

#include "support/test_support.h"

// A stream in memory whose bytes the test can read at any time (the shared Output, with the name of
// the stream the drawing writers take).
struct Capture : zq_test::Output {
    FILE *stream() const { return get(); }
};

inline std::string Read_Golden(const char *name) { return zq_test::Golden(name); }

// The lines of a text that contain the given piece.
inline std::string Lines_With(const std::string &text, const std::string &piece) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find(piece) != std::string::npos) out += line + "\n";
    return out;
}

// The number of lines that begin with the given prefix.
inline int Count_Lines(const std::string &text, const std::string &prefix) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}
