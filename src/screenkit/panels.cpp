// Text and picture panels drawn with the host's pixel graphics for the sheets of the program family.
#include "screenkit/panels.h"

#include <cstring>
#include <string>

#include "zqhost/host.h"
#include "zqhost/platform.h"

void Draw_Text_Panel(int x1, int y1, int x2, int y2, const char *text, int align, int frame_style, int font,
                     int text_colour, int fill_colour) {
    const int colour = pxQFgc();
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    pxView(x1, y1, x2, y2);
    int d = 0;
    if (frame_style >= 1) {
        Draw_Funny_Area_to_PS(frame_style, x1, y1, x2, y2, 0);
        d = frame_style <= 2 ? 1 : 2;
        pxView(x1 + d, y1 + d, x2 - d, y2 - d);
    }
    if (fill_colour != PANEL_NO_COLOUR) {
        pxFgc(fill_colour);
        pxRect(x1 + d, y1 + d, x2 - d, y2 - d);
    }
    if (text && text_colour != PANEL_NO_COLOUR) {
        if (font >= 0) Pop_RFont(font);
        pxFgc(text_colour);
        const int n = static_cast<int>(std::strlen(text));
        if (frame_style >= 1) pxBTxt(x1 + d + 3, y1 + d, x2 - 1 - d, y2 - d, text, n, align);
        else pxBTxt(x1, y1, x2, y2, text, n, align);
        if (font >= 0) Push_RFont();
    }
    pxFgc(colour);
    pxView(vx1, vy1, vx2, vy2);
    pxFlsh();
}

void Draw_Picture_Panel(const char *name, int x, int y) {
    if (!name) return;
    const int colour = pxQFgc();
    const int W = NPIXEL_X, H = NPIXEL_Y;
    pxFgc(Nearest_Color_Index(235, 245, 225));
    pxRect(7, 42, W - 8, H - 8);
    const std::string bitmap = std::string(name) + ".BMP";
    char path[1024];
    const char *dir = CurOb_Privat_Datapath();
    if (dir && Plat_Path_Join(path, sizeof path, dir, bitmap.c_str()) >= 0 && Plat_Access(path, 0) == 0)
        pxDrawTransparentDIB(bitmap.c_str(), 5, 40, W - 6, H - 6, 210, -1, -1, -1, -1);
    else
        Draw_RPC_File((std::string(name) + ".RPC").c_str(), x, y);
    pxFgc(Nearest_Color_Index(170, 170, 170));
    pxText(W - 71, H - 10, name, static_cast<int>(std::strlen(name)));
    pxFgc(colour);
}
