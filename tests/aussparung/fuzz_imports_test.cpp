// The readers of the section-force imports on mutation: the result file of the section-force tool,
// the component record of the component selection and the "#S" text file, each read as the load
// table's imports read them, with the example environment's files as seeds. All under the
// sanitizers: a damaged file gives fewer rows or none, never a crash, a text beyond its field, or a
// force that is not a finite number a load table can hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../fuzz_mutator.h"
#include "beton_ec2/aussparung/load_imports.h"
#include "model_fixture.h"
#include "screenkit/beamcut_import.h"
#include "screenkit/env_tools.h"
#include "screenkit/keyword_file.h"
#include "screenkit/sva.h"

namespace {

namespace fs = std::filesystem;

std::string Seed(const std::string &relative) {
    return model_test::Read_File((fs::path(ZQ_TEST_SOURCE_DIR) / "../.." / relative).string());
}

// Every imported row: a finite force and moment within what a table takes, a name of 40 characters.
void Check_Rows(const std::vector<ImportedLoad> &loads) {
    for (const ImportedLoad &l : loads) {
        for (double v : {l.N, l.M, l.V}) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LE(std::fabs(v), 1e8);
        }
        ASSERT_EQ(strnlen(l.name, sizeof l.name), static_cast<size_t>(LC_NAME_CHARS));
    }
}

class FuzzImports : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        BeamCut_Reset();
        File_Dialog_Reset();
        Init_Screen_Colors();
        fs::create_directories(Path("EXEC"));
        fs::create_directories(Path("TEMP"));
        session_.set_env("EXEC", Path("EXEC").c_str()).set_env("TEMP", Path("TEMP").c_str());
        session_.set_env("ZQHOST_WINDOWS", Path("windows").c_str());
        session_.on_spawn("DarUzuve.exe", [this](const std::vector<std::string> &) {
            Write("TEMP/DarUzuve.res", result_);
            return 0;
        });
        session_.on_spawn("KVOSelct.exe", [this](const std::vector<std::string> &) {
            Write("TEMP/KVOSelct.tmp", component_);
            return 0;
        });
    }
    void TearDown() override {
        BeamCut_Reset();
        ModelTest::TearDown();
    }
    std::string result_, component_;
};

TEST_F(FuzzImports, MutatedToolResultsGiveOnlyRowsATableCanHold) {
    component_ = Seed("examples/EXEC/zqtool-fixtures/KVOSelct.out");
    const std::vector<std::string> corpus = {
        Seed("examples/EXEC/zqtool-fixtures/DarUzuve.out"),
        "V:1\n2 5\n12.345 0 3.3 0 45.6789 1 2.5 \xAELk 1\xAF \xAE\xAF\n1 2 3 4 5 2 0 \xAE\xAF \xAE\xAF\n"};
    long rows = 0;
    const long runs = fuzz::Run("tool result", corpus, 300, [&](const std::string &bytes) {
        BeamCut_Reset();  // no "same component?" question
        result_ = bytes;
        const std::vector<ImportedLoad> loads = Component_Import_Rows(LC_UNITS_KN_KNM);
        Check_Rows(loads);
        rows += static_cast<long>(loads.size());
    });
    std::printf("tool result: %ld rows\n", rows);
    EXPECT_GT(runs, 0);
    EXPECT_GT(rows, 0);
}

TEST_F(FuzzImports, MutatedComponentRecordsStayInTheirFields) {
    const std::vector<std::string> corpus = {Seed("examples/EXEC/zqtool-fixtures/KVOSelct.out"),
                                             "1 1 \xAEPos. 4.10\xAF \xAE\xAF \xAE" "Berechnung\xAF \xAE/p/TR01\xAF \xAE\xAF "
                                             "\xAE\xAF 1 \xAE/p/archiv.7z\xAF\n"};
    long chosen = 0;
    const long runs = fuzz::Run("component", corpus, 300, [&](const std::string &bytes) {
        component_ = bytes;
        const ComponentRecord *r = Select_Component(3);
        if (!r) return;
        ++chosen;
        for (const char *text : {r->name, r->text2, r->last_action, r->text5, r->text6})
            ASSERT_LT(strnlen(text, 40), 40u);
        ASSERT_LT(strnlen(r->path, sizeof r->path), sizeof r->path);
        ASSERT_LT(strnlen(r->archive_path, sizeof r->archive_path), sizeof r->archive_path);
    });
    std::printf("component: %ld chosen\n", chosen);
    EXPECT_GT(runs, 0);
    EXPECT_GT(chosen, 0);
}

TEST_F(FuzzImports, MutatedTextFilesGiveOnlyRowsATableCanHold) {
    const std::vector<std::string> corpus = {
        Seed("tests/sessions/fixtures/imports/projekt/lasten.txt"),
        "Kopf\n#S Lasten\n12.345;3;4;Lk A\n1,5 2 3\n-100 250,5 80 Lk Nord\n#T\n1 2 3\n"};
    long rows = 0;
    const std::string file = Path("lasten.txt");
    const long runs = fuzz::Run("text file", corpus, 300, [&](const std::string &bytes) {
        Write("lasten.txt", bytes);
        session_.click_element(zqhost::Elem::Code, 17).choose_file(file).click_element(zqhost::Elem::Ok);
        const std::vector<ImportedLoad> loads = Textfile_Import_Rows(LC_UNITS_KN_KNM);
        Check_Rows(loads);
        rows += static_cast<long>(loads.size());
    });
    std::printf("text file: %ld rows\n", rows);
    EXPECT_GT(runs, 0);
    EXPECT_GT(rows, 0);
}

}  // namespace
