// A screen rectangle kept by its owner (a tooltip, an unfolded sub-bar, a framed progress bar), so
// that owners that open and close in any order each put back exactly their own pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "zqhost/host.h"

struct SavedScreenRect {
    std::vector<uint8_t> pixels;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool saved = false;

    void Save(int ax1, int ay1, int ax2, int ay2) {
        x1 = ax1;
        y1 = ay1;
        x2 = ax2;
        y2 = ay2;
        pixels.assign(static_cast<size_t>(pxQSvR(x1, y1, x2, y2)), 0);
        pxSvRc(x1, y1, x2, y2, pixels.data());
        saved = true;
    }
    // Puts the pixels back once; later calls do nothing.
    void Restore() {
        if (!saved) return;
        pxStRc(x1, y1, x2, y2, pixels.data());
        pxFlsh();
        saved = false;
        pixels.clear();
    }
    void Forget() {
        saved = false;
        pixels.clear();
    }
};
