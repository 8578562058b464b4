#pragma once
// The font dialog for requests that limit the sizes (CFLimitSize). Qt's own
// font dialog lists every size and cannot be told otherwise, so a report that
// allows only a few sizes gets this dialog: a family, the allowed sizes, bold
// and italic.

#include <QDialog>
#include <QFont>
#include <QList>

#include "platform/core/dialogservice.h"

class QCheckBox;
class QFontComboBox;
class QLabel;
class QListWidget;

// The sizes offered for a request limited to minSize..maxSize points: the
// usual point sizes within the range (at least one: the range's nearest
// whole size when no usual size falls inside it).
QList<int> OfferedFontSizes(int minSize, int maxSize);

// The font a font dialog opens on: the installed family the request's name
// is drawn with (an uninstalled name such as "Arial" is matched to its
// installed twin, here and when printing alike), at the request's size,
// weight and slant. A dialog closed with only the size changed thus answers
// the family that prints, the same one every time.
QFont FontDialogStartFont(const FontDialogRequest& request);

class FontSizeDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontSizeDialog(const FontDialogRequest& request, QWidget* parent = nullptr);

    // The sizes in the list, in order.
    QList<int> sizes() const;
    // What the dialog holds now, accepted or not.
    FontDialogResult choice() const;

private:
    void updateSample();

    QFontComboBox* m_family = nullptr;
    QListWidget* m_sizes = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QLabel* m_sample = nullptr;
};
