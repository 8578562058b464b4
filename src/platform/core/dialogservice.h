#pragma once
// The program's common dialogs: open, save, print, printer setup, font, colour
// and folder. Callers fill a request with the settings the dialog is to show
// and get a result; Cancel is a result (accepted false), never an exception.
// The Qt side lives in platform_gui; tests install the scripted double.
//
// Flags carry the common dialogs' published values, which the windows pass
// as their settings; the ones the dialogs act on are named below.

#include <functional>
#include <optional>

#include <QList>
#include <QRect>
#include <QString>

namespace cdl {
// Open and save dialogs.
constexpr int OFNReadOnly = 0x1;
constexpr int OFNOverwritePrompt = 0x2;
constexpr int OFNHideReadOnly = 0x4;
constexpr int OFNNoChangeDir = 0x8;
constexpr int OFNExtensionDifferent = 0x400;  // set in the result
constexpr int OFNPathMustExist = 0x800;
constexpr int OFNFileMustExist = 0x1000;
constexpr int OFNCreatePrompt = 0x2000;
constexpr int OFNNoReadOnlyReturn = 0x8000;
// Print dialog.
constexpr int PDAllPages = 0x0;
constexpr int PDSelection = 0x1;
constexpr int PDPageNums = 0x2;  // in the result: a page range was chosen
constexpr int PDNoSelection = 0x4;
constexpr int PDNoPageNums = 0x8;
constexpr int PDCollate = 0x10;
constexpr int PDPrintToFile = 0x20;
constexpr int PDPrintSetup = 0x40;
constexpr int PDHidePrintToFile = 0x100000;
// Font dialog.
constexpr int CFScreenFonts = 0x1;
constexpr int CFPrinterFonts = 0x2;
constexpr int CFEffects = 0x100;
constexpr int CFLimitSize = 0x2000;
// The sizes, in points, the Font dialog's size box takes when the request
// does not limit them.
constexpr int FontSmallestSize = 1;
constexpr int FontLargestSize = 512;
// Colour dialog.
constexpr int CCRgbInit = 0x1;
// Folder picker.
constexpr int BIFReturnOnlyFsDirs = 0x1;
}  // namespace cdl

// Every request may carry where the dialog is to appear: its rectangle in
// twips on the screen. An empty rectangle leaves the place to the dialog.
struct FileDialogRequest {
    QString title;
    // Pairs of description and pattern joined by "|", as "Text Files
    // (*.txt)|*.txt|All Files (*.*)|*.*|"; patterns of one entry by ";".
    QString filter;
    int filterIndex = 1;  // 1-based
    QString defaultExt;   // without the dot
    QString initialDir;
    QString fileName;
    int flags = 0;
    QRect placement;
};

struct FileDialogResult {
    bool accepted = false;
    QString fileName;  // the full path chosen
    int filterIndex = 1;
    // The request's flags, with OFNExtensionDifferent set when the chosen
    // name's extension is not the default extension.
    int flags = 0;
    bool extensionDiffers() const { return (flags & cdl::OFNExtensionDifferent) != 0; }
};

struct PrintDialogRequest {
    QString title;
    int flags = 0;
    int fromPage = 0;
    int toPage = 0;
    int minPage = 0;
    int maxPage = 0;
    int copies = 1;
    QRect placement;
};

struct PrintDialogResult {
    bool accepted = false;
    // The request's flags with PDPageNums set when a page range was chosen
    // (cleared when all pages were).
    int flags = 0;
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    QString printerName;
    // The file the dialog's output goes to when the user chose a file (PDF)
    // instead of a printer; empty otherwise.
    QString outputFileName;
    int orientation = 1;  // 1 portrait, 2 landscape
    int paperSize = 0;    // paper-size code, 0 when not known
    bool allPages() const { return (flags & cdl::PDPageNums) == 0; }
};

struct FontDialogRequest {
    QString title;
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    int flags = 0;
    // With CFLimitSize: the smallest and largest size offered.
    int minSize = 0;
    int maxSize = 0;
    QRect placement;
};

struct FontDialogResult {
    bool accepted = false;
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

struct ColourDialogRequest {
    QString title;
    int colour = 0;  // &HBBGGRR
    int flags = 0;
    QRect placement;
};

struct ColourDialogResult {
    bool accepted = false;
    int colour = 0;
};

struct FolderDialogRequest {
    QString title;
    QString initialDir;
    int flags = 0;
};

struct FolderDialogResult {
    bool accepted = false;
    QString folder;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual FileDialogResult openFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest& request) = 0;
    virtual PrintDialogResult print(const PrintDialogRequest& request) = 0;
    virtual PrintDialogResult printerSetup(const PrintDialogRequest& request) = 0;
    virtual FontDialogResult font(const FontDialogRequest& request) = 0;
    virtual ColourDialogResult colour(const ColourDialogRequest& request) = 0;
    virtual FolderDialogResult folder(const FolderDialogRequest& request) = 0;
};

// The service in use; until one is installed every dialog is cancelled, so
// code run without a window never blocks.
DialogService& dialogService();
void setDialogService(DialogService* service);

namespace cdl {
// A chosen save name finished as the save dialog does: a name without an
// extension gets the default one; the result's flags tell when the extension
// differs from the default (letter case ignored).
FileDialogResult finishSave(const FileDialogRequest& request, const QString& chosen);
// The same for an open dialog (no extension added, the flag reported).
FileDialogResult finishOpen(const FileDialogRequest& request, const QString& chosen);
}  // namespace cdl

// Answers dialogs from queues and keeps every request, for tests. A dialog
// with no queued answer is cancelled and counted as unanswered. Made strict,
// it reports every such dialog, and at finish() every answer left in a
// queue, to the reporter it was given.
class ScriptedDialogService : public DialogService {
public:
    enum Kind { Open, Save, Print, PrinterSetup, Font, Colour, Folder };
    using Reporter = std::function<void(const QString& problem)>;

    // An empty reporter ends strictness.
    void setStrict(Reporter report) { m_report = std::move(report); }
    // Reports the answers nobody asked for and drops them.
    void finish();
    static QString kindName(Kind kind);

    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    PrintDialogResult print(const PrintDialogRequest& request) override;
    PrintDialogResult printerSetup(const PrintDialogRequest& request) override;
    FontDialogResult font(const FontDialogRequest& request) override;
    ColourDialogResult colour(const ColourDialogRequest& request) override;
    FolderDialogResult folder(const FolderDialogRequest& request) override;

    // Answers for open and save dialogs: a chosen name (finished as the real
    // dialog would) or Cancel.
    void addFileAnswer(const QString& chosenPath) { m_files.append(chosenPath); }
    void addFileCancel() { m_files.append(QString()); }
    // Print and printer setup; a result with accepted false cancels.
    void addPrintAnswer(const PrintDialogResult& result) { m_prints.append(result); }
    void addFontAnswer(const FontDialogResult& result) { m_fonts.append(result); }
    void addColourAnswer(const ColourDialogResult& result) { m_colours.append(result); }
    void addFolderAnswer(const QString& folder) { m_folders.append(folder); }
    void addFolderCancel() { m_folders.append(QString()); }

    // What was asked, in order.
    const QList<Kind>& kinds() const { return m_kinds; }
    const QList<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    const QList<PrintDialogRequest>& printRequests() const { return m_printRequests; }
    const QList<FontDialogRequest>& fontRequests() const { return m_fontRequests; }
    const QList<ColourDialogRequest>& colourRequests() const { return m_colourRequests; }
    const QList<FolderDialogRequest>& folderRequests() const { return m_folderRequests; }
    int unanswered() const { return m_unanswered; }
    int pendingAnswers() const;
    void clear();

private:
    // Keeps what was asked and hands out the next queued answer; with none
    // queued the dialog counts as unanswered.
    template <class Request, class Answer>
    std::optional<Answer> next(Kind kind, QList<Request>& asked, const Request& request,
                               QList<Answer>& queue);

    QList<QString> m_files;
    QList<PrintDialogResult> m_prints;
    QList<FontDialogResult> m_fonts;
    QList<ColourDialogResult> m_colours;
    QList<QString> m_folders;
    QList<Kind> m_kinds;
    QList<FileDialogRequest> m_fileRequests;
    QList<PrintDialogRequest> m_printRequests;
    QList<FontDialogRequest> m_fontRequests;
    QList<ColourDialogRequest> m_colourRequests;
    QList<FolderDialogRequest> m_folderRequests;
    int m_unanswered = 0;
    Reporter m_report;
};
