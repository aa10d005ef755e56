// Stack of periodic callbacks installed in the host's property sheets: a dialog pushes its own
// function, which the sheets call from time to time while they wait for input, and pops it when it
// closes, so that the function below comes back.
#pragma once

using Sometimes_Callback = void (*)(void);

void Push_Sometimes_Callback(Sometimes_Callback function);   // pushes and installs it
// Removes the top (the count never goes below 0) and installs the new top, or none when fewer
// than two were on the stack.
void Pop_Sometimes_Callback(void);
void Suspend_Sometimes_Callback(void);   // installs none, keeps the stack
void Resume_Sometimes_Callback(void);    // installs the top again (none when empty)
void Clear_Sometimes_Callbacks(void);    // empties the stack, installs none
