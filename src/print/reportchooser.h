#pragma once
// The report chooser "frmPrintWhat" of the main window's Print button: one
// button per report of the report table, in its order, in a frame as tall as
// they need. Choosing one closes the chooser with that report, which the
// preview then builds (ShowReportChooser in print.h).

#include <array>

#include "platform/gui/dialogbase.h"
#include "print/reporttable.h"

class QLabel;
class QPushButton;
struct OpenFamily;

class ReportChooser : public DialogBase {
    Q_OBJECT
public:
    // The family's selected person decides which reports are offered.
    explicit ReportChooser(const OpenFamily& family, QWidget* parent = nullptr);

    // The report chosen, None after Cancel.
    ReportType chosen() const { return m_chosen; }
    // Whether Cancel closed the chooser.
    bool cancelled() const { return m_cancelled; }

    // Report button i chooses the i-th report of the table and closes the chooser.
    QPushButton* reportButton(int index) const { return m_reportButtons[index]; }
    QPushButton* butHelp() const { return m_butHelp; }
    QPushButton* butCancel() const { return m_butCancel; }

private:
    void chooseReport(int index);
    void cancelChoice();

    std::array<QPushButton*, ReportCount> m_reportButtons{};
    QLabel* m_prompt = nullptr;
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butCancel = nullptr;
    ReportType m_chosen = ReportType::None;
    bool m_cancelled = false;
};

// The refusal of the family data form for a person without partners; the
// pronoun follows the sex ("his", "her", "his/her").
QString NoPartnersRefusal(const QString& name, const QString& sex);
