// zq-dialogs-demo: the dialogs of the print list and the annex on their own, for a person to try in
// a window and for scripted sessions. The first argument names the dialog:
//   kommentar   the user-comment dialog on a short remark
//   ausdruck    the print options "Ausdrucksteuerung" of a concrete position
//   stahl       the print options of the steel programs
//   nad         the selection of the annex set
//   warnung     a position naming an annex set that does not exist (the warning sheet)
// What the dialog left is written to "ergebnis.txt" in the working folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "annex/nad_set.h"
#include "beton_ec2/print_options.h"
#include "screenkit/sva.h"
#include "screenkit/user_comment_dialog.h"
#include "stahl_ec3/steel_print_options.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

const char *kRemark = "Bemessung der Aussparung im Unterzug Achse 4.\nMaße in cm, Schnittgrößen aus Lastfall 2.\n"_cp;

int comment(FILE *out) {
    char *text = strdup(kRemark);
    char *result = Edit_User_Comment(text, "Vorbemerkungen");
    std::fprintf(out, "%s\n", result != nullptr ? result : "(kein Text)");
    std::free(result);
    return 0;
}

int print_options(FILE *out) {
    PrintOptions source{}, o{};
    Init_Print_Options(&source);
    source.remark = const_cast<char *>(kRemark);
    Copy_Print_Options(&source, &o);
    Print_Options_Dialog(&o);
    const int written = Write_Print_Options(out, &o);
    Free_Print_Options(&o);
    return written;
}

int steel_options(FILE *out) {
    SteelPrintOptions o{};
    Steel_Print_Options_Defaults(&o);
    o.remark = strdup(kRemark);
    Steel_Print_Options_Sheet(&o);
    const int written = Write_Steel_Print_Options(out, &o);
    Steel_Print_Options_Defaults(&o);  // frees the remark
    return written;
}

int annex_selection(FILE *out) {
    Set_Active_NAD(nullptr);
    NAD_Selection_Sheet();
    std::fprintf(out, "%s\n", Get_Active_NADName());
    return 0;
}

int annex_warning(FILE *out) {
    Set_Active_NAD("Österreich"_cp);
    std::fprintf(out, "%s\n", Get_Active_NADName());
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    int (*run)(FILE *) = nullptr;
    if (which == "kommentar") run = comment;
    else if (which == "ausdruck") run = print_options;
    else if (which == "stahl") run = steel_options;
    else if (which == "nad") run = annex_selection;
    else if (which == "warnung") run = annex_warning;
    if (run == nullptr) {
        std::printf("usage: %s kommentar|ausdruck|stahl|nad|warnung\n", argv[0]);
        return 2;
    }
    FILE *out = Plat_Fopen("ergebnis.txt", "w");
    if (out == nullptr) return 3;
    Init_Grafik_Mode();
    Init_Prop_Sheets();
    Init_Screen_Colors();
    Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
    Init_Helpview(CurOb_Privat_Datapath(), "BETN_771.HLP");
    const int status = run(out);
    std::fclose(out);
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return status;
}
