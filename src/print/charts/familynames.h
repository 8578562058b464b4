#pragma once
// The list of family names without a window: the distinct names of the
// family in order, and the text that Print to File saves.

#include <QStringList>

#include "database/openfamily.h"

class ReportRecordReader;

// Every family name of a live person once (letter case ignored, the first
// spelling met kept, trimmed), in alphabetical order ignoring case. A name is
// listed when it starts with a letter or with a character from "A" to "~".
QStringList CollectFamilyNames(const OpenFamily& family, ReportRecordReader& files);

// The saved text: "Comma separated" joins the names with ", "; three columns
// put three names to a line, each followed by a TAB, each line ended by CR LF.
QString FamilyNamesCommaText(const QStringList& names);
QString FamilyNamesColumnText(const QStringList& names);
