// The symbol legend and the literature list of a print list. While a program writes its list it
// collects the symbols the reader needs explained (unique by symbol) and the standards and papers
// it cites (numbered in the order of first citation, unique by text); the legend is printed by
// Oli_Print_Legend of the text writer, the literature list at the end under its own heading.
//
// Texts are data: a symbol, a reference and a text that was already formatted are written as they
// stand, whatever "%" they hold. Only an explanation that the caller passes together with values
// is a format for those values.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "printlist/oli_legend.h"
#include "printlist/oli_writer.h"

constexpr int OLI_LITERATURE_ENTRIES = 20;
constexpr int OLI_LITERATURE_SIZE = 201;  // at most 199 characters of a reference are kept

void Oli_Clear_Legend();
// 0 when the symbol is listed already (or the legend is full: 75 entries); otherwise the length
// of the new entry's line "symbol - explanation". The entry keeps the explanation as it is shown,
// filled with the values.
int Oli_Vadd_Legend(const char *symbol, const char *explanation_format, va_list args);
template <int = 0>
OLI_PRINTF_LIKE(2, 3) inline int Oli_Add_Legend(const char *symbol, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vadd_Legend(symbol, format, args);
    va_end(args);
    return result;
}
// Without values the explanation is a text: "%%" is one "%", any other "%" stands as written.
int Oli_Add_Legend(const char *symbol, const char *explanation);
int Oli_Legend_Count();
int Oli_Mark_Legend();
int Oli_Reset_Legend();
void Oli_Drop_Legend(int n);
// The symbol is symbol_format filled with n; the explanation may use n as well.
int Oli_Add_Legend_Int(const char *symbol_format, const char *explanation, int n);
// The reference gets its literature number, which explanation_format (one int conversion) shows.
int Oli_Add_Legend_Ref(const char *symbol, const char *explanation_format, const char *reference);
int Oli_Add_Legend_Int_Ref(const char *symbol_format, const char *explanation_format, int n,
                           const char *reference);
void Oli_Print_Legend_Flow(FILE *file);
void Oli_Print_Legend_Tabs(FILE *file);

void Oli_Clear_Literature();
// The reference's number (from 1); 0 when the list is full (20 references) and it is not listed.
int Oli_Add_Literature(const char *reference);
int Oli_Literature_Count();
void Oli_Print_Literature(FILE *file);
