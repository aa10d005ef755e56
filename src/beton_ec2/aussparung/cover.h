// Durability and concrete cover of one face of the member (EN 1992-1-1 4.4): the minimum concrete
// strength class of the exposure classes, the nominal cover from durability and from bond, their
// comparison with the chosen concrete and cover (Concrete_Cover), and the reasoning in the print
// list (Print_Concrete_Cover), which writes what the rule found and computes nothing.
#pragma once

#include <cstdio>
#include <string>

// Which requirement gives the nominal cover c_nom.
enum CoverCase {
    COVER_NONE,        // no corrosion class given: no cover is asked
    COVER_DURABILITY,  // c_min,dur + Δc (EN 1992-1-1 4.4.1.2 (5), 4.4.1.3 (1))
    COVER_BOND_ENCLOSING,  // bond of the enclosing bars: ø_sb + Δc (4.4.1.2 (3))
    COVER_BOND_BARS,   // bond of the bar: ø_s + Δc less the thinnest enclosing bar (4.4.1.2 (3))
};

// What the cover rule found for one face. Lengths in mm, as the rules of 4.4.1 and the print text
// work; f_ck in N/mm².
struct ConcreteCover {
    int corrosion_row;  // 0..11 of the annex exposure list as taken (a row outside it: 0, none)
    int attack_class;   // 0..10 as taken (outside the list: 0, none)
    char row_name[6];   // the annex set's name of the corrosion row
    const char *attack_name;
    // Minimum strength classes as offsets from C12/15 in the concrete grade list (0 C12/15,
    // 1 C16/20, 2 C20/25, 3 C25/30, 4 C30/37, 5 C35/45): of the corrosion row, of the attack class,
    // and the higher of both, as the annex set states them (EN 1992-1-1 E.1 (2)).
    int row_minimum, attack_minimum, minimum;
    // Durability, with a corrosion row: c_min,dur (at least 10 mm), Δc and c_min,dur + Δc.
    double c_min_dur, dc, c_nom_dur;
    // Bond: the diameters taken (the thinnest enclosing bar never thicker than the thickest), which
    // are given, whether the enclosing bars differ, Δc of bond and each bond requirement.
    double dia_s, dia_sb, dia_sb_min;
    bool bars, enclosing, mixed;
    double dc_b;
    double c_nom_b;  // ø_sb + Δc of the thickest enclosing bar
    double c_nom_l;  // ø_s + Δc of the bar
    double c_l;      // c_nom_l less the thinnest enclosing bar, where there is one
    // The nominal cover: the largest requirement (0 without a corrosion row), the case it took and
    // the clause of that case.
    double c_nom;
    CoverCase governs;
    const char *clause;
    // The chosen cover c_v against c_nom, where one is given.
    double c_v;
    bool cover_given, cover_ok;
    // The chosen f_ck against the f_ck of the minimum class, where one is given.
    double fck, fck_minimum;
    bool fck_given, fck_ok;
    // c_nom in cm; -1 when f_ck is given and below the minimum class; 0 without a corrosion row.
    double result;
};

// The rule for a face with corrosion row (0..11 of the annex exposure list) and attack class
// (0..10); diameters and the chosen cover c_v in cm, f_ck in N/mm² (each 0 when not given). dia_s
// is the longitudinal bar nearest the face; dia_sb the thickest and dia_sb_min the thinnest of the
// bars that enclose it there (stirrups, hangers; each 0 when there is none). Neither class given:
// nothing is asked (result 0).
ConcreteCover Concrete_Cover(int corrosion_row, int attack_class, double dia_s, double dia_sb,
                             double dia_sb_min, double fck, double c_v);

// The name of a minimum class (an offset from C12/15 as ConcreteCover keeps it), without blanks.
std::string Minimum_Class_Name(int minimum);

// The reasoning of what the rule found, at the detail level 0, 1 or 2; the face label is
// underlined before it when it is longer than one character. Nothing when neither class is given.
void Print_Concrete_Cover(const ConcreteCover &cover, const char *face_label, FILE *stream, int detail);
