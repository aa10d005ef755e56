// The position's input file and the exchange file on mutation: the example positions as seeds;
// each mutated input file is read as a batch run reads it (input, then the annex block) and, when
// it reads, checked, designed and printed with its drawing; each mutated exchange file is
// imported. All under the sanitizers: a damaged file is a read error or a data error, never a
// crash, a runaway allocation or an endless list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../fuzz_mutator.h"
#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/print_list.h"
#include "model_fixture.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"

namespace {

using model_test::Capture;

std::vector<std::string> Example_Inputs() {
    std::vector<std::string> corpus;
    const std::filesystem::path dir = std::filesystem::path(ZQ_TEST_SOURCE_DIR) / "../../examples/projekt";
    for (const auto &e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".INP") corpus.push_back(model_test::Read_File(e.path().string()));
    std::sort(corpus.begin(), corpus.end());  // the same order on every machine
    return corpus;
}

class FuzzReaders : public model_test::ModelTest {};

TEST_F(FuzzReaders, MutatedInputFilesReadCheckAndPrintWithoutHarm) {
    const std::vector<std::string> corpus = Example_Inputs();
    ASSERT_GE(corpus.size(), 5u);
    long read = 0, designed = 0;
    const long runs = fuzz::Run("input", corpus, 300, [&](const std::string &bytes) {
        Release_Model(&model_);
        model_ = OpeningModel{};
        FILE *f = model_test::Stream_Of(bytes);
        const int result = Read_Position_Input(f, &model_);
        if (result == INPUT_READ_ERROR) Set_Model_Defaults(&model_);
        Read_NAD_Block(f, 0);
        std::fclose(f);
        if (result != INPUT_READ_OK) return;
        ++read;
        // A full load table is a long list; the reader's bounds are what this run looks at.
        if (model_.lc_count > 50) return;
        ++designed;
        Capture out;
        Oli_Reset_Writer_For_Tests();
        Oli_Init_Headings(0, 0, 1);
        Output_Opening_Design(&model_, out.f, 0);
        EXPECT_LT(std::ftell(out.f), 4L << 20) << "a list of more than 4 MB";
    });
    std::printf("input: %ld read, %ld designed\n", read, designed);
    EXPECT_GT(runs, 0);
    EXPECT_GT(designed, 0);
}

TEST_F(FuzzReaders, MutatedExchangeFilesImportWithoutHarm) {
    session_.set_env("TEMP", dir_.c_str());
    const std::vector<std::string> corpus = Example_Inputs();
    long imported = 0;
    const long runs = fuzz::Run("export", corpus, 300, [&](const std::string &bytes) {
        Write(EXCHANGE_FILE_NAME, bytes);
        Release_Model(&model_);
        model_ = OpeningModel{};
        imported += Import_Position_Input(&model_) == 0;
    });
    std::printf("export: %ld imported\n", imported);
    EXPECT_GT(runs, 0);
}

}  // namespace
