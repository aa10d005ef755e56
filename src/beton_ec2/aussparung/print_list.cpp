// Print list of the opening design: runs the design of every load combination and writes the
// whole calculation (title, remarks, input protocol with the section drawing, data check, hints,
// the combinations one by one or as a table, the final result, the chosen reinforcement, the
// summary, the annex values and the standards and literature of the design method).
#include "beton_ec2/aussparung/print_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "annex/nad_norm.h"
#include "annex/nad_print.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/combination_text.h"
#include "beton_ec2/aussparung/envelope.h"
#include "beton_ec2/aussparung/input_protocol.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/position_design.h"
#include "beton_ec2/aussparung/reinforcement_checks.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "beton_ec2/aussparung/section_drawing.h"
#include "itools/oli_table_block.h"
#include "printlist/oli_file.h"
#include "printlist/oli_writer.h"
#include "printlist/pens.h"
#include "printlist/redidoz.h"
#include "printlist/remarks.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

namespace {

// The print list being written: its stream and the heading level, 1 at the start; a group of
// sub-headings raises it by one and its end lowers it again.
struct List {
    FILE *f;
    int level = 1;
};

constexpr double kSpaceCm = 0.3;           // "space" between the parts of the list
constexpr float kHeadingReserveCm = 3.0f;  // kept free before a heading

// Combinations above this count write the long-table line of the results table.
constexpr int kManyCombinations = 20;

// Drawing area of the section drawing beside the design of a combination (paper cm).
constexpr double kDesignDrawingCm = 8.0;

// Vertical moves of the print list (setYPositionCM): a move relative to the current position, or
// the line below everything set so far on the page (below a drawing beside the text).
constexpr int kMoveRelative = 1;
constexpr int kMoveBelowAll = 4;
constexpr float kCloseUpCm = -0.5f;       // after a drawing or a table: close up what follows
constexpr float kBeforeTableCm = 0.3f;    // between the heading and the results table

// Rule positions (characters) of the results table: a double rule after the combination number,
// then one after the force columns (10 characters each), after the eight reinforcement columns
// (8 each) and after the ratio column; written with one decimal.
constexpr double kRuleAfterNumber[2] = {4.4, 4.6};
constexpr double kForceColumnChars = 10.0;
constexpr double kRuleAfterForces = 4.5;
constexpr double kRuleAfterAreas = kRuleAfterForces + 8 * 8.0;
constexpr double kRuleAfterRatio = kRuleAfterAreas + 8.0;

// Standards whose lists close the print list (design-code numbers of the standards' names): EN 1990
// and EN 1992-1-1, which is cited for concrete bridges as well.
constexpr int kStandardEN1990 = 11;
constexpr int kStandardEN1992_1_1 = DESIGN_CODE_BUILDINGS;
constexpr int kStandardEN1992_2 = DESIGN_CODE_BRIDGES;

// Ratio and area values below this are errors (-1 marks no design).
constexpr double kErrorBelow = -0.1;
// Converted forces above this magnitude are printed.
constexpr double kPrinted = 0.01;

// Units of the results table and the design forces by the unit choice of the load table: the
// model keeps N and Nmm.
struct TableUnits {
    const char *force_column;   // 5 characters of the table's unit line
    const char *moment_column;
    const char *force_text;     // unit of a printed force
    const char *moment_text;
    double force_factor;
    double moment_factor;
};

TableUnits table_units(int choice) {
    switch (choice) {
        case LC_UNITS_KN_KNM:
            return {" kN  ", "kNm  ", "kN", "kNm", 0.001, 1e-6};
        case LC_UNITS_KN_KNCM:
            return {" kN  ", "kNcm ", "kN", "kNcm", 0.001, 1e-4};
        case LC_UNITS_N_NM:
            return {" N   ", " Nm  ", "N", "Nm", 1.0, 0.001};
        default:
            return {"     ", "     ", "", "", 1.0, 1.0};
    }
}

// Design detail of a results mode: the modes of a table or a single combination write the
// combinations with the standard detail.
int design_detail(int mode) {
    return mode >= PRINT_RESULTS_MINIMAL && mode <= PRINT_RESULTS_DETAILED ? mode
                                                                           : PRINT_RESULTS_STANDARD;
}
bool table_mode(int mode) { return mode >= PRINT_RESULTS_TABLE; }

// The design records the list needs: every combination's text, or the combination shown in detail
// after the table (the governing one, or the one asked for), or none.
int kept_records(const OpeningModel &m, int mode) {
    if (!table_mode(mode)) return KEEP_EVERY_RECORD;
    const int choice = m.print.detailed_combination;
    if ((mode == PRINT_RESULTS_TABLE && choice > 0) || mode == PRINT_RESULTS_GOVERNING)
        return KEEP_GOVERNING_RECORD;
    if ((mode == PRINT_RESULTS_TABLE || mode == PRINT_RESULTS_ONE_COMBINATION) && choice < 0 &&
        -choice <= m.lc_count)
        return -choice - 1;
    return KEEP_NO_RECORD;
}

void space(FILE *f) {
    if (f != nullptr) Oli_Add_Vertical_Space(kSpaceCm);
}

// A heading at the current level; code OLI_BOOKMARK_OPEN opens a group one level deeper.
template <typename... Args>
void heading(List &w, int code, const char *format, Args... args) {
    Oli_End_Text(w.f);
    OLI_reserveSpaceCM(w.f, kHeadingReserveCm);
    if constexpr (sizeof...(Args) == 0) Oli_Heading_Bookmark(w.f, w.level, code, format);
    else Oli_Heading_Bookmark(w.f, w.level, code, format, args...);
    if (code == OLI_BOOKMARK_OPEN) ++w.level;
}

void end_group(List &w) {
    Oli_End_Text(w.f);
    OLI_setBookmark(w.f, OLI_BOOKMARK_CLOSE);
    --w.level;
}

// The name of a combination without its leading and trailing blanks.
std::string trimmed_name(const LoadCombination &lc) {
    const std::string name(lc.name, strnlen(lc.name, sizeof lc.name));
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Heading "Lk n" of a combination with its name in grey, or with the mark of the governing one.
void combination_heading(List &w, const OpeningModel &m, int index, bool governing) {
    if (governing) {
        heading(w, OLI_BOOKMARK_OPEN, "Lk %d (maßgebend bzgl. max ╦)"_cp, index + 1);
        return;
    }
    const std::string name = trimmed_name(m.lc[index]);
    if (name.empty()) heading(w, OLI_BOOKMARK_OPEN, "Lk %d", index + 1);
    else heading(w, OLI_BOOKMARK_OPEN, "Lk %d: %s", index + 1, Oli_Grey_Text(name.c_str()));
}

// The text of a designed combination; with detail > 0 its required reinforcement follows. A
// combination that had nothing to be designed with is marked (the design set the error flag).
void combination_text(List &w, OpeningModel &m, int index, const PositionDesign &d, int detail) {
    const CombinationDesign *record = Position_Record(d, index);
    if (record == nullptr) return;  // the design keeps the record of every combination shown
    const CombinationDesign &lc = *record;
    Print_Prepared_LC(&m, &lc, Combination_Findings(&m, index, &lc, detail), w.f, detail);
    if (detail > 0) Print_Required_Reinforcement(&m, index, w.f, "╬_Gesamt╬r"_cp);
    if (Opening_LC_Failed(lc.status)) {
        space(w.f);
        Oli_Error_Line(w.f, "Fehler bei der Bemessung");
    }
}

// ---- results table ---------------------------------------------------------------------------

// Result columns of the table, in the order of its header.
const double *result_columns(const OpeningResult &r, double out[8]) {
    const OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
    out[0] = o.A_so;
    out[1] = o.A_su;
    out[2] = u.A_so;
    out[3] = u.A_su;
    out[4] = o.a_sb;
    out[5] = u.a_sb;
    out[6] = r.A_s_l;
    out[7] = r.A_s_r;
    return out;
}

// The head of a hanger group's column: "A╬\s" with the group's index after four blanks, a short
// symbol filled up to the column's eight characters ("    A╬\s,l╬r", "    A╬\s1╬r ").
std::string hanger_column_head(const HangerGroupKind &group) {
    constexpr size_t kColumnChars = 8, kBeforeIndex = 6;  // "    As" as it stands on paper
    const size_t shown = kBeforeIndex + std::strlen(group.index);
    return "    A╬\\s"_cp + std::string(group.index) + "╬r"_cp +
           std::string(shown < kColumnChars ? kColumnChars - shown : 0, ' ');
}

// The legend of the hanger columns: their symbols, and for groups of one edge each the sides
// ("A╬\s,l╬r, A╬\s,r╬r: Aufhängebewehrung links, rechts der Aussparung").
std::string hanger_legend(const HangerGroupKind *groups) {
    std::string symbols, sides;
    bool by_side = true;  // every group named by the edge it stands at
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
        symbols += (g > 0 ? ", " : "") + ("A╬\\s"_cp + std::string(groups[g].index) + "╬r"_cp);
        sides += (g > 0 ? ", " : "") + std::string(groups[g].label);
        by_side = by_side && groups[g].sides != HANGERS_BOTH_SIDES;
    }
    std::string legend = symbols + ": Aufhängebewehrung"_cp;
    if (by_side) legend += " " + sides + " der Aussparung";
    return legend;
}

void results_table(const OpeningModel &m, List &w) {
    FILE *const f = w.f;
    heading(w, OLI_BOOKMARK_PLAIN, "Ergebnistabelle");
    OLI_setYPositionCM(f, kMoveRelative, kBeforeTableCm);

    const TableUnits u = table_units(m.lc_units);
    bool show[3] = {false, false, false};  // N, M, V
    double ref[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double rho_ref = 0.0;
    for (int i = 0; i < m.lc_count; ++i) {
        const LoadCombination &lc = m.lc[i];
        show[0] = show[0] || std::fabs(lc.N * u.force_factor) > kPrinted;
        show[1] = show[1] || std::fabs(lc.M * u.moment_factor) > kPrinted;
        show[2] = show[2] || std::fabs(lc.V * u.force_factor) > kPrinted;
        double v[8];
        result_columns(m.results[i], v);
        // The largest value is emphasised; the first error of a column stays its reference.
        for (int c = 0; c < 8; ++c) {
            if (ref[c] < kErrorBelow) continue;
            if (v[c] < kErrorBelow || v[c] > ref[c]) ref[c] = v[c];
        }
        if (rho_ref >= kErrorBelow) {
            const double rho = m.results[i].rho;
            if (rho < kErrorBelow) rho_ref = -1.0;
            else if (rho > rho_ref) rho_ref = rho;
        }
    }
    rho_ref *= 100.0;
    const int columns = int(show[0]) + int(show[1]) + int(show[2]);
    if (columns == 0) return;

    Oli_End_Text(f);
    Oli_Layout_Table(f);
    Oli_Printf(f, "%s╬H"_cp, OliLinePrefix);
    Oli_Printf(f, "Bemessungsgrößen und "_cp);
    Oli_Printf(f, "erforderliche Bewehrung");
    Oli_Printf(f, "\n");
    Oli_End_Text(f);

    Oli_Table_Begin(f, 0, 0, 0);
    const double force_chars = kForceColumnChars * columns;
    OliTableColumns head = Oli_Table_Rules(1, 1,
                                           {kRuleAfterNumber[0], kRuleAfterNumber[1],
                                            force_chars + kRuleAfterForces, force_chars + kRuleAfterAreas,
                                            force_chars + kRuleAfterRatio},
                                           1);
    head.long_table = columns == 3 || m.lc_count > kManyCombinations;
    Oli_Table_Columns(f, head);

    const HangerGroupKind *groups = Opening_Method_Rules(m.method)->hanger_groups;
    Oli_Put(f, " Lk  ");
    if (show[0]) Oli_Put(f, "      N╬\\Ed╬r "_cp);
    if (show[1]) Oli_Put(f, "      M╬\\Ed╬r "_cp);
    if (show[2]) Oli_Put(f, "      V╬\\Ed╬r "_cp);
    Oli_Put(f, "   A╬\\so,o╬r   A╬\\su,o╬r   A╬\\so,u╬r   A╬\\su,u╬r"_cp);
    Oli_Put(f, "   a╬\\sb,o╬r   a╬\\sb,u╬r"_cp);
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) Oli_Put(f, hanger_column_head(groups[g]).c_str());
    Oli_Put(f, "     ╦  "_cp);
    Oli_Put(f, "\n");

    Oli_Put(f, "     ");
    if (show[0]) Oli_Put_Format(f, "     %5s", u.force_column);
    if (show[1]) Oli_Put_Format(f, "     %5s", u.moment_column);
    if (show[2]) Oli_Put_Format(f, "     %5s", u.force_column);
    for (int k = 0; k < 4; ++k) Oli_Put(f, "   cm²  "_cp);
    for (int k = 0; k < 2; ++k) Oli_Put(f, "   cm²/m"_cp);
    for (int k = 0; k < 2; ++k) Oli_Put(f, "    cm² "_cp);
    Oli_Put(f, "     %  ");
    Oli_Put(f, "\n");

    // A row at a time: the table of a long import has tens of thousands of cells.
    std::string row;
    for (int i = 0; i < m.lc_count; ++i) {
        const LoadCombination &lc = m.lc[i];
        const OpeningResult &r = m.results[i];
        char number[16];
        std::snprintf(number, sizeof number, " %-4d", i + 1);
        row = number;
        if (show[0]) Oli_Cell_Fixed(row, lc.N * u.force_factor, 9, 2);
        if (show[1]) Oli_Cell_Fixed(row, lc.M * u.moment_factor, 9, 2);
        if (show[2]) Oli_Cell_Fixed(row, lc.V * u.force_factor, 9, 2);
        double v[8];
        result_columns(r, v);
        for (int c = 0; c < 8; ++c) Oli_Cell_7_2(row, ref[c], v[c]);
        Oli_Cell_7_2(row, rho_ref, r.rho < kErrorBelow ? -1.0 : 100.0 * r.rho);
        row += '\n';
        Oli_Put(f, row.c_str());
    }
    Oli_Table_End(f);
    OLI_setYPositionCM(f, kMoveRelative, kCloseUpCm);
    Oli_Layout_Text(f);

    // Legend of the symbols.
    Oli_Set_Paragraph_Style(3);
    Oli_Printf(f, "%s", OliLinePrefix);
    int item = 0;
    std::string forces;
    const char *const force_names[3] = {"N", "M", "V"};
    for (int k = 0; k < 3; ++k)
        if (show[k]) forces += (forces.empty() ? "" : ", ") + std::string(force_names[k]);
    Oli_List_Item(f, item++, 2, (forces + ": Bemessungsgrößen"_cp).c_str());
    Oli_List_Item(f, item++, 2,
                  "A╬\\so,o╬r, A╬\\su,o╬r, a╬\\sb,o╬r: Biege-, Querkraftbewehrung oberhalb der "
                  "Aussparung"_cp);
    Oli_List_Item(f, item++, 2,
                  "A╬\\so,u╬r, A╬\\su,u╬r, a╬\\sb,u╬r: Biege-, Querkraftbewehrung unterhalb der "
                  "Aussparung"_cp);
    Oli_List_Item(f, item++, 2, hanger_legend(groups).c_str());
    Oli_List_Item(f, item++, 2, "╦: Bewehrungsgrad der Biegebewehrung"_cp);
    Oli_Printf(f, "\n");
    Oli_Set_Paragraph_Style(4);
}

// ---- closing parts ---------------------------------------------------------------------------

// The durability check, where it failed and the input protocol did not state it: the summary
// points to it, and a list without a summary must still say it, so the list shows it whatever its
// print options are.
void durability_unless_printed(const OpeningModel &m, List &w, int detail) {
    if (!m.durability_warning || m.print.input_parameters) return;
    heading(w, OLI_BOOKMARK_PLAIN, "Dauerhaftigkeit und Betondeckung");
    space(w.f);
    Print_Durability_Faces(&m, w.f, detail);
}

void summary_line(const OpeningModel &m, FILE *f) {
    space(f);
    const bool failed = m.chosen_error || m.design_error || m.durability_warning;
    if (!failed) {
        Oli_Printf(f, "%s╬B%s\n"_cp, OliLinePrefix, Text_Design_Successful());
        return;
    }
    Oli_Printf(f, "%s╬B%s\n"_cp, OliLinePrefix, Text_Design_Failed());
    if (m.durability_warning) Oli_Printf(f, "%ss. Dauerhaftigkeit und Betondeckung\n", OliLinePrefix);
    if (m.design_error) Oli_Printf(f, "%ss. Ermittlung der erforderlichen Bewehrung\n", OliLinePrefix);
    if (m.chosen_error) Oli_Printf(f, "%ss. gewählte Bewehrung\n"_cp, OliLinePrefix);
}

void literature_group(FILE *f, int code) {
    const char *lines[kNormLiteratureMaxLines] = {};
    const int n = Get_Norm_Literature(code, lines);
    for (int i = 0; i < n; ++i) Oli_Printf(f, "%s%s\n", OliLinePrefix, lines[i]);
    if (n > 0) space(f);
}

void closing_parts(const OpeningModel &m, List &w) {
    FILE *const f = w.f;
    // A bridge is designed with the values EN 1992-2 sets for bridges (partial factors, α_cc, the
    // shear rules and the limits of cot θ) and with EN 1992-1-1 where that part refers to it: its
    // list names both parts and shows the bridge values it used, not those of buildings.
    const bool bridge = m.design_code == DESIGN_CODE_BRIDGES;
    if (m.print.annex_parameters) {
        heading(w, OLI_BOOKMARK_PLAIN, "Ausgewählte Bemessungsparameter des nationalen Anhangs"_cp);
        if (bridge) Print_NAD_EC2_Bridge_Design_Params(f);
        else Print_NAD_EC2_Params(f);
    }
    if (m.print.regulations) {
        heading(w, OLI_BOOKMARK_PLAIN, "Vorschriften");
        space(f);
        literature_group(f, kStandardEN1990);
        literature_group(f, kStandardEN1992_1_1);
        if (bridge) literature_group(f, kStandardEN1992_2);
        const MethodLiterature &lit = Opening_Method_Rules(m.method)->literature;
        Oli_Printf(f, "%s%s\n", OliLinePrefix, lit.title);
        Oli_Printf(f, "%s  %s\n", OliLinePrefix, lit.source);
        space(f);
    }
}

}  // namespace

int Print_Program_Hints(OpeningModel *model, FILE *stream) {
    if (model == nullptr) return 0;
    const OpeningModel &m = *model;
    int lines = 2;
    // The annex set the position names, when its values could not be used: the list says which
    // set was asked for, why, and whose values the design took instead.
    if (const char *fallback = Get_NAD_Fallback(nullptr, nullptr, nullptr)) {
        Oli_Hint_Line(stream, fallback);
        ++lines;
    }
    if (m.design_code == DESIGN_CODE_BRIDGES && Get_NAD_RulesFlag() != 0 &&
        m.concrete_class >= CONCRETE_CLASS_FIRST_LIGHTWEIGHT &&
        m.concrete_class < CONCRETE_CLASS_USER) {
        Oli_Printf(stream, "%sLeichtbeton: Die Zustimmung der Bauaufsichtsbehörde ist erforderlich.\n"_cp,
                   OliLinePrefix);
        ++lines;
    }
    Oli_Printf(stream, "%sAllgemeine Bewehrungsregeln sind nicht berücksichtigt.\n"_cp, OliLinePrefix);
    if (m.section_type == SECTION_SLAB) {
        Oli_Printf(stream,
                   "%sQuerschnittstyp Platte: Die Ergebnisse beziehen sich auf 1 m Plattenbreite.\n",
                   OliLinePrefix);
        ++lines;
    }
    Oli_Printf(stream,
               "%sVoraussetzung: Die Aussparung befindet sich im ungestörten Bereich (vor und "
               "hinter der Öffnung je %.1lf mm).\n"_cp,
               OliLinePrefix, 10.0 * m.h);
    if (m.round_edges) {
        Oli_Printf(stream,
                   "%sAussparungen mit runden Seitenrändern werden wie rechteckige Aussparungen "
                   "behandelt.\n"_cp,
                   OliLinePrefix);
        ++lines;
    }
    return lines;
}

void Print_Design_Forces(OpeningModel *model, int index, FILE *stream) {
    if (model == nullptr || stream == nullptr || index < 0 || index >= model->lc_count ||
        model->lc == nullptr)
        return;
    const TableUnits u = table_units(model->lc_units);
    const LoadCombination &lc = model->lc[index];
    Oli_Printf(stream, "%s%s: ", OliLinePrefix, "Bemessungsgrößen"_cp);
    const char *separator = "╬t"_cp;
    auto value = [&](const char *format, double v, const char *unit) {
        if (std::fabs(v) <= kPrinted) return;
        Oli_Printf(stream, format, separator, v, unit);
        separator = ", ";
    };
    value("%sN╬\\Ed╬r = %.2lf %s"_cp, lc.N * u.force_factor, u.force_text);
    value("%sM╬\\y,Ed╬r = %.2lf %s"_cp, lc.M * u.moment_factor, u.moment_text);
    value("%sV╬\\z,Ed╬r = %.2lf %s"_cp, lc.V * u.force_factor, u.force_text);
    Oli_Printf(stream, "\n");
}

void Output_Opening_Design(OpeningModel *model, FILE *stream, int messages) {
    if (model == nullptr) return;
    if (stream == nullptr) {  // the online calculation's silent design
        Design_Position(model, messages);
        return;
    }
    OpeningModel &m = *model;
    List w{stream};
    FILE *const f = stream;
    const int mode = m.print.results_mode;
    const int detail = design_detail(mode);

    ErrorMarkFlag = 0;
    Oli_Layout_Text(f);
    Grafik_Init_Pens();
    // The title, and the standard with the annex set whose values were used. Its first line stands
    // level with the program's version line at the right of the list's head: where the whole would
    // reach that (a longer set name, every user's set), the standard and the set go on the line
    // below, which has the width of the page.
    const char *title = "Bemessung eines Trägerdurchbruchs"_cp;
    const std::string standard =
        std::string(Get_Norm_Name(m.design_code, 1, 1)) + ", NA: " + Get_NAD_DisplayName();
    const size_t one_line = std::strlen(title) + 2 + standard.size();
    const bool beside = one_line <= size_t(Oli_Chars_Beside_Version(Oli_Para_Style()));
    Oli_Printf(f, "%s", title);
    Oli_Printf(f, beside ? "  ╬S%s"_cp : "\n╬S%s"_cp, standard.c_str());
    Oli_Printf(f, "\n");
    space(f);
    Oli_Preliminary_Remarks(f, m.print.remark);

    PositionDesign d;
    const int errors = Check_Position(model, &d, messages);

    if (m.print.drawing || m.print.input_parameters) {
        heading(w, OLI_BOOKMARK_OPEN, "Eingabeprotokoll");
        space(f);
        if (m.print.drawing) {
            Print_Reinforcement_Drawing(model, f, m.choose_reinforcement ? 0 : 1, 0);
            OLI_setYPositionCM(f, kMoveBelowAll, 0.0f);
            OLI_setYPositionCM(f, kMoveRelative, kCloseUpCm);
        }
        if (m.print.input_parameters) {
            Print_Input_Protocol(model, f, detail, w.level,
                                 d.prepared.prepared ? &d.prepared.set : nullptr);
            Oli_End_Text(f);
        }
        end_group(w);
    }
    if (errors != 0) {  // nothing is designed: the errors, the failed summary, the closing parts
        heading(w, OLI_BOOKMARK_PLAIN, "Datencheck");
        space(f);
        for (const std::string &line : d.check_errors) Oli_Error_Line(f, line.c_str());
        space(f);
        Oli_Error_Line(f, "Fehler in den Eingabedaten");
        space(f);
        space(f);  // a data-check failure stands one space further down
        durability_unless_printed(m, w, detail);
        summary_line(m, f);
        closing_parts(m, w);
        Oli_End_Text(f);
        Oli_Begin_Paragraph();
        Free_Position_Design(&d);
        return;
    }
    heading(w, OLI_BOOKMARK_PLAIN, "Hinweis%s", "e");
    space(f);
    Print_Program_Hints(model, f);
    Set_Section_Drawing_Area(kDesignDrawingCm, kDesignDrawingCm);
    heading(w, OLI_BOOKMARK_OPEN, "Aussparung");
    space(f);

    // Every combination designed once; the list writes from the designs.
    Design_Position_LC(model, &d, kept_records(m, mode));
    if (d.any_load && !table_mode(mode)) {
        // Each combination that carries a force in turn; the first (or only) one always.
        for (int i = 0; i < m.lc_count; ++i) {
            Plat_Stop_Point();  // ten thousand combinations take a while: a stop signal ends the run here
            if (!(i == 0 || m.lc_count == 1 || LC_Is_Nonzero(&m.lc[i]))) continue;
            combination_heading(w, m, i, false);
            combination_text(w, m, i, d, detail);
            end_group(w);
        }
    }

    bool summary = false;
    if (d.any_load) {
        if (mode == PRINT_RESULTS_TABLE) results_table(m, w);
        // A combination in detail after the table: the governing one, or the one asked for; its
        // record is the one the design kept.
        const int shown = d.shown_index + 1;
        const int choice = m.print.detailed_combination;
        if (shown > 0) {
            OLI_reserveSpaceCM(f, kHeadingReserveCm);
            combination_heading(w, m, shown - 1, choice >= 1 || mode == PRINT_RESULTS_GOVERNING);
            space(f);
            // In detail: the standard detail below a table, the full detail otherwise.
            combination_text(w, m, shown - 1, d,
                             mode == PRINT_RESULTS_TABLE ? PRINT_RESULTS_STANDARD : PRINT_RESULTS_DETAILED);
            end_group(w);
        }
        end_group(w);  // "Aussparung"
        if (d.all_designed == 1) {
            heading(w, OLI_BOOKMARK_PLAIN, "Endergebnis");
            space(f);
            if (m.design_error) Oli_Error_Line(f, "Bewehrung nicht ermittelbar");
            else Print_Required_Reinforcement(model, -1, f, "maximale Bewehrung");
            summary = true;
        }
    } else {
        Oli_Printf(f, "%skeine Belastung vorhanden  ê  Nachweis wird nicht geführt %s\n"_cp,
                   OliLinePrefix, Oli_Mark_Hint());
        space(f);
        end_group(w);  // "Aussparung"
    }
    Free_Position_Design(&d);

    if (m.choose_reinforcement) {
        const ChosenReinforcementSection chosen = Check_Chosen_Reinforcement_Section(model);
        Print_Reinforcement_Checks(model, chosen, f, detail, w.level);
    }
    // A failed durability check is said whether or not the summary points to it: a concrete below
    // the minimum strength class of its exposure classes (EN 1992-1-1 4.2, Annex E) fails the
    // position even where some value has no design or no load is given.
    durability_unless_printed(m, w, detail);
    if (summary) summary_line(m, f);
    closing_parts(m, w);
    Oli_End_Text(f);
    Oli_Begin_Paragraph();
}
