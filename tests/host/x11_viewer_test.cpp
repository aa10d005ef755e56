// The print-list viewer in a real X window under its own Xvfb: the pages appear as the PDF
// renderer draws them, page keys and zoom move through them, "Drucken" writes the PDF and says
// so, Esc gives the screen back as it was.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "gui/screen.h"
#include "platform/layer.h"
#include "xvfb.h"
#include "zqhost/host.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_peer.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

std::string Para(int from, int to) {
    std::string s = "\n#SHOWPARA\n0x0\n7\n-1\n";
    for (int k = from; k <= to; ++k) s += " Zeile " + std::to_string(k) + "\n";
    return s + "#END_OF_TEXT\n0x0\n-1\n";
}

using zqtest::Screen_Pixel;

void Tap(Display *d, KeySym sym) {
    const KeyCode k = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, k, True, 0);
    XTestFakeKeyEvent(d, k, False, 0);
    XSync(d, False);
}

TEST(ViewerInAWindow, PagesZoomPrintAndTheScreenGivenBack) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    const fs::path dir = zq_test::Own_Temp_Dir("x11-viewer");
    using zqhost::detail::Set_Env_Override;
    Set_Env_Override("DISPLAY", xvfb.display().c_str());
    Set_Env_Override("ZQHOST_BACKEND", "x11");
    Set_Env_Override("ZQHOST_OUT", dir.c_str());
    Set_Env_Override("ZQHOST_PRINT_CMD", nullptr);
    // Three pages: two page breaks.
    const std::string list = (dir / "liste.oli").string();
    std::ofstream(list) << Para(1, 3) + "#NEWPAGE\n" + Para(4, 6) + "#NEWPAGE\n" + Para(7, 9);

    Init_Grafik_Mode();
    ASSERT_EQ(NPIXEL_X, 1280);
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_TRUE(d);
    const uint32_t before = Screen_Pixel(d, 640, 500);

    // The person: waits for the first page (white in the middle of the screen), then the next
    // page, zoom in, the last page, print (and the note's OK), close.
    std::thread person([&] {
        if (!zq_test::Eventually([&] { return Screen_Pixel(d, 640, 500) == 0xFFFFFF; })) return;
        XTestFakeMotionEvent(d, DefaultScreen(d), 640, 500, 0);
        Tap(d, XK_Next);
        Tap(d, XK_KP_Add);
        Tap(d, XK_F12);  // a screenshot for people to look at
        Tap(d, XK_End);
        // The last page as the person sees it before printing; the note that the list is printed
        // is a box of the layer over it, and Enter takes its OK once the person sees it.
        if (!zqtest::Screen_At_Rest(d)) return;
        const uint64_t last_page = zqtest::Screen_Sum(d);
        Tap(d, XK_p);
        const auto printed = [&] {
            std::error_code ec;
            for (const auto &e : fs::directory_iterator(dir / "print", ec))
                if (e.path().extension() == ".pdf") return true;
            return false;
        };
        if (!zq_test::Eventually(printed)) return;
        if (!zqtest::Screen_Changed_And_At_Rest(d, last_page)) return;
        Tap(d, XK_Return);
        Tap(d, XK_Escape);
    });
    EXPECT_EQ(Quick_OLI_View("B001", list.c_str()), 0);
    person.join();

    const std::vector<std::string> &t = zqhost::detail::Transcript();
    bool seen = false, noted = false;
    for (const std::string &line : t) {
        seen = seen || line.find("in the window: page 3 of 3, zoom 125 %") != std::string::npos;
        noted = noted || line.find("Druckliste als PDF gespeichert") != std::string::npos;
    }
    EXPECT_TRUE(seen) << "transcript tail: " << (t.empty() ? "" : t.back());
    EXPECT_TRUE(noted);
    bool pdf = false;
    if (fs::exists(dir / "print"))
        for (const auto &e : fs::directory_iterator(dir / "print")) pdf = pdf || e.path().extension() == ".pdf";
    EXPECT_TRUE(pdf);
    // The screen as it was before the view.
    EXPECT_TRUE(zq_test::Eventually([&] { return Screen_Pixel(d, 640, 500) == before; }))
        << std::hex << Screen_Pixel(d, 640, 500) << " " << before;
    XCloseDisplay(d);
    Exit_Grafik_Mode();
    zqhost::detail::Drop_Screen();  // closes the window
    zqhost::detail::Clear_Env_Overrides();
}

}  // namespace
