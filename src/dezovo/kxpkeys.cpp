// KXP keyed records: key lines, the search for a record by key pattern, its value block, and the
// value-name tables of member displacements, rotations and end forces.
#include "dezovo/kxpkeys.h"

#include <cstring>
#include <new>

#include "itools/textfile.h"
#include "itools/tracked_alloc.h"

namespace {

const char *const kSource = "dezovo/kxpkeys";
const char *const kTag = "null";

// Kinds 0 and 2: local directions l, m, n of the member; kinds 1 and 3: global directions r, s, t.
// Displacements in mm, rotations in per mille (0x89 is the print font's per-mille sign), forces in
// kN. 0xC1 and 0xD3 are the font's glyphs of the two shear and bending directions. The last entry
// is the modification factor kmod of timber members.
const KxpValueName kLocalEntries[] = {
    {"ul", "mm", 0},       {"um", "mm", 1},       {"un", "mm", 2},    {"vl", "\x89", 3},
    {"vm", "\x89", 4},     {"vn", "\x89", 5},     {"N", "kN", 6},     {"V\xC1", "kN", 7},
    {"V\xD3", "kN", 8},    {"T", "kN/m", 9},      {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11},
    {"kmod", "-", 24},
};
const KxpValueName kGlobalEntries[] = {
    {"ur", "mm", 12},      {"us", "mm", 13},      {"ut", "mm", 14},   {"vr", "\x89", 15},
    {"vs", "\x89", 16},    {"vt", "\x89", 17},    {"APr", "kN", 18},  {"APs", "kN", 19},
    {"APt", "kN", 20},     {"AMr", "kN/m", 21},   {"AMs", "kN/m", 22}, {"AMt", "kN/m", 23},
    {"kmod", "-", 24},
};
const KxpValueNames kLocalNames = {2, 13, kLocalEntries};
const KxpValueNames kGlobalNames = {2, 13, kGlobalEntries};

char empty_text[1] = "";

int kind_of(const KxpKeyRecord *record) { return record->keys[KXP_KEY_KIND]; }

}  // namespace

KxpKeyRecord *New_KXP_Key_Record(void) {
    void *block = Tracked_Calloc(kSource, __LINE__, kTag, 1, sizeof(KxpKeyRecord));
    if (block == nullptr) return nullptr;
    return Init_KXP_Key_Record(new (block) KxpKeyRecord{});
}

KxpKeyRecord *Init_KXP_Key_Record(KxpKeyRecord *record) {
    if (record == nullptr) return nullptr;
    for (int &key : record->keys) key = -1;
    Clear_KveParam_Values(&record->values);
    for (int &word : record->words) word = 0;
    record->names = nullptr;
    return record;
}

int Init_KXP_Keys(KxpKeyRecord *record) {
    if (record == nullptr) return 0;
    for (int &key : record->keys) key = -1;
    Free_KveParam_Values(&record->values);
    return 1;
}

void Free_KXP_Key_Record(KxpKeyRecord *record) {
    if (record == nullptr) return;
    Free_KveParam_Values(&record->values);
    Tracked_Free(kSource, __LINE__, kTag, record);
}

int Resize_KXP_Record_Values(KxpKeyRecord *record, int n_int, int n_double, int n_string) {
    return record != nullptr ? Resize_KveParam_Values(&record->values, n_int, n_double, n_string) : 0;
}

void Free_KXP_Record_Values(KxpKeyRecord *record) {
    if (record != nullptr) Free_KveParam_Values(&record->values);
}

int Get_KXP_Key(const int keys[KXP_KEY_COUNT], int index) {
    if (keys == nullptr || index < 0 || index >= KXP_KEY_COUNT) return 0;
    return keys[index];
}

int KXP_Keys_Match(const int keys[KXP_KEY_COUNT], const int pattern[KXP_KEY_COUNT]) {
    if (pattern == nullptr) return 1;
    if (keys == nullptr) return 0;
    for (int i = 0; i < KXP_KEY_COUNT; ++i)
        if (pattern[i] != -1 && pattern[i] != keys[i]) return 0;
    return 1;
}

int Write_KXP_Key_Marker(FILE *stream) {
    return stream != nullptr && std::fputs("\n<KXP\n", stream) >= 0 ? 1 : 0;
}

int Write_KXP_Keys(FILE *stream, const int keys[KXP_KEY_COUNT]) {
    if (stream == nullptr || keys == nullptr) return 0;
    return std::fprintf(stream, "%d|%d|%d|%d|%d|%d|%d\n", keys[0], keys[1], keys[2], keys[3], keys[4],
                        keys[5], keys[6]) < 0
               ? 0
               : 1;
}

int Write_KXP_Key_Record(FILE *stream, const KxpKeyRecord *record) {
    if (stream == nullptr || record == nullptr) return 0;
    return Write_KXP_Key_Marker(stream) && Write_KXP_Keys(stream, record->keys) &&
                   Write_KveParam_Values(stream, &record->values)
               ? 1
               : 0;
}

int Find_KXP_Key_Line(FILE *stream, int from_start) { return Find_Keyword_Line(stream, "<KXP", from_start); }

int Read_KXP_Keys(FILE *stream, int keys[KXP_KEY_COUNT]) {
    if (keys == nullptr) return 0;
    for (int i = 0; i < KXP_KEY_COUNT; ++i) keys[i] = -1;
    if (stream == nullptr) return 0;
    for (int i = 0; i < KXP_KEY_COUNT; ++i) {
        int value = 0;
        char next = '\0';
        const int r = std::fscanf(stream, "%d%c", &value, &next);
        if (r < 1) return 0;
        keys[i] = value;
        if (r == 1 || next == '\n') return 1;   // the line (or the file) ends after this key
        if (next == '\r') {
            const int c = std::fgetc(stream);
            if (c == '\n' || c == EOF) return 1;
            std::ungetc(c, stream);
            return 0;
        }
        if (next != '|') return 0;
        if (i == KXP_KEY_COUNT - 1) {
            Skip_Line(stream);   // further keys of a newer writer are passed over
            return 1;
        }
    }
    return 1;
}

int Read_KXP_Key_Record(FILE *stream, const int pattern[KXP_KEY_COUNT], KxpKeyRecord *record) {
    if (stream == nullptr || record == nullptr) return 0;
    int keys[KXP_KEY_COUNT];
    for (;;) {
        if (!Find_Keyword_Line(stream, "<KXP", 0)) return 0;
        if (!Read_KXP_Keys(stream, keys)) return 0;
        if (KXP_Keys_Match(keys, pattern)) break;
    }
    std::memcpy(record->keys, keys, sizeof keys);
    return Read_KveParam_Values(stream, 0, 0, 0, &record->values, 1);
}

int Get_KXP_Record_Int(const KxpKeyRecord *record, int index) {
    return record != nullptr ? Get_KveParam_Int(&record->values, index) : 0;
}

double Get_KXP_Record_Double(const KxpKeyRecord *record, int index) {
    return record != nullptr ? Get_KveParam_Double(&record->values, index) : 0;
}

const char *Get_KXP_Record_String(const KxpKeyRecord *record, int index) {
    return record != nullptr ? Get_KveParam_String(&record->values, index) : empty_text;
}

const KxpValueNames *KXP_Value_Names(int kind) {
    switch (kind) {
        case 0:
        case 2:
            return &kLocalNames;
        case 1:
        case 3:
            return &kGlobalNames;
        default:
            return nullptr;
    }
}

const KxpValueNames *KXP_Record_Value_Names(const KxpKeyRecord *record) {
    return record != nullptr ? KXP_Value_Names(kind_of(record)) : nullptr;
}

int Find_KXP_Value_Index(const KxpValueNames *table, int key) {
    if (table == nullptr || table->entries == nullptr) return -1;
    for (int i = 0; i < table->count; ++i)
        if (table->entries[i].key == key) return i;
    return -1;
}

const KxpValueName *Find_KXP_Value_Name(const KxpValueNames *table, int key) {
    const int i = Find_KXP_Value_Index(table, key);
    return i >= 0 ? &table->entries[i] : nullptr;
}

int Get_KXP_Record_Doubles(const KxpKeyRecord *record, const int keys[], int n, double out[]) {
    if (out == nullptr) return 0;
    for (int i = 0; i < n; ++i) out[i] = 0;
    if (record == nullptr) return 0;
    const KxpValueNames *table = record->names != nullptr ? record->names : KXP_Record_Value_Names(record);
    if (keys != nullptr && table == nullptr) return 0;
    for (int i = 0; i < n; ++i) {
        if (keys == nullptr) {
            out[i] = Get_KveParam_Double(&record->values, i);
        } else {
            const int at = Find_KXP_Value_Index(table, keys[i]);
            out[i] = at >= 0 ? Get_KveParam_Double(&record->values, at) : 0;
        }
    }
    return 1;
}

double Get_KXP_Record_Kmod(const KxpKeyRecord *record) {
    if (record == nullptr || (kind_of(record) != 2 && kind_of(record) != 3)) return 0;
    return Get_KveParam_Double(&record->values, 12);
}

int Get_KXP_Record_First_Int(const KxpKeyRecord *record) {
    if (record == nullptr || (kind_of(record) != 2 && kind_of(record) != 3)) return 0;
    return Get_KveParam_Int(&record->values, 0);
}
