// zq-sva-demo: one page of a scrollable view area with every item kind, for a person to try in a
// window and for scripted sessions. The sheet loop is the one every page of the program runs: an
// escape area over the view hands clicks and mouse moves to Edit_SVA, and the page is rebuilt
// after every change. At the end the values the user set are written to standard output.
#include <cstdio>
#include <cstring>

#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Sheet and view on the screen.
constexpr int kSheetX1 = 20, kSheetY1 = 20, kSheetX2 = 920, kSheetY2 = 720;
constexpr int kViewX1 = 40, kViewY1 = 60, kViewX2 = 900, kViewY2 = 660;
constexpr int kCodeArea = 100, kCodeOk = 1, kCodeBreak = 2;

struct Page {
    int area = -1;
    int check = 1, radio = 2, button = 0, hot = 0, sprite = 0, choice = 1, flag = 0, euro = 2;
    double length = 12.5, width = 0.3;
    char name[31] = "Unterzug Achse 4              ";
    char remark[401] = "Ein Text im Editor, der umbricht, wenn die Zeile zu lang wird.\n"
                       "Zweite Zeile.\n";
    int on = 1, off = 0;
};

Page page;

const SvaChoiceEntry kGrades[] = {{0, "C20/25"}, {0, "C25/30"}, {0, "C30/37"},
                                  {0, "C35/45"}, {0, "C40/50"}, {4, "C45/55"}};

// 12 x 12 one-bit mask: a filled diamond.
const uint8_t kDiamondBits[24] = {0x06, 0x00, 0x0F, 0x00, 0x1F, 0x80, 0x3F, 0xC0, 0x7F, 0xE0, 0xFF, 0xF0,
                                  0xFF, 0xF0, 0x7F, 0xE0, 0x3F, 0xC0, 0x1F, 0x80, 0x0F, 0x00, 0x06, 0x00};
const SvaDibMask kDiamond = {12, 12, 2, kDiamondBits};

void Draw_Cross(int x1, int y1, int x2, int y2, void *) {
    pxFgc(Nearest_Color_Index(0, 0, 160));
    pxLine(x1, y1, x2, y2);
    pxLine(x1, y2, x2, y1);
}

void Build() {
    const int a = page.area;
    const ScreenColors &c = Screen_Colors;
    Clear_SVA(a);
    Add_Text_to_SVA(a, 20, 24, "Alle Elemente einer Ansicht", 4096 | SVA_BOLD, c.black, 0);
    Add_Text_to_SVA(a, 20, 40, "blasse Kopie", 4096 | SVA_PALE35, c.blue, 0);
    Add_Text_to_SVA(a, 380, 40, "rechtsbündig"_cp, 4096, c.black, 1);
    Add_Line_to_SVA(a, 20, 48, 820, 48, c.grey130);

    Add_Check_Button_to_SVA(a, 40, 80, "Bewehrung wählen"_cp, 4096, c.black, &page.check, &page.on);
    Add_Check_Button_to_SVA(a, 240, 80, "gesperrt", 4096, c.black, &page.flag, &page.off);
    Add_Radio_Button_to_SVA(a, 40, 104, "Hochbau", 4096, c.black, 1, &page.radio, &page.on);
    Add_Radio_Button_to_SVA(a, 160, 104, "Brücken"_cp, 4096, c.black, 2, &page.radio, &page.on);
    Add_Text_Button_to_SVA(a, 40, 134, "Textknopf", 4096, c.black, 0, c.pale_yellow, 7, &page.button);

    Add_Text_to_SVA(a, 20, 170, "Länge [m]"_cp, 4096, c.black, 0);
    Add_Float_to_SVA(a, 140, 170, &page.length, "%8.3f", 0x1000, c.black, &page.on);
    Add_Text_to_SVA(a, 20, 196, "Breite [m]", 4096, c.black, 0);
    Add_Float_to_SVA(a, 140, 196, &page.width, "%8.3f", 0x1000, c.black, &page.off);
    Set_Item_Unit_of_SVA(a, "fest");
    Add_Text_to_SVA(a, 20, 222, "Name", 4096, c.black, 0);
    Add_Text_Field_to_SVA(a, 140, 222, page.name, 0x1000, c.black, &page.on);
    Set_Text_Field_Width_of_SVA(a, 20);
    Add_Text_to_SVA(a, 20, 248, "Beton", 4096, c.black, 0);
    Add_Choice_to_SVA(a, 140, 248, kGrades, 4096, 10, 6, &page.choice, &page.on);
    Add_Text_to_SVA(a, 20, 280, "Flagge", 4096, c.black, 0);
    Add_Drop_Down_to_SVA(a, 140, 266, "NAD\\EuroFlags.bmp", 25, 19, 8, 0, &page.euro, &page.on);

    Add_Filled_Rect_to_SVA(a, 420, 70, 560, 130, c.pale_green);
    Add_Rotated_Text_to_SVA(a, 395, 125, "gedreht", 4096, c.black, 90);
    Add_DIB_to_SVA(a, 480, 80, &kDiamond, c.red);
    Add_Draw_Callback_to_SVA(a, 520, 80, 550, 110, nullptr, Draw_Cross);
    Add_Image_to_SVA(a, SYMBOLIC_OK_RASTER, 580, 70, 620, 110, 0);
    Add_Bitmap_to_SVA(a, "Glory3.bmp", 640, 70, 675, 105, c.white);
    Add_Sprite_Button_to_SVA(a, 700, 70, 42, 37, "Buttons.bmp", 51, c.white, 18, "Sprite-Knopf\nzweite Zeile",
                             5, &page.sprite, &page.on);
    Add_Hot_Area_to_SVA(a, 420, 150, 560, 180, 9, &page.hot);
    Set_Hot_Area_Style_of_SVA(a, 18);
    Set_Hot_Area_Tooltip_of_SVA(a, "Heißer Bereich"_cp, 4096, 0, 0);
    Add_Text_to_SVA(a, 430, 170, "heißer Bereich"_cp, 4096, c.green, 0);

    Add_Marker_to_SVA(a, 1);
    Add_Text_Editor_to_SVA(a, 420, 200, 820, 330, page.remark, 400, c.black, c.white, 1, &page.on);
    Add_Text_to_SVA(a, 20, 900, "weit unten", 4096, c.black, 0);  // the view scrolls
    Show_SVA(a);
}

}  // namespace

int main() {
    Init_Grafik_Mode();
    Init_Prop_Sheets();
    Init_Screen_Colors();
    Define_Prop_Sheet(kSheetX1, kSheetY1, kSheetX2, kSheetY2, 1, 1, "Bildschirmbaukasten", 5, 1);
    Set_Windows_Break_Button(kCodeBreak);
    Set_Windows_OK_Button(kCodeOk);
    Add_Single_Button_to_PS(kSheetX2 - 40, kSheetY2 - 40, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    page.area = Define_Scrollable_View_Area(kViewX1, kViewY1, kViewX2, kViewY2, 1, 1);
    const int escape = Add_Escape_Area_to_PS(kViewX1, kViewY1, kViewX2 - 17, kViewY2 - 17, 1, kCodeArea);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    Activate_Prop_Sheet();
    Build();
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kCodeOk || code == kCodeBreak) break;
        if (code == kCodeArea && Edit_SVA(page.area)) Build();
    }
    std::printf("check %d radio %d button %d hot %d sprite %d choice %d euro %d\n", page.check,
                page.radio, page.button, page.hot, page.sprite, page.choice, page.euro);
    std::printf("length %.3f name [%s]\n", page.length, page.name);
    std::printf("remark [%s]\n", page.remark);
    Undefine_SVA(page.area);
    Undefine_Prop_Sheet();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return 0;
}
