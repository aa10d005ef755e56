// Flag icons of the annex sets, cut from the strip of flags in the annex bitmaps.
#include "sheets/annex/annex_sheet.h"

#include "zqhost/host.h"

namespace {

// The strip holds the icons one under the other, 26 x 19 pixels each; numbers 0 … 19 have an icon.
constexpr int kFlagW = 26, kFlagH = 19, kLastFlag = 19;
// The icon shown for a number outside the strip.
constexpr int kFallbackFlag = 17;

}  // namespace

void Draw_EuroFlag(int x1, int y1, int x2, int y2, int mode, int flag) {
    const int row = kFlagH * (flag >= 0 && flag <= kLastFlag ? flag : kFallbackFlag);
    // The strip's background colour is left out, so the icon stands on the sheet's own background.
    pxDrawPartialTransparentDIB("NAD\\EuroFlags.bmp", 0, row, kFlagW - 1, row + kFlagH - 1, x1, y1, x2, y2,
                                mode, -1, 255, 251, 240);
}
