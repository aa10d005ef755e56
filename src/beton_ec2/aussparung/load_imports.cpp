// Imports of section forces into the load table: the confirmation dialogs, the import from a
// component through the section-force selection tool with its log record, the import from a text
// file, and the rule that places imported sets into the table.
#include "beton_ec2/aussparung/load_imports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "beton_ec2/aussparung/import_log.h"
#include "material/plane_geometry.h"
#include "screenkit/beamcut_import.h"
#include "screenkit/env_tools.h"
#include "screenkit/keyword_file.h"
#include "screenkit/screen_utils.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/text_in.h"

namespace {

// Arguments of the section-force selection tool: the most sets the table takes, then three values
// whose meaning is the tool's.
constexpr int kToolArgB = 4117, kToolArgC = 1, kToolArgD = 12;
constexpr int kValuesPerRow = 3;          // N, M, V of a row in a text file
constexpr int kTextLineSize = KEYWORD_LINE_MAX + 1;  // a name as long as a line of the file
constexpr double kRoundStep = 0.01;       // imported forces in kN and kNm, to 0.01
constexpr double kZeroForce = 0.01;       // a row with all forces within this is empty
constexpr int kLineStep = 18;
// Line or set numbers a note names before it says "…" for the rest.
constexpr int kNumbersNamed = 12;

// Characters of a name without its trailing blanks.
size_t Trimmed_Length(const char *name) {
    size_t n = std::strlen(name);
    while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '\r')) --n;
    return n;
}

void Fill_Name(ImportedLoad &load, const char *name) {
    std::memset(load.name, ' ', LC_NAME_CHARS);
    load.name[LC_NAME_CHARS] = '\0';
    const size_t n = std::min<size_t>(std::strlen(name), LC_NAME_CHARS);
    std::memcpy(load.name, name, n);
}

// A force in kN or a moment in kNm that a load table can take.
bool Usable(double value) { return std::isfinite(value) && std::fabs(value) <= LOAD_LARGEST_FORCE; }

// "Zeile 3, 5, 9" for the numbers (the first kNumbersNamed of them, then "…").
std::string Numbers(const char *word, const std::vector<int> &numbers) {
    std::string text = word;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i == static_cast<size_t>(kNumbersNamed)) {
            text += ", ...";
            break;
        }
        text += (i ? ", " : " ") + std::to_string(numbers[i]);
    }
    return text;
}

// What an import left out or cut, for its note; empty when all went in whole. Signs of names that
// the program's character set has no form for are named with the lines that held them.
std::string Refused_And_Cut(const char *word, const std::vector<int> &refused, const std::vector<int> &cut,
                            const std::vector<int> &signs_left_out = {}, const std::u32string &signs = {}) {
    std::string text;
    if (!refused.empty())
        text += "Nicht übernommen (Wert keine Zahl oder größer als 10^8 kN bzw. kNm):\n"_cp + Numbers(word, refused);
    if (!cut.empty()) {
        if (!text.empty()) text += "\n";
        text += "Bezeichnung auf 40 Zeichen gekürzt:\n"_cp + Numbers(word, cut);
    }
    if (!signs_left_out.empty()) {
        if (!text.empty()) text += "\n";
        text += "Zeichen ohne Form im Zeichensatz ("_cp + zqhost::Refused_Sign_Names(signs) +
                ") in der Bezeichnung weggelassen:\n"_cp + Numbers(word, signs_left_out);
    }
    return text;
}

using zqhost::TextCoding;

// Characters of a line of the file that a note shows; the rest is cut with "...".
constexpr size_t kShownLineChars = 72;

// A text of the file as a note shows it: in the program's characters (a UTF-8 or Windows-1252 text
// converted, so that an umlaut stays one sign and no byte of a cut sequence shows as a stray
// sign), tabs as blanks, control signs by their code, cut to `limit` characters.
std::string Shown(const char *text, TextCoding coding, size_t limit) {
    std::string s = zqhost::Cp850_From_Coding(text, coding, nullptr);
    std::replace(s.begin(), s.end(), '\t', ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    s = zqhost::Control_Signs_Shown(s);
    if (s.size() > limit) s = s.substr(0, limit - 3) + "...";
    return s;
}

// Why the reading ended where it did, in words, for the line the end record names.
std::string Why_Reading_Ended(const KeywordBlockEnd &e, TextCoding coding) {
    const std::string token = "'" + Shown(e.token, coding, 24) + "'";
    char text[200];
    // A row begun and not finished: fewer numbers than a combination has.
    std::string unfinished;
    if (e.filled > 0) {
        std::snprintf(text, sizeof text, "nur %d von %d Zahlen", e.filled, kValuesPerRow);
        unfinished = text;
        if (e.row_line > 0 && e.row_line != e.line) {
            std::snprintf(text, sizeof text, ", die Kombination beginnt in Zeile %d", e.row_line);
            unfinished += text;
        }
    }
    switch (e.reason) {
        case KEYWORD_END_NOT_A_NUMBER:
            // A name before the numbers: the numbers of a whole row follow it on its line.
            if (e.filled == 0 && e.numbers_after >= kValuesPerRow)
                return token + " steht vor den Zahlen; erwartet werden N, M, V und danach die Bezeichnung";
            return token + " ist keine Zahl" + (unfinished.empty() ? "" : " (" + unfinished + ")");
        case KEYWORD_END_SHORT_ROW:
            // A line of a table is one combination: what it lacks is not taken from the next line,
            // nor from a later column of its own.
            if (e.empty_cell)
                std::snprintf(text, sizeof text, "die Zelle für %s ist leer"_cp,
                              e.filled == 0 ? "N" : e.filled == 1 ? "M" : "V");
            else
                std::snprintf(text, sizeof text, "nur %d von %d Zahlen (N, M, V) in der Zeile", e.filled, kValuesPerRow);
            if (e.row_line > 0 && e.row_line != e.line)
                return text + unfinished.substr(unfinished.find(','));  // ", die Kombination beginnt in Zeile n"
            return text;
        case KEYWORD_END_FILE:
        case KEYWORD_END_NEXT_BLOCK:
            if (!unfinished.empty()) return unfinished;
            return e.text[1] == 'S' ? "ein zweiter Block '#S' beginnt, gelesen wird nur der erste"
                                    : "eine Zeile mit '#' beginnt einen anderen Block";
        case KEYWORD_END_NO_BLOCK:
            if (e.utf16_mark) return "die Datei ist in UTF-16 geschrieben; gelesen wird Text in UTF-8 oder ANSI";
            return "die Datei hat keine Zeile '#S', mit der die Schnittgrößen beginnen"_cp;
        case KEYWORD_END_EMPTY_BLOCK: return "dem Block '#S' folgt keine Zahl";
        default: return "";
    }
}

// The lines of a note that say where the reading of the file ended and why, and what the line
// holds; empty when it read the whole block to the end of the file. `read` is the number of
// combinations read.
std::string Reading_End_Note(const KeywordBlockEnd &e, int read, TextCoding coding) {
    if (e.reason == KEYWORD_END_NOT_READ || e.reason == KEYWORD_END_NOT_OPENED || e.reason == KEYWORD_END_CAPACITY)
        return "";
    if (e.reason == KEYWORD_END_FILE && e.filled == 0) return "";
    if (e.line <= 0) return e.reason == KEYWORD_END_NO_BLOCK ? "Die Datei ist leer." : "";
    char text[160];
    std::snprintf(text, sizeof text, "Zeile %d: ", e.line);
    std::string note = text + Why_Reading_Ended(e, coding);
    if (read > 0) {
        std::snprintf(text, sizeof text, "; %d Kombination%s eingelesen, das Lesen endete dort.", read,
                      read == 1 ? "" : "en");
        note += text;
    } else {
        note += ".";
    }
    if (!e.utf16_mark) {
        std::snprintf(text, sizeof text, "\nZeile %d lautet: ", e.line);
        note += text + Shown(e.text, coding, kShownLineChars);
    }
    return note;
}

// The line that says in which code page the names of a file that is not UTF-8 were read; empty
// for UTF-8 (and plain ASCII, which reads alike in all of them).
std::string Coding_Note(TextCoding coding) {
    switch (coding) {
        case TextCoding::Windows1252:
            return "Die Datei ist nicht in UTF-8 geschrieben; ihre Texte wurden als Windows-1252 (ANSI) gelesen.";
        case TextCoding::Cp850:
            return "Die Datei ist nicht in UTF-8 geschrieben; ihre Texte wurden als Codepage 850 (DOS) gelesen.";
        case TextCoding::Utf8: break;
    }
    return "";
}

// The rows whose name begins with a number, for the note: their lines ("Zeile 3", or "Zeile 2-3"
// for a row whose numbers began on an earlier line).
std::string Numeric_Names(const std::vector<std::pair<int, int>> &rows) {
    if (rows.empty()) return "";
    std::string text = "Bezeichnung beginnt mit einer Zahl, bitte Werte prüfen:\nZeile"_cp;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == static_cast<size_t>(kNumbersNamed)) {
            text += ", ...";
            break;
        }
        const auto [first, name] = rows[i];
        text += (i ? ", " : " ") + (first != name ? std::to_string(first) + "-" : "") + std::to_string(name);
    }
    return text;
}

// A value of the file for a note: "Zeile 2: -85,0".
std::string Shown_At(const KeywordValueText &v) { return "Zeile " + std::to_string(v.line) + ": " + v.text; }

// Values for a note, one a line with the line it stands on, as the file writes it and, with read,
// as it was read ("Zeile 2: 1.245 = 1245"), so that the user sees the reading before the design
// takes it. Every value is named, however many: a value read a thousand times too small or too
// large is a load on the unsafe side or a design far off, and the note scrolls where it is long.
std::string Values_Named(const std::vector<KeywordValueText> &values, bool read) {
    std::string text;
    for (const KeywordValueText &v : values) {
        text += "\n" + Shown_At(v);
        if (!read) continue;
        char number[64];
        std::snprintf(number, sizeof number, " = %.15g", v.value);
        text += number;
    }
    return text;
}

// The values read with thousands signs, each with its line, and the rule they were read by: the
// file's decimal sign with a value that shows it, or (where values show both) the last of the two
// signs in a value.
std::string Thousands_Read(const KeywordBlock &b, const std::vector<KeywordValueText> &values) {
    if (values.empty()) return "";
    std::string head = "Zahlen mit Tausendertrennzeichen gelesen ";
    if (b.decimal == ',')
        head += "(Dezimalzeichen der Datei ist das Komma, " + Shown_At(b.comma_shown) + "):";
    else if (b.decimal == '.')
        head += "(Dezimalzeichen der Datei ist der Punkt, " + Shown_At(b.point_shown) + "):";
    else
        head += "(das letzte Komma oder der letzte Punkt ist das Dezimalzeichen):";
    return head + Values_Named(values, true);
}

// The values of the open form ("1.245") where no value of the file shows its decimal sign: read
// with their own sign as the decimal sign, as the note says.
std::string Open_Read(const std::vector<KeywordValueText> &values) {
    if (values.empty()) return "";
    const auto has = [&](char sign) {
        return std::any_of(values.begin(), values.end(),
                           [sign](const KeywordValueText &v) { return v.text.find(sign) != std::string::npos; });
    };
    const char *sign = !has(',') ? "ein Punkt vor drei Ziffern wurde als Dezimalpunkt"
                       : !has('.') ? "ein Komma vor drei Ziffern wurde als Dezimalkomma"
                                   : "ein Komma oder Punkt vor drei Ziffern wurde als Dezimalzeichen";
    return std::string("Kein Wert der Datei zeigt ihr Dezimalzeichen;\n") + sign + " gelesen, nicht als Tausendertrennzeichen:" +
           Values_Named(values, true);
}

// A file whose values show the comma and the point as decimal signs: which values show them, and
// the values of the open form that could be read either way (none of the file was taken).
std::string Decimal_Signs_Refused(const KeywordBlock &b) {
    return "Die Datei schreibt Dezimalzahlen mit Komma (" + Shown_At(b.comma_shown) + ") und mit Punkt (" +
           Shown_At(b.point_shown) + ");\nob ein Komma oder Punkt vor drei Ziffern ein Tausender- oder "
           "ein Dezimalzeichen ist, bleibt offen:" + Values_Named(b.open, false);
}

// The parts of a note, one after the other; nothing shown when all are empty.
void Tell(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string &p : parts) {
        if (p.empty()) continue;
        if (!text.empty()) text += "\n";
        text += p;
    }
    if (!text.empty()) PrintMessage(text.c_str());
}

// One line of a confirmation dialog, brown in the normal font (bold when marked).
void Line(int area, int x, int *y, const char *text, bool bold = false) {
    const ScreenColors &c = Screen_Colors;
    Add_Text_to_SVA(area, x, *y, text, c.font_normal | (bold ? SVA_BOLD : 0), c.brown, 0);
    *y += kLineStep;
}

}  // namespace

int Draw_Component_Import_Info(int area, int x, int *y, void *data) {
    const auto *info = static_cast<const LoadImportInfo *>(data);
    if (!info || !y || info->kind != 1) return 0;
    char text[120];
    Line(area, x, y, "Es werden Bemessungsschnittgrößen"_cp);
    Line(area, x, y, "im Mittelschnitt der Aussparung importiert."_cp);
    Line(area, x, y, "Dazu muss im exportierenden ZQ-Programm"_cp);
    Line(area, x, y, "ein Schnitt festgelegt sein."_cp, true);
    std::snprintf(text, sizeof text, "Es können maximal %d Lastkombinationen"_cp, info->max_rows);
    Line(area, x, y, text);
    std::snprintf(text, sizeof text, "mit je %d Wert%s in die Tabelle übernommen werden."_cp, info->values,
                  info->values > 1 ? "en" : "");
    Line(area, x, y, text, true);
    return 0;
}

int Draw_Textfile_Import_Info(int area, int x, int *y, void *data) {
    const auto *info = static_cast<const LoadImportInfo *>(data);
    if (!info || !y || info->kind <= 0) return 0;
    char text[120];
    Line(area, x, y, "Es werden die Bemessungsschnittgrößen"_cp);
    Line(area, x, y, "einschl. Bezeichnung importiert."_cp);
    Line(area, x, y, "Sie werden von einer Textdatei im Ascii-Format eingelesen"_cp);
    Line(area, x, y, "und an die bestehende Tabelle angehängt."_cp);
    Line(area, x, y, "Die Datei muss zunächst das Steuerwort '#S' enthalten,"_cp, true);
    Line(area, x, y, "anschließend werden die Einlesewerte erwartet."_cp);
    std::snprintf(text, sizeof text, "Es können maximal %d Lastkombinationen"_cp, info->max_rows);
    Line(area, x, y, text);
    std::snprintf(text, sizeof text, "mit genau %d Wert%s je Kombination eingelesen werden."_cp, info->values,
                  info->values > 1 ? "en" : "");
    Line(area, x, y, text, true);
    Line(area, x, y, "Die Trennung erfolgt durch Leerzeichen oder Semikola,"_cp);
    Line(area, x, y, "die Reihenfolge entspricht der Zahlenfolge in der Tabelle."_cp);
    return 0;
}

std::vector<ImportedLoad> Component_Import_Rows(int unit_choice) {
    std::vector<ImportedLoad> loads;
    FILE *log = Open_Import_Info_File(0, 0);  // no log is no error
    int sets = Import_BeamCutResults_Ask(LC_MAX_COMBINATIONS, kToolArgB, kToolArgC, kToolArgD);
    const ComponentRecord *component = Last_Component();
    const int values = BeamCut_Values_Per_Record();
    if (sets > 0 && values < LOAD_IMPORT_MIN_VALUES) {
        // N, V and M stand at values 1, 3 and 5 of a set: a shorter set lacks M at least.
        char text[200];
        std::snprintf(text, sizeof text, "Die Schnittgrößensätze des Bauteils enthalten nur %d Werte;\nerwartet werden mindestens %d."_cp,
                      values, LOAD_IMPORT_MIN_VALUES);
        PrintMessage(text);
        sets = 0;
    }
    if (sets <= 0 || !component) {
        Free_BeamCut_Results();
        if (log) std::fclose(log);
        return loads;
    }
    if (component->cut & (COMPONENT_CUT_NAME | COMPONENT_CUT_LAST_ACTION)) {
        // The log keeps the record's fields; the user hears that they hold less than the tool gave.
        char text[200];
        std::snprintf(text, sizeof text, "Name oder letzte Aktion des Bauteils sind länger als %d Zeichen;\nim Importprotokoll stehen sie gekürzt: %s"_cp,
                      static_cast<int>(sizeof component->name) - 1, component->name);
        PrintMessage(text);
    }
    if (log) {
        std::fprintf(log, "KVE-Export-Bauteil: %s", component->name);
        std::fprintf(log, " (letzte Aktion: %s)", component->last_action);
        std::fprintf(log, "\n");
        if (const char *check_point = BeamCut_Result_Text(0)) std::fprintf(log, "Kontrollpunkt: %s\n", check_point);
    }
    // kN and kNm to the table's units.
    const double force = unit_choice == LC_UNITS_N_NM ? 1000 : 1;
    const double moment = unit_choice == LC_UNITS_KN_KNCM ? 100 : unit_choice == LC_UNITS_N_NM ? 1000 : 1;
    std::vector<float> v(static_cast<size_t>(values));
    std::vector<int> refused;
    loads.reserve(static_cast<size_t>(sets));
    for (int i = 0; i < sets; ++i) {
        BeamCut_Result_Values(i, v.data());
        if (!Usable(v[0]) || !Usable(v[2]) || !Usable(v[4])) {
            refused.push_back(i + 1);  // the set keeps its number; the others go in
            continue;
        }
        ImportedLoad load{};
        char name[32];
        std::snprintf(name, sizeof name, "Import Lk %d", i + 1);
        Fill_Name(load, name);
        // A set holds N, V_y, V_z, M_x, M_y, M_z: the opening's plane takes N, V_z and M_y.
        load.N = Round_To_Step(v[0], kRoundStep) * force;
        load.V = Round_To_Step(v[2], kRoundStep) * force;
        load.M = Round_To_Step(v[4], kRoundStep) * moment;
        loads.push_back(load);
    }
    if (log) {
        struct tm now {};
        Plat_Local_Time(&now);
        std::fprintf(log, "Import erfolgreich: %2.2d.%2.2d.%2.2d %2.2d:%2.2d\n", now.tm_mday, now.tm_mon + 1,
                     now.tm_year - 100, now.tm_hour, now.tm_min);
        std::fprintf(log, "----------------------\n");
        std::fclose(log);
    }
    Free_BeamCut_Results();
    Tell({Refused_And_Cut("Satz", refused, {})});
    return loads;
}

std::vector<ImportedLoad> Textfile_Import_Rows(int unit_choice) {
    std::vector<ImportedLoad> loads;
    // The table's units to kN and kNm, for the bound of a usable value.
    const double force = unit_choice == LC_UNITS_N_NM ? 0.001 : 1;
    const double moment = unit_choice == LC_UNITS_KN_KNCM ? 0.01 : unit_choice == LC_UNITS_N_NM ? 0.001 : 1;
    // A name is read as long as the line holds it, so that a longer one is cut with a note.
    KeywordBlock block;
    const int count = Read_Block_From_Chosen_File(kValuesPerRow, LC_MAX_COMBINATIONS, kTextLineSize, 'S', &block);
    const KeywordBlockEnd &end = block.end;
    if (end.reason == KEYWORD_END_NOT_OPENED) return loads;  // the dialog has said why; no format was read
    if (count < 1) {
        // The note names the first line that could not be read and why, beside the sentence of
        // old (a cancelled choice names no line).
        Tell({"Es wurden keine Schnittgrößenkombinationen eingelesen.\nBitte überprüfen Sie das Dateiformat."_cp,
              end.reason == KEYWORD_END_DECIMAL_SIGNS ? Decimal_Signs_Refused(block)
                                                      : Reading_End_Note(end, 0, zqhost::Coding_Of_Text(end.text))});
        return loads;
    }
    std::string truncated;
    if (block.truncated) {
        // The dialog promises this many; the file held more, and the user should know.
        char text[160];
        std::snprintf(text, sizeof text, "Die Datei enthält mehr als %d Schnittgrößenkombinationen;\nnur die ersten %d wurden eingelesen."_cp,
                      LC_MAX_COMBINATIONS, count);
        truncated = text;
    }
    // The names come as their file was written: as UTF-8 when the file begins with the byte-order
    // mark of UTF-8, else in the coding its names and the line the reading ended at show (UTF-8
    // when all of them are valid UTF-8; otherwise Windows-1252, as a spreadsheet's plain CSV, or
    // code page 850, as older programs write, by the letters each reading gives).
    std::string texts = end.text;
    for (const std::string &name : block.names) texts += "\n" + name;
    const TextCoding coding = end.utf8_mark ? TextCoding::Utf8 : zqhost::Coding_Of_Text(texts);
    std::vector<int> refused, cut, signs_left_out;
    std::vector<std::pair<int, int>> numeric_names;
    std::vector<bool> taken(static_cast<size_t>(count), false);
    std::u32string signs;
    loads.reserve(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        const KeywordRow &row = block.rows[static_cast<size_t>(r)];
        const double *v = &block.values[static_cast<size_t>(r) * kValuesPerRow];
        ImportedLoad load{};
        load.N = v[0];
        load.M = v[1];
        load.V = v[2];
        if (!Usable(load.N * force) || !Usable(load.M * moment) || !Usable(load.V * force)) {
            refused.push_back(row.line);
            continue;
        }
        // A NUL byte in a name (a damaged file) is left out by the reader, the signs after it
        // kept; it is named with the signs left out.
        std::u32string left_out;
        if (row.text_nuls > 0) left_out += U'\0';
        const std::string name = zqhost::Cp850_From_Coding(block.names[static_cast<size_t>(r)], coding, &left_out);
        if (!left_out.empty()) signs_left_out.push_back(row.line);
        if (row.numeric_name) numeric_names.emplace_back(row.line, row.numeric_name);
        taken[static_cast<size_t>(r)] = true;
        for (char32_t sign : left_out)
            if (signs.find(sign) == std::u32string::npos) signs += sign;
        if (Trimmed_Length(name.c_str()) > LC_NAME_CHARS) cut.push_back(row.line);
        Fill_Name(load, name.c_str());
        loads.push_back(load);
    }
    // The values a note names by the rule they were read by: those of the rows taken.
    const auto of_rows_taken = [&](const std::vector<KeywordValueText> &values) {
        std::vector<KeywordValueText> kept;
        for (const KeywordValueText &v : values)
            if (v.row >= 0 && v.row < count && taken[static_cast<size_t>(v.row)]) kept.push_back(v);
        return kept;
    };
    // One note: where the reading ended (the rows before it are taken; the user decides what to do
    // with the rest of the file), then what of the rows read was left out or read by a rule.
    Tell({Reading_End_Note(end, count, coding), truncated, Refused_And_Cut("Zeile", refused, cut, signs_left_out, signs),
          Numeric_Names(numeric_names), Thousands_Read(block, of_rows_taken(block.thousands)),
          Open_Read(of_rows_taken(block.open)), Coding_Note(coding)});
    return loads;
}

bool Load_Forces_Empty(const std::array<double, 3> &forces) {
    return std::fabs(forces[0]) <= kZeroForce && std::fabs(forces[1]) <= kZeroForce &&
           std::fabs(forces[2]) <= kZeroForce;
}

std::vector<int> Place_Imported_Loads(const std::vector<std::array<double, 3>> &rows, int sets) {
    std::vector<int> target;
    size_t walk = 0;
    for (int k = 0; k < sets; ++k) {
        const bool empty = walk < rows.size() && Load_Forces_Empty(rows[walk]);
        if (empty) target.push_back(static_cast<int>(walk++));
        else target.push_back(-1);  // appended; the walk stays on the row with a force
    }
    return target;
}
