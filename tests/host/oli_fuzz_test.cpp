// The print-list reader on mutated print lists: the program's own lists and the record sample as
// seeds, every mutated file read and rendered as text and as records under the sanitizers. A bad
// file must never be read past its bytes; what cannot be used is a note, never a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../fuzz_mutator.h"
#include "render/oli_model.h"
#include "support/test_support.h"

namespace {

using zq_test::Read_File;

TEST(OliFuzz, MutatedPrintListsAreReadWithoutHarm) {
    const std::string golden = std::string(ZQ_TEST_SOURCE_DIR) + "/../aussparung/golden/";
    std::vector<std::string> corpus;
    for (const char *name : {"FE01_01.OLI", "checks_beam.oli", "section_t_beam.oli"})
        corpus.push_back(Read_File(golden + name));
    corpus.push_back(Read_File(std::string(ZQ_TEST_SOURCE_DIR) + "/golden/records.oli"));
    for (const std::string &s : corpus) ASSERT_FALSE(s.empty());

    long notes = 0;
    const long runs = fuzz::Run("oli", corpus, 300, [&](const std::string &bytes) {
        FILE *f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
        zqhost::oli::Document doc;
        EXPECT_TRUE(zqhost::oli::Read(f, doc));
        std::fclose(f);
        const std::string text = zqhost::oli::Render_Text(doc);
        const std::string records = zqhost::oli::Render_Records(doc);
        notes += static_cast<long>(doc.notes.size());
        // The text is UTF-8 made from the bytes that were there: never longer than four bytes of
        // output for each byte read (plus tables' blanks), a runaway is a fault.
        EXPECT_LT(text.size() + records.size(), 64 * bytes.size() + 4096);
    });
    EXPECT_GT(runs, 0);
    EXPECT_GT(notes, 0);  // the mutations do reach the reader's refusals
}

}  // namespace
