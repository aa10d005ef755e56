// What the parts of the widget kit share among themselves: the per-level dialog state that the
// value registries read, and the level write-back that the dialog builders run when they end.
#pragma once

#include "extras/widgetkit/widgetkit.h"

// Pages of the dialog at level index li (level - 1), their row tables.
int Widget_Dialog_Page_Count(int li);
DialogPage *Widget_Dialog_Page(int li, int page);
int Widget_Dialog_Row_Table(int li, int page);

// The end of a dialog level: scaled values divided back and released, integers written back,
// range entries released.
void Widget_End_Level_Values(int level_index);

// Clears every module state of the kit (tests that need a fresh kit twice in one process).
void Widget_Reset_For_Tests(void);

// Lines and boxes of the composites in the target area (the kit's line mode switches lines off).
void Kit_Line_Mode(int mode);
void Kit_Line(double x1, double y1, double x2, double y2);
void Kit_Filled_Rectangle(double x1, double y1, double x2, double y2);
