// Partial safety factors of the position: γc and γs of concrete and reinforcing steel for the
// ultimate limit state of the design situation, for serviceability and for fatigue, taken from
// the active national annex (EN 1992-1-1 2.4.2.4, EN 1992-2 for bridges) or typed by the user;
// their file sub-record, comparison, print text and the two coloured verdicts of a design.
#pragma once

#include <cstdio>

enum {
    SAFETY_FACTORS_USER = 0,  // "unabhängig von den Vorgaben des Eurocodes"
    SAFETY_FACTORS_ANNEX = 1,
};

// Annex situations of the γ arrays of the EN 1992 annex record.
enum {
    NAD_SITUATION_PERSISTENT = 0,  // "ständig/veränderlich"
    NAD_SITUATION_FATIGUE = 1,     // "Ermüdung"
    NAD_SITUATION_SEISMIC = 2,     // "Erdbeben"
    NAD_SITUATION_ACCIDENTAL = 3,  // "außergewöhnlich"
};

// Print flags of Print_Safety_Factors.
enum {
    SF_PRINT_CONCRETE = 0x1,
    SF_PRINT_STEEL = 0x2,
    SF_PRINT_ULTIMATE = 0x4,
    SF_PRINT_SERVICEABILITY = 0x8,
    SF_PRINT_FATIGUE = 0x10,
    SF_PRINT_ONE_LINE = 0x20,
};

// The largest partial factor the position takes, ten times any of the Eurocodes': the reader
// refuses a file with a factor outside 0 to this (0 stands for a factor the annex set lacks), the
// sheet a factor typed beyond.
inline constexpr double SAFETY_FACTOR_MAX = 10.0;

struct SafetyFactorSet {
    int kind;            // SAFETY_FACTORS_ANNEX or SAFETY_FACTORS_USER
    double gamma_c;      // concrete, ultimate limit state of the design situation
    double gamma_s;      // steel, ultimate limit state
    double gamma_c_sls;  // concrete, serviceability
    double gamma_s_sls;  // steel, serviceability
    double gamma_c_fat;  // concrete, fatigue
    double gamma_s_fat;  // steel, fatigue
    int design_code;     // 4 or 21: copy of the position's design code
};

// Fills a set of kind SAFETY_FACTORS_ANNEX from the active annex record for the annex situation
// 0..3; the fatigue situation leaves the ultimate pair as it is. Nothing for null, a situation
// outside 0..3 or a set of user values.
void Set_Safety_Factors_from_NAD(SafetyFactorSet *set, int situation);
// Kind annex, code 4, all factors 0; answers the set (null for null).
SafetyFactorSet *Init_Safety_Factors(SafetyFactorSet *set);
// Target initialised, then (with a source) kind, code and the six factors copied.
void Copy_Safety_Factors(const SafetyFactorSet *source, SafetyFactorSet *target);
// 1 when both are given, kinds (and codes) equal and every factor within 0.01; else 0.
int Equal_Safety_Factors(const SafetyFactorSet *a, const SafetyFactorSet *b);
int Equal_Safety_Factor_Values(const SafetyFactorSet *a, const SafetyFactorSet *b);

// Sub-record of the input file: 0 written / read, 1 error (the reader initialises the set first
// and keeps what it read before an error).
int Write_Safety_Factors(FILE *stream, const SafetyFactorSet *set);
int Read_Safety_Factors(FILE *stream, SafetyFactorSet *set);

// Text of the factors in the print list (flags SF_PRINT_*); nothing without set or stream.
void Print_Safety_Factors(const SafetyFactorSet *set, FILE *stream, int flags);

// "Bemessung erfolgreich" in blue and "Fehler bei der Bemessung !!" in red, each in its own
// static buffer.
const char *Text_Design_Successful(void);
const char *Text_Design_Failed(void);

// 1 when the concrete design program beton.exe exists in ZQ-BETON below "EXEC".
int Sibling_Concrete_Program_Available(void);
