// Tracked allocation layer: the bottom of all heap memory.
// Every call names the requesting source file, its line and a tag (callers pass "null"), so that a
// diagnostic build could record who holds each block; here the three are ignored and the calls
// behave exactly like malloc, calloc, realloc, strdup and free. Callers test the results themselves.
#pragma once

#include <cstddef>

void *Tracked_Malloc(const char *file, int line, const char *tag, std::size_t size);
void *Tracked_Calloc(const char *file, int line, const char *tag, std::size_t count, std::size_t size);
// As realloc: on failure null, and the old block stays valid.
void *Tracked_Realloc(const char *file, int line, const char *tag, void *block, std::size_t size);
// A copy of the text, or null (also for a null text).
char *Tracked_Strdup(const char *file, int line, const char *tag, const char *text);
void Tracked_Free(const char *file, int line, const char *tag, void *block);

// Failure injection for tests: after `skip` more successful requests (malloc, calloc, realloc,
// strdup), the next `count` requests fail as if memory were exhausted; count < 0 fails every
// request from then on. Tracked_Fail_Reset() switches injection off again.
void Tracked_Fail_After(int skip, int count);
void Tracked_Fail_Reset(void);
