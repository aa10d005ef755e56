// Test helpers of the widget kit: a one-page dialog run without input (its page body runs with
// the dialog open, a preset event ends it), the items of an area, plain text widths.
#pragma once

#include <functional>
#include <vector>

#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace widget_test {

inline std::function<void(int area)> page_body;
inline void Page_Body(int area, int) {
    if (page_body) page_body(area);
}

// A one-page dialog at the default size 200 x 150 on an 800 x 600 screen: the sheet is
// 216 x 226 at (292, 187), its area at (300, 228). The page is built once with the dialog open at
// level 1; the preset event ends it (200 confirm, 100 cancel).
constexpr int kAreaX = 300, kAreaY = 228;
inline int Run_Page(const std::function<void(int area)> &body, int preset = DIALOG_CONFIRM,
                    int width = 200, int height = 150) {
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    layout.preset_event = preset;
    layout.width = width;
    layout.height = height;
    DialogPage page;
    Init_Dialog_Pages(1, &page);
    page.content = Page_Body;
    page_body = body;
    const int r = Edit_Dialog(&layout, &page);
    page_body = nullptr;
    return r;
}

inline std::vector<const SvaItem *> Items(int area) {
    std::vector<const SvaItem *> v;
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next) v.push_back(it);
    return v;
}

inline const SvaItem *Last_Of(int area, int kind) {
    const SvaItem *found = nullptr;
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next)
        if (it->kind == kind) found = it;
    return found;
}

inline int Plain(const char *text, int font = WIDGET_FONT) {
    Pop_RFont(font);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

}  // namespace widget_test
