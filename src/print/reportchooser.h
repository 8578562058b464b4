#pragma once
// The report chooser "frmPrintWhat" of the main window's Print button: eight
// buttons, one per report. Choosing one sets PrintType to its number; once the chooser has
// closed, the preview builds that report (ShowReportChooser in print.h).

#include <array>

#include "platform/gui/dialogbase.h"
#include "print/reporttable.h"

class QLabel;
class QPushButton;

class ReportChooser : public DialogBase {
    Q_OBJECT
public:
    explicit ReportChooser(QWidget* parent = nullptr);

    // Report button i chooses the i-th report of the table and closes the chooser.
    void butCommand_Click(int index);
    void butHelp_Click();
    void butCancel_Click();
    // The report chosen, None after Cancel.
    ReportType chosen() const { return m_chosen; }
    // Whether Cancel closed the chooser.
    bool cancelled() const { return m_cancelled; }

    QPushButton* butCommand(int index) const { return m_butCommand[index]; }

private:
    std::array<QPushButton*, 8> m_butCommand{};
    QLabel* m_label2 = nullptr;
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butCancel = nullptr;
    ReportType m_chosen = ReportType::None;
    bool m_cancelled = false;
};

// The refusal of the family data form for a person without partners; the
// pronoun follows the sex ("his", "her", "his/her").
QString NoPartnersRefusal(const QString& name, const QString& sex);
