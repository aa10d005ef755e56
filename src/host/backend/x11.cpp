// The X11 window behind the layer (Xlib).
//
// One window of the screen size, clamped to the display. The program's thread presents dirty
// rectangles; a small event thread reads the connection all the time, so that the window repaints
// itself from the framebuffer when it is uncovered even while the program computes or waits for a
// tool, answers clipboard requests, and queues input for the wait points. Both threads share the
// connection (XInitThreads); the framebuffer is only read under its lock, which is always taken
// before Xlib's own, never while holding it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <cairo.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <vector>

#include "platform/layer.h"
#include "render/oli_model.h"
#include "zqhost/backend.h"
#include "zqhost/glyphmap.h"
#include "zqhost/platform.h"
#include "zqhost/records.h"
#include "zqhost/text_in.h"

namespace zqhost {
namespace {

// ---- Text between the program's bytes and the desktop's UTF-8 -------------------------------

using oli::Put_Utf8;

// Desktop text as the program's bytes: carriage returns are dropped (lines end with LF); a sign
// without a form becomes "?" (text pasted is seen where it lands).
std::string Utf8_To_Cp850(const std::string &utf8) {
    std::string out = Cp850_From_Utf8(utf8, nullptr);
    std::erase(out, '\r');
    return out;
}

// The program's bytes as Latin-1 (window names and the STRING selection target of old clients): a
// sign Latin-1 lacks becomes "?".
std::string Cp850_To_Latin1(const std::string &cp850) {
    std::string out;
    for (unsigned char b : cp850) {
        const char32_t cp = kFontToUnicode[b];
        if (cp != 0) out += cp < 0x100 ? static_cast<char>(cp) : '?';
    }
    return out;
}

// Latin-1 text (the old STRING selection target) as UTF-8.
std::string Latin1_To_Utf8(const std::string &latin1) {
    std::string out;
    for (unsigned char c : latin1) Put_Utf8(out, c);
    return out;
}

// ---- Keys ------------------------------------------------------------------------------------

// Keys that are no characters, as the program's codes (256 + PC scan code, or control bytes).
int Special_Key_Code(KeySym sym, bool ctrl, bool shift) {
    switch (sym) {
    case XK_Return: case XK_KP_Enter: return 13;
    case XK_BackSpace: return 8;
    case XK_Tab: case XK_KP_Tab: return shift ? 256 + 15 : 9;
    case XK_ISO_Left_Tab: return 256 + 15;
    case XK_Escape: return 27;
    case XK_Home: case XK_KP_Home: return ctrl ? 256 + 119 : (shift ? KEY_SHIFT_BIT : 0) | (256 + 71);
    case XK_End: case XK_KP_End: return ctrl ? 256 + 117 : (shift ? KEY_SHIFT_BIT : 0) | (256 + 79);
    case XK_Up: case XK_KP_Up: return 256 + 72;
    case XK_Down: case XK_KP_Down: return 256 + 80;
    case XK_Left: case XK_KP_Left: return (shift ? KEY_SHIFT_BIT : 0) | (256 + 75);
    case XK_Right: case XK_KP_Right: return (shift ? KEY_SHIFT_BIT : 0) | (256 + 77);
    case XK_Prior: case XK_KP_Prior: return 256 + 73;
    case XK_Next: case XK_KP_Next: return 256 + 81;
    case XK_Insert: case XK_KP_Insert: return 256 + 82;
    case XK_Delete: case XK_KP_Delete: return 256 + 83;
    case XK_F11: return 256 + 133;
    case XK_F12: return 256 + 134;
    default: break;
    }
    if (sym >= XK_F1 && sym <= XK_F10) return 256 + 59 + static_cast<int>(sym - XK_F1);
    return -1;
}

// The Unicode sign of a character keysym (Latin-1 keysyms are their code point, the others
// carry it above 0x01000000); dead keys give their spacing sign. 0 when it is no character.
char32_t Keysym_To_Unicode(KeySym sym) {
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) return static_cast<char32_t>(sym);
    if ((sym & 0xFF000000) == 0x01000000) return static_cast<char32_t>(sym & 0x00FFFFFF);
    switch (sym) {
    case XK_dead_circumflex: return U'^';
    case XK_dead_acute: return 0xB4;
    case XK_dead_grave: return U'`';
    case XK_dead_tilde: return U'~';
    case XK_dead_diaeresis: return 0xA8;
    case XK_dead_abovering: return 0xB0;
    case XK_EuroSign: return 0x20AC;
    case XK_KP_Space: return U' ';
    // Typographic signs of the publishing keysyms, which keysym.h leaves out (AltGr with the
    // minus, v, b and n keys of a German keyboard gives dashes and quotes).
    case 0xaa9 /* endash */: return 0x2013;
    case 0xaaa /* emdash */: return 0x2014;
    case 0xaae /* ellipsis */: return 0x2026;
    case 0xad0 /* leftsinglequotemark */: return 0x2018;
    case 0xad1 /* rightsinglequotemark */: return 0x2019;
    case 0xafd /* singlelowquotemark */: return 0x201A;
    case 0xad2 /* leftdoublequotemark */: return 0x201C;
    case 0xad3 /* rightdoublequotemark */: return 0x201D;
    case 0xafe /* doublelowquotemark */: return 0x201E;
    case 0xaa2 /* enspace */: return 0x2002;
    case 0xaa1 /* emspace */: return 0x2003;
    case 0xac9 /* trademark */: return 0x2122;
    case 0xac3 /* oneeighth */: return 0x215B;
    case 0xac4 /* threeeighths */: return 0x215C;
    case 0xac5 /* fiveeighths */: return 0x215D;
    case 0xac6 /* seveneighths */: return 0x215E;
    case 0x8fb /* leftarrow */: return 0x2190;
    case 0x8fc /* uparrow */: return 0x2191;
    case 0x8fd /* rightarrow */: return 0x2192;
    case 0x8fe /* downarrow */: return 0x2193;
    // Letters of the other Latin keysym sets that a German keyboard gives with AltGr.
    case 0x1a3 /* Lstroke */: return 0x0141;
    case 0x1b3 /* lstroke */: return 0x0142;
    case 0x1f0 /* dstroke */: return 0x0111;
    case 0x2a1 /* Hstroke */: return 0x0126;
    case 0x2b1 /* hstroke */: return 0x0127;
    case 0x2b9 /* idotless */: return 0x0131;
    case 0x3a2 /* kra */: return 0x0138;
    case 0x3ac /* Tslash */: return 0x0166;
    case 0x3bc /* tslash */: return 0x0167;
    case 0x3bd /* ENG */: return 0x014A;
    case 0x3bf /* eng */: return 0x014B;
    case 0x7d9 /* Greek_OMEGA */: return 0x03A9;
    default: return 0;
    }
}

// The program's key codes of a key press: one mostly, the bytes of a sign's plain form ("€" gives
// "EUR"), KEY_REFUSED_SIGN + the sign for a sign without a form (the text field says so); none
// for keys the program does not see (modifiers alone, other control combinations).
std::vector<int> Key_Codes(XKeyEvent &ev) {
    char buf[16];
    KeySym sym = NoSymbol;
    const int n = XLookupString(&ev, buf, sizeof buf, &sym, nullptr);
    const bool ctrl = (ev.state & ControlMask) != 0;
    const bool shift = (ev.state & ShiftMask) != 0;
    const int special = Special_Key_Code(sym, ctrl, shift);
    if (special >= 0) return {special};
    if (ctrl) {
        // Ctrl-A/C/V/X reach the program as 1/3/22/24; other control combinations do not.
        KeySym lower = XLookupKeysym(&ev, 0);
        switch (lower) {
        case XK_a: return {1};
        case XK_c: return {3};
        case XK_v: return {22};
        case XK_x: return {24};
        default: return {};
        }
    }
    char32_t cp = Keysym_To_Unicode(sym);
    if (cp == 0 && n == 1 && static_cast<unsigned char>(buf[0]) >= 0x20) cp = static_cast<unsigned char>(buf[0]);
    // A sign of the other keysym sets (letters of other alphabets, dead keys that compose no
    // sign here) that the table above does not know: refused, so that the person sees why the
    // key gave nothing.
    if (cp == 0 && ((sym >= 0x100 && sym <= 0x20FF) || (sym >= 0xFE50 && sym <= 0xFE8F))) cp = 0xFFFD;
    if (cp == 0) return {};
    return Key_Codes_Of_Sign(cp);
}

// ---- The window --------------------------------------------------------------------------------

int Quiet_Error_Handler(Display *, XErrorEvent *) { return 0; }

// A write on a connection the server has closed raises SIGPIPE, whose default ends the process
// before Xlib can report the broken connection: the run would end without its cleanup. The
// program's thread holds the signal back while it talks to the server and takes a SIGPIPE that
// came meanwhile (the mask is restored, so programs started later get the usual signals); the
// event thread holds it back for good.
class Sigpipe_Held {
public:
    Sigpipe_Held() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~Sigpipe_Held() {
        sigset_t pending;
        sigpending(&pending);
        if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    Sigpipe_Held(const Sigpipe_Held &) = delete;
    Sigpipe_Held &operator=(const Sigpipe_Held &) = delete;

private:
    sigset_t pipe_, old_;
    bool was_pending_ = false;
};

// A broken connection (the window killed by the desktop, the display gone): Xlib's own handler
// would end the process from whichever thread met it, the event thread too, whose end would then
// wait for itself. This one says nothing; the backend's exit handler below marks the connection
// lost and returns, and the layer ends the run at its next wait point.
int Quiet_IO_Error_Handler(Display *) { return 0; }

class X11Backend final : public Backend {
public:
    X11Backend(Display *dpy, int x, int y, int width, int height);
    ~X11Backend() override;

    void attach(const Framebuffer &fb) override;
    void present(const Rect &dirty) override;
    bool next_event(Event &event, int timeout_ms) override;
    void set_title(const std::string &cp850) override;
    void set_cursor(int shape) override;
    void warp_pointer(int x, int y) override;
    bool pointer_inside() const override { return inside_.load(); }
    bool get_clipboard(std::string &cp850) override;
    void set_clipboard(const std::string &cp850) override;
    void screen_size(int &width, int &height) const override {
        width = width_;
        height = height_;
    }
    bool connection_lost() const override { return lost_.load(); }

private:
    static void Connection_Lost(Display *, void *self);
    void run();
    void wake();
    void handle(XEvent &ev);
    void push(const Event &e);
    // Puts the rectangle of the framebuffer on the window; the framebuffer lock is held.
    void put_locked(const Framebuffer &fb, Rect r);
    void repaint(const Rect &r);
    void answer_selection_request(const XSelectionRequestEvent &req);
    void take_selection(const XSelectionEvent &sel);
    void write_screenshot();

    Display *dpy_;
    Window win_ = 0;
    GC gc_ = nullptr;
    Visual *visual_ = nullptr;
    int depth_ = 0;
    int width_, height_;
    bool direct_format_ = false;  // the server takes 0x00RRGGBB words as they are
    Atom wm_delete_, wm_protocols_, net_wm_name_, utf8_, clipboard_, targets_, text_, incr_, prop_;
    std::map<int, Cursor> cursors_;
    int wake_pipe_[2] = {-1, -1};
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> inside_{false};
    std::atomic<bool> lost_{false};  // the connection is broken: no Xlib call but XCloseDisplay
    std::atomic<bool> stop_signal_{false};  // a stop signal came: a wait for events returns

    // Shared with the event thread.
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Event> queue_;
    Framebuffer fb_;
    int last_x_ = 0, last_y_ = 0;
    std::string clip_own_;  // UTF-8; what we offer while we own the clipboard
    bool clip_owned_ = false;
    enum class Fetch { Idle, Waiting, Done } fetch_ = Fetch::Idle;
    bool fetch_ok_ = false;
    std::string fetch_utf8_;
    int screenshots_ = 0;
    bool screenshot_asked_ = false;  // F12 pressed, the picture not yet taken (under mu_)
};

X11Backend::X11Backend(Display *dpy, int x, int y, int width, int height) : dpy_(dpy), width_(width), height_(height) {
    const int screen = DefaultScreen(dpy_);
    visual_ = DefaultVisual(dpy_, screen);
    depth_ = DefaultDepth(dpy_, screen);
    direct_format_ = depth_ >= 24 && visual_->red_mask == 0xFF0000 && visual_->green_mask == 0xFF00 &&
                     visual_->blue_mask == 0xFF && ImageByteOrder(dpy_) == LSBFirst;
    if (direct_format_) {
        // 32 bits a pixel in the server's images of this depth?
        int n = 0;
        XPixmapFormatValues *f = XListPixmapFormats(dpy_, &n);
        direct_format_ = false;
        for (int i = 0; i < n; ++i)
            if (f[i].depth == depth_ && f[i].bits_per_pixel == 32) direct_format_ = true;
        if (f) XFree(f);
    }

    XSetWindowAttributes attr{};
    attr.background_pixmap = None;  // every pixel comes from the framebuffer: no flicker
    attr.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                      EnterWindowMask | LeaveWindowMask | StructureNotifyMask;
    win_ = XCreateWindow(dpy_, RootWindow(dpy_, screen), x, y, static_cast<unsigned>(width_),
                         static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWBackPixmap | CWEventMask, &attr);
    // The screen has one size: the window is not resizable.
    XSizeHints *hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize | USPosition;
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = width_;
    hints->min_height = hints->max_height = height_;
    XSetWMNormalHints(dpy_, win_, hints);
    XFree(hints);
    XClassHint *cls = XAllocClassHint();
    cls->res_name = const_cast<char *>("zqhost");
    cls->res_class = const_cast<char *>("ZQHost");
    XSetClassHint(dpy_, win_, cls);
    XFree(cls);

    wm_protocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    wm_delete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    net_wm_name_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
    clipboard_ = XInternAtom(dpy_, "CLIPBOARD", False);
    targets_ = XInternAtom(dpy_, "TARGETS", False);
    text_ = XInternAtom(dpy_, "TEXT", False);
    incr_ = XInternAtom(dpy_, "INCR", False);
    prop_ = XInternAtom(dpy_, "ZQHOST_SELECTION", False);
    XSetWMProtocols(dpy_, win_, &wm_delete_, 1);
    XSetIOErrorExitHandler(dpy_, Connection_Lost, this);
    gc_ = XCreateGC(dpy_, win_, 0, nullptr);
    set_cursor(0);
    XMapWindow(dpy_, win_);

    // Wait (a little) for the window to appear, so that the first present is seen.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool mapped = false;
    XEvent ev;
    while (!mapped && std::chrono::steady_clock::now() < until) {
        if (XCheckTypedWindowEvent(dpy_, win_, MapNotify, &ev)) {
            mapped = true;
            break;
        }
        pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
        XFlush(dpy_);
        poll(&p, 1, 20);
    }
    Window root_ret, child_ret;
    int rx, ry, wx, wy;
    unsigned mask;
    if (XQueryPointer(dpy_, win_, &root_ret, &child_ret, &rx, &ry, &wx, &wy, &mask))
        inside_ = wx >= 0 && wy >= 0 && wx < width_ && wy < height_;

    // Programs the layer starts must not inherit the connection or the pipe.
    fcntl(ConnectionNumber(dpy_), F_SETFD, FD_CLOEXEC);
    if (pipe2(wake_pipe_, O_CLOEXEC) != 0) wake_pipe_[0] = wake_pipe_[1] = -1;
    thread_ = std::thread([this] { run(); });
}

X11Backend::~X11Backend() {
    stop_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
    // The client-side records go either way; on a broken display their requests are dropped.
    for (auto &[shape, c] : cursors_) XFreeCursor(dpy_, c);
    if (gc_) XFreeGC(dpy_, gc_);
    if (lost_) {
        // A broken connection is not closed (Xlib would try to talk to the server once more): the
        // display is kept, not freed (and stays reachable, no leak to report at exit).
        static std::vector<Display *> *broken = new std::vector<Display *>;
        broken->push_back(dpy_);
    } else {
        XDestroyWindow(dpy_, win_);
        XCloseDisplay(dpy_);
    }
    for (int fd : wake_pipe_)
        if (fd >= 0) close(fd);
}

void X11Backend::Connection_Lost(Display *dpy, void *self) {
    auto *b = static_cast<X11Backend *>(self);
    b->lost_ = true;
    // Xlib takes the display's lock for this thread before it calls here, for a process about to
    // exit, and never gives it back: the other thread's next Xlib call (the event thread's poll,
    // or the program's present) would wait for it for ever, and the backend's end with it. Given
    // back, every later call on the broken display returns at once.
    XUnlockDisplay(dpy);
    b->stop_ = true;
    b->wake();
    {
        std::lock_guard<std::mutex> g(b->mu_);  // a waiter between its test and its wait sees it
    }
    b->cv_.notify_all();
}

void X11Backend::wake() {
    if (wake_pipe_[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] ssize_t n = write(wake_pipe_[1], &c, 1);
    }
}

void X11Backend::attach(const Framebuffer &fb) {
    std::lock_guard<std::mutex> g(mu_);
    fb_ = fb;
}

void X11Backend::put_locked(const Framebuffer &fb, Rect r) {
    if (!fb.pixels) return;
    r.x1 = std::max(r.x1, 0);
    r.y1 = std::max(r.y1, 0);
    r.x2 = std::min({r.x2, fb.width - 1, width_ - 1});
    r.y2 = std::min({r.y2, fb.height - 1, height_ - 1});
    if (r.empty()) return;
    const unsigned w = static_cast<unsigned>(r.x2 - r.x1 + 1), h = static_cast<unsigned>(r.y2 - r.y1 + 1);
    if (direct_format_) {
        // An image over the framebuffer itself; XPutImage copies what it sends.
        XImage *img = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                   reinterpret_cast<char *>(fb.pixels), static_cast<unsigned>(fb.width),
                                   static_cast<unsigned>(fb.height), 32, fb.width * 4);
        if (!img) return;
        XPutImage(dpy_, win_, gc_, img, r.x1, r.y1, r.x1, r.y1, w, h);
        img->data = nullptr;
        XDestroyImage(img);
        return;
    }
    // Any other visual: convert pixel by pixel.
    XImage *img = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr, w, h, 32, 0);
    if (!img) return;
    img->data = static_cast<char *>(std::malloc(static_cast<size_t>(img->bytes_per_line) * h));
    if (!img->data) {
        XDestroyImage(img);
        return;
    }
    auto channel = [](uint32_t v8, unsigned long mask) -> unsigned long {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        int bits = 0;
        while ((mask >> (shift + bits)) & 1) ++bits;
        const unsigned long v = bits >= 8 ? v8 << (bits - 8) : v8 >> (8 - bits);
        return (v << shift) & mask;
    };
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            const uint32_t p = fb.pixels[static_cast<size_t>(r.y1 + static_cast<int>(y)) * static_cast<size_t>(fb.width) +
                                         static_cast<size_t>(r.x1) + x];
            XPutPixel(img, static_cast<int>(x), static_cast<int>(y),
                      channel((p >> 16) & 0xFF, visual_->red_mask) | channel((p >> 8) & 0xFF, visual_->green_mask) |
                          channel(p & 0xFF, visual_->blue_mask));
        }
    XPutImage(dpy_, win_, gc_, img, 0, 0, r.x1, r.y1, w, h);
    XDestroyImage(img);
}

void X11Backend::repaint(const Rect &r) {
    Framebuffer fb;
    {
        std::lock_guard<std::mutex> g(mu_);
        fb = fb_;
    }
    if (!fb.pixels || lost_) return;
    if (fb.lock) {
        std::lock_guard<std::mutex> g(*fb.lock);
        put_locked(fb, r);
    } else {
        put_locked(fb, r);
    }
}

void X11Backend::present(const Rect &dirty) {
    Sigpipe_Held quiet;
    // The caller holds the framebuffer's lock.
    if (lost_) return;
    Framebuffer fb;
    {
        std::lock_guard<std::mutex> g(mu_);
        fb = fb_;
    }
    put_locked(fb, dirty);
    // A round trip: when present returns, the server shows the frame.
    XSync(dpy_, False);
    wake();  // events the round trip read wait in Xlib's queue
}

void X11Backend::push(const Event &e) {
    {
        std::lock_guard<std::mutex> g(mu_);
        // Motion is a position, not a sequence: a waiting motion is replaced by the newer one.
        if (e.kind == EventKind::Motion && !queue_.empty() && queue_.back().kind == EventKind::Motion)
            queue_.back() = e;
        else
            queue_.push_back(e);
        last_x_ = e.x;
        last_y_ = e.y;
    }
    cv_.notify_all();
}

bool X11Backend::next_event(Event &event, int timeout_ms) {
    std::unique_lock<std::mutex> g(mu_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeout_ms));
    auto ready = [this] { return !queue_.empty() || lost_ || stop_signal_ || screenshot_asked_; };
    for (;;) {
        if (screenshot_asked_) {
            // The program waits for input here, so its page is whole: the picture F12 asked for.
            screenshot_asked_ = false;
            g.unlock();
            write_screenshot();
            g.lock();
        }
        if (!queue_.empty()) break;
        if (lost_ || stop_signal_) return false;  // lost: no more input
        if (timeout_ms < 0) cv_.wait(g, ready);
        else if (!cv_.wait_until(g, until, ready) && !screenshot_asked_) return false;
    }
    event = queue_.front();
    queue_.pop_front();
    return true;
}

void X11Backend::set_title(const std::string &cp850) {
    Sigpipe_Held quiet;
    if (lost_) return;
    const std::string utf8 = Utf8_From_Cp850(cp850);
    XChangeProperty(dpy_, win_, net_wm_name_, utf8_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(utf8.data()), static_cast<int>(utf8.size()));
    // WM_NAME for window managers without _NET_WM_NAME: Latin-1.
    const std::string latin1 = Cp850_To_Latin1(cp850);
    XChangeProperty(dpy_, win_, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(latin1.data()), static_cast<int>(latin1.size()));
    // A round trip, as for a frame: when set_title returns, the desktop reads the new title.
    XSync(dpy_, False);
    wake();  // events the round trip read wait in Xlib's queue
}

void X11Backend::set_cursor(int shape) {
    Sigpipe_Held quiet;
    if (lost_) return;
    unsigned font_shape = XC_left_ptr;
    if (shape == 6) font_shape = XC_watch;
    else if (shape == 18) font_shape = XC_hand2;
    auto it = cursors_.find(static_cast<int>(font_shape));
    if (it == cursors_.end()) it = cursors_.emplace(static_cast<int>(font_shape), XCreateFontCursor(dpy_, font_shape)).first;
    XDefineCursor(dpy_, win_, it->second);
    XFlush(dpy_);
}

void X11Backend::warp_pointer(int x, int y) {
    Sigpipe_Held quiet;
    if (lost_) return;
    // Never take the pointer from a person who has moved it elsewhere.
    if (!inside_.load()) return;
    XWarpPointer(dpy_, None, win_, 0, 0, 0, 0, x, y);
    XSync(dpy_, False);
    wake();
}

void X11Backend::set_clipboard(const std::string &cp850) {
    Sigpipe_Held quiet;
    {
        std::lock_guard<std::mutex> g(mu_);
        clip_own_ = Utf8_From_Cp850(cp850);
        clip_owned_ = true;
    }
    if (lost_) return;
    XSetSelectionOwner(dpy_, clipboard_, win_, CurrentTime);
    XFlush(dpy_);
}

bool X11Backend::get_clipboard(std::string &cp850) {
    Sigpipe_Held quiet;
    {
        std::lock_guard<std::mutex> g(mu_);
        if (clip_owned_) {
            cp850 = Utf8_To_Cp850(clip_own_);
            return true;
        }
    }
    if (lost_ || XGetSelectionOwner(dpy_, clipboard_) == None) return false;
    {
        std::lock_guard<std::mutex> g(mu_);
        fetch_ = Fetch::Waiting;
        fetch_ok_ = false;
        fetch_utf8_.clear();
    }
    XDeleteProperty(dpy_, win_, prop_);
    XConvertSelection(dpy_, clipboard_, utf8_, prop_, win_, CurrentTime);
    XFlush(dpy_);
    wake();
    std::unique_lock<std::mutex> g(mu_);
    // The owner answers through the event thread; an owner that never answers costs a second.
    cv_.wait_for(g, std::chrono::seconds(1), [this] { return fetch_ == Fetch::Done; });
    const bool ok = fetch_ == Fetch::Done && fetch_ok_;
    fetch_ = Fetch::Idle;
    if (ok) cp850 = Utf8_To_Cp850(fetch_utf8_);
    return ok;
}

void X11Backend::answer_selection_request(const XSelectionRequestEvent &req) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = req.display;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = None;
    std::string text;
    bool owned;
    {
        std::lock_guard<std::mutex> g(mu_);
        text = clip_own_;
        owned = clip_owned_;
    }
    const Atom property = req.property != None ? req.property : req.target;
    if (owned && req.selection == clipboard_) {
        if (req.target == targets_) {
            const Atom offered[] = {targets_, utf8_, XA_STRING, text_};
            XChangeProperty(dpy_, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(offered), 4);
            reply.property = property;
        } else if (req.target == utf8_ || req.target == text_) {
            XChangeProperty(dpy_, req.requestor, property, utf8_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(text.data()), static_cast<int>(text.size()));
            reply.property = property;
        } else if (req.target == XA_STRING) {
            const std::string latin1 = Cp850_To_Latin1(Utf8_To_Cp850(text));
            XChangeProperty(dpy_, req.requestor, property, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(latin1.data()), static_cast<int>(latin1.size()));
            reply.property = property;
        }
    }
    XEvent out{};
    out.xselection = reply;
    XSendEvent(dpy_, req.requestor, False, 0, &out);
    XFlush(dpy_);
}

void X11Backend::take_selection(const XSelectionEvent &sel) {
    bool ok = false;
    std::string utf8;
    bool retry_latin1 = false;
    if (sel.property == None) {
        retry_latin1 = sel.target == utf8_;
    } else {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy_, win_, prop_, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success) {
            if (type == utf8_ && format == 8) {
                utf8.assign(reinterpret_cast<char *>(data), count);
                ok = true;
            } else if (type == XA_STRING && format == 8) {
                utf8 = Latin1_To_Utf8(std::string(reinterpret_cast<char *>(data), count));
                ok = true;
            }
            // INCR (very large texts) is not taken: a text field holds far less.
        }
        if (data) XFree(data);
    }
    if (retry_latin1) {
        XConvertSelection(dpy_, clipboard_, XA_STRING, prop_, win_, CurrentTime);
        XFlush(dpy_);
        return;
    }
    {
        std::lock_guard<std::mutex> g(mu_);
        if (fetch_ != Fetch::Waiting) return;
        fetch_ = Fetch::Done;
        fetch_ok_ = ok;
        fetch_utf8_ = std::move(utf8);
    }
    cv_.notify_all();
}

void X11Backend::write_screenshot() {
    Framebuffer fb;
    {
        std::lock_guard<std::mutex> g(mu_);
        fb = fb_;
    }
    if (!fb.pixels) return;
    const std::string dir = detail::Out_Dir();
    if (dir.empty()) return;
    std::string path;
    do {
        char name[32];
        std::snprintf(name, sizeof name, "/window-%03d.png", ++screenshots_);
        path = dir + name;
    } while (access(path.c_str(), F_OK) == 0 && screenshots_ < 999);
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, fb.width, fb.height);
    const int stride = cairo_image_surface_get_stride(s);
    cairo_surface_flush(s);
    unsigned char *dst = cairo_image_surface_get_data(s);
    {
        std::unique_lock<std::mutex> g;
        if (fb.lock) g = std::unique_lock<std::mutex>(*fb.lock);
        for (int y = 0; y < fb.height; ++y)
            std::memcpy(dst + static_cast<size_t>(y) * static_cast<size_t>(stride),
                        fb.pixels + static_cast<size_t>(y) * static_cast<size_t>(fb.width),
                        static_cast<size_t>(fb.width) * 4);
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    detail::Note(ok ? "screenshot " + path : "screenshot " + path + " failed");
}

void X11Backend::handle(XEvent &ev) {
    switch (ev.type) {
    case Expose: {
        const XExposeEvent &e = ev.xexpose;
        repaint(Rect{e.x, e.y, e.x + e.width - 1, e.y + e.height - 1});
        XFlush(dpy_);
        break;
    }
    case MotionNotify:
        push(Event{EventKind::Motion, ev.xmotion.x, ev.xmotion.y, 0, 0, 0});
        break;
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent &b = ev.xbutton;
        const bool press = ev.type == ButtonPress;
        if (b.button == Button4 || b.button == Button5) {
            // The wheel presses and releases at once; one step per press.
            if (press) push(Event{EventKind::Wheel, b.x, b.y, 0, b.button == Button4 ? 1 : -1, 0});
        } else if (b.button == Button1 || b.button == Button3) {
            push(Event{press ? EventKind::Press : EventKind::Release, b.x, b.y, b.button == Button1 ? 1 : 2, 0, 0});
        }
        break;
    }
    case KeyPress: {
        KeySym sym = XLookupKeysym(&ev.xkey, 0);
        if (sym == XK_F12) {
            // Taken at the program's next wait for input, never here: this thread would copy a page
            // the program is in the middle of drawing.
            {
                std::lock_guard<std::mutex> g(mu_);
                screenshot_asked_ = true;
            }
            cv_.notify_all();
            break;
        }
        for (const int code : Key_Codes(ev.xkey)) push(Event{EventKind::Key, ev.xkey.x, ev.xkey.y, 0, 0, code});
        break;
    }
    case EnterNotify:
        inside_ = true;
        break;
    case LeaveNotify:
        // A grab by another client is no leaving.
        if (ev.xcrossing.mode == NotifyNormal) inside_ = false;
        break;
    case ClientMessage:
        if (ev.xclient.message_type == wm_protocols_ && static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete_) {
            int x, y;
            {
                std::lock_guard<std::mutex> g(mu_);
                x = last_x_;
                y = last_y_;
            }
            push(Event{EventKind::Close, x, y, 0, 0, 0});
        }
        break;
    case SelectionRequest:
        answer_selection_request(ev.xselectionrequest);
        break;
    case SelectionNotify:
        take_selection(ev.xselection);
        break;
    case SelectionClear: {
        std::lock_guard<std::mutex> g(mu_);
        clip_owned_ = false;
        clip_own_.clear();
        break;
    }
    case MappingNotify:
        XRefreshKeyboardMapping(&ev.xmapping);
        break;
    default:
        break;
    }
}

void X11Backend::run() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // The third descriptor turns readable when the run gets a stop signal (and stays so): the
    // program's wait for an event then returns, so that the run ends at that wait.
    pollfd p[3] = {{ConnectionNumber(dpy_), POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}, {Plat_Stop_Wake_Fd(), POLLIN, 0}};
    while (!stop_.load()) {
        while (!lost_ && XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            handle(ev);
        }
        p[0].revents = p[1].revents = p[2].revents = 0;
        // The timeout only bounds the delay of events another thread's round trip has read.
        poll(p, 3, 100);  // a negative descriptor is left out
        if (p[1].revents & POLLIN) {
            char buf[64];
            [[maybe_unused]] ssize_t n = read(wake_pipe_[0], buf, sizeof buf);
        }
        if (p[2].revents & POLLIN) {
            p[2].fd = -1;  // seen once; it stays readable
            {
                std::lock_guard<std::mutex> g(mu_);  // a waiter between its test and its wait sees it
                stop_signal_ = true;
            }
            cv_.notify_all();
        }
    }
}

}  // namespace

std::unique_ptr<Backend> Make_X11_Backend(int width, int height, std::string &error, bool centred) {
    XInitThreads();
    const char *name = detail::Env("DISPLAY");
    Display *dpy = XOpenDisplay(name);
    if (!dpy) {
        // DISPLAY is named as the person set it, its control signs by their codes: the line goes
        // to a terminal, where an escape sequence in the value would act instead of showing.
        error = std::string("keine Verbindung zur Anzeige ") +
                (name && *name ? Control_Signs_Shown(name) : std::string("(DISPLAY ist leer)"));
        return nullptr;
    }
    XSetErrorHandler(Quiet_Error_Handler);
    XSetIOErrorHandler(Quiet_IO_Error_Handler);
    const int screen = DefaultScreen(dpy);
    width = std::max(1, std::min(width, DisplayWidth(dpy, screen)));
    height = std::max(1, std::min(height, DisplayHeight(dpy, screen)));
    const int x = centred ? (DisplayWidth(dpy, screen) - width) / 2 : 0;
    const int y = centred ? (DisplayHeight(dpy, screen) - height) / 2 : 0;
    return std::make_unique<X11Backend>(dpy, x, y, width, height);
}

}  // namespace zqhost
