// The position's input values, one row each: where a value lives in the model, its kind, the
// range a stored value must keep and the bound the model check holds it to, its value in a new
// position, the format version of the input file that brought it and what older files give, and
// how the sheet shows it (symbol, unit, number format).
//
// The rows stand in the order of the input file. The file's writer and reader, the model check's
// bounds, the defaults of a new position and the sheet's number fields all loop over these rows, so
// a value is written, read, bounded and defaulted from one place, and a token can never be read
// at another place than it was written. Adding an input value is one row here and one member of
// the model (model.h), besides the code that uses it.
#pragma once

#include <cstdio>

struct OpeningModel;
struct BoundReport;

enum PositionFieldKind {
    FIELD_INT,
    FIELD_REAL,
    // A real the first formats carried and nothing reads: skipped by the reader up to its last
    // version, and written as 0 only for those versions.
    FIELD_RETIRED_REAL,
    // A record with a writer and a reader of its own: the safety factors, a face's bar layers,
    // the print options.
    FIELD_BLOCK,
    // The rows between these two stand in the file twice, for k = 0 (the bottom faces and the left
    // side of the opening) and then for k = 1 (the top faces and the right side).
    FIELD_FACES_BEGIN,
    FIELD_FACES_END,
};

// What bounds a value beyond its type.
enum PositionFieldBound {
    BOUND_NONE,
    BOUND_INDEX,   // an index of a list: the reader refuses a file with one outside lo..hi
    BOUND_COUNT,   // a count: the reader refuses one outside lo..hi, the model check names it
    BOUND_LENGTH,  // a length, width, spacing or cover: the model check names one beyond
                   // ±MODEL_LENGTH_MAX_CM
};

struct PositionField {
    PositionFieldKind kind;
    // The value for k (0 or 1 within the two faces' rows, else 0).
    int *(*int_at)(OpeningModel &model, int k);
    double *(*real_at)(OpeningModel &model, int k);
    // Records: write answers 0 when written; read answers 0 when read; init sets a new position's
    // values.
    int (*write)(FILE *stream, OpeningModel &model, int k);
    int (*read)(FILE *stream, OpeningModel &model, int k);
    void (*init)(OpeningModel &model);
    // A record's own bounds for the model check (the bars and spacings of a face's layers).
    void (*check)(OpeningModel &model, int k, BoundReport &report);
    PositionFieldBound bound;
    int lo, hi;
    // A real's range: the reader refuses a file with a value outside (or one that is not finite).
    double min, max;
    // A count beyond the range is written as its nearest bound: the arrays it counts hold no more,
    // and the reader would refuse the whole file.
    bool clamp_on_write;
    // The first format version that carries the value (0: every one), and the value a file of an
    // older version gives; the last version that carries a retired value.
    int since;
    double before;
    int until;
    // The value of a new position for k = 0 and k = 1.
    double initial[2];
    // The line of the file ends after the value.
    bool line_end;
    // How notes and the model check name the value, for k = 0 and k = 1; where the second is
    // missing, the symbol with its index ("h_o").
    const char *name[2];
    // On the sheet: the symbol and its index, the unit and the number format.
    const char *symbol, *index, *unit, *format;
};

// The rows in the order of the file (after its version, before the load combinations).
const PositionField *Position_Fields(int *count);

// The row of the value named name for k = 0 ("h", "l_A", "c_vo"); null when no row has it.
const PositionField *Position_Field(const char *name);
// The name of a row for k ("h_o", "Aufhängeabstand links").
void Position_Field_Name(const PositionField &field, int k, char *buffer, int size);

// Writes the rows of format version version as that version's reader takes them: a value the
// version does not carry yet is left out (with its line end when it stood on a line of its own), a
// retired value it still carries is written as 0. A stored file read and written back at its own
// version gives its bytes again. 0 when written, 1 when a write failed.
int Write_Position_Fields(FILE *stream, OpeningModel &model, int version);
// Reads every row of a file of format version version into a cleared model: a value of an older
// version's file takes its default. 0 when read; 1 at a token that cannot be read, an index, count
// or real outside its range, or a record that cannot be read.
int Read_Position_Fields(FILE *stream, OpeningModel &model, int version);
// A new position's value of every row.
void Init_Position_Fields(OpeningModel &model);

// The model check's bounds: calls bad(name, text) for every count and length beyond its bound,
// with the line that names it; answers the number of values beyond.
int Check_Position_Field_Bounds(OpeningModel &model, void (*bad)(void *context, const char *line),
                                void *context);
