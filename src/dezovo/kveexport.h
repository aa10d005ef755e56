// Export objects of the export library and the sectioned KXP text format in which the programs of
// the family exchange components with the desktop environment and with each other.
//
// A KXP file holds sections ("#KXP_HEADER", "#KXP_EINWNCHW", "#KXP_OBJECTS", "#KXP_PARAM"); each
// holds export objects, and a block of objects ends with a block-end object (type 1, ID -1). One
// object in text form:
//   ""                         an empty line
//   header line [+ text block + "#EOC"]
//   "%d"                       kind word: the type's kind (0 without type), + 0x10000000 with comment
//   value block
//   [text block + "#KXP_OBJECT_EOC"]           the object comment
//   payload as its type writes it              kind 1: "%d" flags, with bit 1 a value block
//   ["" + "#KXP_OBJECT_EOD"]                   for every kind but 0
// Readers give null for a file that ends before an object is complete, closing lines included.
#pragma once

#include <cstdio>

#include "dezovo/kveparam.h"
#include "dezovo/ptrarr.h"

struct KxpObjectType;

struct KxpObject {
    KveParam header;                 // type, number, ID, name and the header text
    KveParamValues values;
    KxpObjectType *type = nullptr;   // payload operations, or null
    void *payload = nullptr;         // owned through the type, or null
    char *comment = nullptr;         // object comment (plain heap), or null
};

// Payload operations of a kind of export object. Kind 1 is the only kind.
struct KxpObjectType {
    int kind;
    void *(*new_payload)(KxpObject *object);
    void (*free_payload)(void *payload, KxpObjectType *type);
    void *(*read_payload)(FILE *stream, KxpObject *object);
    int (*write_payload)(FILE *stream, void *payload, KxpObjectType *type);
};

// Payload of kind 1. flags bit 1: the values are present.
struct KxpPayload {
    int flags = 0;
    KveParamValues values;
};
enum { KXP_PAYLOAD_VALUES = 1 };

// View of the payload of a type-3 object: five ints, eight doubles and a text.
struct KxpObjectRecord {
    int ints[5];
    double doubles[8];
    const char *text;   // Get: points into the payload; Set: copied
};

// A collection of export objects read from or written to a KXP file.
struct KxpExport {
    PtrArr objects;   // items are KxpObject*
};

struct KxpObjectKey {
    int id;
    int type;
};

enum {
    KXP_SECTION_HEADER = 1,
    KXP_SECTION_EINWNCHW = 2,
    KXP_SECTION_OBJECTS = 3,
    KXP_SECTION_PARAM = 4,
    KXP_KIND_COMMENT = 0x10000000   // kind-word bit: an object comment follows the values
};

// Kind 1: the payload operations.
void *New_KXP_Payload(KxpObject *object);
void Free_KXP_Payload(void *payload, KxpObjectType *type);
void *Read_KXP_Payload(FILE *stream, KxpObject *object);       // null when it cannot be read
int Write_KXP_Payload(FILE *stream, void *payload, KxpObjectType *type);   // a null payload: flags 0

// New object with the header (type, number, id, a copy of name). kind 1 takes the static kind-1
// type and the given payload, or a new one when none is given; other kinds have no type (a payload
// given with them stays the caller's). Null when memory is short.
KxpObject *New_KXP_Object(int type, int number, int id, const char *name, int kind, void *payload);
void Free_KXP_Object(KxpObject *object);
// Replaces the object comment by a copy of text (null or empty: none). 1, 0 on failure.
int Set_KXP_Object_Comment(KxpObject *object, const char *text);
const char *Get_KXP_Object_Comment(const KxpObject *object);
int Write_KXP_Object(FILE *stream, const KxpObject *object);   // 1 written, 0 failed
KxpObject *Read_KXP_Object(FILE *stream);                      // new object, or null

// Header object of an export: type 2, number 1, ID 0, "KVEExportObject_Header"; ints 1, the
// application number and the object ID; texts filer, basic, suffix and program names, program
// string and version of the host's current object.
KxpObject *New_KXP_Header_Object(void);
int Write_KXP_Header_Object(FILE *stream, const KxpObject *object);   // null: a new one, freed after
KxpObject *Read_KXP_Header_Object(FILE *stream);   // type 2, sized to 3 ints and 6 texts; else null
// Writes the block-end object of block number block (one object kept for the run). 1/0.
int Write_KXP_Block_End(FILE *stream, int block);
int Write_KXP_Section(FILE *stream, int index);                   // "\n%s\n"; 1/0
int Find_KXP_Section(FILE *stream, int index, int from_start);    // 1 when the line was found
const char *KXP_Section_Name(int index);                          // "#KXP_??????" for others

// First object of the collection with the key's ID and type; otherwise null, and the search note
// on standard output.
KxpObject *Find_KVEExportParam_Obj(KxpObjectKey key, const KxpExport *collection);
KxpObject *Find_KXP_Object(int type, int id, const KxpExport *collection);   // without the note

// Local frame of a placed object: origin (3), axes 1 to 3 (3 each), from the object's doubles.
// Type 3: origin = doubles 1..3, axes = doubles 4..12 (mode 1: turned about x by the angle double
// 13 in radians; mode 2: only the angle, axes 2 and 3 in the y-z plane). Type 4: doubles 0..11.
// transpose 1 turns the axis rows into columns. 1, 0 for a null object (frame = the unit frame).
int Get_KXP_Coordinate_System(const KxpObject *object, double frame[12], int mode, int transpose);
// Record view of a type-3 payload; 1 when the object has a payload (the record stays clear unless
// it is type 3 with values present), 0 otherwise.
int Get_KXP_Object_Record(const KxpObject *object, KxpObjectRecord *record);
// Puts the record into a type-3 object's payload (null: zeros and no text, values flag cleared).
// 0 for other objects or on failure.
int Set_KXP_Object_Record(KxpObject *object, const KxpObjectRecord *record);
// Payload value at index when the object has a payload and the given type; else 0 / 0 / "".
int Get_KXP_Object_Int(const KxpObject *object, int type, int index);
double Get_KXP_Object_Double(const KxpObject *object, int type, int index);
const char *Get_KXP_Object_String(const KxpObject *object, int type, int index);
// Int 2 of the values of an object of type 3 or 4, else 0.
int Get_KXP_Third_Int(const KxpObject *object);
