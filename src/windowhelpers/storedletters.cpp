#include "windowhelpers/storedletters.h"

#include "database/vars.h"
#include "platform/core/nearestletters.h"

namespace {

// Each line of the notice reads left to right, whatever letter it starts
// with: a right-to-left letter first would turn the line round ("? as \u05e9").
const QChar kLeftToRightMark(0x200E);
// A combining mark shown on its own stands on this circle, as character
// tables show it.
const QChar kDottedCircle(0x25CC);

bool isMark(QChar c) {
    const QChar::Category cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

// A letter as the notice shows it: a letter with a mark no single letter
// holds ("q" with an acute) is followed by its marks, each on a circle, so
// that a font that draws the mark faintly or not at all still shows it.
QString shown(const QString& letter) {
    QString marks;
    for (QChar c : letter)
        if (isMark(c)) marks += QString(kDottedCircle) + c;
    return marks.isEmpty() ? letter : letter + QStringLiteral(" (") + marks + u')';
}

}  // namespace

QString StoredLetters::fold(const QString& text) {
    const QString stored = text::nearestCp1252(text);
    if (stored == text) return text;
    for (const QString& letter : text::lettersOutsideCp1252(text)) {
        const QString change =
            kLeftToRightMark + shown(letter) + QStringLiteral(" as ") + text::nearestCp1252(letter);
        if (!m_changes.contains(change)) m_changes.append(change);
    }
    return stored;
}

MessageRequest StoredLetters::notice() const {
    return {QStringLiteral("The family file cannot hold some of the letters typed. They are stored as the "
                           "nearest letters it holds:") +
                NL + NL + m_changes.join(NL),
            mb::OKOnly | mb::Information, QStringLiteral("Letters Changed")};
}

void StoredLetters::tell() const {
    if (changedAny()) MsgBox(notice());
}
