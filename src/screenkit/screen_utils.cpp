// Screen utilities: the fatal out-of-memory message of the design programs.
#include "screenkit/screen_utils.h"

#include <cstdio>
#include <cstdlib>

#include "zqhost/cp850.h"
#include "zqhost/host.h"

void Memory_Exhausted(void) {
    // The message box builds its lines in the layer's own storage; should even that fail, the
    // process still ends below with the status the environment expects.
    Init_Message();
    Fill_Message("Die Aktion erfordert eine Speicherkapazität, die"_cp);
    Fill_Message("vom Rechner zur Zeit nicht zur Verfügung gestellt"_cp);
    Fill_Message("wird. Die Sitzung muß leider abgebrochen werden."_cp);
    Draw_Message();
    std::fflush(nullptr);
    std::exit(0);
}

void *Memory_Required(void *p) {
    if (p == nullptr) Memory_Exhausted();
    return p;
}
