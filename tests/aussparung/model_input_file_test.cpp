// Position input file: the hand-made files of every format version and what each gives, the round
// trip of a model, a sample file cut after each token, damaged counts and indices, the safe save,
// and export and import through the exchange file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/position_fields.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/input_version.h"
#include "model_fixture.h"
#include "zqhost/cp850.h"

using namespace model_test;

namespace {

// A position file as an older program would have written it for format version v: a rectangular
// beam 35/90 with distinctive values in every field that a version gate concerns. Written from the
// token list of the format, not from this program's writer.
std::string Sample(int v, const char *remark_record = " 0\n") {
    std::string s = " " + std::to_string(v) + "\n";
    s += " 4 0 0 1\n";  // design code, online, situation, chosen reinforcement
    s += " 0\n 4 1 1.500000 1.150000 1.000000 1.000000 1.500000 1.150000\n";  // safety factors
    s += " 1 5 1 0 3 0 0\n";  // durability; bottom XC4, XF1, -; top XC2, -, -
    s += " 9\n";              // C30/37
    s += " 30 -2 -3.5 2 2.9 38 33000 2200 -2.2 -3.5 -1.75 -3.5\n";
    s += " 4 500 525 25 200000 10\n";  // top bars B500B
    s += " 4 500 525 25 200000 10\n";  // bottom bars
    s += " 0\n";                       // rectangle
    s += " 90 35 0 0 0 0\n";           // h, b, flanges
    s += " 22 33 55";                  // e_o, e_u, l_A
    if (v < 2) s += " 99.5";           // the real of the first formats, no longer used
    if (v >= 6) s += " 1";             // rounded side edges
    s += " 4.5 6.5 5.5 4\n";           // d_u,o, d_u,u, d_o,o, d_o,u
    s += " 2 0.3 1 0 1.5 2.5";         // method, share, zero point, strut angle, A_so,0, A_su,0
    if (v >= 3) s += " 1";             // tension chord without minimum shear reinforcement
    s += "\n";
    s += " 1 2\n 3 5 15\n 3 9 10\n 2 7 15\n";  // bottom faces: 1 upper layer, 2 lower layers
    s += " 4 2 5 5 2.5 0 0";                   // left hangers, c_vu, layer distances
    if (v >= 1) s += " 25";                    // distribution width left
    if (v >= 4) s += " 70 72";                 // anchorage lengths upper, lower left
    s += "\n";
    s += " 2 1\n 3 7 15\n 2 5 10\n 3 5 10\n";  // top faces: 2 upper layers, 1 lower layer
    s += " 4 2 3 5 3 0 0";                     // right hangers, c_vo, layer distances
    if (v >= 1) s += " 26";
    if (v >= 4) s += " 65 67";
    s += "\n";
    s += " 4 2 0 2 15 20 2.5 1.5";  // stirrups upper, lower; spacings; c_vr, c_vi
    if (v >= 1) s += " 18 19";      // slab stirrup spacings across
    if (v >= 5) s += " 2";          // bond conditions "mäßig"
    s += "\n";
    s += " 0\n 1 0 1 1 1 0.000000 0 1 1 0 1 1 0 1\n";
    s += remark_record;
    s += " 0\n 0 2\n Feld~1~~~~~\n 120000.000000 80000.000000 150000000.000000\n";
    s += " Stütze\n -5000.000000 0.000000 -20000000.000000\n"_cp;
    return s;
}

int Read_Text(const std::string &bytes, OpeningModel *model) {
    FILE *f = Stream_Of(bytes);
    const int result = Read_Position_Input(f, model);
    std::fclose(f);
    return result;
}

std::string Write_Text(OpeningModel *model) {
    Capture out;
    EXPECT_EQ(Write_Position_Input(out.f, model), 0);
    return out.text();
}

class InputFile : public ModelTest {
protected:
    // Temporary files of a write left in the position folder.
    int Temporary_Files() const {
        int n = 0;
        for (const auto &e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().find(".tmp") != std::string::npos) ++n;
        return n;
    }
};

// What each format version gives: the gated fields read or their defaults.
TEST_F(InputFile, EveryFormatVersion) {
    struct Case {
        int version, result;
        int round_edges, tension_chord, bond;
        double hanger_width_left, slab_spacing_upper, anchorage_upper_left;
    } cases[] = {
        {0, INPUT_READ_OK, 0, 0, 0, 20.0, 20.0, 0.0},
        {1, INPUT_READ_OK, 0, 0, 0, 25.0, 18.0, 0.0},
        {5, INPUT_READ_OK, 0, 1, 2, 25.0, 18.0, 70.0},
        {6, INPUT_READ_OK, 1, 1, 2, 25.0, 18.0, 70.0},
        {9999, INPUT_READ_OK, 1, 1, 2, 25.0, 18.0, 70.0},  // read as the newest format
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        ASSERT_EQ(Read_Text(Sample(c.version), &model_), c.result);
        const OpeningModel &m = model_;
        EXPECT_EQ(m.round_edges, c.round_edges);
        EXPECT_EQ(m.tension_chord_no_min_shear, c.tension_chord);
        EXPECT_EQ(m.reinf.bond_conditions, c.bond);
        EXPECT_EQ(m.reinf.hanger_width[SIDE_LEFT], c.hanger_width_left);
        EXPECT_EQ(m.reinf.slab_stirrup_spacing[CHORD_UPPER], c.slab_spacing_upper);
        EXPECT_EQ(m.anchorage_length[CHORD_UPPER][SIDE_LEFT], c.anchorage_upper_left);
        // Fields behind the gates land where they belong whatever the version.
        EXPECT_EQ(m.h, 90.0);
        EXPECT_EQ(m.l_A, 55.0);
        EXPECT_EQ(m.axis_distance[CHORD_UPPER][FACE_BOTTOM], 4.5);
        EXPECT_EQ(m.axis_distance[CHORD_LOWER][FACE_BOTTOM], 6.5);
        EXPECT_EQ(m.axis_distance[CHORD_UPPER][FACE_TOP], 5.5);
        EXPECT_EQ(m.axis_distance[CHORD_LOWER][FACE_TOP], 4.0);
        EXPECT_EQ(m.method, METHOD_HEFT_459);
        EXPECT_EQ(m.shear_share, 0.3);
        EXPECT_EQ(m.reinf.layer_count[CHORD_LOWER][FACE_BOTTOM], 2);
        EXPECT_EQ(m.reinf.chord[CHORD_LOWER].bar_size[FACE_BOTTOM][1], 7);
        EXPECT_EQ(m.reinf.c_vo, 3.0);
        EXPECT_EQ(m.reinf.c_vi, 1.5);
        EXPECT_EQ(m.corrosion_bottom, 5);
        EXPECT_EQ(m.attack_bottom, 1);
        ASSERT_EQ(m.lc_count, 2);
        EXPECT_STREQ(m.lc[0].name, "Feld 1");
        EXPECT_EQ(m.lc[0].N, 120000.0);
        EXPECT_EQ(m.lc[0].V, 80000.0);
        EXPECT_EQ(m.lc[0].M, 150000000.0);
        EXPECT_STREQ(m.lc[1].name, "Stütze"_cp);
        EXPECT_EQ(m.lc[1].M, -20000000.0);
        EXPECT_NE(m.results, nullptr);
        EXPECT_EQ(m.concrete_law, 0);  // never stored
        EXPECT_EQ(m.A_c, 35.0 * 90.0);  // the model check has run
        // Files up to version 3 carry no results: a silent design fills them.
        EXPECT_EQ(m.results[0].N, c.version <= 3 ? 120000.0 : 0.0);
    }
    EXPECT_TRUE(Notes().empty());

    // A newer program's file is refused with its note; a negative version is a new position.
    EXPECT_EQ(Read_Text(Sample(INPUT_FILE_VERSION + 1), &model_), INPUT_READ_ERROR);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0], "!! ACHTUNG !!\nDie Eingabedatei ist aktueller als die Programmversion\n"
                          "Bitte aktualisieren Sie das Programm."_cp);
    EXPECT_EQ(Read_Text(Sample(-1), &model_), INPUT_READ_NEW);
    EXPECT_EQ(model_.h, 80.0);  // the defaults of a new position
    EXPECT_EQ(model_.section_type, SECTION_T_BEAM);
    EXPECT_EQ(model_.concrete_law, 1);
    EXPECT_EQ(Read_Text("", &model_), INPUT_READ_ERROR);
    EXPECT_EQ(Read_Text("sechs", &model_), INPUT_READ_ERROR);

    // In batch mode the newer file is refused silently.
    Position_Context()->BatchRefreshFlag = 1;
    EXPECT_EQ(Read_Text(Sample(INPUT_FILE_VERSION + 2), &model_), INPUT_READ_ERROR);
    EXPECT_EQ(Notes().size(), 1u);
}

// A default model written and read back keeps every input field; a name with blanks travels as one
// token of 40 characters.
TEST_F(InputFile, RoundTrip) {
    Set_Model_Defaults(&model_);
    Alloc_Load_Combinations(&model_, 2);
    std::strcpy(model_.lc[0].name, "LK 1 max M");
    model_.lc[0].N = -150000.0;
    model_.lc[0].M = 250e6;
    model_.lc[0].V = 180000.0;
    std::strcpy(model_.lc[1].name, "  ~Rand  ");
    Alloc_Results(&model_);
    const std::string first = Write_Text(&model_);
    EXPECT_NE(first.find("\n LK~1~max~M" + std::string(30, '~') + "\n"), std::string::npos);
    EXPECT_NE(first.find("\n ~~~Rand" + std::string(33, '~') + "\n"), std::string::npos);
    EXPECT_STREQ(model_.lc[1].name, "Rand");  // trimmed in memory by the save
    const std::string second = Write_Text(&model_);

    OpeningModel back{};
    ASSERT_EQ(Read_Text(first, &back), INPUT_READ_OK);
    EXPECT_STREQ(back.lc[1].name, "Rand");
    ASSERT_EQ(Read_Text(second, &back), INPUT_READ_OK);
    EXPECT_STREQ(back.lc[0].name, "LK 1 max M");
    EXPECT_EQ(back.lc[0].M, 250e6);
    EXPECT_EQ(back.concrete_law, 0);  // created with 1, not stored
    EXPECT_EQ(Write_Text(&back), second);
    Release_Model(&back);
}

// A file's values read and written again by the table of the position's values alone, at the
// file's own version, without the model check, which derives material values and spacings anew:
// the version, the values and the load combinations, as the reader and the writer of the input
// file handle them.
std::string Values_Written_Back(const std::string &bytes, OpeningModel *model) {
    FILE *f = Stream_Of(bytes);
    Clear_Model(model);
    int version = -1;
    const bool read = std::fscanf(f, "%d", &version) == 1 && Read_Position_Fields(f, *model, version) == 0 &&
                      Read_Load_Combinations(f, model) == 0;
    std::fclose(f);
    EXPECT_TRUE(read);
    if (!read) return {};
    Capture out;
    EXPECT_GE(std::fprintf(out.f, " %d\n", version), 0);
    EXPECT_EQ(Write_Position_Fields(out.f, *model, version), 0);
    EXPECT_EQ(Write_Load_Combinations(out.f, model), 0);
    return out.text();
}

// Every position file the examples and the tests keep writes back at its own version to the same
// bytes up to its annex block: a value read at another place than it is written would move every
// later token, and a value of a newer format written into an older file would add one.
TEST_F(InputFile, EveryStoredFileWritesBackUnchanged) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const char *folder : {"examples", "tests"}) {
        for (const auto &entry : fs::recursive_directory_iterator(fs::path(ZQ_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".INP") continue;
            SCOPED_TRACE(entry.path().string());
            ++files;
            const std::string bytes = Read_File(entry.path().string());
            if (std::atoi(bytes.c_str()) < 0) {
                // A position the environment has just made holds no values yet.
                EXPECT_EQ(Read_Text(bytes, &model_), INPUT_READ_NEW);
                continue;
            }
            const std::string written = Values_Written_Back(bytes, &model_);
            ASSERT_EQ(bytes.substr(0, written.size()), written);
            // What follows is the annex block alone.
            const std::string rest = bytes.substr(written.size());
            EXPECT_EQ(rest.find_first_not_of("\n"), rest.find("ACTIV_NADNAME"));
            // The whole reader takes it too.
            EXPECT_EQ(Read_Text(bytes, &model_), INPUT_READ_OK);
        }
    }
    EXPECT_GE(files, 16);
}

// The whitespace-separated tokens of a file.
std::vector<std::string> Tokens(const std::string &bytes) {
    std::istringstream in(bytes);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

// The hand-written file of every version, read and written again by the table at that version,
// gives its tokens in their order: the table's order of the values and its version gates against
// a description of the format made without it.
TEST_F(InputFile, WriterKeepsTheTokensOfTheFormat) {
    std::vector<int> versions;
    for (int v = 0; v <= INPUT_FILE_VERSION; ++v) versions.push_back(v);
    versions.push_back(9999);  // read and written as the newest format
    for (int v : versions) {
        SCOPED_TRACE("version " + std::to_string(v));
        std::string sample = Sample(v, " 13 zwei~Zeilen\nx\n");
        const std::vector<std::string> got = Tokens(Values_Written_Back(sample, &model_));
        // The real the first formats carried is read and dropped: its place is written as 0.
        if (v < 2) sample.replace(sample.find(" 99.5"), 5, " 0");
        const std::vector<std::string> expected = Tokens(sample);
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_LT(i, got.size()) << "the writer stops before token " << i + 1 << " (" << expected[i] << ")";
            std::string e = expected[i], g = got[i];
            char *end_e = nullptr, *end_g = nullptr;
            const double ve = std::strtod(e.c_str(), &end_e), vg = std::strtod(g.c_str(), &end_g);
            if (*end_e == '\0' && *end_g == '\0') {
                EXPECT_EQ(ve, vg) << "token " << i + 1;
            } else {
                // A combination's name is padded to its 40 characters.
                EXPECT_EQ(e.erase(e.find_last_not_of('~') + 1), g.erase(g.find_last_not_of('~') + 1))
                    << "token " << i + 1;
            }
        }
        EXPECT_EQ(got.size(), expected.size()) << "the writer adds " << got.back();
    }
}

// Where each whitespace-separated token of a file begins and ends.
std::vector<std::pair<size_t, size_t>> Token_Spans(const std::string &bytes) {
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t i = 0; i < bytes.size();) {
        while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
        const size_t begin = i;
        while (i < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
        if (i > begin) spans.emplace_back(begin, i);
    }
    return spans;
}

// A sample file cut after each of its tokens reads without a crash and reports a read error; only
// the whole file reads.
TEST_F(InputFile, TruncatedAfterEveryToken) {
    const std::string whole = Sample(6, " 13 zwei~Zeilen\nx\n");
    ASSERT_EQ(Read_Text(whole, &model_), INPUT_READ_OK);
    ASSERT_STREQ(model_.print.remark, "zwei Zeilen\nx");
    const std::vector<std::pair<size_t, size_t>> tokens = Token_Spans(whole);
    ASSERT_EQ(tokens.size(), 150u);  // the sample has 150 tokens
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        const size_t end = tokens[k].second;
        EXPECT_EQ(Read_Text(whole.substr(0, end), &model_), INPUT_READ_ERROR)
            << "cut after token " << k + 1 << ": ..." << whole.substr(end > 20 ? end - 20 : 0, 20);
    }
    EXPECT_EQ(Read_Text(whole.substr(0, tokens.back().second), &model_), INPUT_READ_OK);
}

// Damaged files: counts beyond their limits, indices outside their lists and numbers that are no
// numbers are read errors, never an overrun, a huge allocation or a crash.
TEST_F(InputFile, DamagedFilesAreReadErrors) {
    const std::string good = Sample(6);
    struct Case {
        const char *what, *from, *to;
    } cases[] = {
        {"layer count 11", " 1 2\n 3 5 15\n", " 11 2\n 3 5 15\n"},
        {"negative layer count", " 1 2\n 3 5 15\n", " -1 2\n 3 5 15\n"},
        {"combination count 10001", " 0\n 0 2\n Feld", " 0\n 0 10001\n Feld"},
        {"negative combination count", " 0\n 0 2\n Feld", " 0\n 0 -4\n Feld"},
        {"concrete class 34", " 9\n", " 34\n"},
        {"steel type 12", " 4 500 525 25 200000 10\n", " 12 500 525 25 200000 10\n"},
        {"section type 5", " 0\n 90 35", " 5\n 90 35"},
        {"exposure row 12", " 1 5 1 0 3 0 0\n", " 1 12 1 0 3 0 0\n"},
        {"attack class 11", " 1 5 1 0 3 0 0\n", " 1 5 11 0 3 0 0\n"},
        {"method 4", " 2 0.3 1", " 4 0.3 1"},
        {"situation 4", " 4 0 0 1\n", " 4 0 4 1\n"},
        {"height not a number", " 90 35 0", " nan 35 0"},
        {"remark longer than the file", "0 1\n 0\n 0\n 0 2", "0 1\n 99999999 x\n 0\n 0 2"},
        {"load N nan", " 120000.000000 80000", " nan 80000"},
        {"load V inf", " 120000.000000 80000.000000", " 120000.000000 inf"},
        {"load M -inf", " -20000000.000000\n", " -inf\n"},
        {"detailed combination INT_MIN", " 1 1 0 1\n", " 1 -2147483648 0 1\n"},
        {"101 bars in a layer", " 1 2\n 3 5 15\n", " 1 2\n 101 5 15\n"},
        {"negative bars in a layer", " 1 2\n 3 5 15\n", " 1 2\n -1 5 15\n"},
        {"13 hanger legs", " 4 2 5 5 2.5", " 4 13 5 5 2.5"},
        {"101 hangers", " 4 2 5 5 2.5", " 4 2 101 5 2.5"},
        {"13 stirrup legs", " 4 2 0 2 15 20", " 4 13 0 2 15 20"},
        {"13 stirrup legs below", " 4 2 0 2 15 20", " 4 2 0 13 15 20"},
    };
    for (const Case &c : cases) {
        std::string bytes = good;
        const size_t at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        bytes.replace(at, std::strlen(c.from), c.to);
        EXPECT_EQ(Read_Text(bytes, &model_), INPUT_READ_ERROR) << c.what;
    }
    // The largest counts a beam can have still read.
    for (const Case &c : std::vector<Case>{{"100 bars", " 1 2\n 3 5 15\n", " 1 2\n 100 5 15\n"},
                                           {"12 legs, 100 hangers", " 4 2 5 5 2.5", " 4 12 100 5 2.5"},
                                           {"12 stirrup legs", " 4 2 0 2 15 20", " 4 12 0 12 15 20"}}) {
        std::string bytes = good;
        bytes.replace(bytes.find(c.from), std::strlen(c.from), c.to);
        EXPECT_EQ(Read_Text(bytes, &model_), INPUT_READ_OK) << c.what;
    }
    // 10000 combinations are a full load table, not an error.
    std::string full = good;
    std::string loads = " 0\n 0 10000\n";
    for (int i = 0; i < 10000; ++i) loads += " ~\n 1.0 2.0 3.0\n";
    full.replace(full.find(" 0\n 0 2\n"), std::string::npos, loads);
    ASSERT_EQ(Read_Text(full, &model_), INPUT_READ_OK);
    EXPECT_EQ(model_.lc_count, 10000);
    EXPECT_STREQ(model_.lc[9999].name, "");
}

// Every real value of the input file has its range where it is read, as its counts and indices have:
// a file with a value at 1e308, -1e308, nan, inf, -inf or the next number beyond either end of its
// range is a read error (never a value the design runs away with, as far as "nan" or "inf" in the
// list); a value at either end reads. The ranges: partial factors 0 to 10; strengths 0 to 10000
// N/mm², moduli 0 to 10^6 N/mm², strains ±1000 ‰, the parabola's exponent 0 to 100, the density 0
// to 10000 kg/m³, the modular ratio 0 to 1000; every length, spacing and cover ±10000 cm; the share
// of V in the compression chord 0 to 1; the basic reinforcement 0 to 10^5 cm²; the drawing's scale
// 0 to 10000; forces ±10^8 kN and moments ±10^8 kNm (in the file in N and Nmm).
TEST_F(InputFile, EveryRealValueOutsideItsRangeIsAReadError) {
    struct Field {
        const char *name;
        int token;           // its place in the sample (from 1)
        const char *sample;  // what stands there
        double lo, hi;
    };
    constexpr double kS = 1e4, kE = 1e6, kEps = 1e3, kL = 1e4, kF = 1e11, kM = 1e14;
    const Field fields[] = {
        {"gamma_c", 9, "1.500000", 0, 10},  {"gamma_s", 10, "1.150000", 0, 10},
        {"gamma_c,sls", 11, "1.000000", 0, 10}, {"gamma_s,sls", 12, "1.000000", 0, 10},
        {"gamma_c,fat", 13, "1.500000", 0, 10}, {"gamma_s,fat", 14, "1.150000", 0, 10},
        {"f_ck", 23, "30", 0, kS}, {"eps_c2", 24, "-2", -kEps, kEps}, {"eps_cu2", 25, "-3.5", -kEps, kEps},
        {"n", 26, "2", 0, 100}, {"f_ctm", 27, "2.9", 0, kS}, {"f_cm", 28, "38", 0, kS},
        {"E_cm", 29, "33000", 0, kE}, {"density", 30, "2200", 0, 1e4}, {"eps_c1", 31, "-2.2", -kEps, kEps},
        {"eps_cu1", 32, "-3.5", -kEps, kEps}, {"eps_c3", 33, "-1.75", -kEps, kEps}, {"eps_cu3", 34, "-3.5", -kEps, kEps},
        {"f_yk top", 36, "500", 0, kS}, {"f_tk top", 37, "525", 0, kS}, {"eps_ud top", 38, "25", -kEps, kEps},
        {"E_s top", 39, "200000", 0, kE}, {"modular ratio top", 40, "10", 0, 1000},
        {"f_yk bottom", 42, "500", 0, kS}, {"f_tk bottom", 43, "525", 0, kS}, {"eps_ud bottom", 44, "25", -kEps, kEps},
        {"E_s bottom", 45, "200000", 0, kE}, {"modular ratio bottom", 46, "10", 0, 1000},
        {"h", 48, "90", -kL, kL}, {"b", 49, "35", -kL, kL}, {"h_o", 50, "0", -kL, kL}, {"b_o", 51, "0", -kL, kL},
        {"h_u", 52, "0", -kL, kL}, {"b_u", 53, "0", -kL, kL}, {"e_o", 54, "22", -kL, kL}, {"e_u", 55, "33", -kL, kL},
        {"l_A", 56, "55", -kL, kL}, {"d_u,o", 58, "4.5", -kL, kL}, {"d_u,u", 59, "6.5", -kL, kL},
        {"d_o,o", 60, "5.5", -kL, kL}, {"d_o,u", 61, "4", -kL, kL},
        {"shear share", 63, "0.3", 0, 1}, {"A_so,0", 66, "1.5", 0, 1e5}, {"A_su,0", 67, "2.5", 0, 1e5},
        {"layer spacing, upper chord bottom", 73, "15", -kL, kL}, {"layer spacing, lower chord bottom 1", 76, "10", -kL, kL},
        {"layer spacing, lower chord bottom 2", 79, "15", -kL, kL}, {"hanger spacing left", 83, "5", -kL, kL},
        {"c_vu", 84, "2.5", -kL, kL}, {"layer distance upper bottom", 85, "0", -kL, kL},
        {"layer distance lower bottom", 86, "0", -kL, kL}, {"distribution width left", 87, "25", -kL, kL},
        {"anchorage upper left", 88, "70", -kL, kL}, {"anchorage lower left", 89, "72", -kL, kL},
        {"layer spacing, upper chord top 1", 94, "15", -kL, kL}, {"layer spacing, upper chord top 2", 97, "10", -kL, kL},
        {"layer spacing, lower chord top", 100, "10", -kL, kL}, {"hanger spacing right", 104, "5", -kL, kL},
        {"c_vo", 105, "3", -kL, kL}, {"layer distance upper top", 106, "0", -kL, kL},
        {"layer distance lower top", 107, "0", -kL, kL}, {"distribution width right", 108, "26", -kL, kL},
        {"anchorage upper right", 109, "65", -kL, kL}, {"anchorage lower right", 110, "67", -kL, kL},
        {"stirrup spacing upper", 115, "15", -kL, kL}, {"stirrup spacing lower", 116, "20", -kL, kL},
        {"c_vr", 117, "2.5", -kL, kL}, {"c_vi", 118, "1.5", -kL, kL},
        {"slab stirrups across upper", 119, "18", -kL, kL}, {"slab stirrups across lower", 120, "19", -kL, kL},
        {"drawing scale", 128, "0.000000", 0, 1e4},
        {"N 1", 142, "120000.000000", -kF, kF}, {"V 1", 143, "80000.000000", -kF, kF},
        {"M 1", 144, "150000000.000000", -kM, kM}, {"N 2", 146, "-5000.000000", -kF, kF},
        {"V 2", 147, "0.000000", -kF, kF}, {"M 2", 148, "-20000000.000000", -kM, kM},
    };
    const std::string sample = Sample(6);
    ASSERT_EQ(Read_Text(sample, &model_), INPUT_READ_OK);
    const std::vector<std::pair<size_t, size_t>> tokens = Token_Spans(sample);
    const auto number = [](double v) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", v);
        return std::string(text);
    };
    for (const Field &f : fields) {
        SCOPED_TRACE(f.name);
        ASSERT_LE(static_cast<size_t>(f.token), tokens.size());
        const auto [begin, end] = tokens[static_cast<size_t>(f.token) - 1];
        ASSERT_EQ(sample.substr(begin, end - begin), f.sample);
        const auto with = [&](const std::string &value) {
            std::string bytes = sample;
            return bytes.replace(begin, end - begin, value);
        };
        for (const std::string &bad : {std::string("1e308"), std::string("-1e308"), std::string("nan"),
                                       std::string("inf"), std::string("-inf"), number(std::nextafter(f.lo, -HUGE_VAL)),
                                       number(std::nextafter(f.hi, HUGE_VAL))})
            EXPECT_EQ(Read_Text(with(bad), &model_), INPUT_READ_ERROR) << bad;
        for (const double edge : {f.lo, f.hi}) EXPECT_EQ(Read_Text(with(number(edge)), &model_), INPUT_READ_OK) << edge;
    }
}

// Saving goes through a file beside the input file: the previous input survives every failure,
// and a failure is reported, never counted as saved.
TEST_F(InputFile, SafeSave) {
    Set_Model_Defaults(&model_);
    const std::string input = Path("POS1_03.INP");
    ASSERT_EQ(Save_Position_Input(&model_), 0);
    const std::string saved = Read_File(input);
    EXPECT_EQ(saved.rfind(" " + std::to_string(INPUT_FILE_VERSION) + "\n", 0), 0u);  // the newest format
    EXPECT_NE(saved.find("\n\nACTIV_NADNAME\n\xAE" "Deutschland\xAF\n"), std::string::npos);
    EXPECT_EQ(Temporary_Files(), 0);

    // The file beside it cannot be made, or the disk fills up while it is written: nothing
    // changes, nothing is left behind, and the user is told.
    model_.h = 95.0;
    for (const char *fault : {"open", "0", "200"}) {
        SCOPED_TRACE(fault);
        session_.set_env("ZQHOST_WRITE_FAULT", fault);
        EXPECT_EQ(Save_Position_Input(&model_), 1);
        session_.set_env("ZQHOST_WRITE_FAULT", nullptr);
        EXPECT_EQ(Read_File(input), saved);
        EXPECT_EQ(Temporary_Files(), 0);
        ASSERT_FALSE(session_.boxes().empty());
        EXPECT_EQ(session_.boxes().back().lines.at(0), "Schreibfehler !!!");
    }

    // The input file cannot be replaced (a directory stands in its place): the temporary file goes.
    const std::string other = Path("POS1_04.INP");
    std::filesystem::create_directory(other);
    std::snprintf(Position_File_Names()->input_suffix, POSITION_SUFFIX_SIZE, "_04.INP");
    EXPECT_EQ(Save_Position_Input(&model_), 1);
    EXPECT_EQ(Temporary_Files(), 0);

    std::snprintf(Position_File_Names()->input_suffix, POSITION_SUFFIX_SIZE, "_03.INP");
    ASSERT_EQ(Save_Position_Input(&model_), 0);
    OpeningModel back{};
    FILE *f = std::fopen(input.c_str(), "r");
    ASSERT_EQ(Read_Position_Input(f, &back), INPUT_READ_OK);
    std::fclose(f);
    EXPECT_EQ(back.h, 95.0);
    Release_Model(&back);
}

TEST_F(InputFile, ExportAndImport) {
    // Without TEMP neither works.
    session_.set_env("TEMP", nullptr);
    Set_Model_Defaults(&model_);
    EXPECT_EQ(Export_Position_Input(&model_), 1);
    EXPECT_EQ(Import_Position_Input(&model_), 2);
    ASSERT_EQ(Notes().size(), 2u);
    EXPECT_EQ(Notes()[0], "Die Daten können nicht exportiert werden!"_cp);
    EXPECT_EQ(Notes()[1], "Die Daten können nicht importiert werden!"_cp);

    // The export of one position, made under the EN values, replaces all input of another and
    // activates the annex set named in it.
    session_.set_env("TEMP", dir_.c_str());
    Set_Active_NAD("EC-Standardparameter");
    model_.h = 110.0;
    Alloc_Load_Combinations(&model_, 3);
    std::strcpy(model_.lc[2].name, "Export");
    Alloc_Results(&model_);
    EXPECT_EQ(Export_Position_Input(&model_), 0);
    // The note names the file it wrote.
    EXPECT_EQ(Notes().back(), "Die Daten wurden erfolgreich exportiert.\nDatei: "_cp + dir_ + "/ZQ-KELDO#export.dat");
    EXPECT_EQ(Temporary_Files(), 0);

    Set_Active_NAD("Deutschland");
    OpeningModel other{};
    Clear_Model(&other);
    EXPECT_EQ(Import_Position_Input(&other), 0);
    EXPECT_EQ(Notes().back(), "Die Daten wurden erfolgreich importiert."_cp);
    EXPECT_EQ(other.h, 110.0);
    ASSERT_EQ(other.lc_count, 3);
    EXPECT_STREQ(other.lc[2].name, "Export");
    EXPECT_STREQ(Get_Active_NADName(), "EC-Standardparameter");
    EXPECT_EQ(Input_Import_Switch(), 1);

    // A damaged exchange file: the read error box, the defaults, and the note of an import file
    // when it is newer than the program.
    Write("ZQ-KELDO#export.dat", Sample(INPUT_FILE_VERSION + 1));
    EXPECT_EQ(Import_Position_Input(&other), 1);
    EXPECT_EQ(Notes().back(), "!! ACHTUNG !!\nDie Importdatei ist aktueller als die Programmversion\n"
                              "Bitte fordern Sie eine neue Programmversion an."_cp);
    const auto &box = session_.boxes().back();
    EXPECT_EQ(box.kind, "message");
    EXPECT_EQ(box.title, "Lesefehler");
    EXPECT_EQ(box.lines, (std::vector<std::string>{"Die Daten können nicht gelesen werden!"_cp,
                                                   "Der Datenzustand wird auf",
                                                   "voreingestellte Werte gesetzt!"}));
    EXPECT_EQ(other.h, 80.0);

    // An export that cannot be written leaves the previous exchange file as it was.
    Write("ZQ-KELDO#export.dat", Sample(6));
    session_.set_env("ZQHOST_WRITE_FAULT", "open");
    EXPECT_EQ(Export_Position_Input(&model_), 1);
    EXPECT_EQ(Notes().back(), "Fehler bei der Dateiöffnung\nDie Daten können nicht exportiert werden!"_cp);
    EXPECT_EQ(Read_File(Path("ZQ-KELDO#export.dat")), Sample(6));
    // Nor one that breaks off on a full disk: never reported as exported.
    session_.set_env("ZQHOST_WRITE_FAULT", "100");
    EXPECT_EQ(Export_Position_Input(&model_), 1);
    EXPECT_EQ(Notes().back(), "Die Daten können nicht exportiert werden!"_cp);
    session_.set_env("ZQHOST_WRITE_FAULT", nullptr);
    EXPECT_EQ(Read_File(Path("ZQ-KELDO#export.dat")), Sample(6));
    EXPECT_EQ(Temporary_Files(), 0);

    // A FIFO under the exchange file's name is said for what it is, in the window's spelling, and
    // the import neither waits on it nor takes it for a missing export.
    std::filesystem::remove(Path("ZQ-KELDO#export.dat"));
    ASSERT_EQ(mkfifo(Path("ZQ-KELDO#export.dat").c_str(), 0600), 0);
    EXPECT_EQ(Import_Position_Input(&other), 2);
    EXPECT_EQ(Notes().back(), "Fehler bei der Dateiöffnung:\n"_cp + Path("ZQ-KELDO#export.dat") +
                                  "\nist eine FIFO, keine gewöhnliche Datei.\nDie Daten können nicht importiert werden!"_cp);
    Release_Model(&other);
}

}  // namespace
