// Test support: scratch and in-memory streams, whole files and streams, bytes shown with escapes.
#include "support/test_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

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

long long Bytes_Read(int pid) {
    std::ifstream io(pid == 0 ? std::string("/proc/self/io") : "/proc/" + std::to_string(pid) + "/io");
    for (std::string line; std::getline(io, line);)
        if (line.rfind("rchar: ", 0) == 0) return std::stoll(line.substr(7));
    return -1;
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

int Time_Scale() {
    const char *v = std::getenv("ZQ_TEST_TIME_SCALE");
    if (!v || !*v) return 1;
    char *end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return *end == '\0' && n >= 1 && n <= 1000 ? static_cast<int>(n) : 1;
}

std::chrono::milliseconds State_Wait_Cap() { return std::chrono::minutes(5) * Time_Scale(); }

std::filesystem::path Own_Temp_Dir(const std::string &name) {
    std::string base = ::testing::TempDir();
    if (!base.empty() && base.back() != '/') base += '/';
    std::string pattern = base + name + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

namespace {

std::filesystem::path Temporary_Folder(const char *prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

ExampleCopy::ExampleCopy(const char *prefix, const std::filesystem::path &examples)
    : root(Temporary_Folder(prefix)) {
    std::filesystem::copy(examples, root, std::filesystem::copy_options::recursive);
    for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(name, (root / name).c_str(), 1);
    setenv("ZQHOST_BACKEND", "null", 1);
    setenv("ZQ_THREADS", "1", 1);
    unsetenv("ZQHOST_SCRIPT");
    unsetenv("DISPLAY");
    std::filesystem::current_path(root / "projekt");
}

ExampleCopy::~ExampleCopy() {
    std::filesystem::current_path("/");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

std::string Journal_Of_Older_Format(const std::string &journal, bool without_identities) {
    const size_t names_end = journal.find('\n', journal.find('\0'));
    std::string older = journal.substr(0, names_end);
    if (without_identities) return older + "end\n";
    older += '\n';
    std::istringstream lines(journal.substr(names_end + 1));
    for (std::string line; std::getline(lines, line) && line != "end";) {
        std::istringstream words(line);
        std::string w[6];
        for (std::string &x : w) words >> x;
        older += w[0] + " " + w[1] + " " + w[3] + " " + w[4] + "\n";
    }
    return older + "end\n";
}

}  // namespace zq_test
