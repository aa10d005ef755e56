// Inner state of the headless screen layer: sheets and their elements, message boxes, the scripted
// input queue of the test API, and the unattended policy for modal waits without input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace zqhost::detail {

enum class ElemKind { Button, Help, Escape, Register, Member, Radio, Text, Float, Logical, Stringlist,
                      Copy, Area, Slider };

struct Element {
    int handle = 0;
    ElemKind kind = ElemKind::Button;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int code = 0;
    int active = 1;
    int motion = 0;             // escape area reporting mouse motion
    const HostImage *raster = nullptr;
    std::string text;           // button text, help key
    std::string comment;        // tooltip
    int parent = 0;             // register of a member, area of a slider
    int *int_var = nullptr;     // radio / logical variable
    int int_value = 0;
    double *double_var = nullptr;
    char *buffer = nullptr;
    PS_Area_Callback callback = nullptr;
    void *data = nullptr;
    int ox = 0, oy = 0;         // scroll origin of an area
};

struct Sheet {
    int handle = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int s1 = 0, s2 = 0, n = 0;
    std::string title;
    bool framed = true;
    bool active = false;
    int ok_code = 0, break_code = 0, click_outside = 0;
    int *dx = nullptr, *dy = nullptr;  // displacement ints of the caller
    int moved_x = 0, moved_y = 0;
    int selected_member = 0;
    int unattended_answers = 0;
    std::vector<Element> elements;
};

struct GuiState {
    bool initialised = false;
    bool grafik = false;
    std::vector<Sheet> sheets;
    int next_handle = 1;
    bool no_frame_next = false;
    int base_x1 = 0, base_y1 = 0, base_x2 = 0, base_y2 = 0;
    // message box under construction
    std::string msg_title;
    std::vector<std::string> msg_lines;
    int msg_symbol = 0;
    // hooks
    int (*close_fct)(void) = nullptr;
    void (*sometimes_fn)(void) = nullptr;
    void (*always_fn)(void) = nullptr;
    bool always_on = false;
    std::string frame_title;
    std::string help_file, help_dir;
    std::string clipboard;
    int cursor = 0;
    int timer = 0;
    std::vector<int> keys;           // key buffer
    // test API
    bool session = false;
    test::Unattended unattended = test::Unattended::Auto;
    std::vector<test::Item> queue;
    std::vector<test::BoxRecord> boxes;
    std::vector<test::SheetRecord> sheets_defined;
    std::string last_view_text;
    std::function<void(const std::string &)> on_failure;
};

GuiState &Gui();
// Reads the configuration once (screen size, policy) and sets the screen globals.
void Ensure_Init();
void Reset_Gui();

// The top sheet or null.
Sheet *Top_Sheet();
Element *Find_Element(int handle, Sheet **owner = nullptr);

// The unattended policy: a modal wait without input. 'what' names the wait in the transcript.
// Answers true when the run may go on with the default answer; under "fail" outside the test API
// the process ends with status 70 here.
bool Unattended_Default(const std::string &what);

// The next scripted item when it is of one of the wanted kinds; removes it. nullptr when the queue
// is empty; an unfitting item is a scripted error (test failure) and is dropped.
const test::Item *Next_Item(std::initializer_list<test::ItemKind> wanted, const std::string &what,
                            test::Item &storage);

// Ends the process after a close request the program allowed (transcript written at exit).
[[noreturn]] void Close_Process(int status);

}  // namespace zqhost::detail
