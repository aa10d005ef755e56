// Helpers of the annex tests: records written to and read from memory streams.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace annex_test {

// Runs writer(FILE*) into a memory stream and answers the bytes written.
template <class Writer>
std::string Write_To_String(Writer writer) {
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&buf, &len);
    writer(f);
    std::fclose(f);
    std::string out(buf, len);
    std::free(buf);
    return out;
}

// Runs reader(FILE*) on the given bytes and answers its result.
template <class Reader>
auto Read_From_String(const std::string &text, Reader reader) {
    std::string copy = text.empty() ? std::string(" ") : text;  // fmemopen wants a non-empty buffer
    FILE *f = fmemopen(copy.data(), text.empty() ? 0 : copy.size(), "r");
    if (text.empty()) {
        // an empty stream: a buffer of size 0 is refused, so read past a blank instead
        f = fmemopen(copy.data(), copy.size(), "r");
        std::fgetc(f);
    }
    auto result = reader(f);
    std::fclose(f);
    return result;
}

inline std::vector<std::string> Split_Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line + "\n");
    return lines;
}

inline std::string Join(const std::vector<std::string> &lines, size_t first, size_t end) {
    std::string out;
    for (size_t i = first; i < end && i < lines.size(); ++i) out += lines[i];
    return out;
}

// Replaces every token holding a decimal point by a distinct value (1.5, 2.5, ...), so that a field
// read from the wrong place shows at once.
inline std::string Distinct_Doubles(const std::string &text) {
    std::string out;
    int n = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\n') {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
        std::string token = text.substr(i, j - i);
        if (token.find('.') != std::string::npos) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%d.500000", ++n);
            token = buf;
        }
        out += token;
        i = j;
    }
    return out;
}

}  // namespace annex_test
