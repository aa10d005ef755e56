// Imports of section forces into the load table: where imported sets go, the import from a
// component through the tool protocol (confirmation, the same component again, rounding, names,
// units, the log record), the import from a text file, and the log shown in the inquiry dialog.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/import_log.h"
#include "beton_ec2/aussparung/load_imports.h"
#include "model_fixture.h"
#include "screenkit/beamcut_import.h"
#include "screenkit/keyword_file.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"

namespace {

using model_test::ModelTest;

std::string Q(const std::string &text) { return "\xAE" + text + "\xAF"; }

// Rows a (0, 0, 0), b (10, 0, 0), c (0, 0, 0) and three sets: the first replaces a, the others are
// appended; c stays empty because the walk stopped at b.
TEST(PlaceImportedLoads, EmptyRowsFirstUntilARowWithAForce) {
    using Rows = std::vector<std::array<double, 3>>;
    struct Case {
        const char *what;
        Rows rows;
        int sets;
        std::vector<int> target;
    } cases[] = {
        {"a, b, c", {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, 3, {0, -1, -1}},
        {"empty table", {}, 2, {-1, -1}},
        {"more sets than empty rows", {{0, 0, 0}, {0, 0, 0}}, 3, {0, 1, -1}},
        {"within 0.01 is empty", {{0.01, -0.01, 0.005}, {0, 0.011, 0}}, 2, {0, -1}},
        {"first row has a force", {{0, 0, 1}, {0, 0, 0}}, 2, {-1, -1}},
    };
    for (const Case &c : cases) EXPECT_EQ(Place_Imported_Loads(c.rows, c.sets), c.target) << c.what;
}

class LoadImport : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        BeamCut_Reset();
        File_Dialog_Reset();
        Init_Screen_Colors();
        std::filesystem::create_directories(Path("EXEC"));
        std::filesystem::create_directories(Path("TEMP"));
        session_.set_env("EXEC", Path("EXEC").c_str()).set_env("TEMP", Path("TEMP").c_str());
        session_.set_env("ZQHOST_WINDOWS", Path("windows").c_str());
        session_.set_env("ZQHOST_FIXED_TIME", "2026-01-05 09:30");
        session_.on_spawn("DarUzuve.exe", [this](const std::vector<std::string> &) {
            ++tool_runs_;
            if (!result_.empty()) Write("TEMP/DarUzuve.res", result_);
            return 0;
        });
        session_.on_spawn("KVOSelct.exe", [this](const std::vector<std::string> &) {
            ++selections_;
            if (cancel_selection_) return 0;
            Write("TEMP/KVOSelct.tmp", "1 1 " + Q(component_name_) + Q("Tr\x84ger") + Q("Berechnung") +
                                           Q(component_path_.empty() ? Path("TR01") : component_path_) + Q("") + Q("") + " 0");
            return 0;
        });
    }
    void TearDown() override {
        BeamCut_Reset();
        ModelTest::TearDown();
    }
    std::string result_;
    std::string component_name_ = "TR01", component_path_;
    int tool_runs_ = 0, selections_ = 0;
    bool cancel_selection_ = false;
};

// Two sets N, V_y, V_z, M_x, M_y, M_z (N, V and M at 1, 3 and 5), with a check point.
const std::string kSixValues = "V:1\n2 6\n"
                               "12.345 0 -40.004 0 -15.5 0 1 2.5 " + Q("Lk 1") + Q("") + "\n"
                               "12.3445 0 0.004 0 7 0 2 2.5 " + Q("Lk 2") + Q("") + "\n"
                               "2 Info\n" + Q("x = 2,50 m") + Q("") + Q("") + Q("") + Q("") + "\n" + Q("x = 2,50 m") + Q("") + Q("") + Q("") + Q("");

TEST_F(LoadImport, FromAComponentRoundedNamedLoggedAndInTheTablesUnits) {
    result_ = kSixValues;
    std::vector<ImportedLoad> loads = Component_Import_Rows(LC_UNITS_KN_KNM);
    ASSERT_EQ(loads.size(), 2u);
    // 12.345 (as a float 12.3450003) + 5/9 of 0.01 = 12.3505..., truncated to 12.35; -40.004 gives
    // -40.00; 12.3445 + 0.0056 = 12.3501 gives 12.35; 0.004 + 0.0056 gives 0.00.
    EXPECT_EQ(std::string(loads[0].name), "Import Lk 1" + std::string(29, ' '));
    EXPECT_NEAR(loads[0].N, 12.35, 1e-9);
    EXPECT_NEAR(loads[0].V, -40.0, 1e-9);
    EXPECT_NEAR(loads[0].M, -15.5, 1e-9);
    EXPECT_NEAR(loads[1].N, 12.35, 1e-9);
    EXPECT_NEAR(loads[1].V, 0.0, 1e-9);
    EXPECT_EQ(std::string(loads[1].name).substr(0, 12), "Import Lk 2 ");
    EXPECT_EQ(model_test::Read_File(Path("POS1_03.EXP")),
              "KVE-Export-Bauteil: TR01 (letzte Aktion: Berechnung)\n"
              "Kontrollpunkt: x = 2,50 m\n"
              "Import erfolgreich: 05.01.26 09:30\n"
              "----------------------\n");

    // The second import offers the same component; in N / Nm the forces are times 1000.
    session_.answer(true);
    loads = Component_Import_Rows(LC_UNITS_N_NM);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(selections_, 1);
    EXPECT_NEAR(loads[0].N, 12350.0, 1e-6);
    EXPECT_NEAR(loads[0].M, -15500.0, 1e-6);
    EXPECT_EQ(Count_Import_Info_Lines(), 8);
    // kN / kNcm: moments times 100.
    session_.answer(true);
    loads = Component_Import_Rows(LC_UNITS_KN_KNCM);
    EXPECT_NEAR(loads[0].N, 12.35, 1e-9);
    EXPECT_NEAR(loads[0].M, -1550.0, 1e-9);
    EXPECT_TRUE(session_.queue_empty());
}

// N, V and M are the first, third and fifth value of a set (N, V_y, V_z, M_x, M_y, M_z); a set of
// five values holds them all, the sixth is not needed. Values of the other plane never reach the
// table.
TEST_F(LoadImport, NVAndMAreTheFirstThirdAndFifthValueOfASet) {
    struct Case {
        const char *what;
        const char *set;
        int values;
        double N, V, M;
    } cases[] = {
        {"six values", "12.345 0 3.3 0 45.6789 0", 6, 12.35, 3.30, 45.68},
        {"five values", "12.345 0 3.3 0 45.6789", 5, 12.35, 3.30, 45.68},
        {"other plane set", "-1 777 2 888 3 999", 6, -1.0, 2.0, 3.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BeamCut_Reset();
        result_ = "V:1\n1 " + std::to_string(c.values) + "\n" + c.set + " 1 0 " + Q("Lk 1") + Q("") + "\n";
        const std::vector<ImportedLoad> loads = Component_Import_Rows(LC_UNITS_KN_KNM);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_NEAR(loads[0].N, c.N, 1e-9);
        EXPECT_NEAR(loads[0].V, c.V, 1e-9);
        EXPECT_NEAR(loads[0].M, c.M, 1e-9);
    }
    EXPECT_TRUE(Notes().empty());
}

TEST_F(LoadImport, ShortSetsOrACancelledChoiceChangeNothing) {
    // Sets of four values hold no value 5: refused with a note, nothing logged.
    result_ = "V:1\n1 4\n1 2 3 4 1 0 " + Q("a") + Q("") + "\n";
    EXPECT_TRUE(Component_Import_Rows(LC_UNITS_KN_KNM).empty());
    EXPECT_EQ(tool_runs_, 1);
    EXPECT_EQ(Count_Import_Info_Lines(), 0);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_NE(Notes()[0].find("nur 4 Werte"), std::string::npos);
    EXPECT_NE(Notes()[0].find("mindestens 5"), std::string::npos);

    // The same component refused, and the new choice cancelled: no tool, no log record.
    session_.answer(false);
    cancel_selection_ = true;
    EXPECT_TRUE(Component_Import_Rows(LC_UNITS_KN_KNM).empty());
    EXPECT_EQ(selections_, 2);
    EXPECT_EQ(tool_runs_, 1);
    EXPECT_EQ(Count_Import_Info_Lines(), 0);
}

TEST_F(LoadImport, FromATextFileAsItStands) {
    Write("lasten.txt", "Kopf\n#S Lasten\n12.3456;3;4;Lk A\n1,5 2 3\n");
    session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("lasten.txt"));
    session_.click_element(zqhost::Elem::Ok);
    const std::vector<ImportedLoad> loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].N, 12.3456);  // as the file says: no rounding, no single precision
    EXPECT_EQ(loads[0].M, 3.0);
    EXPECT_EQ(loads[0].V, 4.0);
    EXPECT_EQ(std::string(loads[0].name), "Lk A" + std::string(36, ' '));
    EXPECT_EQ(loads[1].N, 1.5);
    EXPECT_EQ(std::string(loads[1].name), std::string(40, ' '));
    EXPECT_TRUE(Notes().empty());

    // Nothing read: the note, no rows.
    Write("leer.txt", "#T\n1 2 3\n");
    session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("leer.txt"));
    session_.click_element(zqhost::Elem::Ok).answer(true);
    EXPECT_TRUE(Textfile_Import_Rows(LC_UNITS_KN_KNM).empty());
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0], std::string("Es wurden keine Schnittgr") + "öß"_cp + "enkombinationen eingelesen.\nBitte " + "ü"_cp +
                              "berpr" + "ü"_cp + "fen Sie das Dateiformat.\nZeile 1: die Datei hat keine Zeile '#S', mit der die Schnittgr" +
                              "öß"_cp + "en beginnen.\nZeile 1 lautet: #T");
    EXPECT_TRUE(session_.queue_empty());
}

// Lines a text import must not take whole: values that are no numbers a table can hold (nan, inf,
// numbers far beyond any member's forces: 1e39, a hex float 2^200, 3e38) leave their row out, a
// name beyond 40 characters is cut; one note names the lines of both, and every row taken holds
// finite forces. A file in N / Nm may hold a thousand times the numbers of one in kN / kNm.
TEST_F(LoadImport, ATextFileWithValuesNoTableCanHoldKeepsTheRestAndSaysWhichLines) {
    const std::string name41(41, 'x'), name300(300, 'y');
    Write("schlecht.txt", "#S Lasten\n"
                          "1 2 3 gut\n"                // line 2
                          "nan 1 2 Lk nan\n"           // 3
                          "1 inf 2 Lk inf\n"           // 4
                          "1 2 1e39 Lk 1e39\n"         // 5
                          "0x1p200 1 2 Lk hex\n"       // 6
                          "3e38 1 2 Lk gross\n"        // 7
                          "1 -INFINITY 2 x\n"          // 8
                          "4 5 6 " + name41 + "\n"      // 9
                          "7 8 9 " + name300 + "\n"     // 10
                          "0x10 1e7 -1e8 hex klein\n");  // 11
    session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("schlecht.txt"));
    session_.click_element(zqhost::Elem::Ok).answer(true);
    const std::vector<ImportedLoad> loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_EQ(std::string(loads[0].name).substr(0, 4), "gut ");
    EXPECT_EQ(std::string(loads[1].name), std::string(40, 'x'));
    EXPECT_EQ(std::string(loads[2].name), std::string(40, 'y'));
    EXPECT_EQ(loads[3].N, 16.0);
    for (const ImportedLoad &l : loads) {
        EXPECT_TRUE(std::isfinite(l.N) && std::isfinite(l.M) && std::isfinite(l.V));
        EXPECT_LE(std::fabs(l.N) + std::fabs(l.M) + std::fabs(l.V), 3e8);
    }
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0], "Nicht " + std::string("übernommen (Wert keine Zahl oder größer als 10^8 kN bzw. kNm):"_cp) +
                              "\nZeile 3, 4, 5, 6, 7, 8\nBezeichnung auf 40 Zeichen gek" + "ü"_cp + "rzt:\nZeile 9, 10");

    // 5e10 N is 5e7 kN: taken in a table in N / Nm; 5e11 N is not.
    Write("newton.txt", "#S\n5e10 0 0 a\n5e11 0 0 b\n");
    session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("newton.txt"));
    session_.click_element(zqhost::Elem::Ok).answer(true);
    const std::vector<ImportedLoad> newton = Textfile_Import_Rows(LC_UNITS_N_NM);
    ASSERT_EQ(newton.size(), 1u);
    EXPECT_EQ(newton[0].N, 5e10);
    EXPECT_NE(Notes().back().find("Zeile 3"), std::string::npos);
    EXPECT_TRUE(session_.queue_empty());
}

// Sets of the tool that no table can hold are left out and named by their number; the others go in
// under their own numbers. A component name beyond its field is cut and said; a component path
// beyond its field is never passed on cut: the component is refused before the tool runs.
TEST_F(LoadImport, SetsNoTableCanHoldAndTextsLongerThanTheirFields) {
    result_ = "V:1\n6 5\n"
              "1 0 2 0 3 1 0 " + Q("a") + Q("") + "\n"
              "nan 0 2 0 3 2 0 " + Q("b") + Q("") + "\n"
              "1 0 inf 0 3 3 0 " + Q("c") + Q("") + "\n"
              "1 0 2 0 3e38 4 0 " + Q("d") + Q("") + "\n"
              "0x1p200 0 2 0 3 5 0 " + Q("e") + Q("") + "\n"
              "4 nan 5 inf 6 6 0 " + Q("f") + Q("") + "\n";
    std::vector<ImportedLoad> loads = Component_Import_Rows(LC_UNITS_KN_KNM);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(std::string(loads[0].name).substr(0, 12), "Import Lk 1 ");
    EXPECT_EQ(std::string(loads[1].name).substr(0, 12), "Import Lk 6 ");
    EXPECT_EQ(loads[1].M, 6.0);  // the values of the other plane are not read
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0], "Nicht " + std::string("übernommen (Wert keine Zahl oder größer als 10^8 kN bzw. kNm):"_cp) +
                              "\nSatz 2, 3, 4, 5");

    // A name of 41 characters: cut to the record's 39, logged so, and said.
    BeamCut_Reset();
    std::filesystem::remove(Path("POS1_03.EXP"));
    component_name_ = std::string(41, 'N');
    result_ = "V:1\n1 5\n1 0 2 0 3 1 0 " + Q("a") + Q("") + "\n";
    EXPECT_EQ(Component_Import_Rows(LC_UNITS_KN_KNM).size(), 1u);
    ASSERT_EQ(Notes().size(), 2u);
    EXPECT_NE(Notes()[1].find(std::string(39, 'N')), std::string::npos);
    EXPECT_NE(Notes()[1].find("39 Zeichen"), std::string::npos);
    EXPECT_EQ(model_test::Read_File(Path("POS1_03.EXP")).substr(0, 20 + 39 + 2), "KVE-Export-Bauteil: " + std::string(39, 'N') + " (");

    // A path of 300 characters: refused, the tool never runs; the note says the limit that holds.
    BeamCut_Reset();
    component_path_ = Path("") + std::string(300 - Path("").size(), 'p');
    const int runs = tool_runs_;
    EXPECT_TRUE(Component_Import_Rows(LC_UNITS_KN_KNM).empty());
    EXPECT_EQ(tool_runs_, runs);
    ASSERT_FALSE(session_.boxes().empty());
    std::string box;
    for (const std::string &l : session_.boxes().back().lines) box += l + "\n";
    EXPECT_NE(box.find("255 Zeichen"), std::string::npos) << box;
}

// Where the reading of a file ended before its end, the note says how many combinations were
// read, the line, why, and what the line holds; the rows before it are taken. When nothing is
// read, the note names the first line that could not be read and why, beside the sentence of old.
// A UTF-8 file that begins with its byte-order mark reads, its names as UTF-8 whatever they hold.
TEST_F(LoadImport, WhereTheReadingEndedIsSaid) {
    const std::string none = "Es wurden keine Schnittgrößenkombinationen eingelesen.\nBitte überprüfen Sie das Dateiformat.\n"_cp;
    const std::string long_name = "Stütze Süd, größte Querkraft aus Verkehr und Temperatur (Lastfall 12)"_cp;
    struct Case {
        const char *what;
        std::string file;
        std::vector<std::string> names;  // of the rows taken, trimmed, in code page 850
        std::string note;                // empty: no note
    } cases[] = {
        {"a placeholder in the V column", "#S\n1 2 3 a\n4 5 n.b. b\n7 8 9 c\n", {"a"},
         "Zeile 3: 'n.b.' ist keine Zahl (nur 2 von 3 Zahlen); 1 Kombination eingelesen, das Lesen endete dort.\n"
         "Zeile 3 lautet: 4 5 n.b. b"},
        {"a subtotal between the rows", "#S\r\n1;2;3;a\r\n4;5;6;b\r\nZwischensumme Stuetze B;;;\r\n7;8;9;c\r\n", {"a", "b"},
         "Zeile 4: 'Zwischensumme' ist keine Zahl; 2 Kombinationen eingelesen, das Lesen endete dort.\n"
         "Zeile 4 lautet: Zwischensumme Stuetze B;;;"},
        {"a second block of the key", "#S\n1 2 3 a\n#S weiter\n4 5 6 b\n", {"a"},
         "Zeile 3: ein zweiter Block '#S' beginnt, gelesen wird nur der erste; 1 Kombination eingelesen, das Lesen "
         "endete dort.\nZeile 3 lautet: #S weiter"},
        {"another block", "#S\n1 2 3 a\n#T\n4 5 6\n", {"a"},
         "Zeile 3: eine Zeile mit '#' beginnt einen anderen Block; 1 Kombination eingelesen, das Lesen endete dort.\n"
         "Zeile 3 lautet: #T"},
        {"the last row unfinished", "#S\n1 2 3 a\n4 5\n", {"a"},
         "Zeile 3: nur 2 von 3 Zahlen; 1 Kombination eingelesen, das Lesen endete dort.\nZeile 3 lautet: 4 5"},
        {"to the end", "#S\n1 2 3 a\n\n4 5 6 b\n\n", {"a", "b"}, ""},
        // nothing read: the first line that could not be read, and why
        {"no block", "Lasten Achse 3\n1 2 3 a\n", {}, none + "Zeile 1: die Datei hat keine Zeile '#S', mit der die "
                                                             "Schnittgrößen beginnen.\nZeile 1 lautet: Lasten Achse 3"_cp},
        {"a name before the numbers", "#S\nLK1;10;20;30\n", {},
         none + "Zeile 2: 'LK1' steht vor den Zahlen; erwartet werden N, M, V und danach die Bezeichnung.\n"
                "Zeile 2 lautet: LK1;10;20;30"},
        {"fewer than three numbers", "#S\n10;20;Lk A\n", {},
         none + "Zeile 2: 'Lk' ist keine Zahl (nur 2 von 3 Zahlen).\nZeile 2 lautet: 10;20;Lk A"},
        {"a row begun on the line before", "#S\n10 20\nLk A\n", {},
         none + "Zeile 3: 'Lk' ist keine Zahl (nur 2 von 3 Zahlen, die Kombination beginnt in Zeile 2).\n"
                "Zeile 3 lautet: Lk A"},
        {"no number after the block's line", "Kopf\n#S Lasten\n#T\n1 2 3\n", {},
         none + "Zeile 2: dem Block '#S' folgt keine Zahl.\nZeile 2 lautet: #S Lasten"},
        {"an empty file", " \n\n", {}, none + "Die Datei ist leer."},
        {"UTF-16", std::string("\xFF\xFE#\0S\0\n\0" "1\0 \0" "2\0 \0" "3\0\n\0", 20), {},
         none + "Zeile 1: die Datei ist in UTF-16 geschrieben; gelesen wird Text in UTF-8 oder ANSI."},
        // the line's text in the program's characters, tabs as blanks, cut
        {"a UTF-8 line cut", "#S\n1\t2\tn.b.\t" + std::string("Stütze Süd, größte Querkraft aus Verkehr und Temperatur (Lastfall 12)") + "\n", {},
         none + "Zeile 2: 'n.b.' ist keine Zahl (nur 2 von 3 Zahlen).\nZeile 2 lautet: 1 2 n.b. " + long_name.substr(0, 60) + "..."},
        // a spreadsheet's CSV UTF-8: the mark passed over, the names read as UTF-8 (a byte that
        // is no UTF-8 taken as it stands)
        {"byte-order mark", "\xEF\xBB\xBF#S;;;\r\n1;2;3;Größe\r\n4;5;6;X\xE9\r\n", {"Größe"_cp, "X\xE9"}, ""},
        // a spreadsheet's plain CSV in Windows-1252, and a file of code page 850: the names as
        // written, and the note says how they were read
        {"Windows-1252", "#S;;;\r\n0,00;300,05;174,84;Schnee \xDC" "berlast\r\n-37,50;284,09;165,54;Wind B\xF6" "e\r\n"
                         "0,00;139,38;81,22;Au\xDF" "ergew\xF6hnlich Anprall\r\n",
         {"Schnee Überlast"_cp, "Wind Böe"_cp, "Außergewöhnlich Anprall"_cp},
         "Die Datei ist nicht in UTF-8 geschrieben; ihre Texte wurden als Windows-1252 (ANSI) gelesen."},
        {"code page 850", "#S\n1 2 3 Gr\x94\xE1twert \x8E\n", {"Größtwert Ä"_cp},
         "Die Datei ist nicht in UTF-8 geschrieben; ihre Texte wurden als Codepage 850 (DOS) gelesen."},
        {"Windows-1252 in the line the reading ended at", "#S\n1 2 3 a\n4 5 \xDC" "berlast\n", {"a"},
         "Zeile 3: 'Überlast' ist keine Zahl (nur 2 von 3 Zahlen); 1 Kombination eingelesen, das Lesen endete dort.\n"
         "Zeile 3 lautet: 4 5 Überlast\nDie Datei ist nicht in UTF-8 geschrieben; ihre Texte wurden als Windows-1252 (ANSI) gelesen."_cp},
        // a row of a spreadsheet with empty cells takes nothing of the next row
        {"empty cells", "#S;;;\r\n0;100;50;LK1 Feld\r\n12,5;300,0;;\r\n-12,5;-381,2;-358,9;LK2 Stuetze B\r\n", {"LK1 Feld"},
         "Zeile 3: nur 2 von 3 Zahlen (N, M, V) in der Zeile; 1 Kombination eingelesen, das Lesen endete dort.\n"
         "Zeile 3 lautet: 12,5;300,0;;"},
        {"an empty cell between the values", "#S;;;\r\n0;100;50;LK1 Feld\r\n12,5;;-358,9;100\r\n0;80;40;LK3\r\n", {"LK1 Feld"},
         "Zeile 3: die Zelle für M ist leer; 1 Kombination eingelesen, das Lesen endete dort.\n"
         "Zeile 3 lautet: 12,5;;-358,9;100"_cp},
        // where blanks part the values a row may go on on the next line; a name that then begins
        // with numbers is said
        {"a name that begins with numbers", "#S\n0 100 50 LK1\n12,5 300,0\n-12,5 -381,2 -358,9 LK2\n1 2 3 2. OG\n",
         {"LK1", "-381,2 -358,9 LK2", "2. OG"},
         "Bezeichnung beginnt mit einer Zahl, bitte Werte prüfen:\nZeile 3-4, 5"_cp},
        // the words of a name before the numbers
        {"a name of words before the numbers", "#S\nLK 1 Feld max M;100;20;30\n", {},
         none + "Zeile 2: 'LK' steht vor den Zahlen; erwartet werden N, M, V und danach die Bezeichnung.\n"
                "Zeile 2 lautet: LK 1 Feld max M;100;20;30"},
        // a spreadsheet's exact decimal expansion of a double
        {"a number of 67 signs", "#S\n0;1130.2000000000000454747350886464118957519531250000000000000000000;10;Lk 1\n", {"Lk 1"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Write("ende.txt", c.file);
        const size_t notes = Notes().size();
        session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("ende.txt"));
        session_.click_element(zqhost::Elem::Ok);
        if (!c.note.empty()) session_.answer(true);
        const std::vector<ImportedLoad> loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
        std::vector<std::string> names;
        for (const ImportedLoad &l : loads) {
            std::string n = l.name;
            n.erase(n.find_last_not_of(' ') + 1);
            names.push_back(n);
        }
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(Notes().size(), notes + (c.note.empty() ? 0 : 1));
        if (!c.note.empty()) {
            EXPECT_EQ(Notes().back(), c.note);
        }
        EXPECT_TRUE(session_.queue_empty());
    }
}

// A value is taken only as a whole token, and by the decimal sign its file shows: a comma or point
// before three digits is a thousands sign in a file whose decimal sign is the other one, a value
// with both signs has thousands signs, the last sign being the decimal sign, in every separator
// mode. The note names every value read with thousands signs with its own line, as written and as
// read, and the decimal sign of the file with a value that shows it; where nothing shows it, which
// sign was taken; a file that shows both signs as decimal signs is refused with the values that
// could be read either way. A value with a unit at it, two columns of a fixed-width export that
// touch or a group of two digits after a comma are said with their line and the token, and no
// digit of them is taken.
TEST_F(LoadImport, DecimalAndThousandsSignsAreReadByTheFileAndSaid) {
    const std::string none = "Es wurden keine Schnittgrößenkombinationen eingelesen.\nBitte überprüfen Sie das Dateiformat.\n"_cp;
    const std::string read = "Zahlen mit Tausendertrennzeichen gelesen ";
    const std::string points = read + "(Dezimalzeichen der Datei ist der Punkt, ";
    const std::string commas = read + "(Dezimalzeichen der Datei ist das Komma, ";
    struct Case {
        const char *what;
        std::string file;
        std::vector<std::array<double, 3>> forces;  // N, M, V of the rows taken
        std::string note;
    } cases[] = {
        // a spreadsheet's moments with a thousands point and no decimals, among decimal commas
        {"thousands points among decimal commas",
         "#S N;M;V;Kombination;\r\n-85,0;1.245;512,3;P2a Tausender ohne Dezimalen;\r\n"
         "0,0;1.380;498,7;P2b Tausender ohne Dezimalen;\r\n40,0;985,4;402,1;P2c normal;\r\n",
         {{-85, 1245, 512.3}, {0, 1380, 498.7}, {40, 985.4, 402.1}},
         commas + "Zeile 2: -85,0):\nZeile 2: 1.245 = 1245\nZeile 3: 1.380 = 1380"},
        {"a thousands comma among decimal points", "#S\n0 1,234 198.5 LK1\n-12.5 2 3 LK2\n",
         {{0, 1234, 198.5}, {-12.5, 2, 3}}, points + "Zeile 2: 198.5):\nZeile 2: 1,234 = 1234"},
        {"blanks", "#S\n0 1,234.5 198.0 LK02 Tausender\n0 132.5 214.0 LK03 normal\n", {{0, 1234.5, 198}, {0, 132.5, 214}},
         points + "Zeile 2: 198.0):\nZeile 2: 1,234.5 = 1234.5"},
        {"semicolons and decimal commas", "#S;;;\r\n0;1.234,5;198,0;LK02 Tausender\r\n0;132,5;214,0;LK03 normal\r\n",
         {{0, 1234.5, 198}, {0, 132.5, 214}}, commas + "Zeile 2: 198,0):\nZeile 2: 1.234,5 = 1234.5"},
        // every value with its line, a row's second and third ones too
        {"tabs", "#S\n0\t1,234.5\t198.0\tLK02 Tausender\n-12,000.0\t1,500,000.25\t2,000.5\tLK09\n",
         {{0, 1234.5, 198}, {-12000, 1500000.25, 2000.5}},
         points + "Zeile 2: 198.0):\nZeile 2: 1,234.5 = 1234.5\nZeile 3: -12,000.0 = -12000\n"
                  "Zeile 3: 1,500,000.25 = 1500000.25\nZeile 3: 2,000.5 = 2000.5"},
        {"two on one line", "#S\n0 1,234.5 2,345.6 LK01\n", {{0, 1234.5, 2345.6}},
         points + "Zeile 2: 1,234.5):\nZeile 2: 1,234.5 = 1234.5\nZeile 2: 2,345.6 = 2345.6"},
        {"a row over two lines", "#S\n0 1,234.5\n2,345.6 LK01\n", {{0, 1234.5, 2345.6}},
         points + "Zeile 2: 1,234.5):\nZeile 2: 1,234.5 = 1234.5\nZeile 3: 2,345.6 = 2345.6"},
        // nothing in the file shows its decimal sign: read as the sign stands, and said
        {"nothing decides", "#S\n0 1.245 198 LK1\n", {{0, 1.245, 198}},
         "Kein Wert der Datei zeigt ihr Dezimalzeichen;\nein Punkt vor drei Ziffern wurde als Dezimalpunkt gelesen, "
         "nicht als Tausendertrennzeichen:\nZeile 2: 1.245 = 1.245"},
        // decimal commas and points in one file: no value of the open form is guessed, none taken
        {"both signs as decimal signs", "#S;;;\n1,5;10;20;LK1\n2.75;10;20;LK2\n0;1.245;0;LK3\n", {},
         none + "Die Datei schreibt Dezimalzahlen mit Komma (Zeile 2: 1,5) und mit Punkt (Zeile 3: 2.75);\n"
                "ob ein Komma oder Punkt vor drei Ziffern ein Tausender- oder ein Dezimalzeichen ist, bleibt offen:\n"
                "Zeile 4: 1.245"},
        // a unit at the value: nothing of the line is taken, nor of the lines after it
        {"a unit at the value", "#S\r\n0 95.0kNm 165.0 LK01 Einheit am Wert\r\n0 132.5 214.0 LK03 normal\r\n", {},
         none + "Zeile 2: '95.0kNm' ist keine Zahl (nur 1 von 3 Zahlen).\nZeile 2 lautet: 0 95.0kNm 165.0 LK01 Einheit am Wert"},
        {"a unit at the value, semicolons", "#S;;;\n0;95,0kNm;165,0;LK01\n", {},
         none + "Zeile 2: '95,0kNm' ist keine Zahl (nur 1 von 3 Zahlen).\nZeile 2 lautet: 0;95,0kNm;165,0;LK01"},
        {"a unit at the value, tabs", "#S\n0\t95.0kNm\t165.0\tLK01\n", {},
         none + "Zeile 2: '95.0kNm' ist keine Zahl (nur 1 von 3 Zahlen).\nZeile 2 lautet: 0 95.0kNm 165.0 LK01"},
        // the token of the touching columns is named, not the combination's name after it
        {"touching columns", "#S\n 1.000E+01 2.000E+01 3.000E+01 LK1\n-4.000E+01-1.100E+02 1.500E+02 LK7\n", {{10, 20, 30}},
         "Zeile 3: '-4.000E+01-1.100E+02' ist keine Zahl; 1 Kombination eingelesen, das Lesen endete dort.\n"
         "Zeile 3 lautet: -4.000E+01-1.100E+02 1.500E+02 LK7"},
        {"a group of two digits", "#S\n0 12,34.5 198.0 LK02\n", {},
         none + "Zeile 2: '12,34.5' ist keine Zahl (nur 1 von 3 Zahlen).\nZeile 2 lautet: 0 12,34.5 198.0 LK02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Write("tausender.txt", c.file);
        const size_t notes = Notes().size();
        session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("tausender.txt"));
        session_.click_element(zqhost::Elem::Ok).answer(true);
        const std::vector<ImportedLoad> loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
        std::vector<std::array<double, 3>> forces;
        for (const ImportedLoad &l : loads) forces.push_back({l.N, l.M, l.V});
        EXPECT_EQ(forces, c.forces);
        ASSERT_EQ(Notes().size(), notes + 1);
        EXPECT_EQ(Notes().back(), c.note);
        EXPECT_TRUE(session_.queue_empty());
    }
}

// The values a note names are those of the rows taken: a row left out for a value no table holds
// takes its thousands value out of the note; every value taken is named, the thirteenth as well.
TEST_F(LoadImport, TheNoteNamesTheThousandsValuesOfTheRowsTaken) {
    std::string file = "#S\n0,5 1.000 1e39 LK zu gross\n";
    for (int i = 1; i <= 13; ++i) file += "0,5 " + std::to_string(i) + ".000 0 LK" + std::to_string(i) + "\n";
    Write("viele.txt", file);
    session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("viele.txt"));
    session_.click_element(zqhost::Elem::Ok).answer(true);
    const std::vector<ImportedLoad> loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
    ASSERT_EQ(loads.size(), 13u);
    EXPECT_EQ(loads[12].M, 13000.0);
    ASSERT_EQ(Notes().size(), 1u);
    const std::string note = Notes()[0];
    EXPECT_EQ(note.find("Zeile 2: 1.000"), std::string::npos) << note;
    EXPECT_NE(note.find("Zeile 3: 1.000 = 1000\n"), std::string::npos) << note;
    EXPECT_NE(note.find("Zeile 14: 12.000 = 12000\nZeile 15: 13.000 = 13000"), std::string::npos) << note;
    EXPECT_EQ(note.find("insgesamt"), std::string::npos) << note;
}

// A file that does not open is said once, by the dialog, with the reason: no second note about a
// format that was never read.
TEST_F(LoadImport, AFileThatDoesNotOpenIsSaidOnce) {
    session_.click_element(zqhost::Elem::Code, 14).type(Path("fehlt.csv")).click_element(zqhost::Elem::Ok).answer(true);
    EXPECT_TRUE(Textfile_Import_Rows(LC_UNITS_KN_KNM).empty());
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0], "Die Datei: " + Path("fehlt.csv") + " kann nicht ge" + "ö"_cp + "ffnet werden (nicht vorhanden).");
    EXPECT_TRUE(session_.queue_empty());
}

// The dialog promises 10000 combinations: all 10000 are read; a file with more says so.
TEST_F(LoadImport, TenThousandRowsAreReadAndMoreAreReported) {
    std::string rows;
    for (int i = 1; i <= 10000; ++i) rows += std::to_string(i) + " 0 0 L" + std::to_string(i) + "\n";
    Write("voll.txt", "#S\n" + rows);
    session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("voll.txt"));
    session_.click_element(zqhost::Elem::Ok);
    std::vector<ImportedLoad> loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
    ASSERT_EQ(loads.size(), 10000u);
    EXPECT_EQ(loads.back().N, 10000.0);
    EXPECT_TRUE(Notes().empty());

    Write("mehr.txt", "#S\n" + rows + "10001 0 0 zuviel\n");
    session_.click_element(zqhost::Elem::Code, 17).choose_file(Path("mehr.txt"));
    session_.click_element(zqhost::Elem::Ok).answer(true);
    loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
    EXPECT_EQ(loads.size(), 10000u);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_NE(Notes()[0].find("mehr als 10000"), std::string::npos);
}

}  // namespace
