#include "windowhelpers/storedletters.h"

#include <algorithm>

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

// What the notice says of each file, by KeptIn.
const char* const kCannotHold[] = {
    "The family file cannot hold some of the letters typed. They are stored as the nearest letters it holds:",
    "The settings file cannot hold some of the letters typed. They are stored as the nearest letters it "
    "holds:",
    "The GEDCOM file cannot hold some of the letters typed. They are written as the nearest letters it "
    "holds:",
};

}  // namespace

QString StoredLetters::fold(const QString& text, KeptIn file) {
    const QString stored = text::nearestCp1252(text);
    if (stored == text) return text;
    QStringList& changes = m_changes[size_t(file)];
    for (const QString& letter : text::lettersOutsideCp1252(text)) {
        const QString change =
            kLeftToRightMark + shown(letter) + QStringLiteral(" as ") + text::nearestCp1252(letter);
        if (!changes.contains(change)) changes.append(change);
    }
    return stored;
}

QString StoredLetters::forSetting(const settings::TextSetting& setting, const QString& text) {
    return settings::keeps(setting, text) ? text : fold(text, KeptIn::SettingsFile);
}

bool StoredLetters::changedAny() const {
    return std::any_of(m_changes.begin(), m_changes.end(), [](const QStringList& c) { return !c.isEmpty(); });
}

MessageRequest StoredLetters::notice() const {
    QStringList paragraphs;
    for (int file = 0; file < kFiles; ++file) {
        const QStringList& changes = m_changes[size_t(file)];
        if (!changes.isEmpty())
            paragraphs << QString::fromUtf8(kCannotHold[file]) + NL + NL + changes.join(NL);
    }
    return {paragraphs.join(NL + NL), mb::OKOnly | mb::Information, QStringLiteral("Letters Changed")};
}

void StoredLetters::tell() const {
    if (changedAny()) MsgBox(notice());
}
