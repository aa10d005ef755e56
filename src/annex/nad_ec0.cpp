// EN 1990 factor record: defaults, the "#EC0" body (two decimals), reading older blocks, comparison.
#include "annex/nad_ec0.h"

#include <cmath>
#include <cstring>

#include "annex/nad_file.h"
#include "annex/nad_scan.h"
#include "zqhost/cp850.h"

const char *const kNadEC0BuildingActions[7] = {
    "ständige Lasten"_cp,  "veränderliche Lasten"_cp, "Flüssigkeitsdruck/Maschinenlasten"_cp,
    "Zwang",               "Vorspannung",             "außergewöhnliche Einwirkungen"_cp,
    "Erdbeben",
};

const char *const kNadEC0CategoryNames[12] = {
    "Wohn-, Büroräume"_cp,         "Versammlungs-, Verkaufsräume"_cp, "Lagerräume"_cp,
    "Fahrzeuge bis 30 kN",         "Fahrzeuge bis 160 kN",            "Dächer"_cp,
    "Schnee/Eis bis 1000 m ü.NN"_cp, "Schnee/Eis über 1000 m ü.NN"_cp,  "Wind",
    "Temperatur",                  "Baugrundsetzungen",               "sonstige Einwirkungen",
};

const char *const kNadEC0CategoryLetters[12] = {"A, B", "C, D", "  E ", "  F ", "  G ", "  H ",
                                                "",     "",     "",     "",     "",     ""};

const char *const kNadEC0BridgeActions[15] = {
    "ständige Lasten"_cp,
    "Vorspannung linear",
    "Vorspannung nichtlinear",
    "Vorspannung lokal",
    "Setzung linear",
    "Setzung nichtlinear",
    "Straßenverkehr"_cp,
    "Fußgängerverkehr"_cp,
    "Schienenverkehr Lastgruppe 11 bis 31",
    "Schienenverkehr Lastgr. 16, 17, SW/2",
    "veränderliche Lasten"_cp,
    "Bauausführung"_cp,
    "Temperatur",
    "außergwöhnliche Einwirkungen"_cp,
    "Erdbeben",
};

const char *const kNadEC0RoadGroups[14] = {
    "gr1a Doppelachse",
    "gr1a Gleichmäßig verteilte Last"_cp,
    "gr1a Geh- und Radwegbelastung",
    "gr1b (Einzelachse)",
    "gr2 (Horizontalkräfte"_cp,
    "gr3 (Gehwegbelastung)",
    "gr4 (LM4 - Menschengedränge)"_cp,
    "gr5 (LM5 - Spezialfahrzeuge)",
    "Wind ständige Bemessungssituation"_cp,
    "Temperatur",
    "Baugrundsetzungen",
    "Temperaturlasten",
    "Schneelasten (Bauzeit)",
    "Lasten aus Bauausführung"_cp,
};

const char *const kNadEC0FootGroups[7] = {
    "gr1\xCE\\ \xCEr",  "Q\xCE\\fwk\xCEr",  "gr2\xCE\\ \xCEr", "F\xCE\\wk\xCEr",
    "T\xCE\\k\xCEr",    "Q\xCE\\Sn,k\xCEr", "Q\xCE\\c\xCEr",
};

const char *const kNadEC0RailGroups[31] = {
    "LM 71",
    "SW/0",
    "SW/2",
    "Unbeladener Zug",
    "HSLM",
    "Seitenstoä"_cp,
    "Lasten auf Dienstwege",
    "Betriebslastenzug",
    "Horizontaler Erddruck infolge",
    "Aerodynamische Einwirkungen",
    "gr11 (LM 71 + SW/0)",
    "gr12 (LM 71 + SW/0)",
    "gr13 (Bremsen/Anfahren)",
    "gr14 (Zentrifugalkraft/Seitenstoß)"_cp,
    "gr15 (unbeladener Zug)",
    "gr16 (SW/2)",
    "gr17 (SW/2)",
    "gr21 (LM 71 +SW/0)",
    "gr22 (LM 71 +SW/0)",
    "gr23 (Bremsen/Anfahren)",
    "gr24 (Zentrifugalkraft/Seitenstoß)"_cp,
    "gr26 (SW/2)",
    "gr27 (SW/2)",
    "gr31 (LM 71 +SW/0)",
    "Aerodynamische Einwirkungen",
    "Allgemeine Lasten aus",
    "F\xCE\\wk\xCEr",
    "F\xCE\\W\xCE/**   \xCEr",
    "T\xCE\\k\xCEr",
    "Q\xCE\\Sn,k\xCEr (Bauausführung)"_cp,
    "Q\xCE\\c\xCEr",
};

namespace {

// Doubles of two records count as equal within this tolerance (the body keeps two decimals, so a
// stored set keeps its values to 0.01 anyway).
constexpr double kTolerance = 1e-4;

// The body version this writer produces.
constexpr int kBodyVersion = 5;

// The 383 doubles of the record in order, for comparison and copy.
template <class Rec, class F>
void for_each_double(Rec &a, Rec &b, F f) {
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 7; ++t)
            for (int k = 0; k < 2; ++k) f(a.building_gamma[s][t][k], b.building_gamma[s][t][k]);
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 4; ++k) f(a.building_psi[c][k], b.building_psi[c][k]);
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 15; ++t)
            for (int k = 0; k < 2; ++k) f(a.bridge_gamma[s][t][k], b.bridge_gamma[s][t][k]);
    for (int g = 0; g < 14; ++g)
        for (int k = 0; k < 3; ++k) f(a.road_psi[g][k], b.road_psi[g][k]);
    for (int g = 0; g < 7; ++g)
        for (int k = 0; k < 3; ++k) f(a.foot_psi[g][k], b.foot_psi[g][k]);
    for (int g = 0; g < 31; ++g)
        for (int k = 0; k < 3; ++k) f(a.rail_psi[g][k], b.rail_psi[g][k]);
    for (int k = 0; k < 3; ++k) f(a.rail_track_factor[k], b.rail_track_factor[k]);
}

bool scan_pair(FILE *f, double (&pair)[2]) { return NAD_Scan_Doubles(f, pair, 2) != 0; }
bool scan_triple(FILE *f, double *t) { return NAD_Scan_Doubles(f, t, 3) != 0; }

}  // namespace

void Init_NAD_EC0(NadEC0Params *r) {
    if (!r) return;
    std::memset(r, 0, sizeof *r);
    r->version = 0;
    // Building γF (sup, inf) per situation; unlisted pairs stay 0.
    static const double building[4][7][2] = {
        {{1.35, 1.0}, {1.5, 0}, {1.35, 0}, {1.0, 0}, {1.0, 1.0}, {0, 0}, {0, 0}},
        {{1.0, 1.0}, {1.0, 0}, {1.0, 0}, {1.0, 0}, {1.0, 1.0}, {1.0, 1.0}, {0, 0}},
        {{1.0, 1.0}, {1.0, 0}, {1.0, 0}, {1.0, 0}, {1.0, 1.0}, {0, 0}, {1.0, 1.0}},
        {{1.0, 1.0}, {1.0, 0}, {1.0, 0}, {1.0, 0}, {1.0, 1.0}, {0, 0}, {0, 0}},
    };
    std::memcpy(r->building_gamma, building, sizeof building);
    static const double psi[12][4] = {
        {0.7, 0.5, 0.3, 0.3}, {0.7, 0.7, 0.6, 0.6}, {1.0, 0.9, 0.8, 0.8}, {0.7, 0.7, 0.6, 0.6},
        {0.7, 0.5, 0.3, 0.3}, {0, 0, 0, 0},         {0.5, 0.2, 0, 0.5},   {0.7, 0.5, 0.2, 0.5},
        {0.6, 0.2, 0, 0},     {0.6, 0.5, 0, 0},     {1.0, 1.0, 1.0, 1.0}, {0.8, 0.7, 0.5, 0.5},
    };
    std::memcpy(r->building_psi, psi, sizeof psi);
    // Bridge γF of situation 1; situations 2 to 4 take 1.0 for sup and keep inf of situation 1
    // where it is 1.0 (permanent and prestressing actions), 0 otherwise; accidental and earthquake
    // actions stay 0 in every situation.
    static const double bridge_1[15][2] = {
        {1.35, 1.0}, {1.0, 1.0}, {1.0, 1.0}, {1.2, 1.0}, {1.2, 0}, {1.35, 0}, {1.5, 0}, {1.5, 0},
        {1.45, 0},   {1.2, 0},   {1.5, 0},   {1.5, 0},   {1.5, 0}, {0, 0},    {0, 0},
    };
    for (int t = 0; t < 15; ++t) {
        r->bridge_gamma[0][t][0] = bridge_1[t][0];
        r->bridge_gamma[0][t][1] = bridge_1[t][1];
        for (int s = 1; s < 4; ++s) {
            r->bridge_gamma[s][t][0] = t < 13 ? 1.0 : 0.0;
            r->bridge_gamma[s][t][1] = bridge_1[t][1];
        }
    }
    static const double road[14][3] = {
        {0.75, 0.75, 0}, {0.4, 0.4, 0}, {0.4, 0.4, 0}, {0, 0.75, 0},  {0, 0, 0},   {0, 0.4, 0},   {0, 0, 0},
        {0, 0, 0},       {0.6, 0.2, 0}, {0.8, 0, 0},   {1.0, 0, 0},   {0.6, 0.6, 0.5}, {0.8, 0, 0}, {1.0, 0, 1.0},
    };
    std::memcpy(r->road_psi, road, sizeof road);
    static const double foot[7][3] = {{0.4, 0.4, 0}, {0, 0, 0},   {0, 0, 0},     {0.3, 0.2, 0},
                                      {0.6, 0.6, 0.5}, {0.8, 0, 0}, {1.0, 0, 1.0}};
    std::memcpy(r->foot_psi, foot, sizeof foot);
    static const double rail[31][3] = {
        {0.8, -0.1, 0}, {0.8, -0.1, 0}, {0, 1.0, 0},   {1.0, 0, 0},   {1.0, 1.0, 0},  {1.0, 0.8, 0},
        {0.8, 0.5, 0},  {1.0, 1.0, 0},  {0.8, -0.2, 0}, {0.8, 0.5, 0}, {0.8, 0.8, 0},  {0.8, 0.8, 0},
        {0.8, 0.8, 0},  {0.8, 0.8, 0},  {0.8, 0.8, 0},  {0.8, 0.8, 0}, {0.8, 0.8, 0},  {0.8, 0.7, 0},
        {0.8, 0.7, 0},  {0.8, 0.7, 0},  {0.8, 0.7, 0},  {0.8, 0.7, 0}, {0.8, 0.7, 0},  {0.8, 0.6, 0},
        {0.8, 0.5, 0},  {0.8, 0.5, 0},  {0.75, 0.5, 0}, {1.0, 0, 0},   {0.6, 0.6, 0.5}, {0.8, 0, 0},
        {1.0, 0, 1.0},
    };
    std::memcpy(r->rail_psi, rail, sizeof rail);
    r->rail_track_factor[0] = 0.8;
    r->rail_track_factor[1] = 0.7;
    r->rail_track_factor[2] = 0.6;
}

void Write_NAD_EC0(FILE *f, const NadEC0Params *r) {
    if (!f || !r) return;
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 7; ++t)
            std::fprintf(f, " %.2f %.2f\n", r->building_gamma[s][t][0], r->building_gamma[s][t][1]);
    for (int c = 0; c < 12; ++c)
        std::fprintf(f, " %.2f %.2f %.2f\n", r->building_psi[c][0], r->building_psi[c][1], r->building_psi[c][2]);
    std::fprintf(f, " %d\n", kBodyVersion);
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 15; ++t)
            std::fprintf(f, " %.2f %.2f\n", r->bridge_gamma[s][t][0], r->bridge_gamma[s][t][1]);
    for (const auto &g : r->road_psi) std::fprintf(f, " %.2f %.2f %.2f\n", g[0], g[1], g[2]);
    for (const auto &g : r->foot_psi) std::fprintf(f, " %.2f %.2f %.2f\n", g[0], g[1], g[2]);
    for (const auto &g : r->rail_psi) std::fprintf(f, " %.2f %.2f %.2f\n", g[0], g[1], g[2]);
    std::fprintf(f, " %.2f %.2f %.2f\n", r->rail_track_factor[0], r->rail_track_factor[1], r->rail_track_factor[2]);
    for (const auto &c : r->building_psi) std::fprintf(f, " %.2f", c[3]);
}

// Block versions: without a version number (older stores) the block ends after the building
// factors; from version 4 on the bridge action "Fußgängerverkehr" has its own pairs, before it took
// those of road traffic; version 5 added ψ2E of the earthquake situation.
int Read_NAD_EC0(FILE *f, NadEC0Params *r, int in_nad_file) {
    if (!f || !r) return 1;
    int v = 1;
    if (!in_nad_file && Find_NAD_Keyword(f, " Lastfaktoren", "#NAD", &v) != 1) return 2;
    for (int t = 0; t < 7; ++t)
        if (!scan_pair(f, r->building_gamma[0][t])) return 1;
    if (v > 0)
        for (int s = 1; s < 4; ++s)
            for (int t = 0; t < 7; ++t)
                if (!scan_pair(f, r->building_gamma[s][t])) return 1;
    for (auto &c : r->building_psi)
        if (!scan_triple(f, c)) return 1;
    r->version = 2;
    // An older block of a store ends here; a set file's body always carries its version, so there
    // the body was cut.
    if (!NAD_Scan_Int(f, &r->version)) return in_nad_file ? 1 : 0;
    if (r->version > 3) {
        for (int s = 0; s < 4; ++s)
            for (int t = 0; t < 15; ++t)
                if (!scan_pair(f, r->bridge_gamma[s][t])) return 1;
    } else {
        for (int s = 0; s < 4; ++s) {
            for (int t = 0; t < 7; ++t)
                if (!scan_pair(f, r->bridge_gamma[s][t])) return 1;
            for (int t = 8; t < 15; ++t)
                if (!scan_pair(f, r->bridge_gamma[s][t])) return 1;
            r->bridge_gamma[s][7][0] = r->bridge_gamma[s][6][0];
            r->bridge_gamma[s][7][1] = r->bridge_gamma[s][6][1];
        }
    }
    for (auto &g : r->road_psi)
        if (!scan_triple(f, g)) return 1;
    for (auto &g : r->foot_psi)
        if (!scan_triple(f, g)) return 1;
    for (auto &g : r->rail_psi)
        if (!scan_triple(f, g)) return 1;
    if (!scan_triple(f, r->rail_track_factor)) return 1;
    if (r->version >= 5)
        for (auto &c : r->building_psi)
            if (!NAD_Scan_Double(f, &c[3])) return 1;
    return 0;
}

int Compare_NAD_EC0(const NadEC0Params *a, const NadEC0Params *b) {
    if (!a || !b) return 1;
    bool differ = false;
    for_each_double(*a, *b, [&](const double &x, const double &y) { differ = differ || std::fabs(x - y) > kTolerance; });
    return differ ? 1 : 0;
}

void Copy_NAD_EC0(NadEC0Params *dst, const NadEC0Params *src) {
    if (!dst || !src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}
