// The person's edit of example position UZ04 in the program's window (1280 x 1024): a click into
// the beam height on register 1 (its text selected), "85" and Enter, a click beside the page, "Ende" on the button bar
// and Enter in the end dialog (its first choice, "speichern und beenden", stands chosen) confirmed
// with a click where the dialog puts the mouse, on its OK button. The program then saves the input
// and ends with 1. Include it after every other header (Xlib macros).
#pragma once

#include "x11_peer.h"
#include "x11_person.h"

namespace zqtest {

// Screen points of the sheet: the field of the beam height (right column, "Höhe/Breite"), a point
// below the page, the bar's "Ende" button.
constexpr int kHeightX = 870, kHeightY = 103;
constexpr int kOutsideX = 640, kOutsideY = 1015;
constexpr int kEndX = 1250, kEndY = 27;

// Waits for the window (30 s at most), then plays the edit; false when no window came.
inline bool Edit_Height_To_85_And_Save(Display *d) {
    Window win = 0;
    if (!Within_Seconds(30, [&] { return (win = Find_Layer_Window(d)) != 0; })) return false;
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the first page and its design
    Click(d, kHeightX, kHeightY);
    Key(d, XK_8);
    Key(d, XK_5);
    Key(d, XK_Return);
    Pause();
    Click(d, kOutsideX, kOutsideY);
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the page rebuilt, the design again
    Click(d, kEndX, kEndY);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Click_Here(d);
    return true;
}

}  // namespace zqtest
