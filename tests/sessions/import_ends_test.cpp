// Section forces read from text files as spreadsheets and frame programs write them, into a new
// position, by a person through the dialogs of register 2: where the reading ends before the end
// of the file, the note says how many combinations were read, the line and why; a UTF-8 file
// that begins with its byte-order mark and a spreadsheet's plain CSV in Windows-1252 read with
// their names whole; a file that reads nothing names its first line and why; a path typed with
// umlauts opens its file, a missing one is said once. The saved input holds exactly the
// combinations the note counts.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_run.h"
#include "zqhost/cp850.h"

namespace {

struct ImportCase {
    const char *name;
    std::string script;              // after "screen 1280x1024"; "@PROJEKT@" stands for the run's project folder
    std::vector<std::string> saved;  // the names of the saved combinations ("~" for blanks, code page 850)
    int notes = -1;                  // the notes the run showed (-1: not counted)
    std::vector<std::string> printed = {};  // texts the saved print list holds (code page 850)
};

std::vector<std::string> Names(const char *prefix, int first, int last) {
    std::vector<std::string> names;
    const char *kinds[8] = {"Feld~max~M", "Feld~min~M", "Stuetze~min~M", "Stuetze~max~V",
                            "Druck", "Zug", "reiner~Zug", "Druckzone~gross"};
    for (int i = first; i <= last; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d~%s", prefix, i, kinds[(i - 1) % 8]);
        names.push_back(name);
    }
    return names;
}

// The import of a file named at run time, as IMPORT does it.
std::string Import(const char *file) {
    std::string script = IMPORT("@FILE@");
    return script.replace(script.find("@FILE@"), 6, file);
}

// A file whose M of LK02 is written with a thousands separator (token), in blanks, semicolons with
// decimal commas or tabs: the note names the line and the value as written and as read, both rows
// are taken, and the saved input holds M = 1234.5 kNm (1234500000 Nmm) beside V = 198 kN.
std::string Thousands(const char *file, const char *token) {
    return Import(file) +
           "expect-text \"Zahlen mit Tausendertrennzeichen gelesen\"\n"
           "expect-text \"Zeile 2: " + token + " = 1234.5\"\n"
           "screenshot note-thousands\n"
           "key Enter\n"
           "expect-text \"LK02 Tausender\"\n"
           "expect-text \"1234.5\"\n" ENDE_SAVE
           "expect-file NB01_01.INP contains \" 0.000000 198000.000000 1234500000.000000\"\n"
           "expect-exit 1\n";
}

// A file whose M of LK01 carries its unit ("95.0kNm"): the note names line 2 and the token, and
// nothing of the file is taken (the reading ends there), whatever parts the values.
std::string Unit_At_Value(const char *file, const char *token, const char *line) {
    return Import(file) +
           "expect-text \"Zeile 2: '" + token + "' ist keine Zahl (nur 1 von 3 Zahlen).\"\n"
           "expect-text \"Zeile 2 lautet: " + line + "\"\n"
           "screenshot note-unit\n"
           "key Enter\n"
           "expect-no-text \"LK01\"\n"
           "expect-no-text \"95.0\"\n" ENDE_SAVE "expect-exit 1\n";
}

const ImportCase kCases[] = {
    // "n.b." in the V column of row 20 of 42 (line 21): rows 1 to 19 are taken, and the note says
    // so with the line and its text.
    {"APlaceholderInRow20Of42",
     IMPORT("lasten_nb.txt")
     "expect-text \"Zeile 21: 'n.b.' ist keine Zahl (nur 2 von 3 Zahlen); 19 Kombinationen eingelesen, das Lesen endete dort.\"\n"
     "expect-text \"Zeile 21 lautet: 0,00;1130,20;n.b.;LK20 Stuetze max V\"\n"
     "screenshot note-placeholder\n"
     "key Enter\n"
     "expect-text \"LK19 Stuetze min M\"\n"
     "expect-no-text \"LK20\"\n" ENDE_SAVE "expect-exit 1\n",
     Names("LK", 1, 19)},
    // A subtotal line between rows 6 and 7, as a spreadsheet writes it.
    {"ASubtotalBetweenTheRows",
     IMPORT("lasten_zwischensumme.txt")
     "expect-text \"Zeile 8: 'Zwischensumme' ist keine Zahl; 6 Kombinationen eingelesen, das Lesen endete dort.\"\n"
     "screenshot note-subtotal\n"
     "key Enter\n"
     "expect-text \"LK06 Zug\"\n"
     "expect-no-text \"LK07\"\n" ENDE_SAVE "expect-exit 1\n",
     Names("LK", 1, 6)},
    // The same file chosen by the keys alone: Tab frames the question's break and OK (its text
    // has no stop), Return takes OK; in the file dialog Tab opens the path field for the name
    // typed, then frames the chooser's button, break and OK, and Return reads the file.
    {"ASubtotalBetweenTheRowsReachedByTheKeys",
     "click-element register=2\n"
     "click-text \"Schnittgrößen aus Text-Datei einlesen\" -35 -6\n"
     "expect-sheet \"Nachfrage\"\nkey Tab Tab\nscreenshot question-ok-framed\nkey Enter\n"
     "expect-sheet \"DATEI ÖFFNEN ZUM LESEN\"\nkey Tab\ntype \"lasten_zwischensumme.txt\"\nkey Tab\n"
     "screenshot file-dialog-chooser-framed\nkey Tab Tab\nscreenshot file-dialog-ok-framed\nkey Enter\n"
     "expect-text \"Zeile 8: 'Zwischensumme' ist keine Zahl; 6 Kombinationen eingelesen, das Lesen endete dort.\"\n"
     "key Enter\n"
     "expect-text \"LK06 Zug\"\n"
     "expect-no-text \"LK07\"\n" ENDE_SAVE "expect-exit 1\n",
     Names("LK", 1, 6)},
    // A spreadsheet's "CSV UTF-8": the byte-order mark before "#S" is passed over, the names come
    // whole in the program's characters (the last one 40 signs, 46 bytes in UTF-8); no note.
    {"AByteOrderMarkAndUmlauts",
     IMPORT("lasten_bom.txt")
     "expect-text \"Lk 2 Stütze Süd, größte Querkraft\"\n"
     "expect-text \"Öffnung Süd\"\n"
     "screenshot names-utf8\n" ENDE_SAVE "expect-exit 1\n",
     {"Lk~1~Größtmoment~Feld"_cp, "Lk~2~Stütze~Süd,~größte~Querkraft"_cp, "Lk~3~Zugkraft~über~Öffnung"_cp,
      "Lk~4~Überbau~äußerer~Träger,~Öffnung~Süd"_cp}},
    // A path typed by hand, to a folder and a file with umlauts in their names, confirmed by Return
    // in the dialog's field: the file opens and its rows come in, no note.
    {"ATypedPathWithUmlauts",
     TYPED_IMPORT("@PROJEKT@/Bürohaus/Schnittgrößen.csv")
     "expect-text \"LK2 Stütze Süd\"\n"
     "screenshot typed-path-read\n" ENDE_SAVE "expect-exit 1\n",
     {"LK1~Feld", "LK2~Stütze~Süd"_cp}, 0},
    // A file that is not there: one note, with the reason; no word about a format never read.
    {"AMissingFile",
     TYPED_IMPORT("@PROJEKT@/Bürohaus/fehlt.csv")
     "screenshot note-missing\n"
     "answer ok\n"
     "expect-box \"Bürohaus/fehlt.csv kann nicht geöffnet werden (nicht vorhanden).\"\n" ENDE_SAVE "expect-exit 1\n",
     {""}, 1},
    // A spreadsheet's plain CSV (semicolons, comma decimals, Windows-1252): the names shown and
    // printed as written, and the note says in which code page they were read.
    {"ASpreadsheetsPlainCsv",
     IMPORT("lasten_1252.csv")
     "screenshot note-1252\n"
     "answer ok\n"
     "expect-box \"Die Datei ist nicht in UTF-8 geschrieben; ihre Texte wurden als Windows-1252 (ANSI) gelesen.\"\n"
     "expect-text \"Schnee Überlast\"\n"
     "expect-text \"Wind Böe\"\n"
     "expect-text \"Außergewöhnlich Anprall\"\n"
     "screenshot names-1252\n" ENDE_SAVE "expect-exit 1\n",
     {"Schnee~Überlast"_cp, "Wind~Böe"_cp, "Außergewöhnlich~Anprall"_cp, "Eigengewicht"}, 1,
     {"Schnee Überlast"_cp, "Wind Böe"_cp, "Außergewöhnlich Anprall"_cp}},
    // A spreadsheet's row with empty cells: the reading ends at its line, which the note names; no
    // combination takes a number of the next line.
    {"ARowWithEmptyCells",
     IMPORT("lasten_leere_zellen.csv")
     "screenshot note-empty-cells\n"
     "answer ok\n"
     "expect-box \"Zeile 3: nur 2 von 3 Zahlen (N, M, V) in der Zeile; 1 Kombination eingelesen, das Lesen endete dort.\"\n"
     "expect-box \"Zeile 3 lautet: 12,5;300,0;;\"\n"
     "expect-text \"LK1 Feld max M\"\n"
     "expect-no-text \"LK2\"\n" ENDE_SAVE "expect-exit 1\n",
     {"LK1~Feld~max~M"}, 1},
    // No "#S": nothing read; the note names line 1 and why, the table keeps its empty row.
    {"NoBlockLine",
     IMPORT("lasten_ohne_s.txt")
     "expect-text \"Es wurden keine Schnittgrößenkombinationen eingelesen.\"\n"
     "expect-text \"Zeile 1: die Datei hat keine Zeile '#S', mit der die Schnittgrößen beginnen.\"\n"
     "expect-text \"Zeile 1 lautet: Schnittgrößen Überbau, Achse 3\"\n"
     "screenshot note-no-block\n"
     "key Enter\n" ENDE_SAVE "expect-exit 1\n",
     {""}},
    {"AThousandsSignAmongBlanks", Thousands("lasten_tausender.txt", "1,234.5"), {"LK02~Tausender", "LK03~normal"}, 1},
    {"AThousandsSignAmongSemicolons", Thousands("lasten_tausender.csv", "1.234,5"), {"LK02~Tausender", "LK03~normal"}, 1},
    {"AThousandsSignAmongTabs", Thousands("lasten_tausender_tab.txt", "1,234.5"), {"LK02~Tausender", "LK03~normal"}, 1},
    // A spreadsheet's moments with a thousands point and no decimals, among decimal commas: read
    // as 1245 and 1380 kNm, and the note names both with their lines.
    {"ThousandsPointsWithoutDecimalsAmongDecimalCommas",
     IMPORT("lasten_ohne_dezimalen.csv")
     "screenshot note-thousands-points\n"
     "answer ok\n"
     "expect-box \"Dezimalzeichen der Datei ist das Komma, Zeile 2: -85,0\"\n"
     "expect-box \"Zeile 2: 1.245 = 1245\"\n"
     "expect-box \"Zeile 3: 1.380 = 1380\"\n"
     "expect-text \"P2b Tausender ohne Dezimalen\"\n"
     "expect-text \"1380.0\"\n"
     "screenshot thousands-points-read\n" ENDE_SAVE
     "expect-file NB01_01.INP contains \" -85000.000000 512300.000000 1245000000.000000\"\n"
     "expect-file NB01_01.INP contains \" 0.000000 498700.000000 1380000000.000000\"\n"
     "expect-file NB01_01.INP contains \" 40000.000000 402100.000000 985400000.000000\"\n"
     "expect-exit 1\n",
     {"P2a~Tausender~ohne~Dezimalen", "P2b~Tausender~ohne~Dezimalen", "P2c~normal"}, 1},
    // "1,234" among decimal points: 1234 kNm, said.
    {"AThousandsCommaAmongDecimalPoints",
     IMPORT("lasten_tausenderkomma.txt")
     "answer ok\n"
     "expect-box \"Dezimalzeichen der Datei ist der Punkt, Zeile 2: 198.5\"\n"
     "expect-box \"Zeile 2: 1,234 = 1234\"\n"
     "expect-text \"LK1 Tausenderkomma\"\n" ENDE_SAVE
     "expect-file NB01_01.INP contains \" 0.000000 198500.000000 1234000000.000000\"\n"
     "expect-file NB01_01.INP contains \" -12500.000000 3000.000000 2250000.000000\"\n"
     "expect-exit 1\n",
     {"LK1~Tausenderkomma", "LK2"}, 1},
    // Decimal commas and decimal points in one file: "1.245" may be either, so nothing is taken,
    // and the note says why and names it.
    {"DecimalCommasAndPointsInOneFile",
     IMPORT("lasten_dezimal_gemischt.csv")
     "screenshot note-decimal-signs\n"
     "answer ok\n"
     "expect-box \"Es wurden keine Schnittgrößenkombinationen eingelesen.\"\n"
     "expect-box \"Die Datei schreibt Dezimalzahlen mit Komma (Zeile 2: 1,5) und mit Punkt (Zeile 3: 2.75);\"\n"
     "expect-box \"Zeile 4: 1.245\"\n"
     "expect-no-text \"LK1\"\n"
     "expect-no-text \"LK3\"\n" ENDE_SAVE "expect-exit 1\n",
     {""}, 1},
    // Two values with thousands signs in a row, on one line and over two: each named with its own
    // line.
    {"ThousandsValuesOfARowOverTwoLines",
     IMPORT("lasten_zwei_zeilen.txt")
     "screenshot note-two-lines\n"
     "answer ok\n"
     "expect-box \"Zeile 2: 1,234.5 = 1234.5\"\n"
     "expect-box \"Zeile 2: 2,345.6 = 2345.6\"\n"
     "expect-box \"Zeile 3: 1,234.5 = 1234.5\"\n"
     "expect-box \"Zeile 4: 2,345.6 = 2345.6\"\n"
     "expect-text \"LK02 zwei Zeilen\"\n" ENDE_SAVE
     "expect-file NB01_01.INP contains \" 0.000000 2345600.000000 1234500000.000000\"\n"
     "expect-exit 1\n",
     {"LK01", "LK02~zwei~Zeilen"}, 1},
    // A frame program's export with a column of situations after the name and a trailing empty
    // cell: the name and the situation joined by a blank, no separator in the table or the list.
    {"CellsAfterTheName",
     IMPORT("lasten_situation.csv")
     "expect-text \"GZT-1 G+LM1 ständig/vorübergehend\"\n"
     "expect-text \"GZT-2 G+LM2\"\n"
     "expect-no-text \"G+LM1;\"\n"
     "expect-no-text \"G+LM2;\"\n"
     "screenshot cells-after-the-name\n" ENDE_SAVE "expect-exit 1\n",
     {"GZT-1~G+LM1~ständig/vorübergehend"_cp, "GZT-2~G+LM2"}, 0,
     // in the list each name ends where its markup closes the line ("\xCE")
     {std::string("GZT-1 G+LM1 ständig/vorübergehend"_cp) + "\xCE", "GZT-2 G+LM2\xCE"}},
    // "-0.000" and "-0.04" as a frame program writes a force that vanishes: the table shows "0.0",
    // no sign where there is no value.
    {"ASignedZero",
     IMPORT("lasten_minus_null.txt")
     "expect-text \"LK1 Feld\"\n"
     "expect-text \"250.0\"\n"
     "expect-no-text \"-0.0\"\n"
     "screenshot signed-zero\n" ENDE_SAVE "expect-exit 1\n",
     {"LK1~Feld"}, 0},
    {"AUnitAtTheValueAmongBlanks", Unit_At_Value("lasten_einheit.txt", "95.0kNm", "0 95.0kNm 165.0 LK01 Einheit am Wert"),
     {""}, 1},
    {"AUnitAtTheValueAmongSemicolons",
     Unit_At_Value("lasten_einheit.csv", "95,0kNm", "0;95,0kNm;165,0;LK01 Einheit am Wert"), {""}, 1},
    {"AUnitAtTheValueAmongTabs", Unit_At_Value("lasten_einheit_tab.txt", "95.0kNm", "0 95.0kNm 165.0 LK01 Einheit am Wert"),
     {""}, 1},
};

void PrintTo(const ImportCase &c, std::ostream *os) { *os << c.name; }

// The names of the combinations of a saved input: each a token of 40 signs ("~" for a blank) on
// a line of its own after the line with the unit choice and the count; trailing "~" cut.
std::vector<std::string> Saved_Names(const std::string &input, int &count) {
    std::vector<std::string> lines;
    std::istringstream in(input);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<std::string> names;
    count = -1;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        if (l.size() != 41 || l[0] != ' ' || l.find(' ', 1) != std::string::npos || l.find('~') == std::string::npos)
            continue;
        if (names.empty()) {
            int units = 0;
            if (std::sscanf(lines[i - 1].c_str(), "%d %d", &units, &count) != 2) count = -1;
        }
        std::string name = l.substr(1);
        name.erase(name.find_last_not_of('~') + 1);
        names.push_back(name);
        ++i;  // N, V, M
    }
    return names;
}

class ImportEnds : public ::testing::TestWithParam<ImportCase> {};

// How often the text stands in the text.
int Count(const std::string &text, const std::string &what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_P(ImportEnds, TheSavedInputHoldsWhatTheNoteSays) {
    const ImportCase &c = GetParam();
    const auto base = zq_test::Own_Temp_Dir(std::string("import-ends-") + c.name);
    std::string script = c.script;
    const std::string project = "@PROJEKT@";
    for (size_t at; (at = script.find(project)) != std::string::npos;)
        script.replace(at, project.size(), (base / "run" / "projekt").string());
    const auto [status, log] = zqtest::Run_Input_Case(base, "NB01", script, ZQ_IMPORT_ENDS, ZQ_IMPORT_EXEC);
    ASSERT_EQ(status, 0) << log;
    int count = -1;
    const std::vector<std::string> names = Saved_Names(zqtest::Slurp(base / "run" / "projekt" / "NB01_01.INP"), count);
    EXPECT_EQ(names, c.saved) << log;
    EXPECT_EQ(count, static_cast<int>(c.saved.size()));
    if (c.notes >= 0) {
        EXPECT_EQ(Count(zqtest::Slurp(base / "run" / "out" / "transcript.txt"), "note \""), c.notes) << log;
    }
    const std::string list = zqtest::Slurp(base / "run" / "projekt" / "NB01_01.OLI");
    for (const std::string &text : c.printed) EXPECT_NE(list.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Files, ImportEnds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ImportCase> &i) { return std::string(i.param.name); });

}  // namespace
