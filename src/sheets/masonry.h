// Masonry material: the classes of a masonry (stone strength class, mortar group, stone kind, hole
// type, density class) and the values that follow from them, by the tables of DIN 1053-100 or by
// EN 1996-1-1 3.6.1.2 with the German national annex; the value tables, the mode switches and the
// print-list table of one record.
//
// Units at this border: strengths and moduli in MN/m², unit weights in kN/m³.
#pragma once

#include <cstddef>
#include <cstdio>

struct NadEC6Params;

// Index ranges of the classes.
enum {
    MASONRY_SFK_COUNT = 12,      // "2" … "60"
    MASONRY_MORTAR_COUNT = 8,    // "I", "II", "IIa", "III", "IIIa", "DM", "LM21", "LM36"
    MASONRY_KIND_COUNT = 5,      // "Mauerziegel" … "Porenbetonstein"
    MASONRY_HOLE_COUNT = 3,      // "Hohlblockstein", "Hochlochstein", "Vollstein"
    MASONRY_DENSITY_COUNT = 14   // "0.4" … "2.4"
};
enum { MASONRY_MORTAR_I = 0, MASONRY_MORTAR_II, MASONRY_MORTAR_IIA, MASONRY_MORTAR_III, MASONRY_MORTAR_IIIA,
       MASONRY_MORTAR_DM, MASONRY_MORTAR_LM21, MASONRY_MORTAR_LM36 };
enum { MASONRY_CLAY = 0, MASONRY_CALCIUM_SILICATE, MASONRY_LIGHTWEIGHT_CONCRETE, MASONRY_CONCRETE,
       MASONRY_AERATED_CONCRETE };
enum { MASONRY_HOLLOW_BLOCK = 0, MASONRY_PERFORATED, MASONRY_SOLID };

// A text buffer of this size holds every explanation Masonry_Strength writes.
constexpr std::size_t MASONRY_TEXT_SIZE = 2048;

struct MasonryRecord {
    int user;            // 1: fk, E_M and fbk entered by the user; 0: derived from the classes
    int product;         // stone product code of the EN 1996 parameter choice, -1 none
    int sfk;             // stone strength class index
    int mortar;          // mortar group index
    int kind;            // stone kind index
    int hole;            // hole type index
    int density;         // density class index
    int reduce;          // non-zero: K × 0.8 for the mortar groups "I" … "IIIa"
    double gamma_m0;     // partial factor of masonry
    double zeta;         // reduction factor of the compressive strength
    double k0;           // factor on γM0
    double stone_value1; // per-stone-kind values (Masonry_Kind_Values)
    double stone_value2;
    double fk;           // characteristic compressive strength
    double E_M;          // elastic modulus
    double fbk;          // normalised (EN 1996) or nominal (DIN) stone strength
    double fbt;          // stone tensile strength
    double fvk0;         // initial shear strength
    double fxk1;         // flexural strength parallel to the bed joints
    double fxk2;         // flexural strength perpendicular to the bed joints
    char sfk_text[20];
    char mortar_text[20];
    char kind_text[20];
    char hole_text[20];
    double gamma_m;      // k0 · γM0
    double fd;           // ζ · fk / γM
};

// ---- record and strength ------------------------------------------------------------------------

// All ints 0 except the product code (-1), all doubles 0, texts empty. 1 for a null record, else 0.
int Masonry_Init(MasonryRecord *rec);
// 1 when the record cannot be computed (missing user values, class indices out of range), else 0.
int Masonry_Input_Invalid(const MasonryRecord *rec);
// Fills every derived value; 0 when fk is non-zero afterwards, 1 otherwise (also for invalid input).
int Masonry_Compute(MasonryRecord *rec);
// Characteristic compressive strength fk of the classes by the current mode. With a text buffer
// (text_size bytes, emptied first) the explanation is written into it, cut at the buffer's end; the
// int behind flag becomes 1 when the EN 1996 formula gave way to the DIN table, else 0.
double Masonry_Strength(int sfk, int mortar, int kind, int hole, int product, int halve, int reduce,
                        char *text, std::size_t text_size, int *flag);
// The DIN table value fk corrected for thin-bed and lightweight mortar (fk itself for indices out of
// range).
double Masonry_DIN_Correction(int sfk, int mortar, int kind, double fk, int hole);

// ---- mode switches ------------------------------------------------------------------------------

// Code 22 (EN 1996) selects EC 6 mode with the active annex set's record; any other code DIN mode.
// Answers the annex record (null in DIN mode).
NadEC6Params *Masonry_Set_Code(int code);
// The EN 1996 value switch: 1 in DIN mode or under national rules, else value. Answers the switch.
int Masonry_Set_EC6_Values(int value);
// Non-null: explanation texts without print-list markup. Answers p.
void *Masonry_Set_Plain_Text(void *p);
// Tests only: DIN mode, switches off.
void Masonry_Reset_For_Tests();

// ---- value tables by the current mode -----------------------------------------------------------

void Masonry_Clear(MasonryRecord *rec);
const char *Masonry_SFK_Name(int sfk);          // "" out of range
const char *Masonry_Mortar_Name(int mortar);
const char *Masonry_Kind_Name(int kind);
const char *Masonry_Hole_Name(int hole);
const char *Masonry_Density_Name(int density);
// The DIN 1053-100 table value (tables 4 and 5) of class and mortar group, 0 where the table has none.
double Masonry_DIN_Table(int sfk, int mortar);
double Masonry_Stone_Strength(int sfk);
double Masonry_Mortar_Strength(int mortar);
double Masonry_Shear_Strength(int mortar);
double Masonry_Tensile_Strength(int hole, double fbk, int kind);
double Masonry_E_Modulus(double fk, int kind);
double Masonry_Flexural_Parallel(int kind, int mortar);
double Masonry_Flexural_Perpendicular(int kind, int mortar);
double Masonry_Kind_Values(int kind, int mortar, double *second);
double Masonry_Partial_Factor(int situation, double value);
double Masonry_Zeta(int index, double value);
double Masonry_Kind_Coefficient(int kind);
double Masonry_Unit_Weight(int density, int mortar);
double Masonry_K0_Factor(double x);
double Masonry_Table_Value(int row, int column);
double Masonry_Table_Interpolate(double a, double b);

// Mode queries used by the strength, the table and the material record.
int Masonry_EC6_Mode();          // 1 with an annex record
int Masonry_EC6_Values();        // EC 6 mode and (value switch or national rules)
int Masonry_Rules_Indicator();   // the annex record's rules indicator, 0 in DIN mode
int Masonry_Plain_Text();

// ---- print list ---------------------------------------------------------------------------------

// The masonry of one record as a one-row print-list table with its legend and, in EC 6 mode, the
// explanation of the strength. Nothing for a null file or record.
void Masonry_Table(FILE *file, const MasonryRecord *rec);
