// The X11 window behind the layer, under its own Xvfb: frames reach the server, the window
// repaints itself from the framebuffer, real X input (XTest) arrives as the program's codes on a
// German keyboard, the close button, pointer warps, title, clipboard and the F12 screenshot.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

#include "platform/layer.h"
#include "xvfb.h"
#include "zqhost/backend.h"
#include "zqhost/text_in.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "x11_peer.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

namespace {

using zqhost::Event;
using zqhost::EventKind;

// A framebuffer of the test's own, as the layer would hand it to the backend.
struct Screen {
    int width, height;
    std::vector<uint32_t> pixels;
    std::mutex lock;
    Screen(int w, int h, uint32_t colour) : width(w), height(h), pixels(static_cast<size_t>(w) * h, colour) {}
    zqhost::Framebuffer fb() { return {width, height, pixels.data(), &lock}; }
    // Presents as the layer does: holding the framebuffer's lock.
    void present(zqhost::Backend &b, const zqhost::Rect &r) {
        std::lock_guard<std::mutex> g(lock);
        b.present(r);
    }
    void fill(int x1, int y1, int x2, int y2, uint32_t colour) {
        std::lock_guard<std::mutex> g(lock);
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) pixels[static_cast<size_t>(y) * width + x] = colour;
    }
};

// The backend on the test's display, and a second connection that plays the person and the
// window manager.
class X11Backend : public ::testing::Test {
protected:
    void open(int width, int height) {
        zqhost::detail::Set_Env_Override("DISPLAY", xvfb_.display().c_str());
        std::string error;
        backend_ = zqhost::Make_X11_Backend(width, height, error);
        ASSERT_TRUE(backend_) << error;
        peer_ = XOpenDisplay(xvfb_.display().c_str());
        ASSERT_TRUE(peer_);
        win_ = zqtest::Find_Layer_Window(peer_);
        ASSERT_NE(win_, 0u);
        // No window manager: the window lies at the root's origin.
        XWindowAttributes attr;
        ASSERT_TRUE(XGetWindowAttributes(peer_, win_, &attr));
        ASSERT_EQ(attr.x, 0);
        ASSERT_EQ(attr.y, 0);
    }
    void TearDown() override {
        backend_.reset();
        if (peer_) XCloseDisplay(peer_);
        zqhost::detail::Clear_Env_Overrides();
    }

    // What the screen shows at (x, y) of the window (which lies at the root's origin).
    uint32_t Pixel_On_Server(int x, int y) { return zqtest::Screen_Pixel(peer_, x, y); }

    // The next event that is not a motion (motions of the path to a target come first).
    bool Next_Non_Motion(Event &e) {
        while (backend_->next_event(e, 3000))
            if (e.kind != EventKind::Motion) return true;
        return false;
    }

    void Move_Pointer(int x, int y) {  // in the window
        XTestFakeMotionEvent(peer_, DefaultScreen(peer_), x, y, 0);
        XSync(peer_, False);
    }

    bool Wait_For(const std::function<bool()> &condition) { return zq_test::Eventually(condition); }

    zqtest::Xvfb xvfb_;
    std::unique_ptr<zqhost::Backend> backend_;
    Display *peer_ = nullptr;
    Window win_ = 0;
};

#define ZQ_NEED_DISPLAY() ZQ_NEED_XVFB(xvfb_)

TEST_F(X11Backend, NoDisplayGivesAReasonInsteadOfAWindow) {
    zqhost::detail::Set_Env_Override("DISPLAY", ":999999");
    std::string error;
    EXPECT_FALSE(zqhost::Make_X11_Backend(640, 480, error));
    EXPECT_NE(error.find(":999999"), std::string::npos) << error;
}

// The window is never larger than the display; presents put exactly the dirty rectangle on the
// server; an uncovered window repaints itself from the framebuffer with nobody presenting.
TEST_F(X11Backend, PresentsDirtyRectanglesAndRepaintsWhenUncovered) {
    ZQ_NEED_DISPLAY();
    open(4000, 3000);
    int w = 0, h = 0;
    backend_->screen_size(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    XWindowAttributes attr;
    ASSERT_TRUE(XGetWindowAttributes(peer_, win_, &attr));
    EXPECT_EQ(attr.width, 1280);
    EXPECT_EQ(attr.height, 1024);

    Screen screen(1280, 1024, 0x102030);
    backend_->attach(screen.fb());
    screen.present(*backend_, {0, 0, 1279, 1023});
    EXPECT_EQ(Pixel_On_Server(0, 0), 0x102030u);
    EXPECT_EQ(Pixel_On_Server(1279, 1023), 0x102030u);

    // Inclusive rectangle: columns 100..149 go out, 150 does not.
    screen.fill(100, 50, 199, 99, 0xC08040);
    screen.present(*backend_, {100, 50, 149, 99});
    EXPECT_EQ(Pixel_On_Server(100, 50), 0xC08040u);
    EXPECT_EQ(Pixel_On_Server(149, 99), 0xC08040u);
    EXPECT_EQ(Pixel_On_Server(150, 50), 0x102030u);
    EXPECT_EQ(Pixel_On_Server(99, 50), 0x102030u);
    EXPECT_EQ(Pixel_On_Server(100, 100), 0x102030u);

    // The program computes (draws, does not present); another window covers part of ours and goes:
    // the uncovered part shows the framebuffer.
    screen.fill(400, 300, 499, 399, 0x00FF00);
    Window cover = XCreateSimpleWindow(peer_, DefaultRootWindow(peer_), 380, 280, 200, 200, 0, 0, 0xFF00FF);
    XMapWindow(peer_, cover);
    XSync(peer_, False);
    EXPECT_TRUE(Wait_For([&] { return Pixel_On_Server(450, 350) == 0xFF00FF; }));
    XDestroyWindow(peer_, cover);
    XSync(peer_, False);
    EXPECT_TRUE(Wait_For([&] { return Pixel_On_Server(450, 350) == 0x00FF00; }))
        << std::hex << Pixel_On_Server(450, 350);
    EXPECT_EQ(Pixel_On_Server(390, 290), 0x102030u);
}

// Keys of a German keyboard, pressed as a person does (modifier down, key, up), arrive as the
// program's key codes. A row with code -1 reaches the program not at all: Return after it must
// be the next key. A sign the font lacks arrives as its plain form (more codes follow for some)
// or as a refused sign, which the text field names in a note.
TEST_F(X11Backend, GermanKeyboardGivesCodePage850AndKeyCodes) {
    ZQ_NEED_DISPLAY();
    const std::string layout = "setxkbmap -display " + xvfb_.display() + " de";
    ASSERT_EQ(std::system(layout.c_str()), 0);
    open(640, 480);
    Screen screen(640, 480, 0xFFFFFF);
    backend_->attach(screen.fb());
    Move_Pointer(100, 100);

    enum Mod { NoMod = 0, Shift = 1, AltGr = 2, Ctrl = 4 };
    struct Row {
        const char *key;  // keysym of the key's plain level
        int mods;
        int code;
        const char *then = "";  // the codes of the further bytes of a plain form
    };
    const Row rows[] = {
        {"adiaeresis", NoMod, 0x84},  {"odiaeresis", NoMod, 0x94}, {"udiaeresis", NoMod, 0x81},
        {"adiaeresis", Shift, 0x8E}, {"odiaeresis", Shift, 0x99}, {"udiaeresis", Shift, 0x9A},
        {"ssharp", NoMod, 0xE1},      {"3", Shift, 0xF5},          // section sign
        {"2", Shift, '"'},           {"7", Shift, '/'},           {"comma", NoMod, ','},
        {"q", AltGr, '@'},           {"7", AltGr, '{'},           {"8", AltGr, '['},
        {"ssharp", AltGr, '\\'},     {"plus", AltGr, '~'},        {"less", AltGr, '|'},
        {"m", AltGr, 0xE6},          {"2", AltGr, 0xFD},          {"3", AltGr, 0xFC},  // micro, ² and ³
        {"e", AltGr, 'E', "UR"},     // the euro sign is not in the font
        {"minus", AltGr, '-'},       {"minus", AltGr | Shift, '-'},  // en and em dash
        {"v", AltGr, '"'},           {"b", AltGr, '"'},            {"n", AltGr, '"'},  // „ “ ”
        {"u", AltGr, zqhost::KEY_REFUSED_SIGN + 0x2193},             // an arrow down
        {"i", AltGr, 0x88},          {"w", AltGr, 's'},             // the font's arrow, ſ (long s)
        {"odiaeresis", AltGr, zqhost::KEY_REFUSED_SIGN + 0xFFFD},    // a dead key that composes nothing
        {"dead_circumflex", NoMod, '^'},
        {"z", NoMod, 'z'},            {"y", Shift, 'Y'},
        {"Return", NoMod, 13},        {"KP_Enter", NoMod, 13},      {"BackSpace", NoMod, 8},
        {"Tab", NoMod, 9},            {"Tab", Shift, 271},         {"Escape", NoMod, 27},
        {"F1", NoMod, 315},           {"F10", NoMod, 324},          {"F11", NoMod, 389},
        {"Home", NoMod, 327},         {"Home", Ctrl, 375},         {"End", NoMod, 335},
        {"End", Ctrl, 373},          {"Up", NoMod, 328},           {"Down", NoMod, 336},
        {"Left", NoMod, 331},         {"Right", NoMod, 333},        {"Prior", NoMod, 329},
        {"Next", NoMod, 337},         {"Insert", NoMod, 338},       {"Delete", NoMod, 339},
        {"a", Ctrl, 1},              {"c", Ctrl, 3},              {"v", Ctrl, 22},
        {"x", Ctrl, 24},             {"b", Ctrl, -1},             {"Shift_L", NoMod, -1},
    };
    const KeyCode shift = XKeysymToKeycode(peer_, XK_Shift_L);
    const KeyCode altgr = XKeysymToKeycode(peer_, XK_ISO_Level3_Shift);
    const KeyCode ctrl = XKeysymToKeycode(peer_, XK_Control_L);
    const KeyCode enter = XKeysymToKeycode(peer_, XK_Return);
    ASSERT_NE(altgr, 0);
    auto tap = [&](KeyCode key, int mods) {
        const KeyCode held[] = {mods & Shift ? shift : KeyCode(0), mods & AltGr ? altgr : KeyCode(0),
                                mods & Ctrl ? ctrl : KeyCode(0)};
        for (KeyCode m : held)
            if (m) XTestFakeKeyEvent(peer_, m, True, 0);
        XTestFakeKeyEvent(peer_, key, True, 0);
        XTestFakeKeyEvent(peer_, key, False, 0);
        for (KeyCode m : held)
            if (m) XTestFakeKeyEvent(peer_, m, False, 0);
        XSync(peer_, False);
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " mods " + std::to_string(row.mods));
        // The key exists on this layout (ä has no key on an American one).
        const KeyCode key = XKeysymToKeycode(peer_, XStringToKeysym(row.key));
        ASSERT_NE(key, 0);
        tap(key, row.mods);
        if (row.code < 0) tap(enter, NoMod);
        Event e;
        ASSERT_TRUE(Next_Non_Motion(e));
        EXPECT_EQ(e.kind, EventKind::Key);
        EXPECT_EQ(e.key, row.code < 0 ? 13 : row.code);
        for (const char *c = row.then; *c; ++c) {
            ASSERT_TRUE(Next_Non_Motion(e));
            EXPECT_EQ(e.key, *c);
        }
    }
}

// Buttons 1 and 3 as left and right, the wheel as steps, all at the pointer's place; the window
// manager's close request as the close event.
TEST_F(X11Backend, MouseAndCloseRequest) {
    ZQ_NEED_DISPLAY();
    open(640, 480);
    Screen screen(640, 480, 0xFFFFFF);
    backend_->attach(screen.fb());
    Move_Pointer(120, 80);
    struct Row {
        unsigned button;
        Bool down;
        EventKind kind;
        int button_code, wheel;
    };
    const Row rows[] = {
        {1, True, EventKind::Press, 1, 0},   {1, False, EventKind::Release, 1, 0},
        {3, True, EventKind::Press, 2, 0},   {3, False, EventKind::Release, 2, 0},
        {4, True, EventKind::Wheel, 0, 1},   {5, True, EventKind::Wheel, 0, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.button) + (row.down ? " down" : " up"));
        XTestFakeButtonEvent(peer_, row.button, row.down, 0);
        if (row.kind == EventKind::Wheel) XTestFakeButtonEvent(peer_, row.button, False, 0);
        XSync(peer_, False);
        Event e;
        ASSERT_TRUE(Next_Non_Motion(e));
        EXPECT_EQ(e.kind, row.kind);
        EXPECT_EQ(e.button, row.button_code);
        EXPECT_EQ(e.wheel, row.wheel);
        EXPECT_EQ(e.x, 120);
        EXPECT_EQ(e.y, 80);
    }

    // What a window manager sends when its close button is pressed.
    zqtest::Send_Close_Request(peer_, win_);
    Event e;
    ASSERT_TRUE(Next_Non_Motion(e));
    EXPECT_EQ(e.kind, EventKind::Close);
}

// The program may move the pointer only while it is in the window.
TEST_F(X11Backend, WarpsOnlyWhileThePointerIsInside) {
    ZQ_NEED_DISPLAY();
    open(640, 480);
    auto pointer = [&] {
        Window r, c;
        int rx, ry, wx, wy;
        unsigned m;
        XQueryPointer(peer_, DefaultRootWindow(peer_), &r, &c, &rx, &ry, &wx, &wy, &m);
        return std::pair{rx, ry};
    };
    Move_Pointer(1000, 900);
    ASSERT_TRUE(Wait_For([&] { return !backend_->pointer_inside(); }));
    backend_->warp_pointer(10, 20);
    XSync(peer_, False);
    EXPECT_EQ(pointer(), std::pair(1000, 900));

    Move_Pointer(300, 200);
    ASSERT_TRUE(Wait_For([&] { return backend_->pointer_inside(); }));
    backend_->warp_pointer(10, 20);
    XSync(peer_, False);
    EXPECT_EQ(pointer(), std::pair(10, 20));
}

// Title and clipboard speak UTF-8 to the desktop and code page 850 to the program, with the
// font's signs (the diameter sign lies on byte 0x8C).
TEST_F(X11Backend, TitleAndClipboardConvertBetweenUtf8AndCodePage850) {
    ZQ_NEED_DISPLAY();
    open(640, 480);
    backend_->set_title("Tr\x84ger \x8C" "12");
    XSync(peer_, False);
    const Atom utf8 = XInternAtom(peer_, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    ASSERT_EQ(XGetWindowProperty(peer_, win_, XInternAtom(peer_, "_NET_WM_NAME", False), 0, 1024, False, utf8, &type,
                                 &format, &count, &after, &data),
              Success);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(data), count), "Träger ⌀12");
    XFree(data);

    // The peer owns the clipboard with a UTF-8 text; the backend pastes it.
    const Atom clipboard = XInternAtom(peer_, "CLIPBOARD", False);
    Window owner = XCreateSimpleWindow(peer_, DefaultRootWindow(peer_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(peer_, clipboard, owner, CurrentTime);
    XSync(peer_, False);
    const std::string offered = "Stütze ∅ 30 × 40 cm, ⌀ 12, € 5\r\n";
    auto pasted = std::async(std::launch::async, [&] {
        std::string text;
        return backend_->get_clipboard(text) ? text : std::string("(none)");
    });
    while (pasted.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        while (XPending(peer_)) {
            XEvent ev;
            XNextEvent(peer_, &ev);
            if (ev.type != SelectionRequest) continue;
            const XSelectionRequestEvent &req = ev.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = req.requestor;
            reply.xselection.selection = req.selection;
            reply.xselection.target = req.target;
            reply.xselection.time = req.time;
            reply.xselection.property = None;
            if (req.target == utf8) {
                XChangeProperty(peer_, req.requestor, req.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(offered.data()),
                                static_cast<int>(offered.size()));
                reply.xselection.property = req.property;
            }
            XSendEvent(peer_, req.requestor, False, 0, &reply);
            XFlush(peer_);
        }
    }
    // ∅ is not in the font and has no plain form: "?", where it was; € becomes "EUR"; CR is
    // dropped.
    EXPECT_EQ(pasted.get(), "St\x81tze ? 30 \x9E 40 cm, \x8C 12, EUR 5\n");

    // The backend owns the clipboard; the peer reads UTF-8.
    backend_->set_clipboard("Gr\x94\xE1" "e \x8C" "16");
    XSync(peer_, False);
    const Atom prop = XInternAtom(peer_, "PEER_PASTE", False);
    XConvertSelection(peer_, clipboard, utf8, prop, owner, CurrentTime);
    XSync(peer_, False);
    std::string got = "(no answer)";
    zq_test::Eventually([&] {
        XEvent ev;
        if (!XCheckTypedWindowEvent(peer_, owner, SelectionNotify, &ev)) return false;
        if (ev.xselection.property == None) {
            got = "(refused)";
        } else if (XGetWindowProperty(peer_, owner, prop, 0, 1024, True, AnyPropertyType, &type, &format, &count,
                                      &after, &data) == Success && data) {
            got.assign(reinterpret_cast<char *>(data), count);
            XFree(data);
        }
        return true;
    });
    EXPECT_EQ(got, "Größe ⌀16");
    // And pasting back into the program gives the same bytes.
    std::string back;
    EXPECT_TRUE(backend_->get_clipboard(back));
    EXPECT_EQ(back, "Gr\x94\xE1" "e \x8C" "16");
}

// F12 writes the framebuffer as a PNG into the output folder and does not reach the program.
TEST_F(X11Backend, F12WritesAScreenshot) {
    ZQ_NEED_DISPLAY();
    const std::filesystem::path out = zq_test::Own_Temp_Dir("x11-f12");
    zqhost::detail::Set_Env_Override("ZQHOST_OUT", out.c_str());
    open(640, 480);
    Screen screen(640, 480, 0x336699);
    screen.fill(10, 10, 19, 19, 0xFF0000);
    backend_->attach(screen.fb());
    Move_Pointer(100, 100);
    XTestFakeKeyEvent(peer_, XKeysymToKeycode(peer_, XK_F12), True, 0);
    XTestFakeKeyEvent(peer_, XKeysymToKeycode(peer_, XK_F12), False, 0);
    XTestFakeKeyEvent(peer_, XKeysymToKeycode(peer_, XK_Escape), True, 0);
    XTestFakeKeyEvent(peer_, XKeysymToKeycode(peer_, XK_Escape), False, 0);
    XSync(peer_, False);
    Event e;
    ASSERT_TRUE(Next_Non_Motion(e));
    EXPECT_EQ(e.key, 27);  // F12 itself is not a key of the program

    const std::string png = (out / "window-001.png").string();
    cairo_surface_t *s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    EXPECT_EQ(cairo_image_surface_get_width(s), 640);
    EXPECT_EQ(cairo_image_surface_get_height(s), 480);
    auto at = [&](int x, int y) {
        const unsigned char *row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t *>(row)[x] & 0xFFFFFF;
    };
    EXPECT_EQ(at(15, 15), 0xFF0000u);
    EXPECT_EQ(at(20, 15), 0x336699u);
    cairo_surface_destroy(s);
}

// The window killed while the program presents: whichever of the program's thread and the event
// thread meets the broken connection, the other one's next Xlib call must return, and the backend
// must go without waiting for ever. Several rounds, so that the program's thread meets it too.
TEST_F(X11Backend, AWindowKilledWhileTheProgramPresentsGoesWithoutWaiting) {
    ZQ_NEED_DISPLAY();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        open(320, 200);
        Screen screen(320, 200, 0xFFFFFF);
        backend_->attach(screen.fb());
        std::thread killer([peer = peer_, win = win_, round] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
            XKillClient(peer, win);
            XSync(peer, False);
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        uint32_t colour = 0;
        while (!backend_->connection_lost() && std::chrono::steady_clock::now() < until) {
            screen.fill(0, 0, 319, 199, colour += 0x010203);
            screen.present(*backend_, {0, 0, 319, 199});
        }
        killer.join();
        ASSERT_TRUE(backend_->connection_lost());
        // Every call after the loss returns at once.
        backend_->set_title("nach dem Verlust");
        backend_->set_cursor(6);
        screen.present(*backend_, {0, 0, 9, 9});
        // The backend's end joins its event thread: a hang here is the fault.
        auto gone = std::async(std::launch::async, [b = std::move(backend_)]() mutable { b.reset(); });
        if (gone.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            std::fprintf(stderr, "round %d: the backend of a lost window never ended\n", round);
            std::fflush(stderr);
            std::_Exit(1);
        }
        XCloseDisplay(peer_);
        peer_ = nullptr;
    }
}

}  // namespace

