// A person's hand on the X display of a window test, played through XTest: pointer moves, clicks
// and keys with the pauses a hand leaves between them. Include it after every other header: Xlib
// defines None, True, False and Bool as macros.
#pragma once

#include <chrono>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace zqtest {

inline void Pause(int ms = 400) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

inline void Move(Display *d, int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, 0);
    XSync(d, False);
}

// A click where the pointer is (a dialog puts it on its OK button).
inline void Click_Here(Display *d) {
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XSync(d, False);
    Pause();
}

inline void Click(Display *d, int x, int y) {
    Move(d, x, y);
    Pause();
    Click_Here(d);
}

inline void Key(Display *d, KeySym sym, bool control = false) {
    const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
    if (control) XTestFakeKeyEvent(d, ctrl, True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, 0);
    if (control) XTestFakeKeyEvent(d, ctrl, False, 0);
    XSync(d, False);
    Pause(100);
}

}  // namespace zqtest
