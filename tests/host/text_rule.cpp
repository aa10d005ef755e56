// text_rule: every text the program keeps or writes is code page 850. Scans every source below src/
// outside src/host (whose texts go to the Linux terminal and the renderer, in UTF-8) for string and
// character literals that hold a sign beyond ASCII written as UTF-8 without the _cp conversion;
// such a text would reach a list, a file or the screen as two or three wrong signs ("ä" as "├ñ").
// A run of adjacent literals is converted as a whole when one of them carries _cp or _cpn; bytes
// written as escapes ("\x84") are code page 850 already. Each hit is listed as file:line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_sources.h"

namespace fs = std::filesystem;

namespace {

struct Literal {
    size_t begin, end;  // [begin, end) including the quotes
    bool wide;          // a prefix U, u or L: code points, not bytes
    bool beyond_ascii;  // a raw byte >= 0x80 between the quotes
};

bool Ident(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The hits of one source: the line of each unconverted literal run (or character literal).
std::vector<size_t> Scan(const std::string &s) {
    std::vector<size_t> lines;
    auto line_of = [&s](size_t pos) {
        size_t l = 1;
        for (size_t k = 0; k < pos; ++k) l += s[k] == '\n';
        return l;
    };
    // A literal starting at quote i; its end and whether a raw byte beyond ASCII stands in it.
    auto literal = [&s](size_t i) {
        Literal l{i, i + 1, false, false};
        const char q = s[i];
        size_t p = i;
        while (p > 0 && Ident(s[p - 1])) --p;
        const std::string prefix = s.substr(p, i - p);
        l.wide = prefix == "U" || prefix == "u" || prefix == "L";
        size_t k = i + 1;
        while (k < s.size() && s[k] != q && s[k] != '\n') {
            if (s[k] == '\\') ++k;
            else if (static_cast<unsigned char>(s[k]) >= 0x80) l.beyond_ascii = true;
            ++k;
        }
        l.end = k + 1;
        return l;
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i], n = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == '/' && n == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '/' && n == '*') {
            const size_t e = s.find("*/", i + 2);
            i = e == std::string::npos ? s.size() : e + 2;
        } else if (c == '\'' && i > 0 && (s[i - 1] >= '0' && s[i - 1] <= '9')) {
            ++i;  // a digit separator
        } else if (c == '\'') {
            const Literal l = literal(i);
            if (l.beyond_ascii && !l.wide) lines.push_back(line_of(i));
            i = l.end;
        } else if (c == '"') {
            // The run of adjacent literals with the suffix that converts it.
            const size_t first = i;
            bool beyond_ascii = false, converted = false;
            for (;;) {
                const Literal l = literal(i);
                beyond_ascii = beyond_ascii || l.beyond_ascii;
                size_t k = l.end;
                size_t e = k;
                while (e < s.size() && Ident(s[e])) ++e;
                const std::string suffix = s.substr(k, e - k);
                converted = converted || suffix == "_cp" || suffix == "_cpn";
                k = e;
                while (k < s.size() && (s[k] == ' ' || s[k] == '\t' || s[k] == '\n' || s[k] == '\r')) ++k;
                i = e;
                if (k < s.size() && s[k] == '"') i = k;
                else break;
            }
            if (beyond_ascii && !converted) lines.push_back(line_of(first));
        } else {
            ++i;
        }
    }
    return lines;
}

}  // namespace

int main(int argc, char **argv) {
    const fs::path src = argc > 1 ? fs::path(argv[1]) : fs::path(ZQ_TEST_SOURCE_DIR) / "../../src";
    std::vector<std::string> hits;
    source_rule::For_Each_Program_Source(src, [&](const fs::path &path, const std::string &rel) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t line : Scan(text)) hits.push_back(rel + ":" + std::to_string(line));
    });
    std::sort(hits.begin(), hits.end());
    for (const std::string &h : hits) std::printf("%s: UTF-8 text without _cp\n", h.c_str());
    if (!hits.empty()) {
        std::printf("text_rule: %zu text(s) in UTF-8 outside src/host; write them as \"...\"_cp "
                    "(zqhost/cp850.h)\n", hits.size());
        return 1;
    }
    std::printf("text_rule: every text of src/ beyond ASCII is converted to code page 850\n");
    return 0;
}
