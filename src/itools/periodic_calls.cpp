// Stack of periodic callbacks of the property sheets: push, pop, suspend and resume, each followed
// by the installation of the function now on top through the host.
#include "itools/periodic_calls.h"

#include "itools/memory.h"
#include "zqhost/host.h"

namespace {

// The stack grows by this many slots at a time; nesting deeper than a few dialogs is rare.
constexpr int kGrowStep = 10;

struct CallbackStack {
    Sometimes_Callback *slots = nullptr;   // guarded allocators, kept for the run
    int count = 0;
    int capacity = 0;
    int active = 0;   // set by push, pop and resume, cleared by suspend; kept for information
};
CallbackStack stack;

Sometimes_Callback top() { return stack.count > 0 ? stack.slots[stack.count - 1] : nullptr; }

}  // namespace

void Push_Sometimes_Callback(Sometimes_Callback function) {
    if (stack.count + 1 > stack.capacity) {
        const int capacity = stack.capacity + kGrowStep;
        stack.slots = static_cast<Sometimes_Callback *>(
            Mem_Realloc(stack.slots, capacity * static_cast<int>(sizeof(Sometimes_Callback)), 0));
        stack.capacity = capacity;
    }
    stack.slots[stack.count++] = function;
    stack.active = 1;
    Set_CallSometimesFunc_to_PS(function);
}

void Pop_Sometimes_Callback(void) {
    if (stack.count > 0) --stack.count;
    stack.active = 1;
    Set_CallSometimesFunc_to_PS(top());
}

void Suspend_Sometimes_Callback(void) {
    stack.active = 0;
    Set_CallSometimesFunc_to_PS(nullptr);
}

void Resume_Sometimes_Callback(void) {
    stack.active = 1;
    Set_CallSometimesFunc_to_PS(top());
}

void Clear_Sometimes_Callbacks(void) {
    stack.count = 0;
    Set_CallSometimesFunc_to_PS(nullptr);
}
