// In-memory streams for the export library's tests: a read-only stream over a copy of a text, and
// a stream that collects everything written to it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace dezovo_test {

class Input {
public:
    explicit Input(const std::string &text) : text_(text.empty() ? std::string(1, '\0') : text) {
        stream_ = fmemopen(text_.data(), text_.size(), "r");
        if (text.empty()) std::fgetc(stream_);   // an empty file: stand at its end
    }
    ~Input() { std::fclose(stream_); }
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;
    FILE *get() const { return stream_; }
    // What is left to read.
    std::string rest() {
        std::string out;
        for (int c; (c = std::fgetc(stream_)) != EOF;) out.push_back(static_cast<char>(c));
        return out;
    }

private:
    std::string text_;
    FILE *stream_;
};

class Output {
public:
    Output() { stream_ = open_memstream(&data_, &size_); }
    ~Output() {
        std::fclose(stream_);
        std::free(data_);
    }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    FILE *get() const { return stream_; }
    std::string text() {
        std::fflush(stream_);
        return std::string(data_, size_);
    }

private:
    char *data_ = nullptr;
    std::size_t size_ = 0;
    FILE *stream_;
};

inline std::string Read_File(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace dezovo_test
