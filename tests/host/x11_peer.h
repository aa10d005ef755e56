// What the window tests ask the X server as a second client: the layer's window, a pixel of the
// screen, and a bounded wait for a condition. Include it after every other header: Xlib defines
// None, True, False and Bool as macros.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zqtest {

// The top-level window of the layer (class name "zqhost"), or 0.
inline Window Find_Layer_Window(Display *d) {
    Window root_ret, parent;
    Window *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n);
    for (unsigned i = 0; i < n && !found; ++i) {
        XClassHint hint{};
        if (XGetClassHint(d, children[i], &hint)) {
            if (hint.res_name && std::string(hint.res_name) == "zqhost") found = children[i];
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
        }
    }
    if (children) XFree(children);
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

// Polls the condition every 20 ms until it holds or the seconds have passed.
template <typename F>
bool Within_Seconds(int seconds, F condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

}  // namespace zqtest
