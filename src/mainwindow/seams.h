#pragma once
// The windows that are reached from the main window or from another window
// but are not built yet, in one place. Each seam holds the entry point its
// window will have; a window that is built is called directly through its
// subsystem's header and its seam is removed here. An empty seam opens
// nothing (the README lists those windows); tests fill a seam to see that it
// is reached, and the test reset empties every seam.

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// Each seam once: its name and the signature of its entry point.
#define TORVAK_SEAMS(SEAM)                                                                \
    /* Person editing and selection */                                                    \
    SEAM(ShowMarriageInput, void()) /* frmMarriageInput */                                \
    SEAM(ShowSelectOther, void())   /* frmSelectOther, listing what the Pick flag asks */ \
    /* Relationship dialogs */                                                            \
    SEAM(ShowConnectAs, void())              /* frmConnectAs, adding or connecting */     \
    SEAM(ShowConnectParent, void())          /* frmConnectParent, its question filled */  \
    SEAM(ConnectPerson, void(int, QWidget*)) /* person, the picker that chose */          \
    SEAM(ShowUnrelated, void())              /* frmUnrelated */                           \
    SEAM(ShowAddParent, void())              /* frmAddParent, for the role flag set */    \
    SEAM(ShowAddChild, void())               /* frmAddChild */                            \
    /* frmListSequence: its caption, the rows of SBList1 and the question Label1 */       \
    SEAM(ShowListSequence, void(const QString&, const QStringList&, const QString&))      \
    /* Start-up, options and support */                                                   \
    SEAM(ShowStartMenu, void()) /* frmStartMenu */                                        \
    SEAM(ShowBackup, void())    /* frmBackup */                                           \
    SEAM(ShowOptions, void())   /* frmConfigure */                                        \
    SEAM(ShowEmail, void())     /* frmEmail */                                            \
    SEAM(ShowAbout, void())     /* frmAbout */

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
