// An annex set of one's own as a person makes it from what the program says: the commands of the
// README's recipe run as written in a copy of the example environment give a set that the
// selection lists and a position takes, keeps in its input file and names in its print list with
// its values; and in the example environment the set editor's button says what it is and where a
// set goes, while the selection names a file of the set folder that is no set.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_run.h"

namespace {

namespace fs = std::filesystem;

// The indented block of commands that follows the README's heading.
std::vector<std::string> Readme_Commands(const std::string &heading) {
    std::istringstream readme(zqtest::Slurp(fs::path(ZQ_EXAMPLES).parent_path() / "README.md"));
    std::vector<std::string> block;
    bool after = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == heading) after = true;
        else if (after && line.rfind("    ", 0) == 0) block.push_back(line.substr(4));
        else if (!block.empty()) break;
    }
    return block;
}

int Shell(const std::string &command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The recipe followed in a copy of the examples (its first command goes to the working copy, here
// the copy); the set it made chosen in the selection, shown in a preview with the annex
// parameters, saved; then a batch run of the saved position.
TEST(OwnAnnexSet, TheReadmesRecipeGivesASetTheSelectionListsAndAPositionTakes) {
    const fs::path base = zq_test::Own_Temp_Dir("own-annex-set");
    ASSERT_FALSE(base.empty());
    const fs::path copy = base / "kopie";
    fs::copy(ZQ_EXAMPLES, copy, fs::copy_options::recursive);  // the link to the shipped sets followed

    const std::vector<std::string> recipe = Readme_Commands("## A set of one's own (national annex)");
    ASSERT_GE(recipe.size(), 2u);
    ASSERT_EQ(recipe[0], "cd build/example/run");
    std::ofstream commands(base / "rezept.sh");
    commands << "set -e\ncd '" << copy.string() << "'\n";
    for (size_t i = 1; i < recipe.size(); ++i) commands << recipe[i] << "\n";
    commands.close();
    ASSERT_EQ(Shell("bash '" + (base / "rezept.sh").string() + "' > '" + (base / "rezept.log").string() + "' 2>&1"), 0)
        << zqtest::Slurp(base / "rezept.log");

    const auto [status, log] = zqtest::Run_Input_Case(
        base / "fenster", "UZ04",
        "click W-255 27\nexpect-sheet \"Nationale Anwendungsdokumente\"\nexpect-text \"Büro Muster\"\n"
        "expect-no-text \"Nicht als Parametersatz gelesen:\"\nscreenshot own-set-listed\n"
        "click-text \"Büro Muster\" 5 -4\nclick-element ok\n"
        "click W-210 27\nexpect-sheet \"Ausdrucksteuerung\"\nclick-text \"Parameter des nationalen Anhangs\" -14 -4\n"
        "click-element ok\nclick W-165 27\nexpect-view \"NA: Büro Muster (benutzerdefiniert)\"\n"
        "expect-view \"αcc = 0.85\"\n" ENDE_SAVE "expect-exit 1\n",
        copy.string());
    ASSERT_EQ(status, 0) << log;
    const fs::path saved = base / "fenster" / "run";
    EXPECT_NE(zqtest::Slurp(saved / "projekt" / "UZ04_01.INP").find("\xAE" "B\x81ro Muster\xAF"), std::string::npos);

    // The set kept with the position: the next batch run takes it again.
    const std::string batch = std::string("'") + ZQ_SESSION + "' --name nacht --program '" + ZQ_PROGRAM +
                              "' --fixture '" + saved.string() + "' --out '" + base.string() +
                              "' --exit 1 -- UZ04 0 1 1 -refresh > '" + (base / "nacht.log").string() + "' 2>&1";
    ASSERT_EQ(Shell(batch), 0) << zqtest::Slurp(base / "nacht.log");
    const std::string list = zqtest::Slurp(base / "nacht" / "projekt" / "UZ04_01.OLI");
    EXPECT_NE(list.find("NA: B\x81ro Muster (benutzerdefiniert)"), std::string::npos);
    EXPECT_NE(list.find("cc\xCEr = 0.85"), std::string::npos);  // α_cc of the set
}

// The example environment's set editor is a stand-in: its button says so and how a set of one's
// own is made; the selection names "Oesterreich.NAD" of the set folder, which is no set's number.
TEST(OwnAnnexSet, TheEditorsButtonSaysWhereASetGoesAndTheSelectionNamesAFileThatIsNoSet) {
    const fs::path base = zq_test::Own_Temp_Dir("own-annex-set-hint");
    ASSERT_FALSE(base.empty());
    const fs::path overlay = base / "overlay";
    fs::create_directories(overlay / "DRAM" / "NADS");
    fs::copy_file(fs::path(ZQ_EXAMPLES) / "DATA" / "NAD" / "Deutschland.NAD", overlay / "DRAM" / "NADS" / "Oesterreich.NAD");
    const auto [status, log] = zqtest::Run_Input_Case(
        base / "fenster", "UZ04",
        "click W-255 27\nexpect-sheet \"Nationale Anwendungsdokumente\"\nexpect-text \"Nicht als Parametersatz gelesen:\"\n"
        "expect-text \"Oesterreich.NAD\"\nexpect-text \"kein Parametersatz: eigene Sätze heißen\"\nscreenshot file-no-set\n"
        "click 762 412\nscreenshot editor-stand-in\nanswer ok\nexpect-box \"Platzhalter für den Editor der nationalen Anhänge (REZ-Uzud)\"\n"
        "expect-box \"als 1.NAD dorthin\"\nexpect-box \"DRAM/NADS\"\nclick-element break\n" ENDE_DISCARD,
        overlay.string(), ZQ_SESSION_EXEC);
    EXPECT_EQ(status, 0) << log;
}

}  // namespace
