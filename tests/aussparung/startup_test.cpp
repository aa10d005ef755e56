// Start-up operations in-process: the file-id suffix, and what discarding a run does to the
// import log (the environment's close request and the clean-ups), which must bring back the log of
// the start of the run and never lose it.
#include <gtest/gtest.h>

#include <string>

#include "beton_ec2/aussparung/startup.h"
#include "itools/position_context.h"
#include "model_fixture.h"

namespace {

TEST(PositionSuffix, AtLeastTwoDigits) {
    struct Case {
        int file_id;
        const char *suffix;
    } cases[] = {{0, "_00"}, {3, "_03"}, {42, "_42"}, {123, "_123"}};
    for (const Case &c : cases) {
        Position_Context()->file_id = c.file_id;
        EXPECT_STREQ(Position_Suffix(), c.suffix);
    }
}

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

TEST_F(Cleanup, ExitKeepsTheLogAndRemovesTheBackup) {
    Write("POS1_03.EXP", "Import dieses Laufs\n");
    Write("POS1_03_TMP.EXP", "Stand beim Start\n");
    Temporary_Lists();
    Exit_Cleanup();
    EXPECT_EQ(Read("POS1_03.EXP"), "Import dieses Laufs\n");
    EXPECT_FALSE(Exists("POS1_03_TMP.EXP"));
    Expect_No_Temporary_Lists();
    Exit_Cleanup();  // nothing left to remove is no error
}

TEST_F(Cleanup, CancelBringsBackTheLogOfTheStart) {
    Write("POS1_03.EXP", "Stand beim Start\nImport dieses Laufs\n");
    Write("POS1_03_TMP.EXP", "Stand beim Start\n");
    Temporary_Lists();
    Cancel_Cleanup();
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\n");
    EXPECT_FALSE(Exists("POS1_03_TMP.EXP"));
    Expect_No_Temporary_Lists();

    // No log at the start (no backup): the log of this run goes.
    Write("POS1_03.EXP", "Import dieses Laufs\n");
    Cancel_Cleanup();
    EXPECT_FALSE(Exists("POS1_03.EXP"));
}

TEST_F(Cleanup, TheCloseRequestAsksAndDiscardsOnlyOnYes) {
    Write("POS1_03.EXP", "Stand beim Start\nImport dieses Laufs\n");
    Write("POS1_03_TMP.EXP", "Stand beim Start\n");
    Write("POS1_03.INP", " 6\n");
    session_.answer(false);
    EXPECT_EQ(Close_Request(), 0);
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\nImport dieses Laufs\n");
    EXPECT_TRUE(Exists("POS1_03_TMP.EXP"));

    session_.answer(true);
    EXPECT_EQ(Close_Request(), 0x8000);
    EXPECT_EQ(Read("POS1_03.EXP"), "Stand beim Start\n");
    EXPECT_FALSE(Exists("POS1_03_TMP.EXP"));
    EXPECT_EQ(Read("POS1_03.INP"), " 6\n");  // the input file is not written
    ASSERT_GE(session_.boxes().size(), 2u);
    EXPECT_EQ(session_.boxes().back().lines, std::vector<std::string>{"Aktuelle Bearbeitung abbrechen?"});
}

}  // namespace
