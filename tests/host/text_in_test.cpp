// Text from outside as the program's bytes: a sign lands on the byte the font shows it with, else
// on its plain form, else it is refused and named; a text of unknown encoding is UTF-8 only when
// it is valid UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zqhost/text_in.h"

namespace {

using zqhost::KEY_REFUSED_SIGN;

struct SignCase {
    const char *what;
    const char *utf8;
    const char *expected;      // code page 850 bytes, written as escapes
    std::u32string refused;
};

const SignCase kSigns[] = {
    {"umlauts and sharp s keep their bytes", "Größtwert Ä", "Gr\x94\xE1twert \x8E", {}},
    {"dashes, typographic quotes, ellipsis", "max V – „a“ ‚b‘ — …", "max V - \"a\" 'b' - ...", {}},
    {"Greek and technical signs on the font's bytes", "α ≥ ⌀ ε", "\xBA \xF2 \x8C \xBE", {}},
    // The font draws other signs on the code page bytes of ê, ú and Ó: their plain letters.
    {"letters whose byte the font uses otherwise", "ê ú Ó", "e u O", {}},
    {"letters code page 850 lacks", "Łódź Œuvre", "L\xA2" "dz OEuvre", {}},
    {"the euro sign", "5 €", "5 EUR", {}},
    {"a byte-order mark is no sign", "\xEF\xBB\xBFName", "Name", {}},
    {"a sign without a form is refused", "Schnee ☃ Last 😀", "Schnee  Last ", {0x2603, 0x1F600}},
};

TEST(TextIn, SignsOfUtf8Text) {
    for (const SignCase &c : kSigns) {
        SCOPED_TRACE(c.what);
        std::u32string refused;
        EXPECT_EQ(zqhost::Cp850_From_Utf8(c.utf8, &refused), c.expected);
        EXPECT_EQ(refused, c.refused);
    }
    // Without a list to name them, refused signs stay visible as "?".
    EXPECT_EQ(zqhost::Cp850_From_Utf8("a☃b", nullptr), "a?b");
}

TEST(TextIn, UnknownEncodingIsUtf8OnlyWhenValid) {
    std::u32string refused;
    EXPECT_EQ(zqhost::Cp850_From_Outside("Größtwert", &refused), "Gr\x94\xE1twert");
    // Code page 850 bytes are no UTF-8 and stand as they are, even where a pair of them would
    // form a UTF-8 sequence ("╔ü" is 0xC9 0x81, the UTF-8 form of U+0241).
    const std::string cp850 = "Gr\x94\xE1twert \xC9\x81";
    EXPECT_EQ(zqhost::Cp850_From_Outside(cp850, &refused), cp850);
    EXPECT_TRUE(refused.empty());
    for (const char *bad : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x80", "\xF4\x90\x80\x80", "ab\xFF"})
        EXPECT_FALSE(zqhost::Valid_Utf8(bad)) << bad;
    EXPECT_TRUE(zqhost::Valid_Utf8("plain ASCII"));
}

// A text that is no UTF-8 is read in the code page whose reading gives German letters, else the
// fewer signs no name holds, else code page 850.
TEST(TextIn, TheCodingOfATextNobodyNames) {
    using zqhost::TextCoding;
    struct Case {
        const char *what;
        std::string bytes;
        TextCoding coding;
        std::string cp850;  // the text as the program's bytes
    } cases[] = {
        {"UTF-8", "Schnee Überlast", TextCoding::Utf8, "Schnee \x9A" "berlast"},
        {"plain ASCII", "Wind Boe", TextCoding::Utf8, "Wind Boe"},
        // a spreadsheet's plain CSV: Ü, ö, ß of Windows-1252 read as code page 850 are a block,
        // a division sign and a half block
        {"Windows-1252: Ü", "Schnee \xDC" "berlast", TextCoding::Windows1252, "Schnee \x9A" "berlast"},
        {"Windows-1252: ö", "Wind B\xF6" "e", TextCoding::Windows1252, "Wind B\x94" "e"},
        {"Windows-1252: ß and ö", "Au\xDF" "ergew\xF6hnlich Anprall", TextCoding::Windows1252, "Au\xE1" "ergew\x94hnlich Anprall"},
        {"Windows-1252: ä beside its reading õ", "St\xE4" "be", TextCoding::Windows1252, "St\x84" "be"},
        {"code page 850: ö, ß, Ä", "Gr\x94\xE1twert \x8E", TextCoding::Cp850, "Gr\x94\xE1twert \x8E"},
        {"code page 850: Ü, which Windows-1252 reads as š", "\x9A" "berbau", TextCoding::Cp850, "\x9A" "berbau"},
        // no German letter: the signs that do not fit a name decide
        {"Windows-1252: ± and ° (shades in code page 850)", "Temperatur \xB1" "20 \xB0" "C", TextCoding::Windows1252,
         "Temperatur \xF1" "20 \xF8" "C"},
        {"code page 850: ± and ° (ñ and ø in Windows-1252)", "Temperatur \xF1" "20 \xF8" "C", TextCoding::Cp850,
         "Temperatur \xF1" "20 \xF8" "C"},
        {"Windows-1252: é (a capital after a small letter in code page 850)", "Caf\xE9", TextCoding::Windows1252, "Caf\x82"},
        {"even: code page 850", "\xE9", TextCoding::Cp850, "\xE9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zqhost::Coding_Of_Text(c.bytes), c.coding);
        std::u32string refused;
        EXPECT_EQ(zqhost::Cp850_From_Coding(c.bytes, c.coding, &refused), c.cp850);
        EXPECT_TRUE(refused.empty());
    }
    // Windows-1252's own signs: dashes and quotes in their plain forms, the euro sign as EUR, a
    // byte the code page leaves free refused and named.
    std::u32string refused;
    EXPECT_EQ(zqhost::Cp850_From_Windows1252("\x84" "a\x93 \x96 5 \x80\x81", &refused), "\"a\" - 5 EUR");
    EXPECT_EQ(refused, std::u32string{0x81});
}

// The program's bytes as UTF-8 (a typed path to the file system): each as the font shows it.
TEST(TextIn, TheProgramsTextAsUtf8) {
    EXPECT_EQ(zqhost::Utf8_From_Cp850("/home/b\x81ro/B\x81rohaus/Schnittgr\x94\xE1" "en \x8E.csv"),
              "/home/büro/Bürohaus/Schnittgrößen Ä.csv");
    EXPECT_EQ(zqhost::Utf8_From_Cp850("\xBE \x8C \xCE"), "ε ⌀ ");  // the markup escape is never shown
    const std::string cp850 = "Gr\x94\xE1" "e \xF1" "20\xF8";
    EXPECT_EQ(zqhost::Cp850_From_Utf8(zqhost::Utf8_From_Cp850(cp850), nullptr), cp850);
}

// What the program writes to its terminal: its own bytes as UTF-8, a path of the file system
// (the system's UTF-8) beside them as it stands.
TEST(TextIn, TerminalTextAsUtf8) {
    struct Case {
        const char *what;
        std::string text, utf8;
    } cases[] = {
        {"a set name", "Nationaler Anhang \"\x99sterreich\" nicht verwendbar\n", "Nationaler Anhang \"Österreich\" nicht verwendbar\n"},
        {"a path of the system beside a name of the program",
         "Datei /home/b\xC3\xBCro/NADS/3.NAD (\x99sterreich) fehlt", "Datei /home/büro/NADS/3.NAD (Österreich) fehlt"},
        {"a letter at the end of a line", "gro\xE1\n", "groß\n"},
        {"a lead byte of UTF-8 not followed by its sequence", "\xE1" "e \x84", "ße ä"},
        {"the markup escape", "f\xCE\\cd\xCEr", "f\\cdr"},
        {"plain text", "Position UZ04: keine Druckliste\n", "Position UZ04: keine Druckliste\n"},
    };
    for (const Case &c : cases) EXPECT_EQ(zqhost::Utf8_For_Terminal(c.text), c.utf8) << c.what;
    // Into a buffer of a few bytes: no sign is cut between two pieces.
    const std::string text = "a\xE1\xC3\xBC\x84";  // a, ß of the program, ü of a path, ä of the program
    std::vector<std::string> pieces;
    char out[3];
    for (size_t pos = 0; pos < text.size();) pieces.emplace_back(out, zqhost::Utf8_For_Terminal_Into(text, &pos, out, 2));
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "ß", "ü", "ä"}));
}

TEST(TextIn, TypedTextAsKeyCodes) {
    const std::vector<int> keys = zqhost::Key_Codes_Of_Text("a–☃€");
    EXPECT_EQ(keys, (std::vector<int>{'a', '-', KEY_REFUSED_SIGN + 0x2603, 'E', 'U', 'R'}));
    const std::string note = zqhost::Refused_Sign_Note(KEY_REFUSED_SIGN + 0x2603);
    EXPECT_NE(note.find("U+2603"), std::string::npos) << note;
}

}  // namespace
