#include "database/vars.h"

#include <algorithm>

ProgramState programState;

bool IsPersonNumber(int p) {
    return ProgramFamily().isPersonNumber(p);
}

bool IsMarriageNumber(int m) {
    return ProgramFamily().isMarriageNumber(m);
}

int LastMarriageRecord() {
    return ProgramFamily().lastMarriageRecord();
}

void ResetProgramState() {
    // Copied from one kept instance: the marriage table is too large for a
    // temporary on the stack.
    static const ProgramState start;
    programState = start;
}
