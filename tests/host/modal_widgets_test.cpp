// The layer's modal widgets played by hand, as a person meets them: the popup menu with a
// sub-menu and a greyed entry, the character picker's grid and the file chooser's folder list.
// Scripted answers skip the drawing; these tests go through what is drawn on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/records.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;
using zqhost::test::Elem;

namespace {

// ---- Popup menu ---------------------------------------------------------------------------------

int g_handled = 0;
void Handle_Second() { g_handled = 2; }
void Handle_Lower() { g_handled = 12; }

// A menu "Öffnen", "Zweiter", "Gesperrt" (greyed), "Mehr" → { "Oben", "Unten" }.
struct MenuFixture {
    KveWord sub_entries[2][KVE_MENU_WORDS] = {};
    KveWord sub[6] = {};
    KveWord entries[4][KVE_MENU_WORDS] = {};
    KveWord menu[6] = {};
    const std::string open = "Öffnen"_cp;

    MenuFixture() {
        auto entry = [](KveWord *e, const char *text, int active, KveWord *submenu, void (*handler)()) {
            e[KVE_ENTRY_TEXT] = reinterpret_cast<KveWord>(text);
            e[KVE_ENTRY_ACTIVE] = active;
            e[KVE_ENTRY_SUBMENU] = reinterpret_cast<KveWord>(submenu);
            e[KVE_ENTRY_HANDLER] = reinterpret_cast<KveWord>(handler);
        };
        entry(sub_entries[0], "Oben", 1, nullptr, nullptr);
        entry(sub_entries[1], "Unten", 1, nullptr, Handle_Lower);
        sub[KVE_MENU_COUNT] = 2;
        sub[KVE_MENU_ENTRIES] = reinterpret_cast<KveWord>(sub_entries);
        entry(entries[0], open.c_str(), 1, nullptr, nullptr);
        entry(entries[1], "Zweiter", 1, nullptr, Handle_Second);
        entry(entries[2], "Gesperrt", 0, nullptr, nullptr);
        entry(entries[3], "Mehr", 1, sub, nullptr);
        menu[KVE_MENU_COUNT] = 4;
        menu[KVE_MENU_WIDTH] = 10;
        menu[KVE_MENU_ENTRIES] = reinterpret_cast<KveWord>(entries);
    }
};

TEST(MenuByHand, EntriesAreChosenByClickAndKeysGreyedOnesNever) {
    struct Case {
        const char *what;
        std::function<void(zqhost::test::Session &)> play;
        int index, handled;
    };
    const std::vector<Case> cases = {
        {"click on an entry runs its handler", [](auto &s) { s.click_text("Zweiter", 4); }, 1, 2},
        {"the first entry, umlaut and all", [](auto &s) { s.click_text("Öffnen", 4); }, 0, 0},
        {"a greyed entry stays open, Esc ends", [](auto &s) { s.click_text("Gesperrt", 4).key("Esc"); }, -1, 0},
        {"Down twice and Enter", [](auto &s) { s.key("Down").key("Down").key("Enter"); }, 1, 2},
        {"Up wraps to the last entry, which opens the sub-menu",
         [](auto &s) { s.key("Up").key("Enter").click_text("Unten", 4); }, 1, 12},
        {"a click into the sub-menu", [](auto &s) { s.click_text("Mehr", 4).click_text("Oben", 4); }, 0, 0},
        {"a press outside closes it", [](auto &s) { s.press(5, 5); }, -1, 0},
        {"the script's path gives what the hand gives", [](auto &s) { s.menu("Mehr/Unten"); }, 1, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
        MenuFixture f;
        msStCu(400, 300);
        const uint32_t before = s.pixel(420, 310);
        g_handled = 0;
        c.play(s);
        EXPECT_EQ(Menue_Manager(f.menu), c.index);
        EXPECT_EQ(g_handled, c.handled);
        EXPECT_FALSE(s.shows_text("Zweiter"));  // closed: the pixels under it came back
        EXPECT_EQ(s.pixel(420, 310), before);
        EXPECT_TRUE(s.queue_empty());
    }
}

TEST(MenuByHand, AMenuOpenedAtTheScreenCornerAndItsSubMenuStayReachable) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    MenuFixture f;
    msStCu(1279, 1023);
    g_handled = 0;
    s.click_text("Mehr", 4).click_text("Unten", 4);
    EXPECT_EQ(Menue_Manager(f.menu), 1);
    EXPECT_EQ(g_handled, 12);
}

// ---- Character picker ---------------------------------------------------------------------------

TEST(PickerByHand, ACellGivesItsByteTheEscapeByteIsNoSign) {
    struct Case {
        const char *what;
        std::function<void(zqhost::test::Session &)> play;
        int byte;
    };
    const std::vector<Case> cases = {
        {"ä in its cell", [](auto &s) { s.click_text("ä", 3); }, 0x84},
        {"ß in its cell", [](auto &s) { s.click_text("ß", 3); }, 0xE1},
        {"the diameter sign of the print font", [](auto &s) { s.click_text("\x8C", 3); }, 0x8C},
        {"break leaves without a sign", [](auto &s) { s.click_element(Elem::Break); }, -1},
        {"Esc leaves without a sign", [](auto &s) { s.key("Esc"); }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
        c.play(s);
        EXPECT_EQ(Get_UserSelected_SpecialCharacter(), c.byte);
        EXPECT_TRUE(s.queue_empty());
    }
}

TEST(PickerByHand, TheMarkupEscapeCellIsInert) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    // 0xCE sits right of 0xCD: one cell (26 px) further along the row.
    s.click_text("\xCD", 3 + 26).key("Esc");
    EXPECT_EQ(Get_UserSelected_SpecialCharacter(), -1);
}

// ---- File chooser -------------------------------------------------------------------------------

class ChooserByHand : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: ctest runs the tests of this file side by side.
        dir_ = zq_test::Own_Temp_Dir("chooser");
        fs::create_directories(dir_ / "unter");
        for (const char *name : {"a.txt", "b.txt", "unter/innen.txt"}) std::ofstream(dir_ / name) << "x";
        for (int i = 0; i < 40; ++i) std::ofstream(dir_ / ("z" + std::to_string(100 + i) + ".dat")) << "x";
        InitKVEGetFileNameEx(state_, 0, "Datei lesen", dir_.c_str(), "*.*", 0, 0, 0, 0);
    }
    std::string Chosen() const { return reinterpret_cast<const char *>(state_[KVE_CHOOSER_PATH]); }

    fs::path dir_;
    KveWord state_[KVE_CHOOSER_WORDS] = {};
};

TEST_F(ChooserByHand, AFileFromTheListThenOk) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.click_text("b.txt", 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::path(Chosen()), dir_ / "b.txt");
}

TEST_F(ChooserByHand, IntoAFolderAndBackOut) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.click_text("unter/", 3).click_text("innen.txt", 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::path(Chosen()), dir_ / "unter" / "innen.txt");

    s.click_text("unter/", 3).click_text("../", 3).click_text("a.txt", 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::weakly_canonical(Chosen()), fs::weakly_canonical(dir_ / "a.txt"));
}

// The file system's names are UTF-8: the list and the folder line show them as the program's text,
// a name picked from the list is chosen as it is (also one with a sign the program lacks, shown as
// "?"), a name typed in the field is chosen in UTF-8.
TEST_F(ChooserByHand, NamesOfTheFileSystemShownAndChosenAsTheyAre) {
    fs::create_directories(dir_ / "Bürohaus");
    std::ofstream(dir_ / "Bürohaus" / "Schnittgrößen.csv") << "x";
    std::ofstream(dir_ / "Bericht ☃.csv") << "x";
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.click_text("Bürohaus/"_cp, 3).script("expect-text \"/Bürohaus\"\n");
    s.click_text("Schnittgrößen.csv"_cp, 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::path(Chosen()), dir_ / "Bürohaus" / "Schnittgrößen.csv");

    s.click_text("Bericht ?.csv", 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::path(Chosen()), dir_ / "Bericht ☃.csv");

    s.click_element(Elem::Code, 4).type("Bürohaus/Schnittgrößen.csv").click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::path(Chosen()), dir_ / "Bürohaus" / "Schnittgrößen.csv");
    EXPECT_TRUE(s.queue_empty());
}

TEST_F(ChooserByHand, BreakAndOkWithoutANameChooseNothing) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.click_element(Elem::Ok).click_element(Elem::Break);  // OK with an empty name does nothing
    EXPECT_NE(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(Chosen(), "");
}

TEST_F(ChooserByHand, ALongFolderScrollsToItsLastFile) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    // 44 names do not fit the list; the wheel over it brings the last one into view.
    s.script("expect-no-text \"z139.dat\"\n");
    s.click_text("a.txt", 3).wheel(-20).click_text("z139.dat", 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::path(Chosen()), dir_ / "z139.dat");

    // A press at the foot of the position bar (right edge of the list, 460 x 380 chooser in the
    // middle of the screen: list right 855, bottom 655) shows the last rows too.
    s.click(852, 650).click_text("z138.dat", 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(fs::path(Chosen()), dir_ / "z138.dat");
}

// The chooser by the keys alone, as a person without a mouse meets it: Tab reaches the name field
// (its edit opens) and then the folder's list, which Up, Down and the page keys walk; Return opens
// the folder chosen or takes the file chosen, and Return in the name field confirms the name at
// once. Down in the field goes nowhere: the letters typed after it still reach the field.
TEST_F(ChooserByHand, TheKeysAloneChooseAFile) {
    fs::create_directories(dir_ / "unter" / "tief");
    std::ofstream(dir_ / "unter" / "tief" / "datei.txt") << "x";
    struct Case {
        const char *what;
        const char *keys;  // script lines
        fs::path chosen;   // in the test's folder
    } cases[] = {
        {"a name typed and Return", "key Tab\ntype \"b.txt\"\nkey Enter\n", "b.txt"},
        {"Down in the name field, then the rest of the name", "key Tab\ntype \"b.\"\nkey Down\ntype \"txt\"\nkey Enter\n",
         "b.txt"},
        // the list: "../", "unter/", the files; in "unter": "../", "tief/", "innen.txt"
        {"two folders down and a file", "key Tab Tab\nkey Down Down Enter\nkey Down Down Enter\nkey Down Down Enter\n",
         "unter/tief/datei.txt"},
        // 44 rows: "../", "unter/", a.txt, b.txt, z100.dat ... z139.dat; 14 of them in the box
        {"End: the last file of a long folder", "key Tab Tab\nkey End Enter\n", "z139.dat"},
        {"a page down from the top", "key Tab Tab\nkey Home PgDn Enter\n", "z109.dat"},
        {"Up from no row takes the last", "key Tab Tab\nkey Up Up Down Enter\n", "z139.dat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        InitKVEGetFileNameEx(state_, 0, "Datei lesen", dir_.c_str(), "*.*", 0, 0, 0, 0);
        zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
        s.script(c.keys);
        EXPECT_EQ(KVEGetFileNameEx(state_), 0);
        EXPECT_EQ(fs::weakly_canonical(Chosen()), fs::weakly_canonical(dir_ / c.chosen));
        EXPECT_TRUE(s.queue_empty());
    }
}

// The list framed by the keys shows the row the keys chose: a row below the box brings the rows
// along.
TEST_F(ChooserByHand, TheRowTheKeysChooseStaysInView) {
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.script("expect-no-text \"z139.dat\"\nkey Tab Tab End\nexpect-text \"z139.dat\"\nexpect-no-text \"a.txt\"\n"
             "key Home\nexpect-text \"a.txt\"\nkey Esc\n");
    EXPECT_NE(KVEGetFileNameEx(state_), 0);
    EXPECT_TRUE(s.queue_empty());
}

// A file whose whole path does not fit the chooser's record is refused with a note; a path cut
// short would name another file.
TEST_F(ChooserByHand, APathLongerThanTheRecordIsRefusedNotCut) {
    const fs::path deep = dir_ / std::string(120, 'd') / std::string(120, 'e');
    fs::create_directories(deep);
    std::ofstream(deep / "lang.txt") << "x";
    ASSERT_GT((deep / "lang.txt").string().size(), 260u);
    InitKVEGetFileNameEx(state_, 0, "Datei lesen", deep.c_str(), "*.*", 0, 0, 0, 0);
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.click_text("lang.txt", 3).click_element(Elem::Ok);
    s.key(KEY_ENTER).script("expect-box \"Der Pfad ist zu lang\"\n");
    s.click_element(Elem::Break);
    EXPECT_NE(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(Chosen(), "");
}

// A folder removed while the chooser shows it: whatever the person then clicks in its list (a file
// of it, its way back), the chooser says the folder is gone, shows the nearest folder above it that
// is there, and a file chosen there is handed on.
TEST_F(ChooserByHand, AFolderRemovedWhileShownIsSaidAndTheNearestShown) {
    for (const char *clicked : {"innen.txt", "../"}) {
        SCOPED_TRACE(clicked);
        fs::create_directories(dir_ / "unter" / "tief");
        std::ofstream(dir_ / "unter" / "innen.txt") << "x";
        InitKVEGetFileNameEx(state_, 0, "Datei lesen", (dir_ / "unter" / "tief").c_str(), "*.*", 0, 0, 0, 0);
        zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
        s.click_text("../", 3).script("expect-text \"innen.txt\"\n");
        s.act([&] { fs::remove_all(dir_ / "unter"); });
        s.click_text(clicked, 3).key(KEY_ENTER);
        s.script("expect-box \"ist nicht mehr vorhanden\"\nexpect-text \"b.txt\"\n");
        s.click_text("b.txt", 3).click_element(Elem::Ok);
        EXPECT_EQ(KVEGetFileNameEx(state_), 0);
        EXPECT_EQ(Chosen(), (dir_ / "b.txt").string());
        EXPECT_TRUE(s.queue_empty());
        ASSERT_EQ(s.boxes().size(), 1u);
        const std::vector<std::string> &said = s.boxes()[0].lines;
        ASSERT_GE(said.size(), 5u);
        EXPECT_EQ(said[1], (dir_ / "unter").string());
        EXPECT_EQ(said.back(), dir_.string());
        EXPECT_TRUE(s.failures().empty());
    }
}

// A start folder given with a trailing "/" (the folder of the file chosen before): a file chosen in
// a folder below it, and one typed in the folder, have one "/" between the names.
TEST_F(ChooserByHand, APathHasOneSlashBetweenItsNames) {
    fs::create_directories(dir_ / "Bürohaus mit Leerzeichen");
    std::ofstream(dir_ / "Bürohaus mit Leerzeichen" / "Schnittgrößen neu.csv") << "x";
    InitKVEGetFileNameEx(state_, 0, "Datei lesen", (dir_.string() + "/").c_str(), "*.*", 0, 0, 0, 0);
    zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
    s.click_text("Bürohaus mit Leerzeichen/"_cp, 3).click_text("Schnittgrößen neu.csv"_cp, 3).click_element(Elem::Ok);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(Chosen(), (dir_ / "Bürohaus mit Leerzeichen" / "Schnittgrößen neu.csv").string());
    InitKVEGetFileNameEx(state_, 0, "Datei lesen", (dir_.string() + "/Bürohaus mit Leerzeichen/").c_str(), "*.*", 0, 0,
                         0, 0);
    s.click_element(Elem::Code, 4).type("Schnittgrößen neu.csv").key(KEY_ENTER);
    EXPECT_EQ(KVEGetFileNameEx(state_), 0);
    EXPECT_EQ(Chosen(), (dir_ / "Bürohaus mit Leerzeichen" / "Schnittgrößen neu.csv").string());
}

// A folder of mode 000 that the chooser's user may not read: opening it is said with the reason,
// and the chooser stays in the folder it showed, where a file is chosen. The chooser runs in a
// child process; a test run as root, whom no mode keeps out, runs it as another user (nobody),
// the owner of the test's folder.
TEST_F(ChooserByHand, AFolderItMayNotReadIsSaidAndTheChooserGoesOn) {
    const fs::path locked = dir_ / "gesperrt";
    fs::create_directories(locked);
    std::ofstream(locked / "geheim.txt") << "x";
    auto run = [&]() -> int {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            for (const auto &e : fs::recursive_directory_iterator(dir_))
                if (lchown(e.path().c_str(), kNobody, kNobody) != 0) return 3;
            if (lchown(dir_.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) return 3;
        }
        fs::permissions(locked, fs::perms::none);
        zqhost::test::Session s{{.unattended = zqhost::Unattended::Fail}};
        s.click_text("gesperrt/", 3).key(KEY_ENTER);
        s.script("expect-box \"kann nicht gelesen werden (keine Leseberechtigung).\"\nexpect-text \"b.txt\"\n");
        s.click_text("b.txt", 3).click_element(Elem::Ok);
        const bool chosen = KVEGetFileNameEx(state_) == 0 && Chosen() == (dir_ / "b.txt").string();
        const bool said = s.boxes().size() == 1 && s.boxes()[0].lines.size() >= 2 &&
                          s.boxes()[0].lines[1] == locked.string();
        std::fprintf(stderr, "chosen %d, said %d, queue %d, failures %zu\n", chosen, said, s.queue_empty(),
                     s.failures().size());
        return chosen && said && s.queue_empty() && s.failures().empty() ? 0 : 1;
    };
    EXPECT_EXIT(std::exit(run()), testing::ExitedWithCode(0), "chosen 1, said 1, queue 1, failures 0");
    std::error_code ec;
    fs::permissions(locked, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
}

}  // namespace
