#include "print/marginsdialog.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

#include "database/vars.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/printcontrol.h"
#include "platform/gui/twips.h"
#include "print/print.h"
#include "print/printpreviewwindow.h"
#include "print/reportsettings.h"

namespace {

const char* const kBoxCaptions[4] = {"&Left", "&Right", "&Top", "&Bottom"};
const char* const kNoRoomText1 = "Margin's cannot be set to these values. ";
const char* const kNoRoomText2 = " Check that the margins are not to large.";
const char* const kNotNumberText = "Please enter the margin as a number, for example ";
const char* const kTooSmallText1 = "Margins cannot be less than ";
const char* const kTooSmallText2 = " The page number and the title need that room.";
const char* const kMarginsTitle = "Set Margins";

// The sketch is the page scaled down: a margin m twips wide is m / 8.14 in
// it, in whole twips. A margin of any size typed is only drawn, never
// converted to a whole number that cannot hold it.
double sketched(double margin) {
    return std::floor(margin / 8.14);
}

}  // namespace

QString MarginText(double twips, bool inches) {
    const double value = twips / (inches ? TwipsPerInch : TwipsPerCm);
    QString text = QString::number(value, 'f', 2);
    if (inches) text += QLatin1Char('"');
    return text;
}

double MarginFromText(const QString& text, bool inches) {
    double value = Val(text);
    if (!std::isfinite(value)) value = 0;
    return value * (inches ? TwipsPerInch : TwipsPerCm);
}

bool IsMarginText(const QString& text, bool inches) {
    // Digits with an optional point and decimals, in inches optionally
    // followed by the inch mark; blanks around it are allowed.
    static const QRegularExpression cm(QStringLiteral(R"(^ *([0-9]+(\.[0-9]*)?|\.[0-9]+) *$)"));
    static const QRegularExpression in(QStringLiteral(R"(^ *([0-9]+(\.[0-9]*)?|\.[0-9]+) *"? *$)"));
    return (inches ? in : cm).match(text).hasMatch();
}

bool LocaleUsesInches() {
    return QLocale().measurementSystem() != QLocale::MetricSystem;
}

void ShowMarginsDialog(PrintPreviewWindow& preview, const QString& tag) {
    MarginsDialog dialog(preview, &preview);
    dialog.setProperty("Tag", tag);
    dialog.showModal();
}

MarginsDialog::MarginsDialog(PrintPreviewWindow& preview, QWidget* parent)
    : DialogBase(QStringLiteral("frmSetUpPage"), parent), m_preview(preview), m_doc(preview.document()) {
    setFormSize(5400, 4350);
    setCentreOnShow(true);
    setWindowTitle(QStringLiteral("Set Margins "));
    setHelpContext(helptopic::Margins);

    m_unitLabel = makeLabel(QStringLiteral("Label2"), QString(), 240, 180, 2640, 255);
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = makeLabel(QStringLiteral("Label3%1").arg(i), QString::fromLatin1(kBoxCaptions[i]),
                                    240, 660 + i * 480, 840, 255);
        m_marginBoxes[i] = makeTextBox(QStringLiteral("Text1%1").arg(i), 1140, 620 + i * 480, 1215, 315);
        // Alt and the underlined letter go to the box.
        caption->setBuddy(m_marginBoxes[i]);
        connect(m_marginBoxes[i], &QLineEdit::textChanged, this, &MarginsDialog::marginEdited);
    }
    // The page's shadow lies behind the page.
    m_sketchShadow = makeLabel(QStringLiteral("Label1"), QString(), 2940, 1160, 2000, 2000);
    m_sketchShadow->setStyleSheet(QStringLiteral("background-color: rgb(96, 96, 96);"));
    m_sketchPage = makeFrame(QStringLiteral("Picture1"), 2880, 1100, 2000, 2000);
    m_sketchPage->setStyleSheet(
        QStringLiteral("QFrame#Picture1 { background-color: white; border: 1px solid black; }"));
    m_sketchMargins = makeFrame(QStringLiteral("Shape1"), 0, 0, 0, 0, m_sketchPage);
    m_sketchMargins->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px dashed rgb(0, 0, 160); }"));
    m_sketchPrintArea = makeFrame(QStringLiteral("Image1"), 0, 0, 0, 0, m_sketchPage);
    m_sketchPrintArea->setStyleSheet(
        QStringLiteral("QFrame#Image1 { background-color: rgb(200, 208, 224); }"));

    m_butOK = makeButton(QStringLiteral("Command10"), QStringLiteral("OK"), 240, 3420, 1095, 375);
    m_butCancel = makeButton(QStringLiteral("Command11"), QStringLiteral("Cancel"), 1500, 3420, 1095, 375);
    m_butHelp = makeButton(QStringLiteral("Command13"), QStringLiteral("&Help"), 2760, 3420, 1095, 375);
    connect(m_butOK, &QPushButton::clicked, this, &MarginsDialog::acceptMargins);
    connect(m_butCancel, &QPushButton::clicked, this, &MarginsDialog::cancelMargins);
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    m_butOK->setDefault(true);
    setCancelButton(m_butCancel);

    m_inches = LocaleUsesInches();
    m_margins = {std::round(m_doc.marginLeft()), std::round(m_doc.marginRight()),
                 std::round(m_doc.marginTop()), std::round(m_doc.marginBottom())};
    m_unitLabel->setText(m_inches ? QStringLiteral("Set Margins in Inchs.")
                                  : QStringLiteral("Set Margins in Cm."));
    for (int i = 0; i < 4; ++i) m_marginBoxes[i]->setText(MarginText(m_margins[i], m_inches));
    m_loaded = true;
    drawMarginSketch();
}

void MarginsDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    m_changed = false;
    m_marginBoxes[Left]->setFocus();
}

bool MarginsDialog::eventFilter(QObject* watched, QEvent* event) {
    for (QLineEdit* box : m_marginBoxes) {
        if (watched != box) continue;
        if (event->type() == QEvent::FocusIn) box->setSelection(0, 10);
        // Only the user leaves a box (the Tab key, the mouse, an access
        // key): not a message box or another window taking the focus, nor a
        // refusal giving it back; and not on the way to pressing a button
        // that does its own checking (OK) or none (Cancel, Help).
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            const bool press = reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
            QWidget* next = QApplication::focusWidget();
            const bool toButton = next == m_butOK || next == m_butCancel || next == m_butHelp;
            if (!m_refusing && (tab || (press && !toButton))) leaveMarginBox(box);
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void MarginsDialog::readMarginBoxes() {
    for (int i = 0; i < 4; ++i) m_margins[i] = MarginFromText(m_marginBoxes[i]->text(), m_inches);
}

void MarginsDialog::formatMarginBoxes() {
    // Each rewrite is a change of its own, so the margins take the values shown.
    const std::array<double, 4> margins = m_margins;
    for (int i = 0; i < 4; ++i) m_marginBoxes[i]->setText(MarginText(margins[i], m_inches));
    m_unitLabel->setText(m_inches ? QStringLiteral("Set Margins in inchs.")
                                  : QStringLiteral("Set Margins in cm."));
}

int MarginsDialog::boxNotANumber() const {
    for (int i = 0; i < 4; ++i)
        if (!IsMarginText(m_marginBoxes[i]->text(), m_inches)) return i;
    return -1;
}

void MarginsDialog::refuse(QLineEdit* box, const QString& text) {
    m_refusing = true;
    MsgBox(text, mb::Critical, QString::fromLatin1(kMarginsTitle));
    m_refusing = false;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool MarginsDialog::refuseNotANumber(QLineEdit* box) {
    if (IsMarginText(box->text(), m_inches)) return false;
    refuse(box, QString::fromLatin1(kNotNumberText) + MarginText(TwipsPerInch, m_inches));
    return true;
}

int MarginsDialog::boxBelowLeast() const {
    for (int i = 0; i < 4; ++i)
        if (m_margins[i] < LeastMargin) return i;
    return -1;
}

bool MarginsDialog::refuseTooSmall(QLineEdit* box) {
    if (boxBelowLeast() < 0) return false;
    refuse(box, QString::fromLatin1(kTooSmallText1) + MarginText(LeastMargin, m_inches) +
                    (m_inches ? QString() : QStringLiteral(" cm")) + QStringLiteral(". ") + NL +
                    QString::fromLatin1(kTooSmallText2));
    return true;
}

bool MarginsDialog::refuseNoRoom(QLineEdit* box) {
    if (MarginsLeaveRoom(m_margins, m_doc.pageWidth(), m_doc.pageHeight())) return false;
    refuse(box, QString::fromLatin1(kNoRoomText1) + NL + QString::fromLatin1(kNoRoomText2));
    return true;
}

void MarginsDialog::leaveMarginBox(QLineEdit* box) {
    if (refuseNotANumber(box)) return;
    // Another box that holds no number is told of when it is left or at
    // OK; until then the boxes stay as typed.
    if (boxNotANumber() >= 0) return;
    readMarginBoxes();
    if (refuseTooSmall(box) || refuseNoRoom(box)) return;
    formatMarginBoxes();
}

void MarginsDialog::marginEdited() {
    if (!m_loaded) return;
    readMarginBoxes();
    m_changed = true;
    drawMarginSketch();
}

void MarginsDialog::drawMarginSketch() {
    const double pageWidth = m_doc.pageWidth();
    const double pageHeight = m_doc.pageHeight();
    const double ratio = pageHeight > 0 ? pageWidth / pageHeight : 1;
    double top, width, height;
    if (m_doc.orientation() != 0) {
        top = 1200;
        width = 2000;
        height = width / ratio;
    } else {
        top = 1100;
        height = 2000;
        width = height * ratio;
    }
    const double left = twips::left(m_sketchPage);
    twips::setGeometry(m_sketchPage, left, top, width, height);
    twips::setGeometry(m_sketchShadow, left + 60, top + 60, width, height);

    const double shapeLeft = sketched(m_margins[Left]) - 10;
    const double shapeTop = sketched(m_margins[Top]) - 10;
    const double w = width - sketched(m_margins[Right]) - shapeLeft;
    const double h = height - sketched(m_margins[Bottom]) - shapeTop;
    // Margins that leave no room keep the sketch as it was; they are told
    // of when the box is left or at OK, never while the user types.
    if (w < 0 || h < 0) return;
    twips::setGeometry(m_sketchMargins, shapeLeft, shapeTop, w, h);
    twips::setGeometry(m_sketchPrintArea, shapeLeft + 20, shapeTop + 20, std::max(0.0, w - 40),
                       std::max(0.0, h - 40));
}

void MarginsDialog::acceptMargins() {
    if (m_changed) {
        // A box without a number, a margin too small for the page number
        // and the title, or margins that leave nothing to print on, would
        // give pages without their text: they are not taken.
        if (const int i = boxNotANumber(); i >= 0) {
            refuseNotANumber(m_marginBoxes[i]);
            return;
        }
        readMarginBoxes();
        QLineEdit* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool inBox =
            std::find(m_marginBoxes.begin(), m_marginBoxes.end(), focused) != m_marginBoxes.end();
        if (refuseTooSmall(m_marginBoxes[boxBelowLeast() >= 0 ? boxBelowLeast() : Left]) ||
            refuseNoRoom(inBox ? focused : m_marginBoxes[Left]))
            return;
        // Taken whole: what TakeMargins would not take is refused above.
        TakeMargins(m_doc, m_margins);
        m_preview.enablePreviewAndPrint();
        m_loaded = false;
    }
    accept();
}

void MarginsDialog::cancelMargins() {
    m_loaded = false;
    done(QDialog::Rejected);
}
