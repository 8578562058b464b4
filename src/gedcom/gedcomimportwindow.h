#pragma once
// The GEDCOM import window. It checks the chosen file while it loads (a
// refused file closes it before it is shown), converts the file when it is
// first shown, and then merges the converted records into the family its
// opener handed it on OK or abandons them on Cancel. The work itself is in
// gedimport.h; it hands back the boxes that this window shows.

#include <array>

#include "database/openfamily.h"
#include "gedcom/gedconvert.h"
#include "gedcom/gedimport.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/eventpace.h"

class QFrame;
class QLabel;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The File menu's and the start menu's import: the open dialog for a GEDCOM
// file, starting in [FilePaths] GEDCOMLoadPath, then the import window for
// the chosen file into the family. Cancel in the dialog shows nothing.
void ImportGEDCOMFile(OpenFamily& family);

// The import window for the GEDCOM file at gedFilePath into the family,
// modal; returns when the import has ended whichever way.
void ShowGedcomImport(OpenFamily& family, const QString& gedFilePath);

// For tests that drive the modal window: the conversion runs to its end
// without letting window events run, so the test's step sees it finished.
void SetConversionEventsForTests(bool on);

class GedcomImportWindow : public DialogBase {
    Q_OBJECT
public:
    // The window that imports the GEDCOM file at gedFilePath into the family.
    GedcomImportWindow(OpenFamily& family, const QString& gedFilePath, QWidget* parent = nullptr);

    // The file checks. False when the file was refused and the import has
    // ended; the window is then not to be shown.
    bool load();

    // Whether the conversion has finished, so that OK merges.
    bool converted() const { return m_converted; }
    const gedcom::ImportResult& result() const { return m_result; }

    // OK merges a finished conversion; while the conversion runs it is
    // captioned Cancel and stops it.
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    // The end-of-import report of what the conversion had to cut, over the
    // source information; hidden when nothing was cut.
    QFrame* errorsFrame() const { return m_errorsFrame; }
    QPlainTextEdit* txtErrors() const { return m_txtErrors; }

    // The close box and Esc: the main window is redrawn; a running
    // conversion stops as by the running Cancel; a finished one is
    // abandoned without a word.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The conversion, run once, when the window is first shown.
    void convertFile();
    void mergeOrStop();
    void abandonImport();
    void showImportHelp();
    // Ends an import that did not merge, or completes one that did.
    void endImport();
    // The window closes, and the start menu is shown while the family has
    // no persons (the main window goes into start mode first).
    void closeToStartMenuWhenEmpty(int persons);
    bool progress(const QString& label);
    void closeWindow();
    void showCutReport();

    OpenFamily& m_family;
    const QString m_gedFilePath;
    // The import lasts as long as its window.
    const gedcom::ImportTemporaryFiles m_temporaryFiles{m_family};
    bool m_stopImport = false;
    bool m_converted = false;
    bool m_activated = false;
    bool m_closing = false;
    // The pace of the window's events while converting.
    EventPace m_eventPace;
    gedcom::GedcomText m_ged;
    gedcom::ImportResult m_result;

    QLabel* m_message = nullptr;
    QLabel* m_progressLine = nullptr;
    QGroupBox* m_sourceInfoBox = nullptr;
    QLabel* m_submitterCaption = nullptr;
    std::array<QLabel*, 8> m_headerLines{};
    QFrame* m_errorsFrame = nullptr;
    QPlainTextEdit* m_txtErrors = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
};
