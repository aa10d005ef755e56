// Test support: scratch and in-memory streams, whole files and streams, bytes shown with escapes.
#include "support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zq_test {

Capture::Capture() : f(std::tmpfile()) {}

Capture::~Capture() {
    if (f) std::fclose(f);
}

std::string Capture::text() const {
    std::fflush(f);
    const long end = std::ftell(f);
    std::string s(static_cast<size_t>(end), '\0');
    std::rewind(f);
    s.resize(std::fread(s.data(), 1, s.size(), f));
    std::fseek(f, 0, SEEK_END);
    return s;
}

// fmemopen wants a buffer of at least one byte: an empty text reads a single byte of one and then
// stands at its end.
Input::Input(const std::string &text) : text_(text.empty() ? std::string(1, '\0') : text) {
    stream_ = fmemopen(text_.data(), text_.size(), "r");
    if (text.empty()) std::fgetc(stream_);
}

Input::~Input() { std::fclose(stream_); }

std::string Input::rest() {
    std::string out;
    for (int c; (c = std::fgetc(stream_)) != EOF;) out.push_back(static_cast<char>(c));
    return out;
}

Output::Output() { stream_ = open_memstream(&data_, &size_); }

Output::~Output() {
    if (stream_ != nullptr) std::fclose(stream_);
    std::free(data_);
}

std::string Output::text() {
    if (stream_ != nullptr) std::fflush(stream_);
    return data_ ? std::string(data_, size_) : std::string();
}

std::string Output::closed_text() {
    stream_ = nullptr;
    return data_ ? std::string(data_, size_) : std::string();
}

FILE *Stream_Of(const std::string &bytes) {
    FILE *f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

std::string Read_File(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Read_Stream(FILE *f) {
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

std::string Shown(const std::string &bytes) {
    std::string out;
    for (unsigned char c : bytes) {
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

}  // namespace zq_test
