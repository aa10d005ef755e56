// The framebuffer, its backend and presenting, the record of drawn texts, saved rectangles and
// PNG screenshots.
#include "gui/screen.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "platform/layer.h"

namespace zqhost::detail {

namespace {

// The headless screen: shows nothing, has no input of its own (the script queue feeds the wait
// points), keeps the clipboard in the process.
class NullBackend : public Backend {
public:
    void attach(const Framebuffer &) override {}
    void present(const Rect &) override {}
    bool next_event(Event &, int) override { return false; }
    void set_title(const std::string &) override {}
    void set_cursor(int) override {}
    void warp_pointer(int, int) override {}
    bool pointer_inside() const override { return true; }
    bool get_clipboard(std::string &) override { return false; }
    void set_clipboard(const std::string &) override {}
};

Screen *g_screen = nullptr;
// Once a window of the run has lost its display, nobody is there any more: no window opens again
// (the display may still be reachable, but the person closed this run's window), and no wait
// reads input.
bool g_window_lost = false;
thread_local int t_guard_depth = 0;
// A present asked for while this thread holds the framebuffer waits until it lets go: a
// backend reads the framebuffer under the same lock.
thread_local bool t_present_pending = false;
thread_local bool t_present_force = false;

void Release_Screen() {
    delete g_screen;
    g_screen = nullptr;
}

void Attach(Screen &s) {
    s.fb.width = s.w;
    s.fb.height = s.h;
    s.fb.pixels = s.pixels.data();
    s.fb.lock = &s.lock;
    s.backend->attach(s.fb);
}

}  // namespace

Screen &Scr() {
    if (!g_screen) {
        Ensure_Init();
        static bool registered = false;
        if (!registered) std::atexit(Release_Screen);  // the window closes, leak checks stay clean
        registered = true;
        // Made whole or not at all: a framebuffer that memory did not suffice for must not stand
        // behind a screen that claims its size (every pixel call would write beside it).
        auto screen = std::make_unique<Screen>();
        screen->w = NPIXEL_X;
        screen->h = NPIXEL_Y;
        screen->pixels.assign(static_cast<size_t>(NPIXEL_X) * static_cast<size_t>(NPIXEL_Y), kWindowBg);
        screen->backend = std::make_unique<NullBackend>();
        Attach(*screen);
        g_screen = screen.release();
    }
    return *g_screen;
}

bool Screen_Made() { return g_screen != nullptr; }

void Drop_Screen() {
    Release_Screen();
    g_window_lost = false;
}

bool Window_Open() { return g_screen && g_screen->window; }

namespace {

// The X11 window when ZQHOST_BACKEND says x11, or when DISPLAY is set and no script drives the run.
bool Window_Wanted() {
    if (g_window_lost) return false;
    const char *b = Env("ZQHOST_BACKEND");
    const char *display = Env("DISPLAY");
    const char *script = Env("ZQHOST_SCRIPT");
    if (b && *b) return std::strcmp(b, "x11") == 0;
    return display && *display && !(script && *script) && !Gui().session;
}

// The window of a box shown before the run's own window opens, and the box's pixels it shows.
struct BoxWindow {
    std::unique_ptr<Backend> backend;
    std::vector<uint32_t> pixels;
    std::mutex lock;
};
BoxWindow &Box_Window() {
    static BoxWindow *w = new BoxWindow;  // outlives the exit handlers that close windows
    return *w;
}

}  // namespace

bool Show_Box_Window(int x1, int y1, int x2, int y2) {
    Close_Box_Window();
    if (Window_Open() || !Window_Wanted()) return false;
    Screen &s = Scr();
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, s.w - 1);
    y2 = std::min(y2, s.h - 1);
    if (x2 < x1 || y2 < y1) return false;
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    std::string error;
    std::unique_ptr<Backend> window = Make_X11_Backend(w, h, error, true);
    if (!window) {
        Note("no window: " + error);
        return false;
    }
    BoxWindow &b = Box_Window();
    {
        ScreenGuard g;
        std::lock_guard<std::mutex> l(b.lock);
        b.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y)
            std::copy_n(s.pixels.begin() + static_cast<std::ptrdiff_t>((y1 + y) * s.w + x1), w,
                        b.pixels.begin() + static_cast<std::ptrdiff_t>(y * w));
    }
    window->attach(Framebuffer{w, h, b.pixels.data(), &b.lock});
    window->set_title(Gui().frame_title);
    {
        std::lock_guard<std::mutex> l(b.lock);
        window->present(Rect{0, 0, w - 1, h - 1});
    }
    b.backend = std::move(window);
    Note("box window " + std::to_string(w) + "x" + std::to_string(h));
    return true;
}

bool Window_Gone() {
    if (g_window_lost) return true;
    const BoxWindow &b = Box_Window();
    g_window_lost = (Window_Open() && Scr().backend->connection_lost()) || (b.backend && b.backend->connection_lost());
    return g_window_lost;
}

void Close_Box_Window() {
    BoxWindow &b = Box_Window();
    if (!b.backend) return;
    b.backend.reset();
    Note("box window closed");
}

bool Open_Window(std::string &error) {
    Screen &s = Scr();
    if (s.window) return true;
    if (!Window_Wanted()) return false;
    Close_Box_Window();  // the run's own window takes the box's place
    std::unique_ptr<Backend> w = Make_X11_Backend(s.w, s.h, error);
    if (!w) return false;
    // A display smaller than the screen asked for: the screen takes the window's size.
    int ww = 0, wh = 0;
    w->screen_size(ww, wh);
    if (ww > 0 && wh > 0 && (ww != s.w || wh != s.h)) {
        ScreenGuard g;
        s.w = ww;
        s.h = wh;
        s.pixels.assign(static_cast<size_t>(ww) * static_cast<size_t>(wh), kWindowBg);
        s.texts.clear();
        NPIXEL_X = ww;
        NPIXEL_Y = wh;
        GuiState &gs = Gui();
        gs.base_x2 = std::min(gs.base_x2, ww - 1);
        gs.base_y2 = std::min(gs.base_y2, wh - 1);
    }
    s.backend = std::move(w);
    s.window = true;
    Attach(s);
    s.backend->set_title(Gui().frame_title);
    s.dirty = {0, 0, s.w - 1, s.h - 1};
    Present(true);
    Note("window " + std::to_string(s.w) + "x" + std::to_string(s.h));
    return true;
}

void Open_Window_If_Named() {
    if (Window_Open()) return;
    const char *b = Env("ZQHOST_BACKEND");
    if (!b || std::strcmp(b, "x11") != 0) return;
    std::string error;
    if (!Open_Window(error) && !error.empty()) Note("no window: " + error);
}

void Drop_Window() {
    Screen &s = Scr();
    if (!s.window) return;
    {
        ScreenGuard g;  // no other thread presents while the backend goes
        s.backend = std::make_unique<NullBackend>();
        s.window = false;
        Attach(s);
    }
}

void Set_Backend(std::unique_ptr<Backend> backend) {
    Screen &s = Scr();
    s.backend = std::move(backend);
    Attach(s);
}

ScreenGuard::ScreenGuard() {
    Screen &s = Scr();
    if (t_guard_depth++ == 0) {
        s.lock.lock();
        owner_ = true;
    }
}

ScreenGuard::~ScreenGuard() {
    --t_guard_depth;
    if (!owner_) return;
    g_screen->lock.unlock();
    if (t_present_pending) {
        t_present_pending = false;
        Present(t_present_force);
    }
}

// ---- Presenting -----------------------------------------------------------------------------

int &Buffer_Mode() {
    static int mode = 0;
    return mode;
}

void Mark_Dirty(int x1, int y1, int x2, int y2) {
    Screen &s = Scr();
    x1 = std::max(0, std::min(x1, x2));
    y1 = std::max(0, std::min(y1, y2));
    x2 = std::min(s.w - 1, std::max(x1, x2));
    y2 = std::min(s.h - 1, std::max(y1, y2));
    if (x2 < x1 || y2 < y1) return;
    if (s.dirty.empty()) {
        s.dirty = {x1, y1, x2, y2};
    } else {
        s.dirty.x1 = std::min(s.dirty.x1, x1);
        s.dirty.y1 = std::min(s.dirty.y1, y1);
        s.dirty.x2 = std::max(s.dirty.x2, x2);
        s.dirty.y2 = std::max(s.dirty.y2, y2);
    }
}

void Present(bool force) {
    Screen &s = Scr();
    if (!force && Buffer_Mode() < 0) return;
    if (t_guard_depth > 0) {
        t_present_force = t_present_pending ? t_present_force || force : force;
        t_present_pending = true;
        return;
    }
    // The backend reads the pixels while the guard holds them (a busy animation may draw).
    ScreenGuard g;
    const Rect d = s.dirty;
    s.dirty = Rect{};
    if (d.empty()) return;
    ++s.presents;
    s.backend->present(d);
}

// ---- Layer drawing ----------------------------------------------------------------------------

void Forget_Texts(int x1, int y1, int x2, int y2) {
    Screen &s = Scr();
    std::erase_if(s.texts, [&](const ScreenText &t) {
        return t.x1 >= x1 && t.x2 <= x2 && t.y1 >= y1 && t.y2 <= y2;
    });
}

void Move_Texts(int x1, int y1, int x2, int y2, int dx, int dy) {
    for (ScreenText &t : Scr().texts) {
        if (t.x1 >= x1 && t.x2 <= x2 && t.y1 >= y1 && t.y2 <= y2) {
            t.x1 += dx;
            t.x2 += dx;
            t.y1 += dy;
            t.y2 += dy;
            t.base += dy;
        }
    }
}

void Fill_Rect(int x1, int y1, int x2, int y2, uint32_t rgb) {
    ScreenGuard g;
    Screen &s = Scr();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Forget_Texts(x1, y1, x2, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, s.w - 1);
    y2 = std::min(y2, s.h - 1);
    if (x2 < x1 || y2 < y1) return;
    for (int y = y1; y <= y2; ++y)
        std::fill_n(&s.pixels[static_cast<size_t>(y) * s.w + x1], x2 - x1 + 1, rgb);
    Mark_Dirty(x1, y1, x2, y2);
}

void Frame_Rect(int x1, int y1, int x2, int y2, uint32_t rgb) {
    ScreenGuard g;
    Screen &s = Scr();
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < s.w && y < s.h) s.pixels[static_cast<size_t>(y) * s.w + x] = rgb;
    };
    for (int x = x1; x <= x2; ++x) {
        put(x, y1);
        put(x, y2);
    }
    for (int y = y1; y <= y2; ++y) {
        put(x1, y);
        put(x2, y);
    }
    Mark_Dirty(x1, y1, x2, y2);
}

void Bevel(int x1, int y1, int x2, int y2, bool raised) {
    ScreenGuard g;
    const uint32_t tl = raised ? kLight : kShadow, br = raised ? kShadow : kLight;
    Screen &s = Scr();
    auto put = [&](int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < s.w && y < s.h) s.pixels[static_cast<size_t>(y) * s.w + x] = c;
    };
    for (int x = x1; x <= x2; ++x) {
        put(x, y1, tl);
        put(x, y2, br);
    }
    for (int y = y1; y <= y2; ++y) {
        put(x1, y, tl);
        put(x2, y, br);
    }
    if (raised) {  // a dark outer edge at the bottom right
        for (int x = x1; x <= x2; ++x) put(x, y2, kDark);
        for (int y = y1; y <= y2; ++y) put(x2, y, kDark);
        for (int x = x1 + 1; x < x2; ++x) put(x, y2 - 1, kShadow);
        for (int y = y1 + 1; y < y2; ++y) put(x2 - 1, y, kShadow);
    }
    Mark_Dirty(x1, y1, x2, y2);
}

int Draw_Text(int x, int y, const std::string &text, int font, uint32_t rgb) {
    ScreenGuard g;
    Screen &s = Scr();
    int bx1 = 1 << 30, by1 = 1 << 30, bx2 = -(1 << 30), by2 = -(1 << 30);
    const int w = Render_Text(x, y, text.data(), static_cast<int>(text.size()), font, 0, [&](int a, int b) {
        if (a < 0 || b < 0 || a >= s.w || b >= s.h) return;
        s.pixels[static_cast<size_t>(b) * s.w + a] = rgb;
        bx1 = std::min(bx1, a);
        by1 = std::min(by1, b);
        bx2 = std::max(bx2, a);
        by2 = std::max(by2, b);
    });
    if (bx2 >= bx1) Mark_Dirty(bx1, by1, bx2, by2);
    if (!text.empty()) {
        const FontLine line = Font_Line(font);
        std::erase_if(s.texts, [&](const ScreenText &t) { return t.x1 == x && t.base == y; });
        s.texts.push_back({text, x, y - line.ascent, x + std::max(w, 1) - 1, y + line.descent, y, font});
    }
    return w;
}

Saved Save_Pixels(int x1, int y1, int x2, int y2) {
    ScreenGuard g;
    Screen &s = Scr();
    Saved r;
    r.x1 = std::max(0, std::min(x1, x2));
    r.y1 = std::max(0, std::min(y1, y2));
    r.x2 = std::min(s.w - 1, std::max(x1, x2));
    r.y2 = std::min(s.h - 1, std::max(y1, y2));
    if (r.x2 < r.x1 || r.y2 < r.y1) return r;
    const int w = r.x2 - r.x1 + 1;
    r.pixels.reserve(static_cast<size_t>(w) * (r.y2 - r.y1 + 1));
    for (int y = r.y1; y <= r.y2; ++y) {
        const uint32_t *row = &s.pixels[static_cast<size_t>(y) * s.w + r.x1];
        r.pixels.insert(r.pixels.end(), row, row + w);
    }
    for (const ScreenText &t : s.texts)
        if (t.x1 >= r.x1 && t.x2 <= r.x2 && t.y1 >= r.y1 && t.y2 <= r.y2) r.texts.push_back(t);
    return r;
}

void Restore_Pixels(const Saved &r) {
    if (r.x2 < r.x1 || r.y2 < r.y1) return;
    ScreenGuard g;
    Screen &s = Scr();
    const int w = r.x2 - r.x1 + 1;
    for (int y = r.y1; y <= r.y2 && y < s.h; ++y) {
        const uint32_t *src = &r.pixels[static_cast<size_t>(y - r.y1) * w];
        const int n = std::min(w, s.w - r.x1);
        if (n > 0) std::copy_n(src, n, &s.pixels[static_cast<size_t>(y) * s.w + r.x1]);
    }
    Forget_Texts(r.x1, r.y1, r.x2, r.y2);
    s.texts.insert(s.texts.end(), r.texts.begin(), r.texts.end());
    Mark_Dirty(r.x1, r.y1, r.x2, r.y2);
}

// ---- Reading ------------------------------------------------------------------------------------

uint32_t Pixel_At(int x, int y) {
    ScreenGuard g;
    Screen &s = Scr();
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return 0;
    return s.pixels[static_cast<size_t>(y) * s.w + x];
}

bool Write_Png(const std::string &path) {
    Screen &s = Scr();
    std::vector<uint32_t> copy;
    {
        ScreenGuard g;
        copy = s.pixels;
    }
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < s.h; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, &copy[static_cast<size_t>(y) * s.w],
                    static_cast<size_t>(s.w) * 4);
    cairo_surface_mark_dirty(surface);
    const std::string target = Resolve_For_Write(path.c_str());
    const bool ok = cairo_surface_write_to_png(surface, target.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

std::string Screenshot(const std::string &name) {
    const std::string dir = Out_Dir();
    if (dir.empty()) return "";
    std::string file = name;
    for (char &c : file)
        if (c == '/' || c == '\\') c = '_';
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    const std::string path = dir + "/" + file;
    if (!Write_Png(path)) {
        std::printf("zqhost: Bildschirmfoto %s kann nicht geschrieben werden\n", path.c_str());
        return "";
    }
    Note("screenshot " + file);
    return path;
}

}  // namespace zqhost::detail
