#pragma once
// The print subsystem's entry points: the windows other subsystems open. A report travels as a
// ReportType (reporttable.h) from the chooser (reportchooser.h) or the File menu to
// ShowPrintPreview, which gives it and the family to the preview it makes.
//
// The margins dialog (marginsdialog.h) shows centimetres or inches by QLocale and checks a box
// when the user leaves it and all of them at OK, never while typing (a text that is no number, or
// margins that leave no page, are refused and the box gets the focus back); the printer setup
// dialog (printersetupdialog.h) sets device, paper and orientation.

#include "database/openfamily.h"
#include "database/showncouple.h"
#include "print/reporttable.h"

class QString;
class QWidget;
class PrintPreviewWindow;

// The print preview of the report on the family, modal over the owner;
// shown: the couple the main window shows.
void ShowPrintPreview(OpenFamily& family, QWidget* owner, ReportType report, const ShownCouple& shown);
// The report chooser of the main window's Print button; the report chosen is
// then built from the family in the preview. False when the chooser's Cancel
// closed it: a caller that disabled a window under the chooser gives it back
// then.
bool ShowReportChooser(OpenFamily& family, QWidget* owner, const ShownCouple& shown);
// The margins dialog for the preview's print control; tag as the caller sets it.
void ShowMarginsDialog(PrintPreviewWindow& preview, const QString& tag);
// The printer setup dialog for the preview's print control.
void ShowPrinterSetupDialog(PrintPreviewWindow& preview);
