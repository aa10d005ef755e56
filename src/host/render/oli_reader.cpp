// Print-list reader: turns the lines of an ".OLI" file into paragraphs, text lines, tables,
// graphic blocks, contents entries, page breaks and #OLI records. The file comes from the program
// or from anywhere, so nothing in it is trusted: counts are bounded by the lines that are there, a
// block that ends early keeps what was read, and every line the reader cannot place is noted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "render/oli_model.h"
#include "zqhost/platform.h"

namespace zqhost::oli {
namespace {

// Bounds on counts read from the file (a table has at most a few title lines and 100 columns).
constexpr long kMaxTitleLines = 50;
constexpr long kMaxColumns = 100;
constexpr size_t kMaxRecordLines = 256;

const char *const kRecordNames[] = {
    "setFlags",       "setLayout",      "setConvertionFlags", "reserveSpaceCM",   "setYPositionCM",
    "setMarginsCM",   "setMarginsChar", "resetMaxMargin",     "storeYPosition",   "restoreYPosition",
    "pushMargins",    "popMargins",     "setBookmark"};

bool Starts_With(const std::string &s, const char *p) { return s.compare(0, std::strlen(p), p) == 0; }

std::string Trim(const std::string &s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

std::vector<std::string> Split_Blanks(const std::string &s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool To_Long(const std::string &s, long &v) {
    if (s.empty()) return false;
    char *end = nullptr;
    v = std::strtol(s.c_str(), &end, 0);
    return end && *end == '\0';
}

bool To_Double(const std::string &s, double &v) {
    if (s.empty()) return false;
    char *end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

struct Reader {
    std::vector<std::string> lines;
    size_t i = 0;
    Document &doc;

    explicit Reader(Document &d) : doc(d) {}

    void Note(size_t at, const std::string &what) {
        doc.notes.push_back("Zeile " + std::to_string(at + 1) + ": " + what);
    }

    Element &Add(Kind k, size_t at) {
        Element e;
        e.kind = k;
        e.line = static_cast<int>(at + 1);
        doc.elements.push_back(e);
        return doc.elements.back();
    }

    bool Is_Keyword(const std::string &l) const { return !l.empty() && l[0] == '#'; }

    void Record(const std::string &l) {
        // "#OLI <name>[ <arg>]..." ; a bookmark text stands between « and » and may hold blanks.
        std::string body = l.size() > 4 ? l.substr(4) : std::string();
        std::string quoted;
        bool has_quote = false;
        if (size_t q = body.find('\xAE'); q != std::string::npos) {
            size_t e = body.find('\xAF', q + 1);
            quoted = body.substr(q, e == std::string::npos ? std::string::npos : e - q + 1);
            body = body.substr(0, q);
            has_quote = true;
        }
        std::vector<std::string> parts = Split_Blanks(body);
        if (parts.empty()) {
            Note(i, "#OLI-Satz ohne Namen übersprungen");
            return;
        }
        bool known = false;
        for (const char *n : kRecordNames) known = known || parts[0] == n;
        if (!known) {
            Note(i, "unbekannter #OLI-Satz \"" + parts[0] + "\" übersprungen");
            return;
        }
        Element &e = Add(Kind::Record, i);
        e.text = parts[0];
        e.args.assign(parts.begin() + 1, parts.end());
        if (has_quote) e.args.push_back(quoted);
    }

    // Paragraph record from line i up to and including "-1"; the Paragraph element it starts.
    void Para_Record(double space) {
        Element &p = Add(Kind::Paragraph, i);
        p.space_cm = space;
        std::vector<std::string> rec;
        const size_t start = i;
        bool ended = false;
        while (i < lines.size() && rec.size() < kMaxRecordLines) {
            const std::string &l = lines[i];
            if (Trim(l) == "-1") {
                ++i;
                ended = true;
                break;
            }
            if (!l.empty() && (l[0] == ' ' || l[0] == '#')) break;  // text or a keyword: no record
            rec.push_back(Trim(l));
            ++i;
        }
        if (!ended) Note(start, "Absatzsatz ohne Abschluss \"-1\"");
        // Flag word, style, then the optional lines in the order the writer puts them. Header
        // callbacks (bits 0x1, 0x2) write lines of unknown number; then only the flags are known.
        size_t k = 0;
        long v = 0;
        if (k < rec.size() && To_Long(rec[k], v)) {
            p.flags = static_cast<unsigned>(v);
            ++k;
        }
        if (p.flags & 0x3) return;
        if (k < rec.size() && To_Long(rec[k], v)) {
            p.style = static_cast<int>(v);
            ++k;
        }
        if ((p.flags & 0x10) && k < rec.size()) {  // pending space before the first block
            std::vector<std::string> v = Split_Blanks(rec[k++]);
            double space = 0;
            if (v.size() >= 2 && To_Double(v[1], space)) p.space_cm += space;
        }
        if ((p.flags & 0x20) && k < rec.size()) ++k;  // measures C and D
        if ((p.flags & 0x40) && k < rec.size()) {
            std::vector<std::string> head = Split_Blanks(rec[k++]);
            long kind = 0, n = 0;
            if (!head.empty() && To_Long(head[0], kind)) {
                if (kind == 2) n = 1;
                else if (head.size() > 1 && To_Long(head[1], n)) n = std::min(n, kMaxColumns);
            }
            for (long t = 0; t < n && k < rec.size(); ++t) {
                std::vector<std::string> stop = Split_Blanks(rec[k++]);
                double pos = 0;
                long unit = 0;
                if (stop.size() >= 2 && To_Long(stop[0], unit) && To_Double(stop[1], pos)) {
                    p.tabs.push_back(pos);
                    p.tab_units.push_back(static_cast<int>(unit));
                }
            }
        }
    }

    void Paragraph_Text() {
        long last_text = -1;
        while (i < lines.size()) {
            const std::string &l = lines[i];
            if (l.empty()) { ++i; continue; }  // line end before a record
            if (Starts_With(l, "#OLI")) { Record(l); ++i; continue; }
            if (l[0] == ' ') {
                Element &t = Add(Kind::Text, i);
                t.text = l.substr(1);
                if (t.text == "#NEWPAGE") {
                    t.kind = Kind::NewPage;
                    t.text.clear();
                    last_text = -1;
                } else {
                    last_text = static_cast<long>(doc.elements.size() - 1);
                }
                ++i;
                continue;
            }
            if (l == "#END_OF_TEXT") {
                ++i;
                if (End_Of_Block()) { last_text = -1; continue; }
                return;
            }
            if (l[0] == '#') {
                Note(i, "Absatzblock ohne #END_OF_TEXT beendet");
                return;  // the keyword is read again outside
            }
            // A line without the leading blank continues a line that a record interrupted.
            if (last_text >= 0) {
                doc.elements[static_cast<size_t>(last_text)].text += l;
            } else {
                Note(i, "Textzeile ohne Absatz übersprungen");
            }
            ++i;
        }
        Note(lines.empty() ? 0 : lines.size() - 1, "Absatzblock am Dateiende nicht abgeschlossen");
    }

    // Margin record after "#END_OF_TEXT": true when another paragraph record follows.
    bool End_Of_Block() {
        long flags = 0;
        if (i >= lines.size() || !To_Long(Trim(lines[i]), flags)) {
            Note(i, "Randsatz nach #END_OF_TEXT fehlt");
            return false;
        }
        ++i;
        double space = 0;
        if ((flags & 0x1000) && i < lines.size()) {
            std::vector<std::string> v = Split_Blanks(lines[i]);
            if (v.size() >= 2) To_Double(v[1], space);
            ++i;
        }
        if (flags & 0x4) {
            Para_Record(space);
            return true;
        }
        if (space != 0.0) Add(Kind::Space, i - 1).space_cm = space;  // space after the block
        if (i < lines.size() && Trim(lines[i]) == "-1") ++i;
        else Note(i, "Abschluss \"-1\" des Randsatzes fehlt");
        return false;
    }

    // Reads "n" title lines; the count comes from the file and is bounded by what is there.
    void Titles(long n, std::vector<std::string> &out) {
        if (n < 0 || n > kMaxTitleLines) {
            Note(i, "unglaubwürdige Zahl von Titelzeilen " + std::to_string(n));
            n = n < 0 ? 0 : kMaxTitleLines;
        }
        for (long t = 0; t < n && i < lines.size(); ++t) {
            const std::string &l = lines[i];
            if (l == "#END_OF_TEXT" || Starts_With(l, "#SHOW") || Is_Format_Line(l)) break;
            out.push_back(!l.empty() && l[0] == ' ' ? l.substr(1) : l);
            ++i;
        }
    }

    // Sum of the title counts of a block head; each count is cut to a sane size first, so the
    // sum cannot overflow (Titles bounds it further). The first three counts go to groups.
    long Count_Sum(const std::string &l, long *groups = nullptr) {
        long sum = 0, v = 0;
        size_t k = 0;
        for (const std::string &p : Split_Blanks(l)) {
            if (!To_Long(p, v) || v <= 0) v = 0;
            v = v > 1000000 ? 1000000 : v;
            if (groups && k < 3) groups[k] = v;
            ++k;
            sum += v;
        }
        return sum;
    }

    // The format line of a table ("f g -1 -1[ k]"), which ends its titles whatever the counts say.
    static bool Is_Format_Line(const std::string &l) {
        const std::vector<std::string> f = Split_Blanks(l);
        if (f.size() != 4 && f.size() != 5) return false;
        long v[5] = {0, 0, 0, 0, 0};
        for (size_t k = 0; k < f.size(); ++k)
            if (!To_Long(f[k], v[k])) return false;
        return v[2] == -1 && v[3] == -1;
    }

    void Table() {
        const size_t start = i;
        Add(Kind::Table, i);
        const size_t index = doc.elements.size() - 1;
        ++i;
        std::vector<std::string> titles, rows;
        std::vector<double> columns;
        long groups[3] = {0, 0, 0};
        if (i < lines.size()) Titles(Count_Sum(lines[i++], groups), titles);
        long header_rows = 0;
        if (i < lines.size()) {
            std::vector<std::string> f = Split_Blanks(lines[i]);
            ++i;
            if (!f.empty() && To_Long(f[0], header_rows)) header_rows = std::clamp(header_rows, 0L, 50L);
            long k = 0;
            if (f.size() >= 5 && To_Long(f[4], k) && k > 0) {
                if (k > kMaxColumns) {
                    Note(i - 1, "unglaubwürdige Spaltenzahl " + std::to_string(k));
                    k = kMaxColumns;
                }
                // Column positions: k numbers on the following line(s).
                while (static_cast<long>(columns.size()) < k && i < lines.size()) {
                    std::vector<std::string> nums = Split_Blanks(lines[i]);
                    double d = 0;
                    bool all = !nums.empty();
                    for (const std::string &n : nums) all = all && To_Double(n, d);
                    if (!all) break;
                    for (const std::string &n : nums) {
                        To_Double(n, d);
                        columns.push_back(d);
                    }
                    ++i;
                }
            }
        }
        bool ended = false;
        while (i < lines.size()) {
            const std::string &l = lines[i];
            if (l == "#END_OF_TEXT") { ++i; ended = true; break; }
            if (Starts_With(l, "#SHOW") || l == "#CONTENTS") break;
            if (Starts_With(l, "#OLI")) { Record(l); ++i; continue; }
            rows.push_back(!l.empty() && l[0] == ' ' ? l.substr(1) : l);
            ++i;
        }
        if (!ended) Note(start, "Tabelle ohne #END_OF_TEXT");
        Element &e = doc.elements[index];
        // The titles read are shared out over the three groups in order (a block may end early).
        long left = static_cast<long>(titles.size());
        for (int g = 0; g < 3; ++g) {
            e.title_counts[g] = static_cast<int>(std::min(groups[g], left));
            left -= e.title_counts[g];
        }
        e.title_counts[2] += static_cast<int>(left);
        e.header_rows = static_cast<int>(std::min(header_rows, static_cast<long>(rows.size())));
        e.titles = std::move(titles);
        e.columns = std::move(columns);
        e.rows = std::move(rows);
    }

    void Graphic() {
        const size_t start = i;
        Add(Kind::Graphic, i);
        const size_t index = doc.elements.size() - 1;
        ++i;
        std::vector<std::string> titles, commands;
        double ext[4] = {0, 0, 0, 0};
        bool header_ok = true;
        for (int part = 0; part < 2 && i < lines.size(); ++part) Titles(Count_Sum(lines[i++]), titles);
        // Type line: "-1", "<type>" or "-999 <flags> <type>".
        long type = -1, flags = 0;
        if (i < lines.size()) {
            std::vector<std::string> f = Split_Blanks(lines[i]);
            long v = 0;
            if (f.size() >= 3 && To_Long(f[0], v) && v == -999) {
                To_Long(f[1], flags);
                To_Long(f[2], type);
            } else if (!f.empty()) {
                To_Long(f[0], type);
            }
            ++i;
        }
        if ((flags & 0x10000) && i < lines.size()) ++i;  // the second frame
        if (i < lines.size()) {
            std::vector<std::string> f = Split_Blanks(lines[i]);
            if (f.size() == 4) {
                for (int k = 0; k < 4; ++k) header_ok = To_Double(f[static_cast<size_t>(k)], ext[k]) && header_ok;
                ++i;
            } else {
                header_ok = false;
            }
        }
        if (!header_ok) Note(start, "Grafikblock ohne lesbare Abmessungen");
        if (type == 3 && i < lines.size()) ++i;  // extra value of type 3
        bool ended = false;
        while (i < lines.size()) {
            const std::string &l = lines[i];
            const std::string tl = Trim(l);
            if (tl == "-1") { ++i; ended = true; break; }
            if (Starts_With(l, "#OLI")) { Record(l); ++i; continue; }
            if (Is_Keyword(l)) break;
            if (!tl.empty()) commands.push_back(tl);
            ++i;
        }
        if (!ended) Note(start, "Grafikblock abgebrochen (ohne \"-1\"), " +
                                    std::to_string(commands.size()) + " Befehle gelesen");
        Element &e = doc.elements[index];
        e.titles = std::move(titles);
        e.x1 = ext[0];
        e.x2 = ext[1];
        e.y1 = ext[2];
        e.y2 = ext[3];
        e.commands = std::move(commands);
    }

    void Run() {
        while (i < lines.size()) {
            const std::string &l = lines[i];
            if (l.empty()) { ++i; continue; }
            if (Starts_With(l, "#OLI")) { Record(l); ++i; continue; }
            if (l == "#SHOWPARA") {
                ++i;
                Para_Record(0.0);
                Paragraph_Text();
                continue;
            }
            if (l == "#SHOWTABLE") { Table(); continue; }
            if (l == "#SHOWGRAFIC") { Graphic(); continue; }
            if (l == "#CONTENTS") {
                Element &c = Add(Kind::Contents, i);
                ++i;
                if (i < lines.size() && !Is_Keyword(lines[i])) {
                    c.text = !lines[i].empty() && lines[i][0] == ' ' ? lines[i].substr(1) : lines[i];
                    ++i;
                }
                continue;
            }
            if (l == "#NEWPAGE") { Add(Kind::NewPage, i); ++i; continue; }
            if (l == "#END_OF_TEXT") {
                Note(i, "#END_OF_TEXT ohne offenen Block übersprungen");
                ++i;
                continue;
            }
            if (l[0] == '#') {
                Note(i, "unbekannter Satz \"" + l.substr(0, 40) + "\" übersprungen");
                ++i;
                continue;
            }
            Note(i, "Zeile außerhalb eines Blocks übersprungen");
            ++i;
        }
    }
};

}  // namespace

bool Read(FILE *stream, Document &doc) {
    if (!stream) return false;
    Reader r(doc);
    // Each line as many bytes as were really read, NUL bytes of a damaged list included.
    char *buf = nullptr;
    size_t capacity = 0;
    ssize_t n;
    while ((n = ::getline(&buf, &capacity, stream)) > 0) {
        std::string line(buf, static_cast<size_t>(n));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        r.lines.push_back(std::move(line));
    }
    std::free(buf);
    r.Run();
    return true;
}

bool Read_File(const char *path, Document &doc) {
    FILE *f = Plat_Fopen(path, "rb");
    if (!f) {
        doc.notes.push_back(std::string("Druckliste ") + (path ? path : "(null)") +
                            " kann nicht gelesen werden");
        return false;
    }
    const bool ok = Read(f, doc);
    std::fclose(f);
    return ok;
}

}  // namespace zqhost::oli
