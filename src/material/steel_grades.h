// Reinforcing-steel grades: yield and tensile strength, ductility, modulus and name of every steel by
// its steel index (0-2 old steels, 3-12 table steels, 13 user-defined "frei").
//
// Units: MN/m², strains in per mille. Steel_Grade_Name answers a static buffer of its own, apart from
// the concrete name buffer.
#pragma once

inline constexpr int Steel_Old_Count = 3;           // also the first table index
inline constexpr int Steel_Table_Count = 10;        // indices 3-12
inline constexpr int Steel_Austrian_Count = 2;      // the last two table steels
inline constexpr int Steel_Glass_Fibre_Position = 2;  // among the table steels: index 3 + 2 = 5
inline constexpr int Steel_Lattice_Position = 3;      // among the table steels: index 3 + 3 = 6
inline constexpr int Steel_Sheet_List_Constant_1 = 4;  // list constants of the material sheets
inline constexpr int Steel_Sheet_List_Constant_2 = 4;
inline constexpr int Steel_User_Index = 13;
inline constexpr int Steel_Glass_Fibre = 5;         // ComBAR GFK, linear-elastic up to failure
inline constexpr int Steel_Lattice_Girder = 6;      // lattice girder, fyk = 420

double Steel_Fyk(int idx);
// Tensile strength that belongs to the given fyk; writes εuk (left unchanged for index 13 and above).
double Steel_Ftk_Euk(int idx, double fyk, double *eps_uk);
double Steel_Es(int idx);
// 1.0 for a table steel of ductility class B (B500B, B550B, B600B), else 0.0.
double Steel_High_Ductility(unsigned idx);
// flag non-zero names the user-defined steel "Biegebemessung" instead of "frei".
const char *Steel_Grade_Name(int idx, int flag);

