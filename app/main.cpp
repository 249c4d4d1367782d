// The program: everything happens in RunProgram.
#include "program.h"

int main(int argc, char *argv[]) { return RunProgram(argc, argv); }
