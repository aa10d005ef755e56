// What the window tests ask the X server as a second client: the layer's window, a pixel of the
// screen (a wait for a state is zq_test::Eventually). Include it after every other header: Xlib defines
// None, True, False and Bool as macros.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zqtest {

// The top-level windows of the layer (class name "zqhost"), in stacking order from the bottom.
inline std::vector<Window> Layer_Window_Ids(Display *d) {
    std::vector<Window> found;
    Window root_ret, parent;
    Window *children = nullptr;
    unsigned n = 0;
    XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n);
    for (unsigned i = 0; i < n; ++i) {
        XClassHint hint{};
        if (!XGetClassHint(d, children[i], &hint)) continue;
        if (hint.res_name && std::string(hint.res_name) == "zqhost") found.push_back(children[i]);
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    if (children) XFree(children);
    return found;
}

// The (first) top-level window of the layer, or 0.
inline Window Find_Layer_Window(Display *d) {
    const std::vector<Window> w = Layer_Window_Ids(d);
    return w.empty() ? 0 : w.front();
}

// What a window manager sends when the person presses a window's close button (or Alt+F4): the
// client message WM_DELETE_WINDOW of WM_PROTOCOLS, delivered at once.
inline void Send_Close_Request(Display *d, Window w) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &close);
    XSync(d, False);
}

struct LayerWindow {
    Window id;
    int x, y, width, height;
};

// Every mapped top-level window of the layer with its place and size.
inline std::vector<LayerWindow> Layer_Windows(Display *d) {
    std::vector<LayerWindow> found;
    for (Window w : Layer_Window_Ids(d)) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) found.push_back({w, a.x, a.y, a.width, a.height});
    }
    return found;
}

// What the screen shows at (x, y) of the root window, 0xRRGGBB; all bits set when unreadable.
inline uint32_t Screen_Pixel(Display *d, int x, int y) {
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xFFFFFFFF;
    const uint32_t p = static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// What a rectangle of the screen shows, row by row, each pixel 0xRRGGBB; empty when unreadable. A
// 32-bit image is read from its rows directly (XGetPixel for each pixel of the whole screen takes
// most of a wait's look at it).
inline std::vector<uint32_t> Screen_Pixels(Display *d, int x, int y, int w, int h) {
    std::vector<uint32_t> px;
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    if (!img) return px;
    px.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint32_t probe = 1;
    const bool native = img->bits_per_pixel == 32 &&
                        (img->byte_order == LSBFirst) == (*reinterpret_cast<const unsigned char *>(&probe) == 1);
    for (int j = 0; j < h; ++j) {
        const auto *row = reinterpret_cast<const uint32_t *>(img->data + static_cast<size_t>(j) * img->bytes_per_line);
        for (int i = 0; i < w; ++i)
            px.push_back((native ? row[i] : static_cast<uint32_t>(XGetPixel(img, i, j))) & 0xFFFFFF);
    }
    XDestroyImage(img);
    return px;
}

// What the whole screen shows, folded into one number.
inline uint64_t Screen_Sum(Display *d) {
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    const std::vector<uint32_t> px = Screen_Pixels(d, 0, 0, w, h);
    if (px.empty()) return 0;
    uint64_t sum = 1469598103934665603ull;
    for (uint32_t p : px) sum = (sum ^ p) * 1099511628211ull;
    return sum;
}

// Waits until the screen is at rest: the same picture at three looks a fifth of a second apart (a
// page, its design and a dialog are drawn between two waits for input, and then nothing moves).
// The state the person looks for before acting on what the screen shows.
inline bool Screen_At_Rest(Display *d) {
    uint64_t last = Screen_Sum(d);
    int same = 0;
    return zq_test::Eventually([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const uint64_t now = Screen_Sum(d);
        same = now == last ? same + 1 : 0;
        last = now;
        return same >= 2;
    });
}

// Waits until the screen shows something else than the picture of before (Screen_Sum), then until
// it is at rest: a dialog opened, a register changed.
inline bool Screen_Changed_And_At_Rest(Display *d, uint64_t before) {
    return zq_test::Eventually([&] { return Screen_Sum(d) != before; }) && Screen_At_Rest(d);
}

}  // namespace zqtest
