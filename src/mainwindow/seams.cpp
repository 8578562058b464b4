/*
 * Holds the single shared Seams, created on first use.
 */
#include "mainwindow/seams.h"

Seams& seams() {
    static Seams s;
    return s;
}

void resetSeams() {
    seams() = Seams{};
}

bool seamsEmpty() {
    const Seams& s = seams();
#define TORVAK_SEAM_EMPTY(name, signature) &&!s.name
    // Expands to true && !s.X for every seam.
    return true TORVAK_SEAMS(TORVAK_SEAM_EMPTY);
#undef TORVAK_SEAM_EMPTY
}
