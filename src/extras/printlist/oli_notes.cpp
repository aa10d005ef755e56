// Note channels of the print list: lines collected per channel and written later as a block, as
// remarks, as rows of tab cells, or framed. The frame takes a positioning slot of the text writer
// and the remark form uses its remark switch: the channels keep no state of their own for either.
#include "extras/printlist/oli_notes.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "itools/oli_table_block.h"
#include "printlist/grafik.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "zqhost/oli.h"

namespace {

constexpr int kBlankTest = 99;   // a line is blank when its first 99 characters are blanks

struct OliNoteChannel {
    int open = 0;
    int kind = 1;          // 1 plain lines, 2 rows of two cells, 3 rows of three cells
    int text_lines = 0;
    int blank_lines = 0;
    int width = 0;         // widest line in characters
    char lines[OLI_NOTE_LINES][OLI_NOTE_LINE_SIZE] = {};
};

struct NoteState {
    OliNoteChannel channels[OLI_NOTE_CHANNELS];
    double first_tab = 0.0, second_tab = 50.0, third_tab = -1.0;   // shared by all channels
};
NoteState N;

OliNoteChannel *channel_of(int channel) {
    return channel >= 0 && channel < OLI_NOTE_CHANNELS ? &N.channels[channel] : nullptr;
}

bool is_blank(const char *text) {
    const size_t n = std::min(std::strlen(text), size_t(kBlankTest));
    for (size_t i = 0; i < n; ++i)
        if (text[i] != ' ') return false;
    return true;
}

void open_as(int channel, int kind) {
    OliNoteChannel *c = channel_of(channel);
    if (!c) return;
    c->open = 1;
    c->kind = kind;
    c->text_lines = 0;
    c->blank_lines = 0;
    c->width = 0;
}

// Rows of two or three cells through the text writer's tab line, in the body-text style.
void print_cells(OliNoteChannel &c, FILE *file) {
    const int n = c.text_lines + c.blank_lines;
    const int saved_style = Oli_Cell_Style();
    Oli_Set_Cell_Style(OliTextStyle);
    if (c.kind == 2) Oli_Begin_Tab_Cells2(N.first_tab, N.second_tab);
    else Oli_Begin_Tab_Cells3(N.first_tab, N.second_tab, N.third_tab);
    for (int i = 0; i < n; ++i) {
        if (is_blank(c.lines[i])) Oli_Add_Vertical_Space(0.19);
        else Oli_Tab_Cell(file, "%s", c.lines[i]);
    }
    Oli_End_Tab_Cells(file);
    Oli_Set_Cell_Style(saved_style);
    c.kind = 1;
}

void print_line(int i, const char *line, int style, FILE *file) {
    if (is_blank(line)) {
        Oli_Put(file, " \n");
        return;
    }
    if (line[0] == '+') {
        const char *rest = line + 1;
        if (style == 4) return;
        if (is_blank(rest)) {
            Oli_Put(file, " \n");
            return;
        }
        switch (style) {
        case 1: Oli_Put_Format(file, "   %s\n", rest); break;
        case 2: Oli_Put_Format(file, "    %s\n", rest); break;
        case 3: Oli_Put_Format(file, "     %s !\n", rest); break;
        default: Oli_Put_Format(file, " %s\n", rest); break;
        }
        return;
    }
    switch (style) {
    case 1: Oli_Put_Format(file, " \xCE/o\xCEr %s\n", line); break;
    case 2: Oli_Put_Format(file, " %2d %s\n", i, line); break;
    case 3: Oli_Put_Format(file, " >>> %s !\n", line); break;
    case 4: Oli_Remark(file, "%s", line); break;
    default: Oli_Put_Format(file, " %s\n", line); break;
    }
}

}  // namespace

void Oli_Note_Open(int channel) { open_as(channel, 1); }

void Oli_Note_Open_2(int channel, double first, double second) {
    if (!channel_of(channel)) return;
    N.first_tab = first;
    N.second_tab = second;
    open_as(channel, 2);
}

void Oli_Note_Open_3(int channel, double first, double second, double third) {
    if (!channel_of(channel)) return;
    N.first_tab = first;
    N.second_tab = second;
    N.third_tab = third;
    open_as(channel, 3);
}

int Oli_Note_Is_Open(int channel) {
    const OliNoteChannel *c = channel_of(channel);
    return c && c->open ? 1 : 0;
}

void Oli_Note_Add(int channel, const char *format, ...) {
    OliNoteChannel *c = channel_of(channel);
    if (!c || !c->open || !format) return;
    const int slot = c->text_lines + c->blank_lines;
    if (slot >= OLI_NOTE_LINES) return;   // lines beyond the hundredth are dropped
    va_list args;
    va_start(args, format);
    std::vsnprintf(c->lines[slot], OLI_NOTE_LINE_SIZE, format, args);
    va_end(args);
    if (is_blank(format)) {
        ++c->blank_lines;
        return;
    }
    ++c->text_lines;
    const int length = MT_String_Length(c->lines[slot]);
    if (c->kind == 1) c->width = std::max(c->width, length);
    else if (c->kind == 2 && c->text_lines % 2 == 0)
        c->width = std::max(c->width, int(length + N.second_tab));
    else if (c->kind == 3 && c->text_lines % 3 == 0)
        c->width = std::max(c->width, int(length + N.third_tab));
}

const char *Oli_Note_Line(int channel, int i) {
    const OliNoteChannel *c = channel_of(channel);
    if (!c || !c->open || i < 0 || i >= OLI_NOTE_LINES) return "?????";
    return c->lines[i];
}

int Oli_Note_Line_Count(int channel) {
    const OliNoteChannel *c = channel_of(channel);
    return c ? c->text_lines + c->blank_lines : 0;
}

int Oli_Note_Drop(int channel, int n) {
    OliNoteChannel *c = channel_of(channel);
    if (!c) return 0;
    c->text_lines = std::max(c->text_lines - n, 0);
    return c->text_lines;
}

int Oli_Note_Width(int channel) {
    const OliNoteChannel *c = channel_of(channel);
    return c ? c->width : 0;
}

void Oli_Note_Print(int channel, int style, FILE *file) {
    OliNoteChannel *c = channel_of(channel);
    if (!c || !c->open) return;
    if (file) {
        if (c->kind == 2 || c->kind == 3) {
            print_cells(*c, file);
        } else {
            const int n = c->text_lines + c->blank_lines;
            const bool keywords = style >= 0 && style <= 3;
            if (keywords) {
                Oli_Table_Begin(file, 0, 0, 0, OLI_TABLE_BLANK_FIRST);
                Oli_Table_No_Columns(file, OLI_TABLE_BLANK_FIRST);
            }
            for (int i = 0; i < n; ++i) print_line(i, c->lines[i], style > 4 ? 0 : style, file);
            if (keywords) Oli_Table_End(file);
        }
    }
    c->open = 0;
}

void Oli_Note_Block(FILE *file, int channel, int remark_form, double width) {
    OliNoteChannel *c = channel_of(channel);
    if (!c) return;
    if (!file) {
        c->open = 0;
        return;
    }
    const double share = c->kind == 2 ? 0.5 : c->kind == 3 ? 1.0 / 3.0 : 1.0;
    const double line_cm = remark_form ? 0.286 : 0.38;
    const double h = (c->text_lines * share + 0.8) * line_cm +
                     c->blank_lines * (c->kind == 1 ? 0.38 : 0.19);
    if (width < 0.0) width = c->width * 0.18;

    OLI_reserveSpaceCM(file, float(h + 0.5));
    // The frame is drawn from the block's top; the text returns there and runs inside it. Without
    // a free slot the writer says so in its log, and the text follows below the frame.
    const int slot = Oli_Store_Position(file);
    Grafik_Begin_Scale(file, 0.0, 0.0, width, h, 1.0, 0.0, nullptr);
    Grafik_Rectangle(0.0, 0.0, width, h);
    Oli_Put(file, " -1\n");
    if (slot >= 0) Oli_Restore_Position(file, slot);

    const float left = OliMargins.left, right = OliMargins.right;
    OLI_setYPositionCM(file, 1, 0.19f);
    OLI_setMarginsCM(file, 1, left + 0.3f, right);
    Oli_Note_Print(channel, remark_form ? 4 : 0, file);
    OLI_setMarginsCM(file, 1, left, right);
}

void Oli_Note_Block_Plain(FILE *file, int channel, double width) {
    Oli_Note_Block(file, channel, 0, width);
}

void Oli_Note_Block_Remarks(FILE *file, int channel, double width) {
    const int saved = OliRemarkSwitch;
    OliRemarkSwitch = 1;
    Oli_Note_Block(file, channel, 1, width);
    OliRemarkSwitch = saved;
}

void Oli_Note_Reset_For_Tests(void) {
    for (OliNoteChannel &c : N.channels) {
        c.open = 0;
        c.kind = 1;
        c.text_lines = c.blank_lines = c.width = 0;
        std::memset(c.lines, 0, sizeof c.lines);
    }
    N.first_tab = 0.0;
    N.second_tab = 50.0;
    N.third_tab = -1.0;
}
