// German number words: a table of integers against their words (the teens, compounds with "ein"
// and "eins", millions and milliards, the limit), the parts of a word, and the count words.
#include <gtest/gtest.h>

#include "itools/number_words.h"
#include "zqhost/cp850.h"

namespace {

TEST(NumberWord, GermanWordsOfATableOfIntegers) {
    struct Case {
        unsigned n;
        const char *word;
    };
    const Case cases[] = {
        {0, "Null"},
        {1, "Eins"},
        {12, "Zwölf"_cp},
        {16, "Sechzehn"},
        {17, "Siebzehn"},
        {21, "Einundzwanzig"},
        {30, "Dreissig"},
        {100, "Einhundert"},
        {101, "Einhunderteins"},
        {116, "Einhundertsechzehn"},
        {1000, "Eintausend"},
        {1001, "Eintausendeins"},
        {16000, "Sechzehntausend"},
        {101000, "Einhunderteintausend"},
        {1000001, "Einemillioneins"},
        {2000000, "Zweimillionen"},
        {21000000, "Einundzwanzigmillionen"},
        {1234567, "Einemillionzweihundertvierunddreissigtausendfünfhundertsiebenundsechzig"_cp},
        {1000000000, "Einemilliarde"},
        {2000000001, "Zweimilliardeneins"},
        {4294967285u,
         "Viermilliardenzweihundertvierundneunzigmillionenneunhundertsiebenundsechzigtausendzweihundertfünfundachtzig"_cp},
        {4294967286u, "Zahl zu gross"},
        {4294967295u, "Zahl zu gross"},
    };
    for (const Case &c : cases) EXPECT_STREQ(Number_Word(c.n), c.word) << c.n;
    EXPECT_STREQ(Number_Word_Lower(16), "sechzehn");
    EXPECT_STREQ(Number_Word_Lower(0), "");
}

TEST(NumberWord, PartsOfTheWord) {
    EXPECT_STREQ(Number_Word_Small(1, 1), "eins");
    EXPECT_STREQ(Number_Word_Small(1, 0), "ein");
    EXPECT_STREQ(Number_Word_Small(0, 1), "-Fehler-");
    EXPECT_STREQ(Number_Word_Small(20, 0), "-Fehler-");
    EXPECT_STREQ(Tens_Word(45), "vierzig");
    EXPECT_STREQ(Tens_Word(19), "-Fehler-");
    EXPECT_STREQ(Tens_Word(100), "-Fehler-");
    EXPECT_STREQ(Number_Word_Below_100(71, 1), "einundsiebzig");
    EXPECT_STREQ(Number_Word_Below_1000(601, 0), "sechshundertein");
    EXPECT_STREQ(Number_Word_Below_1000(601, 1), "sechshunderteins");
    EXPECT_STREQ(Number_Word_Below_Million(17017), "siebzehntausendsiebzehn");
    EXPECT_STREQ(Number_Word_Below_Billion(1000000), "einemillion");
}

TEST(CountWord, WordsBelowTenDigitsOtherwise) {
    struct Case {
        int n;
        const char *word;
    };
    const Case cases[] = {{0, "keiner"}, {1, "einer"}, {2, "zwei"}, {5, "fünf"_cp}, {9, "neun"},
                          {10, "10"},    {12, "12"},   {-1, "-1"},  {-2147483647 - 1, "-2147483648"}};
    for (const Case &c : cases) EXPECT_STREQ(Count_Word(c.n), c.word) << c.n;
}

}  // namespace
