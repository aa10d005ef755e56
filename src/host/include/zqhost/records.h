// Records and codes shared between the program and the host layer.
// Stored records and menu, chooser and picture records hold pointers in 32-bit words; here every
// such word is a KveWord (intptr_t) so that a pointer fits, while the word positions the callers
// index stay the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// One word of a host record that may hold a number or a pointer.
using KveWord = intptr_t;

// The program's stdio functions, handed to the host once at start-up (KVESetStdioFctPtr). The host
// writes into the program's open print-list stream only through fprintf_fn (slot 7), so both sides
// format with one runtime. Slots 6, 7, 17 and 18 are the program's own variadic formatters.
struct KveStdioTable {
    int count;  // 18
    FILE *(*fopen_fn)(const char *, const char *);
    int (*fclose_fn)(FILE *);
    size_t (*fread_fn)(void *, size_t, size_t, FILE *);
    size_t (*fwrite_fn)(const void *, size_t, size_t, FILE *);
    int (*ferror_fn)(FILE *);
    int (*fscanf_fn)(FILE *, const char *, ...);
    int (*fprintf_fn)(FILE *, const char *, ...);
    int (*fseek_fn)(FILE *, long, int);
    long (*ftell_fn)(FILE *);
    int (*fsetpos_fn)(FILE *, const fpos_t *);
    int (*fgetpos_fn)(FILE *, fpos_t *);
    char *(*fgets_fn)(char *, int, FILE *);
    int (*fgetc_fn)(FILE *);
    int (*fputs_fn)(const char *, FILE *);
    int (*fputc_fn)(int, FILE *);
    int (*ungetc_fn)(int, FILE *);
    int (*sscanf_fn)(const char *, const char *, ...);
    int (*sprintf_fn)(char *, const char *, ...);
};

// Directory search record of DOSFindFirstFile/DOSFindFirstDirectory/DOSFindNext/DOSFindClose.
// The callers read only the first field, the found name; state belongs to the layer.
struct DosFindRec {
    char name[261];
    int is_directory;
    KveWord state;
};

// A picture of the layer's own (button faces): one 1-bit plane of width x height per colour,
// rows padded to whole bytes, most significant bit leftmost; later planes paint over earlier ones.
struct HostImage {
    int width, height, ncolours;
    const uint8_t *planes;
    int colour[8];
};

// A device-independent bitmap held in memory (the pxDraw*DIB calls take a file name or one of these).
struct HostDib {
    int width, height, bytes_per_row, bits_per_pixel;
    const uint8_t *bits;       // rows top to bottom
    const uint32_t *palette;   // 0x00RRGGBB entries for 1, 4 and 8 bits per pixel
};

// Callback through which the layer asks the program to draw a scrollable area:
// (area handle, scroll origin ox/oy, view rectangle on screen, the caller's data).
using PS_Area_Callback = void (*)(int handle, int ox, int oy, int x1, int y1, int x2, int y2,
                                  void *data);

// Word positions of the host records the program fills (all KveWord arrays).
enum KveMenuWords {
    // header KveWord[6]: count, width in characters, three stored words, pointer to the entries
    KVE_MENU_COUNT = 0, KVE_MENU_WIDTH = 1, KVE_MENU_ENTRIES = 5,
    // entry KveWord[6]: text, active, sub-menu header or 0, short-cut text, 0, handler or 0
    KVE_ENTRY_TEXT = 0, KVE_ENTRY_ACTIVE = 1, KVE_ENTRY_SUBMENU = 2, KVE_ENTRY_SHORTCUT = 3,
    KVE_ENTRY_HANDLER = 5,
    KVE_MENU_WORDS = 6
};

// File-chooser record KveWord[16]: word 0 the mode (set before each call), word 6 a pointer to a
// 261-byte path buffer that the layer owns for the record's lifetime.
enum KveChooserWords { KVE_CHOOSER_MODE = 0, KVE_CHOOSER_PATH = 6, KVE_CHOOSER_WORDS = 16 };

// Event record int[8]: kind bit, x, y, buttons, key, wheel steps, timeout ms (input), 0.
enum KveMessageWords {
    KVE_MSG_KIND = 0, KVE_MSG_X = 1, KVE_MSG_Y = 2, KVE_MSG_BUTTONS = 3, KVE_MSG_KEY = 4,
    KVE_MSG_WHEEL = 5, KVE_MSG_TIMEOUT = 6, KVE_MSG_WORDS = 8
};

// Event masks of GetKVEMessage (also the kind bit of a delivered event).
enum KveEventMask : int {
    KVE_EV_RELEASE = 0x1,
    KVE_EV_MOTION = 0x2,
    KVE_EV_RIGHT = 0x8,
    KVE_EV_LEFT = 0x20,
    KVE_EV_WHEEL = 0x4000,
    KVE_EV_KEY = 0x10000,
    KVE_EV_SHEET = 0x80000,
    KVE_EV_TIMEOUT = 0x40000000
};

// Key codes: characters are code page 850 bytes; other keys 256 + PC scan code.
enum KveKey : int {
    KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESC = 27,
    KEY_CTRL_A = 1, KEY_CTRL_C = 3, KEY_CTRL_V = 22, KEY_CTRL_X = 24,
    KEY_F1 = 315, KEY_F10 = 324, KEY_F11 = 389, KEY_F12 = 390,
    KEY_HOME = 327, KEY_UP = 328, KEY_PGUP = 329, KEY_LEFT = 331, KEY_RIGHT = 333,
    KEY_END = 335, KEY_DOWN = 336, KEY_PGDN = 337, KEY_INS = 338, KEY_DEL = 339,
    KEY_SHIFT_TAB = 271, KEY_CTRL_END = 373, KEY_CTRL_HOME = 375,
    // Shift with Left, Right, Home or End: the key's code with this bit (selection in a field).
    KEY_SHIFT_BIT = 0x1000,
    KEY_SHIFT_LEFT = KEY_SHIFT_BIT | KEY_LEFT, KEY_SHIFT_RIGHT = KEY_SHIFT_BIT | KEY_RIGHT,
    KEY_SHIFT_HOME = KEY_SHIFT_BIT | KEY_HOME, KEY_SHIFT_END = KEY_SHIFT_BIT | KEY_END
};

// Font codes of Pop_RFont/Set_RFont/pxSFnt.
enum RFontCode : int {
    RFONT_MONO = 0,          // Sans Mono 11: cells of 7 px
    RFONT_SANS = 4096,       // Sans 11: the sheets' normal text
    RFONT_LARGE = 4097,      // Sans 13
    RFONT_SMALL = 4098,      // Sans 9
    RFONT_EDITOR = 4099,     // Sans 11
    RFONT_HEADING = 4100,    // Sans Bold 12
    RFONT_TOOLTIP = 0x1006,  // Sans 10
    RFONT_BOLD = 0x10000     // added to a code: the bold face of the same size
};
