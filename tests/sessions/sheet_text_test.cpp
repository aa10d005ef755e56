// Names and remarks as a person writes them: each case is a sequence of input as a person gives it
// (no rest, no extra move, no Ctrl-A), played by zq-session on a fresh copy of the examples. Signs
// the program's character set lacks become their plain form or are refused with a note, typed or
// imported from a text file in UTF-8 or code page 850; nothing is lost without a word. The
// remark's "bestätigen" takes the remark at the first click, and register 3 names the chosen
// bars' axis distance as the print list does.
#include <string>

#include <gtest/gtest.h>

#include "session_run.h"

namespace {

struct TextCase {
    const char *name;
    const char *script;          // after "screen 1280x1024"
    bool imports = false;        // the text files of fixtures/import_names and the import tool
};

// The name of load row 1 on register 2.
#define NAME_ROW_1 "click-element register=2\nclick-text \"1:\" 316 -4\n"
const TextCase kCases[] = {
    // Dashes, typographic quotes and the ellipsis typed become the plain signs: saved, not lost.
    {"TypedDashAndQuotesBecomePlain",
     NAME_ROW_1 "type \"max V – „Größtwert“ …\"\nkey Enter\n" ENDE_SAVE
                "expect-file UZ04_01.INP contains \"max~V~-~\\\"Größtwert\\\"~...~\"\nexpect-exit 1\n"},
    // A sign without any form is refused with a note that names it; the rest of the name stays.
    {"TypedSignWithoutFormIsRefusedWithANote",
     NAME_ROW_1 "type \"Schneelast ☃\"\nexpect-sheet \"Zeichen abgelehnt\"\nscreenshot refused-sign\nkey Enter\n"
                "expect-box \"U+2603\"\nkey Enter\n" ENDE_SAVE
                "expect-file UZ04_01.INP contains \"Schneelast~~\"\nexpect-exit 1\n"},
    // A file written on Linux: its names are read as UTF-8; the sign without a form is named in a
    // note with its line, the rest of that name is kept.
    {"ImportedUtf8Names",
     IMPORT("namen_utf8.txt") "answer ok\nexpect-box \"U+2603\"\nexpect-box \"Zeile 4\"\nscreenshot imported-utf8\n"
         ENDE_SAVE "expect-file UZ04_01.INP contains \"max~V~-~\\\"Größtwert\\\"~\"\n"
                   "expect-file UZ04_01.INP contains \"Schnee~~Last~\"\nexpect-exit 1\n",
     true},
    // A NUL byte in a name (a damaged file): left out and named in the note with its line, the
    // signs after it kept.
    {"ImportedNameWithNul",
     IMPORT("namen_nul.txt") "answer ok\nexpect-box \"U+0000\"\nexpect-box \"Zeile 3\"\n" ENDE_SAVE
                             "expect-file UZ04_01.INP contains \"LkX~A~\"\nexpect-exit 1\n",
     true},
    // An older file in code page 850 keeps its bytes; the note says how it was read.
    {"ImportedCp850Names",
     IMPORT("namen_cp850.txt") "answer ok\nexpect-box \"als Codepage 850 (DOS) gelesen\"\nexpect-text \"Größtwert Ä\"\n" ENDE_SAVE
                               "expect-file UZ04_01.INP contains \"Größtwert~Ä~\"\nexpect-exit 1\n",
     true},
    // The remark typed in the comment dialog of the print options is taken by the first click on
    // "bestätigen", straight from the editor.
    {"RemarkConfirmedAtTheFirstClick",
     "click W-210 27\nexpect-sheet \"Ausdrucksteuerung\"\nclick-text \"Vorbemerkungen\" 10 -4\n"
     "expect-sheet \"Vorbemerkungen\"\nclick 545 646\ntype \"Auflager B auf Konsole\"\nclick 912 379\n"
     "expect-sheet \"Ausdrucksteuerung\"\nclick-element ok\n" ENDE_SAVE
     "expect-file UZ04_01.INP contains \"Auflager~B~auf~Konsole\"\nexpect-exit 1\n"},
    // Register 3 shows what the chosen bars give as the provided axis distance, as the list does.
    {"AxisDistanceOfTheChosenBarsIsProvided",
     "click-element register=3\nexpect-text \"Achsabstand\"\nexpect-no-text \"erf. Achsabstand\"\n"
     "screenshot axis-distance\n" ENDE_DISCARD},
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

class SheetText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SheetText, AsAPersonWritesIt) {
    const TextCase &c = GetParam();
    const auto [status, log] = zqtest::Run_Input_Case(
        zq_test::Own_Temp_Dir(std::string("sheet-text-") + c.name), "UZ04", c.script,
        c.imports ? ZQ_IMPORT_NAMES : "", c.imports ? ZQ_IMPORT_EXEC : "");
    EXPECT_EQ(status, 0) << log;
}

INSTANTIATE_TEST_SUITE_P(Sequences, SheetText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TextCase> &i) { return std::string(i.param.name); });

}  // namespace
