// The main sheet in a person's hands: each case is a sequence of input as a person gives it (a
// click and the keys at once, no rest, no extra move, no Ctrl-A before typing), played by
// zq-session on a fresh copy of the examples. The script's own checks (expect-*) and its end
// status decide; the screenshots stay in the case's folder for a person to look at.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "session_run.h"

namespace {

namespace fs = std::filesystem;

struct InputCase {
    const char *name;
    const char *position;
    const char *script;  // after "screen 1280x1024"
};

// The h field of register 1 and the bar's "Ende" (the bar starts at W-321; "Ende" at offset 270).
#define CLICK_H "click-text \"Höhe/Breite\" 228 -4\n"
#define ENDE_SAVE                                        \
    "click W-30 27\n"                                    \
    "expect-sheet \"BEARBEITUNG BEENDEN\"\n"             \
    "click-text \"speichern und beenden\" -14 -4\n"      \
    "click-element ok\n"

const InputCase kCases[] = {
    // Keys typed at once after the click reach the field, and replace its text (80 -> 90, not
    // "80.090"); Enter commits, the first click on "Ende" is the button's.
    {"TypedAtOnceReplacesTheText", "UZ04",
     CLICK_H "type \"90\"\nkey Enter\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 90.000000 35.000000\"\nexpect-exit 1\n"},
    // Tab moves into b, which opens while "40" is typed: the keys are b's.
    {"KeysOverTheFieldThatOpens", "UZ04",
     CLICK_H "type \"90\"\nkey Tab\ntype \"40\"\nkey Enter\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 90.000000 40.000000\"\nexpect-exit 1\n"},
    // A click on the bar while b is being edited commits b and is the click on "Ende".
    {"BarClickWhileEditingCommitsAndActs", "UZ04",
     CLICK_H "type \"90\"\nkey Tab\ntype \"41\"\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 90.000000 41.000000\"\nexpect-exit 1\n"},
    // Caret keys: End, Backspace and a character mend the selected text instead of replacing it.
    {"CaretKeysEditTheText", "UZ04",
     CLICK_H "key End BS\ntype \"5\"\nkey Enter\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 80.500000 35.000000\"\nexpect-exit 1\n"},
    // Text that is no number, a negative and a zero height are refused at the field with a note
    // that names it; the field keeps 80 until a good number comes.
    {"BadNumbersAreRefusedWithANote", "UZ04",
     CLICK_H "type \"abc\"\nkey Tab\nexpect-sheet \"Eingabe abgelehnt\"\nscreenshot refused-abc\nkey Enter\n"
             "expect-box \"h: \\\"abc\\\" ist keine Zahl.\"\n"
             "type \"-75\"\nkey Enter\nexpect-sheet \"Eingabe abgelehnt\"\nkey Enter\nexpect-box \"größer als 0\"\n"
             "type \"260.07x\"\nkey Enter\nkey Enter\nexpect-box \"keine Zahl\"\nkey Esc\n"
             "expect-text \"80.0\"\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 80.000000 35.000000\"\nexpect-exit 1\n"},
    // A force beyond any member's (a unit slip, an overflow) is refused at the load table's field.
    {"AnAbsurdForceIsRefused", "UZ04",
     "click-element register=2\nclick-text \"1:\" 70 -4\ntype \"1e39\"\nkey Enter\n"
     "expect-sheet \"Eingabe abgelehnt\"\nkey Enter\nexpect-box \"N: 1e39 liegt nicht im zulässigen Bereich.\"\n"
     "key Esc\nclick W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\n"
     "click-text \"beenden ohne zu speichern\" -14 -4\nclick-element ok\nexpect-exit 0\n"},
    // The name of a new load row takes typing at once (no padding blanks in the way).
    {"NameOfANewLoadRow", "UZ04",
     "click-element register=2\nclick-text \"2:\" 24 18\nclick-text \"3:\" 316 -4\n"
     "type \"Stütze Achse 3\"\nkey Enter\n" ENDE_SAVE
     "expect-file UZ04_01.INP contains \"Stütze~Achse~3~\"\nexpect-exit 1\n"},
    // The first wheel notch over the page scrolls it: the top of register 3 leaves the view.
    {"FirstWheelNotchScrolls", "UZ04",
     "click-element register=3\nmove 640 600\nexpect-text \"Bewehrung wählen\"\nwheel -3\n"
     "expect-no-text \"Bewehrung wählen\"\nscreenshot scrolled\n"
     "click W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nclick-text \"beenden ohne zu speichern\" -14 -4\n"
     "click-element ok\nexpect-exit 0\n"},
    // Enter ends the end dialog with its default, wherever the pointer is.
    {"EnterInTheEndDialog", "UZ04",
     CLICK_H "type \"90\"\nkey Enter\nclick W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nkey Enter\n"
             "expect-file UZ04_01.INP contains \" 90.000000 35.000000\"\nexpect-exit 1\n"},
    // The results stay on screen greyed while the edit goes on (screenshot), and are computed
    // again when it ends.
    {"StaleResultsAreGreyed", "UZ04",
     CLICK_H "type \"90\"\nkey Tab\nscreenshot stale-results\nkey Esc\nscreenshot fresh-results\n"
             "click W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nclick-text \"beenden ohne zu speichern\" -14 -4\n"
             "click-element ok\nexpect-exit 0\n"},
    // The in-place editor stands over its field (screenshot), not over the field above.
    {"EditorOverItsField", "UZ04",
     CLICK_H "screenshot editor-over-h\nkey Esc\nclick-text \"Länge\" 228 -4\nscreenshot editor-over-lA\nkey Esc\n"
             "click W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nclick-text \"beenden ohne zu speichern\" -14 -4\n"
             "click-element ok\nexpect-exit 0\n"},
    // A session whose last input is a move onto the bar ends at the bar's wait with status 70.
    {"LastInputAMoveOntoTheBarEnds", "UZ04", "move W-30 27\nexpect-exit 70\n"},
};

void PrintTo(const InputCase &c, std::ostream *os) { *os << c.name; }

class SheetInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(SheetInput, AsAPersonGivesIt) {
    const InputCase &c = GetParam();
    const fs::path base = fs::path(::testing::TempDir()) / "sheet-input" / c.name;
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path script = base / "input.zqs";
    std::ofstream(script) << "screen 1280x1024\n" << c.script;
    const std::string cmd = std::string("'") + ZQ_SESSION + "' --name run --program '" + ZQ_PROGRAM +
                            "' --fixture '" + ZQ_EXAMPLES + "' --out '" + base.string() + "' --script '" +
                            script.string() + "' -- " + c.position + " 0 1 1 > '" + (base / "session.log").string() +
                            "' 2>&1";
    const int raw = std::system(cmd.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    EXPECT_EQ(status, 0) << zqtest::Slurp(base / "session.log") << zqtest::Slurp(base / "run" / "program.log")
                         << "\nfolder: " << base;
}

INSTANTIATE_TEST_SUITE_P(Sequences, SheetInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InputCase> &i) { return std::string(i.param.name); });

}  // namespace
