// Fill-pattern sample sheet of the print-list graphics.
#include "printlist/pattern_sheet.h"

#include <cstdio>

#include "itools/position_files.h"
#include "printlist/grafik.h"
#include "printlist/redidoz.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

void Grafik_Pattern_Sheet(FILE *stream) {
    Oli_Text(stream, "╬bAuswahl an Füllmustern zur Schichtdarstelllung im Ausdruck:"_cp);
    // 15 cm wide, 26 cm high, y given from 26 down to 0: the cells run down the page.
    Grafik_Begin(stream, 0, 26, 15, 0, 1, 1, 0, nullptr);
    double x = 0, y = 0;
    for (int i = 0; i <= 64; ++i) {  // six cells of 2.5 x 2 cm per row, eleven rows
        Grafik_Set_Pattern(i);
        Grafik_Fill_Rectangle(x, y, x + 2.5, y + 2);
        Grafik_Line(x, y, x, y + 2);
        Grafik_Line(x, y + 2, x + 2.5, y + 2);
        Grafik_Line(x + 2.5, y + 2, x + 2.5, y);
        Grafik_Line(x + 2.5, y, x, y);
        Grafik_Set_Pattern(0);  // a blank field for the number
        Grafik_Fill_Rectangle(x + 1, y + 0.75, x + 1.5, y + 1.25);
        char number[8];
        snprintf(number, sizeof number, "%d", i);
        Grafik_Text_Centred(x + 1.25, y + 1, number);
        if (x >= 12.5) {
            x = 0;
            y += 2;
        } else {
            x += 2.5;
        }
    }
    Grafik_Printf(" -1\n");
}

void Show_Pattern_Sheet(void) {
    FILE *stream = Open_Position_File(".TMP", "w");
    if (stream == nullptr) return;
    Grafik_Pattern_Sheet(stream);
    fclose(stream);
    Grafik_State()->stream = nullptr;  // the block's stream is gone: nothing may write into it
    char name[POSITION_PATH_SIZE];
    if (Compose_Position_Path(name, ".TMP", sizeof name) == nullptr) return;
    Quick_OLI_View(Get_Position_Base_Path(), name);
}
