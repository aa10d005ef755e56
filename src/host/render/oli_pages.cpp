// Page layout of a print list: A4 pages with 2 cm margins, a head naming the position and a
// footer with the page number. The print list's own blocks are set one below the other: paragraph
// lines in the monospaced print font (the writers lay out columns with blanks), tables line by
// line, graphic blocks at paper size. The #OLI page-layout records move the writing position,
// reserve room (a page break when less is left), set and stack margins, store and restore
// positions for blocks side by side, and carry the headings' bookmarks, which become the PDF
// outline.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "render/oli_pages.h"
#include "render/oli_paint.h"
#include "zqhost/platform.h"

namespace zqhost::oli {
namespace {

using paint::Rgb;
using paint::TextSetting;

std::vector<SetLine> *line_record = nullptr;

// A4 in cm, 2 cm margins all round; the body leaves room for the head above and the footer below.
constexpr double kPageW = 21.0, kPageH = 29.7;
constexpr double kMargin = 2.0;
constexpr double kTextW = kPageW - 2 * kMargin;
constexpr double kBodyTop = 2.0, kBodyBottom = 27.5;
constexpr double kBodyH = kBodyBottom - kBodyTop;
constexpr double kPtPerCm = 72.0 / 2.54;
// One text line of the writers (they count lines at 0.38 cm when they reserve or move).
constexpr double kLine = 0.38;
// Advance of DejaVu Sans Mono per em (1233 of 2048 units).
constexpr double kMonoAdvance = 1233.0 / 2048.0;
constexpr int kBodyStyle = 7;    // body text; tables are set in its size
constexpr int kHeadingStyle = 5; // level-1 headings, set in bold
// Margins never leave less than this much room for a line (past the text width if need be, into
// the 2 cm page margin).
constexpr double kMinTextW = 1.0;
constexpr size_t kMaxMarginStack = 32;
// Room below a table or a drawing. The writers move up by 0.5 cm after each of them
// (setYPositionCM 1 -0.5) to close up what follows, so a block must leave at least that much.
constexpr double kBlockGap = 0.5;

// The print font's size for a paragraph style: one character of the mono face takes its cell.
double Style_Size(int style) { return Style_Cell_Cm(style) / kMonoAdvance; }

double Line_Height(double size) { return std::max(kLine, 1.25 * size); }

double Num(const std::vector<std::string> &a, size_t k, double fallback = 0.0) {
    if (k >= a.size()) return fallback;
    char *end = nullptr;
    const double v = std::strtod(a[k].c_str(), &end);
    return end != a[k].c_str() && std::isfinite(v) ? v : fallback;
}

long Int(const std::vector<std::string> &a, size_t k, long fallback = 0) {
    if (k >= a.size()) return fallback;
    char *end = nullptr;
    const long v = std::strtol(a[k].c_str(), &end, 0);
    return end != a[k].c_str() ? v : fallback;
}

// Where pages go: a PDF surface or one PNG per page. Begin answers a context in centimetres.
struct Sink {
    virtual ~Sink() = default;
    virtual cairo_t *Begin(int page) = 0;
    virtual void End(int page, cairo_t *cr) = 0;
};

struct OutlineEntry {
    int parent = -1;       // index of the group entry it belongs to
    std::string text;      // UTF-8
    bool group = false;
    int page = 0;          // 0 while its place is not known
    double y = 0;          // cm from the top of the page
};

struct Slot {
    bool used = false;
    double y = 0;
};

class Layout {
  public:
    Layout(Sink &sink, const PageOptions &o, cairo_font_face_t *const faces[paint::kFaceCount],
           std::vector<std::string> &notes)
        : sink_(sink), notes_(notes) {
        for (int k = 0; k < paint::kFaceCount; ++k) faces_[k] = faces[k];
        fallback_head_ = Plain_Line(o.head);
        scratch_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        measure_ = cairo_create(scratch_);
        paint::Set_Text_Options(measure_);
    }
    ~Layout() {
        cairo_destroy(measure_);
        cairo_surface_destroy(scratch_);
    }
    Layout(const Layout &) = delete;
    Layout &operator=(const Layout &) = delete;

    void Run(const Document &doc) {
        for (const Element &e : doc.elements) {
            switch (e.kind) {
                case Kind::Paragraph:
                    style_ = e.style;
                    tabs_ = Tab_Stops_Cm(e);
                    Move(e.space_cm);
                    break;
                case Kind::Space: Move(e.space_cm); break;
                case Kind::Text: Text_Line(e.text); break;
                case Kind::Table: Table(e); break;
                case Kind::Graphic: Graphic(e); break;
                case Kind::Record: Record(e); break;
                case Kind::Contents:
                    head_ = Plain_Line(e.text);
                    if (title_.empty()) title_ = head_;
                    break;
                case Kind::NewPage: Break(); break;
            }
        }
        if (page_ == 0) Ensure_Page();  // a list without content still gives one page
        Bind(page_, cr_ ? y_ : kBodyH);  // bookmarks after the last piece point at its page
        Finish_Page();
    }

    int Pages() const { return page_; }
    const std::vector<OutlineEntry> &Outline() const { return outline_; }
    std::string Title() const { return title_.empty() ? fallback_head_ : title_; }

  private:
    Sink &sink_;
    std::vector<std::string> &notes_;
    cairo_font_face_t *faces_[paint::kFaceCount] = {};
    cairo_t *cr_ = nullptr;
    cairo_surface_t *scratch_ = nullptr;
    cairo_t *measure_ = nullptr;        // widths are measured apart from the pages
    int page_ = 0;
    double y_ = 0, low_ = 0;            // writing position and lowest point reached on the page
    double left_ = 0, right_ = 0;       // margins in cm from the edges of the text width
    double max_right_ = 0;              // right edge of what was set since resetMaxMargin
    std::vector<std::pair<double, double>> margin_stack_;
    Slot slots_[10];
    int style_ = 4;
    std::vector<double> tabs_;
    std::string head_, fallback_head_, page_head_, title_;
    std::vector<OutlineEntry> outline_;
    std::vector<int> open_groups_;
    std::vector<size_t> unbound_;
    bool noted_mode_ = false;

    void Note(const Element &e, const std::string &what) {
        notes_.push_back("Zeile " + std::to_string(e.line) + ": " + what);
    }

    double Avail() const { return std::max(kTextW - left_ - right_, kMinTextW); }

    void Ensure_Page() {
        if (cr_) return;
        ++page_;
        cr_ = sink_.Begin(page_);
        paint::Set_Text_Options(cr_);
        page_head_ = !head_.empty() ? head_ : fallback_head_;
    }

    void Head_And_Footer() {
        TextSetting set;
        set.regular = faces_[paint::kSans];
        set.bold = faces_[paint::kSansBold];
        if (!page_head_.empty()) {
            set.size = 0.34;
            paint::Run run;
            run.utf8 = page_head_;
            run.bold = true;
            const std::vector<paint::Run> runs{run};
            const double w = paint::Runs_Width(cr_, runs, set);
            paint::Draw_Runs(cr_, runs, set, kMargin, 1.35, w > kTextW ? kTextW / w : 1.0);
        }
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 0.01);
        cairo_move_to(cr_, kMargin, 1.6);
        cairo_line_to(cr_, kPageW - kMargin, 1.6);
        cairo_stroke(cr_);
        paint::Run num;
        num.utf8 = "Seite " + std::to_string(page_);
        const std::vector<paint::Run> runs{num};
        set.size = 0.3;
        const double w = paint::Runs_Width(cr_, runs, set);
        paint::Draw_Runs(cr_, runs, set, (kPageW - w) / 2, 28.6, 1.0);
    }

    void Finish_Page() {
        if (!cr_) return;
        Head_And_Footer();
        sink_.End(page_, cr_);
        cr_ = nullptr;
    }

    // A new page for what follows. Stored positions move to the top of the new page, so that a
    // block beside one that broke the page stands beside its continuation.
    void Break() {
        Finish_Page();
        y_ = low_ = 0;
        for (Slot &s : slots_)
            if (s.used) s.y = 0;
    }

    void Move(double d) {
        y_ += d;
        if (y_ < 0) y_ = 0;
        if (y_ > kBodyH) Break();
        low_ = std::max(low_, y_);
    }

    // Room for a piece of height h at the writing position: a page break when it does not fit
    // (unless the page is still empty); binds waiting bookmarks to the place.
    void Place(double h) {
        if (y_ + h > kBodyH + 1e-9 && y_ > 1e-9) Break();
        Ensure_Page();
        Bind(page_, y_);
    }

    void Bind(int page, double y) {
        for (size_t k : unbound_) {
            outline_[k].page = page;
            outline_[k].y = kBodyTop + y;
        }
        unbound_.clear();
    }

    void Advance(double h, double right_edge) {
        y_ += h;
        low_ = std::max(low_, y_);
        max_right_ = std::max(max_right_, right_edge);
    }

    TextSetting Mono(double size, bool bold_base) const {
        TextSetting set;
        set.regular = bold_base ? faces_[paint::kMonoBold] : faces_[paint::kMono];
        set.bold = faces_[paint::kMonoBold];
        set.size = size;
        set.cell = size * kMonoAdvance;
        return set;
    }

    // One line set at the writing position; lines wider than the room are squeezed to fit, so
    // that nothing is lost beyond the paper's edge (a table passes one squeeze for all its lines).
    void Line(const std::string &cp850, TextSetting set, double lh, double fixed_squeeze = 0) {
        const std::vector<paint::Run> runs = paint::Markup_Runs(cp850);
        const double w = paint::Runs_Width(measure_, runs, set);
        Place(lh);
        const double avail = Avail();
        const double squeeze = fixed_squeeze > 0 ? fixed_squeeze : w > avail ? avail / w : 1.0;
        const double baseline = kBodyTop + y_ + 0.5 * (lh - set.size) + 0.8 * set.size;
        paint::Draw_Runs(cr_, runs, set, kMargin + left_, baseline, squeeze);
        if (line_record) {
            std::string utf8;
            for (const paint::Run &r : runs) utf8 += r.tab ? "\t" : r.utf8;
            line_record->push_back(SetLine{page_, utf8, kMargin + left_, kBodyTop + y_,
                                           kMargin + left_ + w * squeeze, kBodyTop + y_ + lh});
        }
        Advance(lh, left_ + w * squeeze);
    }

    void Text_Line(const std::string &text) {
        const double size = Style_Size(style_);
        TextSetting set = Mono(size, style_ == kHeadingStyle);
        set.tabs = &tabs_;
        Line(text, set, Line_Height(size));
    }

    void Table(const Element &t) {
        const double natural = Style_Size(kBodyStyle);
        // One size for the whole table keeps its columns aligned: the widest line decides.
        double widest = 0;
        const TextSetting probe = Mono(natural, false);
        for (const std::string &l : t.titles)
            widest = std::max(widest, paint::Runs_Width(measure_, paint::Markup_Runs(l), probe));
        for (const std::string &l : t.rows)
            widest = std::max(widest, paint::Runs_Width(measure_, paint::Markup_Runs(l), probe));
        // A table too wide for its room is set narrower, all lines alike, at full height.
        const double squeeze = widest > Avail() ? Avail() / widest : 1.0;
        const double size = natural;
        const double lh = Line_Height(size);
        size_t k = 0;
        for (int g = 0; g < 3; ++g) {
            for (int n = 0; n < t.title_counts[g] && k < t.titles.size(); ++n, ++k)
                Line(t.titles[k], Mono(size, g == 0), lh, squeeze);
        }
        for (; k < t.titles.size(); ++k) Line(t.titles[k], Mono(size, false), lh, squeeze);
        for (size_t r = 0; r < t.rows.size(); ++r) {
            Line(t.rows[r], Mono(size, false), lh, squeeze);
            if (static_cast<int>(r) + 1 == t.header_rows && r + 1 < t.rows.size()) {
                cairo_set_source_rgb(cr_, 0, 0, 0);
                cairo_set_line_width(cr_, 0.01);
                cairo_move_to(cr_, kMargin + left_, kBodyTop + y_ - 0.04);
                cairo_line_to(cr_, kMargin + left_ + std::min(widest * squeeze, Avail()), kBodyTop + y_ - 0.04);
                cairo_stroke(cr_);
            }
        }
        Move(kBlockGap);
    }

    void Graphic(const Element &g) {
        const double w = std::fabs(g.x2 - g.x1), h = std::fabs(g.y1 - g.y2);
        if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
            Note(g, "Grafik ohne Fläche übergangen");
            return;
        }
        // A drawing keeps its paper size (its scale is part of it); only one that could never
        // fit on a page is made smaller.
        const double factor = std::min({1.0, Avail() / w, kBodyH / h});
        if (factor < 1.0) {
            char pct[32];
            std::snprintf(pct, sizeof pct, "%.3g %%", factor * 100);
            Note(g, std::string("Grafik verkleinert auf ") + pct);
        }
        Place(h * factor);
        paint::Draw_Graphic(cr_, g, kMargin + left_, kBodyTop + y_, factor, faces_, notes_);
        Advance(h * factor, left_ + w * factor);
        Move(kBlockGap);
    }

    // A left margin may reach the end of the text width: the writers put a mark just after a
    // full line that way (margin 17 cm, one line up), which then stands in the page margin.
    void Set_Margins(double left, double right) {
        left_ = std::clamp(left, 0.0, kTextW);
        right_ = std::clamp(right, 0.0, std::max(kTextW - kMinTextW - left_, 0.0));
    }

    void Record(const Element &e) {
        const std::string &n = e.text;
        const std::vector<std::string> &a = e.args;
        if (n == "reserveSpaceCM") {
            const double cm = Num(a, 0);
            if (y_ + cm > kBodyH && y_ > 0) Break();
        } else if (n == "setYPositionCM") {
            const long mode = Int(a, 0, 1);
            if (mode == 4) {  // below everything set so far on the page (side-by-side blocks)
                y_ = std::max(y_, low_);
                Move(Num(a, 1));
            } else {
                if (mode != 1 && !noted_mode_) {
                    Note(e, "setYPositionCM mit Modus " + std::to_string(mode) + " als relative Bewegung gelesen");
                    noted_mode_ = true;
                }
                Move(Num(a, 1));
            }
        } else if (n == "setMarginsCM") {
            Set_Margins(Num(a, 1), Num(a, 2));
        } else if (n == "setMarginsChar") {
            // With 0x80000 the block goes beside what was set since resetMaxMargin, at the given
            // gap; otherwise the value is the left margin itself.
            const long flags = Int(a, 0);
            const double m = Num(a, 1);
            Set_Margins((flags & 0x80000) ? max_right_ + m : m, right_);
        } else if (n == "resetMaxMargin") {
            max_right_ = 0;
        } else if (n == "pushMargins") {
            if (margin_stack_.size() < kMaxMarginStack) margin_stack_.emplace_back(left_, right_);
            else Note(e, "pushMargins zu tief verschachtelt");
        } else if (n == "popMargins") {
            if (!margin_stack_.empty()) {
                Set_Margins(margin_stack_.back().first, margin_stack_.back().second);
                margin_stack_.pop_back();
            }
        } else if (n == "storeYPosition" || n == "restoreYPosition") {
            const long s = Int(a, 0, -1);
            if (s < 0 || s > 9) {
                Note(e, n + " mit Platz " + std::to_string(s) + " übergangen");
            } else if (n[0] == 's') {
                slots_[s] = {true, y_};
            } else if (slots_[s].used) {
                y_ = slots_[s].y;
            } else {
                Note(e, "restoreYPosition " + std::to_string(s) + " ohne gespeicherte Position");
            }
        } else if (n == "setBookmark") {
            Bookmark(Int(a, 0), a.size() > 1 ? a[1] : std::string());
        }
        // setFlags, setLayout and setConvertionFlags choose screen layouts of a list viewer; the
        // printed pages have one layout, so they change nothing here.
    }

    void Bookmark(long code, const std::string &quoted) {
        if (code == 17) {
            if (!open_groups_.empty()) open_groups_.pop_back();
            return;
        }
        std::string text = quoted;
        if (!text.empty() && text.front() == '\xAE') text.erase(0, 1);
        if (!text.empty() && text.back() == '\xAF') text.pop_back();
        OutlineEntry o;
        o.parent = open_groups_.empty() ? -1 : open_groups_.back();
        o.text = Plain_Line(text);
        o.group = code == 16;
        outline_.push_back(o);
        unbound_.push_back(outline_.size() - 1);
        if (o.group) open_groups_.push_back(static_cast<int>(outline_.size() - 1));
    }
};

// ---- PDF ------------------------------------------------------------------------------------

struct PdfSink : Sink {
    cairo_surface_t *surface;
    explicit PdfSink(cairo_surface_t *s) : surface(s) {}
    cairo_t *Begin(int) override {
        cairo_t *cr = cairo_create(surface);
        cairo_scale(cr, kPtPerCm, kPtPerCm);
        return cr;
    }
    void End(int, cairo_t *cr) override {
        cairo_show_page(cr);
        cairo_destroy(cr);
    }
};

struct StreamState {
    FILE *f = nullptr;
    bool failed = false;
};

cairo_status_t Write_Stream(void *closure, const unsigned char *data, unsigned int length) {
    StreamState *s = static_cast<StreamState *>(closure);
    if (s->failed || std::fwrite(data, 1, length, s->f) != length) {
        s->failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// PDF dates from the layer's clock (ZQHOST_FIXED_TIME pins them, so renderings compare).
std::string Pdf_Date() {
    struct tm t {};
    if (Plat_Local_Time(&t) != 0) return std::string();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

// ---- PNG ------------------------------------------------------------------------------------

// Pages drawn into image surfaces at a resolution; Take() gets each finished page.
struct RasterSink : Sink {
    double dpi;
    cairo_surface_t *surface = nullptr;
    explicit RasterSink(double d) : dpi(d) {}
    cairo_t *Begin(int) override {
        const double px_per_cm = dpi / 2.54;
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(kPageW * px_per_cm)),
                                             static_cast<int>(std::lround(kPageH * px_per_cm)));
        cairo_t *cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, px_per_cm, px_per_cm);
        return cr;
    }
    void End(int page, cairo_t *cr) override {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        Take(page, surface);
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    virtual void Take(int page, cairo_surface_t *s) = 0;
};

struct PngSink : RasterSink {
    std::string prefix;
    std::vector<std::string> &notes;
    bool failed = false;
    PngSink(std::string p, double d, std::vector<std::string> &n) : RasterSink(d), prefix(std::move(p)), notes(n) {}
    void Take(int page, cairo_surface_t *s) override {
        char num[16];
        std::snprintf(num, sizeof num, "-%03d.png", page);
        const std::string path = zqhost::detail::Resolve_For_Write((prefix + num).c_str());
        if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            notes.push_back(path + " kann nicht geschrieben werden");
            failed = true;
        }
    }
};

struct ImageSink : RasterSink {
    std::vector<PageImage> &pages;
    int first, last;
    ImageSink(double d, int f, int l, std::vector<PageImage> &p) : RasterSink(d), pages(p), first(f), last(l) {}
    cairo_t *Begin(int page) override {
        if (page >= first && page <= last) return RasterSink::Begin(page);
        // A page not wanted is laid out on a surface of one pixel, which costs next to nothing.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        return cairo_create(surface);
    }
    void Take(int page, cairo_surface_t *s) override {
        PageImage img;
        const double px_per_cm = dpi / 2.54;
        img.width = static_cast<int>(std::lround(kPageW * px_per_cm));
        img.height = static_cast<int>(std::lround(kPageH * px_per_cm));
        if (page < first || page > last) {
            pages.push_back(std::move(img));
            return;
        }
        img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
        const unsigned char *data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < img.height; ++y) {
            const uint32_t *row = reinterpret_cast<const uint32_t *>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
            for (int x = 0; x < img.width; ++x)
                img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)] = row[x] & 0xFFFFFF;
        }
        pages.push_back(std::move(img));
    }
};

}  // namespace

void Record_Lines(std::vector<SetLine> *record) { line_record = record; }

int Render_Pdf(const Document &doc, const char *path, const PageOptions &options,
               std::vector<std::string> &notes) {
    cairo_font_face_t *faces[paint::kFaceCount];
    if (!path || !*path) {
        notes.push_back("kein Name für die PDF-Datei");
        return -1;
    }
    if (!paint::Load_Faces(faces, notes)) return -1;
    const std::string final_path = zqhost::detail::Resolve_For_Write(path);
    // Written beside the target and renamed over it at the end: a failed rendering never leaves
    // a cut PDF under the expected name, nor destroys the previous one.
    const std::string part = final_path + ".part";
    StreamState stream;
    stream.f = zqhost::detail::Open_New_Output(part);
    if (!stream.f) {
        notes.push_back(final_path + " kann nicht geschrieben werden");
        return -1;
    }
    cairo_surface_t *surface =
        cairo_pdf_surface_create_for_stream(Write_Stream, &stream, kPageW * kPtPerCm, kPageH * kPtPerCm);
    PdfSink sink(surface);
    Layout layout(sink, options, faces, notes);
    layout.Run(doc);

    const std::string title = layout.Title();
    if (!title.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zq-oli-render");
    if (const std::string date = Pdf_Date(); !date.empty()) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
    }
    // Outline: entries come in file order, so a group is always added before its members.
    const std::vector<OutlineEntry> &outline = layout.Outline();
    std::vector<int> ids(outline.size(), CAIRO_PDF_OUTLINE_ROOT);
    for (size_t k = 0; k < outline.size(); ++k) {
        const OutlineEntry &o = outline[k];
        const int page = o.page > 0 ? o.page : layout.Pages();
        char dest[96];
        std::snprintf(dest, sizeof dest, "page=%d pos=[%.2f %.2f]", page, kMargin * kPtPerCm, o.y * kPtPerCm);
        const int parent = o.parent >= 0 ? ids[static_cast<size_t>(o.parent)] : CAIRO_PDF_OUTLINE_ROOT;
        ids[k] = cairo_pdf_surface_add_outline(surface, parent, o.text.c_str(), dest,
                                               o.group ? CAIRO_PDF_OUTLINE_FLAG_OPEN : cairo_pdf_outline_flags_t(0));
    }
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    const bool closed = std::fclose(stream.f) == 0;
    if (status != CAIRO_STATUS_SUCCESS || stream.failed || !closed ||
        std::rename(part.c_str(), final_path.c_str()) != 0) {
        std::remove(part.c_str());
        notes.push_back(final_path + " kann nicht geschrieben werden" +
                        (status != CAIRO_STATUS_SUCCESS ? std::string(" (") + cairo_status_to_string(status) + ")" : ""));
        return -1;
    }
    return layout.Pages();
}

int Render_Png(const Document &doc, const char *prefix, const PageOptions &options,
               std::vector<std::string> &notes) {
    cairo_font_face_t *faces[paint::kFaceCount];
    if (!prefix || !*prefix) {
        notes.push_back("kein Name für die PNG-Dateien");
        return -1;
    }
    if (!paint::Load_Faces(faces, notes)) return -1;
    const double dpi = options.dpi >= 10 && options.dpi <= 1200 ? options.dpi : 150.0;
    PngSink sink(prefix, dpi, notes);
    Layout layout(sink, options, faces, notes);
    layout.Run(doc);
    return sink.failed ? -1 : layout.Pages();
}

int Render_Images(const Document &doc, const PageOptions &options, int first, int last,
                  std::vector<PageImage> &pages, std::vector<std::string> &notes) {
    cairo_font_face_t *faces[paint::kFaceCount];
    pages.clear();
    if (!paint::Load_Faces(faces, notes)) return -1;
    const double dpi = options.dpi >= 10 && options.dpi <= 1200 ? options.dpi : 150.0;
    ImageSink sink(dpi, first, last, pages);
    Layout layout(sink, options, faces, notes);
    layout.Run(doc);
    return layout.Pages();
}

}  // namespace zqhost::oli
