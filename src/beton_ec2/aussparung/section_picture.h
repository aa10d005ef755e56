// Section picture on the screen: the cross-section through the opening with its dimension chains,
// drawn into a rectangle of a page area (register 1), and with the chosen bars, chord stirrups and
// hanger stirrups (register 3). Sizes in cm; one pixel scale per picture, chosen so that the whole
// section fits the rectangle.
#pragma once

struct OpeningModel;

// The pixel scale of the last Section_Picture_Scale.
struct SectionPictureScale {
    double s;         // pixels per cm (depths)
    double sx;        // -s: offsets from the axis are mirrored
    double half_b;    // half the widest width [cm]
    int left;         // pixels left of the section for the dimension chains
    int height;       // picture height in pixels, 0 when the section cannot be drawn
};
const SectionPictureScale *Section_Picture_Scale_Record(void);

// Chooses the pixel scale for the rectangle: s = min((w - left - 10) / B, (h - 50) / H) over the
// widest width B and the total height H, where left is the room of the dimension chains (75
// pixels, 115 for flanged sections), so that no chain runs through a wide section. A section
// without size, or a rectangle that leaves no room beside the margins, leaves the scale as it was
// and sets the height 0.
void Section_Picture_Scale(int x1, int y1, int x2, int y2, const OpeningModel *model);

// Draws the picture into the rectangle with the last scale; mode 1 adds the chosen
// reinforcement while "Bewehrung wählen" is on. Nothing while the scale gives no picture.
void Draw_Section_Picture(int x1, int y1, int x2, int y2, const OpeningModel *model, int mode);

// Draw callbacks of the page areas (data: the model): mode 0 on register 1, mode 1 on register 3.
void Draw_Section_Geometry(int x1, int y1, int x2, int y2, void *model);
void Draw_Section_Reinforcement(int x1, int y1, int x2, int y2, void *model);

// Legs or bars placed across a width: at most this many are drawn (a slab's spacing near zero
// would otherwise ask for an endless row).
inline constexpr int SECTION_PICTURE_MAX_MEMBERS = 200;
// Members of a slab face or slab stirrup row across the width b at spacing a: round(b / a), 0 for
// a spacing of at most 0.01 cm, never more than SECTION_PICTURE_MAX_MEMBERS.
int Section_Picture_Slab_Count(double b, double a);
