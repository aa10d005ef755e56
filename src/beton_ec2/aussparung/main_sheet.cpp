// Main property sheet of the interactive run: the full-screen sheet with its registers, the button
// bar (online calculation, annex set, print options, preview, print, help, end) and the page area,
// and the loop that designs silently while the online calculation is on, builds the current page,
// hands clicks to the load and layer tables and the page's items, and ends with saving or
// discarding the input.
#include "beton_ec2/aussparung/main_sheet.h"

#include <cstdio>
#include <cstring>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/import_log.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/layer_tables.h"
#include "beton_ec2/aussparung/load_table.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/position_design.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "beton_ec2/aussparung/run_files.h"
#include "beton_ec2/aussparung/startup.h"
#include "beton_ec2/print_options.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "screenkit/button_bar.h"
#include "screenkit/edit_dialogs.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Codes of the sheet: the registers, the button bar's escape area and the page area's.
constexpr int kCodeBar = 1;
constexpr int kCodePage = 100;
constexpr int kCodeRegister1 = 10001;

// Results of the bar's buttons.
enum {
    BAR_PRINT_OPTIONS = 1,
    BAR_PREVIEW = 2,
    BAR_PRINT = 3,
    BAR_PLAN = 4,  // no button carries it
    BAR_HELP = 6,
    BAR_END = 7,
    BAR_ANNEX = 8,
    BAR_ONLINE = 9,
};

// Sprite columns of the online button in "Buttons.bmp".
constexpr int kOnlineOnColumn = 345, kOnlineOffColumn = 391;
// A preview asks before printing more than this many combinations one by one.
constexpr int kManyCombinations = 20;

struct SheetState {
    int current = 1;
    int results_valid = 0;
    int hint_shown = 0;
    int area = -1;
    int page_escape = 0;
    // Where each register's page stood, as fractions of its scrollable range: taken while the
    // page has items (a page dropped before a store has none and would read as scrolled to the
    // top). A register not yet shown opens at its top.
    double scroll_fx[4] = {}, scroll_fy[4] = {};
    // The register whose page was built last, and the one whose page noted the view's landmark.
    int page_register = 0, anchor_register = 0;
};
SheetState st;

ButtonBarButton buttons[7];
ButtonBar bar;

// The bar at the right end of the header: seven buttons of 42 x 37 pixels (the first 45), their
// pictures in the rows 51 (normal), 89 (highlighted), 127 (inactive) and 165 (pressed).
void set_up_bar(int online) {
    struct Def {
        int result;
        const char *tooltip;
        int column;
    };
    static const Def defs[7] = {
        {BAR_ONLINE, "Online-Berechnung an/aus", kOnlineOnColumn},
        {BAR_ANNEX, "nationaler Anhang zum EC", 302},
        {BAR_PRINT_OPTIONS, "Druckeinstellung", 259},
        {BAR_PREVIEW, "Vorschau", 216},
        {BAR_PRINT, "drucken", 1},
        {BAR_HELP, "Hilfe", 130},
        {BAR_END, "Ende", 173},
    };
    static const int offsets[7] = {-10, 45, 90, 135, 180, 225, 270};
    for (int i = 0; i < 7; ++i) {
        ButtonBarButton &b = buttons[i];
        b = ButtonBarButton{};
        b.width = i == 0 ? 45 : 42;
        b.height = 37;
        int column = defs[i].column;
        if (i == 0) column = online ? kOnlineOnColumn : kOnlineOffColumn;
        b.normal_x = b.highlighted_x = b.inactive_x = b.pressed_x = column;
        b.normal_y = 51;
        b.highlighted_y = 89;
        b.inactive_y = 127;
        b.pressed_y = 165;
        b.x_offset = offsets[i];
        b.y_offset = 6;
        b.state = 1;
        b.result = defs[i].result;
        b.tooltip = defs[i].tooltip;
        b.sub_bar = nullptr;
    }
    bar.count = 7;
    bar.x1 = NPIXEL_X - 321;
    bar.y1 = 3;
    bar.x2 = NPIXEL_X - 6;
    bar.y2 = 42;
    bar.bitmap = "Buttons.bmp";
    bar.buttons = buttons;
}

void set_online_sprites(int online) {
    const int column = online ? kOnlineOnColumn : kOnlineOffColumn;
    ButtonBarButton &b = buttons[0];
    b.normal_x = b.highlighted_x = b.inactive_x = b.pressed_x = column;
}

// The scroll position of the page on screen (the host's, which the wheel and the sliders move),
// taken while the page still has its items; an emptied area keeps the last one taken. With it the
// landmark of what the engineer looks at: the row where they acted last (the pointer, or the field
// an edit ended in), or the top of the view.
void remember_scroll() {
    int cw = 0, ch = 0;
    SVA_Content_Size(st.area, &cw, &ch);
    if (cw <= 0 && ch <= 0) return;
    Remember_SVA_Scroll(st.area);
    const int r = st.page_register >= 1 && st.page_register <= 3 ? st.page_register : 0;
    Get_SVA_Scroll_Fraction(st.area, &st.scroll_fx[r], &st.scroll_fy[r]);
    Note_SVA_View_Anchor(st.area, M_YPOS);
    st.anchor_register = st.page_register;
}

// The rebuilt page of the same register keeps what the engineer looks at where it is on the
// screen, whatever rows were added or removed above or below it: a view kept as a fraction of the
// page would move every row when the page grows, and the next click would land a row off. A
// page of another register opens where the engineer left it, and at its top when it was not
// shown before: the place of one page means nothing on another (a page scrolled to its end would
// open the next one at its end).
void keep_scroll() {
    if (st.anchor_register == st.current) {
        Keep_SVA_View_Anchor(st.area);  // without a landmark the scroll origin stays as it was
        return;
    }
    Set_SVA_Scroll_Fraction(st.area, st.scroll_fx[st.current], st.scroll_fy[st.current]);
}

// The items of the page go before anything frees the rows they point at (a store commits and
// frees the load and layer tables): the area is emptied first, and nothing draws it until the
// next pass builds the page again.
void drop_page() {
    if (st.area < 0) return;
    remember_scroll();
    Clear_SVA(st.area);
}

// Every action of the sheet on the whole model (design, print list, saving, import, export, the
// check after a change) runs through here: the page's items go, the sheet's edit variables and
// tables are written into the model, the action runs, and the edit variables are read back from
// the model as the action left it.
template <typename Action>
void on_model(OpeningModel *m, Action action) {
    drop_page();
    Store_Edit_Variables(m);
    action();
    Load_Edit_Variables(m);
}

void build_page(OpeningModel *m) {
    int vw = 0, vh = 0;
    SVA_View_Size(st.area, &vw, &vh);
    const int right = vw > 0 ? vw - 2 : NPIXEL_X - 40;
    st.page_register = st.current;
    switch (st.current) {
        case 2: Register_Page_2(m, st.area, 0, 0, right); break;
        case 3: Register_Page_3(m, st.area, 0, 0, right); break;
        default: Register_Page_1(m, st.area, 0, 0, right); break;
    }
}

// The silent design of the online calculation: results, envelope and notes for input errors.
void online_design(OpeningModel *m) {
    on_model(m, [&] { Design_Position(m, 1); });
    st.results_valid = 1;
}

void print_list_path(char *path, int size) {
    if (Compose_Position_Path(path, Position_File_Names()->print_list_suffix, size) == nullptr)
        path[0] = 0;
}

// Preview (show) or print the whole print list.
void preview_or_print(OpeningModel *m, bool print) {
    int go_on = 0;
    on_model(m, [&] {
        go_on = Ask_Many_Combinations(m);
        if (go_on) Write_Print_List();
    });
    if (!go_on) return;
    char path[POSITION_PATH_SIZE];
    print_list_path(path, sizeof path);
    const char *component = Position_Context()->component_id;
    if (print)
        Quick_OLI_Print(component, path);
    else
        Quick_OLI_View(component, path);
}

}  // namespace

// Saving: the input first, then the import log that belongs to it, then the print list of it. A
// full disk must never leave a list of new input beside old input, nor pass for a save: when the
// input cannot be saved nothing else is written and editing goes on (the user is told); when the
// list cannot be written after the input was, the run ends as saved and the user is told that the
// list on disk does not belong to the saved input. The save's mark stays then, as it does when the
// run is killed before its list is written: the next run of the position writes the list of the
// saved input (batch) or says that the list does not belong to it (interactive). A save whose mark
// cannot stand does not begin.
int Main_Sheet_Save(OpeningModel *m) {
    int failed = 0, list_failed = 0;
    Set_Interactive_Run_State(RUN_SAVING);
    // A save cut from here on is known to the next run; without its mark the save does not begin
    // and editing goes on, the edits kept.
    if (Save_Mark_Begin() != 0) {
        Set_Interactive_Run_State(RUN_EDITING);
        Run_Tell_Save_Refused();
        return 0;
    }
    Plat_Pause_Point("save-begun");
    on_model(m, [&] {
        failed = Save_Position_Input(m);
        if (failed) return;
        Save_Mark_Input_Written();  // from here on the mark says what is true
        if (Import_Log_Commit() != 0)
            PrintMessage("Das Protokoll der Schnittgrößenimporte konnte nicht gespeichert werden."_cp);
        list_failed = Write_Print_List();
    });
    if (failed) {
        Save_Mark_Undone();
        Set_Interactive_Run_State(RUN_EDITING);
        return 0;
    }
    // A window lost while the save went on ends the run after it: its line says what was kept.
    Grafik_Window_Lost_Outcome(list_failed == 0 ? "die Eingabe ist gespeichert"
                                                : "die Eingabe ist gespeichert, die Druckliste gehoert nicht dazu");
    if (list_failed == 0) {
        Save_Mark_Done();
    } else {
        Init_Message();
        Set_Message_Title("Druckliste nicht geschrieben");
        Fill_Message("Die Eingabedaten sind gespeichert, die Druckliste");
        Fill_Message("konnte aber nicht geschrieben werden (Datenträger voll?)."_cp);
        Fill_Message("Die vorhandene Druckliste gehört nicht zu den"_cp);
        Fill_Message("gespeicherten Eingabedaten.");
        Draw_Message();
    }
    Set_Interactive_Run_State(RUN_ENDED);
    return 1;
}

namespace {

void close_sheet() {
    Undefine_SVA(st.area);
    st.area = -1;
    Undefine_Prop_Sheet();
}

}  // namespace

int Online_Results_Valid(void) { return st.results_valid; }
int Online_Results_Shown(const OpeningModel *m) {
    return m->online && st.results_valid && !m->input_error ? 1 : 0;
}
void Invalidate_Online_Results(void) { st.results_valid = 0; }
int Current_Register(void) { return st.current; }
int Main_Sheet_Area(void) { return st.area; }

void Reset_Main_Sheet(void) {
    st = SheetState{};
    Reset_Geometry_Corrections();
}

int Draw_Many_Collectives_Hint(int area, int x, int *y, void *data) {
    (void)data;
    const ScreenColors &c = Screen_Colors;
    Add_Text_to_SVA(area, x, *y, "Es sind insges. mehr als 20 Lastkollektive zu berechnen.", 4096, c.brown, 0);
    Add_Text_to_SVA(area, x, *y + 22, "Sollen wirklich alle Lastkollektive ausgedruckt werden ?",
                    4096 | SVA_BOLD, c.brown, 0);
    Add_Text_to_SVA(area, x, *y + 44, "Wenn nicht, brechen Sie hier bitte ab und aktivieren in der",
                    4096, c.brown, 0);
    Add_Text_to_SVA(area, x, *y + 62, "'Ausdrucksteuerung' den Button für die tabellarische Ausgabe."_cp,
                    4096, c.brown, 0);
    Add_Text_to_SVA(area, x, *y + 84, "Der Hinweis wird in dieser Sitzung nicht noch einmal angezeigt.",
                    4098, c.grey130, 0);
    *y += 84;
    return 0;
}

int Ask_Many_Combinations(OpeningModel *m) {
    const int mode = m->print.results_mode;
    const bool every_combination = mode == PRINT_RESULTS_MINIMAL || mode == PRINT_RESULTS_STANDARD ||
                                   mode == PRINT_RESULTS_DETAILED;
    if (!every_combination || st.hint_shown || Count_Nonzero_LC(m) <= kManyCombinations) return 1;
    st.hint_shown = 1;
    return Inquiry_Dialog(INQUIRY_ASK_OK, 390, 115, nullptr, nullptr, Draw_Many_Collectives_Hint) ? 1 : 0;
}

namespace {

// The short print list of one combination (or the governing one), shown at once; the position's
// print list holds only this form until it is written again.
void preview_short(int mode, int detailed) {
    OpeningModel *m = Opening_Model();
    PrintOptions saved{};
    Copy_Print_Options(&m->print, &saved);
    PrintOptions &p = m->print;
    p.drawing = p.additional_information = p.material_safety_factors = p.input_parameters = 0;
    p.annex_parameters = p.regulations = 0;
    p.intermediate_results = p.explanatory_sketches = 1;
    if (mode == PRINT_RESULTS_GOVERNING) p.switch_a = 1;
    else p.detailed_combination = detailed;
    p.results_mode = mode;
    on_model(m, [] { Write_Print_List(); });
    Copy_Print_Options(&saved, &m->print);
    Free_Print_Options(&saved);
    char path[POSITION_PATH_SIZE];
    print_list_path(path, sizeof path);
    Quick_OLI_View(Position_Context()->component_id, path);
}

}  // namespace

void Preview_Governing_LC(void) { preview_short(PRINT_RESULTS_GOVERNING, 0); }
void Preview_LC(int n) { preview_short(PRINT_RESULTS_ONE_COMBINATION, -n); }

void Set_Current_Register(int reg) {
    if (reg >= 1 && reg <= 3) st.current = reg;
}

int Main_Sheet_Set_Up(void) {
    OpeningModel *m = Opening_Model();
    const int W = NPIXEL_X, H = NPIXEL_Y;
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, W - 1, H - 1, 0, 0, "", 120, 1);
    const int reg = Add_Register_to_PS(4, 6, W - 6, H - 6, 50);
    const int members[3] = {Add_Member_to_Register(reg, 4, 74, 1, kCodeRegister1),
                            Add_Member_to_Register(reg, 75, 145, 1, kCodeRegister1 + 1),
                            Add_Member_to_Register(reg, 146, 216, 1, kCodeRegister1 + 2)};
    Set_Selected_Register_Member(members[st.current - 1]);
    set_up_bar(1);
    // The bar's first button reaches 10 px left of the bar and every button 3 px below it: the
    // escape area covers the buttons.
    int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    Button_Bar_Extent(&bar, &bx1, &by1, &bx2, &by2);
    const int bar_escape = Add_Escape_Area_to_PS(bx1, by1, bx2, by2, 1, kCodeBar);
    Set_Escape_Area_to_MouseMoveEvent(bar_escape, 1);
    st.page_escape = Add_Escape_Area_to_PS(9, 55, W - 26, H - 26, 1, kCodePage);
    Set_Escape_Area_to_MouseMoveEvent(st.page_escape, 1);
    st.area = Define_Scrollable_View_Area(9, 55, W - 14, H - 14, 1, 1);
    Set_SVA_Activity(st.area, 0);
    // A value left with Tab or Enter is taken at once: the page shows what follows from it before
    // the next field opens.
    Set_SVA_Chain_Break(st.area, 1);
    Init_Screen_Colors();
    if (Load_Position_Input() == POSITION_READ_FAILED) {
        // The input or its annex set is there but cannot be read (the note has said so): the run
        // ends as a discarded one, so that nothing can be saved over the input it could not read.
        Set_Interactive_Run_State(RUN_ENDED);
        Cancel_Cleanup();
        close_sheet();
        return 0;
    }
    set_online_sprites(m->online);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    return 1;
}

void Main_Sheet_Close(void) {
    if (st.area >= 0) close_sheet();
}

int Main_Sheet_Show_Page(OpeningModel *m) {
    if (m->online && !st.results_valid) online_design(m);
    // Header, bar and page are drawn into the back buffer and shown together, once.
    const int buffering = pxBuff(-1);
    // The header picture and the bar are drawn onto the sheet at every pass.
    pxDrawPartialTransparentDIB("buttons.bmp", 0, 0, -1, -1, 6, 7, 641, 54, 201, -1, 219, 213, 203);
    Draw_Button_Bar(&bar);
    remember_scroll();
    Set_SVA_Activity(st.area, 1);
    Clear_SVA(st.area);
    build_page(m);
    if (*Import_Request() || *Export_Request()) pxBuff(buffering);
    if (*Import_Request()) {
        *Import_Request() = 0;
        on_model(m, [&] { Import_Position_Input(m); });
        st.results_valid = 0;
        return 0;  // the page must show the imported input
    }
    if (*Export_Request()) {
        *Export_Request() = 0;
        on_model(m, [&] { Export_Position_Input(m); });
        return 0;
    }
    keep_scroll();
    Change_Activity_PS(st.page_escape, 1);
    Show_SVA(st.area);
    pxBuff(buffering);
    return 1;
}

void Main_Sheet_Page_Changed(OpeningModel *m) {
    st.results_valid = 0;
    on_model(m, [&] { Check_Model(m, nullptr, 0, 0); });
}

int Main_Property_Sheet(void) {
    OpeningModel *m = Opening_Model();
    if (!Main_Sheet_Set_Up()) return EXIT_DISCARDED;
    for (;;) {
        if (!Main_Sheet_Show_Page(m)) continue;
        if (SVA_Chain_Pending(st.area)) {
            // The page shows the value the edit chain stopped at; the chain goes on at the next field.
            if (Resume_SVA_Edit_Chain(st.area)) Main_Sheet_Page_Changed(m);
            continue;
        }
        if (int &governing = Load_Table_Requests()->show_governing; governing == 1) {
            // The governing row's button: the short list of its combination over the page shown,
            // and the page built again as soon as the list's view is closed (writing the list
            // takes the page's items).
            governing = 0;
            Preview_Governing_LC();
            continue;
        }
        const int code = Edit_Prop_Sheet();

        if (code >= kCodeRegister1 && code <= kCodeRegister1 + 2) {
            st.current = code - kCodeRegister1 + 1;
            continue;
        }
        if (code == kCodePage) {
            int table = 0;
            // Tab brought the keys onto the page: its fields (the tables' among them) are walked
            // by the page's edit chain, not waited at as for the mouse.
            const bool by_tab = Tab_Entry_of_Prop_Sheet(0) != 0;
            if (!by_tab && st.current == 2) table = Edit_Load_Table();
            else if (!by_tab && st.current == 3) table = Edit_Layer_Tables();
            bool changed = table == 1 || table == 2 || table == -1;
            if (table == 0) changed = Edit_SVA(st.area) != 0;
            if (changed) Main_Sheet_Page_Changed(m);
            // A button of the page asked the load table for an import or for emptying it: that is
            // done now, on the page built anew, not at whatever input comes next.
            const LoadTableRequests *q = Load_Table_Requests();
            if (st.current == 2 && (q->import_component || q->import_textfile || q->empty_table) &&
                Main_Sheet_Show_Page(m)) {
                const int done = Edit_Load_Table();  // emptying refused: nothing changed
                if (done != 0 && done != TABLES_HOVERED) Main_Sheet_Page_Changed(m);
            }
            continue;
        }
        if (code != kCodeBar) continue;
        switch (Track_Button_Bar(&bar)) {
            case BAR_ONLINE:
                m->online = m->online ? 0 : 1;
                set_online_sprites(m->online);
                if (m->online) st.results_valid = 0;
                break;
            case BAR_ANNEX:
                drop_page();
                NAD_Selection_Sheet();
                Set_Safety_Factors_from_NAD(&m->safety, NAD_SITUATION_PERSISTENT);
                // The set states the minimum strength classes and the covers of the exposure
                // classes: the check derives them anew before the page shows them.
                Main_Sheet_Page_Changed(m);
                break;
            case BAR_PRINT_OPTIONS:
                drop_page();
                Print_Options_Dialog(&m->print);
                st.results_valid = 0;
                break;
            case BAR_PREVIEW: preview_or_print(m, false); break;
            case BAR_PRINT: preview_or_print(m, true); break;
            case BAR_HELP: {
                static const char *const keys[3] = {"ze202_register1", "ze202_register2", "ze202_register3"};
                Helpview(keys[st.current - 1]);
                break;
            }
            case BAR_END: {
                const int end = End_Of_Edit_Dialog();
                if (end == 1 && Main_Sheet_Save(m)) {
                    close_sheet();
                    return EXIT_SAVED;
                }
                if (end == 0) {
                    drop_page();
                    Set_Interactive_Run_State(RUN_ENDED);
                    Cancel_Cleanup();
                    close_sheet();
                    return EXIT_DISCARDED;
                }
                break;
            }
            default: break;
        }
    }
}
