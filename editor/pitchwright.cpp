// pitchwright, the tactic editor: pitchwright [MAIN.tct [SECOND.tct]].
#include "editor/Program.h"

int main(int argc, char** argv) { return PitchwrightMain(argc, argv); }
