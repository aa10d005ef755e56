// Names of standards and literature lists: the design-code numbers of the program family turned into
// printed names and into the literature lines that close a print list ("Vorschriften").
#include <cstdio>
#include <cstring>
#include <string>

#include "annex/nad_norm.h"
#include "annex/nad_scan.h"
#include "annex/nad_set.h"
#include "zqhost/cp850.h"

namespace {

struct NormName {
    const char *long_form;
    const char *short_form;
    const char *date_edition_1;  // the older German editions
    const char *date_edition_0;  // the 2008/2009 editions
};

// Design-code numbers 0 to 33; a row without a long form is a code without a name.
const NormName kNames[34] = {
    {"DIN 1045", "DIN 1045", "7.88", "7.88"},
    {"DIN 1045-1", "DIN 1045-1", "7.01", "8.08"},
    {"DIN-Fachbericht 102", "DIN-Fb 102", "3.03", "3.09"},
    {"ÖNORM B 4700"_cp, "ÖN B 4700"_cp, "6.01", "6.01"},
    {"EN 1992-1-1 (EC 2, Hochbau)", "EC 2", "1.11", "1.11"},
    {"DIN-Fachbericht 101", "DIN-Fb 101", "3.03", "3.09"},
    {"DIN-Fachbericht 103", "DIN-Fb 103", "3.03", "3.09"},
    {"DIN-Fachbericht 104", "DIN-Fb 104", "3.03", "3.09"},
    {"DIN 1055-100", "DIN 1055-100", "3.01", "3.01"},
    {"DIN 1053-100", "DIN 1053-100", "9.07", "9.07"},
    {"EN 1992-1-2 (EC 2, Brandfall)", "EC 2-1-2", "12.10", "12.10"},
    {"EN 1990 (EC 0)", "EC 0", "12.10", "12.10"},
    {"EN 1993-1-1 (EC 3, Hochbau)", "EC 3-1-1", "12.10", "12.10"},
    {"EN 1993-1-8 (EC 3, Anschlüsse)"_cp, "EC 3-1-8", "12.10", "12.10"},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"DIN 18800", "DIN 18800", "11.08", "11.08"},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"EN 1992-2 (EC 2, Betonbrücken)"_cp, "EC 2-2", "12.10", "12.10"},
    {"EN 1996-1-1 (EC 6)", "EC 6", "2.13", "2.13"},
    {"EN 1991 (EC 1)", "EC 1", "12.10", "12.10"},
    {"EN 1993-1-5 (EC 3, Plattenbeulen)", "EC 3-1-5", "10.19", "10.19"},
    {"DIN 18800", "DIN 18800", "11.08", "11.08"},
    {"EN 1993-1-9 (EC 3, Ermüdung)"_cp, "EC 3-1-9", "12.10", "12.10"},
    {"EN 1993-6 (EC 3, Kranbahnen)", "EC 3-6", "12.10", "12.10"},
    {nullptr, nullptr, nullptr, nullptr},
    {"EN 1999-1-1 (EC 9)", "EC 9-1-1", "3.14", "3.14"},
    {nullptr, nullptr, nullptr, nullptr},
    {"EN 1993-1-2 (EC 3, Brandfall)", "EC 3-1-2", "12.10", "12.10"},
    {"EN 1991-1-2 (EC 1, Brandfall)", "EC 1-1-2", "12.10", "12.10"},
    {"prEN 1993-1-14 (EC 3, FE-Methoden)", "prEC 3-1-14", "9.23", "9.23"},
};

// A literature line; lines marked national name the German annex and are listed only while the
// set "Deutschland" is active.
struct LiteratureLine {
    const char *text;
    bool national;
};

using L = LiteratureLine;

// One list per design code (edition index 1, pre-standard switch not set); empty lists for 6 and 7.
const LiteratureLine kLit0[] = {
    {"DIN 1045 Beton und Stahlbeton: Bemessung und Ausführung, Ausgabe Juli 1988"_cp, false},
    {"D. Bertram, N. Bunke: Erläuterungen zu DIN 1045 Beton und Stahlbeton, Ausgabe 07.88,"_cp, false},
    {"  Heft 400, Deutscher Ausschuss für Stahlbeton, Beuth Verlag GmbH, 1989"_cp, false},
    {nullptr, false}};
const LiteratureLine kLit1[] = {
    {"DIN 1045-1 Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung und Konstruktion,", false},
    {"  Ausgabe Juli 2001.  Berichtigung 2 zur DIN 1045-1 (7.01), Juni 2005", false},
    {"Erläuterungen zu DIN 1045-1, Heft 525, Deutscher Ausschuss für Stahlbeton, Beuth Verlag GmbH, 2003"_cp, false},
    {"Berichtigung 1 zum DAfStb-Heft 525, Mai 2005", false},
    {nullptr, false}};
const LiteratureLine kLit1Edition0[] = {
    {"DIN 1045-1 Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung und Konstruktion,", false},
    {"  Ausgabe August 2008", false},
    {"Erläuterungen zu DIN 1045-1, Heft 525, Deutscher Ausschuss für Stahlbeton, Beuth Verlag GmbH, 2010"_cp, false},
    {nullptr, false}};
const LiteratureLine kLit2[] = {{"DIN-Fachbericht 102: Betonbrücken, März 2009"_cp, false}, {nullptr, false}};
const LiteratureLine kLit3[] = {
    {"ÖNORM B 4700 Stahlbetontragwerke: EUROCODE-nahe Berechnung, Bemessung und konstruktive Durchbildung."_cp, false},
    {"  Österreichisches Normungsinstitut, Ausgabe: 2001-06-01"_cp, false},
    {nullptr, false}};
const LiteratureLine kLit4[] = {
    {"EN 1992-1-1, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetonbauteilen -", false},
    {"  Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den Hochbau;"_cp, false},
    {"  Deutsche Fassung EN 1992-1-1:2004 + AC:2010, Ausgabe Januar 2011", false},
    {"EN 1992-1-1/NA, Nationaler Anhang zur EN 1992-1-1, Ausgabe April 2013", true},
    {nullptr, false}};
const LiteratureLine kLit5[] = {{"DIN-Fachbericht 101: Einwirkungen auf Brücken, März 2009"_cp, false}, {nullptr, false}};
const LiteratureLine kLitNone[] = {{nullptr, false}};
const LiteratureLine kLit8[] = {
    {"DIN 1055-100 Einwirkungen auf Tragwerke - Teil 100:", false},
    {"  Grundlagen der Tragwerksplanung, Sicherheitskonzept und Bemessungsregeln, Ausgabe März 2001"_cp, false},
    {nullptr, false}};
const LiteratureLine kLit9[] = {
    {"DIN 1053-100 Mauerwerk - Berechnung auf Grundlage des semiprobabilistischen Sicherheitskonzepts,", false},
    {"  Ausgabe September 2007", false},
    {nullptr, false}};
const LiteratureLine kLit10[] = {
    {"EN 1992-1-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken -", false},
    {"  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"_cp, false},
    {"  Deutsche Fassung EN 1992-1-2:2004 + AC:2008, Ausgabe Dezember 2010", false},
    {"EN 1992-1-2/NA, Nationaler Anhang zur EN 1992-1-2, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit10Prestandard[] = {
    {"ENV 1992-1-2, Eurocode 2 (Vornorm): Planung von Stahlbeton- und Spannbetontragwerken -", false},
    {"  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"_cp, false},
    {"  Deutsche Fassung ENV 1992-1-2:1995, Ausgabe Mai 1997", false},
    {"ENV 1992-1-2/NA, Nationaler Anhang zur DIN V ENV 1992-1-2, DIN-Fachbericht 92, 2000", true},
    {nullptr, false}};
const LiteratureLine kLit11[] = {
    {"EN 1990, Eurocode 0: Grundlagen der Tragwerksplanung;", false},
    {"  Deutsche Fassung EN 1990:2002 + A1:2005 + A1:2005/AC:2010, Ausgabe Dezember 2010", false},
    {"EN 1990/NA, Nationaler Anhang zur EN 1990, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit12[] = {
    {"EN 1993-1-1, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -", false},
    {"  Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den Hochbau;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-1:2005 + AC:2009, Ausgabe Dezember 2010", false},
    {"  EN 1993-1-1/A1, Ergänzungen zur EN 1993-1-1, Ausgabe Juli 2014"_cp, false},
    {"EN 1993-1-1/NA, Nationaler Anhang zur EN 1993-1-1, Ausgabe Oktober 2022", true},
    {nullptr, false}};
const LiteratureLine kLit13[] = {
    {"EN 1993-1-8, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -", false},
    {"  Teil 1-8: Bemessung von Anschlüssen;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-8:2005 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1993-1-8/NA, Nationaler Anhang zur EN 1993-1-8, Ausgabe November 2020", true},
    {nullptr, false}};
const LiteratureLine kLit14[] = {{"DIN 4085, Baugrund - Berechnung des Erddrucks, August 2017", false}, {nullptr, false}};
const LiteratureLine kLit15[] = {
    {"DIN 1054, Baugrund - Sicherheitsnachweise im Erd- und Grundbau, April 2021", false}, {nullptr, false}};
const LiteratureLine kLit16[] = {
    {"DIN 18800-1: Stahlbauten - Teil 1: Bemessung und Konstruktion, Ausgabe November 2008", false},
    {"DIN 18800-2: Stahlbauten - Teil 2: Stabilitätsfälle - Knicken von Stäben und Stabwerken,"_cp, false},
    {"  Ausgabe November 2008", false},
    {"DIN 18800-3: Stahlbauten - Teil 3: Stabilitätsfälle - Plattenbeulen, Ausgabe November 2008"_cp, false},
    {nullptr, false}};
const LiteratureLine kLit17[] = {
    {"DIN 1052 Teil 1: Holzbauwerke - Berechnung und Ausführung, Ausgabe April 1988"_cp, false},
    {"DIN 1052-1/A 1 Holzbauwerke - Teil 1: Berechnung und Ausführung - Änderung 1, Ausgabe Oktober 1996"_cp, false},
    {nullptr, false}};
const LiteratureLine kLit18[] = {
    {"DIN 1052: Entwurf, Berechnung und Bemessung von Holzbauwerken - Allgemeine Bemessungsregeln", false},
    {"  und Bemessungsregeln für den Hochbau, Ausgabe Dezember 2008"_cp, false},
    {nullptr, false}};
const LiteratureLine kLit19[] = {
    {"EN 1995-1-1, Eurocode 5: Bemessung und Konstruktion von Holzbauten -", false},
    {"  Teil 1-1: Allgemeines - Allgemeine Regeln und Regeln für den Hochbau;"_cp, false},
    {"  Deutsche Fassung EN 1995-1-1:2004 + AC:2006 + A1:2008, Ausgabe Dezember 2010", false},
    {"EN 1995-1-1/NA, Nationaler Anhang zur EN 1995-1-1, Ausgabe Dezember 2010", true},
    {"DIN 1052-10: Herstellung und Ausführung von Holzbauwerken -"_cp, true},
    {"  Teil 10: Ergänzende Bestimmungen, Ausgabe Mai 2012"_cp, true},
    {nullptr, false}};
const LiteratureLine kLit20[] = {
    {"EN 1995-1-2, Eurocode 5: Bemessung und Konstruktion von Holzbauten -", false},
    {"  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"_cp, false},
    {"  Deutsche Fassung EN 1995-1-2:2004 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1995-1-2/NA, Nationaler Anhang zur EN 1995-1-2, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit21[] = {
    {"EN 1992-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken -", false},
    {"  Teil 2: Betonbrücken - Bemessungs- und Konstruktionsregeln;"_cp, false},
    {"  Deutsche Fassung EN 1992-2:2005 + AC:2008, Ausgabe Dezember 2010", false},
    {"EN 1992-2/NA, Nationaler Anhang zur EN 1992-2, Ausgabe April 2013", true},
    {nullptr, false}};
const LiteratureLine kLit22[] = {
    {"EN 1996-1-1, Eurocode 6: Bemessung und Konstruktion von Mauerwerksbauten -", false},
    {"  Teil 1-1: Allgemeine Regeln für bewehrtes und unbewehrtes Mauerwerk;"_cp, false},
    {"  Deutsche Fassung EN 1996-1-1:2005 + A1:2012, Ausgabe Februar 2013", false},
    {"EN 1996-1-1/NA, Nationaler Anhang zur EN 1996-1-1, Ausgabe Dezember 2019", true},
    {nullptr, false}};
const LiteratureLine kLit23[] = {
    {"EN 1991, Eurocode 1: Einwirkungen auf Tragwerke;", false},
    {"  Deutsche Fassung EN 1991:2010, Ausgabe Dezember 2010", false},
    {"EN 1991/NA, Nationaler Anhang zur EN 1991, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit24[] = {
    {"EN 1993-1-5, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-5: Plattenförmige Bauteile;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-5:2006 + AC:2009 + A1:2017 + A2:2019, Ausgabe Oktober 2019", false},
    {"EN 1993-1-5/NA, Nationaler Anhang zur EN 1993-1-5, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit25[] = {
    {"DIN 18800-1: Stahlbauten - Teil 1: Bemessung und Konstruktion, Ausgabe November 2008", false}, {nullptr, false}};
const LiteratureLine kLit26[] = {
    {"EN 1993-1-9, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-9: Ermüdung;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-9:2006 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1993-1-9/NA, Nationaler Anhang zur EN 1993-1-9, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit27[] = {
    {"EN 1993-6, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 6: Kranbahnen;", false},
    {"  Deutsche Fassung EN 1993-6:2007 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1993-6/NA, Nationaler Anhang zur EN 1993-6, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit28[] = {
    {"EN 1991-3, Eurocode 1: Einwirkungen auf Tragwerke -", false},
    {"  Teil 3: Einwirkungen infolge von Kranen und Maschinen;", false},
    {"  Deutsche Fassung EN 1991-3:2006, Ausgabe Dezember 2010", false},
    {"EN 1991-3/NA, Nationaler Anhang zur EN 1991-3, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit29[] = {
    {"EN 1999-1-1, Eurocode 9: Bemessung und Konstruktion von Aluminiumtragwerken -", false},
    {"  Teil 1-1: Allgemeine Bemessungsregeln;", false},
    {"  Deutsche Fassung EN 1999-1-1:2007 + A1:2009 + A2:2013, Ausgabe März 2014"_cp, false},
    {"EN 1999-1-1/NA, Nationaler Anhang zur EN 1999-1-1, Ausgabe Mai 2013", true},
    {"EN 1999-1-1/NA - A1:2014 + A2:2015 + A3:2015, Änderungen"_cp, true},
    {nullptr, false}};
const LiteratureLine kLit30[] = {
    {"DAfStb-Richtlinie: Betonbau beim Umgang mit wassergefährdenden Stoffen (WU-Richtlinie)"_cp, false},
    {"  Ausgabe Dezember 2017", false},
    {nullptr, false}};
const LiteratureLine kLit31[] = {
    {"EN 1993-1-2, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-2: Allgemeine Regeln -", false},
    {"  Tragwerksbemessung für den Brandfall; Deutsche Fassung EN 1993-1-2, Ausgabe Dezember 2010"_cp, false},
    {"EN 1993-1-2/NA, Nationaler Anhang zur EN 1993-1-2, Ausgabe Dezember 2010", true},
    {nullptr, false}};
const LiteratureLine kLit32[] = {
    {"EN 1991-1-2, Eurocode 1: Einwirkungen auf Tragwerke - Teil 1-2: Allgemeine Einwirkungen -", false},
    {"  Brandeinwirkungen auf Tragwerke; Deutsche Fassung EN 1991-1-2, Ausgabe Dezember 2010", false},
    {"EN 1991-1-2/NA, Nationaler Anhang zur EN 1991-1-2, Ausgabe September 2015", true},
    {nullptr, false}};
const LiteratureLine kLit33[] = {
    {"prEN 1993-1-14, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -", false},
    {"  Teil 1-14: Bemessung mithilfe von Finite-Element-Berechnung;", false},
    {"  Deutsche und englische Fassung prEN 1993-1-14:2023, Ausgabe September 2023", false},
    {nullptr, false}};

const LiteratureLine *const kLiterature[34] = {
    kLit0,  kLit1,  kLit2,  kLit3,  kLit4,  kLit5,  kLitNone, kLitNone, kLit8,  kLit9,  kLit10, kLit11,
    kLit12, kLit13, kLit14, kLit15, kLit16, kLit17, kLit18,   kLit19,   kLit20, kLit21, kLit22, kLit23,
    kLit24, kLit25, kLit26, kLit27, kLit28, kLit29, kLit30,   kLit31,   kLit32, kLit33,
};

const void *prestandard_flag = nullptr;

// Ten static lines of 110 bytes, as many as any list of the family needs and more.
constexpr int kLiteratureBuffers = 10;
constexpr std::size_t kLiteratureLineSize = 110;
char literature_lines[kLiteratureBuffers][kLiteratureLineSize];

}  // namespace

const char *Get_Norm_Name(int code, int with_date, int short_form) {
    static char buffer[96];
    buffer[0] = '\0';
    if (code < 0 || code > 33 || !kNames[code].long_form) return buffer;
    const NormName &n = kNames[code];
    const bool edition_1 = Get_Norm_Edition() == 1;
    const char *date = edition_1 ? n.date_edition_1 : n.date_edition_0;
    const std::string base = short_form ? n.short_form : n.long_form;
    std::string name;
    if (!with_date) {
        name = base;
    } else if (code == 1) {
        name = edition_1 ? (short_form ? "DIN 1045-1 (7.01)" : "DIN 1045-1 (7.01) mit Ber.2 (6.05)") : "DIN 1045-1 (8.08)";
    } else if (!short_form && !base.empty() && base.back() == ')') {
        name = base.substr(0, base.size() - 1) + ", " + date + ")";
    } else {
        name = base + " (" + date + ")";
    }
    NAD_Copy_Text(buffer, sizeof buffer, name.c_str());
    return buffer;
}

int Get_Norm_Literature(int code, const char **lines) {
    for (auto &l : literature_lines) l[0] = '\0';
    if (!lines) return 0;
    if (code < 0 || code > 33) {
        lines[0] = literature_lines[0];
        return 1;
    }
    const LiteratureLine *list = kLiterature[code];
    if (code == 1 && Get_Norm_Edition() == 0) list = kLit1Edition0;
    if (code == 10 && prestandard_flag) list = kLit10Prestandard;
    // The German annex is cited only while its values are in use.
    const bool germany = std::strcmp(Get_NAD_Used_Name(), kNadNameGermany) == 0;
    int n = 0;
    for (const LiteratureLine *l = list; l->text && n < kNormLiteratureMaxLines; ++l) {
        if (l->national && !germany) continue;
        NAD_Copy_Text(literature_lines[n], kLiteratureLineSize, l->text);
        lines[n] = literature_lines[n];
        ++n;
    }
    return n;
}

const void *Set_Norm_Prestandard_Flag(const void *value) {
    prestandard_flag = value;
    return prestandard_flag;
}

const void *Get_Norm_Prestandard_Flag() { return prestandard_flag; }
