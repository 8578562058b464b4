/*
 * Defines the single programState object and resets it to its start values.
 */
#include "database/vars.h"

ProgramState programState;

void ResetProgramState() {
    // Assigning in place keeps the established references, such as AppPath, valid.
    programState = ProgramState();
}
