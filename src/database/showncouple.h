#pragma once
// The couple the main window shows: the selected person with one of his or
// her partners, and their marriage. The family view keeps it and sets it at
// each redraw. The roads and windows opened from the main window get a copy
// from their opener (a road keeps its copy in Road::couple); a road that
// picks a partner changes its own copy, and the family view shows the
// couple its next redraw finds.

#include <QString>

struct ShownCouple {
    int partner = 0;   // the partner shown (0: none)
    int marriage = 0;  // the couple's record (0: none)
    // The row of the selected person's partner list the partner box shows
    // (1 ..): kept from one redraw to the next, back to 1 when the family
    // view selects another person.
    int row = 1;
    // The partner's name as the partner box shows it; with no partner
    // shown, that of the partner in the selected person's last record
    // (given names and family name), or empty.
    QString partnerName;
};
