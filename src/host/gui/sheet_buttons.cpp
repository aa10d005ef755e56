// Buttons of the property sheets: push buttons (text or picture), copy and help buttons, escape
// areas, radio buttons, check boxes, and the registers with their tabs.
#include <algorithm>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace zqhost::detail {

void Draw_Button_Family(Element &e) {
    const int font = RFONT_SANS;
    const FontLine line = Font_Line(font);
    const bool on = e.active > 0;
    switch (e.kind) {
        case ElemKind::Button:
        case ElemKind::Copy:
        case ElemKind::Help: {
            Fill_Rect(e.x1, e.y1, e.x2, e.y2, e.action_state ? kHighlight : kWindowBg);
            Bevel(e.x1, e.y1, e.x2, e.y2, true);
            if (e.kind == ElemKind::Help) {
                const int w = Text_Width(RFONT_SANS | RFONT_BOLD, "?", 1);
                Draw_Text((e.x1 + e.x2 + 1 - w) / 2, (e.y1 + e.y2) / 2 + 5, "?", RFONT_SANS | RFONT_BOLD, kText);
            } else if (e.raster) {
                Draw_Image(e.raster, (e.x1 + e.x2 + 1 - e.raster->width) / 2, (e.y1 + e.y2 + 1 - e.raster->height) / 2);
                if (!on) {  // inactive: every other pixel in the button colour
                    for (int y = e.y1 + 2; y < e.y2 - 1; ++y)
                        for (int x = e.x1 + 2 + (y & 1); x < e.x2 - 1; x += 2) Fill_Rect(x, y, x, y, kWindowBg);
                }
            } else {
                const int w = Text_Width(font, e.text.c_str(), static_cast<int>(e.text.size()));
                Draw_Text((e.x1 + e.x2 + 1 - w) / 2, (e.y1 + e.y2 + 1) / 2 + (line.ascent - line.descent) / 2, e.text,
                          font, on ? kText : kDisabled);
            }
            break;
        }
        case ElemKind::Radio: {
            const int cx = e.x1 + 6, cy = e.y1 + 6;
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx) {
                    const int d = dx * dx + dy * dy;
                    if (d <= 36) Fill_Rect(cx + dx, cy + dy, cx + dx, cy + dy, d >= 25 ? kShadow : kFieldBg);
                }
            if (e.int_var && *e.int_var == e.int_value)
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (dx * dx + dy * dy <= 5) Fill_Rect(cx + dx, cy + dy, cx + dx, cy + dy, on ? kText : kDisabled);
            break;
        }
        case ElemKind::Logical: {
            Fill_Rect(e.x1, e.y1, e.x1 + 12, e.y1 + 12, kFieldBg);
            Bevel(e.x1, e.y1, e.x1 + 12, e.y1 + 12, false);
            if (e.int_var && *e.int_var) {
                for (int k = 0; k < 3; ++k) Fill_Rect(e.x1 + 3 + k, e.y1 + 6 + k, e.x1 + 3 + k, e.y1 + 7 + k, kText);
                for (int k = 0; k < 5; ++k) Fill_Rect(e.x1 + 6 + k, e.y1 + 7 - k, e.x1 + 6 + k, e.y1 + 8 - k, kText);
            }
            if (!e.text.empty()) Draw_Text(e.x1 + 18, e.y1 + 11, e.text, font, on ? kText : kDisabled);
            break;
        }
        default: break;
    }
}

}  // namespace zqhost::detail

int Add_Single_Button_to_PS(int x, int y, int /*mode*/, int code, const char *text,
                            const HostImage *raster, int /*flags*/) {
    Element e;
    e.kind = ElemKind::Button;
    e.x1 = x;
    e.y1 = y;
    e.text = text ? text : "";
    if (raster) {
        e.x2 = x + raster->width + 11;
        e.y2 = y + raster->height + 7;
    } else {
        e.x2 = x + std::max(40, Text_Width(RFONT_SANS, e.text.c_str(), static_cast<int>(e.text.size())) + 16) - 1;
        e.y2 = y + 21;
    }
    e.code = code;
    e.raster = raster;
    return Add_Element(e);
}

int Add_Help_to_PS(int x, int y, int, int, int, const char *key) {
    Element e;
    e.kind = ElemKind::Help;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + 27;
    e.y2 = y + 23;
    e.text = key ? key : "";
    return Add_Element(e);
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int /*mode*/, int code) {
    Element e;
    e.kind = ElemKind::Escape;
    e.x1 = std::min(x1, x2);
    e.y1 = std::min(y1, y2);
    e.x2 = std::max(x1, x2);
    e.y2 = std::max(y1, y2);
    e.code = code;
    return Add_Element(e);
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on) {
    if (Element *e = Find_Element(area)) e->motion = on;
}

int ActivState_of_Button_PS(int handle) {
    const Element *e = Find_Element(handle);
    return e ? e->active : 0;
}

void Change_Action_State_PS(int button, int state) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(button, &owner)) {
        e->action_state = state;
        if (owner->active) {
            Draw_Element(*owner, *e);
            Present(false);
        }
    }
}

void Reset_Button_Frame(int button) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(button, &owner); e && owner->active) {
        Bevel(e->x1, e->y1, e->x2, e->y2, true);
        Present(false);
    }
}

void Snap_Colored_Layout_of_Single_Button(int button, int colour) {
    Sheet *owner = nullptr;
    if (Element *e = Find_Element(button, &owner); e && owner->active) {
        Frame_Rect(e->x1 + 2, e->y1 + 2, e->x2 - 2, e->y2 - 2, Rgb_Of(colour));
        Present(false);
    }
}

void Set_Comment_to_Button_PS(int button, const char *text) {
    if (Element *e = Find_Element(button)) e->comment = text ? text : "";
}

void Move_Mouse_Cursor_to_Button_of_PS(int button, int dx, int dy) {
    if (const Element *e = Find_Element(button)) msStCu((e->x1 + e->x2) / 2 + dx, (e->y1 + e->y2) / 2 + dy);
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int height) {
    Element e;
    e.kind = ElemKind::Register;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    // The last word is the bottom of the tab row on the screen (the dialogs pass their bar's
    // bottom, the main sheet 50 for its bar at the top); a value up to y1 is read as a height.
    e.int_value = height > y1 ? height - y1 + 1 : height;
    return Add_Element(e);
}

int Add_Member_to_Register(int reg, int x1, int x2, int activity, int id) {
    const Element *r = Find_Element(reg);
    Element e;
    e.kind = ElemKind::Member;
    e.parent = reg;
    e.x1 = x1;
    e.x2 = x2;
    e.y1 = r ? r->y1 : 0;
    e.y2 = r ? r->y1 + r->int_value - 1 : 0;
    e.active = activity;
    e.code = id;
    return Add_Element(e);
}

void Set_Selected_Register_Member(int member) {
    Sheet *owner = nullptr;
    if (Find_Element(member, &owner) && owner) owner->selected_member = member;
}

int Add_Alternativ_Button_to_PS(int x, int y, int *variable, int value, int code) {
    Element e;
    e.kind = ElemKind::Radio;
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + 12;
    e.y2 = y + 12;
    e.int_var = variable;
    e.int_value = value;
    e.code = code;
    return Add_Element(e);
}

int Add_Logical_Button_to_PS(int x, int y, int code, int *value, const char *text) {
    Element e;
    e.kind = ElemKind::Logical;
    e.x1 = x;
    e.y1 = y;
    e.text = text ? text : "";
    e.x2 = x + 12 + (e.text.empty() ? 0 : 6 + Text_Width(RFONT_SANS, e.text.c_str(), static_cast<int>(e.text.size())));
    e.y2 = y + 12;
    e.int_var = value;
    e.code = code;
    return Add_Element(e);
}

int Add_Copy_Button_to_PS(int x, int y, int code, const char *text) {
    Element e;
    e.kind = ElemKind::Copy;
    e.x1 = x;
    e.y1 = y;
    e.text = text ? text : "";
    e.x2 = x + std::max(24, Text_Width(RFONT_SANS, e.text.c_str(), static_cast<int>(e.text.size())) + 12) - 1;
    e.y2 = y + 21;
    e.code = code;
    return Add_Element(e);
}
