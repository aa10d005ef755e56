// The library's own concrete and reinforcing-steel property records for the material pages, the
// grade tables that fill them, their storage in versioned data files, and the material formulas
// the pages use. Strengths and moduli are in kN/m²; strains are plain numbers, negative for
// compression (-0.0035, not per mille).
#pragma once

struct ConcreteRecord {
    char name[56];
    double fck;              // characteristic cylinder strength
    double alpha;            // long-term factor: 0.85 normal-weight, 0.80 lightweight
    double eps_c1;           // peak strain of the nonlinear law
    double eps_c1u;          // ultimate strain of the nonlinear law
    double eps_c2;           // end of the parabola of the parabola-rectangle law
    double eps_c2u;          // ultimate strain of the parabola-rectangle law
    double n_exponent;
    int lightweight;         // 0 normal-weight
    double density;          // kg/m³; 2200 for normal-weight concrete
    int auto_e_modulus;      // 1: the modulus follows from fck
    double e_modulus;
};

struct ReinfSteelRecord {
    char name[56];
    double fyk;
    double ftk;
    double eps_uk;
    double es_modulus;
};

constexpr int CONCRETE_GRADE_COUNT = 15;    // C12/15 ... C100/115 (LC12/13 ... LC60/66)
constexpr int REINF_STEEL_GRADE_COUNT = 2;  // BSt 500 of ductility classes A and B
constexpr int WITHDRAWN_CONCRETE_COUNT = 5; // B15 ... B55
constexpr int WITHDRAWN_STEEL_COUNT = 3;    // BSt 220/340, BSt 420 S, BSt 500 S

// One row of the grade table (kN/m²).
struct ConcreteGradeRow {
    const char *name;
    const char *lightweight_name;   // "" for the grades without a lightweight counterpart
    double fck, eps_c1, eps_c1u, eps_c2, eps_c2u, n_exponent;
};
const ConcreteGradeRow *Concrete_Grade_Row(int grade);   // null outside 0 to 14

// The withdrawn grades of DIN 1045 (7.88), shared by the property records and the records of that
// code: name, nominal strength and E-modulus; the steels' name, yield and tensile strength.
struct WithdrawnConcreteRow {
    const char *name;
    double nominal_strength;
    double e_modulus;
};
struct WithdrawnSteelRow {
    const char *name;
    double yield_strength;
    double tensile_strength;
};
const WithdrawnConcreteRow *Withdrawn_Concrete_Row(int i);   // null outside 0 to 4
const WithdrawnSteelRow *Withdrawn_Steel_Row(int i);         // null outside 0 to 2

// A grade outside 0 to 14 sets only the lightweight flag and the density.
void Set_Concrete_Grade(ConcreteRecord *r, int grade, int lightweight, double density);
void Copy_Concrete_Record(ConcreteRecord *dst, const ConcreteRecord *src);
void Interpolate_Concrete_Strains(double *eps_c1, double *eps_c1u, double fck);
void Set_Legacy_Concrete_Grade(ConcreteRecord *r, int i);     // i outside 0 to 4: unchanged
void Set_ReinfSteel_Grade(ReinfSteelRecord *r, int i);        // i outside 0 and 1: unchanged
void Set_BSt500_Grade_Named(ReinfSteelRecord *r, int i);
void Set_Legacy_Steel_Grade(ReinfSteelRecord *r, int i);      // i outside 0 to 2: unchanged

// Through the versioned data file's current output and input streams; 0 or 1.
int ConcreteRecord_Write(ConcreteRecord *r);
int ReinfSteelRecord_Write(ReinfSteelRecord *r);
int ConcreteRecord_Read(ConcreteRecord *r);
int ReinfSteelRecord_Read(ReinfSteelRecord *r);

double Get_Concrete_Ec0m(double fck);
double Get_Concrete_Ecm(double fck);
double Lightweight_Eta1(double density);
double Tensile_Strength_Fctm(double fck, double density);
double Tensile_Strength_Fctk005(double fck, double density);
double Strength_Development_Factor(double t, int cement_class);
double Guarded_Negative_Quotient(double a, double b, double c);
