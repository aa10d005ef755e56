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
    const char *script;                 // after the "screen" line
    const char *screen = "1280x1024";  // a smaller screen where a page must be scrolled
};

// The fields h and b of register 1.
#define CLICK_H "click-text \"Höhe/Breite\" 228 -4\n"
#define CLICK_B "click-text \"Höhe/Breite\" 352 -4\n"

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
    // A value the model check would refuse is refused at the field as well: the note names the
    // field and what it admits, and the field shows its last good value again (the editor too,
    // not the refused text); 80.0 is saved.
    {"HeightBeyondTheCheckIsRefusedAtTheField", "UZ04",
     CLICK_H "type \"99999\"\nkey Enter\nexpect-sheet \"Eingabe abgelehnt\"\nscreenshot refused-h\nkey Enter\n"
             "expect-box \"h: 99999 liegt nicht im zulässigen Bereich.\"\n"
             "expect-box \"Zulässig ist eine Zahl größer als 0 und nicht größer als 10000.\"\n"
             "expect-no-text \"99999\"\nexpect-text \"80.0\"\nscreenshot refused-h-field\nkey Esc\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 80.000000 35.000000\"\nexpect-exit 1\n"},
    // b = 0 is refused; the editor that opens again shows 35.0, not the 0.
    {"ZeroWidthShowsTheLastGoodValue", "UZ04",
     CLICK_H "key Tab\ntype \"0\"\nkey Enter\nexpect-sheet \"Eingabe abgelehnt\"\nkey Enter\n"
             "expect-box \"b: 0 liegt nicht im zulässigen Bereich.\"\nexpect-text \"35.0\"\nkey Esc\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 80.000000 35.000000\"\nexpect-exit 1\n"},
    // After a refused "abc" the field shows 80.0, and the click on "Ende" that ends its edit opens
    // the end dialog, not the same note again.
    {"RefusedTextNoteComesOnce", "UZ04",
     CLICK_H "type \"abc\"\nkey Tab\nexpect-sheet \"Eingabe abgelehnt\"\nkey Enter\nexpect-no-text \"abc\"\n"
             "expect-text \"80.0\"\n" ENDE_DISCARD},
    // A position that fails the model check shows no result as a number: register 1 says what the
    // print list says.
    {"ResultsOfARefusedInputAreNotNumbers", "FE01",
     "key Enter\nexpect-text \"Fehler in den Eingabedaten\"\nexpect-no-text \"0.00\"\nscreenshot refused-input\n"
     "key Enter\n" ENDE_DISCARD},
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
    // A page rebuilt after an edit keeps its scroll position, and the click after the edit acts
    // where it is made: register 3 scrolled, the count of the lower chord's top layer typed (Enter
    // moves on to the bar size list, which stays shut), then its "+" adds a second layer.
    {"EditedScrolledPageStaysAndThePlusAdds", "DT01",
     "click-element register=3\nmove 640 600\nwheel -3\nexpect-no-text \"Bewehrung wählen\"\n"
     "click-text \"1:\" 64 -4 #3\ntype \"4\"\nkey Enter\nexpect-no-text \"Bewehrung wählen\"\n"
     "click-text \"1:\" 24 18 #3\nexpect-no-text \"Bewehrung wählen\"\nexpect-text \"2:\"\nscreenshot scrolled-edit\n"
     ENDE_SAVE "expect-file DT01_01.INP contains \" 4 6 2.400000\"\nexpect-exit 1\n"},
    // The same in the load table of 24 rows on a smaller screen: a force of row 22 typed, then the
    // "+" under the last row appends row 25.
    {"EditedLoadTableStaysAndThePlusAppends", "PB01",
     "click-element register=2\nmove 640 500\nwheel -3\nwheel -3\nexpect-no-text \"Bemessungsparameter\"\n"
     "click-text \"22:\" 70 -4\ntype \"5\"\nkey Enter\nexpect-no-text \"Bemessungsparameter\"\n"
     "click-text \"24:\" 24 18\nexpect-text \"25:\"\nscreenshot scrolled-loads\n" ENDE_DISCARD,
     "1280x768"},
    // A stirrup spacing left with Tab or Enter: the provided a_sb beside it, the required one and
    // the sign between them are those of the new spacing while the next field is edited (upper
    // chord: 10 -> 15 cm gives 15.08 < 19.10 instead of 22.62 >= 19.10).
    {"StirrupSpacingLeftWithTab", "UZ04",
     "click-element register=3\nexpect-no-text \"<\"\nclick-text \"-schnittig,\" 155 -4 #3\ntype \"15\"\nkey Tab\n"
     "expect-text \"15.08\"\nexpect-no-text \"22.62\"\nexpect-text \"19.10\"\nexpect-text \"<\"\n"
     "screenshot after-tab\nkey Esc\n" ENDE_DISCARD},
    {"StirrupSpacingLeftWithEnter", "UZ04",
     "click-element register=3\nclick-text \"-schnittig,\" 155 -4 #3\ntype \"15\"\nkey Enter\n"
     "expect-text \"15.08\"\nexpect-no-text \"22.62\"\nexpect-text \"<\"\nscreenshot after-enter\nkey Esc\n"
     ENDE_DISCARD},
    // A key that nothing takes goes when it comes: a stray Enter or Esc with the pointer over the
    // page, or over the bar, never answers the end dialog opened long after it.
    {"StrayEnterOverThePage", "UZ04", "move 640 600\nkey Enter\n" ENDE_DISCARD},
    {"StrayEscOverThePage", "UZ04", "move 640 600\nkey Esc\n" ENDE_DISCARD},
    {"StrayEnterOverTheBar", "UZ04", "move W-200 27\nkey Enter\n" ENDE_DISCARD},
    // Enter typed right after the click on "Ende", before the dialog is up, answers it.
    {"EnterRightAfterTheClickOnEnde", "UZ04",
     CLICK_H "type \"90\"\nkey Enter\nclick W-30 27\nkey Enter\n"
             "expect-file UZ04_01.INP contains \" 90.000000 35.000000\"\nexpect-exit 1\n"},
    // Enter ends the end dialog with its default, wherever the pointer is.
    {"EnterInTheEndDialog", "UZ04",
     CLICK_H "type \"90\"\nkey Enter\nclick W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nkey Enter\n"
             "expect-file UZ04_01.INP contains \" 90.000000 35.000000\"\nexpect-exit 1\n"},
    // A value left with Tab is taken at once: the results on screen are those of h = 90 while b
    // is being edited (screenshot), and stay so when its edit is broken off.
    {"ResultsFollowAValueLeftWithTab", "UZ04",
     CLICK_H "type \"90\"\nkey Tab\nscreenshot stale-results\nkey Esc\nscreenshot fresh-results\n"
             "click W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nclick-text \"beenden ohne zu speichern\" -14 -4\n"
             "click-element ok\nexpect-exit 0\n"},
    // The in-place editor stands over its field (screenshot), not over the field above.
    {"EditorOverItsField", "UZ04",
     CLICK_H "screenshot editor-over-h\nkey Esc\nclick-text \"Länge\" 228 -4\nscreenshot editor-over-lA\nkey Esc\n"
             "click W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nclick-text \"beenden ohne zu speichern\" -14 -4\n"
             "click-element ok\nexpect-exit 0\n"},
    // The window's close request reaches the question "Aktuelle Bearbeitung abbrechen?" from
    // every wait it meets: the page's hover wait (the pointer resting on PB01's page), an open
    // list, a field's editor, a rest on the bar. Answered no, editing goes on, and the end
    // dialog's "beenden ohne zu speichern" clicked is the choice made: the run ends unsaved.
#define CLOSE_ASKS "close-window\nanswer no\nexpect-box \"Aktuelle Bearbeitung abbrechen?\"\n"
    {"ACloseRequestOverThePageAsks", "PB01", "move 640 600\n" CLOSE_ASKS ENDE_DISCARD},
    {"ACloseRequestInAnOpenListAsks", "PB01", "click-text \"Querschnitt\" 180 -4\n" CLOSE_ASKS ENDE_DISCARD},
    {"ACloseRequestInAFieldsEditorAsks", "UZ04", CLICK_H CLOSE_ASKS ENDE_DISCARD},
    {"ACloseRequestOverTheBarAsks", "UZ04", "move W-200 27\n" CLOSE_ASKS ENDE_DISCARD},
#undef CLOSE_ASKS
    // A session whose last input is a move onto the bar ends at the bar's wait with status 70.
    {"LastInputAMoveOntoTheBarEnds", "UZ04", "move W-30 27\nexpect-exit 70\n"},
    // An upper chord typed thinner than the T beam's flange (15 cm under 20 cm): the sheet says
    // under the row what was typed and what was taken, and why; the help of the register says the
    // rule. 20 cm is saved.
    {"AChordThinnerThanItsFlangeIsSaid", "PB01",
     "click-text \"Gurtdicke oben/unten\" 228 -4\ntype \"15\"\nkey Enter\n"
     "expect-text \": 15.0 cm eingegeben, 20.0 cm genommen\"\n"
     "expect-text \"ein Gurt ist mindestens so dick wie seine Platte\"\nscreenshot chord-taken\nkey Esc\n"
     "click W-75 27\nexpect-help \"ze202_register1\"\nkey Enter\n"
     "expect-box \"Ein Gurt ist mindestens so dick wie seine Platte\"\n" ENDE_SAVE
     "expect-file PB01_01.INP contains \" 20.000000 25.000000 60.000000\"\nexpect-exit 1\n"},
    // The note under the row of e_o moves no row: the upper chord's axis distance d_o,o is clicked
    // where the person saw it before the note came (876, 321), and takes the 5 typed.
    {"RowsBelowTheChordNoteStayWhereTheyWere", "PB01",
     "click-text \"Gurtdicke oben/unten\" 228 -4\ntype \"15\"\nkey Enter\n"
     "expect-text \": 15.0 cm eingegeben, 20.0 cm genommen\"\nkey Esc\nclick 876 321\ntype \"5\"\nkey Enter\n"
     "key Esc\nscreenshot note-and-axis-distance\n" ENDE_SAVE
     "expect-file PB01_01.INP contains \" 20.000000 25.000000 60.000000 0 4.000000 5.500000 5.000000 4.000000\"\n"
     "expect-exit 1\n"},
    // The value taken, typed again, ends the note at once (the next field's edit is open).
    {"TheValueTakenTypedAgainEndsTheNote", "PB01",
     "click-text \"Gurtdicke oben/unten\" 228 -4\ntype \"15\"\nkey Enter\nkey Esc\n"
     "expect-text \": 15.0 cm eingegeben, 20.0 cm genommen\"\n"
     "click-text \"Gurtdicke oben/unten\" 228 -4\ntype \"20\"\nkey Enter\nexpect-no-text \"eingegeben\"\n"
     "screenshot note-ended\nkey Esc\n" ENDE_DISCARD},
    // Tab in a list that a click opened takes its entry and moves on, as Enter does: the height
    // field after the section's list takes the 85 typed.
    {"TabInAnOpenedListMovesOn", "PB01",
     "click-text \"Querschnitt\" 180 -4\nscreenshot list-open\nkey Tab\ntype \"85\"\n"
     "key Enter\nkey Esc\n" ENDE_SAVE "expect-file PB01_01.INP contains \" 85.000000 35.000000\"\nexpect-exit 1\n"},
    // The check boxes are in the chain: Tab from b_p reaches "runde Seitenränder", Space ticks it,
    // Tab goes on to e_o; Tab from the design situation's list reaches "Expositionsklasse".
    {"TabReachesTheCheckBoxes", "PB01",
     "click-text \"Plattendicke/-breite\" 352 -4\nkey Tab\nscreenshot check-reached\nkey 32\nkey Tab\n"
     "type \"30\"\nkey Enter\nkey Esc\n"
     "click-text \"Bemessungssituation\" 170 -4\nkey Tab\nkey 32\nkey Tab\nexpect-text \"für Bewehrungskorrosion\"\n"
     "screenshot exposure-ticked\nkey Esc\n" ENDE_SAVE
     "expect-file PB01_01.INP contains \" 30.000000 25.000000 60.000000 1 \"\nexpect-exit 1\n"},
    // The wheel scrolls the page while a field is being edited (the field's value is taken).
    {"WheelWhileAFieldIsEditedScrolls", "UZ04",
     "click-element register=3\nclick-text \"Betondeckung\" 176 18\nexpect-text \"Bewehrung wählen\"\n"
     "wheel -3\nexpect-no-text \"Bewehrung wählen\"\nscreenshot wheel-while-editing\n" ENDE_DISCARD},
    // Register 3 opens at its top on its first visit, wherever register 2 was scrolled to.
    {"RegisterThreeOpensAtItsTop", "PB01",
     "click-element register=2\nmove 640 500\nwheel -3\nwheel -3\nexpect-no-text \"Bemessungsparameter\"\n"
     "click-element register=3\nexpect-text \"Bewehrung wählen\"\nscreenshot register-3-first\n" ENDE_DISCARD,
     "1280x768"},
    // Tab from a bar count moves to the diameter's list without opening it, and a second Tab on to
    // the next field, the count of the next table, which takes the keys typed (upper chord: 6 bars
    // on top of 20 mm, 7 below of 14 mm).
    {"TabFromABarCountMovesOnPastTheList", "UZ04",
     "click-element register=3\nclick-text \"1:\" 64 -4\ntype \"6\"\nkey Tab\nscreenshot list-reached\n"
     "key Tab\ntype \"7\"\nkey Enter\nscreenshot next-count\nkey Esc\n" ENDE_SAVE
     "expect-file UZ04_01.INP contains \" 6 8 \"\nexpect-file UZ04_01.INP contains \" 7 6 \"\nexpect-exit 1\n"},
    // Enter does the same; Down opens the list where the keys are, Down and Enter choose the next
    // diameter (20 -> 25 mm, size 9) and go on to the next count.
    {"TheListOpensOnItsKey", "UZ04",
     "click-element register=3\nclick-text \"1:\" 64 -4\ntype \"6\"\nkey Enter\nkey Down\n"
     "screenshot list-opened\nkey Down Enter\ntype \"7\"\nkey Enter\nkey Esc\n" ENDE_SAVE
     "expect-file UZ04_01.INP contains \" 6 9 \"\nexpect-file UZ04_01.INP contains \" 7 6 \"\nexpect-exit 1\n"},
    // The print options of PB01 (tabular results): "minimal" ticked, then the box of
    // "Zwischenergebnisse" clicked where the person saw it (519, 667 on the dialog as it opened):
    // the box is still there and is ticked.
    {"ResultsModeTickedLeavesTheBoxesBelow", "PB01",
     "click W-210 27\nexpect-sheet \"Ausdrucksteuerung\"\nscreenshot options-tabular\n"
     "click-text \"minimal\" 4 -4\nclick 519 667\nscreenshot options-minimal\nclick-element ok\n" ENDE_SAVE
     "expect-file PB01_01.INP contains \" 0 0 1 1 0 0.000000 0 1 1 1 0 1 0 1\"\nexpect-exit 1\n"},
    // Tab from the last field of register 1 (d_u,u) comes round to the first, the list of the
    // standard: Down opens it there, and the entry chosen is saved with the value typed.
    {"TabPastTheLastFieldOfRegister1ReachesTheFirst", "UZ04",
     "click-text \"Achsabstände oben/unten\" 358 -4 #2\ntype \"7\"\nkey Tab\nscreenshot round-to-the-standard\n"
     "key Down\nscreenshot standard-list-open\nkey Down Enter\nkey Esc\n" ENDE_SAVE
     "expect-file UZ04_01.INP contains \" 5.500000 7.000000 5.700000 5.700000\"\n"
     "expect-file UZ04_01.INP contains \" 21 1 0 1\"\nexpect-exit 1\n"},
    // Shift+Tab in the opened list of the standard, the first stop of register 1, takes its entry
    // and comes round to the last field, d_u,u, which takes the digit typed.
    {"ShiftTabFromTheFirstFieldOfRegister1ReachesTheLast", "UZ04",
     "click-text \"Norm\" 294 -4\nkey Shift-Tab\nscreenshot round-to-the-last-field\ntype \"7\"\nkey Enter\nkey Esc\n"
     ENDE_SAVE "expect-file UZ04_01.INP contains \" 5.500000 7.000000 5.700000 5.700000\"\nexpect-exit 1\n"},
    // Esc leaves a clicked field with the keys at it: Shift+Tab goes back from b to h, Tab on from h
    // to b, each edited at once with the value typed; in the print options Tab goes on from the
    // drawing's scale to "Eingabeparameter", which Space switches off.
    {"EscInAFieldThenShiftTabGoesBackFromIt", "UZ04",
     CLICK_B "key Esc\nkey Shift-Tab\ntype \"90\"\nkey Enter\nkey Esc\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 90.000000 35.000000\"\nexpect-exit 1\n"},
    {"EscInAFieldThenTabGoesOnFromIt", "UZ04",
     CLICK_H "key Esc\nkey Tab\ntype \"40\"\nkey Enter\nkey Esc\n" ENDE_SAVE
             "expect-file UZ04_01.INP contains \" 80.000000 40.000000\"\nexpect-exit 1\n"},
    {"EscInADialogsFieldThenTabGoesOnFromIt", "UZ04",
     "click W-210 27\nexpect-sheet \"Ausdrucksteuerung\"\nclick-text \"1 :\" 25 -4\nkey Esc\nkey Tab\n"
     "screenshot input-parameters-framed\nkey 32\nclick-element ok\n" ENDE_SAVE
     "expect-file UZ04_01.INP contains \" 1 0 1 0 1 0.000000 0 1 1 0 1 0 0 1\"\nexpect-exit 1\n"},
    // The print options and the end dialog without the mouse: Shift+Tab from the dialog's start
    // walks OK, "?" and break back to the page's last box, Space ticks it, Tab goes on to break
    // and OK, Return takes OK; in the end dialog Tab frames the first choice, then the second,
    // break and OK, and Return saves.
    {"ThePrintOptionsAndTheEndDialogByTheKeys", "UZ04",
     "click W-210 27\nexpect-sheet \"Ausdrucksteuerung\"\nkey Shift-Tab Shift-Tab Shift-Tab Shift-Tab\n"
     "screenshot options-last-box-framed\nkey 32 Tab\nscreenshot options-break-framed\nkey Tab Tab\n"
     "screenshot options-ok-framed\nkey Enter\nclick W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\nkey Tab\n"
     "screenshot end-first-choice-framed\nkey Tab Tab Tab\nscreenshot end-ok-framed\nkey Enter\n"
     "expect-file UZ04_01.INP contains \" 1 0 1 1 1 0.000000 0 1 1 0 1 0 1 1\"\nexpect-exit 1\n"},
    // Every "?" of the run says what its dialog is for: the print options, the remark behind them,
    // the annex sets and the register; none names the page it looked for.
    {"EveryHelpSaysWhatItsDialogIsFor", "UZ04",
     "click W-210 27\nexpect-sheet \"Ausdrucksteuerung\"\nclick-element help\nexpect-help \"ec2_ausdruck\"\n"
     "expect-no-text \"Hilfe zu\"\nscreenshot help-print-options\nkey Enter\n"
     "expect-box \"Ausdrucksteuerung: was die Druckliste enthält\"\n"
     "click-text \"Vorbemerkungen\" 10 -4\nexpect-sheet \"Vorbemerkungen\"\nclick 872 379\nexpect-help \"USER_COMMENT\"\n"
     "expect-no-text \"Hilfe zu\"\nscreenshot help-remark\nkey Enter\n"
     "expect-box \"Vorbemerkungen: eigener Text für die Druckliste\"\nclick 832 379\nclick-element ok\n"
     "click W-255 27\nexpect-sheet \"Nationale Anwendungsdokumente\"\nclick-element help\n"
     "expect-help \"NAD_SELECTION_SHEET\"\nexpect-no-text \"Hilfe zu\"\nscreenshot help-annex\nkey Enter\n"
     "expect-box \"Nationale Anwendungsdokumente: Auswahl des Parametersatzes\"\nclick-element ok\n"
     "click W-75 27\nexpect-help \"ze202_register1\"\nexpect-no-text \"Hilfe zu\"\nkey Enter\n"
     "expect-box \"Register 1: Material, Querschnitt, Aussparung und Ergebnisse\"\n" ENDE_DISCARD},
    // Register 2's help is longer than a box on a screen 768 pixels high: the box reaches from
    // its top to its foot, and the end of the text (the import file's example) is read with End.
    {"Register2HelpReadToItsExample", "UZ04",
     "click-element register=2\nclick W-75 27\nexpect-help \"ze202_register2\"\n"
     "expect-text \"Register 2: Bemessungsverfahren\"\nexpect-no-text \"0,00;262,40;408,70;LK1 g+q Feld 1 max V\"\n"
     "key End\nexpect-text \"0,00;262,40;408,70;LK1 g+q Feld 1 max V\"\n"
     "screenshot help-register2-end\nkey Enter\n" ENDE_DISCARD,
     "1280x768"},
    // On a laptop's screen of 1366 x 768 the two rows of register 1's results stand in the page's
    // view under the section picture, which takes the room left above them: a double-T beam as it
    // opens, and a T beam made tall and narrow (h = 120 cm, b_p = 50 cm), its results designed anew.
    {"Register1ResultsOfADoubleTBeamInViewAt768", "DT01",
     "expect-text \"max\"\nscreenshot results-double-t-768\n" ENDE_DISCARD, "1366x768"},
    {"Register1ResultsOfATallTBeamInViewAt768", "PB01",
     "click-text \"Gesamthöhe/Stegbreite\" 228 -4\ntype \"120\"\nkey Enter\nkey Esc\n"
     "click-text \"Plattendicke/-breite\" 352 -4\ntype \"50\"\nkey Enter\nkey Esc\n"
     "expect-text \"max\"\nscreenshot results-tall-t-768\n" ENDE_DISCARD, "1366x768"},
    // Register 2 says why two methods of the list are grey, beside the list and while it is open.
    {"WhyAMethodIsGrey", "UZ04",
     "click-element register=2\n"
     "expect-text \"grau: Verfahren nicht mehr Stand der Technik (F. Leonhardt; Heft 399, DAfStb)\"\n"
     "click-text \"Verfahren\" 258 -4\nscreenshot methods-open\nkey Esc\n" ENDE_DISCARD},
};

void PrintTo(const InputCase &c, std::ostream *os) { *os << c.name; }

class SheetInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(SheetInput, AsAPersonGivesIt) {
    const InputCase &c = GetParam();
    const fs::path base = zq_test::Own_Temp_Dir(std::string("sheet-input-") + c.name);
    ASSERT_FALSE(base.empty());
    const fs::path script = base / "input.zqs";
    std::ofstream(script) << "screen " << c.screen << "\n" << c.script;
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
