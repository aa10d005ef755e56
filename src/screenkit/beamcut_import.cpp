// Section-force import through the environment's section-force selection tool: choosing the
// component, its export file, running the tool and reading its result file (single and multi
// form) into result sets.
#include "screenkit/beamcut_import.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dezovo/kveexport.h"
#include "itools/text_utils.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kPathMax = 261;
constexpr int kInfoTexts = 5;
constexpr int kObjectCountSlots = 16;
const char *const kArchiveMember = "AAAA.EX2";

struct BeamCutResult {
    int id = 0;
    float value = 0;
    std::vector<float> values;
    std::optional<std::string> text_a, text_b;
    std::optional<std::string> info[kInfoTexts];
};

struct ImportState {
    std::vector<BeamCutResult> records;
    int values_per_record = 0;
    int success = 0;
    ComponentRecord *last_component = nullptr;
    int objects = 0;
    KxpObject *object[BEAMCUT_MAX_OBJECTS] = {};
    int object_count[kObjectCountSlots] = {};
};

ImportState g;

void Note(const std::string &text) { PrintMessage(text.c_str()); }

// One «» text of a record: 1 read (empty: none), 0 when no text stands there.
int Read_Text(FILE *f, std::optional<std::string> &out) {
    char field[ENV_TOOL_TEXT_MAX + 1];
    if (Read_Tool_Text(f, field, sizeof field) != 1) return 0;
    if (field[0]) out = field;
    else out.reset();
    return 1;
}

// One set: its values, id and value, text A and B. 0 when the record is short.
int Read_Record(FILE *f, int values, BeamCutResult &r) {
    r.values.assign(static_cast<size_t>(values), 0.0f);
    for (float &v : r.values)
        if (std::fscanf(f, "%f", &v) != 1) return 0;
    if (std::fscanf(f, "%d%f", &r.id, &r.value) != 2) return 0;
    return Read_Text(f, r.text_a) && Read_Text(f, r.text_b);
}

// Reads count sets of vpr values; at most limit are kept, the rest is read past so that what
// follows stays in reach. 1 when all were read.
int Read_Records(FILE *f, long long count, int vpr, int limit) {
    g.values_per_record = vpr;
    BeamCutResult scratch;
    for (long long i = 0; i < count; ++i) {
        const bool kept = i < limit;
        BeamCutResult &r = kept ? g.records.emplace_back() : scratch;
        if (!Read_Record(f, vpr, r)) return 0;
    }
    return 1;
}

// The sets of a result file are bounded: their values by what a set of the multi form can hold,
// their number by what the caller takes. The user hears of sets left out.
bool Values_Per_Record_Fit(int vpr) {
    if (vpr <= BEAMCUT_MAX_VALUES) return true;
    char text[200];
    std::snprintf(text, sizeof text, "Die Ergebnisdatei der Schnittgrößenauswahl enthält %d Werte je Satz;\nmehr als %d können nicht übernommen werden."_cp,
                  vpr, BEAMCUT_MAX_VALUES);
    Note(text);
    return false;
}

void Tell_Sets_Left_Out(long long count, int limit) {
    char text[200];
    std::snprintf(text, sizeof text, "Die Ergebnisdatei der Schnittgrößenauswahl enthält %lld Sätze;\nübernommen werden nur die ersten %d."_cp,
                  count, limit);
    Note(text);
}

void Read_Single_Form(FILE *f, int limit) {
    int version = 0;
    if (std::fscanf(f, " V:%d", &version) != 1) return;
    int count = 0, vpr = 0;
    if (std::fscanf(f, "%d%d", &count, &vpr) != 2 || count <= 0 || vpr <= 0) return;
    if (!Values_Per_Record_Fit(vpr)) return;
    if (!Read_Records(f, count, vpr, limit)) return;
    g.success = 1;
    if (count > limit) Tell_Sets_Left_Out(count, limit);
    // Optional info block: five texts per set; what it holds until a field fails is kept.
    int info_count = 0, end = 0;
    if (std::fscanf(f, "%d Info%n", &info_count, &end) != 1 || end == 0 || info_count != count) return;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < kInfoTexts; ++k) {
            std::optional<std::string> text;
            if (!Read_Text(f, text)) return;
            if (i < limit) g.records[static_cast<size_t>(i)].info[k] = text;
        }
    }
}

void Read_Multi_Form(FILE *f, int n, int limit) {
    if (n <= 0) return;
    int ignored = 0;
    if (!Find_Keyword_in_File("MULTICUT", f, &ignored)) return;
    int objects = 0;
    if (std::fscanf(f, "%d", &objects) != 1 || objects != n) return;
    for (int k = 0; k < n; ++k) {
        KxpObject *o = Read_KXP_Object(f);
        if (!o) return;
        g.object[g.objects++] = o;
    }
    if (!Find_Keyword_in_File("RESULTS", f, &ignored)) return;
    long long count = 0;
    for (int k = 0; k < n; ++k) {
        int c = 0;
        if (std::fscanf(f, "%d", &c) != 1 || c < 0) return;
        g.object_count[k] = c;
        count += c;
    }
    if (count <= 0) return;
    const int vpr = 6 * n;
    if (!Values_Per_Record_Fit(vpr)) return;
    if (!Read_Records(f, count, vpr, limit)) return;
    g.success = 1;
    if (count > limit) Tell_Sets_Left_Out(count, limit);
}

// The component of this import: the given one, the last one when the user wants it again, or a
// new choice. Null when none.
ComponentRecord *Choose_Component(ComponentRecord *component) {
    if (component) return g.last_component = component;
    if (g.last_component) {
        char name[80];
        std::snprintf(name, sizeof name, "(%s)", g.last_component->name);
        Init_Message();
        Fill_Message("Gleiches Bauteil");
        Fill_Message(name);
        Fill_Message("wie zuvor?");
        if (Answer_is_Yes(1)) return g.last_component;
    }
    ComponentRecord *chosen = Select_Component(3);
    if (chosen) g.last_component = chosen;
    return chosen;
}

int Import(ComponentRecord *component, int a, int b, int c, int d, int n, const char *const *extra, bool multi) {
    Free_BeamCut_Results();
    const char *temp = KVEGetEnv("TEMP");
    if (!temp) return 0;
    ComponentRecord *chosen = Choose_Component(component);
    if (!chosen) return 0;

    char export_file[sizeof(ComponentRecord::path) + 8];
    char extracted[kPathMax] = "";
    if (chosen->archive_flag == 0) {
        std::snprintf(export_file, sizeof export_file, "%s.EX2", chosen->path);
    } else {
        if (Plat_Path_Join(extracted, sizeof extracted, temp, kArchiveMember) < 0) return 0;
        const int status = Extract_From_Archive(chosen->archive_path, kArchiveMember, temp);
        if (status != EXTRACT_OK) {
            // No export file, so nothing for the tool to show: stop here and say why.
            char text[400];
            std::snprintf(text, sizeof text, "Der Schnittgrößenexport des Bauteils konnte nicht\naus dem Archiv %s\nentpackt werden (Fehler %d)."_cp,
                          chosen->archive_path, status);
            Note(text);
            return 0;
        }
        std::snprintf(export_file, sizeof export_file, "%s", extracted);
    }

    // A result file left from before must never be read as this tool run's answer.
    char result[kPathMax];
    if (Plat_Path_Join(result, sizeof result, temp, "DarUzuve.res") < 0) return 0;
    Plat_Remove(result);
    const int ran = Run_DarUzuve(export_file, a, b, c, d, multi ? n : 0, multi ? extra : nullptr);
    if (extracted[0]) Plat_Remove(extracted);
    if (!ran) return 0;

    FILE *f = Plat_Fopen(result, "r");
    if (!f) return 0;
    const int limit = a > 0 ? a : BEAMCUT_DEFAULT_MAX_SETS;
    if (multi) Read_Multi_Form(f, n, limit);
    else Read_Single_Form(f, limit);
    std::fclose(f);
    return g.success ? static_cast<int>(g.records.size()) : 0;
}

const BeamCutResult *Record(int index) {
    if (!g.success || index < 0 || index >= static_cast<int>(g.records.size())) return nullptr;
    return &g.records[static_cast<size_t>(index)];
}

const char *Text_Of(const std::optional<std::string> &t) { return t ? t->c_str() : nullptr; }

}  // namespace

int Import_BeamCutResults(ComponentRecord *component, int a, int b, int c, int d) {
    return Import(component, a, b, c, d, 0, nullptr, false);
}

int Import_BeamCutResults_Ask(int a, int b, int c, int d) { return Import_BeamCutResults(nullptr, a, b, c, d); }

int Import_BeamCutMultiResults0(ComponentRecord *component, int a, int b, int c, int d, int n,
                                const char *const *extra) {
    if (n > BEAMCUT_MAX_OBJECTS) {
        // The object table has ten places: such an import is refused before anything runs.
        Free_BeamCut_Results();
        std::printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
        return 0;
    }
    return Import(component, a, b, c, d, n, extra, true);
}

int Import_BeamCutMultiResults_Ask(int a, int b, int c, int d, int n, const char *const *extra) {
    return Import_BeamCutMultiResults0(nullptr, a, b, c, d, n, extra);
}

int BeamCut_Values_Per_Record(void) { return g.success ? g.values_per_record : 0; }

int BeamCut_Result_Values(int index, float *values) {
    const BeamCutResult *r = Record(index);
    if (!r || !values) return 0;
    for (size_t i = 0; i < r->values.size(); ++i) values[i] = r->values[i];
    return 1;
}

int BeamCut_Result_Id(int index) {
    const BeamCutResult *r = Record(index);
    return r ? r->id : 0;
}

float BeamCut_Result_Value(int index) {
    const BeamCutResult *r = Record(index);
    return r ? r->value : 0.0f;
}

const char *BeamCut_Result_Text_A(int index) {
    const BeamCutResult *r = Record(index);
    return r ? Text_Of(r->text_a) : nullptr;
}

const char *BeamCut_Result_Text_B(int index) {
    const BeamCutResult *r = Record(index);
    return r ? Text_Of(r->text_b) : nullptr;
}

static const char *Info(int index, int k) {
    const BeamCutResult *r = Record(index);
    return r ? Text_Of(r->info[k]) : nullptr;
}

const char *BeamCut_Result_Text(int index) { return Info(index, 0); }
const char *BeamCut_Result_Info2(int index) { return Info(index, 1); }
const char *BeamCut_Result_Info3(int index) { return Info(index, 2); }
const char *BeamCut_Result_Info4(int index) { return Info(index, 3); }
const char *BeamCut_Result_Info5(int index) { return Info(index, 4); }

KxpObject *BeamCut_Object(int object) {
    if (!g.success || object < 0 || object >= g.objects) return nullptr;
    return g.object[object];
}

int BeamCut_Object_Count(int object) {
    if (!g.success || object < 0 || object >= g.objects) return 0;
    return g.object_count[object];
}

ComponentRecord *Last_Component(void) { return g.last_component; }

const char *Last_Component_Path(void) { return g.last_component ? g.last_component->path : nullptr; }

void Free_BeamCut_Records(void) { g.records.clear(); }

void Free_BeamCut_Results(void) {
    Free_BeamCut_Records();
    for (int k = 0; k < g.objects; ++k) {
        Free_KXP_Object(g.object[k]);
        g.object[k] = nullptr;
    }
    g.objects = 0;
    for (int &c : g.object_count) c = 0;
    g.values_per_record = 0;
    g.success = 0;
}

void BeamCut_Reset(void) {
    Free_BeamCut_Results();
    g.last_component = nullptr;
}
