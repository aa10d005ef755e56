// The user-comment dialog: the editor's room, what the caller gets back for each way out (its own
// text after a break, a new text after confirming, with the old one freed once), presenting back
// as it was, and the sheet's size on a small screen. Leaks and double frees show in the sanitizer
// build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/tracked_alloc.h"
#include "screenkit/user_comment_dialog.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::test::Session;

// Where the dialog stands on an unmoved screen: the sheet's width is 600, or 50 less than the
// screen where that is narrower or lower; the view starts 5 right of and 34 below its corner.
struct Geometry {
    int x1, y1, w, h;  // sheet corner; view size as the page is built in it
    explicit Geometry(int sw, int sh) {
        int width = 600;
        if (sw < 650) width = sw - 50;
        if (sh - 49 <= width) width = sh - 50;
        x1 = sw / 2 - width / 2;
        y1 = sh / 2 - 200;
        w = (x1 + width - 1 - 5) - (x1 + 5);
        h = (y1 + 399 - 5) - (y1 + 34);
    }
    // Screen point of a content point of the view.
    int X(int x) const { return x1 + 5 + x; }
    int Y(int y) const { return y1 + 34 + y; }
    // Centres of the three picture buttons (36 x 36 from y 15).
    int Break() const { return X(w - 120 + 18); }
    int Help() const { return X(w - 80 + 18); }
    int Confirm() const { return X(w - 40 + 18); }
    int ButtonY() const { return Y(33); }
};

char *Owned(const char *text) { return Tracked_Strdup(__FILE__, __LINE__, "null", text); }

TEST(UserComment, TheEditorHasRoomForFourTimesTheTextAndAtLeast5000) {
    const std::string t2000(2000, 'x'), t100(100, 'x'), t1250(1250, 'x'), t1251(1251, 'x');
    struct Case {
        const char *text;
        int capacity;
    } cases[] = {{t2000.c_str(), 8000}, {t100.c_str(), 5000}, {nullptr, 5000},
                 {t1250.c_str(), 5000}, {t1251.c_str(), 5004}};
    for (const Case &c : cases) EXPECT_EQ(User_Comment_Capacity(c.text), c.capacity);
}

TEST(UserComment, TheWindowsBreakGivesTheCallersTextBackUntouched) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    const Geometry g(1280, 1024);
    char *text = Owned("Erste Zeile\nzweite Zeile\n");
    // Typed into the editor, then the window closed: nothing of it may reach the caller.
    s.click(g.X(200), g.Y(150)).type("verworfen").click(g.X(300), g.Y(30));
    s.close_window();
    char *result = Edit_User_Comment(text, "Vorbemerkungen");
    EXPECT_EQ(result, text);
    EXPECT_STREQ(result, "Erste Zeile\nzweite Zeile\n");
    EXPECT_TRUE(s.queue_empty());
    std::free(result);
}

TEST(UserComment, ItsBreakButtonGivesTheCallersTextBack) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    const Geometry g(1280, 1024);
    char *text = Owned("Bemerkung");
    s.click(g.Break(), g.ButtonY());
    char *result = Edit_User_Comment(text, "Vorbemerkungen");
    EXPECT_EQ(result, text);
    EXPECT_STREQ(result, "Bemerkung");
    std::free(result);
}

TEST(UserComment, ConfirmingGivesANewTextAndFreesTheOldOne) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    const Geometry g(1280, 1024);
    char *text = Owned("Alt\n");  // the editor keeps a text's last character behind the caret
    // The caret goes to the end of the text with a click below it.
    s.click(g.X(200), g.Y(250)).key("Ctrl-End").type(" und neu").click(g.X(300), g.Y(30));
    s.click(g.Confirm(), g.ButtonY());
    char *result = Edit_User_Comment(text, "Vorbemerkungen");
    ASSERT_NE(result, nullptr);
    // text was freed by the dialog: only the new copy is the caller's (the sanitizer build
    // reports a leak or a double free otherwise).
    EXPECT_STREQ(result, "Alt und neu\n");
    std::free(result);
}

TEST(UserComment, WithoutATextConfirmingAtOnceGivesOneLineFeed) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    const Geometry g(1280, 1024);
    s.click(g.Confirm(), g.ButtonY());
    char *result = Edit_User_Comment(nullptr, "Vorbemerkungen");
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "\n");
    std::free(result);
}

TEST(UserComment, HelpShowsItsPageAndTheDialogGoesOn) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    const Geometry g(1280, 1024);
    s.click(g.Help(), g.ButtonY()).answer(true).click(g.Confirm(), g.ButtonY());
    char *result = Edit_User_Comment(Owned("Text"), "Vorbemerkungen");
    EXPECT_STREQ(result, "Text");
    bool help = false;
    for (const auto &b : s.boxes()) help = help || b.kind == "help";
    EXPECT_TRUE(help);
    std::free(result);
}

TEST(UserComment, PresentingIsAsBeforeWhenTheDialogEnds) {
    Session s;
    const int before = pxBuff(-1);
    pxBuff(before);  // presenting on, as the caller had it
    s.close_window();
    std::free(Edit_User_Comment(Owned("Text"), "Vorbemerkungen"));
    EXPECT_EQ(pxBuff(before), before);
}

TEST(UserComment, OnASmallScreenTheSheetIs550Wide) {
    Session s{{.screen = {1024, 600}, .unattended = zqhost::Unattended::Fail}};
    s.close_window();
    std::free(Edit_User_Comment(nullptr, "Vorbemerkungen"));
    ASSERT_EQ(s.sheets_defined().size(), 1u);
    const auto &sheet = s.sheets_defined()[0];
    EXPECT_EQ(sheet.x2 - sheet.x1 + 1, 550);
    EXPECT_EQ(sheet.y2 - sheet.y1 + 1, 400);
    EXPECT_EQ(sheet.title, "Vorbemerkungen");
}

}  // namespace
