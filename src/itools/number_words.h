// German number words of the utility layer: integers spelled out as one compound word
// ("Einundzwanzig") and the words for small counts ("keiner", "einer", "zwei").
// Every text result lives in a buffer of its own function that the next call overwrites.
#pragma once

// The word of n with a capital first letter: "Null" for 0, "Zahl zu gross" for n >= 4294967286.
const char *Number_Word(unsigned n);
// The word of n in lower case, without those two checks (0 gives the empty text).
const char *Number_Word_Lower(unsigned n);
// Parts of the word. final set: a 1 at the end of the number is "eins", not "ein".
const char *Number_Word_Below_Billion(unsigned n);
const char *Number_Word_Below_Million(unsigned n);
const char *Number_Word_Below_1000(unsigned n, int final);
const char *Number_Word_Below_100(unsigned n, int final);
const char *Number_Word_Small(unsigned n, int final);   // 1 to 19, else "-Fehler-"
const char *Tens_Word(unsigned n);                      // tens word of 20 to 99, else "-Fehler-"
// "keiner", "einer", "zwei" ... "neun" for 0 to 9; any other count as its digits.
const char *Count_Word(int n);
