// Load combinations of the position: the array in the model, the zero test, the sub-record of the
// input file and the table "Bemessungsgrößen" of the input protocol.
#include "beton_ec2/aussparung/load_combinations.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>

#include "beton_ec2/aussparung/load_imports.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/input_version.h"
#include "itools/memory.h"
#include "itools/numeric.h"
#include "itools/oli_table_block.h"
#include "itools/text_fields.h"
#include "itools/tracked_alloc.h"
#include "printlist/oli_file.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/verdict.h"
#include "screenkit/screen_utils.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"

namespace {

constexpr int kLoadCombinationsVersion = 0;  // format version of the sub-record

int load_count_refused = 0;  // the count of the last table refused for its size

// Limits of a combination that counts: 1 N and 1000 Nmm, i.e. 0.001 kN and 0.001 kNm.
constexpr double kZeroForce = 1.0;
constexpr double kZeroMoment = 1000.0;

// From this many combinations on the protocol prints a table instead of one line each.
constexpr int kTableFrom = 5;

int read_int(FILE *stream, int *value) { return std::fscanf(stream, "%d", value) == 1; }
// A force or moment beyond the largest a section-force import takes (LOAD_LARGEST_FORCE kN or kNm,
// here in N and Nmm), one that is not a finite number ("nan", "inf") among them, is a damaged file,
// as everywhere else in the input file.
constexpr double kLargestForceN = LOAD_LARGEST_FORCE * 1.0e3;
constexpr double kLargestMomentNmm = LOAD_LARGEST_FORCE * 1.0e6;
int read_load(FILE *stream, double *value, double largest) {
    return std::fscanf(stream, "%lf", value) == 1 && std::fabs(*value) <= largest;
}

// One whitespace-free token into name (at most LC_NAME_SIZE - 1 characters kept; the rest of a
// longer token is skipped so that the numbers after it still read). 0 when no token is left.
int read_name_token(FILE *stream, char name[LC_NAME_SIZE]) {
    int c;
    do c = std::fgetc(stream);
    while (c != EOF && std::isspace(c));
    if (c == EOF) return 0;
    int n = 0;
    while (c != EOF && !std::isspace(c)) {
        if (n < LC_NAME_SIZE - 1) name[n++] = static_cast<char>(c);
        c = std::fgetc(stream);
    }
    name[n] = '\0';
    if (c != EOF) std::ungetc(c, stream);
    return 1;
}

std::string trimmed(const char *name) {
    char copy[LC_NAME_SIZE] = {};
    std::memcpy(copy, name, strnlen(name, LC_NAME_SIZE - 1));
    Trim_Blanks(copy);
    return copy;
}

// Units of the protocol by the load table's unit choice; slabs are printed per metre.
struct LoadUnits {
    const char *force, *force_column, *moment, *moment_column;
    double force_factor, moment_factor;
};

LoadUnits load_units(int choice, bool slab) {
    switch (choice) {
    case LC_UNITS_KN_KNM:
        return slab ? LoadUnits{"kN/m", "  kN/m", "kNm/m", " kNm/m", 0.001, 0.000001}
                    : LoadUnits{"kN", "  kN  ", "kNm", " kNm  ", 0.001, 0.000001};
    case LC_UNITS_KN_KNCM:
        return slab ? LoadUnits{"kN/m", "  kN/m", "kNcm/m", "kNcm/m", 0.001, 0.0001}
                    : LoadUnits{"kN", "  kN  ", "kNcm", " kNcm ", 0.001, 0.0001};
    case LC_UNITS_N_NM:
        return slab ? LoadUnits{"N/m", "  N/m ", "Nm/m", "  Nm/m", 1.0, 0.001}
                    : LoadUnits{"N", "  N   ", "Nm", "  Nm  ", 1.0, 0.001};
    default:
        return LoadUnits{"", "      ", "", "      ", 1.0, 1.0};
    }
}

}  // namespace

void Alloc_Load_Combinations(OpeningModel *model, int count) {
    if (model == nullptr) return;
    if (count < 1) count = 1;
    if (model->lc != nullptr) Tracked_Free(__FILE__, __LINE__, "null", model->lc);
    model->lc = nullptr;
    model->lc_count = 0;
    // The model cannot do without its combinations: a failed allocation ends the run.
    model->lc = static_cast<LoadCombination *>(Memory_Required(Tracked_Calloc(
        __FILE__, __LINE__, "null", static_cast<std::size_t>(count), sizeof(LoadCombination))));
    for (int i = 0; i < count; ++i) model->lc[i].name[0] = ' ';
    model->lc_count = count;
}

void Copy_Load_Combination(const LoadCombination *source, LoadCombination *target) {
    if (source == nullptr || target == nullptr || source == target) return;
    *target = *source;
}

int Write_Load_Combinations(FILE *stream, OpeningModel *model) {
    if (stream == nullptr || model == nullptr) return 1;
    if (std::fprintf(stream, " %d\n", kLoadCombinationsVersion) < 0) return 1;
    if (std::fprintf(stream, " %d", model->lc_units) < 0) return 1;
    const int count = model->lc != nullptr ? model->lc_count : 0;
    if (std::fprintf(stream, " %d\n", count) < 0) return 1;
    for (int i = 0; i < count; ++i) {
        LoadCombination &lc = model->lc[i];
        // One token of 40 characters: blanks travel as "~". The name in memory reads afterwards
        // as it will read back: trimmed.
        Pad_Blanks(lc.name, LC_NAME_CHARS + 1);
        Blank_To_Tilde(lc.name);
        const int written = std::fprintf(stream, " %s\n", lc.name);
        Tilde_To_Blank(lc.name);
        Trim_Blanks(lc.name);
        if (written < 0) return 1;
        if (std::fprintf(stream, " %lf %lf %lf", lc.N, lc.V, lc.M) < 0) return 1;
        std::fputc('\n', stream);
    }
    return 0;
}

int Read_Load_Combinations(FILE *stream, OpeningModel *model) {
    load_count_refused = 0;
    if (stream == nullptr || model == nullptr) return 1;
    int version = 0;
    if (!read_int(stream, &version) || !Check_Input_Version(version, kLoadCombinationsVersion))
        return 1;
    int units = 0, count = 0;
    if (!read_int(stream, &units) || !read_int(stream, &count)) return 1;
    model->lc_units = units;
    // A count the load table can never hold comes from a damaged file: refuse it before
    // allocating anything for it.
    if (count < 0) return 1;
    if (count > LC_MAX_COMBINATIONS) {
        load_count_refused = count;
        return 2;
    }
    Alloc_Load_Combinations(model, count);
    for (int i = 0; i < count; ++i) {
        LoadCombination &lc = model->lc[i];
        if (!read_name_token(stream, lc.name)) return 1;
        Tilde_To_Blank(lc.name);
        Trim_Blanks(lc.name);
        if (!read_load(stream, &lc.N, kLargestForceN) || !read_load(stream, &lc.V, kLargestForceN) ||
            !read_load(stream, &lc.M, kLargestMomentNmm))
            return 1;
    }
    return 0;
}

int Refused_Load_Count(void) { return load_count_refused; }

int LC_Is_Nonzero(const LoadCombination *lc) {
    if (lc == nullptr) return 0;
    return std::fabs(lc->N) > kZeroForce || std::fabs(lc->M) > kZeroMoment ||
           std::fabs(lc->V) > kZeroForce;
}

int Count_Nonzero_LC(const OpeningModel *model) {
    if (model == nullptr || model->lc == nullptr) return 0;
    int n = 0;
    for (int i = 0; i < model->lc_count; ++i) n += LC_Is_Nonzero(&model->lc[i]);
    return n;
}

int Any_Nonzero_LC(const OpeningModel *model) { return Count_Nonzero_LC(model) > 0; }

void Print_Load_Table(const OpeningModel *model, FILE *stream, int heading_level) {
    if (stream == nullptr || model == nullptr || model->lc == nullptr || model->lc_count <= 0)
        return;
    if (model->lc_count == 1 && !LC_Is_Nonzero(&model->lc[0])) return;
    const LoadUnits u = load_units(model->lc_units, model->section_type == SECTION_SLAB);

    Oli_End_Text(stream);
    if (model->print.explanatory_sketches) {
        // The sketch of the section forces stands at the right beside the table.
        const double margin = Oli_Para_Measure_C();
        OLI_storeYPosition(stream, 1);
        OLI_setMarginsCM(stream, 1, 14.0f, 0.0f);
        OLI_setYPositionCM(stream, 1, -0.5f);
        Oli_Symbol_Graphic(stream, "schnittgroessen", 3.0, 2.5);
        OLI_restoreYPosition(stream, 1);
        OLI_setMarginsCM(stream, 1, static_cast<float>(margin), 0.0f);
    }
    Oli_Heading(stream, heading_level, "Bemessungsgrößen"_cp);
    Oli_Layout_Table(stream);

    // Columns shown: those with a value above 0.01 in the printed unit in any combination.
    bool show_n = false, show_m = false, show_v = false;
    for (int i = 0; i < model->lc_count; ++i) {
        const LoadCombination &lc = model->lc[i];
        if (!LC_Is_Nonzero(&lc)) continue;
        show_n = show_n || std::fabs(lc.N * u.force_factor) > 0.01;
        show_m = show_m || std::fabs(lc.M * u.moment_factor) > 0.01;
        show_v = show_v || std::fabs(lc.V * u.force_factor) > 0.01;
    }

    if (model->lc_count >= kTableFrom) {
        const int columns = int(show_n) + int(show_m) + int(show_v);
        // Rules: a double one after the combination number, one after the force columns (9
        // characters each).
        Oli_Table_Begin(stream, 0, 0, 0);
        Oli_Table_Columns(stream, Oli_Table_Rules(1, 1, {4.4, 4.6, 9.0 * columns + 4.5}, 1));
        Oli_Put(stream, " Lk  ");
        if (show_n) Oli_Put(stream, "     N\xCE\\Ed\xCEr ");
        if (show_m) Oli_Put(stream, "    M\xCE\\y,Ed\xCEr");
        if (show_v) Oli_Put(stream, "    V\xCE\\z,Ed\xCEr");
        Oli_Put(stream, "\n     ");
        if (show_n) Oli_Put_Format(stream, "   %6s", u.force_column);
        if (show_m) Oli_Put_Format(stream, "   %6s", u.moment_column);
        if (show_v) Oli_Put_Format(stream, "   %6s", u.force_column);
        Oli_Put(stream, "\n");
        std::string row;  // a row at a time: an import brings thousands of them
        for (int i = 0; i < model->lc_count; ++i) {
            const LoadCombination &lc = model->lc[i];
            if (!LC_Is_Nonzero(&lc)) continue;  // a combination keeps its number in the list
            char number[16];
            std::snprintf(number, sizeof number, " %-4d", i + 1);
            row = number;
            if (show_n) Oli_Cell_Fixed(row, lc.N * u.force_factor, 8, 1);
            if (show_m) Oli_Cell_Fixed(row, lc.M * u.moment_factor, 8, 1);
            if (show_v) Oli_Cell_Fixed(row, lc.V * u.force_factor, 8, 1);
            const std::string name = trimmed(lc.name);
            if (!name.empty()) row.append(" ").append(name);
            row += '\n';
            Oli_Put(stream, row.c_str());
        }
        Oli_Table_End(stream);
        OLI_setYPositionCM(stream, 1, -0.5f);
        Oli_Layout_Text(stream);
        return;
    }

    Oli_Set_Tab(2, 5.0);
    for (int i = 0; i < model->lc_count; ++i) {
        const LoadCombination &lc = model->lc[i];
        if (!LC_Is_Nonzero(&lc)) continue;
        Oli_Printf(stream, "%sLk %d", OliLinePrefix, i + 1);
        const std::string name = trimmed(lc.name);
        if (!name.empty())
            Oli_Printf(stream, ": \xCEt%s\n%s", Oli_Grey_Text(name.c_str()), OliLinePrefix);
        else
            Oli_Printf(stream, ":");
        Oli_Printf(stream, " \xCEt");
        const char *separator = "";
        const double n = lc.N * u.force_factor, m = lc.M * u.moment_factor, v = lc.V * u.force_factor;
        // A value that rounds to zero prints without a sign (a file's "-0.04" is "0.0", not "-0.0").
        if (show_n && std::fabs(n) > 0.01) {
            Oli_Printf(stream, "%sN\xCE\\Ed\xCEr = %.1lf %s", separator, Unsigned_Zero(n, 1), u.force);
            separator = ", ";
        }
        if (show_m && std::fabs(m) > 0.01) {
            Oli_Printf(stream, "%sM\xCE\\y,Ed\xCEr = %.1lf %s", separator, Unsigned_Zero(m, 1), u.moment);
            separator = ", ";
        }
        if (show_v && std::fabs(v) > 0.01)
            Oli_Printf(stream, "%sV\xCE\\z,Ed\xCEr = %.1lf %s", separator, Unsigned_Zero(v, 1), u.force);
        Oli_Printf(stream, "\n");
    }
    Oli_End_Text(stream);
}
