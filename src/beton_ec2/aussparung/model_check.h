// Model check: derives the material values from concrete class and steel type, the safety
// factors from the annex set, corrects the geometry the section types demand, computes the gross
// section and, with chosen reinforcement, bar spacings or counts, provided areas, required covers
// and the axis distances of the chosen bars, the durability check of the faces; collects every
// input error that forbids a design.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/safety_factors.h"

struct OpeningModel;

// What a beam can have. A count or length beyond these comes from a damaged file or a slip of the
// hand: the reader refuses the counts, and the check reports every field beyond its bound.
enum {
    MODEL_BARS_PER_LAYER_MAX = 100,  // bars of one layer of a chord face
    MODEL_LEGS_MAX = 12,             // legs of a stirrup or of a hanger
    MODEL_HANGERS_MAX = 100,         // hangers of one side of the opening
};
inline constexpr double MODEL_LENGTH_MAX_CM = 10000.0;  // any length, width, spacing or cover
// The values of a material of the user's own, with room to spare: the reader refuses a file with
// one beyond (the design would run away with it, as far as infinite or undefined results) and the
// sheet a value typed beyond.
inline constexpr double MODEL_STRENGTH_MAX = 10000.0;     // N/mm²: five times prestressing steel
inline constexpr double MODEL_MODULUS_MAX = 1.0e6;        // N/mm²: five times the modulus of steel
inline constexpr double MODEL_STRAIN_MAX = 1000.0;        // ‰ of either sign: twice a bar's length
inline constexpr double MODEL_EXPONENT_MAX = 100.0;       // exponent of the parabola (EN: 1.4 to 2)
inline constexpr double MODEL_DENSITY_MAX = 10000.0;      // kg/m³: above heavy concrete and steel
inline constexpr double MODEL_MODULAR_RATIO_MAX = 1000.0; // E_s / E_c (10 for the usual concrete)
inline constexpr double MODEL_AREA_MAX_CM2 = 1.0e5;       // cm²: ten square metres of bars

// 0 no input error, 1 at least one. Each error goes to the print list as an error line (with a
// stream) and to a note (with messages non-zero). The detail level is not used.
int Check_Model(OpeningModel *model, FILE *stream, int detail, int messages);

// The same check with its error lines kept in lines (in the order of the check) instead of written:
// the print list lists them after the input protocol that shows the values the check derived.
int Check_Model_Lines(OpeningModel *model, std::vector<std::string> *lines, int messages);

// The partial safety factors the position designs with (EN 1992-1-1 2.4.2.4, EN 1992-2 for
// bridges): its set as the model holds it, of the kind its design situation gives (the annex
// values of that situation from the active annex set, or the user's own values), for the
// position's design code. The check keeps them in the model; the design takes them from here, so
// that it needs no check first.
SafetyFactorSet Position_Safety_Factors(const OpeningModel *model);

// The durability check of the member, which Check_Model ends with: the faces with an exposure
// class (model->durability_faces) and the warning when one's concrete is below its minimum
// strength class or its chosen cover below c_nom. Nothing is checked with durability switched off.
void Check_Durability(OpeningModel *model);

// A dimension of the section that the rules of its type do not allow as given, and the value the
// check took instead: a flange narrower than 1.1 times the web, a chord thinner than its flange, an
// opening with round edges shorter than its clear height (plus 0.1 b with flanges), which is then
// round. The sheet says each where the field stands.
enum GeometryField {
    GEOMETRY_B_O,  // width of the top flange (slab of a T beam)
    GEOMETRY_B_U,  // width of the bottom flange (slab of an upstand beam, foot of a double T)
    GEOMETRY_E_O,  // depth of the upper chord
    GEOMETRY_E_U,  // depth of the lower chord
    GEOMETRY_L_A,  // length of the opening
};
struct GeometryCorrection {
    int field;           // GEOMETRY_*
    double given, taken;  // cm
    double limit;         // the least value allowed, cm (l_A: below it the opening is round)
};

// The corrections of the checks so far that still stand: one per field, kept while the field holds
// the value the check took (a value given again, or moved by another correction, ends it). Only
// the fields the section type shows are kept.
const std::vector<GeometryCorrection> &Geometry_Corrections(void);
void Reset_Geometry_Corrections(void);
// Whether the check can take another value for the field of a section of this model's type (l_A
// of every type: the round edges that bring its rule are a switch beside it): the sheet keeps the
// line for the field's note under its row, so that a note coming or going moves no row.
bool Geometry_Field_Checked(const OpeningModel *model, int field);
// The user gave the field's value again (typed it, or confirmed it with Tab or Enter): the
// correction said for it ends, also when the value given is the one taken; the next check says a
// new one when the value still breaks the rule. True when a correction ended.
bool End_Geometry_Correction(int field);
