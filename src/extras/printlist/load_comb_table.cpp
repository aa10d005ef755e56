// Load-combination table.
#include "extras/printlist/load_comb_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "extras/printlist/oli_table.h"
#include "itools/memory.h"
#include "itools/oli_table_block.h"
#include "itools/text_copies.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

namespace {

char *texts = nullptr;  // factor texts of the last table, slot after slot
int slot_length = 10;
int text_count = -1;

// Limits of the parts of a factor text.
constexpr size_t kFactorTextLimit = 211;
constexpr size_t kNumberTextLimit = 9;
constexpr size_t kCaseNameLimit = 10;
constexpr int kNameLimit = 29;
constexpr int kMinWidth = 10;
constexpr int kMaxWidth = 75;

std::string number_text(double v) {
    char buf[PLAT_NUMBER_MAX + 210];
    formatNumber(v, 882, 20, 5, 2, buf);
    return std::string(buf).substr(0, kNumberTextLimit);
}

std::string case_text(const LoadCombinationList &l, int c) {
    std::string s;
    if (l.case_name) {
        const char *n = l.case_name(c);
        s = n ? n : "";
    } else {
        s = "Lf" + std::to_string(l.case_numbers[c]);
    }
    return s.substr(0, kCaseNameLimit);
}

std::string factor_text(const LoadCombinationList &l, const FactorCombination &f) {
    const int n = l.case_count;
    std::vector<char> used(size_t(std::max(n, 0)), 0);
    auto takes_part = [&](int c) {
        return l.case_numbers[c] != -1 && f.factors_a[c] != 0.0 && f.factors_b[c] != 0.0;
    };
    std::string text;
    for (int c = 0; c < n; ++c) {
        if (used[size_t(c)] || !takes_part(c)) continue;
        const double a = f.factors_a[c], b = f.factors_b[c];
        std::vector<int> group;
        for (int k = c; k < n; ++k)
            if (!used[size_t(k)] && takes_part(k) && f.factors_a[k] == a && f.factors_b[k] == b) {
                group.push_back(k);
                used[size_t(k)] = 1;
            }
        if (!text.empty()) text += "+";
        if (a != 1.0) text += number_text(a) + "\xCE/.\xCEr";
        if (b != 1.0) text += number_text(b) + "\xCE/.\xCEr";
        const bool brackets = group.size() > 1 && !(a == 1.0 && b == 1.0);
        if (brackets) text += "(";
        for (size_t i = 0; i < group.size(); ++i) text += (i ? "+" : "") + case_text(l, group[i]);
        if (brackets) text += ")";
    }
    if (text.size() > kFactorTextLimit) text.resize(kFactorTextLimit);
    return text;
}

int text_width(const std::string &s) { return MT_String_Length(s.c_str()); }

}  // namespace

void Load_Comb_Init(int ncases, int ncombos, LoadCombinationList *list) {
    if (!list) return;
    list->extra_record = 0;
    list->hide_names = 1;
    list->hide_situations = 0;
    list->case_count = ncases;
    list->case_numbers = nullptr;
    if (ncases > 0) {
        list->case_numbers = static_cast<int *>(Mem_Realloc(nullptr, ncases * int(sizeof(int)), 0));
        for (int c = 0; c < ncases; ++c) list->case_numbers[c] = c + 1;
    }
    list->combination_count = ncombos;
    list->combinations = nullptr;
    if (ncombos > 0) {
        list->combinations = static_cast<FactorCombination *>(
            Mem_Realloc(nullptr, ncombos * int(sizeof(FactorCombination)), 1));
        for (int k = 0; k < ncombos; ++k) {
            FactorCombination &f = list->combinations[k];
            f.name = nullptr;
            f.situation = 0;
            f.factors_a = f.factors_b = nullptr;
            if (ncases > 0) {
                f.factors_a = static_cast<double *>(Mem_Realloc(nullptr, ncases * int(sizeof(double)), 0));
                f.factors_b = static_cast<double *>(Mem_Realloc(nullptr, ncases * int(sizeof(double)), 0));
                for (int c = 0; c < ncases; ++c) f.factors_a[c] = f.factors_b[c] = 1.0;
            }
        }
    }
    list->situation_name = nullptr;
    list->case_name = nullptr;
}

void Load_Comb_Free(LoadCombinationList *list) {
    if (!list) return;
    Mem_Free(&list->case_numbers);
    for (int k = 0; list->combinations && k < list->combination_count; ++k) {
        Mem_Free(&list->combinations[k].name);
        Mem_Free(&list->combinations[k].factors_b);
        Mem_Free(&list->combinations[k].factors_a);
    }
    Mem_Free(&list->combinations);
    list->case_count = 0;
    list->combination_count = 0;
    list->situation_name = nullptr;
    list->case_name = nullptr;
}

void Load_Comb_Table(FILE *file, LoadCombinationList *list) {
    if (!list) return;
    const int n = std::max(list->combination_count, 0);
    text_count = n;
    slot_length = kMinWidth;
    int factor_width = kMinWidth;
    for (int k = 0; k < n; ++k) {
        const std::string t = factor_text(*list, list->combinations[k]);
        slot_length = std::max(slot_length, int(t.size()) + 1);
        factor_width = std::max(factor_width, text_width(t) + 1);
    }
    slot_length = std::min(slot_length, kMaxWidth);
    factor_width = std::min(factor_width, kMaxWidth);
    if (n > 0) {
        texts = static_cast<char *>(Mem_Realloc(texts, n * slot_length, 1));
        for (int k = 0; k < n; ++k) {
            // A text cut to its slot never ends in a markup escape without its character.
            std::string t = factor_text(*list, list->combinations[k]).substr(0, size_t(slot_length - 1));
            if (!t.empty() && t.back() == '\xCE') t.pop_back();
            Str_Copy_Zero_Fill(texts + size_t(k) * size_t(slot_length), t.c_str(), unsigned(slot_length));
        }
    }

    constexpr int kSlot = kNameLimit + 1;
    std::vector<char> names, situations;
    int name_width = 0, situation_width = 0;
    if (!list->hide_names) {
        names.assign(size_t(n) * kSlot, '\0');
        for (int k = 0; k < n; ++k) {
            const char *name = list->combinations[k].name ? list->combinations[k].name : "???";
            Str_Copy_Zero_Fill(&names[size_t(k) * kSlot], name, kSlot);
            name_width = std::max(name_width, text_width(&names[size_t(k) * kSlot]) + 1);
        }
    }
    if (!list->hide_situations) {
        situations.assign(size_t(n) * kSlot, '\0');
        for (int k = 0; k < n; ++k) {
            const char *s = list->situation_name ? list->situation_name(list->combinations[k].situation)
                                                 : "???";
            Str_Copy_Zero_Fill(&situations[size_t(k) * kSlot], s ? s : "", kSlot);
            situation_width = std::max(situation_width, text_width(&situations[size_t(k) * kSlot]) + 1);
        }
    }

    if (file) {
        if (n > 10) Oli_Layout_Table(file);
        OliColumn *columns = nullptr;
        Oli_Alloc_Table_Columns(7, &columns);
        int c = 0;
        auto set = [&](const char *heading, const char *type, int width, int decimals, const void *values) {
            OliColumn &col = columns[c++];
            Str_Copy_Zero_Fill(col.heading, heading, sizeof col.heading);
            Str_Copy_Zero_Fill(col.type, type, sizeof col.type);
            col.width = width;
            col.decimals = decimals;
            col.values = values;
        };
        set("LK", "ZZ", 3, 0, nullptr);
        if (!list->hide_names) set("Bezeichnung", "TXT", name_width, kSlot, names.data());
        if (!list->hide_situations)
            set("Bemessungssit.", "TXT", situation_width, kSlot, situations.data());
        set("Faktorisierung", "TXT", factor_width, slot_length, texts);
        OliTabelle(file, c, n, columns, nullptr, nullptr, 0, list->extra_record ? 9u : 1u, nullptr,
                   nullptr, 0, nullptr);
        Mem_Free(&columns);
    }
    Oli_Layout_Text(file);
}

const char *Load_Comb_Factor_Text(int k) {
    if (k < 0 || k >= text_count || !texts) return "???";
    return texts + size_t(k) * size_t(slot_length);
}
