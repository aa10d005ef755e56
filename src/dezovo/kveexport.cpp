// Export objects and the KXP text format: objects with header, values, comment and typed payload,
// the export header object, block ends, sections, searches and the frames of placed objects.
#include "dezovo/kveexport.h"

#include <cmath>
#include <cstring>
#include <new>

#include "itools/textfile.h"
#include "itools/tracked_alloc.h"
#include "zqhost/platform.h"

namespace {

const char *const kSource = "dezovo/kveexport";
const char *const kTag = "null";

// An angle below this (radians) counts as no turn of a placed object's frame.
constexpr double kNoTurn = 1e-10;

KxpObjectType kind1_type = {1, New_KXP_Payload, Free_KXP_Payload, Read_KXP_Payload, Write_KXP_Payload};

// The block-end object, made once and kept for the run; only its number changes.
KxpObject *block_end = nullptr;

char empty_text[1] = "";

const char *const kSectionNames[] = {"#KXP_??????", "#KXP_HEADER", "#KXP_EINWNCHW", "#KXP_OBJECTS",
                                     "#KXP_PARAM"};

template <class T>
T *new_record() {
    void *block = Tracked_Calloc(kSource, __LINE__, kTag, 1, sizeof(T));
    return block != nullptr ? new (block) T{} : nullptr;
}

// The kind-1 payload of an object, or null when it has none (or one of a type we do not know).
KxpPayload *payload_of(const KxpObject *object) {
    if (object == nullptr || object->payload == nullptr || object->type != &kind1_type) return nullptr;
    return static_cast<KxpPayload *>(object->payload);
}

}  // namespace

// ---- Kind 1 payload ----------------------------------------------------------------------------

void *New_KXP_Payload(KxpObject *) { return new_record<KxpPayload>(); }

void Free_KXP_Payload(void *payload, KxpObjectType *) {
    if (payload == nullptr) return;
    Free_KveParam_Values(&static_cast<KxpPayload *>(payload)->values);
    Tracked_Free(kSource, __LINE__, kTag, payload);
}

void *Read_KXP_Payload(FILE *stream, KxpObject *) {
    if (stream == nullptr) return nullptr;
    int flags = 0;
    if (std::fscanf(stream, " %d", &flags) != 1) return nullptr;
    KxpPayload *payload = new_record<KxpPayload>();
    if (payload == nullptr) return nullptr;
    payload->flags = flags;
    if ((flags & KXP_PAYLOAD_VALUES) && !Read_KveParam_Values(stream, 0, 0, 0, &payload->values, 1)) {
        Free_KXP_Payload(payload, &kind1_type);
        return nullptr;
    }
    return payload;
}

int Write_KXP_Payload(FILE *stream, void *payload, KxpObjectType *) {
    if (stream == nullptr) return 0;
    const KxpPayload *p = static_cast<const KxpPayload *>(payload);
    const int flags = p != nullptr ? p->flags : 0;   // no payload writes as an empty one
    if (std::fprintf(stream, "%d\n", flags) < 0) return 0;
    if (p != nullptr && (flags & KXP_PAYLOAD_VALUES)) return Write_KveParam_Values(stream, &p->values);
    return 1;
}

// ---- Objects -----------------------------------------------------------------------------------

KxpObject *New_KXP_Object(int type, int number, int id, const char *name, int kind, void *payload) {
    KxpObject *object = new_record<KxpObject>();
    if (object == nullptr) return nullptr;
    if (!Set_KveParam_Header(type, number, id, name, &object->header)) {
        Free_KXP_Object(object);
        return nullptr;
    }
    if (kind == 1) {
        object->type = &kind1_type;
        object->payload = payload != nullptr ? payload : kind1_type.new_payload(object);
        if (object->payload == nullptr) {
            Free_KXP_Object(object);
            return nullptr;
        }
    }
    return object;
}

void Free_KXP_Object(KxpObject *object) {
    if (object == nullptr) return;
    if (object->payload != nullptr && object->type != nullptr && object->type->free_payload != nullptr)
        object->type->free_payload(object->payload, object->type);
    Free_KveParam_Header(&object->header);
    Free_KveParam_Values(&object->values);
    Free_Text(object->comment);
    Tracked_Free(kSource, __LINE__, kTag, object);
}

int Set_KXP_Object_Comment(KxpObject *object, const char *text) {
    if (object == nullptr) return 0;
    char *copy = nullptr;
    if (text != nullptr && text[0] != '\0') {
        copy = Dup_String_N(text, static_cast<int>(std::strlen(text)));
        if (copy == nullptr) return 0;
    }
    Free_Text(object->comment);
    object->comment = copy;
    return 1;
}

const char *Get_KXP_Object_Comment(const KxpObject *object) {
    return object != nullptr ? object->comment : nullptr;
}

int Write_KXP_Object(FILE *stream, const KxpObject *object) {
    if (stream == nullptr || object == nullptr) return 0;
    const int kind = object->type != nullptr ? object->type->kind : 0;
    if (std::fputc('\n', stream) == EOF) return 0;
    if (!Write_KveParam_Header(stream, &object->header)) return 0;
    if (std::fprintf(stream, "%d\n", kind | (object->comment != nullptr ? KXP_KIND_COMMENT : 0)) < 0) return 0;
    if (!Write_KveParam_Values(stream, &object->values)) return 0;
    if (object->comment != nullptr) {
        if (!Write_Text_Block(stream, object->comment)) return 0;
        if (std::fputs("#KXP_OBJECT_EOC\n", stream) < 0) return 0;
    }
    if (object->type != nullptr && object->type->write_payload != nullptr &&
        !object->type->write_payload(stream, object->payload, object->type))
        return 0;
    if (kind != 0 && std::fputs("\n#KXP_OBJECT_EOD\n", stream) < 0) return 0;
    return 1;
}

KxpObject *Read_KXP_Object(FILE *stream) {
    if (stream == nullptr) return nullptr;
    KxpObject *object = new_record<KxpObject>();
    if (object == nullptr) return nullptr;
    auto fail = [object]() -> KxpObject * {
        Free_KXP_Object(object);
        return nullptr;
    };
    if (!Read_KveParam_Header(stream, &object->header)) return fail();
    int kind = 0;
    if (std::fscanf(stream, " %d", &kind) != 1) return fail();
    if (!Read_KveParam_Values(stream, 0, 0, 0, &object->values, 1)) return fail();
    if (kind & KXP_KIND_COMMENT) {
        kind &= ~KXP_KIND_COMMENT;
        object->comment = Read_Text_Block(stream);
        if (!Find_Keyword_Line(stream, "#KXP_OBJECT_EOC", 0)) return fail();
    }
    if (kind == 1) {
        object->type = &kind1_type;
        // An unreadable payload leaves the object without one; its end line still has to follow.
        object->payload = kind1_type.read_payload(stream, object);
    }
    // Every kind but 0 closes with its end line; a file that ends before it was cut short.
    if (kind != 0 && !Find_Keyword_Line(stream, "#KXP_OBJECT_EOD", 0)) return fail();
    return object;
}

// ---- Header object, block ends, sections -------------------------------------------------------

KxpObject *New_KXP_Header_Object(void) {
    KxpObject *object = New_KXP_Object(2, 1, 0, "KVEExportObject_Header", 0, nullptr);
    if (object == nullptr) return nullptr;
    const int ints[3] = {1, CurOb_Application_Number(), CurOb_Object_Id()};
    const char *const texts[6] = {CurOb_Filername(),    CurOb_Basicname(),     CurOb_Suffixname(),
                                  CurOb_Programname(), CurOb_Programstring(), CurOb_Versionstring()};
    if (!Put_KveParam_Values(&object->values, ints, nullptr, 3, nullptr, nullptr, nullptr, 0, nullptr,
                             texts, nullptr, 6, nullptr)) {
        Free_KXP_Object(object);
        return nullptr;
    }
    return object;
}

int Write_KXP_Header_Object(FILE *stream, const KxpObject *object) {
    if (stream == nullptr) return 0;
    if (object != nullptr) return Write_KXP_Object(stream, object);
    KxpObject *made = New_KXP_Header_Object();
    if (made == nullptr) return 0;
    const int written = Write_KXP_Object(stream, made);
    Free_KXP_Object(made);
    return written;
}

KxpObject *Read_KXP_Header_Object(FILE *stream) {
    KxpObject *object = Read_KXP_Object(stream);
    if (object == nullptr) return nullptr;
    if (object->header.type != 2 ||
        !Resize_KveParam_Values(&object->values, 3, object->values.n_double, 6)) {
        Free_KXP_Object(object);
        return nullptr;
    }
    return object;
}

int Write_KXP_Block_End(FILE *stream, int block) {
    if (stream == nullptr) return 0;
    if (block_end == nullptr &&
        (block_end = New_KXP_Object(1, block, -1, "End_Of_KVEExportBlock", 0, nullptr)) == nullptr)
        return 0;
    block_end->header.number = block;
    return Write_KXP_Object(stream, block_end);
}

const char *KXP_Section_Name(int index) {
    if (index < KXP_SECTION_HEADER || index > KXP_SECTION_PARAM) return kSectionNames[0];
    return kSectionNames[index];
}

int Write_KXP_Section(FILE *stream, int index) {
    if (stream == nullptr) return 0;
    return std::fprintf(stream, "\n%s\n", KXP_Section_Name(index)) < 0 ? 0 : 1;
}

int Find_KXP_Section(FILE *stream, int index, int from_start) {
    return Find_Keyword_Line(stream, KXP_Section_Name(index), from_start);
}

// ---- Searches ----------------------------------------------------------------------------------

KxpObject *Find_KXP_Object(int type, int id, const KxpExport *collection) {
    if (collection == nullptr) return nullptr;
    const int n = Ptrarr_Count(&collection->objects);
    for (int i = 0; i < n; ++i) {
        KxpObject *object = static_cast<KxpObject *>(Ptrarr_Get(&collection->objects, i));
        if (object != nullptr && object->header.id == id && object->header.type == type) return object;
    }
    return nullptr;
}

KxpObject *Find_KVEExportParam_Obj(KxpObjectKey key, const KxpExport *collection) {
    KxpObject *object = Find_KXP_Object(key.type, key.id, collection);
    if (object == nullptr)
        std::printf("Find_KVEExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n", key.type, key.id);
    return object;
}

// ---- Placed objects ----------------------------------------------------------------------------

int Get_KXP_Coordinate_System(const KxpObject *object, double frame[12], int mode, int transpose) {
    if (frame == nullptr) return 0;
    static const double kUnitFrame[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(frame, kUnitFrame, sizeof kUnitFrame);
    if (object == nullptr) return 0;
    const KveParamValues *v = &object->values;
    if (object->header.type == 3) {
        for (int i = 0; i < 3; ++i) frame[i] = Get_KveParam_Double(v, 1 + i);
        const double a = Get_KveParam_Double(v, 13);
        const bool turned = std::fabs(a) > kNoTurn;
        if (mode == 2) {
            // Only the turn about the member axis is stored: axes 2 and 3 lie in the y-z plane.
            if (turned) {
                frame[6] = 0, frame[7] = std::cos(a), frame[8] = std::sin(a);
                frame[9] = 0, frame[10] = -std::sin(a), frame[11] = std::cos(a);
            }
        } else {
            for (int i = 0; i < 9; ++i) frame[3 + i] = Get_KveParam_Double(v, 4 + i);
            if (mode == 1 && turned) {
                const double c = std::cos(a), s = std::sin(a);
                for (int axis = 0; axis < 3; ++axis) {
                    double *e = frame + 3 + 3 * axis;
                    const double y = e[1], z = e[2];
                    e[1] = y * c - z * s;
                    e[2] = y * s + z * c;
                }
            }
        }
    } else if (object->header.type == 4) {
        for (int i = 0; i < 12; ++i) frame[i] = Get_KveParam_Double(v, i);
    }
    if (transpose == 1) {
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                const double t = frame[3 + 3 * i + j];
                frame[3 + 3 * i + j] = frame[3 + 3 * j + i];
                frame[3 + 3 * j + i] = t;
            }
    }
    return 1;
}

int Get_KXP_Object_Record(const KxpObject *object, KxpObjectRecord *record) {
    if (record != nullptr) *record = KxpObjectRecord{};
    if (object == nullptr || object->payload == nullptr) return 0;
    const KxpPayload *p = payload_of(object);
    if (record != nullptr && p != nullptr && object->header.type == 3 && (p->flags & KXP_PAYLOAD_VALUES)) {
        for (int i = 0; i < 5; ++i) record->ints[i] = Get_KveParam_Int(&p->values, i);
        for (int i = 0; i < 8; ++i) record->doubles[i] = Get_KveParam_Double(&p->values, i);
        record->text = Get_KveParam_String(&p->values, 0);
    }
    return 1;
}

int Set_KXP_Object_Record(KxpObject *object, const KxpObjectRecord *record) {
    KxpPayload *p = payload_of(object);
    if (p == nullptr || object->header.type != 3) return 0;
    if (record != nullptr) {
        p->flags |= KXP_PAYLOAD_VALUES;
        const char *const texts[1] = {record->text};
        return Put_KveParam_Values(&p->values, record->ints, nullptr, 5, nullptr, record->doubles, nullptr, 8,
                                   nullptr, texts, nullptr, 1, nullptr);
    }
    p->flags &= ~KXP_PAYLOAD_VALUES;
    return Put_KveParam_Values(&p->values, nullptr, nullptr, 5, nullptr, nullptr, nullptr, 8, nullptr, nullptr,
                               nullptr, 1, nullptr);
}

int Get_KXP_Object_Int(const KxpObject *object, int type, int index) {
    const KxpPayload *p = payload_of(object);
    return p != nullptr && object->header.type == type ? Get_KveParam_Int(&p->values, index) : 0;
}

double Get_KXP_Object_Double(const KxpObject *object, int type, int index) {
    const KxpPayload *p = payload_of(object);
    return p != nullptr && object->header.type == type ? Get_KveParam_Double(&p->values, index) : 0;
}

const char *Get_KXP_Object_String(const KxpObject *object, int type, int index) {
    const KxpPayload *p = payload_of(object);
    return p != nullptr && object->header.type == type ? Get_KveParam_String(&p->values, index) : empty_text;
}

int Get_KXP_Third_Int(const KxpObject *object) {
    if (object == nullptr || (object->header.type != 3 && object->header.type != 4)) return 0;
    return Get_KveParam_Int(&object->values, 2);
}
