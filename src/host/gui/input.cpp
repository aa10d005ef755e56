// Mouse, keys and events without a window: the pointer and button state the program reads, the key
// buffer, and event waits that never block (nothing arrives without the screen layer's queue).
#include <algorithm>
#include <string>

#include "gui/gui.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace {

struct Pointer {
    int rx1 = -1, ry1 = -1, rx2 = -1, ry2 = -1;  // restriction, none while rx1 < 0
    std::vector<int> saved_restrictions;
    int saved_x = 0, saved_y = 0;
    int visible = 1;
};

Pointer &pointer() {
    static Pointer p;
    return p;
}

}  // namespace

void Get_Mouse_Event(void) {
    Ensure_Init();
    // No device events without a window: the button is up, so "wait for release" ends at once.
    M_LEFT = 0;
    M_RIGHT = 0;
    M_SCROLL = 0;
}

void InitKVEMessage(int *record) {
    if (!record) return;
    for (int i = 0; i < KVE_MSG_WORDS; ++i) record[i] = 0;
}

int GetKVEMessage(int mask, int *record) {
    Ensure_Init();
    GuiState &g = Gui();
    if ((mask & KVE_EV_KEY) && !g.keys.empty()) {
        const int key = g.keys.front();
        g.keys.erase(g.keys.begin());
        if (record) {
            record[KVE_MSG_KIND] = KVE_EV_KEY;
            record[KVE_MSG_KEY] = key;
        }
        return KVE_EV_KEY;
    }
    if (mask & KVE_EV_TIMEOUT) {
        const int ms = record ? record[KVE_MSG_TIMEOUT] : 0;
        KVESleep(ms > 0 ? ms : 1);
        if (record) record[KVE_MSG_KIND] = KVE_EV_TIMEOUT;
        return KVE_EV_TIMEOUT;
    }
    if (mask == KVE_EV_RELEASE) return 0;  // never waits: drops a queued release, none is queued
    if (mask & KVE_EV_RELEASE) {
        // A wait for a release after a press made by the kit: the button is up.
        M_LEFT = 0;
        if (record) record[KVE_MSG_KIND] = KVE_EV_RELEASE;
        return KVE_EV_RELEASE;
    }
    // Without input nothing ever arrives; a loop that waits for it must not hang.
    Unattended_Default("event wait 0x" + std::to_string(mask) + " -> release");
    M_LEFT = 0;
    if (record) record[KVE_MSG_KIND] = KVE_EV_RELEASE;
    return KVE_EV_RELEASE;
}

int hitkey(void) {
    GuiState &g = Gui();
    return g.keys.empty() ? -1 : g.keys.front();
}

int getkey(void) {
    GuiState &g = Gui();
    if (g.keys.empty()) return -1;
    const int k = g.keys.front();
    g.keys.erase(g.keys.begin());
    return k;
}

int getkeymask(void) { return 0; }

void msStCu(int x, int y) {
    Pointer &p = pointer();
    if (p.rx1 >= 0) {
        x = std::clamp(x, p.rx1, p.rx2);
        y = std::clamp(y, p.ry1, p.ry2);
    }
    M_XPOS = x;
    M_YPOS = y;
}

void msStat(int *x, int *y, int *buttons) {
    if (x) *x = M_XPOS;
    if (y) *y = M_YPOS;
    if (buttons) *buttons = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
}

void msVisi(int visible) { pointer().visible = visible; }

void setMouseCursor(int shape) {
    GuiState &g = Gui();
    if (g.cursor != shape) Note("cursor " + std::to_string(shape));
    g.cursor = shape;
}

int currentMouseCursor(void) { return Gui().cursor; }

void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
    Pointer &p = pointer();
    p.saved_restrictions.clear();
    p.rx1 = std::min(x1, x2);
    p.ry1 = std::min(y1, y2);
    p.rx2 = std::max(x1, x2);
    p.ry2 = std::max(y1, y2);
}

void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
    Pointer &p = pointer();
    p.saved_restrictions.insert(p.saved_restrictions.end(), {p.rx1, p.ry1, p.rx2, p.ry2});
    p.rx1 = std::min(x1, x2);
    p.ry1 = std::min(y1, y2);
    p.rx2 = std::max(x1, x2);
    p.ry2 = std::max(y1, y2);
}

void Push_Mouse_Move_Restriction(void) {
    Pointer &p = pointer();
    if (p.saved_restrictions.size() < 4) {
        p.rx1 = p.ry1 = p.rx2 = p.ry2 = -1;
        return;
    }
    auto &v = p.saved_restrictions;
    p.ry2 = v.back(); v.pop_back();
    p.rx2 = v.back(); v.pop_back();
    p.ry1 = v.back(); v.pop_back();
    p.rx1 = v.back(); v.pop_back();
}

void Init_Mouse_Position(int x, int y) { msStCu(x, y); }

void Save_Mouse_Position(void) {
    pointer().saved_x = M_XPOS;
    pointer().saved_y = M_YPOS;
}

void Restore_Mouse_Position(void) { msStCu(pointer().saved_x, pointer().saved_y); }

void Set_MouseWheel_Activity(int) {}

int KVESetTimer(int n) {
    GuiState &g = Gui();
    const int prev = g.timer;
    g.timer = n;
    return prev;
}

// ---- In-place edits ---------------------------------------------------------------------------

int Short_Edit_Float(int, int, const char *, double *) {
    Ensure_Init();
    // No keys without a window: the edit ends at once with the value unchanged.
    Unattended_Default("in-place number edit -> unchanged");
    LAST_SHEET_EDIT_KEY = KEY_ESC;
    return 0;
}

int Short_Edit_Text(int, int, char *, int, int) {
    Ensure_Init();
    Unattended_Default("in-place text edit -> unchanged");
    LAST_SHEET_EDIT_KEY = KEY_ESC;
    return 0;
}

void Set_Short_Edit_Text_Scrollmode(int) {}
