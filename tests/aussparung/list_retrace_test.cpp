// A checking engineer retraces the print list: positions designed in-process (a T beam after Heft 399
// under the German annex, and under the recommended values; a bridge cross-girder after Heft 599 to
// EN 1992-2 in the accidental situation), their lists read as written, and from the values they
// print alone the chord forces recomputed from z and a, the shear share from the chords'
// stiffnesses, the hanger areas from the factor k, cot θ from σ_cd and V_Rd,cc of (6.7aDE) and the
// anchorage lengths from l_b,rqd and the factors α; beside them the printed inputs themselves
// recomputed by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/print_list.h"
#include "model_fixture.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "zqhost/cp850.h"

namespace {

using model_test::Capture;

// Indexes of the bar-diameter list (material/bar_diameters.h): Ø8, Ø10, Ø14, Ø16, Ø25.
enum { D8 = 2, D10 = 4, D14 = 6, D16 = 7, D25 = 9 };

struct Lc {
    const char *name;
    double N, M, V;  // kN, kNm
};

// ---- reading the list as a checker reads it ----------------------------------------------------

// The part of text from the first from (inclusive) to the next to after it (exclusive; to the end
// without it).
std::string Part(const std::string &text, const std::string &from, const std::string &to, size_t start = 0) {
    const size_t a = text.find(from, start);
    if (a == std::string::npos) return "";
    const size_t b = to.empty() ? std::string::npos : text.find(to, a + from.size());
    return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

int Count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

// The number the list prints right after label (its first occurrence in text); NaN, and a failure
// naming the label, where the list has no such value.
double Number(const std::string &text, const std::string &label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "not in the list: " << model_test::Shown(label) << "\n" << model_test::Shown(text);
        return std::nan("");
    }
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// Half a unit of the last digit of a value printed with that many decimals.
double Half(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

// A value recomputed from printed inputs, each known only to within half its last digit: the range
// a formula takes over the corners of those intervals (the formulas here are monotonic in each
// input over such small intervals).
struct Input {
    double value, half;
};
template <class F>
void Expect_Within(const char *what, double printed, int decimals, std::vector<Input> in, F f) {
    double lo = INFINITY, hi = -INFINITY;
    const size_t n = in.size();
    std::vector<double> x(n);
    for (unsigned corner = 0; corner < (1u << n); ++corner) {
        for (size_t i = 0; i < n; ++i) x[i] = in[i].value + ((corner >> i) & 1 ? in[i].half : -in[i].half);
        const double y = f(x);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    const double slack = Half(decimals) + 1e-9;
    EXPECT_TRUE(printed >= lo - slack && printed <= hi + slack)
        << what << ": printed " << printed << ", from the printed inputs " << lo << " .. " << hi;
}

// What a position fixes for the retrace: the reinforcing steel's design strength (from the
// protocol's γs and f_yk = 500 N/mm²), the limits of cot θ of the annex, and the text level.
struct Listed {
    int detail;         // 1 standard: "cot θ = …,"; 2 detailed: "(cot θ = …)"
    double f_yd;        // N/mm²
    double f_ck, f_cd, f_ctm;  // N/mm²
    bool national;      // the national rules of the annex: cot θ by (6.7aDE)
    double cot_min, cot_max;
    double A_c[2];      // [chord] concrete area of σ_cd = -N_Ed/A_c (cm²)
    double b_w[2];      // [chord] web width of V_Rd,cc (cm)
};

// One chord's text whose stirrups follow a truss: cot θ from what the list prints. Under the
// national rules σ_cd, f_cd, V_Rd,cc and the shear force give the formula (6.7aDE), clamped to the
// annex's limits; under the recommended ones cot θ is max cot θ. Either is lowered over the band of
// an axial tension towards min cot θ (|σ_cd| up to f_ctm), which the list states with σ_cd.
void Retrace_Strut(const std::string &chord, int c, const Listed &l) {
    const char *index = c == CHORD_UPPER ? "o" : "u";
    const std::string strut = Part(chord, "Druckstrebenneigung"_cp, "V╬\\Rdc╬r < |"_cp);
    const double N = Number(chord, std::string("N╬\\Ed,"_cp) + index + "╬r = "_cp);
    const double V = std::fabs(Number(chord, std::string("V╬\\Ed,"_cp) + index + "╬r = "_cp));
    const char *mark = l.detail >= 2 ? "(cot ░ = "_cp : "V╬\\Rd,mx╬r, cot ░ = "_cp;
    const double cot = Number(chord, mark);
    if (!l.national && strut.empty()) {  // the recommended limits without tension: max cot θ
        EXPECT_LE(N, 0.05);
        EXPECT_NEAR(cot, l.cot_max, Half(2));
        return;
    }
    ASSERT_FALSE(strut.empty()) << model_test::Shown(chord);
    const bool steepened = Has(strut, "Druckstrebe steiler gestellt"_cp);
    if (!l.national && !Has(strut, "╠╬\\cd╬r = "_cp)) {  // max cot θ, steepened, not in tension
        EXPECT_TRUE(steepened) << model_test::Shown(strut);
        EXPECT_NEAR(Number(chord, "V╬\\Rd,mx╬r = "_cp), V, Half(1) + Half(2));
        EXPECT_LT(cot, l.cot_max);
        return;
    }
    const double f_cd = l.f_cd;
    const double sigma = Number(strut, "╠╬\\cd╬r = "_cp);
    // σ_cd = -N_Ed/A_c, a compression taken at most as 0.2 f_cd.
    const double A_c = l.A_c[c];
    Expect_Within("σ_cd", sigma, 2, {{N, Half(1)}}, [A_c, f_cd](const std::vector<double> &x) {
        return std::min(-10.0 * x[0] / A_c, 0.2 * f_cd);
    });
    double U = l.cot_max;  // the upper limit before the band
    double U_half = 0.0;
    if (l.national) {
        EXPECT_NEAR(Number(strut, "(6.7aDE) mit f╬\\cd╬r = "_cp), f_cd, Half(2));
        // V_Rd,cc = 0.24 (1 - 1.2 σ_cd/f_cd) f_ck^(1/3) b_w z (N/mm², cm: a tenth of kN per N/mm² cm²).
        const double V_cc = Number(strut, "V╬\\Rd,cc╬r = "_cp);
        const double z = Number(chord, "innerer Hebelarm z = ");
        const double f_ck = l.f_ck, b_w = l.b_w[c];
        Expect_Within("V_Rd,cc", V_cc, 2, {{sigma, Half(2)}, {z, Half(1)}}, [f_ck, f_cd, b_w](const std::vector<double> &x) {
            return 0.024 * (1.0 - 1.2 * x[0] / f_cd) * std::cbrt(f_ck) * b_w * x[1];
        });
        // The formula, or no limit where V_Rd,cc reaches V_Ed: max cot θ.
        if (Has(strut, "cot ░ = (1.2 + 1.4"_cp)) {
            const double formula = Number(strut, "/|V╬\\Ed,"_cp + std::string(index) + "╬r|) = "_cp);
            Expect_Within("(6.7aDE)", formula, 2, {{sigma, Half(2)}, {V_cc, Half(2)}, {V, Half(1)}},
                          [f_cd](const std::vector<double> &x) {
                              return (1.2 + 1.4 * x[0] / f_cd) / (1.0 - x[1] / x[2]);
                          });
            U = std::min(std::max(formula, l.cot_min), l.cot_max);
            U_half = formula > l.cot_max || formula < l.cot_min ? 0.0 : Half(2);
        } else {
            EXPECT_TRUE(Has(strut, "‗ |V╬\\Ed,"_cp)) << model_test::Shown(strut);
            EXPECT_GE(V_cc, V - Half(1));
        }
    } else {
        EXPECT_NEAR(Number(strut, "max cot ░ = "_cp), l.cot_max, Half(2));
    }
    if (steepened) {  // as steep as V_Rd,max = V_Ed asks
        EXPECT_NEAR(Number(chord, "V╬\\Rd,mx╬r = "_cp), V, Half(1) + Half(2));
        EXPECT_LT(cot, U + Half(2));
        return;
    }
    if (sigma < 0.0) {  // axial tension: the band towards min cot θ over |σ_cd| up to f_ctm
        const double f_ctm = Number(strut, "Längszug mit f╬\\ctm╬r = "_cp);
        EXPECT_NEAR(f_ctm, l.f_ctm, Half(2));
        const double cot_min = l.cot_min;
        Expect_Within("cot θ in tension", cot, 2, {{U, U_half}, {-sigma, Half(2)}, {f_ctm, Half(2)}},
                      [cot_min](const std::vector<double> &x) {
                          const double band = std::min(x[1] / x[2], 1.0);
                          return x[0] - band * (x[0] - cot_min);
                      });
    } else {
        Expect_Within("cot θ", cot, 2, {{U, U_half}}, [](const std::vector<double> &x) { return x[0]; });
    }
}

// One combination's text: N_o and N_u from z and a, the chord shears from the share and the share
// from the printed stiffnesses, cot θ of each chord, the hanger forces from k and the areas from
// them. Counts the chords whose cot θ it retraced into *struts.
void Retrace_Combination(const std::string &lc, const Listed &l, int *struts) {
    const double N = Number(lc, "Mittelschnitt: N╬\\Ed╬r = "_cp);
    const double M = Number(lc, "M╬\\Ed╬r = "_cp);
    const double V = Number(lc, "V╬\\Ed╬r = "_cp);
    const std::string upper = Part(lc, "╬_Oberhalb der Aussparung"_cp, "╬_Unterhalb der Aussparung"_cp);
    const std::string lower = Part(lc, "╬_Unterhalb der Aussparung"_cp, "╬_Aufhängebewehrung:"_cp);
    const std::string hangers = Part(lc, "╬_Aufhängebewehrung:"_cp, "");
    ASSERT_FALSE(upper.empty() || lower.empty() || hangers.empty()) << model_test::Shown(lc);

    // N_o = ((z - a) N - M)/z, N_u = (M + a N)/z (M in kNcm).
    ASSERT_TRUE(Has(lc, "Gurtkräfte N╬\\Ed,o╬r = ((z - a)╬/.╬rN╬\\Ed╬r - M╬\\Ed╬r)/z"_cp)) << model_test::Shown(lc);
    const double z = Number(lc, "Hebelarm z = "), a = Number(lc, "über dem Schwerpunkt a = "_cp);
    const double N_o = Number(upper, "N╬\\Ed,o╬r = "_cp), N_u = Number(lower, "N╬\\Ed,u╬r = "_cp);
    Expect_Within("N_o", N_o, 1, {{N, Half(2)}, {M, Half(2)}, {z, Half(2)}, {a, Half(2)}},
                  [](const std::vector<double> &x) { return ((x[2] - x[3]) * x[0] - 100.0 * x[1]) / x[2]; });
    Expect_Within("N_u", N_u, 1, {{N, Half(2)}, {M, Half(2)}, {z, Half(2)}, {a, Half(2)}},
                  [](const std::vector<double> &x) { return (100.0 * x[1] + x[3] * x[0]) / x[2]; });

    // The share of the compression chord, k I of its own over the sum, and the chord shears.
    const double percent = Number(lc, "Querkraftverteilung: "_cp);
    const bool upper_compressed = Has(lc, "Druckgurt (= Obergurt)");
    const double k_o = Number(lc, "mit k╬\\o╬r = "_cp), I_o = Number(lc, "I╬\\o╬r = "_cp);
    const double k_u = Number(lc, "k╬\\u╬r = "_cp), I_u = Number(lc, "I╬\\u╬r = "_cp);
    Expect_Within("share", percent, 1, {{k_o, Half(3)}, {I_o, Half(0)}, {k_u, Half(3)}, {I_u, Half(0)}},
                  [upper_compressed](const std::vector<double> &x) {
                      const double o = x[0] * x[1], u = x[2] * x[3];
                      return 100.0 * (upper_compressed ? o : u) / (o + u);
                  });
    const double V_o = Number(upper, "V╬\\Ed,o╬r = "_cp), V_u = Number(lower, "V╬\\Ed,u╬r = "_cp);
    Expect_Within("V_o", V_o, 1, {{percent, Half(1)}, {V, Half(2)}}, [upper_compressed](const std::vector<double> &x) {
        return (upper_compressed ? x[0] : 100.0 - x[0]) / 100.0 * x[1];
    });
    EXPECT_NEAR(V_o + V_u, V, 2 * Half(1));

    // cot θ of each chord where the annex's formula sets it and its stirrups follow the truss.
    const char *truss = l.detail >= 2 ? "(cot ░ = "_cp : "V╬\\Rd,mx╬r, cot ░ = "_cp;
    for (const auto &[chord, c] : {std::pair{&upper, CHORD_UPPER}, std::pair{&lower, CHORD_LOWER}}) {
        if (!Has(*chord, truss)) continue;
        SCOPED_TRACE(c == CHORD_UPPER ? "upper chord" : "lower chord");
        Retrace_Strut(*chord, c, l);
        ++*struts;
    }

    // The hangers: each edge hangs up the shear of the chord that ends there by its k, T_N and
    // T_M; the area is T_v/f_yd (kN over N/mm² is a tenth of cm²).
    const double T_N = Number(hangers, "T╬\\N╬r = "_cp), T_M = Number(hangers, "T╬\\M╬r = "_cp);
    const double span = Number(hangers, ", l = "), d = Number(hangers, ", d = ");
    const double k[2] = {Number(hangers, "k╬\\o╬r = "_cp), Number(hangers, "k╬\\u╬r = "_cp)};
    const double e[2] = {Number(hangers, "e╬\\o╬r = "_cp), Number(hangers, "e╬\\u╬r = "_cp)};
    for (int c : {0, 1})
        Expect_Within("k", k[c], 3, {{span, Half(1)}, {d, Half(1)}, {e[c], Half(1)}},
                      [](const std::vector<double> &x) { return 0.1 * x[0] / x[1] + x[0] / (3.0 * x[2]) + 1.0; });
    // V > 0: the lower chord's shear at the left edge, the upper chord's at the right; V < 0 the
    // other way round.
    const double at_left = V > 0.0 ? V_u : V_o, k_left = V > 0.0 ? k[1] : k[0];
    const double at_right = V > 0.0 ? V_o : V_u, k_right = V > 0.0 ? k[0] : k[1];
    const struct {
        const char *force, *area;
        double V_chord, k;
    } sides[] = {{"T╬\\v,l╬r = "_cp, "A╬\\s,l╬r = "_cp, at_left, k_left},
                 {"T╬\\v,r╬r = "_cp, "A╬\\s,r╬r = "_cp, at_right, k_right}};
    for (const auto &s : sides) {
        const double T = Number(hangers, s.force), A = Number(hangers, s.area);
        Expect_Within("T_v", T, 1, {{s.V_chord, Half(1)}, {s.k, Half(3)}, {T_N, Half(1)}, {T_M, Half(1)}},
                      [](const std::vector<double> &x) { return std::fabs(x[0]) * x[1] + x[2] + x[3]; });
        const double f_yd = l.f_yd;
        Expect_Within("A_s", A, 2, {{T, Half(1)}}, [f_yd](const std::vector<double> &x) { return 10.0 * x[0] / f_yd; });
    }
}

// One chord's anchorage among the checks: l_bd from l_b,rqd, the factors α, A_s,erf/A_s,vorh of
// that face and l_b,min, and the required length beyond each edge from l_bd, Δd and d_b.
void Retrace_Anchorage(const std::string &chord) {
    const std::string face = Part(chord, "", "Verankerungslänge ab Aussparungsrand"_cp);
    const size_t bars = face.rfind("vorh A╬\\s╬r = "_cp);
    ASSERT_NE(bars, std::string::npos) << model_test::Shown(chord);
    const std::string compared = face.substr(bars);
    const double provided = Number(compared, "vorh A╬\\s╬r = "_cp), required = Number(compared, "erf A╬\\s╬r = "_cp);
    const double lb_rqd = Number(chord, "l╬\\b,rqd╬r = "_cp);
    const double alpha = Number(chord, "║╬\\5╬r = "_cp), lb_min = Number(chord, "l╬\\b,min╬r = "_cp);
    const double lbd = Number(chord, "l╬\\b,min╬r) = "_cp);
    Expect_Within("l_bd", lbd, 2,
                  {{alpha, Half(2)}, {lb_rqd, Half(2)}, {required, Half(2)}, {provided, Half(2)}, {lb_min, Half(2)}},
                  [](const std::vector<double> &x) { return std::max(x[0] * x[1] * x[2] / x[3], x[4]); });
    const double delta = Number(chord, "úd = "_cp);
    ASSERT_TRUE(Has(chord, "erf l╬\\b╬r = max(l╬\\bd╬r+úd, l╬\\bd╬r/2+2╬/.╬rúd)+d╬\\b╬r"_cp));
    for (const char *side : {"links", "rechts"}) {
        // "links 130.0 cm  >  93.2 cm": the length given, the sign, the length required
        const std::string label = std::string("╬t "_cp) + side + " ";
        const std::string edge = Part(chord, label, "\n");
        const double given = Number(edge, label);
        const size_t after = edge.find_first_of("0123456789", edge.find(" cm"));
        ASSERT_NE(after, std::string::npos) << model_test::Shown(edge);
        const double length = std::strtod(edge.c_str() + after, nullptr);
        const double d_b = Number(chord, std::string("d╬\\b,"_cp) + side[0] + "╬r = "_cp);
        EXPECT_GT(given, 0.0);
        Expect_Within("erf l_b", length, 1, {{lbd, Half(2)}, {delta, Half(1)}, {d_b, Half(1)}},
                      [](const std::vector<double> &x) { return std::max(x[0] + x[1], x[0] / 2 + 2 * x[1]) + x[2]; });
    }
}

// Every combination of a list (and the number of chords whose cot θ follows a truss) and both
// chords' anchorage retraced.
void Retrace_List(const std::string &oli, const Listed &l, int combinations, int trusses) {
    const std::string mark = " Bemessungsgrößen im Mittelschnitt:"_cp;
    int n = 0, struts = 0;
    for (size_t at = oli.find(mark); at != std::string::npos; at = oli.find(mark, at + 1)) {
        SCOPED_TRACE("Lk " + std::to_string(++n));
        Retrace_Combination(Part(oli, mark, "╬_Gesamt╬r"_cp, at), l, &struts);
    }
    EXPECT_EQ(n, combinations);
    EXPECT_EQ(struts, trusses);
    const std::string checks = Part(oli, "╬HNachweis der Bewehrung"_cp, "");
    for (const char *chord : {"╬_Oberhalb der Aussparung"_cp, "╬_Unterhalb der Aussparung"_cp}) {
        SCOPED_TRACE(model_test::Shown(chord));
        Retrace_Anchorage(Part(checks, chord, "Bügelbewehrung ╬t"_cp));
    }
}

class ListRetrace : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Oli_Reset_Text_Writer_For_Tests();
        m_ = &model_;
    }

    void Loads(std::initializer_list<Lc> list) {
        Alloc_Load_Combinations(m_, static_cast<int>(list.size()));
        int i = 0;
        for (const Lc &l : list) {
            std::snprintf(m_->lc[i].name, LC_NAME_SIZE, "%s", l.name);
            m_->lc[i].N = l.N * 1e3;
            m_->lc[i].M = l.M * 1e6;
            m_->lc[i].V = l.V * 1e3;
            ++i;
        }
        Alloc_Results(m_);
    }

    void Layer(int chord, int face, int j, int bars, int size) {
        ChosenReinforcement &r = m_->reinf;
        r.chord[chord].bars[face][j] = bars;
        r.chord[chord].bar_size[face][j] = size;
        if (r.layer_count[chord][face] < j + 1) r.layer_count[chord][face] = j + 1;
    }

    // The print options a colleague's list has: the input protocol and the chosen bars' checks,
    // no drawing, no intermediate results.
    void Options(int results_mode) {
        PrintOptions &p = m_->print;
        p.drawing = 0;
        p.explanatory_sketches = 0;
        p.regulations = 0;
        p.intermediate_results = 0;
        p.results_mode = results_mode;
    }

    // A position of the German annex (active unless a test chooses another set): its code and
    // situation, section and opening (cm), axis distances of the design d_o,o, d_u,o, d_o,u, d_u,u,
    // concrete class, B500B, the method with the zero point after Heft 459, the minimal strut angle
    // and the share from the chords' stiffnesses, no durability check.
    struct Position {
        int design_code, situation, section_type;
        double h, b, h_o, b_o, e_o, e_u, l_A;
        double d_oo, d_uo, d_ou, d_uu;
        int concrete_class, method, results_mode;
    };
    void Set_Position(const Position &p) {
        OpeningModel &m = *m_;
        Set_Model_Defaults(&m);
        m.design_code = p.design_code;
        m.situation = p.situation;
        m.section_type = p.section_type;
        m.h = p.h;
        m.b = p.b;
        m.h_o = p.h_o;
        m.b_o = p.b_o;
        m.e_o = p.e_o;
        m.e_u = p.e_u;
        m.l_A = p.l_A;
        m.axis_distance[CHORD_UPPER][FACE_TOP] = p.d_oo;
        m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = p.d_uo;
        m.axis_distance[CHORD_LOWER][FACE_TOP] = p.d_ou;
        m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = p.d_uu;
        m.concrete_class = p.concrete_class;
        m.steel_type_top = m.steel_type_bottom = 4;  // B500B
        m.method = p.method;
        m.moment_zero_point = 1;
        m.strut_angle = 0;
        m.shear_share = 0.0;
        m.durability = 0;
        Options(p.results_mode);
    }

    // T beam 70 cm deep, web 30 cm, flange 100 × 18 cm, an opening 50 × 24 cm with chords of
    // e_o = 24 cm (the flange and 6 cm of web) and e_u = 22 cm; C30/37; Heft 399; standard text.
    void Heft399_T_Beam() {
        Set_Position({DESIGN_CODE_BUILDINGS, SITUATION_FUNDAMENTAL, SECTION_T_BEAM, 70.0, 30.0, 18.0, 100.0, 24.0,
                      22.0, 50.0, 5.5, 5.0, 4.5, 5.5, 9 /* C30/37 */, METHOD_HEFT_399, PRINT_RESULTS_STANDARD});
        Choose_Bars({D16, D16, D16, D16, 4, D14, D8, D14, 130.0});
        Loads({{"Auflager", 0.0, 150.0, 220.0}, {"Feld", 0.0, 90.0, 120.0}, {"Zwang", 50.0, 80.0, 140.0}});
    }

    // Cross-girder of a road bridge to EN 1992-2 (design code 21) in the accidental situation
    // (γc 1.30, γs 1.00 of the German annex): rectangle 40 × 120 cm, an opening 80 × 45 cm with
    // chords of e_o = 35 and e_u = 40 cm; C35/45; Heft 599; detailed text; six combinations.
    void Heft599_Bridge() {
        Set_Position({DESIGN_CODE_BRIDGES, SITUATION_ACCIDENTAL, SECTION_RECTANGLE, 120.0, 40.0, 0.0, 0.0, 35.0,
                      40.0, 80.0, 6.0, 5.0, 5.0, 6.5, 10 /* C35/45 */, METHOD_HEFT_599, PRINT_RESULTS_DETAILED});
        Choose_Bars({D25, D25, D25, D25, 5, D10, D10, D14, 220.0});
        Loads({{"Anprall", 0.0, 850.0, 420.0},
               {"Anprall Zug", 150.0, 600.0, 380.0},
               {"Anprall Druck", -400.0, 700.0, 300.0},
               {"Anprall Stuetze", 0.0, -500.0, -350.0},
               {"Anprall gering", 0.0, 300.0, 150.0},
               {"Anprall Feld", 80.0, 1000.0, 250.0}});
    }

    // The bars the engineer chose (bar-size indexes): three or more bars per face, stirrups of two
    // legs at 10 cm, four hangers of two legs beside each edge at 5 cm; covers 3.0 cm, 2.5 cm toward
    // the opening; the same length given beyond both opening edges for both chords.
    struct Bars {
        int upper_top, upper_bottom, lower_top, lower_bottom;  // sizes, three bars each
        int lower_bottom_count;
        int stirrup_upper, stirrup_lower, hanger;
        double length;  // cm beyond each opening edge
    };
    void Choose_Bars(const Bars &b) {
        OpeningModel &m = *m_;
        m.choose_reinforcement = 1;
        ChosenReinforcement &r = m.reinf;
        r = ChosenReinforcement{};
        r.bond_conditions = 0;
        Layer(CHORD_UPPER, FACE_TOP, 0, 3, b.upper_top);
        Layer(CHORD_UPPER, FACE_BOTTOM, 0, 3, b.upper_bottom);
        Layer(CHORD_LOWER, FACE_TOP, 0, 3, b.lower_top);
        Layer(CHORD_LOWER, FACE_BOTTOM, 0, b.lower_bottom_count, b.lower_bottom);
        r.chord[CHORD_UPPER].stirrup_size = b.stirrup_upper;
        r.chord[CHORD_LOWER].stirrup_size = b.stirrup_lower;
        for (int c : {CHORD_UPPER, CHORD_LOWER}) {
            r.chord[c].stirrup_legs = 2;
            r.stirrup_spacing[c] = 10.0;
        }
        for (int g : {0, 1}) {
            r.hanger_size[g] = b.hanger;
            r.hanger_legs[g] = 2;
            r.hanger_count[g] = 4;
            r.hanger_spacing[g] = 5.0;
        }
        r.c_vu = r.c_vo = r.c_vr = 3.0;
        r.c_vi = 2.5;
        for (int c : {CHORD_UPPER, CHORD_LOWER})
            for (int s : {SIDE_LEFT, SIDE_RIGHT}) m.anchorage_length[c][s] = b.length;
    }

    void Load(const std::string &path) { model_test::Load_Position(path, m_); }

    std::string List() { return model_test::Opening_List(m_); }

    OpeningModel *m_ = nullptr;
};

// The T beam after Heft 399 under the German annex (C30/37: f_ck = 30, f_cd = 0.85·30/1.5 = 17.00,
// f_ctm = 0.30·30^(2/3) = 2.90 N/mm²; B500B: f_yd = 500/1.15 = 434.78 N/mm²; 1.0 ≤ cot θ ≤ 3.0),
// standard text. Every combination and both chords' anchorage retraced from the list alone, and the
// printed inputs by hand:
// - z = 0.85 d = 0.85 (70 - 5.5) = 54.825 cm; the centroid of the gross section z_s = (100·18·9 +
//   30·52·44)/(1800 + 1560) = 84840/3360 = 25.25 cm, a = z_s - 0.15 d = 25.25 - 9.675 = 15.575 cm;
// - the upper chord, flange 100 × 18 over 30 × 6 cm of web: A = 1980 cm², centroid 19980/1980 =
//   10.091 cm, I_o = 100·18³/12 + 1800·1.091² + 30·6³/12 + 180·10.909² = 72704 cm⁴; the lower chord
//   30 × 22 cm: I_u = 30·22³/12 = 26620 cm⁴, A = 660 cm²;
// - the hangers' span l = 1.2·50 = 60 cm: k_o = 0.1·60/64.5 + 60/(3·24) + 1 = 1.926, k_u = 0.1·60/64.5
//   + 60/(3·22) + 1 = 2.002;
// - the upper chord's bottom bars Ø16 lie 70 - 24 + 2.5 + 1.4 + 0.8 = 50.7 cm above the bottom face,
//   19.3 cm below the top of a beam deeper than 60 cm: poor bond (less than 30 cm), f_bd = 2.25·0.7·
//   0.7·2.896/1.5 = 2.129 N/mm², l_b,rqd = 1.6/4·434.78/2.129 = 81.69 cm, l_b,min = max(0.3·81.69,
//   10·1.6) = 24.51 cm; the lower chord's top bars Ø16 lie 70 - 22 + 2.5 + 0.8 + 0.8 = 52.1 cm below
//   the top: good bond, f_bd = 3.041 N/mm², l_b,rqd = 57.18 cm, l_b,min = 17.16 cm; behind four
//   hangers Ø14 at 5 cm the anchorage begins at d_b = 3.0 + 3·5/2 + 0.7 = 11.2 cm; the upper chord's
//   layers, 3.0 + 1.4 + 0.8 = 5.2 cm and 2.5 + 1.4 + 0.8 = 4.7 cm from its faces, leave
//   Δd = 24 - 9.9 = 14.1 cm.
TEST_F(ListRetrace, Heft399TBeamFromThePrintedValues) {
    Heft399_T_Beam();
    const std::string oli = List();
    Retrace_List(oli, Listed{1, 500.0 / 1.15, 30.0, 17.0, 2.90, true, 1.0, 3.0, {1980.0, 660.0}, {30.0, 30.0}}, 3, 6);
    EXPECT_TRUE(Has(oli, "Hebelarm z = 54.82 cm, Abstand der Obergurtkraft über dem Schwerpunkt a = 15.58 cm"_cp));
    EXPECT_TRUE(Has(oli, "mit k╬\\o╬r = 1.000, I╬\\o╬r = 72704 cm╬/4╬r, k╬\\u╬r = "_cp)) << model_test::Shown(oli);
    EXPECT_TRUE(Has(oli, "I╬\\u╬r = 26620 cm╬/4╬r"_cp));
    EXPECT_TRUE(Has(oli, "l = 60.0 cm, d = 64.5 cm:\n   k╬\\o╬r = 1.926 (e╬\\o╬r = 24.0 cm), k╬\\u╬r = 2.002 (e╬\\u╬r = 22.0 cm)"_cp))
        << model_test::Shown(oli);
    EXPECT_TRUE(Has(oli, "mit f╬\\cd╬r = 17.00 N/mm²"_cp));
    EXPECT_TRUE(Has(oli, "Längszug mit f╬\\ctm╬r = 2.90 N/mm²: cot ░ = 3.00 - "_cp));  // the band in use
    EXPECT_TRUE(Has(oli, "l╬\\b,rqd╬r = 81.69 cm (Verbund mäßig, f╬\\bd╬r = 2.13 N/mm²)"_cp));
    EXPECT_TRUE(Has(oli, "l╬\\b,rqd╬r = 57.18 cm (Verbund gut, f╬\\bd╬r = 3.04 N/mm²)"_cp));
    EXPECT_TRUE(Has(oli, "= 1.00, l╬\\b,min╬r = 24.51 cm"_cp));
    EXPECT_TRUE(Has(oli, "= 1.00, l╬\\b,min╬r = 17.16 cm"_cp));
    EXPECT_TRUE(Has(oli, "mit úd = 14.1 cm, d╬\\b,l╬r = 11.2 cm, d╬\\b,r╬r = 11.2 cm"_cp));
    if (HasFailure()) std::ofstream("retrace_heft399.oli", std::ios::binary) << oli;
}

// The same T beam under the recommended values ("EC-Standardparameter": α_cc = 1.0, f_cd = 30/1.5 =
// 20.00 N/mm², 1.0 ≤ cot θ ≤ 2.5): the compressed upper chords take max cot θ = 2.50 unless their
// strut is steepened for V_Rd,max, and the chords in tension state σ_cd and the band that lowers
// it, which a checker reading EN 1992-1-1 6.2.3 (2) alone would not find.
TEST_F(ListRetrace, RecommendedLimitsLoweredInTension) {
    ASSERT_EQ(Set_Active_NAD("EC-Standardparameter"), 0);
    Heft399_T_Beam();
    const std::string oli = List();
    ASSERT_TRUE(Has(oli, ", NA: EC-Standardparameter"));
    Retrace_List(oli, Listed{1, 500.0 / 1.15, 30.0, 20.0, 2.90, false, 1.0, 2.5, {1980.0, 660.0}, {30.0, 30.0}}, 3, 6);
    EXPECT_FALSE(Has(oli, "(6.7aDE)"));
    // Three chords in tension; the upper chord of Lk 1 (V_Ed,o = 183 kN) steepened below 2.5.
    EXPECT_EQ(Count(oli, "Druckstrebenneigung: max cot ░ = 2.50,\n   ╠╬\\cd╬r = -"_cp), 3) << model_test::Shown(oli);
    EXPECT_EQ(Count(oli, "Druckstrebenneigung: max cot ░ = 2.50,\n   Druckstrebe steiler gestellt, damit "_cp), 1);
    if (HasFailure()) std::ofstream("retrace_recommended.oli", std::ios::binary) << oli;
}

// The bridge cross-girder after Heft 599 to EN 1992-2 in the accidental situation (γc = 1.30,
// γs = 1.00; C35/45: f_cd = 0.85·35/1.3 = 22.88, f_ctm = 0.30·35^(2/3) = 3.21 N/mm²; f_yd = 500 N/mm²;
// the German bridge limits 1.0 ≤ cot θ ≤ 1.75), detailed text. Every combination and the anchorage
// retraced from the list alone, and the printed inputs by hand:
// - the chord forces act at the resultants of the whole section's design: under a sagging moment the
//   tension resultant lies at the bottom bars, z_s - a + z = h - d_u,u = 120 - 6.5 = 113.5 cm (z_s =
//   60 cm), under the hogging moment of Lk 4 at the top bars, a = z_s - d_o,o = 60 - 6.0 = 54.0 cm;
// - I_o = 40·35³/12 = 142917 cm⁴, I_u = 40·40³/12 = 213333 cm⁴; A = 1400 and 1600 cm²;
// - l = 1.2·80 = 96 cm: k_o = 0.1·96/113.5 + 96/105 + 1 = 1.999, k_u = 0.1·96/113.5 + 96/120 + 1 = 1.885;
// - the bars Ø25 of both chords lie 30.25 and 84.75 cm below the top (120 - 35 + 2.5 + 1.0 + 1.25 =
//   89.75 cm above the bottom; 120 - 40 + 2.5 + 1.0 + 1.25), at least 30 cm: good bond, f_bd = 2.25·
//   0.7·3.21/1.3 = 3.889 N/mm², l_b,rqd = 2.5/4·500/3.889 = 80.35 cm, l_b,min = max(0.3·80.35,
//   10·2.5) = 25.00 cm.
TEST_F(ListRetrace, Heft599BridgeFromThePrintedValues) {
    Heft599_Bridge();
    const std::string oli = List();
    Retrace_List(oli, Listed{2, 500.0, 35.0, 0.85 * 35.0 / 1.3, 3.21, true, 1.0, 1.75, {1400.0, 1600.0}, {40.0, 40.0}},
                 6, 11);
    EXPECT_TRUE(Has(oli, "Bemessungssituation: außergewöhnliche Kombination"_cp));
    EXPECT_TRUE(Has(oli, "mit f╬\\cd╬r = 22.88 N/mm²"_cp));
    EXPECT_TRUE(Has(oli, "I╬\\o╬r = 142917 cm╬/4╬r"_cp) && Has(oli, "I╬\\u╬r = 213333 cm╬/4╬r"_cp));
    EXPECT_TRUE(Has(oli, "l = 96.0 cm, d = 113.5 cm:\n   k╬\\o╬r = 1.999 (e╬\\o╬r = 35.0 cm), k╬\\u╬r = 1.885 (e╬\\u╬r = 40.0 cm)"_cp))
        << model_test::Shown(oli);
    EXPECT_TRUE(Has(oli, "Abstand der Obergurtkraft über dem Schwerpunkt a = 54.00 cm"_cp));  // Lk 4
    const std::string mark = " Bemessungsgrößen im Mittelschnitt:"_cp;
    for (size_t at = oli.find(mark); at != std::string::npos; at = oli.find(mark, at + 1)) {
        const std::string lc = Part(oli, mark, "╬_Gesamt╬r"_cp, at);
        if (Number(lc, "M╬\\Ed╬r = "_cp) > 0.0) {
            EXPECT_NEAR(60.0 - Number(lc, "Schwerpunkt a = ") + Number(lc, "Hebelarm z = "), 113.5, 0.011);
        }
    }
    EXPECT_EQ(2, Count(oli, "l╬\\b,rqd╬r = 80.35 cm (Verbund gut, f╬\\bd╬r = 3.89 N/mm²)"_cp));
    EXPECT_EQ(2, Count(oli, "= 1.00, l╬\\b,min╬r = 25.00 cm"_cp));
    if (HasFailure()) std::ofstream("retrace_heft599.oli", std::ios::binary) << oli;
}

// AC01 under the recommended values ("EC-Standardparameter") in the accidental situation (γc =
// 1.20): the lower chord's V_Rd,c follows from what the list prints alone, by the v_min formula of
// its annex parameters (6.2.2 (1)). The chord 45 × 26 cm is compressed all over without bars
// (N_Ed,u = -1131.4 kN, its force a fraction of a mm off the centroid) and takes the smaller depth of
// its two faces, d = 26 - 6.0 = 20 cm: k = 2, σ_cp = min(1131.4/(45·26)·10, 0.2·37.50) = 7.50 N/mm²,
// ρ_l = 0: v_min = 0.0350·2^1.5·√45 = 0.66407 N/mm², V_Rd,c = (0.66407 + 0.15·7.50)·450·200 =
// 161.02 kN. A formula printed as 0.0525/γc gives v_min = 0.83008 and 175.96 kN by hand, not what
// the design computed.
TEST_F(ListRetrace, AccidentalVRdcFollowsFromThePrintedVminFormula) {
    Load(std::string(ZQ_TEST_SOURCE_DIR) + "/positions/AC01_01.INP");
    ASSERT_EQ(m_->situation, SITUATION_ACCIDENTAL);
    const std::string oli = List();
    ASSERT_TRUE(Has(oli, ", NA: EC-Standardparameter"));
    // The annex parameters: C_Rd,c/γc, the v_min formula (a coefficient, divided by γc where the
    // list writes "/γc") and k1.
    const std::string annex = Part(oli, " 6.2.2(1) ", " 6.2.2(6) ");
    ASSERT_FALSE(annex.empty()) << model_test::Shown(oli);
    const std::string v_min_label = "\xC7\xCE\\min\xCEr = ";
    const double coefficient = Number(annex, v_min_label);
    const std::string after = annex.substr(annex.find(v_min_label) + v_min_label.size());
    const std::string formula = after.substr(after.find_first_not_of("0123456789."));
    const bool over_gamma_c = formula.rfind("/\xC0\xCE\\c\xCEr k\xCE/3/2", 0) == 0;
    ASSERT_TRUE(over_gamma_c || formula.rfind(" k\xCE/3/2", 0) == 0) << model_test::Shown(annex);
    const double C = Number(annex, "C\xCE\\Rd,c\xCEr = ");
    ASSERT_TRUE(Has(annex, " / \xC0\xCE\\c\xCEr"));
    const double k1 = Number(annex, "k\xCE\\1\xCEr = ");
    // The protocol: the situation's γc, f_ck and f_cd, the section and the chord's axis distances.
    const double gamma_c = Number(oli, "Tragf\x84higkeit:  Beton \xC0\xCE\\c\xCEr = ");
    const double f_ck = Number(oli, "3.1.7(1): \xCEtC");
    const double f_cd = Number(oli, "f\xCE\\cd\xCEr = ");
    const double b = Number(oli, "Rechteck: h = 80.0 cm, b = ");
    const double e_u = Number(oli, "e\xCE\\u\xCEr = ");
    const double d_ou = Number(oli, "d\xCE\\o,u\xCEr = "), d_uu = Number(oli, "d\xCE\\u,u\xCEr = ");
    // The lower chord of the combination.
    const std::string lower = Part(oli, "Bemessungsgr\x94\xE1" "en im Untergurt", "Aufh\x84ngebewehrung");
    const double N = Number(lower, "N\xCE\\Ed,u\xCEr = ");
    const double rho = Number(lower, "ngsbewehrungsgrad \xCB\xCE\\l\xCEr = ");  // %
    const double V_Rdc = Number(lower, "V\xCE\\Rdc\xCEr = ");
    EXPECT_NEAR(V_Rdc, 161.02, 0.005);
    const double d = std::min(e_u - d_ou, e_u - d_uu);
    Expect_Within("V_Rd,c", V_Rdc, 2,
                  {{coefficient, Half(4)}, {gamma_c, Half(2)}, {C, Half(2)}, {k1, Half(2)}, {f_cd, Half(2)},
                   {N, Half(1)}, {rho, Half(3)}},
                  [&](const std::vector<double> &x) {
                      const double k = std::min(1.0 + std::sqrt(200.0 / (10.0 * d)), 2.0);
                      const double v_min = x[0] / (over_gamma_c ? x[1] : 1.0) * std::pow(k, 1.5) * std::sqrt(f_ck);
                      const double v_c = x[2] / x[1] * k * std::cbrt(x[6] * f_ck);
                      const double sigma_cp = std::min(-10.0 * x[5] / (b * e_u), 0.2 * x[4]);
                      return (std::max(v_c, v_min) + x[3] * sigma_cp) * b * d / 10.0;  // N/mm² · cm² in kN
                  });
    if (HasFailure()) std::ofstream("retrace_accidental.oli", std::ios::binary) << oli;
}

// Heft 599 takes the chord forces from the stresses of the whole section in each chord. Where they
// are the forces at the two resultants, they are those of the lever rule at z and a, and the list
// says so; where they are not, it does not claim the formula. MH01 (N = -1671 kN, M = 453.2 kNm,
// German annex): in Lk 1 the design's plane carries the loads only when its stresses are divided by
// 1.005, all of N lies in the upper chord (N_Ed,o = -1671.0, N_Ed,u = 0.0 kN), and the lever rule at
// the printed z = 70.37 and a = 27.15 cm would give N_Ed,u = (45320 - 27.15·1671)/70.37 = -0.68 kN;
// in Lk 2 (M one percent up) the forces are those of the lever rule.
TEST_F(ListRetrace, ForcesFromTheStressesAreNotCalledTheLeverRule) {
    Load(std::string(ZQ_TEST_SOURCE_DIR) + "/positions/MH01_01.INP");
    ASSERT_EQ(m_->method, METHOD_HEFT_599);
    const std::string oli = List();
    const std::string mark = " Bemessungsgrößen im Mittelschnitt:"_cp;
    const size_t first = oli.find(mark), second = oli.find(mark, first + 1);
    ASSERT_NE(second, std::string::npos);
    const std::string lc1 = Part(oli, mark, "╬_Oberhalb der Aussparung"_cp, first);
    const std::string lc2 = Part(oli, mark, "╬_Oberhalb der Aussparung"_cp, second);
    EXPECT_TRUE(Has(lc1, "Gurtkräfte aus den Spannungen des Gesamtquerschnitts in den Gurten,\n"
                         "   Hebelarm z = 70.37 cm, Abstand der Obergurtkraft über dem Schwerpunkt a = 27.15 cm"_cp))
        << model_test::Shown(lc1);
    EXPECT_FALSE(Has(lc1, "((z - a)"));
    EXPECT_NEAR((453.2 * 100.0 + 27.15 * -1671.0) / 70.37, -0.68, 0.005);
    EXPECT_TRUE(Has(lc2, "Gurtkräfte N╬\\Ed,o╬r = ((z - a)"_cp)) << model_test::Shown(lc2);
}

}  // namespace
