// Test fixture of the drawing tests: in-memory streams for a print list and a plot file, and the
// golden files of tests/printlist/golden.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A stream whose bytes the test can read at any time.
class Capture {
public:
    Capture() { stream_ = open_memstream(&buffer_, &size_); }
    ~Capture() {
        if (stream_) fclose(stream_);
        free(buffer_);
    }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;
    FILE *stream() const { return stream_; }
    std::string text() {
        if (stream_) fflush(stream_);
        return std::string(buffer_ ? buffer_ : "", size_);
    }
    // For a stream that the code under test closed itself (Plot_Close).
    std::string closed_text() {
        stream_ = nullptr;
        return std::string(buffer_ ? buffer_ : "", size_);
    }

private:
    char *buffer_ = nullptr;
    size_t size_ = 0;
    FILE *stream_ = nullptr;
};

inline std::string Read_Golden(const char *name) {
    std::ifstream in(std::string(ZQ_TEST_SOURCE_DIR) + "/golden/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
