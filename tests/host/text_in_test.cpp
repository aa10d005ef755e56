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

TEST(TextIn, TypedTextAsKeyCodes) {
    const std::vector<int> keys = zqhost::Key_Codes_Of_Text("a–☃€");
    EXPECT_EQ(keys, (std::vector<int>{'a', '-', KEY_REFUSED_SIGN + 0x2603, 'E', 'U', 'R'}));
    const std::string note = zqhost::Refused_Sign_Note(KEY_REFUSED_SIGN + 0x2603);
    EXPECT_NE(note.find("U+2603"), std::string::npos) << note;
}

}  // namespace
