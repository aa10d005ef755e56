// Print options of a concrete design position: defaults, copy, the sub-record of the input file
// with the engineer's preliminary remark, and the wrapping of the remark's lines.
#include "beton_ec2/print_options.h"

#include <cstring>

#include "beton_ec2/input_version.h"
#include "itools/memory.h"
#include "itools/text_fields.h"
#include "itools/tracked_alloc.h"
#include "printlist/remarks.h"
#include "screenkit/screen_utils.h"

namespace {

// Format version of the sub-record written by this program.
constexpr int kPrintOptionsVersion = 0;
// The detailed combination: 1 the governing one, 0 none, -n combination n of a load table, which
// holds at most 10000 combinations.
constexpr int kDetailedCombinationMin = -10000;
constexpr int kDetailedCombinationMax = 1;

// A zeroed block for a remark of length characters. The remark cannot be done without once the
// engineer wrote it, so a failed allocation ends the run.
char *alloc_remark(std::size_t length) {
    return static_cast<char *>(
        Memory_Required(Tracked_Calloc(__FILE__, __LINE__, "null", length + 1, 1)));
}

void free_remark(PrintOptions *options) {
    if (options->remark != nullptr) Tracked_Free(__FILE__, __LINE__, "null", options->remark);
    options->remark = nullptr;
}

int read_int(FILE *stream, int *value) { return std::fscanf(stream, "%d", value) == 1; }
// The drawing's scale "1 : n", 0 for a scale of its own: a scale outside 0 to
// PRINT_DRAWING_SCALE_MAX (one that is not finite among them) is a damaged file, which would draw
// the section at no size or at an endless one.
int read_scale(FILE *stream, double *value) {
    return std::fscanf(stream, "%lf", value) == 1 && *value >= 0.0 && *value <= PRINT_DRAWING_SCALE_MAX;
}

}  // namespace

void Init_Print_Options(PrintOptions *options) {
    if (options == nullptr) return;
    free_remark(options);
    options->drawing = 1;
    options->additional_information = 0;
    options->material_safety_factors = 1;
    options->input_parameters = 1;
    options->annex_parameters = 0;
    options->regulations = 1;
    options->switch_a = 1;
    options->intermediate_results = 1;
    options->explanatory_sketches = 1;
    options->results_mode = PRINT_RESULTS_TABLE;
    options->detailed_combination = 1;
    options->no_section_numbering = 0;
    options->switch_b = 1;
    options->drawing_scale = 0.0;
}

void Free_Print_Options(PrintOptions *options) {
    if (options != nullptr) free_remark(options);
}

void Copy_Print_Options(const PrintOptions *source, PrintOptions *target) {
    if (target == nullptr || source == target) return;
    Init_Print_Options(target);
    if (source == nullptr) return;
    *target = *source;
    target->remark = nullptr;
    if (source->remark != nullptr && source->remark[0] != '\0') {
        const std::size_t n = std::strlen(source->remark);
        target->remark = alloc_remark(n);
        std::memcpy(target->remark, source->remark, n);
    }
}

int Write_Print_Options(FILE *stream, PrintOptions *options) {
    if (stream == nullptr || options == nullptr) return 1;
    const PrintOptions &o = *options;
    if (std::fprintf(stream, " %d\n", kPrintOptionsVersion) < 0) return 1;
    if (std::fprintf(stream, " %d %d %d %d %d %lf %d %d %d %d %d %d %d %d\n", o.drawing,
                     o.additional_information, o.material_safety_factors, o.input_parameters,
                     o.results_mode, o.drawing_scale, o.annex_parameters, o.regulations,
                     o.switch_a, o.intermediate_results, o.explanatory_sketches,
                     o.detailed_combination, o.no_section_numbering, o.switch_b) < 0)
        return 1;
    return Write_Remark_Text(stream, options->remark);
}

int Read_Print_Options(FILE *stream, PrintOptions *options) {
    if (stream == nullptr || options == nullptr) return 1;
    int version = 0;
    if (!read_int(stream, &version) || !Check_Input_Version(version, kPrintOptionsVersion))
        return 1;
    PrintOptions &o = *options;
    if (!read_int(stream, &o.drawing) || !read_int(stream, &o.additional_information) ||
        !read_int(stream, &o.material_safety_factors) || !read_int(stream, &o.input_parameters) ||
        !read_int(stream, &o.results_mode) || !read_scale(stream, &o.drawing_scale) ||
        !read_int(stream, &o.annex_parameters) || !read_int(stream, &o.regulations) ||
        !read_int(stream, &o.switch_a) || !read_int(stream, &o.intermediate_results) ||
        !read_int(stream, &o.explanatory_sketches) || !read_int(stream, &o.detailed_combination) ||
        !read_int(stream, &o.no_section_numbering) || !read_int(stream, &o.switch_b))
        return 1;
    if (o.detailed_combination < kDetailedCombinationMin ||
        o.detailed_combination > kDetailedCombinationMax)
        return 1;
    int length = 0;
    if (!read_int(stream, &length)) return 1;
    free_remark(options);
    const int read = Read_Remark_Text(stream, length, &options->remark);
    if (read == 2) Memory_Exhausted();  // the engineer's remark cannot be done without
    return read;
}

// The same block as the print-list writer's preliminary remarks.
void Print_Preliminary_Remarks(FILE *stream, const char *text) { Oli_Preliminary_Remarks(stream, text); }
