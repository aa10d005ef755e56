// Two ready-made pieces of the widget kit: the settings page that shows how many of a program's
// four hints are switched off and switches them all on again, and the dialog in which the user
// edits the free preliminary remark ("Vorbemerkung") that a program prints before its results.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dezovo/kveparam.h"
#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "itools/memory.h"
#include "itools/number_words.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kHintCount = 4;
constexpr int kRemarkCapacity = 5000;   // characters of the remark

int reactivate = 0;   // set by the page's button, taken at the next build
int text_on = 1;
int button_off = 0;
int button_on = 1;

int Centred_X(int width, const char *text) {
    Pop_RFont(WIDGET_FONT);
    const int w = Text_Width(text);
    Push_RFont();
    return Near_Int((width - (w + 3)) / 2.0);
}

DialogSpec remark_spec;
DialogPage remark_page;
bool remark_first = true;
char *remark_buffer = nullptr;
int remark_active = 1;

}  // namespace

void Draw_Hint_Page(int area, int *hints, int width) {
    Select_Widget_Area(area);
    if (reactivate == 1 && hints)
        for (int i = 0; i < kHintCount; ++i) hints[i] = 1;
    reactivate = 0;
    Set_Widget_Font(WIDGET_FONT);
    Set_Widget_Colour(BLACK_CI);
    int off = 0;
    for (int i = 0; hints && i < kHintCount; ++i) off += hints[i] == 0;

    char line[160];
    std::snprintf(line, sizeof line, "Von insgesamt %s möglichen Programmhinweisen %s"_cp,
                  Count_Word(kHintCount), off < 2 ? "ist" : "sind");
    Put_Label(Centred_X(width, line), 50, line, 1);
    const int green = Nearest_Color_Index(0, 95, 0);
    Set_Widget_Colour(green);
    std::snprintf(line, sizeof line, "%s", Count_Word(off));
    Widget_Label_Pale(Centred_X(width, line), 75, line, &text_on);
    Set_Widget_Colour(BLACK_CI);
    Put_Label(Centred_X(width, "deaktiviert."), 100, "deaktiviert.", 1);

    char button[80];
    std::snprintf(button, sizeof button, "%d %s wieder aktivieren", off, off < 2 ? "Hinweis" : "Hinweise");
    Add_Sprite_Button_to_SVA(area, Near_Int((width - 212) / 2.0), 130, 212, 21,
                             "but_hinweise_reaktivieren.bmp", 0, Nearest_RGB_Color(255, 251, 240), 18,
                             button, 1, &reactivate, off == 0 ? &button_off : &button_on);

    // The explanation in a box whose top edge the heading interrupts.
    const int p = Near_Int((width - 365) / 2.0);
    Set_Widget_Fill_Colour(Nearest_RGB_Color(240, 240, 240));
    Kit_Filled_Rectangle(p - 3, 202, p + 362, 262);
    Set_Widget_Colour(green);
    Kit_Line(p - 3, 202, p + 362, 202);
    Kit_Line(p + 362, 202, p + 362, 262);
    Kit_Line(p + 362, 262, p - 3, 262);
    Kit_Line(p - 3, 262, p - 3, 202);
    Set_Widget_Fill_Colour(Nearest_RGB_Color(255, 251, 240));
    if (Widget_Area() >= 0) {
        const int w = Widget_Text_Width("Programmhinweise", Widget_Font());
        Kit_Filled_Rectangle(p + 2, 210, p + 8 + w, 193);
        Widget_Label_Pale(p + 5, 205, "Programmhinweise", &text_on);
    }
    static const char *const lines[] = {
        "Programmhinweise machen den Anwender darauf aufmerksam, dass die",
        "aktuellen Einstellungen entweder den Anwendungsvoraussetzungen nicht",
        "entsprechen oder zu ungültigen bzw. außergewöhnlichen Ergebnissen"_cp,
        "führen."_cp,
    };
    for (int i = 0; i < 4; ++i) Widget_Label_Small(p + 5, 221 + 10 * i, lines[i], &text_on);
}

void Draw_Remark_Editor_Page(int area, int /*row_table*/) {
    if (!remark_buffer) return;
    Add_Text_Editor_to_SVA(area, 10, 10, 430, 210, remark_buffer, kRemarkCapacity, BLACK_CI,
                           Nearest_RGB_Color(255, 255, 255), 1, &remark_active);
}

int Edit_Remark_Text(char **text) {
    if (!text) return 0;
    if (remark_first) {
        Init_Dialog_Spec(&remark_spec);
        Init_Dialog_Pages(1, &remark_page);
        remark_first = false;
    }
    remark_buffer = Dup_String_N(*text, kRemarkCapacity);
    if (!remark_buffer) return 0;
    std::strcpy(remark_page.caption, "Vorbemerkung");
    remark_page.hslider = remark_page.vslider = 0;
    remark_page.content = Draw_Remark_Editor_Page;
    std::strcpy(remark_spec.title, "Vorbemerkung");
    remark_spec.height = 220;
    remark_spec.width = 440;
    const int ok = Edit_Dialog(&remark_spec, &remark_page);
    if (ok == 1) {
        Mem_Free(text);
        *text = Mem_Strdup(remark_buffer);
    }
    remark_buffer = Free_Text(remark_buffer);
    return ok;
}
