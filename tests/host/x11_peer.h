// What the window tests ask the X server as a second client: the layer's window, a pixel of the
// screen, and a bounded wait for a condition. Include it after every other header: Xlib defines
// None, True, False and Bool as macros.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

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
