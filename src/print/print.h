#pragma once
// The print subsystem's entry points: the windows other subsystems open.

class QWidget;

// The print preview of the report in PrintType (1..8), modal over the owner.
// PrintType is 0 again when it returns.
void ShowPrintPreview(QWidget* owner);
