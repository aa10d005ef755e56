// zq-host-demo: one sheet with every element of the layer, to try the screen by hand and for the
// window test. On the way out (OK, break or the window's close button) it prints what the fields
// hold, the text fields also as bytes, so that a test can check what arrived.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/host_demo_layout.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

using namespace zqhost::demo;

enum Code {
    kOk = 1,
    kBreak = 2,
    kApply = 30,
    kName = 40,
    kWidth = 41,
    kStirrups = 42,
    kConcrete = 43,
    kAction = 44,
    kTab = 1000,
};

char g_name[41] = "";
char g_note[61] = "";
double g_width = 0.30;
double g_count = 4;
int g_stirrups = 1;
int g_concrete = 2;
int g_action = 1;
int g_tab = 0;

void Print_Bytes(const char *label, const char *text) {
    std::printf("%s:", label);
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) std::printf(" %02X", *p);
    std::printf("\n");
}

void Print_State(const char *why) {
    std::printf("Ende: %s\n", why);
    Print_Bytes("Bezeichnung", g_name);
    Print_Bytes("Bemerkung", g_note);
    std::printf("Breite: %.3f\nAnzahl: %.0f\nBuegel: %d\nBeton: %d\nEinwirkung: %d\nRegister: %d\n", g_width, g_count,
                g_stirrups, g_concrete, g_action, g_tab);
    std::fflush(stdout);
}

int On_Close() {
    Print_State("Fenster geschlossen");
    return 0x8000;
}

// The scroll area: a list of bars, more than fit, drawn by the program when the layer asks.
void Draw_Bars(int, int, int oy, int x1, int y1, int x2, int y2, void *) {
    pxFgc(WHITE_CI);
    pxRect(x1, y1, x2, y2);
    pxFgc(BLACK_CI);
    pxView(x1, y1, x2, y2);
    Set_RFont(4096);
    for (int k = 0; k < 30; ++k) {
        const int y = y1 + 16 + 18 * k - oy;
        if (y < y1 || y > y2 + 14) continue;
        char line[80];
        std::snprintf(line, sizeof line, "Stab %2d: %d \x8C %d, l = %.2f m", k + 1, 2 + k % 4, 10 + 2 * (k % 8),
                      1.5 + 0.25 * k);
        pxText(x1 + 6, y, line, static_cast<int>(std::strlen(line)));
    }
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
}

const char *const kTabs[] = {"Allgemein", "Bewehrung", "Öffnung"_cp};
constexpr int kTabW = 150;
constexpr int kBarY1 = kSheetY1 + 40, kBarY2 = kSheetY1 + 70;

// The register bar and its tabs are the program's to draw; the layer only knows the members.
void Draw_Tabs() {
    pxFgc(GetKVEColor(-1));
    pxRect(kSheetX1 + 10, kBarY1, kSheetX2 - 10, kBarY2);
    Set_RFont(4096);
    for (int k = 0; k < 3; ++k) {
        const int tx = kSheetX1 + 10 + k * (kTabW + 1);
        pxFgc(k == g_tab ? GetKVEColor(-21) : GetKVEColor(-1));
        pxRect(tx, kBarY1 + 2, tx + kTabW, kBarY2);
        pxFgc(GetKVEColor(-3));
        pxLine(tx, kBarY2, tx, kBarY1 + 2);
        pxLine(tx, kBarY1 + 2, tx + kTabW, kBarY1 + 2);
        pxLine(tx + kTabW, kBarY1 + 2, tx + kTabW, kBarY2);
        pxFgc(BLACK_CI);
        pxText(tx + 8, kBarY2 - 10, kTabs[k], static_cast<int>(std::strlen(kTabs[k])));
    }
}

// A label left of a field whose box starts at y.
void Label(int y, const char *text) { Draw_Funny_Text_to_PS(kSheetX1 + 20, y + 14, text, 4096, 2); }

void Build_Sheet() {
    const int x1 = kSheetX1, y1 = kSheetY1, x2 = kSheetX2, y2 = kSheetY2;
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Alle Elemente der Oberfläche"_cp, 0, 0);
    Set_Windows_Break_Button(kBreak);
    Set_Windows_OK_Button(kOk);

    // Tabs: the layer knows where the members lie, the program draws them (Draw_Tabs).
    const int reg = Add_Register_to_PS(x1 + 10, kBarY1, x2 - 10, y2 - 50, kBarY2);
    for (int k = 0; k < 3; ++k) {
        const int tx = x1 + 10 + k * (kTabW + 1);
        const int m = Add_Member_to_Register(reg, tx, tx + kTabW, 1, kTab + k);
        if (k == g_tab) Set_Selected_Register_Member(m);
    }
    Add_Help_to_PS(x2 - 40, y1 + 88, 1, 0, 0, "DEMO");

    // Texts with umlauts, Greek letters and the diameter sign.
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 100, "Größe der Öffnung: Länge, Höhe, Übergreifung (ä ö ü Ä Ö Ü ß §)"_cp, 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 120,
                          "Beiwerte: \xBA \xBB \xC0 \xA3 \xBE \xC1 \xB0 \xC5 \xC6 \xC7 \xCB \xCC \xD6 \xDA \xBC \xB8 "
                          "\xB2   Bewehrung 4 \x8C 16, \xBE_s = 2,5 \x89, f \xF2 0, \xF3 1, \xF7 3, m\xFD, m\xFA",
                          4096, 2);

    // Text fields and number fields, one with step arrows.
    Label(kTextY, "Bezeichnung:");
    Add_Text_to_PS(kTextX, kTextY, g_name, 30, 40, kName);
    Label(kTextY + 30, "Bemerkung:");
    const int note = Add_Text_to_PS(kTextX, kTextY + 30, g_note, 30, 60, kName + 100);
    Set_Text_Button_to_ScrollMode(note);
    Label(kTextY + 60, "Stegbreite b [m]:");
    Add_Float_to_PS(kTextX, kTextY + 60, 8, "%.2f", 1, kWidth, &g_width);
    Label(kTextY + 90, "Anzahl Stäbe:"_cp);
    const int count = Add_Float_to_PS(kTextX, kTextY + 90, 4, "%2.0f", 1, kWidth + 100, &g_count);
    Add_SingleStep_to_Float(count, 0, 1, 99);

    // Check button, radio buttons, choice list.
    Add_Logical_Button_to_PS(x1 + 20, kTextY + 125, kStirrups, &g_stirrups, "Bügel über der Öffnung"_cp);
    Draw_Funny_Text_to_PS(x1 + 20, kTextY + 175, "Einwirkung:", 4096, 2);
    const char *const actions[] = {"Biegung", "Biegung mit Längskraft"_cp, "Querkraft"};
    for (int k = 0; k < 3; ++k) {
        Add_Alternativ_Button_to_PS(x1 + 20, kTextY + 185 + 25 * k, &g_action, k + 1, kAction);
        Draw_Funny_Text_to_PS(x1 + 45, kTextY + 198 + 25 * k, actions[k], 4096, 2);
    }
    Draw_Funny_Text_to_PS(x1 + 400, kTextY + 175, "Betonfestigkeitsklasse:", 4096, 2);
    const int list = Add_Stringlist_to_PS(x1 + 400, kTextY + 185, x1 + 580, kTextY + 295, kConcrete, &g_concrete);
    for (const char *c : {"C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55", "C50/60"})
        Fill_Stringlist_of_PS(list, c);

    // A scroll area with its slider; the program draws its contents.
    Draw_Funny_Text_to_PS(x1 + 620, kTextY + 175, "Stäbe (mit Schieber):"_cp, 4096, 2);
    const int ax1 = x1 + 620, ay1 = kTextY + 185, ax2 = x2 - 37, ay2 = kTextY + 385;
    const int area = Add_Scrollable_Area_to_PS(ax1, ay1, ax2, ay2, 1, 0, 10, 10, Draw_Bars, nullptr, 1);
    Resize_Origin_of_Scrollable_Area_PS(area, ax2 - ax1, 30 * 18 + 10);
    const int slider = Add_VSlider_to_Scrollable_Area(area, 5, 10, -1, 0);
    Set_VSlider_Speed(slider, 0.1);

    // Buttons: text, OK and break.
    Add_Single_Button_to_PS(x1 + 20, y2 - 45, 1, kApply, "Übernehmen"_cp, nullptr, 0);
    Add_Single_Button_to_PS(x2 - 110, y2 - 45, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(x2 - 60, y2 - 45, 1, kBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    // Activating shows the elements; what the program draws itself comes after.
    Draw_Tabs();
    int ox = 0, oy = 0;
    Inquire_Scrollable_Area_PS(area, &ox, &oy);
    Draw_Bars(area, ox, oy, ax1, ay1, ax2, ay2, nullptr);
}

}  // namespace

int main() {
    std::snprintf(g_note, sizeof g_note, "%s\x8C 12 %s", "Stütze "_cp, "über Öffnung"_cp);
    KVESetFrameTitle("zq-host-demo: Oberfläche zum Ausprobieren"_cp);
    KVESetCloseFct(On_Close);
    Init_Grafik_Mode();
    Init_Prop_Sheets();
    Init_RFont();
    Build_Sheet();
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kOk || code == kBreak) {
            Print_State(code == kOk ? "OK" : "Abbruch");
            break;
        }
        if (code >= kTab && code < kTab + 3 && code - kTab != g_tab) {
            g_tab = code - kTab;
            Undefine_Prop_Sheet();
            Build_Sheet();
        }
    }
    Undefine_Prop_Sheet();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return 0;
}
