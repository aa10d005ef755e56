// Helpers of the annex tests: records written to and read from memory streams.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace annex_test {

// Runs writer(FILE*) into a memory stream and answers the bytes written.
template <class Writer>
std::string Write_To_String(Writer writer) {
    zq_test::Output out;
    writer(out.get());
    return out.text();
}

// Runs reader(FILE*) on the given bytes (an empty text: a stream at its end) and answers its result.
template <class Reader>
auto Read_From_String(const std::string &text, Reader reader) {
    zq_test::Input in(text);
    return reader(in.get());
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
