#pragma once
// The print subsystem's entry points: the windows other subsystems open.

class QString;
class QWidget;
class PrintPreviewWindow;

// The print preview of the report in PrintType (1..8), modal over the owner.
// PrintType is 0 again when it returns.
void ShowPrintPreview(QWidget* owner);
// The report chooser of the main window's Print button; the report chosen is
// then built in the preview. False when the chooser's Cancel closed it: a
// caller that disabled a window under the chooser gives it back then.
bool ShowReportChooser(QWidget* owner);
// The margins dialog for the preview's print control; tag as the caller sets it.
void ShowMarginsDialog(PrintPreviewWindow& preview, const QString& tag);
// The printer setup dialog for the preview's print control.
void ShowPrinterSetupDialog(PrintPreviewWindow& preview);
