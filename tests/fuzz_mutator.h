// Deterministic mutation of seed files for the reader fuzz tests: each run takes one seed and
// changes it in one to four places (bytes flipped or replaced, ranges cut out or doubled, tokens
// that readers get wrong put in, numbers swapped for extreme ones, the file cut short, two seeds
// spliced). The same seed number and run count give the same inputs, so a finding is replayed by
// running again with the numbers it printed.
//
// ZQ_FUZZ_RUNS sets the runs of each harness (default: the test's own few-seconds count);
// ZQ_FUZZ_SEED the first random state; ZQ_FUZZ_SAVE a directory where each input is written before
// it runs (the last file there is the one a crash was reading).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

    std::string mutate(const std::vector<std::string> &corpus) {
        std::string s = corpus[below(corpus.size())];
        const int changes = 1 + static_cast<int>(below(4));
        for (int i = 0; i < changes; ++i) change(s, corpus);
        return s;
    }

private:
    // Tokens and bytes that readers of text files tend to get wrong.
    static const std::vector<std::string> &tokens() {
        static const std::vector<std::string> t = {
            "nan", "inf", "-inf", "-1", "0", "1e308", "-1e308", "2147483647", "2147483648",
            "-2147483648", "99999999999", "0x10", "1e3", "4294967295", "1.#INF", "\xAE", "\xAF",
            "\n", "\r\n", " ", "\t", std::string(1, '\0'), "\xCE", "\xCE{", "#", "#EC2\n", "#EC0\n",
            "#OLI ", "#SHOWTABLE\n", "#END_OF_TEXT\n", "#CONTENTS", "~", "%s%n", "..", "/",
            std::string(600, 'x'), std::string(5000, '9')};
        return t;
    }

    std::size_t pos(const std::string &s) { return below(s.size() + 1); }

    void change(std::string &s, const std::vector<std::string> &corpus) {
        switch (below(9)) {
        case 0:  // flip a bit
            if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
            break;
        case 1: {  // replace a byte by one that matters to a text reader
            static const char kBytes[] = {'\0', '\n', ' ', '-', '+', '.', 'e', '9', '0', '#', '\xAE', '\xFF'};
            if (!s.empty()) s[below(s.size())] = kBytes[below(sizeof kBytes)];
            break;
        }
        case 2: {  // cut out a range
            const std::size_t at = pos(s), n = below(64) + 1;
            s.erase(at, n);
            break;
        }
        case 3: {  // double a range
            const std::size_t at = pos(s), n = below(std::min<std::size_t>(s.size() - at, 256) + 1);
            s.insert(at, s.substr(at, n));
            break;
        }
        case 4: {  // put a token in
            const auto &t = tokens();
            s.insert(pos(s), t[below(t.size())]);
            break;
        }
        case 5: {  // swap a number for an extreme one
            std::size_t at = pos(s);
            while (at < s.size() && !(s[at] >= '0' && s[at] <= '9')) ++at;
            if (at >= s.size()) break;
            std::size_t end = at;
            while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.')) ++end;
            static const char *const kNumbers[] = {"0", "-1", "1e308", "2147483648", "-2147483648",
                                                   "100000", "2000000", "nan", "0.000001", "13", "101"};
            s.replace(at, end - at, kNumbers[below(sizeof kNumbers / sizeof *kNumbers)]);
            break;
        }
        case 6:  // cut short
            s.resize(pos(s));
            break;
        case 7: {  // splice: the head of this file and the tail of another
            const std::string &other = corpus[below(corpus.size())];
            s = s.substr(0, pos(s)) + other.substr(below(other.size() + 1));
            break;
        }
        default: {  // a line repeated many times
            const std::size_t at = s.find('\n', pos(s));
            if (at == std::string::npos) break;
            const std::size_t end = s.find('\n', at + 1);
            const std::string line = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
            std::string many;
            for (std::size_t k = below(200); k > 0; --k) many += line;
            s.insert(at, many);
            break;
        }
        }
    }

    std::uint64_t state_;
};

inline long Env_Long(const char *name, long fallback) {
    const char *v = ::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Runs the harness on runs mutated inputs (ZQ_FUZZ_RUNS overrides the count) and on every seed
// unchanged. Answers the number of runs made; a finding of the sanitizers ends the process.
inline long Run(const char *name, const std::vector<std::string> &corpus, long runs,
                const std::function<void(const std::string &)> &harness) {
    runs = Env_Long("ZQ_FUZZ_RUNS", runs);
    const long seed = Env_Long("ZQ_FUZZ_SEED", 1);
    const char *save = ::getenv("ZQ_FUZZ_SAVE");
    for (const std::string &s : corpus) harness(s);
    Mutator m(static_cast<std::uint64_t>(seed));
    for (long i = 0; i < runs; ++i) {
        const std::string input = m.mutate(corpus);
        if (save && *save)
            std::ofstream(std::string(save) + "/" + name + "-" + std::to_string(seed) + "-" +
                              std::to_string(i),
                          std::ios::binary)
                << input;
        harness(input);
    }
    std::printf("fuzz %s: seed %ld, %ld runs without a finding\n", name, seed, runs);
    return runs;
}

}  // namespace fuzz
