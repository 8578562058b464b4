#pragma once
// The family data form's page geometry, worked out once per build from the
// page size (landscape A4, US Letter or larger), without a window.

struct ReportFont;

struct FamilyFormLayout {
    int FormStyle = 0;  // 1 pages wider than 16000 twips, 2 from 15000 to 16000, 0 too narrow
    int BoxWidth = 0;
    int BoxHeight = 0;
    double x1 = 0;  // the frame's left edge, unrounded
    double y1 = 0;  // the frame's top edge, unrounded
    int BoxLeft = 0;
    int BoxRight = 0;
    int TextLeft = 0;
    int PlaceColumnX = 0;
    double PlaceWidthLimit = 0;
    double centre = 0;
};

// The font of the form's header, which names the family and the date.
ReportFont FamilyFormHeaderFont();

// The zoom the form is shown at.
int FamilyFormZoom(bool smallScreen, int screenWidthTwips);

// The layout of a page of that size in twips; FormStyle 0 when the page is
// narrower than 15000 twips.
FamilyFormLayout FamilyFormGeometry(double pageWidth, double pageHeight);
