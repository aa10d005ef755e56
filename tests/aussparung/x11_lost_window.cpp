// A window killed by the desktop (XKillClient, the X server staying up) at every moment a person
// can meet: the run ends within 5 s with status 0 and one line on standard error, opens no window
// again and waits for nobody, leaves no lock and no working copy, and the input, the print list and
// the import log on disk are those of the start, or all three those of a save. The run names the
// window backend itself (ZQHOST_BACKEND=x11), so that a wait after the loss could reconnect to the
// display that is still there. One fixture: UZ04 with an import log, the print list a marker text.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "xvfb.h"

// Xlib defines None, True, False and Bool as macros: after every other header.
#include "x11_peer.h"
#include "x11_person.h"

namespace {

namespace fs = std::filesystem;
using zqtest::Layer_Windows;
using zqtest::LayerWindow;

// Screen points of UZ04 at 1280 x 1024 (as the headless sessions find them).
constexpr int kHeightX = 876, kHeightY = 103;        // beam height on register 1
constexpr int kRegister2X = 110, kRegister2Y = 28;
constexpr int kImportX = 44, kImportY = 279;         // "Schnittgrößen aus Bauteil importieren"
constexpr int kInquiryOkX = 778, kInquiryOkY = 608;  // OK of the inquiry before the import
constexpr int kPreviewX = 1115, kEndX = 1250, kHelpX = 1205, kBarY = 27;

const char kListMarker[] = "Druckliste der gespeicherten Eingabe\n";

std::string Read(const fs::path &path) { return zq_test::Read_File(path.string()); }

// A copy of the example environment with UZ04's import log and its marker print list, and the
// tool stub as the environment's component and section-force tools.
struct Position {
    fs::path root, project;
    std::string input, log;

    explicit Position(const std::string &name) {
        root = zq_test::Own_Temp_Dir("x11-lost-window-" + name);
        fs::copy(ZQ_EXAMPLES_DIR, root, fs::copy_options::recursive);
        project = root / "projekt";
        std::ofstream(project / "UZ04_01.OLI", std::ios::binary) << kListMarker;
        fs::copy_file(ZQ_IMPORT_LOG, project / "UZ04_01.EXP");
        for (const char *tool : {"KVOSelct.exe", "DarUzuve.exe"}) fs::create_symlink(ZQ_ENVTOOL, root / "EXEC" / tool);
        input = Read(project / "UZ04_01.INP");
        log = Read(project / "UZ04_01.EXP");
    }
};

struct ProgramRun {
    pid_t pid = -1;
    fs::path err, out;
    int status = -1;
    bool done = false;
    bool ended() {
        if (!done && pid > 0) done = waitpid(pid, &status, WNOHANG) == pid;
        return done;
    }
};

// The interactive run of UZ04 in the copy, on the display; standard output and error kept apart.
ProgramRun Start_Run(const zqtest::Xvfb &xvfb, const Position &p, const std::string &name) {
    ProgramRun r;
    r.out = p.root / (name + ".out");
    r.err = p.root / (name + ".err");
    r.pid = fork();
    if (r.pid == 0) {
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(v, (p.root / v).c_str(), 1);
        setenv("ZQHOST_OUT", (p.root / ("zqhost-" + name)).c_str(), 1);
        setenv("ZQHOST_SCREEN", "1280x1024", 1);
        setenv("ZQHOST_FIXED_TIME", "2026-01-05 09:30", 1);
        setenv("ZQHOST_BACKEND", "x11", 1);
        setenv("ZQTOOL_DELAY_MS", "30000", 1);  // the tool's window stays while the run is killed
        unsetenv("ZQHOST_SCRIPT");
        if (chdir(p.project.c_str()) != 0) _exit(125);
        if (!freopen(r.out.c_str(), "w", stdout) || !freopen(r.err.c_str(), "w", stderr)) _exit(126);
        execl(ZQ_PROGRAM, "zq-aussparung", "UZ04", "0", "1", "1", static_cast<char *>(nullptr));
        _exit(127);
    }
    return r;
}

// A sum over a rectangle of the screen, to see that something was drawn there.
unsigned long Region_Sum(Display *d, int x, int y, int w, int h) {
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                            ZPixmap);
    if (!img) return 0;
    unsigned long sum = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) sum = sum * 31 + (XGetPixel(img, i, j) & 0xFFFFFF);
    XDestroyImage(img);
    return sum;
}

// A click, then the wait until the rectangle shows something else (a box, a page, the viewer).
bool Click_And_See(Display *d, int cx, int cy, int x, int y, int w, int h) {
    const unsigned long before = Region_Sum(d, x, y, w, h);
    zqtest::Click(d, cx, cy);
    return zq_test::Eventually([&] { return Region_Sum(d, x, y, w, h) != before; });
}

bool Centre_Changes_After_Click(Display *d, int cx, int cy) { return Click_And_See(d, cx, cy, 540, 462, 200, 100); }

// The pids of the tools whose windows the registry holds.
std::vector<pid_t> Tool_Windows(const Position &p) {
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(p.root / "TEMP" / ".kvewindows", ec))
        if (e.path().extension() == ".win") pids.push_back(static_cast<pid_t>(std::atoi(e.path().stem().c_str())));
    return pids;
}

struct Moment {
    const char *name;
    // The person's steps from the sheet to the moment; false when the moment was not reached.
    std::function<bool(Display *, const Position &)> reach;
    bool may_save;  // the files may be those of a save
};

const Moment kMoments[] = {
    {"sheet", [](Display *, const Position &) { return true; }, false},
    {"note", [](Display *d, const Position &) { return Centre_Changes_After_Click(d, kHelpX, kBarY); }, false},
    {"end_dialog", [](Display *d, const Position &) { return Centre_Changes_After_Click(d, kEndX, kBarY); }, false},
    {"preview",
     [](Display *d, const Position &) { return Click_And_See(d, kPreviewX, kBarY, 0, 0, 400, 45); }, false},
    {"import_tool",
     [](Display *d, const Position &p) {
         if (!Click_And_See(d, kRegister2X, kRegister2Y, 0, 260, 300, 40)) return false;
         if (!Centre_Changes_After_Click(d, kImportX, kImportY)) return false;
         zqtest::Click(d, kInquiryOkX, kInquiryOkY);
         return zq_test::Eventually([&] { return !Tool_Windows(p).empty(); });
     },
     false},
    {"save",
     [](Display *d, const Position &) {
         zqtest::Click(d, kHeightX, kHeightY);
         zqtest::Key(d, XK_9);
         zqtest::Key(d, XK_0);
         zqtest::Key(d, XK_Return);
         if (!Centre_Changes_After_Click(d, kEndX, kBarY)) return false;
         zqtest::Move(d, 640, 512);  // "speichern und beenden" stands chosen: Return takes it
         XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Return), True, 0);
         XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Return), False, 0);
         XSync(d, False);
         return true;
     },
     true},
};

void PrintTo(const Moment &m, std::ostream *os) { *os << m.name; }

class LostWindowAt : public ::testing::TestWithParam<Moment> {};

// What a run ended by a lost window must show: it ends (no wait of it goes on waiting), status 0, the
// one line, no signal.
void Expect_Lost_Window_End(ProgramRun &r, const char *what) {
    const auto killed = std::chrono::steady_clock::now();
    const bool ended = zq_test::Eventually([&] { return r.ended(); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    EXPECT_TRUE(ended) << what << ": the run still waits " << seconds << " s after its window was killed\n" << Read(r.out) << Read(r.err);
    if (!ended) {
        kill(r.pid, SIGKILL);
        waitpid(r.pid, &r.status, 0);
        r.done = true;
        return;
    }
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
        << what << ": status " << r.status << " after " << seconds << " s\n" << Read(r.out) << Read(r.err);
    const std::string err = Read(r.err);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << what << ": standard error\n" << err;
    EXPECT_NE(err.find("Verbindung zum Fenster verloren"), std::string::npos) << what << ": " << err;
}

void Expect_Nothing_Left(const Position &p, bool may_save, const char *what) {
    for (const char *left : {"UZ04_01.LCK", "UZ04_01_TMP.OLI", "UZ04_01_TMP.EXP", "UZ040001_TMP.SPF", "UZ04_01.SAV"})
        EXPECT_FALSE(fs::exists(p.project / left)) << what << ": " << left;
    for (const auto &e : fs::directory_iterator(p.project))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << what << ": " << e.path();
    const std::string input = Read(p.project / "UZ04_01.INP"), list = Read(p.project / "UZ04_01.OLI");
    EXPECT_EQ(Read(p.project / "UZ04_01.EXP"), p.log) << what << ": the import log";
    if (input == p.input) {
        EXPECT_EQ(list, kListMarker) << what << ": the old input beside another print list";
        EXPECT_FALSE(fs::exists(p.project / "UZ040001.SPF")) << what << ": a plot file of edits nobody saved";
    } else {
        EXPECT_TRUE(may_save) << what << ": the input changed without a save";
        EXPECT_NE(input.find(" 90.000000 35.000000"), std::string::npos) << what << ": " << input;
        EXPECT_NE(list, kListMarker) << what << ": the saved input beside the old print list";
    }
}

TEST_P(LostWindowAt, EndsTheRunAsDiscarded) {
    const Moment &m = GetParam();
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    ASSERT_EQ(std::system(("setxkbmap -display " + xvfb.display() + " de").c_str()), 0);
    Position p(m.name);
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(d, nullptr);
    ProgramRun r = Start_Run(xvfb, p, "run");
    ASSERT_GT(r.pid, 0);
    ASSERT_TRUE(zq_test::Eventually([&] {
        const std::vector<LayerWindow> w = Layer_Windows(d);
        return w.size() == 1 && w[0].width == 1280 && zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
    })) << Read(r.out);
    const Window window = Layer_Windows(d)[0].id;
    ASSERT_TRUE(m.reach(d, p)) << m.name << ": the moment was not reached\n" << Read(r.out);
    zqtest::Pause(200);
    // A save may end the run before its window is killed: the window is gone then, which the
    // server answers with an error that is no fault of the run.
    XErrorHandler before = XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    XKillClient(d, window);
    XSync(d, False);
    XSetErrorHandler(before);
    if (m.may_save && r.ended() && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) {
        // Saved and ended before the kill: the run of a save, with nothing left beside it.
        XCloseDisplay(d);
        Expect_Nothing_Left(p, true, m.name);
        EXPECT_NE(Read(p.project / "UZ04_01.INP"), p.input) << m.name << ": ended with status 1 but not saved";
        return;
    }
    Expect_Lost_Window_End(r, m.name);
    EXPECT_TRUE(Layer_Windows(d).empty()) << m.name << ": a window opened again after the loss";
    for (pid_t tool : Tool_Windows(p)) kill(tool, SIGTERM);
    XCloseDisplay(d);
    Expect_Nothing_Left(p, m.may_save, m.name);
    // The one line says how the run ended: a save finished after the loss kept the input.
    const std::string err = Read(r.err);
    const bool saved = Read(p.project / "UZ04_01.INP") != p.input;
    EXPECT_NE(err.find(saved ? "; die Eingabe ist gespeichert\n" : "; der Lauf endet ohne zu speichern\n"),
              std::string::npos)
        << m.name << (saved ? " (saved)" : " (not saved)") << ": " << err;
}

INSTANTIATE_TEST_SUITE_P(Moments, LostWindowAt, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment> &i) { return std::string(i.param.name); });

// The window killed while a save waits on its note (the import log cannot take its new records: a
// folder stands where the log was). The save goes on without the window, and the run's one line on
// standard error says that the input was saved, as the files show.
TEST(LostWindow, DuringASaveTheLineSaysTheInputWasSaved) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    ASSERT_EQ(std::system(("setxkbmap -display " + xvfb.display() + " de").c_str()), 0);
    Position p("save-note");
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(d, nullptr);
    ProgramRun r = Start_Run(xvfb, p, "run");
    ASSERT_GT(r.pid, 0);
    ASSERT_TRUE(zq_test::Eventually([&] {
        return Layer_Windows(d).size() == 1 && zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
    })) << Read(r.out);
    // The run has its working copy of the log; the log's place is taken from here on.
    fs::remove(p.project / "UZ04_01.EXP");
    fs::create_directories(p.project / "UZ04_01.EXP" / "belegt");
    zqtest::Click(d, kHeightX, kHeightY);
    zqtest::Key(d, XK_9);
    zqtest::Key(d, XK_0);
    zqtest::Key(d, XK_Return);
    ASSERT_TRUE(Centre_Changes_After_Click(d, kEndX, kBarY)) << Read(r.out);
    zqtest::Key(d, XK_Return);  // "speichern und beenden"
    // The input is on disk, and the note on the log stands: the window goes.
    ASSERT_TRUE(zq_test::Eventually([&] { return Read(p.project / "UZ04_01.INP") != p.input; })) << Read(r.out);
    zqtest::Pause(1500);
    EXPECT_FALSE(r.ended()) << "the save did not wait on its note\n" << Read(r.out) << Read(r.err);
    XKillClient(d, Layer_Windows(d)[0].id);
    XSync(d, False);
    Expect_Lost_Window_End(r, "save with a note");
    XCloseDisplay(d);
    EXPECT_EQ(Read(r.err), "zqhost: Verbindung zum Fenster verloren (geschlossen oder Anzeige beendet); "
                           "die Eingabe ist gespeichert\n");
    EXPECT_NE(Read(p.project / "UZ04_01.INP").find(" 90.000000 35.000000"), std::string::npos);
    EXPECT_NE(Read(p.project / "UZ04_01.OLI"), kListMarker) << "the saved input beside the old print list";
    EXPECT_FALSE(fs::exists(p.project / "UZ04_01.SAV"));
}

// SIGTERM, SIGINT and SIGHUP while the window run waits for the person (its sheet shown, the run
// asleep in the window's wait for an event): the wait wakes for the signal and the run ends as a
// lost window ends it, discarded, status 0, its one line naming the signal; nothing is left beside
// the position and the files are those of the start.
TEST(StopSignal, AWindowWaitingForThePersonEndsAsDiscarded) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    Position p("signal");
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(d, nullptr);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ProgramRun r = Start_Run(xvfb, p, "run");
        ASSERT_GT(r.pid, 0);
        ASSERT_TRUE(zq_test::Eventually([&] {
            return Layer_Windows(d).size() == 1 && zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
        })) << Read(r.out);
        ASSERT_EQ(kill(r.pid, signal), 0);
        ASSERT_TRUE(zq_test::Eventually([&] { return r.ended(); })) << "the wait did not wake for the signal";
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "status " << r.status << "\n" << Read(r.err);
        const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
        EXPECT_EQ(Read(r.err), "zqhost: durch " + name + " beendet; der Lauf endet ohne zu speichern\n");
        EXPECT_TRUE(zq_test::Eventually([&] { return Layer_Windows(d).empty(); }));
        Expect_Nothing_Left(p, false, name.c_str());
    }
    XCloseDisplay(d);
}

// A second run waits for the position in its box window; the box killed, that run ends at once and
// touches nothing of the position the first run still holds. The first run's window killed then,
// it ends the same way and leaves the position as it was.
TEST(LostWindow, TheBoxOfAWaitingRunKilled) {
    zqtest::Xvfb xvfb;
    ZQ_NEED_XVFB(xvfb);
    Position p("waiting");
    Display *d = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(d, nullptr);
    ProgramRun first = Start_Run(xvfb, p, "first");
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(zq_test::Eventually([&] {
        return Layer_Windows(d).size() == 1 && zqtest::Screen_Pixel(d, kHeightX - 16, kHeightY) == 0xFFFFFF;
    })) << Read(first.out);
    const Window first_window = Layer_Windows(d)[0].id;
    ProgramRun second = Start_Run(xvfb, p, "second");
    ASSERT_GT(second.pid, 0);
    Window box = 0;
    ASSERT_TRUE(zq_test::Eventually([&] {
        for (const LayerWindow &w : Layer_Windows(d))
            if (w.id != first_window) box = w.id;
        return box != 0;
    })) << Read(second.out);
    XKillClient(d, box);
    XSync(d, False);
    Expect_Lost_Window_End(second, "waiting run");
    EXPECT_FALSE(first.ended()) << "the first run ended with the second";
    EXPECT_TRUE(fs::exists(p.project / "UZ04_01.LCK")) << "the waiting run took the lock of the first";
    ASSERT_EQ(Layer_Windows(d).size(), 1u) << "a window opened again after the loss";

    XKillClient(d, first_window);
    XSync(d, False);
    Expect_Lost_Window_End(first, "first run");
    XCloseDisplay(d);
    Expect_Nothing_Left(p, false, "two runs");
}

}  // namespace
