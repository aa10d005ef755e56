// Display filter and rule hooks: which annex rules the running program of the environment shows,
// read once per run from the filter files "APP<number>.DEF" in the program directories below "EXEC",
// and which annex rule groups this program uses.
#pragma once

// Eurocode mask without a filter entry: EN 1990, 1991, 1992, 1993, 1995, 1996 and 1999.
inline constexpr int kNadDefaultMask = 623;

struct NadApplication {
    char *name;             // display name, upper case
    char *service;          // service text
    char *rules[10];        // rule string per Eurocode 0 to 9; null = none
    int mask;               // bit i set = Eurocode i is used
    int number;             // application number of the file name
    int rule_list;          // 1 when the file gave rule strings
};

struct NadFilterState {
    int rule_list;      // rule-list flag of the selected entry (1 when no filter is active)
    int filter_active;
};

void Scan_NAD_Applications();
// Answers the selected application number, 0 when the running program has no entry.
int Select_NAD_Filter_of_Application();
int NAD_Rule_Visible(int part, int position);
NadFilterState NAD_Filter_State();
int NAD_Filter_Mask();        // Eurocode mask of the selection
int NAD_Filter_No_Entry();    // 1 when the running program has no entry

// The display-options dialog's choice. The filter mode is 0 for all rules and 1 for the rules of
// the selected entry; mode 1 needs an entry, so an index outside the entries sets mode 0.
int NAD_Filter_Selected_Index();
void NAD_Set_Filter_Choice(int mode, int index);
// A confirmed choice: Eurocode mask, application number (0: none) and filter-off flag.
void NAD_Set_Filter_Selection(int mask, int number, int filter_off);

// Read access to the scanned entries (for the sheets and tests).
int NAD_Application_Count();
const NadApplication *NAD_Application(int index);

// Rule groups this program uses, and their count per Eurocode.
int NAD_Group_Used(int group);
int Count_NAD_EC2_Rules_Used();
int Count_NAD_EC3_Rules_Used();
int Count_NAD_EC5_Rules_Used();
int Count_NAD_EC6_Rules_Used();
int Count_NAD_EC9_Rules_Used();

// Display flags of the parameter lists, set from the filter.
void Set_NAD_EC2_ShownRules();
void Set_NAD_EC3_ShownRules();
void Set_NAD_EC5_ShownRules();
void Set_NAD_EC9_ShownRules();
extern int NAD_EC2_Shown[33];
extern int NAD_EC3_Shown[11];
extern int NAD_EC5_Shown[9];
extern int NAD_EC9_Shown[3];

// Tests only: forget the scan and the selection.
void NAD_Filter_Reset_For_Tests();
