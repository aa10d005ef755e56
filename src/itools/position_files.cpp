// Files of the position: the base path stem and its directory, the file id's suffix and the names
// composed by suffix, the position description (number and title), temporary names and the
// temporary-file table.
#include "itools/position_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "itools/position_context.h"
#include "zqhost/platform.h"

namespace {

constexpr unsigned kPathChars = POSITION_PATH_SIZE - 1;   // 260, the Windows path limit
constexpr int kTempNameSize = 1024;   // a temporary file's path as the platform makes it

struct TempFileSlot {
    FILE *stream;
    char name[kTempNameSize];
};

struct PositionState {
    char base[POSITION_PATH_SIZE] = "";        // the position base path
    unsigned base_length = 0;
    char directory[POSITION_PATH_SIZE] = "";   // derived when the base path is set
    char result[POSITION_PATH_SIZE] = "";      // shared by Position_Path, _File_Exists, Remove_
    PositionTitle title = {};
    TempFileSlot temp[TEMP_FILE_SLOTS] = {};
};
PositionState pos;

inline bool is_separator(char c) { return c == '\\' || c == '/'; }

// base + suffix into out (POSITION_PATH_SIZE bytes); false, with the first 260 characters in out,
// when the name is longer than 260 characters.
bool compose(char *out, const char *suffix) {
    return Compose_Position_Path(out, suffix, POSITION_PATH_SIZE) != nullptr;
}

// Copies at most max characters of text up to the first line end ("\n" or "\r\n") into field.
// A control sign (C0 or DEL) of a description written by other means than the environment would
// reach the head of the print list, the window's title and the section drawing as a command to a
// printer or a terminal (a bell, a form feed, an escape sequence), not as a sign: a tab is taken as
// the blank it looks like, every other one is left out, as the new-position tool refuses them.
void copy_line_part(char *field, const char *text, std::size_t max) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < max && text[i] != '\0' && text[i] != '\n' && text[i] != '\r'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t') field[n++] = ' ';
        else if (c >= 0x20 && c != 0x7F) field[n++] = text[i];
    }
    field[n] = '\0';
}

}  // namespace

const char *Set_Position_Base_Path(const char *path) {
    const char *text = path != nullptr ? path : "";
    pos.base_length = static_cast<unsigned>(strnlen(text, kPathChars));
    std::memcpy(pos.base, text, pos.base_length);
    pos.base[pos.base_length] = '\0';

    // The directory: up to the last separator (which goes), else up to and including a drive
    // colon ("C:"), else the current working directory. Both separators count, as everywhere
    // the platform splits paths.
    std::memcpy(pos.directory, pos.base, pos.base_length + 1);
    char *separator = nullptr;
    for (char *p = pos.directory; *p != '\0'; ++p)
        if (is_separator(*p)) separator = p;
    if (separator != nullptr) {
        *separator = '\0';
    } else if (char *colon = std::strrchr(pos.directory, ':'); colon != nullptr) {
        colon[1] = '\0';
    } else if (Plat_Getcwd(pos.directory, POSITION_PATH_SIZE) == nullptr) {
        pos.directory[0] = '\0';
    }
    return pos.base;
}

const char *Get_Position_Base_Path(void) { return pos.base; }

const char *Get_Position_Directory(void) { return pos.directory; }

char *Compose_Position_Path(char *out, const char *suffix, unsigned size) {
    if (out == nullptr || size == 0) return nullptr;
    const char *tail = suffix != nullptr ? suffix : "";
    const std::size_t tail_length = std::strlen(tail);
    const std::size_t total = pos.base_length + tail_length;
    if (total < size) {
        std::memcpy(out, pos.base, pos.base_length);
        std::memcpy(out + pos.base_length, tail, tail_length + 1);
        return out;
    }
    // Too long: the buffer keeps the first size-1 characters of the name.
    const std::size_t keep = size - 1;
    const std::size_t from_base = keep < pos.base_length ? keep : pos.base_length;
    std::memcpy(out, pos.base, from_base);
    std::memcpy(out + from_base, tail, keep - from_base);
    out[keep] = '\0';
    return nullptr;
}

const char *Position_Suffix(void) {
    static char suffix[POSITION_SUFFIX_SIZE];
    std::snprintf(suffix, sizeof suffix, "_%02d", Position_Context()->file_id);
    return suffix;
}

const char *Position_Path(const char *suffix) {
    return compose(pos.result, suffix) ? pos.result : nullptr;
}

FILE *Open_Position_File(const char *suffix, const char *mode) {
    char name[POSITION_PATH_SIZE];
    if (!compose(name, suffix) || mode == nullptr) return nullptr;
    return Plat_Fopen(name, mode);
}

int Position_File_Exists(const char *suffix) {
    if (!compose(pos.result, suffix)) return 0;
    return Plat_Access(pos.result, 0) == 0 ? 1 : 0;
}

int Remove_Position_File(const char *suffix) {
    if (!compose(pos.result, suffix)) return 1;
    return Plat_Remove(pos.result) == 0 ? 0 : 1;
}

int Copy_Position_File(const char *source_suffix, const char *target_suffix, int flag) {
    char source[POSITION_PATH_SIZE], target[POSITION_PATH_SIZE];
    if (!compose(source, source_suffix) || !compose(target, target_suffix)) return 0;
    return KVECopyFile(source, target, flag) != 0 ? 1 : 0;
}

int Remove_Position_Files(const char *pattern_suffix) {
    char pattern[POSITION_PATH_SIZE];
    if (!compose(pattern, pattern_suffix)) return -1;

    // Found names replace the name part of the pattern: the text after its last separator,
    // else after its first colon, else all of it.
    std::size_t name_at = 0;
    for (std::size_t i = 0; pattern[i] != '\0'; ++i)
        if (is_separator(pattern[i])) name_at = i + 1;
    if (name_at == 0) {
        if (const char *colon = std::strchr(pattern, ':'); colon != nullptr)
            name_at = static_cast<std::size_t>(colon - pattern) + 1;
    }

    int count = 0;
    DosFindRec found{};
    if (DOSFindFirstFile(pattern, &found) == 0) {
        do {
            char name[POSITION_PATH_SIZE * 2];
            char full[POSITION_PATH_SIZE];
            std::memcpy(name, pattern, name_at);
            const std::size_t n = strnlen(found.name, sizeof found.name - 1);
            if (name_at + n < sizeof name) {
                std::memcpy(name + name_at, found.name, n);
                name[name_at + n] = '\0';
                if (Plat_Full_Path(full, name, POSITION_PATH_SIZE) != nullptr) {
                    Plat_Remove(full);   // a failed removal still counts as a match
                    ++count;
                }
            }
        } while (DOSFindNext(&found) == 0);
    }
    DOSFindClose(&found);
    return count;
}

int Rename_Position_File(const char *old_suffix, const char *new_suffix) {
    char from[POSITION_PATH_SIZE], to[POSITION_PATH_SIZE];
    if (!compose(from, old_suffix) || !compose(to, new_suffix)) return 0;
    return Plat_Rename(from, to) == 0 ? 1 : 0;
}

int Read_Position_Description(const char *component_id) {
    // Only the first four characters of the identifier precede the suffix: the environment
    // keeps the description beside the program, not beside the base path.
    char name[4 + POSITION_SUFFIX_SIZE];
    const char *id = component_id != nullptr ? component_id : "";
    const std::size_t n = strnlen(id, 4);
    std::memcpy(name, id, n);
    const char *suffix = Position_File_Names()->description_suffix;
    const std::size_t m = strnlen(suffix, POSITION_SUFFIX_SIZE - 1);
    std::memcpy(name + n, suffix, m);
    name[n + m] = '\0';
    return Read_Position_Text(name);
}

namespace {
int text_error = 0;  // of the last Read_Position_Text
}  // namespace

int Position_Text_Error(void) { return text_error; }

int Read_Position_Text(const char *path) {
    pos.title = {};
    text_error = 0;
    FILE *stream = path != nullptr ? Plat_Fopen(path, "r") : nullptr;
    if (stream == nullptr) {
        if (path != nullptr) text_error = Plat_Open_Error(path, errno);
        return 1;
    }

    // Three pieces, each a line read that stops at a line end; a line longer than its piece
    // continues into the next piece.
    char piece1[101], piece2[11], piece3[101];
    const bool has1 = std::fgets(piece1, sizeof piece1, stream) != nullptr;
    const bool has2 = has1 && std::fgets(piece2, sizeof piece2, stream) != nullptr;
    const bool has3 = has2 && std::fgets(piece3, sizeof piece3, stream) != nullptr;
    std::fclose(stream);

    if (!has1) return 1;
    if (has2) {
        copy_line_part(pos.title.number, piece2, POSITION_NUMBER_SIZE - 1);
        if (!has3) return 1;
        copy_line_part(pos.title.title, piece3, POSITION_TITLE_SIZE - 1);
        return 0;
    }
    // A file of one line: "number:title", or the number alone.
    const char *colon = std::strchr(piece1, ':');
    if (colon == nullptr) {
        copy_line_part(pos.title.number, piece1, POSITION_NUMBER_SIZE - 1);
        return 0;
    }
    const std::size_t before = static_cast<std::size_t>(colon - piece1);
    copy_line_part(pos.title.number, piece1,
                   before < POSITION_NUMBER_SIZE - 1 ? before : POSITION_NUMBER_SIZE - 1);
    copy_line_part(pos.title.title, colon + 1, POSITION_TITLE_SIZE - 1);
    return 0;
}

const PositionTitle *Get_Position_Title(void) { return &pos.title; }

namespace {

// A fresh temporary name into out (size bytes): the platform's unique file in "TEMP" with the
// prefix "KVE" (made and removed again at once), else a unique name with "KVE_", else one in
// the system's temporary directory. False when none could be made or none fits.
bool make_temp_name(char *out, int size) {
    const char *dir = KVEGetEnv("TEMP");
    if (Plat_Temp_File_Name(dir != nullptr ? dir : "", "KVE", out, size) != 0) {
        Plat_Remove(out);
        return true;
    }
    for (const char *fallback_dir : {dir, static_cast<const char *>(P_tmpdir)}) {
        char *name = Plat_Temp_Name(fallback_dir, "KVE_");
        if (name == nullptr) continue;
        const std::size_t n = std::strlen(name);
        const bool fits = n < static_cast<std::size_t>(size);
        if (fits) std::memcpy(out, name, n + 1);
        std::free(name);
        if (fits) return true;
    }
    out[0] = '\0';
    return false;
}

}  // namespace

char *Temp_File_Name(char *out) {
    if (out == nullptr) return nullptr;
    return make_temp_name(out, POSITION_PATH_SIZE) ? out : nullptr;
}

FILE *Open_Temp_File(const char *mode) {
    if (mode == nullptr) return nullptr;
    for (TempFileSlot &slot : pos.temp) {
        if (slot.stream != nullptr) continue;
        if (!make_temp_name(slot.name, kTempNameSize)) return nullptr;
        slot.stream = Plat_Fopen(slot.name, mode);
        return slot.stream;
    }
    return nullptr;
}

int Close_Temp_File(FILE *stream) {
    if (stream == nullptr) return 0;
    for (TempFileSlot &slot : pos.temp) {
        if (slot.stream != stream) continue;
        const int closed = std::fclose(slot.stream);
        slot.stream = nullptr;
        Plat_Remove(slot.name);
        return closed == 0 ? 1 : 0;
    }
    return 0;
}
