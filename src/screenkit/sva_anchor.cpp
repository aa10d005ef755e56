// Keeping the view of a page that is built anew: a landmark text noted before the items go, found
// again on the new page, moves the scroll origin by as much as it moved on the page. Rows added or
// removed below the landmark leave the view as it was; rows added or removed above it move the
// scroll origin with the landmark, so that what the user looks at stays where it is.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"

namespace {

// A text that names a thing of the page: a label or a row's number ("12:"), not a value that an
// edit changes, and not a result of the online calculation, which comes and goes with it.
bool Landmark_Kind(const SvaItem *it) {
    if (it->kind != SVA_TEXT || it->result || !it->text) return false;
    const size_t n = std::strlen(it->text);
    if (n == 0 || n >= sizeof(ScrollViewArea{}.anchor_text)) return false;
    if (it->text[n - 1] == ':') return true;
    for (const char *p = it->text; *p; ++p)
        if (std::isalpha(static_cast<unsigned char>(*p))) return true;
    return false;
}

std::string Key(const char *text, int x, int font) {
    return std::string(text) + '\x01' + std::to_string(x) + '\x01' + std::to_string(font);
}

// How often each landmark text stands on the page at its x and in its font.
std::unordered_map<std::string, int> Landmark_Counts(const ScrollViewArea &s) {
    std::unordered_map<std::string, int> counts;
    for (const SvaItem *it = s.first; it; it = it->next)
        if (Landmark_Kind(it)) ++counts[Key(it->text, it->x1, it->font)];
    return counts;
}

}  // namespace

void Note_SVA_View_Anchor(int area, int screen_y) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !s->first) return;
    s->anchor_set = 0;
    int ox = 0, oy = 0, vx = 0, vy = 0;
    Inquire_SVA_Scroll(area, &ox, &oy);
    SVA_Screen_Origin(area, &vx, &vy);
    const int view_h = s->y2 - s->y1;
    const int y = screen_y >= vy && screen_y <= vy + view_h ? screen_y - vy + oy : oy;
    const std::unordered_map<std::string, int> counts = Landmark_Counts(*s);
    const SvaItem *best = nullptr;
    for (const SvaItem *it = s->first; it; it = it->next) {
        if (!Landmark_Kind(it) || it->y1 > y || (best && it->y1 <= best->y1)) continue;
        if (counts.at(Key(it->text, it->x1, it->font)) == 1) best = it;
    }
    if (!best) return;
    std::snprintf(s->anchor_text, sizeof s->anchor_text, "%s", best->text);
    s->anchor_x = best->x1;
    s->anchor_font = best->font;
    s->anchor_y = best->y1;
    s->anchor_scroll_y = oy;
    s->anchor_set = 1;
}

int Keep_SVA_View_Anchor(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !s->anchor_set || !s->vslider) return 0;
    s->anchor_set = 0;
    const std::string key = Key(s->anchor_text, s->anchor_x, s->anchor_font);
    const SvaItem *found = nullptr;
    for (const SvaItem *it = s->first; it; it = it->next) {
        if (!Landmark_Kind(it) || Key(it->text, it->x1, it->font) != key) continue;
        if (found) return 0;  // twice on the new page: not the same thing for sure
        found = it;
    }
    if (!found) return 0;
    s->scroll_y = std::max(0, s->anchor_scroll_y + found->y1 - s->anchor_y);
    // A shorter page keeps the view where it was rather than move everything in it.
    s->content_h = std::max(s->content_h, s->scroll_y + (s->y2 - s->y1));
    return 1;
}
