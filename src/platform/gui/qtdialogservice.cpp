/*
 * Opens the platform's file, folder, print, page setup, font and colour dialogs for requests in
 * the dialog service's terms, and turns the user's choices into its result structures.
 * Pipe-separated filters become Qt name filters, and placements in twips position and size each
 * dialog. File dialogs also get a helper that widens the detail view to fit its columns. The print
 * and page setup dialogs share one printer object that lives for the whole program, so settings
 * chosen in one show up in the next; printerFacts reads the results back from it. A dialog that is
 * cancelled returns a default result, so its accepted flag is not set.
 */
#include "platform/gui/qtdialogservice.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QStyle>
#include <QTreeView>

#include "platform/gui/colour.h"
#include "platform/gui/focusreturn.h"
#include "platform/gui/fontsizedialog.h"
#include "platform/gui/twips.h"

// Entries come in description|patterns pairs, so a trailing unpaired part is ignored. For example,
// "Text (*.txt)|*.txt;*.log|All Files (*.*)|*.*|" becomes "Text (*.txt *.log);;All Files (*)".
QString qtNameFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns.append(pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                                      : pattern.trimmed());
        // A pair with no patterns is dropped rather than made into an empty filter.
        if (patterns.isEmpty()) continue;
        // Qt reads the patterns from the parentheses at the end of the entry;
        // the description usually names them already.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {
QWidget* dialogParent() {
    // A modal dialog that is already open parents the new one, so the new dialog stacks above it;
    // otherwise the active window does, which may be null.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void place(QWidget* dialog, const QRect& placementTwips) {
    // An empty placement leaves position and size to Qt.
    if (placementTwips.isEmpty()) return;
    const QRect px = twips::toPixels(QRectF(placementTwips));
    dialog->move(px.topLeft());
    // The size never drops below the dialog's minimum size hint, so a small placement cannot
    // squeeze the layout.
    dialog->resize(px.size().expandedTo(dialog->minimumSizeHint()));
}

// A placement sizes the dialog as a narrower file dialog was: once shown,
// when its layout has given the detail view its width, it is widened about
// its centre until that view shows its columns whole, as far as the screen
// allows. The widening goes to the view alone, not to the side bar.
class ColumnWidener : public QObject {
public:
    // Being the dialog's child, the helper is deleted together with the dialog.
    explicit ColumnWidener(QFileDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
        if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
            splitter && splitter->count() == 2) {
            // The side bar gets no stretch and the view gets all of it, so added width goes to the
            // view.
            splitter->setStretchFactor(0, 0);
            splitter->setStretchFactor(1, 1);
        }
        dialog.installEventFilter(this);
        // The folder's entries arrive after the dialog is shown.
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, [this] {
                if (m_dialog.isVisible()) widen();
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog && event->type() == QEvent::Show) widen();
        // Returning false lets the Show event reach the dialog as usual.
        return false;
    }

private:
    void widen() {
        auto* view = m_dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view) return;
        // Size, type and date as wide as their entries and headings, the
        // name column never narrower than the dialog made it.
        for (int column = 1; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
        view->header()->resizeSection(
            0, std::max(view->header()->sectionSize(0),
                        std::min(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(0), 400)));
        // The columns' full width plus both frame edges and a vertical scroll bar is what the view
        // must be to show every column whole.
        const int needed = view->header()->length() + 2 * view->frameWidth() +
                           view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const int missing = needed - view->width();
        if (missing <= 0) return;
        const QRect screen = m_dialog.screen()->availableGeometry();
        const QRect at = m_dialog.geometry();
        const int width = std::min(at.width() + missing, screen.width());
        // The left edge is kept on the screen: on a screen from 0 to 1919, a 1000-pixel dialog
        // centred at 1800 is placed at 920.
        const int left = std::clamp(at.center().x() - width / 2, screen.left(), screen.right() + 1 - width);
        m_dialog.setGeometry(left, at.top(), width, at.height());
    }

    QFileDialog& m_dialog;
};

FileDialogResult runFileDialog(const FileDialogRequest& request, bool save) {
    // Back to the window and control the dialog was opened from.
    const FocusReturn focusBack;
    QFileDialog dialog(dialogParent(), request.title, request.initialDir);
    const QString filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters.split(QStringLiteral(";;")));
        const QStringList names = dialog.nameFilters();
        // filterIndex counts from 1, so 1 selects the first filter; 0 or a value past the end
        // leaves Qt's choice.
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < names.size()) dialog.selectNameFilter(names.at(index));
    }
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
        // Overwrites are confirmed only when the request asks for the prompt.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & cdl::OFNOverwritePrompt));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Without the must-exist flag, an open dialog accepts a name that does not exist yet.
        dialog.setFileMode((request.flags & cdl::OFNFileMustExist) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    place(&dialog, request.placement);
    // The helper is created before exec so that it sees the Show event.
    new ColumnWidener(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};

    const QString chosen = dialog.selectedFiles().first();
    FileDialogResult result = save ? cdl::finishSave(request, chosen) : cdl::finishOpen(request, chosen);
    // The filter the user ended on is reported back as a 1-based index.
    const qsizetype index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    if (index >= 0) result.filterIndex = static_cast<int>(index) + 1;
    return result;
}

PrintDialogResult printerFacts(const PrintDialogRequest& request) {
    QPrinter& printer = QtDialogService::printer();
    PrintDialogResult result;
    result.accepted = true;
    // The page-numbers flag is cleared here; print sets it again only when the user chose a range.
    result.flags = request.flags & ~cdl::PDPageNums;
    result.copies = printer.copyCount();
    result.printerName = printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat) result.outputFileName = printer.outputFileName();
    // Orientation is reported as 1 portrait, 2 landscape; the paper as the page size's Windows id.
    result.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    result.paperSize = printer.pageLayout().pageSize().windowsId();
    return result;
}
}  // namespace

QPrinter& QtDialogService::printer() {
    // Created on first use and kept for the program's lifetime, so the print dialog, page setup
    // and print control all work on the same settings.
    static QPrinter shared(QPrinter::HighResolution);
    return shared;
}

FileDialogResult QtDialogService::openFile(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

FileDialogResult QtDialogService::saveFile(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

PrintDialogResult QtDialogService::print(const PrintDialogRequest& request) {
    const FocusReturn focusBack;
    QPrinter& shared = printer();
    QPrintDialog dialog(&shared, dialogParent());
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    // The lowest page offered is at least 1, even if the request's minimum is 0 or negative.
    if (request.maxPage > 0) dialog.setMinMax(std::max(1, request.minPage), request.maxPage);
    // A start page is set only when the range is valid, so an empty or reversed request keeps the
    // printer's last range.
    if (request.fromPage > 0 && request.toPage >= request.fromPage)
        shared.setFromTo(request.fromPage, request.toPage);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    options.setFlag(QAbstractPrintDialog::PrintPageRange, !(request.flags & cdl::PDNoPageNums));
    options.setFlag(QAbstractPrintDialog::PrintSelection, !(request.flags & cdl::PDNoSelection));
    // Without an installed printer the file output is the only one there is,
    // so it stays offered whatever the caller asked.
    options.setFlag(QAbstractPrintDialog::PrintToFile, !(request.flags & cdl::PDHidePrintToFile) ||
                                                           QPrinterInfo::availablePrinterNames().isEmpty());
    dialog.setOptions(options);
    dialog.setPrintRange((request.flags & cdl::PDPageNums) ? QAbstractPrintDialog::PageRange
                                                           : QAbstractPrintDialog::AllPages);
    // A count of 1 or less leaves the shared printer's copy count as it was.
    if (request.copies > 1) shared.setCopyCount(request.copies);
    place(&dialog, request.placement);
    if (dialog.exec() != QDialog::Accepted) return {};

    PrintDialogResult result = printerFacts(request);
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        result.flags |= cdl::PDPageNums;
        result.fromPage = shared.fromPage();
        result.toPage = shared.toPage();
    } else {
        // For all pages, the result reports the request's own bounds rather than the printer's
        // range.
        result.fromPage = request.minPage;
        result.toPage = request.maxPage;
    }
    return result;
}

PrintDialogResult QtDialogService::printerSetup(const PrintDialogRequest& request) {
    const FocusReturn focusBack;
    QPageSetupDialog dialog(&printer(), dialogParent());
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    place(&dialog, request.placement);
    if (dialog.exec() != QDialog::Accepted) return {};
    return printerFacts(request);
}

FontDialogResult QtDialogService::font(const FontDialogRequest& request) {
    const FocusReturn focusBack;
    // A request limited to a size range with a positive maximum uses the program's own size dialog
    // instead of the platform's font dialog.
    if ((request.flags & cdl::CFLimitSize) && request.maxSize > 0) {
        FontSizeDialog dialog(request, dialogParent());
        place(&dialog, request.placement);
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.choice();
    }
    QFontDialog dialog(FontDialogStartFont(request), dialogParent());
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    place(&dialog, request.placement);
    if (dialog.exec() != QDialog::Accepted) return {};

    const QFont chosen = dialog.selectedFont();
    FontDialogResult result;
    result.accepted = true;
    result.name = chosen.family();
    result.size = chosen.pointSizeF();
    result.bold = chosen.bold();
    result.italic = chosen.italic();
    return result;
}

ColourDialogResult QtDialogService::colour(const ColourDialogRequest& request) {
    const FocusReturn focusBack;
    // Request and result colours are &HBBGGRR numbers, converted to and from QColor on the way in
    // and out.
    QColorDialog dialog(colourFromBgr(request.colour), dialogParent());
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    place(&dialog, request.placement);
    if (dialog.exec() != QDialog::Accepted) return {};
    return ColourDialogResult{true, bgrFromColour(dialog.selectedColor())};
}

FolderDialogResult QtDialogService::folder(const FolderDialogRequest& request) {
    const FocusReturn focusBack;
    QFileDialog dialog(dialogParent(), request.title, request.initialDir);
    dialog.setFileMode(QFileDialog::Directory);
    // Only folders are listed, so the user cannot pick a file by mistake.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return FolderDialogResult{true, dialog.selectedFiles().first()};
}
