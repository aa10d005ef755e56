// Fixture of the position-model tests: the shipped annex sets active through DATA, the host in
// its test session, a scratch directory for position and exchange files, a scratch print list.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "annex/nad_filter.h"
#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/print_list.h"
#include "beton_ec2/input_version.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "support/test_support.h"
#include "zqhost/test_api.h"

namespace model_test {

// A scratch stream whose bytes the test reads back, a stream holding given bytes, a whole file,
// bytes with escapes: the shared test support.
using Capture = zq_test::Capture;
using zq_test::Read_File;
using zq_test::Shown;
using zq_test::Stream_Of;

// Reads a position's input file and its annex block into a fresh model.
inline void Load_Position(const std::string &path, OpeningModel *m) {
    Release_Model(m);
    *m = OpeningModel{};
    FILE *f = Stream_Of(Read_File(path));
    ASSERT_EQ(Read_Position_Input(f, m), INPUT_READ_OK);
    Read_NAD_Block(f, 0);
    std::fclose(f);
}

// The opening design's list of a designed model, as the print list's file holds it.
inline std::string Opening_List(OpeningModel *m) {
    Capture out;
    Oli_Init_Headings(0, 0, 1);
    Output_Opening_Design(m, out.f, 0);
    return out.text();
}

// The annex sets come from the shipped data ("Deutschland" active unless a test chooses);
// position files lie in a scratch directory as POS1_03.*.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Filter_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        char pattern[] = "/tmp/model_test_XXXXXX";
        dir_ = mkdtemp(pattern);
        setenv("DATA", ZQ_DATA_DIR, 1);
        setenv("DRAM", dir_.c_str(), 1);  // no user sets
        unsetenv("EXEC");
        Set_Position_Base_Path((dir_ + "/POS1").c_str());
        *Position_Context() = PositionContext{};
        Position_Context()->file_id = 3;
        std::snprintf(Position_File_Names()->input_suffix, POSITION_SUFFIX_SIZE, "_03.INP");
        Oli_Reset_Writer_For_Tests();
        // An import keeps its switch for the rest of the run; every test is a run of its own.
        Set_Input_Import_Switch(0);
    }
    void TearDown() override {
        Release_Model(&model_);
        Release_Model(Opening_Model());
        NAD_Reset_For_Tests();
        unsetenv("DATA");
        unsetenv("DRAM");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string &name) const { return dir_ + "/" + name; }
    void Write(const std::string &name, const std::string &bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // The notes shown so far (host notes: PrintMessage).
    std::vector<std::string> Notes() const {
        std::vector<std::string> notes;
        for (const auto &b : session_.boxes())
            if (b.kind == "note") {
                std::string text;
                for (const auto &l : b.lines) text += (text.empty() ? "" : "\n") + l;
                notes.push_back(text);
            }
        return notes;
    }

    zqhost::test::Session session_;
    std::string dir_;
    OpeningModel model_{};
};

}  // namespace model_test
