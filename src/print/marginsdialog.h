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
    // Reads the margins of the preview's print control.
    explicit MarginsDialog(PrintPreviewWindow& preview, QWidget* parent = nullptr);

    // Boxes to margins, margins to boxes, and the page sketch.
    void ReadMarginFields();
    void FormatMarginFields();
    void DrawMarginSketch();
    void Text1_Change(int index);
    void Command1_Click(int index);

    bool inches() const { return m_inches; }
    bool changed() const { return m_changed; }
    // Left, right, top, bottom in twips as the boxes have them.
    const std::array<double, 4>& margins() const { return m_margins; }
    QLineEdit* Text1(int index) const { return m_text1[index]; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PrintPreviewWindow& m_preview;
    PageDocument& m_doc;
    bool m_inches = false;
    bool m_loaded = false;
    bool m_changed = false;
    bool m_warning = false;
    std::array<double, 4> m_margins{};
    std::array<QLineEdit*, 4> m_text1{};
    QLabel* m_label2 = nullptr;
    QFrame* m_picture1 = nullptr;
    QLabel* m_label1 = nullptr;
    QFrame* m_shape1 = nullptr;
    QFrame* m_image1 = nullptr;
    std::array<QPushButton*, 4> m_command1{};
};

// Twips per centimetre and per inch in the boxes.
constexpr double TwipsPerCm = 567;
constexpr double TwipsPerInch = 1440;
// A margin as a box shows it: two decimals, in inches followed by the inch mark.
QString MarginText(double twips, bool inches);
// A box's text in twips: its leading number in the unit (no number reads 0).
double MarginFromText(const QString& text, bool inches);
// Whether margins leave a printable area on a page of the size given.
bool MarginsLeaveRoom(const std::array<double, 4>& margins, double pageWidth, double pageHeight);
// Whether the user's locale measures in inches.
bool LocaleUsesInches();
