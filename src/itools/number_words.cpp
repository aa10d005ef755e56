// German number words: compounds without blanks ("zweihunderteinundzwanzig"), "ein" inside a
// compound and "eins" at its end, "einemillion" and "einemilliarde" for exactly one.
#include "itools/number_words.h"

#include <cstdio>
#include <string>

#include "zqhost/cp850.h"

namespace {

// Longest word: 4294967285 spells to 108 letters.
constexpr int kWordSize = 160;

// 16 is spelled "sechzehn": the German numeral drops the s of "sechs" (as 60, "sechzig", does);
// "sechszehn" would be a misspelling in every text built from these words.
const char *const kSmall[20] = {
    nullptr,    "ein",       "zwei",       "drei",      "vier",       "fünf"_cp,  "sechs",
    "sieben",   "acht",      "neun",       "zehn",      "elf",        "zwölf"_cp, "dreizehn",
    "vierzehn", "fünfzehn"_cp, "sechzehn", "siebzehn",  "achtzehn",   "neunzehn",
};
const char *const kTens[10] = {
    nullptr, nullptr, "zwanzig", "dreissig", "vierzig", "fünfzig"_cp, "sechzig", "siebzig", "achtzig", "neunzig",
};
const char *const kCounts[10] = {
    "keiner", "einer", "zwei", "drei", "vier", "fünf"_cp, "sechs", "sieben", "acht", "neun",
};
const char kError[] = "-Fehler-";

// The ten largest unsigned values are refused with "Zahl zu gross": they are what a small negative
// count (-1 ... -10) becomes when it reaches this function as unsigned, so spelling them out would
// print a wrong word for a faulty count.
constexpr unsigned kTooLarge = 4294967286u;

// Copies word into the function's own buffer.
const char *keep(char (&buffer)[kWordSize], const std::string &word) {
    std::snprintf(buffer, sizeof buffer, "%s", word.c_str());
    return buffer;
}

std::string small(unsigned n, bool final) {
    if (n < 1 || n > 19) return kError;
    if (n == 1 && final) return "eins";
    return kSmall[n];
}

std::string tens(unsigned n) {
    if (n < 20 || n > 99) return kError;
    return kTens[n / 10];
}

std::string below_100(unsigned n, bool final) {
    if (n < 20) return small(n, final);
    if (n % 10 == 0) return tens(n);
    return small(n % 10, false) + "und" + tens(n);
}

std::string below_1000(unsigned n, bool final) {
    if (n < 100) return below_100(n, final);
    std::string word = small(n / 100, false) + "hundert";
    if (n % 100 != 0) word += below_100(n % 100, final);
    return word;
}

std::string below_million(unsigned n) {
    std::string word;
    if (n >= 1000) word = below_1000(n / 1000, false) + "tausend";
    if (n % 1000 != 0) word += below_1000(n % 1000, true);
    return word;
}

std::string below_billion(unsigned n) {
    std::string word;
    if (n >= 1000000) {
        const unsigned millions = n / 1000000;
        word = millions == 1 ? "einemillion" : below_1000(millions, false) + "millionen";
    }
    return word + below_million(n % 1000000);
}

std::string lower(unsigned n) {
    std::string word;
    if (n >= 1000000000) {
        const unsigned billions = n / 1000000000;   // at most 4
        word = billions == 1 ? "einemilliarde" : below_100(billions, false) + "milliarden";
    }
    return word + below_billion(n % 1000000000);
}

}  // namespace

const char *Number_Word(unsigned n) {
    static char buffer[kWordSize];
    if (n == 0) return keep(buffer, "Null");
    if (n >= kTooLarge) return keep(buffer, "Zahl zu gross");
    std::string word = lower(n);
    if (word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return keep(buffer, word);
}

const char *Number_Word_Lower(unsigned n) {
    static char buffer[kWordSize];
    return keep(buffer, lower(n));
}

const char *Number_Word_Below_Billion(unsigned n) {
    static char buffer[kWordSize];
    return keep(buffer, below_billion(n));
}

const char *Number_Word_Below_Million(unsigned n) {
    static char buffer[kWordSize];
    return keep(buffer, below_million(n));
}

const char *Number_Word_Below_1000(unsigned n, int final) {
    static char buffer[kWordSize];
    return keep(buffer, below_1000(n, final != 0));
}

const char *Number_Word_Below_100(unsigned n, int final) {
    static char buffer[kWordSize];
    return keep(buffer, below_100(n, final != 0));
}

const char *Number_Word_Small(unsigned n, int final) {
    static char buffer[kWordSize];
    return keep(buffer, small(n, final != 0));
}

const char *Tens_Word(unsigned n) {
    static char buffer[kWordSize];
    return keep(buffer, tens(n));
}

const char *Count_Word(int n) {
    static char buffer[16];
    if (n >= 0 && n <= 9) std::snprintf(buffer, sizeof buffer, "%s", kCounts[n]);
    else std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}
