// zq-kit-demo: the screen kit's second part on one full-screen sheet, laid out like the program's
// main sheet: the button bar at the top right (with a sub-bar under its second button), a page with a
// row table of loads (delete, duplicate, append, row numbers, column menus), action buttons that open
// the inquiry dialog, a progress bar item, and the end dialog behind the bar's "Ende" button. For a
// person to try in a window and for scripted sessions; what the user did is written to standard
// output at the end.
#include <cstddef>
#include <cstdio>
#include <string>

#include "screenkit/button_bar.h"
#include "screenkit/edit_dialogs.h"
#include "screenkit/row_table.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kCodeBar = 1, kCodePage = 100;
constexpr int kTableX = 60, kTableY = 110, kRowHeight = 22;

struct LoadRow {
    double g, q;  // permanent and variable load, kN/m
    int id;
};

int on = 1;

int Draw_Load_Row(int, int area, int x, int y, void *record) {
    auto *r = static_cast<LoadRow *>(record);
    char name[16];
    std::snprintf(name, sizeof name, "LF %d", r->id);
    Add_Text_to_SVA(area, x + 50, y + 15, name, 4096, Screen_Colors.black, 0);
    Add_Float_to_SVA(area, x + 130, y + 15, &r->g, "%8.2f", 4096, Screen_Colors.black, &on);
    Add_Float_to_SVA(area, x + 250, y + 15, &r->q, "%8.2f", 4096, Screen_Colors.black, &on);
    return 0;
}

int Draw_Question(int area, int x, int *y, void *) {
    Add_Text_to_SVA(area, x, *y, "Sollen wirklich alle Lastfälle gedruckt werden ?"_cp, 0x11000, Screen_Colors.black, 0);
    *y += 22;
    Add_Text_to_SVA(area, x, *y, "Wenn nicht, brechen Sie hier bitte ab.", 4096, Screen_Colors.black, 0);
    *y += 22;
    return 0;
}

struct Demo {
    int area = -1, table = -1;
    int ask = 0, info = 0;      // area buttons
    std::string bar_results;    // every non-zero bar result in order
    std::string answers;        // inquiry answers
    ButtonBarButton buttons[7];
    ButtonBarButton sub_buttons[2];
    ButtonBar bar{}, sub{};
};

Demo demo;

void Set_Up_Bar(int W) {
    static const int kColumn[7] = {345, 302, 259, 216, 1, 130, 173};
    static const int kResult[7] = {9, 8, 1, 2, 3, 6, 7};
    static const char *const kTip[7] = {"Online-Berechnung an/aus", "nationaler Anhang zum EC", "Druckeinstellung",
                                        "Vorschau", "drucken", "Hilfe", "Ende"};
    for (int i = 0; i < 7; ++i) {
        const int c = kColumn[i];
        demo.buttons[i] = ButtonBarButton{i == 0 ? 45 : 42, 37, c, 51, c, 89, c, 127, c, 165,
                                          i == 0 ? -10 : 45 * i, 6, 1, kResult[i], kTip[i], nullptr};
    }
    demo.bar = ButtonBar{7, W - 321, 3, W - 6, 42, "Buttons.bmp", demo.buttons};
    // The second button unfolds a bar of two buttons below it.
    const int sx = demo.bar.x1 + 45 - 4;
    demo.sub_buttons[0] = ButtonBarButton{42, 37, 259, 51, 259, 89, 259, 127, 259, 165, 4, 4, 1, 81, "erste Wahl", nullptr};
    demo.sub_buttons[1] = ButtonBarButton{42, 37, 216, 51, 216, 89, 216, 127, 216, 165, 50, 4, 1, 82, "zweite Wahl", nullptr};
    demo.sub = ButtonBar{2, sx, 52, sx + 96, 96, "Buttons.bmp", demo.sub_buttons};
    demo.buttons[1].sub_bar = &demo.sub;
}

void Build() {
    const int a = demo.area;
    const ScreenColors &c = Screen_Colors;
    Clear_SVA(a);
    Add_Text_to_SVA(a, 20, 24, "Lastfälle"_cp, 0x11000, c.black, 0);
    Add_Action_Button_to_SVA(a, 300, 24, &demo.ask, "Nachfrage", 0);
    Add_Work_Button_to_SVA(a, 450, 24, &demo.info, "Info");
    Add_Text_to_SVA(a, kTableX + 130, kTableY - 28, "g [kN/m]", 4096, c.black, 0);
    Add_Text_to_SVA(a, kTableX + 250, kTableY - 28, "q [kN/m]", 4096, c.black, 0);
    Draw_Row_Table(demo.table);
    const int n = Table_Row_Count(demo.table);
    const int below = kTableY + (n + 1) * kRowHeight + 20;
    Add_Text_to_SVA(a, 20, below, "Belegung der Tabelle (10 Zeilen):", 4096, c.black, 0);
    Add_Progress_Bar_to_SVA(a, 260, below, n / 10.0);
    Show_SVA(a);
}

// Acts on the area buttons the last build reported; answers true when a dialog ran.
bool Area_Buttons() {
    if (demo.ask) {
        demo.ask = 0;
        demo.answers += Inquiry_Dialog(INQUIRY_ASK_OK, 390, 115, nullptr, nullptr, Draw_Question) ? "ok " : "break ";
        return true;
    }
    if (demo.info) {
        demo.info = 0;
        Inquiry_Dialog(INQUIRY_INFO, 330, 80, nullptr, nullptr, Draw_Question);
        demo.answers += "info ";
        return true;
    }
    return false;
}

}  // namespace

int main() {
    Init_Grafik_Mode();
    Init_Prop_Sheets();
    Init_Screen_Colors();
    const int W = NPIXEL_X, H = NPIXEL_Y;
    Set_Up_Bar(W);
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, W - 1, H - 1, 0, 0, "", 120, 1);
    int x1, y1, x2, y2;
    Button_Bar_Extent(&demo.bar, &x1, &y1, &x2, &y2);
    const int bar_escape = Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, kCodeBar);
    Set_Escape_Area_to_MouseMoveEvent(bar_escape, 1);
    const int page_escape = Add_Escape_Area_to_PS(9, 55, W - 26, H - 26, 1, kCodePage);
    Set_Escape_Area_to_MouseMoveEvent(page_escape, 1);
    demo.area = Define_Scrollable_View_Area(9, 55, W - 14, H - 14, 1, 1);

    demo.table = Define_Row_Table(demo.area, kTableY, kTableX, kTableX + 420, kRowHeight, sizeof(LoadRow), Draw_Load_Row);
    Set_Row_Table_Option(demo.table, ROW_TABLE_NUMBERS, -3, 10);
    Set_Row_Table_Option(demo.table, ROW_TABLE_DELETE, 0, -2);
    Set_Row_Table_Option(demo.table, ROW_TABLE_DUPLICATE, 19, -2);
    Set_Row_Table_Option(demo.table, ROW_TABLE_APPEND, 3, -2);
    Set_Table_Max_Rows(demo.table, 10);
    const LoadRow blank{0, 0, 0};
    Set_Table_Template_Row(demo.table, &blank);
    Add_Table_Column(demo.table, kTableX + 160, kTableY - 16, 80, ROW_TABLE_SORT | ROW_TABLE_FILL, "%8.2f",
                     offsetof(LoadRow, g));
    Add_Table_Column(demo.table, kTableX + 280, kTableY - 16, 80, ROW_TABLE_SORT, "%8.2f", offsetof(LoadRow, q));
    const LoadRow rows[3] = {{12.5, 5.0, 1}, {8.0, 10.0, 2}, {20.0, 2.5, 3}};
    for (const LoadRow &r : rows) Append_Table_Row(demo.table, &r);

    Activate_Prop_Sheet();
    Draw_Button_Bar(&demo.bar);
    Build();
    int saved = -1;
    while (saved < 0) {
        const int code = Edit_Prop_Sheet();
        bool rebuild = false;
        if (code == kCodePage) {
            int r = Edit_Row_Table(demo.table);
            if (r == 0) r = Edit_SVA(demo.area);
            rebuild = r != 0;
        } else if (code == kCodeBar) {
            const int r = Track_Button_Bar(&demo.bar);
            if (r) demo.bar_results += std::to_string(r) + " ";
            if (r == 9) {  // the online switch shows the other picture
                const int c = demo.buttons[0].normal_x == 345 ? 391 : 345;
                demo.buttons[0].normal_x = demo.buttons[0].highlighted_x = c;
                demo.buttons[0].inactive_x = demo.buttons[0].pressed_x = c;
            }
            if (r == 7) {
                const int choice = End_Of_Edit_Dialog();
                if (choice == 0 || choice == 1) saved = choice;
            }
            Draw_Button_Bar(&demo.bar);
        } else if (code == 10001 || code < 0) {
            break;
        }
        if (rebuild) {
            Build();
            if (Area_Buttons()) Build();
        }
    }
    std::printf("saved %d\nbar %s\nanswers %s\nrows", saved, demo.bar_results.c_str(), demo.answers.c_str());
    for (void *p = First_Table_Row(demo.table); p; p = Next_Table_Row(demo.table)) {
        const auto *r = static_cast<const LoadRow *>(p);
        std::printf(" %d:%.2f/%.2f", r->id, r->g, r->q);
    }
    std::printf("\n");
    Free_Row_Table(demo.table);
    Undefine_SVA(demo.area);
    Undefine_Prop_Sheet();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return 0;
}
