// Reinforcement detailing: provided area of bars for a spacing or count and the spacing or count for
// a required area, the axis distance of neighbouring bars, the welded-mesh table, the mandrel
// diameter of bends with its print text, the nominal cover of an outer bar, and the dialog that asks
// for the scale of a drawing.
//
// Units: bar diameters in mm where a name or comment says so, otherwise cm; areas in cm² or cm²/m.
#pragma once

#include <cstdio>

struct NadEC2Params;

// Provided area in cm²/m of groups of `bars` bars of diameter dia_mm at *spacing cm. A negative
// *spacing asks for the spacing (whole cm) that provides as_req and receives it. -1 when no spacing
// can be found (negative area, no diameter, no spacing pointer).
double Bar_Area_Per_Metre(double *spacing, double dia_mm, int bars, double as_req);
// Provided area in cm² of *count bars of diameter dia_mm (the given As when within 0.05 of it). A
// negative *count asks for the count (at most 100) that provides As and receives it. -1 when none
// can be found.
double Bar_Count_For_Area(int *count, double dia_mm, double As);
// Axis distance in cm of two neighbouring bars (diameters in cm): half of each diameter plus the
// clear distance max(k1·ø, 2 cm) of EN 1992-1-1 8.2 (2); k1 from the annex record, else 1.0.
double Min_Bar_Axis_Distance(double dia1, double dia2, const NadEC2Params *nad);

// The largest longitudinal reinforcement of a beam, EN 1992-1-1 9.2.1.1 (3): the recommended value
// limits the tension and the compression reinforcement each to 0.04 A_c outside laps; the German
// annex (a set with national rules) limits their sum to 0.08 A_c, also at laps.
struct MaxBeamReinforcement {
    double ratio;      // of the concrete area A_c
    bool both_layers;  // the ratio limits the sum of both layers, not each layer
};
MaxBeamReinforcement Beam_Max_Reinforcement(const NadEC2Params *nad);

// Welded meshes, index 0-5 square (Q188 ... Q636), 6-10 rectangular (R188 ... R524); mats are 600 cm.
inline constexpr int Mesh_Count = 11;
// Area of the mesh *mesh (0-10) in cm²/m, -1 above 10. A negative *mesh asks for the first square
// mesh whose area exceeds max(a1, a2) and receives its index (-1 and result -1 when none does).
double Mesh_For_Area(int *mesh, double a1, double a2);
double Mesh_Area(int idx);                // 0 outside 0-10
int Mesh_Bar_Diameter_Index(int idx);     // list index of the main-bar diameter, -1 outside 0-10
double Mesh_Bar_Spacing(int idx);         // cm, 0 outside 0-10
int Mesh_Bar_Count(int idx);              // main bars per mat, -1 outside 0-10
double Mesh_Width(int idx);               // mat width less two edges of 2.5 cm: 0 below 0, -5 above 10
double Mesh_Mass(int idx);                // kg per mat, 0 outside 0-10
double Mesh_Length_Value(int idx);        // further length value in cm, 0 outside 0-10
double Mesh_Length();                     // 600 cm
const char *Mesh_Name(int idx);           // static text; "  ??  " outside 0-10

// Mandrel diameter of bends (kind 1 bars, any other kind stirrups and loops) in the unit of dia for
// the code (4, 21 EN 1992; negative: the cover rule), lightweight concrete and the minimum cover c.
// unit converts dia and c to mm (10 for cm); below 0.001 they are taken as they are. With a stream
// the rule is printed.
double Mandrel_Diameter(int code, int lightweight, int kind, double dia, double c, double unit, FILE *stream);
// Nominal cover in cm of the outer bar (dia_o, e.g. a stirrup) around an inner bar (dia_i) for the
// exposure class (0-11 of the annex record, "---", "X0 ", "XC1" ... "XS3"); min_flag applies the
// minimum of 1 cm. -1 for an exposure class beyond the record's table.
double Stirrup_Nominal_Cover(int min_flag, int exposure, double dia_i, double dia_o, const NadEC2Params *nad);

// The dialog "Maßstab 1 : n": 1 with *scale set when confirmed, 0 when cancelled. Remembers where the
// user left it.
int Scale_Dialog(int *scale);
// Paper units per world unit of a drawing; the same as Drawing_Scale_Factor.
double Detailing_Scale_Factor(double need_x, double need_y, double avail_x, double avail_y, int fixed);
