// The head of a print list as it stands on paper: the program's batch run writes the list of an
// example position under an annex set, and the page layout of the renderer, the one the preview
// and the PDF share, sets it; the layout records the room each line took.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/oli_model.h"
#include "render/oli_pages.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/platform.h"

namespace fs = std::filesystem;

namespace {

using zqhost::oli::SetLine;

std::string Read(const fs::path &path) { return zq_test::Read_File(path.string()); }

void Write(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PageHead : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/page_head_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(ZQ_EXAMPLES_DIR, root_, fs::copy_options::recursive);
        project_ = root_ / "projekt";
        for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(name, (root_ / name).c_str(), 1);
        setenv("ZQHOST_BACKEND", "null", 1);
        unsetenv("DISPLAY");
        fs::current_path(project_);
    }
    void TearDown() override {
        zqhost::oli::Record_Lines(nullptr);
        fs::current_path("/");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // UZ04 under the annex set of that name, designed by the batch run; its print list.
    std::string List_Under(const std::string &annex_set) {
        std::string input = Read(fs::path(ZQ_EXAMPLES_DIR) / "projekt" / "UZ04_01.INP");
        const std::string named = "\xAE" "Deutschland\xAF";
        const size_t at = input.find(named);
        EXPECT_NE(at, std::string::npos);
        if (at == std::string::npos) return "";
        input.replace(at, named.size(), "\xAE" + annex_set + "\xAF");
        Write(project_ / "UZ04_01.INP", input);
        const char *argv[] = {ZQ_PROGRAM, "UZ04", "0", "1", "1", "-refresh", nullptr};
        const fs::path log = root_ / "program.log";
        EXPECT_EQ(Plat_Run(argv, log.c_str()), 1);
        EXPECT_EQ(Read(log), "");
        return Read(project_ / "UZ04_01.OLI");
    }

    // A user's annex set of that name: the EN values under a name of its own, the first user file.
    void User_Set(const std::string &name) {
        std::string set = Read(root_ / "DATA" / "NAD" / "Standard.NAD");
        const std::string header = "\xAE" "EC-Standardparameter\xAF";
        ASSERT_NE(set.find(header), std::string::npos);
        set.replace(set.find(header), header.size(), "\xAE" + name + "\xAF");
        fs::create_directories(root_ / "DRAM" / "NADS");
        Write(root_ / "DRAM" / "NADS" / "1.NAD", set);
    }

    fs::path root_, project_;
};

bool Overlap(const SetLine &a, const SetLine &b) {
    return a.page == b.page && a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

std::string Box(const SetLine &l) {
    char text[160];
    std::snprintf(text, sizeof text, " [%.2f, %.2f] x [%.2f, %.2f] cm", l.x1, l.x2, l.y1, l.y2);
    return "\"" + l.utf8 + "\"" + text;
}

// Page 1 opens with the version line of the program, 12.5 cm from the left, level with the first
// line of the calculation, which names the standard and the annex set whose values were used. The
// two must stand apart whatever the set's name: the shipped sets, and a user's set with the longest
// name a set file holds (99 characters), which the list shortens to 43 so that the mark of a user
// set, " (benutzerdefiniert)", always shows: 63 characters. A head that does not fit beside the
// version line puts the standard and the set on the line below it. The preview's pages and the PDF
// are laid out alike; the text has the name whole on the line of the standard.
TEST_F(PageHead, TheLinesOfTheHeadStandApartForEveryAnnexSetName) {
    const std::string long_name(99, 'X');
    const std::string shown = std::string(43, 'X') + " (benutzerdefiniert)";
    const std::string title = "Bemessung eines Trägerdurchbruchs";
    const struct {
        std::string set, shown;
        bool user_set;
        std::vector<std::string> heading;  // its lines as set on the page (UTF-8)
    } cases[] = {
        {"Deutschland", "Deutschland", false, {title + "  EC 2 (1.11), NA: Deutschland"}},
        {"EC-Standardparameter", "EC-Standardparameter", false, {title, "EC 2 (1.11), NA: EC-Standardparameter"}},
        {long_name, shown, true, {title, "EC 2 (1.11), NA: " + shown}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.user_set) User_Set(c.set);
        const std::string oli = List_Under(c.set);
        ASSERT_NE(oli.find("NA: " + c.shown + "\n"), std::string::npos) << zq_test::Shown(oli);

        FILE *in = std::fopen((project_ / "UZ04_01.OLI").c_str(), "rb");
        ASSERT_NE(in, nullptr);
        zqhost::oli::Document doc;
        ASSERT_TRUE(zqhost::oli::Read(in, doc));
        std::fclose(in);
        EXPECT_NE(zqhost::oli::Render_Text(doc).find("NA: " + c.shown + "\n"), std::string::npos);

        std::vector<SetLine> preview, pdf;
        std::vector<std::string> notes;
        std::vector<zqhost::oli::PageImage> pages;
        zqhost::oli::PageOptions options;
        zqhost::oli::Record_Lines(&preview);
        ASSERT_GT(zqhost::oli::Render_Images(doc, options, 1, 1, pages, notes), 0);
        zqhost::oli::Record_Lines(&pdf);
        ASSERT_GT(zqhost::oli::Render_Pdf(doc, (root_ / "UZ04.pdf").c_str(), options, notes), 0);
        zqhost::oli::Record_Lines(nullptr);
        ASSERT_EQ(preview.size(), pdf.size());
        for (size_t i = 0; i < preview.size(); ++i) {
            EXPECT_EQ(preview[i].utf8, pdf[i].utf8);
            EXPECT_EQ(Box(preview[i]), Box(pdf[i]));
        }

        // The head: the version line and the lines of the calculation's first paragraph.
        std::vector<SetLine> head;
        for (const SetLine &l : preview) {
            if (l.page != 1) continue;
            head.push_back(l);
            if (l.utf8.find("NA: ") != std::string::npos) break;
        }
        ASSERT_FALSE(head.empty());
        EXPECT_NE(head[0].utf8.find("ZQ-EC2 Aussparung Version"), std::string::npos) << head[0].utf8;
        for (size_t i = 0; i < head.size(); ++i)
            for (size_t k = i + 1; k < head.size(); ++k)
                EXPECT_FALSE(Overlap(head[i], head[k])) << Box(head[i]) << "\n" << Box(head[k]);
        std::vector<std::string> heading;
        for (size_t k = 1; k < head.size(); ++k) heading.push_back(head[k].utf8);
        EXPECT_EQ(heading, c.heading);
    }
}

}  // namespace
