// Helpers of the annex sheet tests: the items of a build as placed, the check that a hidden block
// moves everything below it up by exactly its height, and a display filter for the running program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "../../annex/annex_test_env.h"
#include "annex/nad_filter.h"
#include "screenkit/sva.h"

namespace annex_layout {

// An item as the screen shows it: kind, corners and text (empty for items without one).
struct Placed {
    int kind, x1, y1, x2, y2;
    std::string text;
    bool operator==(const Placed &o) const {
        return std::tie(kind, x1, y1, x2, y2, text) == std::tie(o.kind, o.x1, o.y1, o.x2, o.y2, o.text);
    }
};

inline std::ostream &operator<<(std::ostream &os, const Placed &p) {
    return os << "{kind " << p.kind << " (" << p.x1 << ", " << p.y1 << ")-(" << p.x2 << ", " << p.y2 << ") \""
              << p.text << "\"}";
}

inline std::vector<Placed> Snapshot(int area) {
    std::vector<Placed> out;
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next) {
        // Only rectangles and lines have a second corner; other kinds keep styles there.
        const bool box = it->kind == SVA_FILLED_RECT || it->kind == SVA_LINE;
        out.push_back({it->kind, it->x1, it->y1, box ? it->x2 : 0, box ? it->y2 : 0,
                       it->kind == SVA_TEXT || it->kind == SVA_CHECK || it->kind == SVA_RADIO ? it->text : ""});
    }
    return out;
}

// Items from content y `from` on, moved up by `dy`.
inline std::vector<Placed> Below(const std::vector<Placed> &items, int from, int dy = 0) {
    std::vector<Placed> out;
    for (Placed p : items) {
        if (p.y1 < from) continue;
        p.y1 -= dy;
        if (p.kind == SVA_FILLED_RECT || p.kind == SVA_LINE) p.y2 -= dy;
        out.push_back(p);
    }
    return out;
}

inline std::vector<Placed> Above(const std::vector<Placed> &items, int to) {
    std::vector<Placed> out;
    for (const Placed &p : items)
        if (p.y1 < to) out.push_back(p);
    return out;
}

// The build without a block holds everything of the full build above the block unchanged, none of
// the block, and everything below it moved up by exactly the block's height.
inline void Expect_Block_Removed(const std::vector<Placed> &full, const std::vector<Placed> &without, int block_top,
                                 int block_height) {
    const int below = block_top + block_height;
    EXPECT_EQ(Above(without, block_top), Above(full, block_top)) << "above the block";
    EXPECT_EQ(Below(without, block_top), Below(full, below, block_height)) << "below the block";
    EXPECT_FALSE(Below(Above(full, below), block_top).empty()) << "the block itself holds items";
}

// Content y of the first text item equal to text, -1 when the sheet does not show it.
inline int Text_Y(int area, const std::string &text) {
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next)
        if (it->kind == SVA_TEXT && text == it->text) return it->y1;
    return -1;
}

// Makes the running program `application` of the environment, with the display filter file
// `filter` in a program folder below EXEC, and scans the filter files anew.
inline void Run_With_Filter(annex_test::TempEnvironment &env, int application, const std::string &filter) {
    env.Use("EXEC", "EXEC");
    env.Write("EXEC/PROG/APP" + std::to_string(application) + ".DEF", filter);
    setenv("ZQHOST_APPNO", std::to_string(application).c_str(), 1);
    NAD_Filter_Reset_For_Tests();
    Scan_NAD_Applications();
}

}  // namespace annex_layout
