// Screens behind the layer: the headless one, which shows nothing and takes its input from the
// scripted queue, and the X11 window. Both show the one framebuffer every pixel call draws into.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace zqhost {

// Inclusive rectangle in screen pixels.
struct Rect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool empty() const { return x2 < x1 || y2 < y1; }
};

// The screen's pixels, 0x00RRGGBB, row after row. The layer owns it; a backend only reads it,
// and only while holding `lock` (pixel calls may come from a second thread, such as the busy
// animation).
struct Framebuffer {
    int width = 0, height = 0;
    uint32_t *pixels = nullptr;
    std::mutex *lock = nullptr;
};

enum class EventKind { Motion, Press, Release, Wheel, Key, Close };

// One input event as the layer's wait points consume it. Keys arrive already as the program's key
// codes: code page 850 bytes for characters, 8/9/13/27 and Ctrl-A/C/V/X as 1/3/22/24, other keys
// 256 + PC scan code (F1 315 ... F12 390, Up 328, Down 336, ...).
struct Event {
    EventKind kind = EventKind::Motion;
    int x = 0, y = 0;  // pointer position (all kinds)
    int button = 0;    // Press/Release: 1 left, 2 right
    int wheel = 0;     // Wheel: steps, positive away from the user
    int key = 0;       // Key: the key code
};

class Backend {
public:
    virtual ~Backend() = default;
    // The framebuffer the backend repaints from, also between presents (exposure while the
    // program computes or waits for a tool).
    virtual void attach(const Framebuffer &fb) = 0;
    // Shows the dirty rectangle of the framebuffer now. The caller holds the framebuffer's lock
    // (the backend's own repaints take it; a present must not wait for it).
    virtual void present(const Rect &dirty) = 0;
    // The next input event; waits up to timeout_ms (-1: until one comes). False on timeout.
    virtual bool next_event(Event &event, int timeout_ms) = 0;
    virtual void set_title(const std::string &cp850) = 0;
    virtual void set_cursor(int shape) = 0;  // 0 arrow, 6 wait, 18 hand
    // Moves the pointer; a window moves it only while the pointer is inside.
    virtual void warp_pointer(int x, int y) = 0;
    // False while the pointer is outside the window.
    virtual bool pointer_inside() const = 0;
    // The desktop clipboard as code page 850 text; false when there is none.
    virtual bool get_clipboard(std::string &cp850) = 0;
    virtual void set_clipboard(const std::string &cp850) = 0;
    // The size the backend shows: a window is never larger than its display, so it may be smaller
    // than asked for, and the framebuffer should then be made this size. 0 x 0: as asked.
    virtual void screen_size(int &width, int &height) const { width = height = 0; }
    // True once the window is gone for good: killed by the desktop, or the display's connection
    // broken. The backend then shows nothing and has no more input.
    virtual bool connection_lost() const { return false; }
};

// The X11 window of width x height (never larger than the display), at the display's top left
// corner or in its middle; null with a reason in `error` when no display can be opened.
std::unique_ptr<Backend> Make_X11_Backend(int width, int height, std::string &error, bool centred = false);

}  // namespace zqhost
