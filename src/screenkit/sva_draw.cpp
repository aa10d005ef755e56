// Drawing and scrolling of scrollable view areas: the draw routine the host calls back for every
// area, the hand-over of content size and scroll origin to the host, the scroll helpers of pages
// and row tables, and the program-wide screen colours.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "itools/text_utils.h"
#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"
#include "zqhost/host.h"

namespace {

// Glyphs of the buttons and lists, 16-bit rows with the leftmost pixel in the top bit.
const uint16_t kCheckOff[13] = {0xFFF8, 0xFFF8, 0xC018, 0xC018, 0xC018, 0xC018, 0xC018,
                                0xC018, 0xC018, 0xC018, 0xC018, 0xFFF8, 0xFFF8};
const uint16_t kCheckOn[13] = {0xFFF8, 0xFFF8, 0xC018, 0xC058, 0xC0D8, 0xD1D8, 0xDB98,
                               0xDF18, 0xCE18, 0xC418, 0xC018, 0xFFF8, 0xFFF8};
const uint16_t kRadioOff[12] = {0x0F00, 0x3FC0, 0x70E0, 0x6060, 0xC030, 0xC030,
                                0xC030, 0xC030, 0x6060, 0x70E0, 0x3FC0, 0x0F00};
const uint16_t kRadioOn[12] = {0x0F00, 0x3FC0, 0x70E0, 0x6060, 0xC630, 0xCF30,
                               0xCF30, 0xC630, 0x6060, 0x70E0, 0x3FC0, 0x0F00};

int Even(int w) { return (w & 1) ? w + 1 : w; }

// The colour between background and text: keep / 100 of the background, the rest of the text.
int Mixed_Colour(int background, int text, int keep) {
    int br, bg, bb, tr, tg, tb;
    pxQCR(background, &br, &bg, &bb);
    pxQCR(text, &tr, &tg, &tb);
    auto mix = [keep](int b, int t) { return (keep * b + (100 - keep) * t) / 100; };
    return Nearest_Color_Index(mix(br, tr), mix(bg, tg), mix(bb, tb));
}

void Text_At(int x, int y, const char *text) { pxText(x, y, text, static_cast<int>(std::strlen(text))); }

// A text with the bold flag drawn a second time one pixel to the right.
void Label(int x, int y, const char *text, int bold) {
    Text_At(x, y, text);
    if (bold) Text_At(x + 1, y, text);
}

// Whether the bounding box of an item reaches into the view.
bool Box_In_View(const SvaItem *it, int ox, int oy, int vw, int vh) {
    const int minx = std::min(it->x1, it->x2), maxx = std::max(it->x1, it->x2);
    const int miny = std::min(it->y1, it->y2), maxy = std::max(it->y1, it->y2);
    return maxx >= ox && maxy >= oy && minx - ox <= vw && miny - oy <= vh;
}

void Transparent_Colour(int colour, int &r, int &g, int &b) { pxQCR(colour, &r, &g, &b); }

void Draw_Field(const SvaItem *it, int sx, int sy, const SvaDrawColours &c) {
    const bool on = SVA_Item_On(it);
    char shown[512];
    const char *text;
    if (it->kind == SVA_FLOAT) {
        text = SVA_Float_Text(it, shown, sizeof shown);
    } else {
        const int n = std::max(0, std::min<int>(it->y2, static_cast<int>(sizeof shown) - 1));
        std::snprintf(shown, sizeof shown, "%.*s", n, it->text);
        text = shown;
    }
    const bool unit = !on && it->text2;
    Pop_RFont(unit ? 0x1000 : it->font);
    if (unit) text = it->text2;
    const int w = Even(Text_Width(text));
    if (on) {
        pxFgc(c.white);
        pxRect(sx - 6, sy - 13, sx + w + 6, sy + 5);
    }
    pxFgc(it->colour);
    Label(sx, sy, text, it->x2);
    Push_RFont();
    pxFgc(on ? c.black : c.grey);
    SVA_Dotted_Frame(sx - 7, sy - 13, sx + w + 7, sy + 5);
}

void Draw_Choice(const SvaItem *it, int sx, int sy, int view_x1, int view_y1, int view_x2,
                 int view_y2, const SvaDrawColours &c) {
    const bool on = SVA_Item_On(it);
    const int w = Even(it->aux);
    if (on) {
        pxFgc(c.white);
        pxRect(sx - 6, sy - 13, sx + w + 24, sy + 5);
    }
    const int index = *it->variable;
    if (index >= 0 && index < it->aux2 && it->entries[index].text) {
        const int right = sx + w + 6;
        if (right < view_x2) pxView(view_x1, view_y1, right, view_y2);
        Pop_RFont(it->font);
        pxFgc(it->entries[index].colour);
        Label(sx, sy, it->entries[index].text, it->x2);
        Push_RFont();
        pxView(view_x1, view_y1, view_x2, view_y2);
    }
    pxFgc(on ? c.black : c.grey);
    SVA_Dotted_Frame(sx - 7, sy - 13, sx + w + 25, sy + 5);
    SVA_Glyph(kSvaDropArrow, 13, sx + w + 10, sy - 10, sx + w + 22, sy + 2);
}

void Draw_Drop_Down(const SvaItem *it, int sx, int sy, const SvaDrawColours &c) {
    const bool on = SVA_Item_On(it);
    const int iw = it->x2, ih = it->y2;
    const int W = iw + 20 + (iw & 1), H = ih + 5 + ((ih & 1) ? 0 : 1);
    if (on) {
        pxFgc(c.white);
        pxRect(sx, sy, sx + W, sy + H);
    }
    pxFgc(on ? c.black : c.grey);
    SVA_Dotted_Frame(sx, sy, sx + W, sy + H);
    SVA_Glyph(kSvaDropArrow, 13, sx + W - 15, sy + 3, sx + W - 3, sy + 15);
    const int index = *it->variable;
    if (index < 0 || index >= it->aux2) return;  // an index outside the list shows an empty box
    const int src_x = on ? 0 : iw;
    pxDrawPartialTransparentDIB(it->text, src_x, index * ih, src_x + iw - 1, index * ih + ih - 1,
                                sx + 3, sy + 3, sx + 2 + iw, sy + 2 + ih, 201, -1, 255, 255, 255);
}

void Draw_Item(const SvaItem *it, int ox, int oy, int X1, int Y1, int X2, int Y2,
               const ScrollViewArea &slot, const SvaDrawColours &c) {
    const int sx = X1 + it->x1 - ox, sy = Y1 + it->y1 - oy;
    const int sx2 = X1 + it->x2 - ox, sy2 = Y1 + it->y2 - oy;
    const int vw = X2 - X1, vh = Y2 - Y1;
    int r, g, b;
    // Buttons, fields and lists on a baseline reach 14 pixels above it and 6 below (their boxes):
    // one outside the view is not drawn (a page of thousands of table rows draws its visible rows).
    switch (it->kind) {
        case SVA_CHECK:
        case SVA_RADIO:
        case SVA_TEXT_BUTTON:
        case SVA_FLOAT:
        case SVA_TEXT_FIELD:
        case SVA_CHOICE:
            if (sy + 6 < Y1 || sy - 14 > Y2 || sx > X2) return;
            break;
        case SVA_SPRITE:
            if (sy2 < Y1 || sy > Y2 || sx > X2 || sx2 < X1) return;
            break;
        default: break;
    }
    switch (it->kind) {
        case SVA_TEXT:
            if (sy < Y1 || sy > Y2 + 12 || sx > X2) break;  // the upper part of a text 12 below shows
            Pop_RFont(it->font);
            if (it->x2 == 2 || it->x2 == 3) {
                pxFgc(Mixed_Colour(slot.background, it->colour, it->x2 == 2 ? 65 : 90));
                Text_At(sx + 1, sy, it->text);
            }
            // Results of an input that has changed since are greyed until they are computed again.
            pxFgc(it->result && slot.results_stale ? Mixed_Colour(slot.background, it->colour, 60) : it->colour);
            Label(sx, sy, it->text, it->x2 == 1);
            Push_RFont();
            break;
        case SVA_LINE:
            if (!Box_In_View(it, ox, oy, vw, vh)) break;
            pxFgc(it->colour);
            pxLine(sx, sy, sx2, sy2);
            break;
        case SVA_DIB: {
            if (!Box_In_View(it, ox, oy, vw, vh)) break;
            const SvaDibMask *m = static_cast<const SvaDibMask *>(it->data);
            pxFgc(it->colour);
            pxMask(sx, sy, sx2, sy2, m->bits, m->bytes_per_row);
            break;
        }
        case SVA_FILLED_RECT:
            if (!Box_In_View(it, ox, oy, vw, vh)) break;
            pxFgc(it->colour);
            pxRect(sx, sy, sx2, sy2);
            break;
        case SVA_IMAGE:
            if (!Box_In_View(it, ox, oy, vw, vh) || !it->data2.image) break;
            Draw_TreeViewImage(it->data2.image, (sx + sx2) / 2, (sy + sy2) / 2);
            break;
        case SVA_BITMAP:
            Transparent_Colour(it->colour, r, g, b);
            if (it->aux)  // fixed: drawn at its sheet position, not scrolled
                pxDrawTransparentDIB(it->text, X1 + it->x1, Y1 + it->y1, X1 + it->x2, Y1 + it->y2, 201,
                                     -1, r, g, b);
            else
                pxDrawTransparentDIB(it->text, sx, sy, sx2, sy2, 201, -1, r, g, b);
            break;
        case SVA_DRAW:
            if (it->draw) it->draw(sx, sy, sx2, sy2, it->data);
            break;
        case SVA_ROTATED_TEXT: {
            const int n = static_cast<int>(std::strlen(it->text));
            Pop_RFont(it->font);
            pxFgc(it->colour);
            pxBTxt(sx, sy, sx, sy, it->text, n, it->y2);
            if (it->x2) {
                const int dx = it->y2 == 0x200 ? -1 : (it->y2 == 0x400 || it->y2 == 0x100) ? 0 : 1;
                const int dy = it->y2 == 0x400 ? 1 : it->y2 == 0x100 ? -1 : 0;
                pxBTxt(sx + dx, sy + dy, sx + dx, sy + dy, it->text, n, it->y2);
            }
            Push_RFont();
            break;
        }
        case SVA_CHECK:
        case SVA_RADIO: {
            const bool on = SVA_Item_On(it);
            pxFgc(on ? it->colour : c.grey);
            if (it->text) {
                Pop_RFont(it->font);
                Label(sx, sy, it->text, it->x2);
                Push_RFont();
            }
            const bool set = it->kind == SVA_CHECK ? *it->variable != 0 : *it->variable == it->aux;
            const void *image = set ? it->data : it->data2.image;
            if (image)
                Draw_TreeViewImage(image, sx - 13, sy - 3);
            else if (it->kind == SVA_CHECK)
                SVA_Glyph(set ? kCheckOn : kCheckOff, 13, sx - 20, sy - 10, sx - 8, sy + 2);
            else
                SVA_Glyph(set ? kRadioOn : kRadioOff, 12, sx - 20, sy - 10, sx - 9, sy + 1);
            break;
        }
        case SVA_TEXT_BUTTON:
            Pop_RFont(it->font);
            if (it->target && *it->target == it->data2.stored) {
                pxFgc(it->aux2);
                pxRect(sx - 2, sy - 10, sx + Text_Width(it->text) + 4, sy + 2);
            }
            pxFgc(it->colour);
            Label(sx, sy, it->text, it->x2);
            Push_RFont();
            break;
        case SVA_FLOAT:
        case SVA_TEXT_FIELD:
            Draw_Field(it, sx, sy, c);
            break;
        case SVA_CHOICE:
            Draw_Choice(it, sx, sy, X1, Y1, X2, Y2, c);
            break;
        case SVA_DROP_DOWN: {
            const int W = it->x2 + 20 + (it->x2 & 1), H = it->y2 + 5 + ((it->y2 & 1) ? 0 : 1);
            if (it->x1 + W < ox || it->y1 + H < oy || it->x1 - ox > vw || it->y1 - oy > vh) break;
            Draw_Drop_Down(it, sx, sy, c);
            break;
        }
        case SVA_SPRITE: {
            const int w = it->x2 - it->x1, h = it->y2 - it->y1;
            const int col = SVA_Item_On(it) ? 1 : 0;
            Transparent_Colour(it->aux2, r, g, b);
            pxDrawPartialTransparentDIB(it->text, col * w, it->aux, col * w + w - 1, it->aux + h - 1,
                                        sx, sy, sx2 - 1, sy2 - 1, 201, -1, r, g, b);
            break;
        }
        case SVA_EDITOR:
            if (it->aux) {
                pxFgc(SVA_Item_On(it) ? c.black : c.grey);
                SVA_Dotted_Frame(sx, sy, sx2, sy2);
            }
            Layout_Editor_Text(const_cast<SvaItem *>(it), sx, sy, sx2, sy2);
            break;
        default: break;  // hot areas and markers show nothing
    }
}

void Apply_Origin(ScrollViewArea &s) {
    Set_Scrollable_Area_PS(s.handle, s.scroll_x, s.scroll_y);
    Inquire_Scrollable_Area_PS(s.handle, &s.scroll_x, &s.scroll_y);
    // The rows of long lists at the new origin, also while the area is not drawn.
    SVA_Sync_Bands(s, s.scroll_y, s.y2 - s.y1);
    SVA_Update_Sliders(s);
    Change_Activity_PS(s.handle, 1);
    // The host draws an area when the user scrolls it; a page the program has built or scrolled
    // is drawn here, so that it shows at once.
    Redraw_SVA(SVA_Number(&s));
}

bool Hosted(const ScrollViewArea *s) { return s && s->handle != SVA_RESERVED; }

}  // namespace

const uint16_t kSvaDropArrow[13] = {0xFFF8, 0x8008, 0x8008, 0x8008, 0x8008, 0xBFE8, 0x9FC8,
                                    0x8F88, 0x8708, 0x8208, 0x8008, 0x8008, 0xFFF8};

const SvaDrawColours &SVA_Draw_Colours(void) {
    // Asked of the palette at each use (three look-ups a page): a screen made anew has a palette
    // of its own, and indexes kept from an earlier one would draw in other colours.
    static SvaDrawColours c{-1, -1, -1};
    c.grey = Nearest_Color_Index(190, 190, 190);
    c.black = Nearest_Color_Index(0, 0, 0);
    c.white = Nearest_Color_Index(255, 255, 255);
    return c;
}

void SVA_Dotted_Frame(int x1, int y1, int x2, int y2) {
    const int pts[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    for (const auto &p : pts) {
        pxSULn(0xAAAAAAAAu);
        pxLine(p[0], p[1], p[2], p[3]);
        pxSLn(0);
    }
}

void SVA_Glyph(const uint16_t *rows, int n, int x1, int y1, int x2, int y2) {
    uint8_t bytes[32];
    for (int i = 0; i < n && i < 16; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(rows[i] >> 8);
        bytes[2 * i + 1] = static_cast<uint8_t>(rows[i] & 0xFF);
    }
    pxMask(x1, y1, x2, y2, bytes, 2);
}

const char *SVA_Float_Text(const SvaItem *it, char *buffer, size_t size) {
    std::snprintf(buffer, size, it->text, *it->value);
    Drop_Sign_Of_Zero(buffer);  // "-0.0" of a value that rounds to zero shows as "0.0"
    if (it->aux <= 0 || static_cast<size_t>(it->aux) >= std::strlen(buffer) || static_cast<size_t>(it->aux) >= size)
        return buffer;
    // A text longer than the field loses its last places; but never a digit before the decimal
    // point: a divisor of 1000 in "1/%-3.0f" cut to "1/100" would show a value ten times off, and a
    // count of 1e12 would run over its neighbours. Such a value shows as a mark that it does not
    // fit (the whole value on hover).
    const size_t whole = std::strcspn(buffer, ".,");
    if (whole > static_cast<size_t>(it->aux)) std::memset(buffer, '#', static_cast<size_t>(it->aux));
    buffer[it->aux] = 0;
    return buffer;
}

bool SVA_Float_Shown_Whole(const SvaItem *it) {
    if (!it || it->kind != SVA_FLOAT || !it->value) return true;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, it->text, *it->value);
    Drop_Sign_Of_Zero(buffer);
    return it->aux <= 0 || static_cast<size_t>(it->aux) >= std::strlen(buffer);
}

SvaScreenView SVA_Screen_View(const ScrollViewArea &s) {
    int dx = 0, dy = 0, ox = s.scroll_x, oy = s.scroll_y;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    if (s.handle != SVA_RESERVED) Inquire_Scrollable_Area_PS(s.handle, &ox, &oy);
    return {s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, ox, oy};
}

void SVA_Update_Sliders(const ScrollViewArea &s) {
    if (s.vslider) Change_Activity_PS(s.vslider, s.y2 - s.y1 < s.content_h ? 1 : -1);
    if (s.hslider) Change_Activity_PS(s.hslider, s.x2 - s.x1 < s.content_w ? 1 : -1);
}

void SVA_Wait_Release(void) {
    // The layer reports the button up when no further event comes, so this never hangs.
    for (int guard = 0; M_LEFT && guard < 100000; ++guard) Get_Mouse_Event();
}

// ---- Screen colours ---------------------------------------------------------------------------

void Init_Screen_Colors(void) {
    ScreenColors &c = Screen_Colors;
    c.on = 1;
    c.off = 0;
    c.font_normal = 4096;
    c.font_4098 = 4098;
    c.font_bold = 0x11000;
    c.font_bold_4097 = 0x11001;
    auto rgb = [](int r, int g, int b) { return Nearest_RGB_Color(r, g, b); };
    c.black = rgb(0, 0, 0);
    c.white = rgb(255, 255, 255);
    c.grey130 = rgb(130, 130, 130);
    c.env_m21 = GetKVEColor(-21);
    c.env_m1 = GetKVEColor(-1);
    c.grey192 = rgb(192, 192, 192);
    c.brown = rgb(128, 64, 0);
    c.blue = rgb(4, 2, 252);
    c.brown2 = rgb(128, 64, 0);
    c.red = rgb(255, 0, 0);
    c.green = rgb(0, 128, 0);
    c.orange = rgb(255, 128, 0);
    c.dark_red170 = rgb(170, 0, 0);
    c.dark_red177 = rgb(177, 0, 0);
    c.pale_blue = rgb(213, 213, 255);
    c.light_blue = rgb(196, 196, 255);
    c.light_green = rgb(196, 217, 196);
    c.mid_green = rgb(125, 172, 125);
    c.pale_green = rgb(219, 232, 219);
    c.green_grey = rgb(230, 238, 230);
    c.pale_peach = rgb(255, 231, 206);
    c.pink = rgb(255, 196, 196);
    c.pale_pink = rgb(255, 231, 231);
    c.light_red = rgb(255, 100, 100);
    c.pale_yellow = rgb(255, 255, 196);
    c.khaki = rgb(228, 228, 196);
    c.grey224 = rgb(224, 224, 224);
    c.grey180 = rgb(180, 180, 180);
    c.grey233 = rgb(233, 233, 233);
    c.lavender_grey = rgb(192, 192, 214);
    c.light_orange = rgb(255, 219, 183);
    c.grey160 = rgb(160, 160, 160);
}

void Set_Env_Color_M21(int colour) { Screen_Colors.env_m21 = colour; }

// ---- Drawing ----------------------------------------------------------------------------------

void SVA_Area_Callback(int, int ox, int oy, int x1, int y1, int x2, int y2, void *slot) {
    ScrollViewArea *s = static_cast<ScrollViewArea *>(slot);
    if (s && s->activity == 1) Draw_SVA(ox, oy, x1, y1, x2, y2, s);
}

void Draw_SVA(int ox, int oy, int X1, int Y1, int X2, int Y2, ScrollViewArea *slot) {
    if (!slot) return;
    SVA_Sync_Bands(*slot, oy, Y2 - Y1);
    const SvaDrawColours &c = SVA_Draw_Colours();
    const int colour = pxQFgc();
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    // The frame lies outside the view: drawn into the same back buffer as the items, the area
    // shows once.
    const int buffer = pxBuff(-1);
    if (slot->frame) Draw_Funny_Area_to_PS(4, X1 - 2, Y1 - 2, X2 + 2, Y2 + 2, 0);
    pxView(X1, Y1, X2, Y2);
    pxFgc(slot->background);
    pxRect(X1, Y1, X2, Y2);
    for (const SvaItem *it = slot->first; it; it = it->next) Draw_Item(it, ox, oy, X1, Y1, X2, Y2, *slot, c);
    pxBuff(buffer);
    pxFgc(colour);
    pxView(cx1, cy1, cx2, cy2);
}

void Redraw_SVA(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!Hosted(s) || s->activity != 1) return;
    const SvaScreenView v = SVA_Screen_View(*s);
    Draw_SVA(v.ox, v.oy, v.x1, v.y1, v.x2, v.y2, s);
}

void Show_SVA(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!Hosted(s)) return;
    Resize_Origin_of_Scrollable_Area_PS(s->handle, s->content_w, s->content_h);
    Apply_Origin(*s);
}

void Reshape_SVA(int area, int X1, int Y1, int X2, int Y2) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!Hosted(s)) return;
    Reshape_Scrollable_Area_PS(s->handle, X1, Y1, X2, Y2, 5, 10, 5, 10);
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    s->x1 = X1 - dx;
    s->y1 = Y1 - dy;
    s->x2 = X2 - dx;
    s->y2 = Y2 - dy;
}

void SVA_Screen_Origin(int area, int *x, int *y) {
    const ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    if (x) *x = s->x1 + dx;
    if (y) *y = s->y1 + dy;
}

void SVA_View_Size(int area, int *w, int *h) {
    const ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    if (w) *w = s->x2 - s->x1;
    if (h) *h = s->y2 - s->y1;
}

void SVA_Content_Size(int area, int *w, int *h) {
    const ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    if (w) *w = s->content_w;
    if (h) *h = s->content_h;
}

void Inquire_SVA_Scroll(int area, int *x, int *y) {
    const ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    int ox = s->scroll_x, oy = s->scroll_y;
    if (Hosted(s)) Inquire_Scrollable_Area_PS(s->handle, &ox, &oy);
    if (x) *x = ox;
    if (y) *y = oy;
}

void Remember_SVA_Scroll(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (Hosted(s)) Inquire_Scrollable_Area_PS(s->handle, &s->scroll_x, &s->scroll_y);
}

void Scroll_SVA_By(int area, int *dx, int *dy) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    Remember_SVA_Scroll(area);
    auto step = [](int &origin, int *d, int content, int view) {
        if (!d) return;
        const int limit = std::max(0, content - view);
        const int wanted = origin + *d;
        const int now = std::clamp(wanted, 0, limit);
        *d -= wanted - now;  // the overshoot is not taken
        origin = now;
    };
    if (s->hslider) step(s->scroll_x, dx, s->content_w, s->x2 - s->x1);
    else if (dx) *dx = 0;
    if (s->vslider) step(s->scroll_y, dy, s->content_h, s->y2 - s->y1);
    else if (dy) *dy = 0;
}

// The pixel of a fraction of the scrollable range, truncated. A fraction read from an origin
// (origin / range) gives back range times it a hair below the origin as often as not; the hair is
// forgiven, else a page rebuilt on the same content would creep up one pixel at every rebuild.
static int Fraction_Pixel(int range, double f) {
    constexpr double kHair = 1e-6;
    return static_cast<int>(std::max(0, range) * std::min(f, 1.0) + kHair);
}

void Set_SVA_Scroll_Fraction(int area, double fx, double fy) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    if (fx >= 0 && s->hslider) s->scroll_x = Fraction_Pixel(s->content_w - (s->x2 - s->x1), fx);
    if (fy >= 0 && s->vslider) s->scroll_y = Fraction_Pixel(s->content_h - (s->y2 - s->y1), fy);
}

void Get_SVA_Scroll_Fraction(int area, double *fx, double *fy) {
    const ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    const int rx = s->content_w - (s->x2 - s->x1), ry = s->content_h - (s->y2 - s->y1);
    if (fx) *fx = s->hslider && rx > 0 ? static_cast<double>(s->scroll_x) / rx : 0.0;
    if (fy) *fy = s->vslider && ry > 0 ? static_cast<double>(s->scroll_y) / ry : 0.0;
}

void Scroll_SVA_to_Rect(int area, int x1, int y1, int x2, int y2) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!Hosted(s)) return;
    const int vw = s->x2 - s->x1, vh = s->y2 - s->y1, cw = s->content_w, ch = s->content_h;
    const int sx = s->scroll_x, sy = s->scroll_y;
    const int rx1 = std::max(x1, 0), ry1 = std::max(y1, 0), ry2 = std::min(y2, ch);
    int tx = rx1, ty = ry1;
    bool vertical = true;  // step 3: fit the bottom when the rectangle is lower than the view
    if (rx1 >= sx) {
        const int rx2 = std::min(x2, cw);
        const bool narrower = rx2 - rx1 < vw;
        if (rx2 > sx + vw) {
            if (narrower) tx = rx2 - vw;
        } else if (ry1 >= sy) {
            if (ry2 <= sy + vh) return;  // visible already
            if (narrower) tx = rx2 - vw;
        } else if (!narrower) {
            vertical = false;
        } else {
            tx = rx2 - vw;
        }
    }
    if (vertical && ry2 - ry1 < vh && ry1 >= sy) ty = ry2 - vh;
    tx = std::min(std::max(tx, 0), cw - vw);
    ty = std::min(std::max(ty, 0), ch - vh);
    for (int k = 1; k <= 10; ++k) {
        KVESleep(30);
        s->scroll_x = sx + (k * (tx - sx)) / 10;
        s->scroll_y = sy + (k * (ty - sy)) / 10;
        Apply_Origin(*s);
    }
}
