#include "windowhelpers/storedletters.h"

#include "database/vars.h"
#include "platform/core/nearestletters.h"

QString StoredLetters::fold(const QString& text) {
    const QString stored = text::nearestCp1252(text);
    if (stored == text) return text;
    for (const QString& letter : text::lettersOutsideCp1252(text)) {
        const QString change = letter + QStringLiteral(" as ") + text::nearestCp1252(letter);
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
