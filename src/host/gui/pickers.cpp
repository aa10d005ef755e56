// The character picker of the layer, a modal sheet of its own: a 16 x 8 grid of the bytes
// 0x80-0xFF. (The file chooser is in chooser.cpp.)
#include <algorithm>
#include <string>

#include "gui/gui.h"
#include "platform/layer.h"

using namespace zqhost::detail;
using zqhost::test::ItemKind;

// ---- Character picker ----------------------------------------------------------------------------

int Get_UserSelected_SpecialCharacter(void) {
    Ensure_Init();
    GuiState &g = Gui();
    constexpr int kCell = 26, kCols = 16, kRows = 8;
    const int w = kCols * kCell + 24, h = kTitleHeight + kRows * kCell + 24 + 40;
    Sheet s;
    s.handle = g.next_handle++;
    s.title = "Sonderzeichen";
    s.x1 = std::max(0, (NPIXEL_X - w) / 2);
    s.y1 = std::max(0, (NPIXEL_Y - h) / 2);
    s.x2 = s.x1 + w - 1;
    s.y2 = s.y1 + h - 1;
    s.answer_kind = ItemKind::PickChar;
    s.describe = "character picker";
    for (int b = 0x80; b <= 0xFF; ++b) {
        Element e;
        e.kind = ElemKind::Button;
        e.handle = g.next_handle++;
        e.text = std::string(1, static_cast<char>(b == 0xCE ? ' ' : b));
        e.code = b;
        e.active = b == 0xCE ? 0 : 1;  // the markup escape is no sign
        const int i = b - 0x80;
        e.x1 = s.x1 + 12 + (i % kCols) * kCell;
        e.y1 = s.y1 + kTitleHeight + 10 + (i / kCols) * kCell;
        e.x2 = e.x1 + kCell - 2;
        e.y2 = e.y1 + kCell - 2;
        s.elements.push_back(e);
    }
    Element cancel;
    cancel.kind = ElemKind::Button;
    cancel.handle = g.next_handle++;
    cancel.raster = SYMBOLIC_BREAK_RASTER;
    cancel.code = -1;
    cancel.role = Role::Break;
    cancel.x1 = s.x1 + 12;
    cancel.y1 = s.y2 - 34;
    cancel.x2 = cancel.x1 + 27;
    cancel.y2 = cancel.y1 + 23;
    s.elements.push_back(cancel);
    s.break_code = -1;
    g.sheets.push_back(std::move(s));
    Activate_Prop_Sheet();
    int code = Run_Sheet("character picker");
    if (code == kAnswerTaken) code = g.taken.answer >= 0x80 && g.taken.answer <= 0xFF ? g.taken.answer : -1;
    Undefine_Prop_Sheet();
    Note("character picker -> " + std::to_string(code));
    return code;
}
