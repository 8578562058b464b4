#pragma once
// The sex question: the selected person's sex is not recorded, and adding or
// connecting a partner or a child needs it. The answer is written into the
// person's record at once and the pending operation carried on; Cancel drops
// the operation.

#include <array>

#include "database/openfamily.h"
#include "platform/gui/dialogbase.h"

class QLabel;
class QPushButton;

class SexQuestion : public DialogBase {
    Q_OBJECT
public:
    // Asks about the selected person of family and writes the answer there.
    explicit SexQuestion(OpenFamily& family, QWidget* parent = nullptr);

    // "The sex of", the person's name, "is not recorded." and what to do (rows 0..3).
    QLabel* questionLine(int row) const { return m_questionLines[row]; }
    QPushButton* butFemale() const { return m_butFemale; }
    QPushButton* butMale() const { return m_butMale; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

private:
    // Writes the sex ("F" or "M") into the person's record and closes.
    void recordSex(const QString& letter);

    OpenFamily& m_family;
    std::array<QLabel*, 4> m_questionLines{};
    QPushButton* m_butFemale = nullptr;
    QPushButton* m_butMale = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
};
