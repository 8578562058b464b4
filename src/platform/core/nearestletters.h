#pragma once
// The nearest letters the family's code page holds. Every file the family
// keeps is Windows-1252, which lacks many letters of Polish, Czech, Turkish
// and other names; such a letter is stored as its base letter where it has
// one (L for L with a stroke, r for r with a caron, C for C with an acute),
// and as "?" otherwise, instead of the "?" the code page alone would give.
// A C1 control character (U+0080 to U+009F) is none of the code page's
// characters, though its five undefined bytes carry one: it is "?" too.

#include <QString>
#include <QStringList>

namespace text {

// The text with each character Windows-1252 lacks changed to its base letter
// where it has one, else "?"; a combining mark left over after composing is
// dropped. A text the code page holds comes back as it is.
QString nearestCp1252(const QString& text);

// The characters of text that the code page lacks, each once, in the order
// they first stand, each as it is written (a letter with its combining marks
// as one).
QStringList lettersOutsideCp1252(const QString& text);

}  // namespace text
