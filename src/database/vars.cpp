#include "database/vars.h"

#include <algorithm>

ProgramState programState;

bool IsPersonNumber(int p) {
    return p >= 1 && p <= Config.PersonCount;
}

bool IsMarriageNumber(int m) {
    return m >= 1 && m <= Config.MarriageCount && m <= limits::MaxMarriages;
}

int LastMarriageRecord() {
    return std::clamp<int>(Config.MarriageCount, 0, limits::MaxMarriages);
}

void ResetProgramState() {
    // Copied from one kept instance: the marriage table is too large for a
    // temporary on the stack.
    static const ProgramState start;
    programState = start;
}
