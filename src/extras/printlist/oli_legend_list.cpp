// Symbol legend and literature list.
#include "extras/printlist/oli_legend_list.h"

#include <cstring>
#include <string>

#include "itools/oli_table_block.h"
#include "itools/textfile.h"
#include "printlist/redidoz.h"
#include "zqhost/oli.h"

namespace {

int legend_mark = 0;
char literature[OLI_LITERATURE_ENTRIES][OLI_LITERATURE_SIZE];
int literature_count = 0;

// Buffers of the composite adders (each with its terminator) and of one explanation.
constexpr size_t kIntSymbolSize = 36;
constexpr size_t kRefSymbolSize = 20;
constexpr size_t kIntRefSymbolSize = 24;
constexpr size_t kExplanationSize = 200;
constexpr size_t kLineFormatSize = 512;

// Cuts a text to at most n bytes, never leaving a markup escape without its character.
std::string cut(std::string s, size_t n) {
    if (s.size() <= n) return s;
    s.resize(n);
    size_t escapes = 0;
    for (size_t i = s.size(); i > 0 && s[i - 1] == '\xCE'; --i) ++escapes;
    if (escapes % 2) s.pop_back();
    return s;
}

void copy_into(char *to, size_t size, const std::string &s) {
    const std::string c = cut(s, size - 1);
    std::memcpy(to, c.c_str(), c.size() + 1);
}

// A text read as a format without values: "%%" is one "%", any other "%" stands.
std::string literal(const char *text) { return Oli_Literal_Format(text); }

int add_entry(const char *symbol, const char *explanation, const std::string &line) {
    const char *s = symbol ? symbol : "";
    for (int i = 0; i < OliLegendCount; ++i)
        if (std::strcmp(OliLegend[i].symbol, cut(s, sizeof OliLegend[i].symbol - 1).c_str()) == 0)
            return 0;
    if (OliLegendCount >= OLI_LEGEND_ENTRIES) return 0;
    OliLegendEntry &e = OliLegend[OliLegendCount++];
    copy_into(e.symbol, sizeof e.symbol, s);
    copy_into(e.explanation, sizeof e.explanation, explanation ? explanation : "");
    copy_into(e.line, sizeof e.line, line);
    return int(std::strlen(e.line));
}

std::string line_of(const char *symbol, const std::string &explanation) {
    return cut(std::string(symbol ? symbol : "") + "\xCEr - " + explanation + "\xCEr", kLineFormatSize - 1);
}

}  // namespace

void Oli_Clear_Legend() { OliLegendCount = 0; }

int Oli_Vadd_Legend(const char *symbol, const char *explanation_format, va_list args) {
    const std::string explanation = cut(Oli_Vformat(explanation_format ? explanation_format : "", args),
                                        kLineFormatSize - 1);
    return add_entry(symbol, explanation.c_str(), line_of(symbol, explanation));
}

int Oli_Add_Legend(const char *symbol, const char *explanation) {
    return add_entry(symbol, explanation, line_of(symbol, literal(explanation)));
}

int Oli_Legend_Count() { return OliLegendCount; }
int Oli_Mark_Legend() { return legend_mark = OliLegendCount; }
int Oli_Reset_Legend() {
    if (legend_mark < OliLegendCount) OliLegendCount = legend_mark;
    return OliLegendCount;
}
void Oli_Drop_Legend(int n) { OliLegendCount = OliLegendCount - n < 0 ? 0 : OliLegendCount - n; }

int Oli_Add_Legend_Int(const char *symbol_format, const char *explanation, int n) {
    char symbol[kIntSymbolSize];
    std::snprintf(symbol, sizeof symbol, symbol_format ? symbol_format : "", n);
    return Oli_Add_Legend(symbol, explanation ? explanation : "", n);
}

int Oli_Add_Legend_Ref(const char *symbol_text, const char *explanation_format, const char *reference) {
    const std::string symbol = cut(literal(symbol_text), kRefSymbolSize - 1);
    const int number = Oli_Add_Literature(reference);
    char explanation[kExplanationSize];
    std::snprintf(explanation, sizeof explanation, explanation_format ? explanation_format : "", number);
    return add_entry(symbol.c_str(), explanation, line_of(symbol.c_str(), explanation));
}

int Oli_Add_Legend_Int_Ref(const char *symbol_format, const char *explanation_format, int n,
                           const char *reference) {
    char symbol[kIntRefSymbolSize];
    std::snprintf(symbol, sizeof symbol, symbol_format ? symbol_format : "", n);
    const int number = Oli_Add_Literature(reference);
    char explanation[kExplanationSize];
    std::snprintf(explanation, sizeof explanation, explanation_format ? explanation_format : "", number);
    return add_entry(symbol, explanation, line_of(symbol, explanation));
}

void Oli_Print_Legend_Flow(FILE *file) { Oli_Print_Legend(file, 0); }
void Oli_Print_Legend_Tabs(FILE *file) { Oli_Print_Legend(file, 1); }

void Oli_Clear_Literature() { literature_count = 0; }

int Oli_Add_Literature(const char *reference) {
    const std::string r = cut(reference ? reference : "", OLI_LITERATURE_SIZE - 2);
    for (int i = 0; i < literature_count; ++i)
        if (r == literature[i]) return i + 1;
    if (literature_count >= OLI_LITERATURE_ENTRIES) return 0;
    std::memcpy(literature[literature_count], r.c_str(), r.size() + 1);
    return ++literature_count;
}

int Oli_Literature_Count() { return literature_count; }

void Oli_Print_Literature(FILE *file) {
    if (!file || literature_count == 0) return;
    const int n = literature_count;
    OLI_reserveSpaceCM(file, float((n + 3) * 0.286));
    Oli_Table_Begin(file, 0, 1, 0, OLI_TABLE_BLANK_FIRST);
    Oli_Table_Line(file, "Literatur und Normen:");
    Oli_Table_No_Columns(file);
    Oli_Table_End(file);
    OLI_setYPositionCM(file, 1, -0.8f);
    OLI_setConvertionFlags(file, 1);
    Oli_Table_Begin(file, 0, 0, n, OLI_TABLE_BLANK_FIRST);
    for (int i = 0; i < n; ++i) Fprintf_Checked(file, "  [%d] %s\n", i + 1, literature[i]);
    Oli_Table_No_Columns(file);
    Oli_Table_End(file);
    OLI_setConvertionFlags(file, 0);
}
