// Switchable diagnostic output of the linked library code on standard output.
#pragma once

#include "itools/textfile.h"   // ZQ_PRINTF

// Stores the log switch (non-null: on; its value is not otherwise used); returns it.
const void *Log_Switch(const void *on);
// With the switch on: prints to standard output, flushes it and answers the printf result;
// otherwise prints nothing and answers 0.
int Log_Printf(const char *format, ...) ZQ_PRINTF(1, 2);
