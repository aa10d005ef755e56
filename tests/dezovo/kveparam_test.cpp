// Parameter objects: value blocks and header lines in their text form and back, text blocks, the
// hardened readers (long strings, counts and lengths from the file, files that end early), and the
// value-array operations with failed memory.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "dezovo/kveparam.h"
#include "itools/tracked_alloc.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"

namespace {

using zq_test::Input;
using zq_test::Output;

const std::string kOpen = "\xAE", kClose = "\xAF";
std::string Q(const std::string &text) { return kOpen + text + kClose; }

// Record with the given ints, doubles and strings.
KveParamValues Make(std::initializer_list<int> ints, std::initializer_list<double> doubles,
                    std::initializer_list<const char *> strings) {
    KveParamValues v;
    EXPECT_EQ(Resize_KveParam_Values(&v, static_cast<int>(ints.size()), static_cast<int>(doubles.size()),
                                     static_cast<int>(strings.size())),
              1);
    int i = 0;
    for (int x : ints) v.ints[i++] = x;
    i = 0;
    for (double x : doubles) v.doubles[i++] = x;
    i = 0;
    for (const char *s : strings) v.strings[i++] = s != nullptr ? strdup(s) : nullptr;
    return v;
}

std::string Written(const KveParamValues &v) {
    Output out;
    EXPECT_EQ(Write_KveParam_Values(out.get(), &v), 1);
    return out.text();
}

void ExpectEqualValues(const KveParamValues &a, const KveParamValues &b) {
    ASSERT_EQ(a.n_int, b.n_int);
    ASSERT_EQ(a.n_double, b.n_double);
    ASSERT_EQ(a.n_string, b.n_string);
    for (int i = 0; i < a.n_int; ++i) EXPECT_EQ(a.ints[i], b.ints[i]);
    for (int i = 0; i < a.n_double; ++i) EXPECT_EQ(a.doubles[i], b.doubles[i]);
    for (int i = 0; i < a.n_string; ++i) EXPECT_STREQ(Get_KveParam_String(&a, i), Get_KveParam_String(&b, i));
}

TEST(ValueBlock, WritesCountsIntsAndStringsAndReadsBack) {
    KveParamValues v = Make({5, -3}, {}, {"Träger"_cp});
    const std::string text = Written(v);
    EXPECT_EQ(text, "2 0 1\n 5 -3\n" + Q("Tr\x84ger") + "\n");
    Input in(text);
    KveParamValues back;
    ASSERT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &back, 1), 1);
    ExpectEqualValues(back, v);
    Free_KveParam_Values(&v);
    Free_KveParam_Values(&back);
}

TEST(ValueBlock, DoublesCarrySevenSignificantDigits) {
    KveParamValues v = Make({}, {0.1, -2.5, 1234.5678, 0.0, 1e-300}, {});
    EXPECT_EQ(Written(v), "0 5 0\n 1.000000e-01 -2.500000e+00 1.234568e+03 0.000000e+00 1.000000e-300\n");
    Free_KveParam_Values(&v);
    KveParamValues empty;
    EXPECT_EQ(Written(empty), "0 0 0\n");
}

TEST(ValueBlock, NegativeGivenCountMeansNoCountInTheStream) {
    Input in("2 1\n 5 6\n" + Q("Gurt") + "\n");
    KveParamValues v;
    ASSERT_EQ(Read_KveParam_Values(in.get(), 0, -1, 0, &v, 1), 1);
    EXPECT_EQ(v.n_int, 2);
    EXPECT_EQ(v.n_double, 0);
    EXPECT_EQ(Get_KveParam_Int(&v, 1), 6);
    EXPECT_STREQ(Get_KveParam_String(&v, 0), "Gurt");
    Free_KveParam_Values(&v);
}

TEST(ValueBlock, GivenSizesKeepTheFirstValuesAndConsumeTheRest) {
    Input in("0 3 0\n 1.0 2.0 3.0\n" + Q("next"));
    KveParamValues v;
    ASSERT_EQ(Read_KveParam_Values(in.get(), 0, 2, 0, &v, 0), 1);
    ASSERT_EQ(v.n_double, 2);
    EXPECT_EQ(v.doubles[0], 1.0);
    EXPECT_EQ(v.doubles[1], 2.0);
    EXPECT_EQ(in.rest(), "\n" + Q("next"));
    Free_KveParam_Values(&v);

    // More room than values: the rest of the record stays 0.
    Input few("1 0 0\n 7\n");
    ASSERT_EQ(Read_KveParam_Values(few.get(), 3, 0, 0, &v, 0), 1);
    ASSERT_EQ(v.n_int, 3);
    EXPECT_EQ(v.ints[0], 7);
    EXPECT_EQ(v.ints[2], 0);
    Free_KveParam_Values(&v);
}

TEST(ValueBlock, LongStringIsCutWithoutCorruptingTheNext) {
    const std::string text(150, 'a');
    KveParamValues v = Make({}, {}, {text.c_str(), "Träger"_cp, "Gurt"});
    Input in(Written(v));
    KveParamValues back;
    ASSERT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &back, 1), 1);
    ASSERT_EQ(back.n_string, 3);
    EXPECT_EQ(std::string(back.strings[0]), text.substr(0, KVE_STRING_CHARS));
    EXPECT_STREQ(back.strings[1], "Träger"_cp);
    EXPECT_STREQ(back.strings[2], "Gurt");
    Free_KveParam_Values(&v);
    Free_KveParam_Values(&back);
}

TEST(ValueBlock, CountsFromTheFileNeverOutrunTheValuesInIt) {
    // Counts no file of this size could hold: the reader fails at the first missing value instead
    // of taking memory for two thousand million of them.
    const char *const texts[] = {
        "2000000000 0 0\n 1 2\n",
        "0 2000000000 0\n 1.5\n",
        "0 0 2000000000\n\xAE" "a\xAF\n",
    };
    for (const char *text : texts) {
        Input in(text);
        KveParamValues v;
        EXPECT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &v, 1), 0) << text;
        EXPECT_LE(v.n_int + v.n_double + v.n_string, 2048) << "grew with the values read";
        Free_KveParam_Values(&v);
    }
}

TEST(ValueBlock, FileEndingInsideTheBlockFails) {
    const std::string whole = "2 1 2\n 5 -3\n 2.500000e+00\n" + Q("a") + "\n" + Q("Tr\x84ger") + "\n";
    // Every cut before the end, at line ends and inside lines.
    for (std::size_t cut = 0; cut < whole.size() - 1; ++cut) {
        Input in(whole.substr(0, cut));
        KveParamValues v;
        EXPECT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &v, 1), 0) << "cut after " << cut << " bytes";
        Free_KveParam_Values(&v);
    }
    Input in(whole);
    KveParamValues v;
    EXPECT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &v, 1), 1);
    Free_KveParam_Values(&v);
}

TEST(ValueBlock, MalformedButCompleteBlocks) {
    KveParamValues v;
    {
        // A count that is no number counts as 0.
        Input in("x\n");
        EXPECT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &v, 1), 1);
        EXPECT_EQ(v.n_int + v.n_double + v.n_string, 0);
    }
    {
        // A string without « reads as empty; the line that stands there stays for the caller.
        Input in("0 0 1\n#KXP_OBJECT_EOD\n");
        EXPECT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &v, 1), 1);
        EXPECT_STREQ(Get_KveParam_String(&v, 0), "");
        EXPECT_EQ(in.rest(), "#KXP_OBJECT_EOD\n");
    }
    {
        // An int that is no number fails.
        Input in("2 0 0\n 1 x\n");
        EXPECT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &v, 1), 0);
    }
    {
        // "\r\n" line ends read alike.
        Input in("1 1 1\r\n 4\r\n 5.000000e-01\r\n\xAE" "b\xAF\r\n");
        EXPECT_EQ(Read_KveParam_Values(in.get(), 0, 0, 0, &v, 1), 1);
        EXPECT_EQ(Get_KveParam_Int(&v, 0), 4);
        EXPECT_EQ(Get_KveParam_Double(&v, 0), 0.5);
        EXPECT_STREQ(Get_KveParam_String(&v, 0), "b");
    }
    Free_KveParam_Values(&v);
}

TEST(ValueBlock, ReadingAgainReleasesWhatTheRecordHeld) {
    // Under the leak checker: the first record's arrays and strings must not be lost.
    KveParamValues v;
    Input first("1 1 1\n 1\n 1.0\n" + Q("eins") + "\n");
    ASSERT_EQ(Read_KveParam_Values(first.get(), 0, 0, 0, &v, 1), 1);
    Input second("0 0 1\n" + Q("zwei") + "\n");
    ASSERT_EQ(Read_KveParam_Values(second.get(), 0, 0, 0, &v, 1), 1);
    EXPECT_EQ(v.n_int, 0);
    EXPECT_STREQ(Get_KveParam_String(&v, 0), "zwei");
    Free_KveParam_Values(&v);
}

TEST(Header, LineWithAndWithoutComment) {
    KveParam h;
    ASSERT_EQ(Set_KveParam_Header(0x20, 7, 12, "Bauteil 1", &h), 1);
    Output plain;
    ASSERT_EQ(Write_KveParam_Header(plain.get(), &h), 1);
    EXPECT_EQ(plain.text(), "0x20 7 " + Q("Bauteil 1") + " 12 0\n");

    Set_KveParam_Text(strdup("Zeile 1\nZeile 2"), &h);
    Output with;
    ASSERT_EQ(Write_KveParam_Header(with.get(), &h), 1);
    const std::string text = with.text();
    EXPECT_EQ(text, "0x20 7 " + Q("Bauteil 1") + " 12 1\nTXB15\n" + Q("Zeile 1\x01Zeile 2") + "\n#EOC\n");

    KveParam back;
    Set_KveParam_Header(1, 1, 1, "alt", &back);   // replaced by the read, not leaked
    Input in(text + "next");
    ASSERT_EQ(Read_KveParam_Header(in.get(), &back), 1);
    EXPECT_EQ(back.type, 0x20);
    EXPECT_EQ(back.number, 7);
    EXPECT_EQ(back.id, 12);
    EXPECT_STREQ(back.name, "Bauteil 1");
    EXPECT_STREQ(back.comment, "Zeile 1\nZeile 2");
    EXPECT_EQ(in.rest(), "next");
    Free_KveParam_Header(&h);
    Free_KveParam_Header(&back);
}

TEST(Header, LongNameIsCutAndTheLineStillReads) {
    const std::string name(250, 'n');
    Input in("0x3 1 " + Q(name) + " 9 0\n");
    KveParam h;
    ASSERT_EQ(Read_KveParam_Header(in.get(), &h), 1);
    EXPECT_EQ(std::string(h.name), name.substr(0, KVE_NAME_CHARS));
    EXPECT_EQ(h.id, 9);
    Free_KveParam_Header(&h);
}

TEST(Header, CutOrMalformedHeaders) {
    struct Case {
        const char *text;
        int result;
    };
    const Case cases[] = {
        {"", 0},
        {"0x20", 0},
        {"0x20 7 \xAE" "Bau", 0},                          // the file ends inside the name
        {"0x20 7 \xAE" "B\xAF 12 1\n", 0},                 // comment announced, nothing follows
        {"0x20 7 \xAE" "B\xAF 12 1\nTXB3\n\xAE" "abc\xAF\n", 0},   // its end line is missing
        {"0x20 7 \xAE" "B\xAF 12 1\nTXB0\n#EOC\n", 1},     // an empty comment
        {"0x20 7 \xAE" "B\xAF\n", 1},                      // ID and flag missing: both 0
    };
    for (const Case &c : cases) {
        Input in(c.text);
        KveParam h;
        EXPECT_EQ(Read_KveParam_Header(in.get(), &h), c.result) << c.text;
        Free_KveParam_Header(&h);
    }
}

TEST(TextBlock, ChunksOfAHundredBytes) {
    std::string text;
    for (int i = 0; i < 250; ++i) text.push_back(static_cast<char>('A' + i % 26));
    Output out;
    ASSERT_EQ(Write_Text_Block(out.get(), text.c_str()), 1);
    EXPECT_EQ(out.text(), "TXB250\n" + Q(text.substr(0, 100)) + "\n" + Q(text.substr(100, 100)) + "\n" +
                              Q(text.substr(200)) + "\n");
    Input in(out.text());
    char *back = Read_Text_Block(in.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back), text);
    Free_Text(back);

    Output none;
    Write_Text_Block(none.get(), nullptr);
    EXPECT_EQ(none.text(), "TXB0\n");
    Input in_none(none.text());
    EXPECT_EQ(Read_Text_Block(in_none.get()), nullptr);
}

TEST(TextBlock, DeclaredLengthOnlyBoundsTheText) {
    {
        // A length no file of this size holds: what the chunks give, no huge block.
        Input in("TXB2000000000\n" + Q("abc") + "\n");
        char *text = Read_Text_Block(in.get());
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "abc");
        Free_Text(text);
    }
    {
        // Chunks beyond the length are not stored; a missing chunk leaves the next line whole.
        Input in("TXB4\n" + Q("abc") + "\n" + Q("def") + "\n");
        char *text = Read_Text_Block(in.get());
        EXPECT_STREQ(text, "abcd");
        Free_Text(text);
        Input short_block("TXB10\n" + Q("abc") + "\n#EOC\n");
        text = Read_Text_Block(short_block.get());
        EXPECT_STREQ(text, "abc");
        EXPECT_EQ(short_block.rest(), "#EOC\n");
        Free_Text(text);
    }
    {
        Input in("#EOC\n");   // no block at all: the line is left for the caller
        EXPECT_EQ(Read_Text_Block(in.get()), nullptr);
        EXPECT_EQ(in.rest(), "#EOC\n");
    }
}

TEST(ValueArrays, FailedResizeKeepsCountsMatchingArrays) {
    KveParamValues v;
    Tracked_Fail_After(1, 1);   // ints get their block, doubles do not
    EXPECT_EQ(Resize_KveParam_Values(&v, 3, 4, 2), 0);
    Tracked_Fail_Reset();
    EXPECT_EQ(v.n_int, 3);
    EXPECT_NE(v.ints, nullptr);
    EXPECT_EQ(v.n_double, 0);
    EXPECT_EQ(v.doubles, nullptr);
    EXPECT_EQ(v.n_string, 0);
    Free_KveParam_Values(&v);

    // Strings beyond the new count are released before the block is cut; should the cut fail,
    // the old block and count stay, with those entries null.
    v = Make({}, {}, {"a", "b", "c"});
    Tracked_Fail_After(0, 1);
    EXPECT_EQ(Resize_KveParam_Values(&v, 0, 0, 1), 0);
    Tracked_Fail_Reset();
    ASSERT_EQ(v.n_string, 3);
    EXPECT_STREQ(v.strings[0], "a");
    EXPECT_EQ(v.strings[1], nullptr);
    EXPECT_EQ(v.strings[2], nullptr);
    Free_KveParam_Values(&v);
}

TEST(ValueArrays, PutWithSourceAndTargetPositions) {
    KveParamValues v = Make({}, {}, {"x", "y", "z"});
    const int ints[] = {7, 8, 9};
    const int int_from[] = {2, 0, -1};
    const int int_to[] = {4, 1, 0};
    const char *const strings[] = {"a", "b"};
    const int string_from[] = {1, -1};
    const int string_to[] = {0, 2};
    ASSERT_EQ(Put_KveParam_Values(&v, ints, int_from, 3, int_to, nullptr, nullptr, 0, nullptr, strings,
                                  string_from, 2, string_to),
              1);
    ASSERT_EQ(v.n_int, 5);
    const int want[] = {0, 7, 0, 0, 9};   // the entry with a negative source is skipped
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v.ints[i], want[i]) << i;
    ASSERT_EQ(v.n_string, 3);
    EXPECT_STREQ(v.strings[0], "b");
    EXPECT_STREQ(v.strings[1], "y");
    EXPECT_EQ(v.strings[2], nullptr);   // negative source: the target string is cleared

    // Without index arrays the count grows to the given count, never shrinks.
    const double doubles[] = {1.5, 2.5};
    ASSERT_EQ(Put_KveParam_Values(&v, nullptr, nullptr, 0, nullptr, doubles, nullptr, 2, nullptr, nullptr,
                                  nullptr, 0, nullptr),
              1);
    EXPECT_EQ(v.n_double, 2);
    EXPECT_EQ(v.n_int, 5);
    EXPECT_EQ(Get_KveParam_Double(&v, 1), 2.5);
    Free_KveParam_Values(&v);
}

TEST(ValueArrays, CopyAnyAndGetters) {
    KveParamValues source = Make({0, 4}, {0.0}, {nullptr, "Gurt"});
    KveParamValues target = Make({1}, {}, {"alt", "alt", "alt"});
    ASSERT_EQ(Copy_KveParam_Values(&target, &source), 1);
    ExpectEqualValues(target, source);
    EXPECT_EQ(target.strings[0], nullptr);
    EXPECT_NE(target.strings[1], source.strings[1]) << "strings are copied";
    ASSERT_EQ(Copy_KveParam_Values(&target, &target), 1) << "copy onto itself keeps the strings";
    EXPECT_STREQ(target.strings[1], "Gurt");
    EXPECT_EQ(KveParam_Values_Any(&target), 1);

    // Getters: 0 and the empty text outside the arrays, null for an unset string inside.
    EXPECT_EQ(Get_KveParam_Int(&target, 2), 0);
    EXPECT_EQ(Get_KveParam_Int(&target, -1), 0);
    EXPECT_STREQ(Get_KveParam_String(&target, 5), "");
    EXPECT_EQ(Get_KveParam_String(&target, 0), nullptr);
    EXPECT_STREQ(Get_KveParam_String(nullptr, 0), "");

    int ints[4];
    const int int_defaults[4] = {-1, -2, -3, -4};
    double doubles[2];
    const char *strings[3];
    EXPECT_EQ(Get_KveParam_Values(&target, ints, int_defaults, 4, doubles, nullptr, 2, strings, nullptr, 3), 1);
    EXPECT_EQ(ints[1], 4);
    EXPECT_EQ(ints[2], -3);
    EXPECT_EQ(doubles[1], 0.0);
    EXPECT_EQ(strings[1], target.strings[1]) << "pointers, not copies";
    EXPECT_STREQ(strings[2], "");

    Zero_KveParam_Values(&target);
    EXPECT_EQ(target.n_string, 2);
    EXPECT_EQ(KveParam_Values_Any(&target), 0);
    ASSERT_EQ(Copy_KveParam_Values(&target, nullptr), 1);
    EXPECT_EQ(target.n_int + target.n_double + target.n_string, 0);
    Free_KveParam_Values(&source);
    Free_KveParam_Values(&target);
}

TEST(SmallTexts, DupStringAndSizes) {
    struct Case {
        const char *text;
        int n;
        const char *want;   // null: no block
    };
    const Case cases[] = {
        {"Gurt", 2, "Gu"}, {"Gurt", 10, "Gurt"}, {nullptr, 3, "\n"}, {nullptr, 0, ""}, {"Gurt", -1, nullptr},
    };
    for (const Case &c : cases) {
        char *copy = Dup_String_N(c.text, c.n);
        if (c.want == nullptr) {
            EXPECT_EQ(copy, nullptr);
        } else {
            ASSERT_NE(copy, nullptr);
            EXPECT_STREQ(copy, c.want);
            for (int i = static_cast<int>(std::strlen(copy)); i <= c.n; ++i) EXPECT_EQ(copy[i], '\0');
        }
        EXPECT_EQ(Free_Text(copy), nullptr);
    }
    EXPECT_EQ(Text_Size("abc"), 4);
    EXPECT_EQ(Text_Size(nullptr), 0);
}

}  // namespace
