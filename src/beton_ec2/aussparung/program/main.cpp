// Entry point of the opening design program: "Bauteilkennung Icon-Id File-Id Pos-Id [-refresh]".
#include "beton_ec2/aussparung/startup.h"

int main(int argc, char **argv) { return Aussparung_Main(argc, argv); }
