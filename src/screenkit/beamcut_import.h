// Import of design section forces from another component of the project through the environment's
// section-force selection tool: the component is chosen (or the last one taken again), its export
// file made available (unpacked from its archive when needed), the tool run, and its result file
// "DarUzuve.res" in "TEMP" read into result sets of floats with texts. A single form and a
// multi-object form (export objects of the KXP format with their sets).
//
// Calling order: an import, the accessors for indices 0 to count-1, Free_BeamCut_Results. Every
// import first frees the sets of the one before.
#pragma once

#include "screenkit/env_tools.h"

struct KxpObject;

enum {
    BEAMCUT_MAX_OBJECTS = 10,          // export objects of a multi import
    BEAMCUT_MAX_VALUES = 6 * BEAMCUT_MAX_OBJECTS,  // values per set: 6 for each object
    BEAMCUT_DEFAULT_MAX_SETS = 10000   // the most sets read when the caller names no maximum
};

// Single form. a, b, c, d go to the tool as decimal arguments; a is also the most sets taken over
// (a result file with more is cut to the first a, and the user is told). The number of sets read;
// 0 on any failure.
int Import_BeamCutResults(ComponentRecord *component, int a, int b, int c, int d);
int Import_BeamCutResults_Ask(int a, int b, int c, int d);
// Multi form with n export objects (at most BEAMCUT_MAX_OBJECTS; more are refused before the tool
// starts) and n extra argument texts.
int Import_BeamCutMultiResults0(ComponentRecord *component, int a, int b, int c, int d, int n,
                                const char *const *extra);
int Import_BeamCutMultiResults_Ask(int a, int b, int c, int d, int n, const char *const *extra);

// Values per set of the last import (0 when nothing was imported). Callers size their arrays by it
// and check it holds the values they read.
int BeamCut_Values_Per_Record(void);
// Copies the set's values (BeamCut_Values_Per_Record of them); 1, or 0 when nothing was imported
// or the index lies outside 0 to count-1.
int BeamCut_Result_Values(int index, float *values);
int BeamCut_Result_Id(int index);
float BeamCut_Result_Value(int index);
const char *BeamCut_Result_Text_A(int index);
const char *BeamCut_Result_Text_B(int index);
const char *BeamCut_Result_Text(int index);   // info 1: the check point
const char *BeamCut_Result_Info2(int index);
const char *BeamCut_Result_Info3(int index);
const char *BeamCut_Result_Info4(int index);
const char *BeamCut_Result_Info5(int index);
KxpObject *BeamCut_Object(int object);
int BeamCut_Object_Count(int object);
// The component of the last import (the record of the component selection), or null.
ComponentRecord *Last_Component(void);
// The component path of the last component, or null.
const char *Last_Component_Path(void);
void Free_BeamCut_Records(void);
void Free_BeamCut_Results(void);
// For tests: Free_BeamCut_Results and no last component.
void BeamCut_Reset(void);
