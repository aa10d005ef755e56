// Test API of the host layer: a Session resets the layer, selects virtual time and lets a test
// script the input that sheets, boxes, edits, menus and choosers will meet, then read what was
// shown: the transcript, the boxes, the sheets, the texts and pixels on screen.
//
//   zqhost::test::Session s;
//   s.click_element(zqhost::Elem::Ok);          // resolved at the wait point that takes it
//   EXPECT_EQ(Edit_Prop_Sheet(), 2);
//   s.answer(false);                            // the next box is answered "no"
//   EXPECT_EQ(Answer_is_Yes(1), 0);
//   EXPECT_EQ(s.pixel(10, 10), zqhost::test::rgb(236, 233, 216));
//
// The builders queue input in order; a click moves the pointer like a hand would (three motions
// on the way, a rest at the target, press, release). Selectors (click_element, click_text,
// drag_title) are resolved when a wait point reaches them. Under Unattended::Fail a modal wait the
// queue does not answer is a test failure (reported to GoogleTest when the test includes it), and
// is answered as the unattended policy says.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<gtest/gtest.h>)
#include <gtest/gtest.h>
#define ZQHOST_TEST_REPORT(msg) ADD_FAILURE() << (msg)
#else
#define ZQHOST_TEST_REPORT(msg) ((void)(msg))
#endif

namespace zqhost::test {

// What a modal wait does when the script has nothing for it.
enum class Unattended {
    Auto,  // answer as the unattended policy says and note it
    Fail   // the same, and record a test failure naming the wait
};

// Elements a script can click on the top sheet: the OK, break and "more" pictures (or a box's
// "OK"/"Ja" and "Nein"), the "?" box, the window's close button, the element yielding a code,
// the K-th tab of the register.
enum class Elem { Ok, Break, More, Help, Close, Code, Register };

enum class ItemKind {
    // modal answers
    Answer, ChooseFile, PickChar, Menu,
    // input
    Move, Press, Release, Click, Drag, Wheel, Hover, Idle, Wait, Key, ClickElement, ClickText,
    DragTitle, Close,
    // checks and actions at the next wait point
    Expect, Screenshot, SetTime, ExpectExit, Act
};

enum class Check { Sheet, Title, Text, NoText, Box, View, Help, Printed, File, TextsApart };

struct Item {
    ItemKind kind = ItemKind::Answer;
    int answer = 0;          // Answer: 1 yes/ok, 0 no; ChooseFile: 0 cancel; PickChar: the byte
    Elem elem = Elem::Ok;    // ClickElement
    int value = 0;           // code for Elem::Code, register member (1...) for Elem::Register;
                             // Wheel steps; Idle/Hover rests; Wait and SetTime ms; ExpectExit status
    int x = 0, y = 0, x2 = 0, y2 = 0;  // Move/Press/Click/Hover at x, y; Drag to x2, y2;
                                       // ClickText and DragTitle offsets in x, y
    int button = 1;          // 1 left, 2 right
    std::vector<int> keys;   // Key
    std::string text;        // ClickText text, Menu path "A/B", Expect text, Screenshot name (code
                             // page 850); ChooseFile path (as the file system names it: UTF-8)
    std::string text2;       // Expect File: the text the file must contain
    int nth = 1;             // ClickText: the N-th matching text
    Check check = Check::Sheet;
    int line = 0;            // script line (0: the C++ API)
    std::function<void()> act;  // Act: the test's own step
};

struct BoxRecord {
    std::string kind;                 // "message", "question", "note", "table", "help", "shown"
    std::string title;                // code page 850 bytes, as given
    std::vector<std::string> lines;
    std::string answer;               // "OK", "Ja", "Nein"
    bool unattended = false;          // answered by the policy, not by the script
};

struct SheetRecord {
    int x1, y1, x2, y2;
    std::string title;
};

// A text as drawn on screen (code page 850), its box and baseline.
struct ScreenTextRecord {
    std::string text;
    int x1, y1, x2, y2, baseline;
};

struct Options {
    std::pair<int, int> screen = {1280, 1024};
    Unattended unattended = Unattended::Auto;
};

constexpr uint32_t rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

class Session {
public:
    Session() : Session(Options{}) {}
    explicit Session(const Options &options) {
        Start(options, [this](const std::string &m) {
            failures_.push_back(m);
            ZQHOST_TEST_REPORT(m);
        });
    }
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // ---- Input, taken in order by the wait points ----
    Session &move(int x, int y);
    Session &click(int x, int y, bool right = false);
    Session &press(int x, int y, int button = 1);
    Session &release();
    Session &drag(int x1, int y1, int x2, int y2);
    Session &wheel(int steps);             // positive: away from the user
    Session &hover(int x, int y, int rests = 1);
    Session &idle(int rests = 1);
    Session &wait(int ms);                 // a timed wait times out, the clock moves on
    Session &key(int code);                // key codes of records.h (KEY_ENTER ...) or bytes
    Session &key(std::initializer_list<int> codes);
    Session &key(const char *name);        // "Enter", "Esc", "F1", "Ctrl-V" ... as in scripts
    // Text as keys, as a person types it (Key_Codes_Of_Text): UTF-8 becomes code page 850, a sign
    // without a form its nearest or a refused key; bytes that are no UTF-8 pass unchanged.
    Session &type(const std::string &text);
    Session &click_element(Elem elem, int value = 0);
    // The nth text on screen equal to (else containing) text, at dx, dy from its left end on
    // the baseline.
    Session &click_text(const std::string &text, int dx = 0, int dy = 0, int nth = 1);
    Session &drag_title(int dx, int dy);
    Session &close_window();

    // ---- Modal answers ----
    Session &answer(bool yes);
    Session &choose_file(const std::string &path);  // "" cancels
    Session &pick_char(int byte);                   // negative: the picker is left without one
    Session &menu(const std::string &path);         // "Entry/Sub entry"

    // ---- Checks and settings ----
    // Script lines (the language of *.zqs files) appended to the queue; parse errors are
    // failures naming the line.
    Session &script(const std::string &text);
    Session &set_env(const char *name, const char *value);
    Session &set_time(long ms);
    // A step of the test's own (a file removed, a folder's mode changed), done at the wait point
    // that reaches it, as a person's input would be.
    Session &act(std::function<void()> fn);
    // A stand-in for the program of that base name (any case): KVESpawnv and Plat_Run call fn with
    // the argument vector instead of starting a process. fn answers the exit status; a negative
    // answer is a start that failed. Mode 1 answers 0, mode 2 a process id that is never running.
    Session &on_spawn(const std::string &program, std::function<int(const std::vector<std::string> &argv)> fn);

    // ---- What was shown ----
    const std::vector<std::string> &transcript() const;
    const std::vector<BoxRecord> &boxes() const;
    const std::vector<SheetRecord> &sheets_defined() const;
    std::vector<ScreenTextRecord> text_on_screen() const;
    // True when a text on screen contains text.
    bool shows_text(const std::string &text) const;
    uint32_t pixel(int x, int y) const;    // 0xRRGGBB
    // How often the screen was shown since the session started (each present of what changed).
    long presents() const;
    // PNG of the screen into the output folder; answers its path.
    std::string screenshot(const std::string &name) const;
    // The program's pixel calls, one line each ("pxLine 1 2 3 4", "pxText 5 6 \"abc\"",
    // "pxFill 3 0,0 4,0 4,4"), kept from record_pixel_calls() on; calls made inside a pixel call
    // are not listed.
    Session &record_pixel_calls(bool on = true);
    std::vector<std::string> pixel_calls() const;
    void clear_pixel_calls();
    // Text rendering of the last Quick_OLI_View.
    const std::string &last_view_text() const;
    bool queue_empty() const;
    // Failures recorded under Unattended::Fail and script errors.
    const std::vector<std::string> &failures() const { return failures_; }

private:
    void Start(const Options &options, std::function<void(const std::string &)> on_failure);
    Session &push(Item item);
    std::vector<std::string> failures_;
};

}  // namespace zqhost::test

namespace zqhost {
// The policy and element names are used as zqhost::Unattended::Fail, zqhost::Elem::Break too.
using test::Elem;
using test::Unattended;
}  // namespace zqhost
