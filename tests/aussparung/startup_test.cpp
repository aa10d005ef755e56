// Start-up operations in-process: what saving and discarding a run do to the import log (the
// environment's close request and the clean-ups): the log changes only with a save, and a discard
// leaves it as it was at the start of the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "beton_ec2/aussparung/import_log.h"
#include "beton_ec2/aussparung/startup.h"
#include "model_fixture.h"

namespace {

// Position files lie in the fixture's scratch directory as POS1_03.*.
class Cleanup : public model_test::ModelTest {
protected:
    std::string Read(const std::string &name) const { return model_test::Read_File(Path(name)); }
    bool Exists(const std::string &name) const { return std::filesystem::exists(Path(name)); }
    void Temporary_Lists() const {
        for (const char *name : {"POS1_03_TPR.oli", "POS1_03_SED.oli", "POS1_03_MSQ.oli"})
            Write(name, "alt\n");
    }
    void Expect_No_Temporary_Lists() const {
        for (const char *name : {"POS1_03_TPR.oli", "POS1_03_SED.oli", "POS1_03_MSQ.oli"})
            EXPECT_FALSE(Exists(name)) << name;
    }
};

// The run's imports go to a working copy of the log; the log itself changes only when the input is
// saved (the copy then takes its place), never on a discard.
void Append_Import(const char *text) {
    FILE *f = Open_Import_Info_File(0, 0);
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

TEST_F(Cleanup, SavingPutsTheRunsLogInPlaceAndExitRemovesWhatIsTemporary) {
    Write("POS1_03.EXP", "Stand beim Start\n");
    ASSERT_EQ(Import_Log_Begin(), 0);
    Append_Import("Import dieses Laufs\n");
    EXPECT_EQ(Count_Import_Info_Lines(), 2);
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\n");  // untouched until the save
    EXPECT_EQ(Import_Log_Commit(), 0);
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\nImport dieses Laufs\n");
    Temporary_Lists();
    Exit_Cleanup();
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\nImport dieses Laufs\n");
    EXPECT_FALSE(Exists("POS1_03_TMP.EXP"));
    Expect_No_Temporary_Lists();
    Exit_Cleanup();  // nothing left to remove is no error

    // The table emptied during the run: the saved input holds no import, and the log goes.
    ASSERT_EQ(Import_Log_Begin(), 0);
    Open_Import_Info_File(1, 0);
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\nImport dieses Laufs\n");
    EXPECT_EQ(Import_Log_Commit(), 0);
    EXPECT_FALSE(Exists("POS1_03.EXP"));
}

TEST_F(Cleanup, CancelLeavesTheLogOfTheStart) {
    struct Case {
        const char *what;
        const char *log;  // at the start, null: none
        bool emptied;     // "Tabelle löschen" during the run
    } cases[] = {
        {"imported", "Stand beim Start\n", false},
        {"emptied", "Stand beim Start\n", true},
        {"no log at the start", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path("POS1_03.EXP"));
        if (c.log) Write("POS1_03.EXP", c.log);
        Temporary_Lists();
        ASSERT_EQ(Import_Log_Begin(), 0);
        Append_Import("Import dieses Laufs\n");
        if (c.emptied) Open_Import_Info_File(1, 0);
        Cancel_Cleanup();
        EXPECT_EQ(Exists("POS1_03.EXP"), c.log != nullptr);
        if (c.log) {
            EXPECT_EQ(Read("POS1_03.EXP"), c.log);
        }
        EXPECT_FALSE(Exists("POS1_03_TMP.EXP"));
        Expect_No_Temporary_Lists();
    }
}

TEST_F(Cleanup, TheCloseRequestAsksAndDiscardsOnlyOnYes) {
    Write("POS1_03.EXP", "Stand beim Start\n");
    Write("POS1_03.INP", " 6\n");
    ASSERT_EQ(Import_Log_Begin(), 0);
    Append_Import("Import dieses Laufs\n");
    session_.answer(false);
    EXPECT_EQ(Close_Request(), 0);
    EXPECT_EQ(Count_Import_Info_Lines(), 2);  // editing goes on with the run's imports

    session_.answer(true);
    EXPECT_EQ(Close_Request(), 0x8000);
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\n");
    EXPECT_FALSE(Exists("POS1_03_TMP.EXP"));
    EXPECT_EQ(Read("POS1_03.INP"), " 6\n");  // the input file is not written
    ASSERT_GE(session_.boxes().size(), 2u);
    EXPECT_EQ(session_.boxes().back().lines, std::vector<std::string>{"Aktuelle Bearbeitung abbrechen?"});
}

// A close while a save is under way (a note of the save open, or the window lost) waits for the
// save, without a question: a discard in the middle would put the old print list back beside the
// new input. Once the sheet is closed after a save or a discard, nothing is left to discard and the
// run may end at once, again without a question.
TEST_F(Cleanup, TheCloseRequestWaitsForASaveAndEndsAClosedRunAtOnce) {
    Write("POS1_03.EXP", "Stand beim Start\n");
    ASSERT_EQ(Import_Log_Begin(), 0);
    session_.answer(true);
    Set_Interactive_Run_State(RUN_SAVING);
    EXPECT_EQ(Close_Request(), 0);
    Set_Interactive_Run_State(RUN_ENDED);
    EXPECT_EQ(Close_Request(), 0x8000);
    EXPECT_TRUE(session_.boxes().empty()) << "a question where nothing was left to decide";
    EXPECT_FALSE(Exists("POS1_03_TMP.EXP"));
    Set_Interactive_Run_State(RUN_EDITING);
}

}  // namespace
