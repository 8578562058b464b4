#include "windowhelpers/storedwidth.h"

#include <algorithm>
#include <limits>

#include <QLineEdit>
#include <QValidator>

#include "platform/core/nearestletters.h"

namespace {

// By how many characters text passes the end of its longest-passed field;
// 0 or less where it fits them all.
qsizetype overrun(const QString& text, const std::vector<StoredField>& fields) {
    qsizetype most = std::numeric_limits<qsizetype>::min();
    for (const StoredField& f : fields) most = std::max(most, StoredLength(text, f.file) - f.width);
    return most;
}

class StoredWidthValidator : public QValidator {
public:
    StoredWidthValidator(std::vector<StoredField> fields, QLineEdit* box)
        : QValidator(box), m_fields(std::move(fields)), m_box(box) {}

    State validate(QString& input, int& /*pos*/) const override {
        const qsizetype over = overrun(input, m_fields);
        return over <= 0 || over < overrun(m_box->text(), m_fields) ? Acceptable : Invalid;
    }

private:
    std::vector<StoredField> m_fields;
    QLineEdit* m_box;
};

}  // namespace

qsizetype StoredLength(const QString& text, KeptIn file) {
    switch (file) {
        case KeptIn::FamilyFile:
            return text::nearestCp1252(text).size();
        case KeptIn::GedcomFile: {
            const QString stored = text::nearestCp1252(text);
            return stored.size() + stored.count(u'@');
        }
        case KeptIn::SettingsFile:
            // As typed where the file holds every letter, else as the
            // nearest letters; the longer counts.
            return std::max(text.size(), text::nearestCp1252(text).size());
    }
    return text.size();
}

bool FitsStoredFields(const QString& text, const std::vector<StoredField>& fields) {
    return overrun(text, fields) <= 0;
}

void StopAtStoredWidth(QLineEdit* box, std::initializer_list<StoredField> fields) {
    box->setValidator(new StoredWidthValidator(std::vector<StoredField>(fields), box));
}
