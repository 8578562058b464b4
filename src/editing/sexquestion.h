#pragma once
// The sex question: the selected person's sex is not recorded, and adding or
// connecting a partner or a child needs it. The window answers the sex; the
// road that asked writes it into the person's record and carries on. Cancel
// drops the road.

#include <array>

#include "database/openfamily.h"
#include "platform/gui/dialogbase.h"

class QLabel;
class QPushButton;

class SexQuestion : public DialogBase {
    Q_OBJECT
public:
    // Asks about the selected person of family.
    explicit SexQuestion(const OpenFamily& family, QWidget* parent = nullptr);
    // Once closed by Female or Male: "F" or "M".
    const QString& answer() const { return m_answer; }

    // "The sex of", the person's name, "is not recorded." and what to do (rows 0..3).
    QLabel* questionLine(int row) const { return m_questionLines[row]; }
    QPushButton* butFemale() const { return m_butFemale; }
    QPushButton* butMale() const { return m_butMale; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

private:
    // Answers the sex ("F" or "M") and closes.
    void answerSex(const QString& letter);

    QString m_answer;
    std::array<QLabel*, 4> m_questionLines{};
    QPushButton* m_butFemale = nullptr;
    QPushButton* m_butMale = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
};
