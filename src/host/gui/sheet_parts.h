// Inner parts of the property sheets shared by their files: the element families (buttons,
// fields, lists, scroll areas, drawings) each draw and handle their own elements; sheets.cpp
// keeps the stack of sheets, sheet_loop.cpp the wait point that dispatches events to them.
#pragma once

#include <string>

#include "gui/gui.h"

namespace zqhost::detail {

constexpr int kSliderWidth = 15;
constexpr int kFieldHeight = 20;
constexpr int kListRow = 16;
constexpr int kListBar = 8;  // width of the position bar of a list longer than its box

// Text fitting into width pixels in font (cut at the right).
std::string Fit(const std::string &t, int font, int width);
// Adds an element to the latest sheet; 0 when there is none. Drawn at once on an active sheet.
int Add_Element(Element e);

inline bool Inside(const Element &e, int x, int y) { return x >= e.x1 && x <= e.x2 && y >= e.y1 && y <= e.y2; }
inline bool Inside(const Sheet &s, int x, int y) { return x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2; }

// ---- Sheet frame (sheets.cpp) ----
bool In_Title(const Sheet &s, int x, int y);
bool In_Close_Box(const Sheet &s, int x, int y);
// Moves the sheet with its pixels by dx, dy (kept on the screen) and updates the displacement.
void Move_Sheet(Sheet &s, int dx, int dy);

// ---- Buttons, check boxes, radio buttons, tabs (sheet_buttons.cpp) ----
void Draw_Button_Family(Element &e);

// ---- Text and number fields (sheet_fields.cpp) ----
void Draw_Field(Element &e);
// The number as its format shows it.
std::string Float_Text(const Element &e);
// Edits a text or number field in place and draws it again.
void Edit_Field(Sheet &s, Element &e);
// A press on the step arrows of a number field: steps the value; false when the press is not on
// them.
bool Step_Press(Sheet &s, Element &e, int x, int y, bool &up);

// ---- String lists (sheet_lists.cpp) ----
void Draw_List(Element &e);
bool Is_Dropdown(const Element &e);
// A press on a list: true with the row chosen; false when the press chose no row (it may have
// moved the rows shown).
bool List_Press(Sheet &s, Element &e, int x, int y, int button, const std::string &who, int &row);
// The wheel over a list that shows its rows: scrolls them; false for a drop-down list.
bool List_Wheel(Sheet &s, Element &e, int wheel);
// The keys that walk the rows of a list the keyboard's focus is at (Up, Down, PgUp, PgDn, Home,
// End); List_Key moves the choice by one of them and shows its row.
bool List_Walk_Key(int key);
void List_Key(Sheet &s, Element &e, int key);

// ---- Scroll areas and their sliders (sheet_areas.cpp) ----
void Draw_Area_Family(Element &e);
void Slider_Press(Sheet &s, Element &e, int x, int y);
// The wheel over an area with a vertical slider scrolls it; false when there is none.
bool Area_Wheel(Sheet &s, int x, int y, int wheel);

// ---- The keyboard's focus (sheet_focus.cpp) ----
// Draws the frame of the element the focus is at (none for an area stop, which its view frames);
// removes it again.
void Show_Focus(Sheet &s);
void Hide_Focus(Sheet &s);
// Whether the key acts on the focus: Tab and Shift+Tab always, Return and Space on a framed
// button, Space on a framed check box or radio button, the keys that walk a framed list's rows and
// Return on its row.
bool Focus_Takes(Sheet &s, int key);
// Acts on a key that Focus_Takes: true with the code the sheet answers and how (for the
// transcript). A "?" shows its help (a box over the sheet, which stays where it is).
bool Focus_Key(Sheet &s, int key, int &code, std::string &how);
// The move a field left with Tab (or an area's view) left for this wait, done now.
bool Pending_Focus_Move(Sheet &s, int &code, std::string &how);
// Edits a field the focus is at (reached by a press or by the keys): Tab and Shift+Tab that end
// the edit move on at the next wait; another key leaves it framed when framed_after is set.
void Edit_Focus_Field(Sheet &s, Element &e, bool framed_after);
// A press at x, y, whichever wait point takes it: the frame of the top sheet's focus goes; the
// stop pressed (an escape area over a view: the view's keys) has the focus, unframed, from now
// on, so that Tab and Shift+Tab go on from there after the press's edit is left, also with Esc.
void Focus_Follows_Press(int x, int y);

// ---- Labels, rules, panels and the text of a box (sheet_decor.cpp) ----
void Draw_Decor(Element &e);
// Rows of the text of a box (ElemKind::Lines) that its rectangle shows.
int Lines_Shown(const Element &e);
// The text of a box longer than the box: the page and arrow keys (Up, Down, PgUp, PgDn, Home,
// End) and the wheel scroll it. False when the sheet has no such text or the key is none of them.
bool Lines_Key(Sheet &s, int key);
bool Lines_Wheel(Sheet &s, int wheel);

}  // namespace zqhost::detail
