// A new position from the README's command to its print list: "scripts/edit --new" makes it in
// the copy of the example environment as the environment does (no display needed: the program
// then says it needs one and leaves the position as made), the program opens it on its defaults
// (a session on the headless screen as a person gives it: the title in the frame, the defaults on
// the registers, a load combination typed, saved), and "scripts/example" designs what was saved.
// Names and titles the copy cannot take are refused with a message, and nothing changes.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "script_run.h"
#include "zqhost/cp850.h"

namespace {

namespace fs = std::filesystem;

// The position folder's files and their bytes.
std::map<std::string, std::string> Folder(const fs::path &dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry &e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = zq_test::Read_File(e.path().string());
    return files;
}

// The defaults on the three registers and a load combination typed on register 2 (N, M, V and the
// name of the first row), then saved at the end.
const char *const kSession = R"(screen 1280x1024
expect-title "Position NB01: Unterzug Achse 5 - Durchbruch Lüftung"
expect-text "C30/37"
expect-text "B500A"
expect-text "80.0"
expect-text "1.50"
expect-text "1.15"
screenshot neu-register1
click-element register=2
click-text "1:" 70 -4
type "-10"
key Tab
type "150"
key Tab
type "60"
key Enter
type "Stütze B, max M"
key Enter
screenshot neu-register2
click-element register=3
screenshot neu-register3
click W-30 27
expect-sheet "BEARBEITUNG BEENDEN"
click-text "speichern und beenden" -14 -4
click-element ok
expect-file NB01_01.INP contains " 80.000000 30.000000"
expect-file NB01_01.INP contains "Stütze~B,~max~M~"
expect-exit 1
)";

class NewPosition : public zqtest::ScriptsBuild {};

TEST_F(NewPosition, MadeOpenedOnTheDefaultsSavedAndDesigned) {
    // The title as a person types it on Linux: UTF-8, with an en dash the program's character set
    // lacks (it becomes "-").
    ASSERT_EQ(Run("edit", {"--new", "NB01", "--title", "Unterzug Achse 5 – Durchbruch Lüftung"}), 0) << output_;
    EXPECT_NE(output_.find("== neue Position NB01"), std::string::npos) << output_;
    EXPECT_NE(output_.find("braucht"), std::string::npos) << output_;  // no display: nothing opened
    EXPECT_EQ(zq_test::Read_File((project_ / "NB01_01.INP").string()), "-1\n");
    const std::string project_line = "Bürohaus Lindenstraße 14, Tragwerksplanung"_cp;
    EXPECT_EQ(zq_test::Read_File((project_ / "NB01_01.TXT").string()),
              project_line + "\nNB01\n" + "Unterzug Achse 5 - Durchbruch Lüftung\n"_cp);

    // The program on the copy under a script, on the headless screen; the copy is then the
    // session's folder again, for the batch run.
    const fs::path copy = root_ / "copy";
    fs::rename(build_ / "run", copy);
    const fs::path script = root_ / "neu.zqs";
    std::ofstream(script) << kSession;
    const std::string cmd = std::string("'") + ZQ_SESSION + "' --name run --program '" + ZQ_PROGRAM +
                            "' --fixture '" + copy.string() + "' --out '" + build_.string() + "' --script '" +
                            script.string() + "' -- NB01 0 1 1 > '" + (root_ / "session.log").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0)
        << zq_test::Read_File((root_ / "session.log").string())
        << zq_test::Read_File((build_ / "run" / "program.log").string());

    ASSERT_EQ(Run("example", {"NB01"}), 0) << output_;
    const std::string list = zq_test::Read_File((project_ / "NB01_01.OLI.txt").string());
    // The title heads the list, the defaults and the typed combination are its input, and the
    // combination was designed: the default bars carry it, and the script's status says so.
    EXPECT_NE(output_.find("== Ergebnis: Bemessung erfolgreich"), std::string::npos) << output_;
    for (const char *shown : {"POS. NB01: Unterzug Achse 5 - Durchbruch Lüftung", "Beton: C30/37, Bewehrung: B500A",
                              "h = 80.0 cm, b = 30.0 cm", "NEd = -10.0 kN, My,Ed = 150.0 kNm, Vz,Ed = 60.0 kN",
                              "Stütze B, max M", "4. Endergebnis"})
        EXPECT_NE(list.find(shown), std::string::npos) << shown << "\n" << list;
}

struct RefusedCase {
    const char *name;
    std::vector<std::string> args;
    const char *message;
};

const RefusedCase kRefused[] = {
    {"ExistingPosition", {"--new", "UZ04"}, "Position UZ04 gibt es schon (UZ04_01.INP)"},
    {"ExistingInOtherCase", {"--new", "uz04"}, "Position uz04 gibt es schon (UZ04_01.INP)"},
    {"DescriptionOfAnother", {"--new", "UZ045"}, "Positionsbeschreibung UZ04_01.TXT gibt es schon"},
    {"SlashInTheName", {"--new", "NB/01"}, "nur Buchstaben, Ziffern"},
    {"NameTooLong", {"--new", "NB0123456789012345678901"}, "höchstens 23 Zeichen"},
    {"TitleTooLong", {"--new", "NB01", "--title", std::string(51, 'x')}, "Titel: 51 Zeichen, höchstens 50."},
    {"SignWithoutForm", {"--new", "NB01", "--title", "Schneemann ☃"}, "Zeichensatz des Programms: U+2603."},
    {"NoName", {"--new"}, "scripts/edit [--fresh] --new NAME"},
    {"TitleWithoutNew", {"UZ04", "--title", "Neu"}, "scripts/edit [--fresh] --new NAME"},
};

TEST_F(NewPosition, RefusedNamesAndTitlesChangeNothing) {
    // The copy is made by the first refused run; every later one must leave it as it is.
    ASSERT_EQ(Run("edit", {"--new", "UZ04"}), 2) << output_;
    const auto before = Folder(project_);
    for (const RefusedCase &c : kRefused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run("edit", c.args), 2) << output_;
        EXPECT_NE(output_.find(c.message), std::string::npos) << output_;
        EXPECT_EQ(output_.find("zq-aussparung"), std::string::npos) << output_;  // the program never started
        EXPECT_TRUE(Folder(project_) == before);
    }
}

}  // namespace
