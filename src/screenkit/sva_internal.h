// Helpers shared by the source files of the scrollable view areas (not for other modules).
#pragma once

#include <cstddef>
#include <cstdint>

#include "screenkit/sva.h"

// Slot number of a slot record, -1 for a record outside the table.
int SVA_Number(const ScrollViewArea *slot);

// The shown text of a number field: its value formatted and cut to the field's width.
const char *SVA_Float_Text(const SvaItem *it, char *buffer, size_t size);

// The view of an area on the screen now: sheet displacement and the host's scroll origin.
struct SvaScreenView {
    int x1, y1, x2, y2;  // view rectangle on the screen
    int ox, oy;          // scroll origin
};
SvaScreenView SVA_Screen_View(const ScrollViewArea &s);

// Whether an input item reacts: its activity switch is set (no switch counts as set).
inline bool SVA_Item_On(const SvaItem *it) { return !it->active || *it->active != 0; }

// A frame of dots along the rectangle in the current colour.
void SVA_Dotted_Frame(int x1, int y1, int x2, int y2);
// A one-bit glyph of 16-bit rows (most significant bit leftmost) in the current colour.
void SVA_Glyph(const uint16_t *rows, int n, int x1, int y1, int x2, int y2);

// The colours of the draw routine: grey of inactive frames and labels, black, white.
struct SvaDrawColours {
    int grey, black, white;
};
const SvaDrawColours &SVA_Draw_Colours(void);

extern const uint16_t kSvaDropArrow[13];

// Sets the slider activity of an area after its scroll origin or extent changed.
void SVA_Update_Sliders(const ScrollViewArea &s);

// Waits until the left button is up.
void SVA_Wait_Release(void);

// A key that a message of the hover wait took from the host's key buffer; Edit_SVA takes it as
// the waiting key. -1: none.
void SVA_Set_Pending_Key(int key);
int SVA_Pending_Key(void);

// Frees an item with the texts it owns (it must be unlinked).
void SVA_Free_Item(SvaItem *it);

// ---- Row bands (sva_bands.cpp) ----
// Brings the rows the bands hold in step with a view at origin oy of height vh; while the area is
// busy the rows held only grow.
void SVA_Sync_Bands(ScrollViewArea &s, int oy, int vh);
// An edit chain moves on from `it` (null: from the head of the list): the band rows that follow it
// in the list are built first (the first row of a band it enters, the next row of a band whose
// last row built it leaves).
void SVA_Bands_Before_Step(ScrollViewArea &s, const SvaItem *it);
// An edit chain goes back from `it` (null: from the end of the list): the band rows that precede
// it in the list are built first (the
// last row of a band it enters from below, the row before the first row built when it leaves that
// row upwards).
void SVA_Bands_Before_Back_Step(ScrollViewArea &s, const SvaItem *it);
// The bands go with the items (Free_SVA_Items), or those behind a cut (Cut_SVA_at_Marker).
void SVA_Free_Bands(ScrollViewArea &s);
void SVA_Forget_Cut_Bands(ScrollViewArea &s);

// While an edit or a hover wait walks the area's items, no item of a band goes away.
class SvaBusy {
public:
    explicit SvaBusy(ScrollViewArea &s) : s_(s) { ++s_.busy; }
    ~SvaBusy() { --s_.busy; }
    SvaBusy(const SvaBusy &) = delete;
    SvaBusy &operator=(const SvaBusy &) = delete;

private:
    ScrollViewArea &s_;
};
