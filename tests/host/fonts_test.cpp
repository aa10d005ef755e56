// Screen fonts: every sign of the print font must exist in the DejaVu faces, and text widths must
// not change unnoticed (Print_User_Comment and the sheets wrap and place text by them).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/fonts.h"
#include "zqhost/cp850.h"
#include "zqhost/glyphmap.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

int Width(const char *text) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxQTxX(text, static_cast<int>(std::strlen(text)), &x1, &y1, &x2, &y2);
    return x2 - x1;
}

TEST(Fonts, EverySignOfBothTablesHasAGlyphInTheFourFaces) {
    zqhost::test::Session s;
    const char *const faces[] = {"Sans", "Sans Bold", "Sans Mono", "Sans Mono Bold"};
    for (int face = 0; face < 4; ++face) {
        for (int b = 0x20; b < 0x100; ++b) {
            if (b == 0x7F) continue;  // DEL is no sign
            for (char32_t cp : {zqhost::kFontToUnicode[b], zqhost::kCp850ToUnicode[b]}) {
                if (cp == 0) continue;  // the markup escape is never drawn
                EXPECT_TRUE(zqhost::detail::Font_Has_Glyph(face, cp))
                    << faces[face] << ": byte 0x" << std::hex << b << " U+" << static_cast<unsigned>(cp);
            }
        }
    }
}

TEST(Fonts, PinnedWidthsThatAddUpOverConcatenation) {
    zqhost::test::Session s;
    Init_RFont();
    EXPECT_EQ(RFONT_WIDTH, 7);
    EXPECT_EQ(RFONT_SPACE, 1);
    // Widths in the sheets' font 4096 (DejaVu Sans 11 px, hinted) and the mono font 0. A change
    // here means a font or FreeType change that moves text in sheets and wrapped comments.
    struct Case {
        int font;
        const char *text;
        int width;
    } cases[] = {
        {4096, "Bemessungsgrößen im Mittelschnitt: N = 12.50 kN"_cp, 288},
        {4096, "Aussparung"_cp, 68},
        {4096, "¥c = 3.5 ë, î12"_cp, 95},  // epsilon, per mille and diameter of the print font
        {0, "Bemessungsgrößen im Mittelschnitt: N = 12.50 kN"_cp, 329},
    };
    for (const Case &c : cases) {
        Pop_RFont(c.font);
        EXPECT_EQ(Width(c.text), c.width) << c.text;
        Push_RFont();
    }
    // Widths add up: the text is measured glyph by glyph, without kerning.
    const char *parts[] = {"f"_cp, "ck = 30 N/mm²"_cp, " ¥"_cp, "Öffnung"_cp, "l/"_cp, "T"_cp};
    std::string joined;
    int sum = 0;
    for (const char *p : parts) {
        joined += p;
        sum += Width(p);
        EXPECT_EQ(Width(joined.c_str()), sum) << joined;
    }
    // The markup escape measures nothing; n limits the bytes measured.
    EXPECT_EQ(Width("\xCE" "bab\xCEr"), Width("bab") + Width("r"));
    int x1, y1, x2, y2;
    pxQTxX("abcdef", 3, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x2 - x1, Width("abc"));
    EXPECT_LT(y1, 0);  // extent above and below the baseline
    EXPECT_GT(y2, 0);
}

TEST(Fonts, PopSelectsAndPushRestores) {
    zqhost::test::Session s;
    Init_RFont();
    const int h4096 = RFONT_HEIGHT;
    Pop_RFont(4097);
    const int h4097 = RFONT_HEIGHT;
    EXPECT_GT(h4097, h4096);
    Pop_RFont(4098);
    EXPECT_LT(RFONT_HEIGHT, h4096);
    Push_RFont();
    EXPECT_EQ(RFONT_HEIGHT, h4097);
    Push_RFont();
    EXPECT_EQ(RFONT_HEIGHT, h4096);
    Push_RFont();  // one too many: stays
    EXPECT_EQ(RFONT_HEIGHT, h4096);
    // Bold codes take the bold face: wider than the regular one.
    Pop_RFont(0x11000);
    const int bold = Width("Bewehrung");
    Push_RFont();
    EXPECT_GT(bold, Width("Bewehrung"));
}

TEST(Fonts, MissingFontFileGivesAMessageNotACrash) {
    zqhost::test::Session s;
    s.set_env("ZQHOST_FONTDIR", "/no/such/fonts");
    testing::internal::CaptureStdout();
    Pop_RFont(0x1006 | 0x10000);  // a size not measured yet in this process
    const int w = Width("abc");
    Push_RFont();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(w, 0);  // a stand-in cell width keeps layouts going
    EXPECT_NE(out.find("/no/such/fonts/DejaVuSans-Bold.ttf"), std::string::npos) << out;
}

}  // namespace
