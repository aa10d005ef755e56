// Active annex set: the one national-annex parameter set of a run ("NAD"), the list of the sets
// that can be chosen (two built-in sets, then the user's numbered sets), activation with its chain of
// fallbacks, activation by name, and the getters through which every module reads the annex values.
//
// Any getter may be called first: each sets the module up itself (display filter scan, "Deutschland"
// active, EC defaults, then the set file). The records belong to the set and live for the whole run;
// callers keep the pointers but never free them.
#pragma once

#include <string>

#include "annex/nad_ec0.h"
#include "annex/nad_ec1.h"
#include "annex/nad_ec2.h"
#include "annex/nad_ec3.h"
#include "annex/nad_ec5.h"
#include "annex/nad_ec6.h"
#include "annex/nad_ec9.h"

// Names of the two built-in sets and of a set read from an older position file.
inline constexpr const char *kNadNameStandard = "EC-Standardparameter";
inline constexpr const char *kNadNameGermany = "Deutschland";
inline constexpr const char *kNadNameLocal = "lokale Definitionen";

// Flag-icon rows of the flag bitmap.
inline constexpr int kNadFlagEC = 19;       // EC defaults, "EC-Standardparameter"
inline constexpr int kNadFlagGermany = 18;  // "Deutschland"
inline constexpr int kNadFlagLocal = 17;    // a set read from an older position file

// One complete annex set: header of the set file and one record per Eurocode.
struct NadSet {
    int flag_index;       // row of the flag icon; 19 for the EC defaults; -1 = never set up
    int user_set;         // 1 when read from a numbered user file
    int rules_indicator;  // non-zero: annex with national special rules
    char name[28];        // header name, at most 27 characters; "EC-Standard" after a reset
    NadEC0Params ec0;
    NadEC1Tables ec1;
    NadEC2Params ec2;
    NadEC3Params ec3;
    NadEC5Params ec5;
    NadEC6Params ec6;
    NadEC9Params ec9;
};

// Room of the list of sets: the two built-in sets and up to 298 numbered user sets.
inline constexpr int kNadListMax = 300;

struct NadList {
    char *names[kNadListMax];
    int flag_indices[kNadListMax];
    int user_numbers[kNadListMax];  // n of %DRAM%/NADS/n.NAD; 0 for the built-in sets
    int count;
    char *active_name;              // null before the first activation
    int active_flag_index;
};

// (Re)builds the list; answers the active name, or null when "DRAM" is not set.
const char *Build_NAD_List();
// Loads the set the active name names (EC defaults first); 1 when its file was read, 0 otherwise.
int Activate_NAD();
// Activates a set by name (null and "lokale Definitionen" mean "Deutschland"); a name that is not
// listed activates "Deutschland" and shows the warning sheet. 0 when the name was activated.
int Set_Active_NAD(const char *name);

const char *Get_Active_NADName();   // never null; "Deutschland" is activated when none is active
// The name of the set whose values are in use: the active name, or "EC-Standardparameter" while the
// active set's file could not be read (its values are then the EC defaults). Print lists name this
// set, so that they never name a set whose values were not used.
const char *Get_NAD_Used_Name();
// The used name as shown to the user: user sets carry " (benutzerdefiniert)"; static buffer.
const char *Get_NAD_DisplayName();
// When the last activation could not use the set it was asked for (a name that is not listed, a
// set file that is missing, unreadable or damaged): the sentence that says so, naming the set
// asked for, why, and the set whose values are used instead, e.g. 'Nationaler Anhang "Deutschland"
// nicht verwendbar (Datei .../NAD/Deutschland.NAD fehlt), verwendet: EC-Standardparameter'.
// The parts are handed out as well (any pointer may be null). Null when the set asked for is used.
const char *Get_NAD_Fallback(const char **asked, const char **reason, const char **used);
// Whether the warning sheet has shown the fallback to the user already (1), so that a run need
// not say it again; Set_Active_NAD marks it.
int NAD_Fallback_Told();
// 1 when the fallback is one of a set that exists but whose file could not be read (another
// user's file, no memory or no file handle left for it, a read that failed): its values are not
// the EC defaults, and a run must not design with those in its place.
int NAD_Fallback_Unreadable();
void Set_NAD_Fallback_Told();
int Get_NAD_FlagIndex();
void Draw_Active_NAD_Flag(int x, int y);
// The flag icon of a row of the flag bitmap (25 x 19 pixels) with its top left at x, y.
void Draw_NAD_Flag(int flag_index, int x, int y);

NadEC0Params *Get_NAD_EC0_Params();
NadEC1Tables *Get_NAD_EC1_Tables();
NadEC2Params *Get_NAD_EC2_Params();
NadEC3Params *Get_NAD_EC3_Params();
NadEC5Params *Get_NAD_EC5_Params();
NadEC6Params *Get_NAD_EC6_Params();
NadEC9Params *Get_NAD_EC9_Params();
int Get_NAD_RulesFlag();

// Read access to the list (for the selection sheet and tests).
const NadList *Get_NAD_List();
// The active set itself (writers of set files and of the position's annex block).
const NadSet *Get_Active_NAD_Set();
// When no name is active: rebuild the list, make "Deutschland" active and load it.
void Ensure_Active_NAD();
// EC defaults of every record (the EN 1991 table definitions are read once per run first).
void Reset_NAD_Set(NadSet *set);
// Makes a copy of name the active name (the previous copy is released); null clears it.
void Set_Active_NAD_Name(const char *name);

// The modal selection sheet "Nationale Anwendungsdokumente"; answers the result of Activate_NAD.
int NAD_Selection_Sheet();
int NAD_Selection_Sheet_Run();
// Redraws the list of sets into a view area (after a click in it: the clicked set is active).
void Draw_NAD_List(int area);
// Draw callback of a list entry: the flag icon whose row is data, at the rectangle's top left.
void Draw_NAD_List_Flag(int x1, int y1, int x2, int y2, void *data);
// The name as the list shows it in the current font: cut one character at a time with "..."
// appended until it is at most max_width pixels wide; never shorter than "...".
std::string NAD_Shortened_Name(const char *name, int max_width);

// Tests only: forget the active set, the list and the pending table definitions.
void NAD_Reset_For_Tests();
