#pragma once
// The windows that are reached from the main window or from another window
// but are not built yet, in one place. Each seam holds the entry point its
// window will have; a window that is built is called directly through its
// subsystem's header and its seam is removed here. An empty seam opens
// nothing (the README lists those windows); tests fill a seam to see that it
// is reached, and the test reset empties every seam.

#include <functional>

#include <QString>

// Each seam once: its name and the signature of its entry point.
#define TORVAK_SEAMS(SEAM)                                                         \
    /* The open person editor takes over options just stored (labels, capitals) */ \
    SEAM(RefreshPersonEditor, void())                                              \
    /* The open person editor, and a marriage editor over it, closed unsaved */    \
    SEAM(ClosePersonEditor, void())

struct Seams {
#define TORVAK_SEAM_MEMBER(name, signature) std::function<signature> name;
    TORVAK_SEAMS(TORVAK_SEAM_MEMBER)
#undef TORVAK_SEAM_MEMBER
};

Seams& seams();
// Empties every seam.
void resetSeams();
// True when no seam is filled (what the test reset leaves).
bool seamsEmpty();

// Calls a seam when it is filled; an empty seam does nothing.
template <class F, class... Args>
void callSeam(const F& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}
