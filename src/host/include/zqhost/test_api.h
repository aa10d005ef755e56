// Test API of the host layer: a Session resets the layer, selects virtual time and lets a test
// script the input that the sheets, boxes and choosers will meet, then read what was shown.
//
//   zqhost::test::Session s;
//   s.answer(false);                            // the next box is answered "no"
//   EXPECT_EQ(Answer_is_Yes(1), 0);
//   EXPECT_EQ(s.boxes().back().answer, "Nein");
//
// Under Unattended::Fail a modal wait the script does not answer is a test failure (reported to
// GoogleTest when the test includes it), and is answered as the unattended policy says.
#pragma once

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

// Elements a script can click on the top sheet.
enum class Elem { Ok, Break, More, Help, Close, Code, Register };

enum class ItemKind { Answer, ClickElement };

struct Item {
    ItemKind kind = ItemKind::Answer;
    int answer = 0;          // Answer: 1 yes/ok, 0 no
    Elem elem = Elem::Ok;    // ClickElement
    int value = 0;           // code for Elem::Code, register member number (1...) for Elem::Register
};

struct BoxRecord {
    std::string kind;                 // "message", "question", "note", "table", "help"
    std::string title;                // code page 850 bytes, as given
    std::vector<std::string> lines;
    std::string answer;               // "OK", "Ja", "Nein"
    bool unattended = false;          // answered by the policy, not by the script
};

struct SheetRecord {
    int x1, y1, x2, y2;
    std::string title;
};

struct Options {
    std::pair<int, int> screen = {1280, 1024};
    Unattended unattended = Unattended::Auto;
};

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

    // Scripted input, taken in order by the modal waits.
    Session &answer(bool yes);
    Session &click_element(Elem elem, int value = 0);

    // Test overrides of environment values (null removes the value for the session).
    Session &set_env(const char *name, const char *value);

    const std::vector<std::string> &transcript() const;
    const std::vector<BoxRecord> &boxes() const;
    const std::vector<SheetRecord> &sheets_defined() const;
    // Text rendering of the last Quick_OLI_View.
    const std::string &last_view_text() const;
    bool queue_empty() const;
    // Failures recorded under Unattended::Fail and script errors.
    const std::vector<std::string> &failures() const { return failures_; }

private:
    void Start(const Options &options, std::function<void(const std::string &)> on_failure);
    std::vector<std::string> failures_;
};

}  // namespace zqhost::test

namespace zqhost {
// The policy and element names are used as zqhost::Unattended::Fail, zqhost::Elem::Break too.
using test::Elem;
using test::Unattended;
}  // namespace zqhost
