// Screen utilities: small services of the screen kit shown through the host's message boxes.
#pragma once

// The model of a position cannot do without its memory (load combinations, results, remark
// texts): shows the host message that the session must end and ends the process with status 0.
[[noreturn]] void Memory_Exhausted(void);

// p, or Memory_Exhausted when the allocation behind p failed.
void *Memory_Required(void *p);
