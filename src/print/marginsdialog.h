#pragma once
// The margins dialog "frmSetUpPage": the four margins of the preview's print
// control in centimetres or inches (the user's locale decides), with a sketch
// of the page and its printable area. OK puts the margins into the print
// control and enables the preview's Preview button; the settings file gets
// them only through the report settings' Save.

#include <array>

#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class PrintPreviewWindow;
class PageDocument;

class MarginsDialog : public DialogBase {
    Q_OBJECT
public:
    // The boxes in the order of the margins.
    enum Side { Left, Right, Top, Bottom };

    // Reads the margins of the preview's print control.
    explicit MarginsDialog(PrintPreviewWindow& preview, QWidget* parent = nullptr);

    bool inches() const { return m_inches; }
    bool changed() const { return m_changed; }
    // Left, right, top, bottom in twips as the boxes have them.
    const std::array<double, 4>& margins() const { return m_margins; }
    QLineEdit* marginBox(int side) const { return m_marginBoxes[side]; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Boxes to margins, margins to boxes, and the page sketch.
    void readMarginBoxes();
    void formatMarginBoxes();
    void drawMarginSketch();
    void marginEdited();
    // Leaving a box: a text that is no number, a margin below LeastMargin or
    // margins that leave no room are refused and the box gets the focus
    // back; else the boxes are rewritten in their format.
    void leaveMarginBox(QLineEdit* box);
    // The first box whose text is no number, -1 when all are numbers.
    int boxNotANumber() const;
    // The first margin below LeastMargin, -1 when none is.
    int boxBelowLeast() const;
    // Each tells the user and gives the box the focus back when it refuses.
    bool refuseNotANumber(QLineEdit* box);
    bool refuseTooSmall(QLineEdit* box);
    bool refuseNoRoom(QLineEdit* box);
    void refuse(QLineEdit* box, const QString& text);
    void acceptMargins();
    void cancelMargins();

    PrintPreviewWindow& m_preview;
    PageDocument& m_doc;
    bool m_inches = false;
    bool m_loaded = false;
    bool m_changed = false;
    // A refusal's message is up: the focus it takes is not the user's.
    bool m_refusing = false;
    std::array<double, 4> m_margins{};
    std::array<QLineEdit*, 4> m_marginBoxes{};
    QLabel* m_unitLabel = nullptr;
    // The sketch: the page, its shadow, the margins' outline and the area
    // left to print on.
    QFrame* m_sketchPage = nullptr;
    QLabel* m_sketchShadow = nullptr;
    QFrame* m_sketchMargins = nullptr;
    QFrame* m_sketchPrintArea = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
};

// Twips per centimetre and per inch in the boxes.
constexpr double TwipsPerCm = 567;
constexpr double TwipsPerInch = 1440;
// A margin as a box shows it: two decimals, in inches followed by the inch mark.
QString MarginText(double twips, bool inches);
// A box's text in twips: its leading number in the unit (no number reads 0).
double MarginFromText(const QString& text, bool inches);
// Whether a box's text is a margin: digits with an optional point and
// decimals, in inches optionally followed by the inch mark.
bool IsMarginText(const QString& text, bool inches);
// Whether the user's locale measures in inches.
bool LocaleUsesInches();
