// The print-list viewer in the window: the pages as the PDF renderer draws them, one below the
// other on a grey desk over the whole screen, with a bar of buttons. Wheel, arrow keys and the page
// keys scroll, "+" and "-" zoom, "Drucken" writes the PDF (and runs the print command), Esc or
// "Schließen" ends the view and gives the screen back as it was.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"
#include "render/oli_model.h"
#include "render/oli_pages.h"
#include "zqhost/cp850.h"

using zqhost::Event;
using zqhost::EventKind;

namespace zqhost::detail {
namespace {

constexpr int kBarHeight = 40;
constexpr int kGap = 16;           // desk between and around the pages
constexpr int kLineStep = 40;      // arrow keys
constexpr int kWheelStep = 3 * kLineStep;
constexpr int kZooms[] = {50, 75, 100, 125, 150, 200};  // per cent of 96 dots per inch
constexpr int kDefaultZoom = 2;
constexpr uint32_t kDesk = Rgb(128, 128, 128);

enum class Action { None, Previous, Next, ZoomOut, ZoomIn, Print, Close };

struct Button {
    const char *text;
    Action action;
    int x1 = 0, x2 = 0;
};

class Viewer {
public:
    Viewer(const oli::Document &doc, std::string head, std::string component, std::string path)
        : doc_(doc), head_(std::move(head)), component_(std::move(component)), path_(std::move(path)) {}

    // Runs the view until it is closed; answers a line for the transcript.
    std::string Run();

private:
    void Render_Visible();
    void Draw();
    void Draw_Bar();
    void Scroll_To(int y) {
        const int limit = std::max(0, Strip_Height() - Desk_Height());
        oy_ = std::clamp(y, 0, limit);
    }
    void Scroll_X(int x) {
        const int limit = std::max(0, page_w_ + 2 * kGap - NPIXEL_X);
        ox_ = std::clamp(x, 0, limit);
    }
    int Desk_Height() const { return NPIXEL_Y - kBarHeight; }
    int Page_Top(int k) const { return kGap + k * (page_h_ + kGap); }  // k from 0, in the strip
    int Strip_Height() const { return kGap + pages_ * (page_h_ + kGap); }
    // The page whose top is nearest above the top of the desk (from 0).
    int Current_Page() const {
        if (page_h_ <= 0) return 0;
        return std::clamp((oy_ + (page_h_ + kGap) / 3) / (page_h_ + kGap), 0, std::max(0, pages_ - 1));
    }
    void Zoom(int step);
    bool Act(Action a);
    bool Key(int key);

    const oli::Document &doc_;
    std::string head_, component_, path_;
    int zoom_ = kDefaultZoom;
    int pages_ = 0, page_w_ = 0, page_h_ = 0;
    int ox_ = 0, oy_ = 0;
    std::vector<oli::PageImage> images_;  // of the current zoom; pages without pixels not drawn yet
    std::vector<Button> buttons_ = {{"Vorige Seite", Action::Previous},   {"Nächste Seite"_cp, Action::Next},
                                    {"Verkleinern", Action::ZoomOut},     {"Vergrößern"_cp, Action::ZoomIn},
                                    {"Drucken (PDF)", Action::Print},     {"Schließen"_cp, Action::Close}};
};

// Renders the pages the desk shows (and the next one) when they are not drawn at this zoom yet.
void Viewer::Render_Visible() {
    oli::PageOptions options;
    options.head = head_;
    options.dpi = 96.0 * kZooms[zoom_] / 100.0;
    if (images_.empty()) {
        // The first rendering tells the number of pages and their size.
        std::vector<std::string> notes;
        pages_ = std::max(0, oli::Render_Images(doc_, options, 1, 2, images_, notes));
        for (const std::string &n : notes) Note("viewer: " + n);
        if (!images_.empty()) {
            page_w_ = images_[0].width;
            page_h_ = images_[0].height;
        }
    }
    if (pages_ == 0) return;
    const int first = std::clamp(oy_ / (page_h_ + kGap), 0, pages_ - 1);
    const int last = std::clamp((oy_ + Desk_Height()) / (page_h_ + kGap) + 1, 0, pages_ - 1);
    bool missing = false;
    for (int k = first; k <= last; ++k) missing = missing || images_[static_cast<size_t>(k)].pixels.empty();
    if (!missing) return;
    std::vector<oli::PageImage> fresh;
    std::vector<std::string> notes;
    oli::Render_Images(doc_, options, first + 1, last + 1, fresh, notes);
    // Keep only the pages near the desk: a long list at a large zoom would fill the memory.
    for (size_t k = 0; k < images_.size() && k < fresh.size(); ++k) {
        const int page = static_cast<int>(k);
        if (page >= first && page <= last) images_[k] = std::move(fresh[k]);
        else if (page < first - 2 || page > last + 2) images_[k].pixels = std::vector<uint32_t>();
    }
}

void Viewer::Draw_Bar() {
    Fill_Rect(0, 0, NPIXEL_X - 1, kBarHeight - 1, kWindowBg);
    Fill_Rect(0, kBarHeight - 1, NPIXEL_X - 1, kBarHeight - 1, kShadow);
    int x = 8;
    for (Button &b : buttons_) {
        const int w = Text_Width(RFONT_SANS, b.text, static_cast<int>(std::string(b.text).size())) + 20;
        b.x1 = x;
        b.x2 = x + w - 1;
        Fill_Rect(b.x1, 7, b.x2, 31, kSheetBg);
        Bevel(b.x1, 7, b.x2, 31, true);
        Draw_Text(b.x1 + 10, 24, b.text, RFONT_SANS, kText);
        x += w + 6;
    }
    char status[160];
    std::snprintf(status, sizeof status, "Seite %d von %d   %d %%", pages_ > 0 ? Current_Page() + 1 : 0, pages_,
                  kZooms[zoom_]);
    const std::string title = head_.empty() ? std::string(status) : head_ + "   " + status;
    Draw_Text(x + 14, 24, title, RFONT_SANS, kText);
}

void Viewer::Draw() {
    Render_Visible();
    ScreenGuard guard;
    Screen &s = Scr();
    Draw_Bar();
    Fill_Rect(0, kBarHeight, NPIXEL_X - 1, NPIXEL_Y - 1, kDesk);
    // Centred while the page is narrower than the screen, else scrolled sideways.
    const int left = page_w_ + 2 * kGap <= NPIXEL_X ? (NPIXEL_X - page_w_) / 2 : kGap - ox_;
    for (int k = 0; k < pages_; ++k) {
        const int top = kBarHeight + Page_Top(k) - oy_;
        if (top > NPIXEL_Y - 1 || top + page_h_ <= kBarHeight) continue;
        const oli::PageImage &img = images_[static_cast<size_t>(k)];
        const int y1 = std::max(top, kBarHeight), y2 = std::min(top + page_h_ - 1, NPIXEL_Y - 1);
        const int x1 = std::max(left, 0), x2 = std::min(left + page_w_ - 1, NPIXEL_X - 1);
        if (img.pixels.empty()) {
            Fill_Rect(x1, y1, x2, y2, Rgb(255, 255, 255));
            continue;
        }
        for (int y = y1; y <= y2; ++y) {
            const uint32_t *src = img.pixels.data() + static_cast<size_t>(y - top) * static_cast<size_t>(img.width);
            uint32_t *dst = s.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s.w);
            std::copy(src + (x1 - left), src + (x2 - left) + 1, dst + x1);
        }
        // A thin shadow right and below.
        if (x2 + 1 < NPIXEL_X) Fill_Rect(x2 + 1, std::max(y1, top + 3), std::min(x2 + 3, NPIXEL_X - 1), y2, kDark);
        if (top + page_h_ <= NPIXEL_Y - 1)
            Fill_Rect(x1 + 3, top + page_h_, std::min(x2 + 3, NPIXEL_X - 1), std::min(top + page_h_ + 2, NPIXEL_Y - 1),
                      kDark);
    }
    Mark_Dirty(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
}

void Viewer::Zoom(int step) {
    const int next = std::clamp(zoom_ + step, 0, static_cast<int>(std::size(kZooms)) - 1);
    if (next == zoom_) return;
    // Keep the same place of the list at the top of the desk.
    const double at = page_h_ > 0 ? static_cast<double>(oy_) / (page_h_ + kGap) : 0.0;
    zoom_ = next;
    images_.clear();
    Render_Visible();
    Scroll_To(static_cast<int>(at * (page_h_ + kGap)));
    Scroll_X(ox_);
}

// Answers false when the view ends.
bool Viewer::Act(Action a) {
    switch (a) {
        case Action::None: break;
        case Action::Previous: Scroll_To(Page_Top(std::max(0, Current_Page() - 1)) - kGap); break;
        case Action::Next: Scroll_To(Page_Top(std::min(pages_ - 1, Current_Page() + 1)) - kGap); break;
        case Action::ZoomOut: Zoom(-1); break;
        case Action::ZoomIn: Zoom(+1); break;
        case Action::Print: Quick_OLI_Print(component_.c_str(), path_.c_str()); break;
        case Action::Close: return false;
    }
    return true;
}

bool Viewer::Key(int key) {
    switch (key) {
        case 27: return false;
        case 256 + 73: return Act(Action::Previous);  // PgUp
        case 256 + 81: return Act(Action::Next);      // PgDn
        case 256 + 71: case 256 + 119: Scroll_To(0); break;                  // Home, Ctrl-Home
        case 256 + 79: case 256 + 117: Scroll_To(Strip_Height()); break;     // End, Ctrl-End
        case 256 + 72: Scroll_To(oy_ - kLineStep); break;                    // Up
        case 256 + 80: Scroll_To(oy_ + kLineStep); break;                    // Down
        case 256 + 75: Scroll_X(ox_ - kLineStep); break;                     // Left
        case 256 + 77: Scroll_X(ox_ + kLineStep); break;                     // Right
        case '+': return Act(Action::ZoomIn);
        case '-': return Act(Action::ZoomOut);
        case 'd': case 'D': case 'p': case 'P': return Act(Action::Print);
        default: break;
    }
    return true;
}

std::string Viewer::Run() {
    GuiState &g = Gui();
    const Saved under = Save_Pixels(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    g.keys.clear();
    bool open = true;
    while (open) {
        Draw();
        Event ev;
        const Got got = Take_Input(ev, "Druckliste");
        if (got == Got::Idle) continue;
        if (got != Got::Event) break;  // no person and no script: nothing to look at
        switch (ev.kind) {
            case EventKind::Key:
                while (open && !g.keys.empty()) {
                    const int key = g.keys.front().code;
                    g.keys.pop_front();
                    open = Key(key);
                }
                break;
            case EventKind::Wheel: Scroll_To(oy_ - ev.wheel * kWheelStep); break;
            case EventKind::Press:
                if (ev.button == 1 && ev.y >= 7 && ev.y <= 31)
                    for (const Button &b : buttons_)
                        if (ev.x >= b.x1 && ev.x <= b.x2) open = Act(b.action);
                break;
            case EventKind::Close:
                // The window's close button ends the view; the request stays for the program's
                // next wait point, whose close callback decides about the run.
                open = false;
                break;
            default: break;
        }
    }
    Restore_Pixels(under);
    Mark_Dirty(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Present(true);
    char line[96];
    std::snprintf(line, sizeof line, "page %d of %d, zoom %d %%", pages_ > 0 ? Current_Page() + 1 : 0, pages_,
                  kZooms[zoom_]);
    return line;
}

}  // namespace

// The view of a print list in the window; answers a line for the transcript.
std::string View_In_Window(const oli::Document &doc, const std::string &head, const char *component,
                           const char *path) {
    Viewer viewer(doc, head, component ? component : "", path ? path : "");
    return viewer.Run();
}

}  // namespace zqhost::detail
