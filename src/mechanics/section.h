// Section record of the nonlinear section solver.
// A concrete cross-section as a stack of trapezoid layers, two bar layers (or two bar circles), one
// concrete law, four reinforcing-steel laws and a short list of further bars. Inside the solver
// lengths are m, areas m², stresses kN/m², strains plain numbers (tension positive); depths z run
// downwards from the top edge (z = 0).
#pragma once

struct MaterialSet;

constexpr int kSectionMaxLayers = 64;  // a circle is approximated by 64 layers of equal angle
constexpr int kSectionMaxBars = 50;    // further bars the record can carry besides the design bars

// Concrete stress-strain law of all layers (EN 1992-1-1, 3.1.7 parabola-rectangle, or the
// nonlinear curve of 3.1.5 when law = 1), with an optional tension branch.
struct ConcreteLaw {
    double fcd;         // design compressive strength (kN/m², positive)
    double eps_cu;      // ultimate compressive strain (negative)
    double eps_c2;      // strain at which the curve reaches fcd (negative)
    double n;           // exponent of the parabola; factor k of the nonlinear curve
    double fct;         // tensile strength (kN/m², 0 = no tension)
    double eps_ct_lim;  // strain beyond which the tensile stress is 0
    double eps_ct1;     // strain at which the tensile stress reaches fct
    double eps_shift;   // offset added to every strain before the curve is read
    int law;            // 1 nonlinear curve, any other value parabola-rectangle
};

// Bilinear steel law with hardening (EN 1992-1-1, 3.2.7 (2) b), separately for tension and
// compression.
struct SteelLaw {
    double fy_t;      // yield stress in tension (kN/m²)
    double k_t;       // ratio ultimate / yield stress in tension
    double eps_u_t;   // strain at k_t·fy_t; also the steel limit of the ultimate strain plane
    double eps_ud_t;  // design strain limit eps_ud of the steel entry
    double Es_t;      // modulus in tension (kN/m²)
    double fy_c;      // yield stress in compression (kN/m², positive)
    double k_c;
    double eps_u_c;   // its magnitude counts
    double Es_c;
    int net_of_concrete;  // non-zero: a bar displaces concrete, its stress is taken net of it
};

struct SectionRecord {
    int n_layers;  // concrete layers in use, 1 to 64
    double h;      // total depth
    double z_top[kSectionMaxLayers];
    double z_bottom[kSectionMaxLayers];
    double z_ref;  // moments are taken about the horizontal axis at this depth
    double b_top[kSectionMaxLayers];
    double b_bottom[kSectionMaxLayers];
    double slope[kSectionMaxLayers];   // change of width per metre of depth
    double b_zero[kSectionMaxLayers];  // width extrapolated to z = 0: b(z) = b_zero + slope·z
    double z_bars_top;
    double z_bars_bottom;
    double r_bars_outer;  // circular shape: radius of the bar circle near the outer face
    double r_bars_inner;  // circular shape: radius of the bar circle near the hole
    ConcreteLaw concrete;
    SteelLaw steel[4];  // 0 upper layer, 1 lower layer, 2 symmetric designs, 3 further bars
    double min_reinf_percent;  // switches on the minimum-reinforcement step; 0 = none
    double upper_percent;      // copied only
    double outer_ring_limit;   // area limit of the outer bar circle; -1 circular shape
    double inner_ring_share;   // share of the 32 circle bars placed on the inner circle
    int bar_count;             // further bars, 0 to 50
    double bar_area[kSectionMaxBars];
    double bar_depth[kSectionMaxBars];
    int flags;  // 1, 2: working copies built by the strain iteration; 4: circle bars set up
};

// Section shapes of Set_Section_Shape (lengths in cm). The chord design keeps its outline in the
// same enum.
enum SectionShape : int {
    kShapeRectangle = 0,
    kShapeTSection = 1,
    kShapeISection = 2,
    kShapeCircle = 3,
};

// Shapes the record from the chord geometry (cm) and the material set. Returns 1 for a known
// shape, 0 otherwise (the record is then left unchanged). The upper bar layer (steel law 0) takes
// the second steel entry of the set; the lower layer, the symmetric designs and the further bars
// (steel laws 1 to 3) take the first one.
int Set_Section_Shape(SectionRecord* sec, int shape, double h, double b_w, double h_f, double b_f,
                      double h_fu, double b_fu, double a_top, double a_bottom, double z_ref,
                      const MaterialSet* mat);

// 64 layers of a circle of radius R (m) with a concentric hole of radius r (r <= 0: none).
int Set_Circular_Section(SectionRecord* sec, double R, double r);

void Set_Default_Section(SectionRecord* sec);

// Depth of the centroid of the layers; 0 without layers or without positive area.
double Section_Centroid(const SectionRecord* sec);

// Two-layer T-section in metres with z_ref at its centroid; geometry only.
SectionRecord* Set_T_Section(SectionRecord* sec, double h, double h_f, double b_f, double b_w);

// Enlargement R' - R of the polygon radius of the last circular section set up on this thread.
double Circle_Radius_Increase();

// Area of all layers (m²).
double Section_Concrete_Area(const SectionRecord* sec);
