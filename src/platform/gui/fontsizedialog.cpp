/*
 * Builds a font dialog that offers only the sizes a request allows, along with the helpers it
 * opens with. OfferedFontSizes picks the sizes and FontDialogStartFont picks the starting family.
 * The constructor fills a family box, the size list, bold and italic boxes and a sample, then lays
 * them out at a fixed size. Every change to the four choices calls updateSample, which reads them
 * back through choice(), so the sample always shows what choice() answers.
 */
#include "platform/gui/fontsizedialog.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/print/printfonts.h"

QList<int> OfferedFontSizes(int minSize, int maxSize) {
    // The range is made sound first: sizes below 1 become 1, and a maximum below the minimum is
    // raised to it, so min 10, max 5 gives 10..10.
    const int low = std::max(1, minSize);
    const int high = std::max(low, maxSize);
    QList<int> sizes;
    for (int size : QFontDatabase::standardSizes())
        if (size >= low && size <= high) sizes.append(size);
    // A range that holds no standard size still offers one size, its upper end, so the list is
    // never empty.
    if (sizes.isEmpty()) sizes.append(high);
    return sizes;
}

QFont FontDialogStartFont(const FontDialogRequest& request) {
    // QFontInfo reports the family actually matched, so an uninstalled name becomes the installed
    // family that is drawn.
    QFont font(QFontInfo(QFont(printfonts::resolveFamily(request.name))).family());
    // A size of zero or less keeps the matched font's default point size.
    if (request.size > 0) font.setPointSizeF(request.size);
    font.setBold(request.bold);
    font.setItalic(request.italic);
    return font;
}

FontSizeDialog::FontSizeDialog(const FontDialogRequest& request, QWidget* parent) : QDialog(parent) {
    setWindowTitle(request.title.isEmpty() ? tr("Font") : request.title);
    m_family = new QFontComboBox(this);
    m_family->setObjectName(QStringLiteral("family"));
    m_family->setCurrentFont(QFont(FontDialogStartFont(request).family()));
    m_sizes = new QListWidget(this);
    m_sizes->setObjectName(QStringLiteral("sizes"));
    const QList<int> offered = OfferedFontSizes(request.minSize, request.maxSize);
    // The size asked for, or the nearest one offered.
    int nearest = 0;
    // Strict less-than keeps the first of two equally near sizes: asked for 13 between 12 and 14,
    // the list starts on 12. offered is never empty, so index 0 is a valid start.
    for (int i = 0; i < offered.size(); ++i) {
        m_sizes->addItem(QString::number(offered[i]));
        if (std::abs(offered[i] - request.size) < std::abs(offered[nearest] - request.size)) nearest = i;
    }
    m_sizes->setCurrentRow(nearest);
    m_bold = new QCheckBox(tr("&Bold"), this);
    m_bold->setObjectName(QStringLiteral("bold"));
    m_bold->setChecked(request.bold);
    m_italic = new QCheckBox(tr("&Italic"), this);
    m_italic->setObjectName(QStringLiteral("italic"));
    m_italic->setChecked(request.italic);
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMinimumHeight(m_sample->fontMetrics().height() * 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    // The list is as tall as its sizes (a few rows at most scroll), so that
    // the dialog has no room it does not use.
    const int rows = std::clamp(int(m_sizes->count()), 4, 8);
    // Two sizes still get a list four rows tall; twelve show eight rows and scroll.
    m_sizes->setFixedHeight(m_sizes->sizeHintForRow(0) * rows + 2 * m_sizes->frameWidth());
    m_sizes->setFixedWidth(m_sizes->sizeHintForColumn(0) +
                           m_sizes->fontMetrics().horizontalAdvance(QStringLiteral("0000")) +
                           2 * m_sizes->frameWidth());

    auto* familyLabel = new QLabel(tr("&Font:"), this);
    familyLabel->setObjectName(QStringLiteral("familyLabel"));
    familyLabel->setBuddy(m_family);
    auto* sizeLabel = new QLabel(tr("&Size:"), this);
    sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    sizeLabel->setBuddy(m_sizes);

    auto* styles = new QVBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addStretch();

    auto* grid = new QGridLayout(this);
    // SetFixedSize pins the dialog to the layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(familyLabel, 0, 0);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(m_family, 1, 0, Qt::AlignTop);
    grid->addWidget(m_sizes, 1, 1, 2, 1);
    grid->addLayout(styles, 2, 0);
    grid->addWidget(m_sample, 3, 0, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 2);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The signals' arguments are dropped; updateSample reads every control afresh.
    connect(m_family, &QFontComboBox::currentFontChanged, this, &FontSizeDialog::updateSample);
    connect(m_sizes, &QListWidget::currentRowChanged, this, &FontSizeDialog::updateSample);
    connect(m_bold, &QCheckBox::toggled, this, &FontSizeDialog::updateSample);
    connect(m_italic, &QCheckBox::toggled, this, &FontSizeDialog::updateSample);
    // Run once here so the sample shows the starting font before anything changes.
    updateSample();
}

QList<int> FontSizeDialog::sizes() const {
    QList<int> out;
    for (int i = 0; i < m_sizes->count(); ++i) out.append(m_sizes->item(i)->text().toInt());
    return out;
}

FontDialogResult FontSizeDialog::choice() const {
    FontDialogResult result;
    result.accepted = true;
    result.name = m_family->currentFont().family();
    const QListWidgetItem* size = m_sizes->currentItem();
    // With no current item the first size stands in; the list always holds at least one size.
    result.size = size ? size->text().toInt() : sizes().constFirst();
    result.bold = m_bold->isChecked();
    result.italic = m_italic->isChecked();
    return result;
}

void FontSizeDialog::updateSample() {
    const FontDialogResult c = choice();
    QFont font(c.name);
    font.setPointSizeF(c.size);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    m_sample->setFont(font);
}
