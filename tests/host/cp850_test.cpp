// Code page 850 literals: every sign our texts quote must land on its byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zqhost/cp850.h"

namespace {

struct Case {
    const char *converted;
    std::size_t length;
    const char *expected;
    const char *what;
};

// Expected bytes are written as escapes so that the table does not depend on the converter.
const Case kCases[] = {
    {"ä"_cp, "ä"_cpn, "\x84", "a umlaut"},
    {"ö"_cp, "ö"_cpn, "\x94", "o umlaut"},
    {"ü"_cp, "ü"_cpn, "\x81", "u umlaut"},
    {"Ä"_cp, "Ä"_cpn, "\x8E", "A umlaut"},
    {"Ö"_cp, "Ö"_cpn, "\x99", "O umlaut"},
    {"Ü"_cp, "Ü"_cpn, "\x9A", "U umlaut"},
    {"ß"_cp, "ß"_cpn, "\xE1", "sharp s"},
    {"«»"_cp, "«»"_cpn, "\xAE\xAF", "guillemets of data-file tokens"},
    {"╬"_cp, "╬"_cpn, "\xCE", "markup escape"},
    {"¥"_cp, "¥"_cpn, "\xBE", "epsilon of the print font"},
    {"└"_cp, "└"_cpn, "\xC0", "gamma of the print font"},
    {"ú"_cp, "ú"_cpn, "\xA3", "Delta of the print font"},
    {"ë"_cp, "ë"_cpn, "\x89", "per mille of the print font"},
    {"î"_cp, "î"_cpn, "\x8C", "diameter of the print font"},
    {"ê"_cp, "ê"_cpn, "\x88", "arrow of the print font"},
    {"¾"_cp, "¾"_cpn, "\xF3", "less or equal of the print font"},
    {"‗"_cp, "‗"_cpn, "\xF2", "greater or equal of the print font"},
    {"¸"_cp, "¸"_cpn, "\xF7", "approximately equal of the print font"},
    {"²"_cp, "²"_cpn, "\xFD", "square"},
    {"·"_cp, "·"_cpn, "\xFA", "cube of the print font"},
    {"°"_cp, "°"_cpn, "\xF8", "degree"},
    {"±"_cp, "±"_cpn, "\xF1", "plus-minus"},
    {"║╗╝┴┼ã╦░▓©Í┌Óý"_cp, "║╗╝┴┼ã╦░▓©Í┌Óý"_cpn,
     "\xBA\xBB\xBC\xC1\xC5\xC6\xCB\xB0\xB2\xB8\xD6\xDA\xE0\xEC", "Greek letters and infinity"},
    {"Größe"_cp, "Größe"_cpn, "Gr\x94\xE1" "e", "a word"},
    {"\xCE" "b"_cp, "\xCE" "b"_cpn, "\xCE" "b", "raw font byte passes through"},
    {"x\xCE{C 1 230 0 0}"_cp, "x\xCE{C 1 230 0 0}"_cpn, "x\xCE{C 1 230 0 0}", "raw escape before a brace"},
    {"\n#SHOWPARA\n"_cp, "\n#SHOWPARA\n"_cpn, "\n#SHOWPARA\n", "ASCII unchanged"},
    {""_cp, ""_cpn, "", "empty"},
};

TEST(Cp850Literal, EverySignMapsToItsByte) {
    for (const Case &c : kCases) {
        EXPECT_EQ(std::string(c.converted, c.length), std::string(c.expected)) << c.what;
        EXPECT_EQ(std::strlen(c.converted), c.length) << c.what;
    }
}

TEST(Cp850Literal, SameLiteralSharesItsStorage) {
    EXPECT_EQ(static_cast<const void *>("Lesefehler"_cp), static_cast<const void *>("Lesefehler"_cp));
}

}  // namespace
