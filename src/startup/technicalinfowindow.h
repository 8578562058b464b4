#pragma once
// The technical information page ("Contact Torvak Solutions"): a text about
// the program, the open family, the system, the screen, the disk and the
// printer, which the user copies to the clipboard and pastes into the maker's
// contact page. The program itself sends nothing.
//
// The text is built by a plain function from the facts of the machine, so
// that tests give it any machine.

#include <functional>

#include <QString>

#include "database/openfamily.h"
#include "platform/gui/dialogbase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

struct TechnicalFacts {
    QString appPath;
    int personCount = 0;
    int marriageCount = 0;
    QString fileLoadPath;  // [FilePaths] FileLoadPath
    QString currentFile;   // [FilePaths] CurrentFile
    QString osName;        // the system's name, "" when unknown
    int osMajor = 0;
    int osMinor = 0;
    int osBuild = 0;
    QString drive;           // the program folder's disk (its mount point)
    bool diskKnown = false;  // the disk's sizes could be read
    qint64 diskTotalBytes = 0;
    qint64 diskFreeBytes = 0;
    int screenWidthPixels = 0;
    int screenHeightPixels = 0;
    double twipsPerPixelX = 15;  // of the screen's own pixels
    qint32 colours = 0;
    QString printerName;  // the default printer ("" when there is none at all)
    QString paperName;    // its paper, as PaperSizeName gives it
    QString printerPort;
};

// The sizes of the disk that holds a folder, as the system gives them: free
// counts blocks kept for the system, available only what the user may write.
struct DiskSpace {
    bool known = false;
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;
    qint64 availableBytes = 0;
};
using DiskSpaceReader = std::function<DiskSpace(const QString& mountPoint)>;
// Replaces the system's disk for MachineFacts; an empty reader puts it back.
void setDiskSpaceReader(DiskSpaceReader reader);

// The facts of this machine and of family.
TechnicalFacts MachineFacts(const OpenFamily& family);
// The information text, lines joined by CR LF; it starts with two line breaks.
QString TechnicalInformation(const TechnicalFacts& facts);
// A number of bytes divided and written "##,##0": whole, thousands grouped by ",".
QString KBytesText(qint64 bytes, int divisor);

class TechnicalInfoWindow : public DialogBase {
    Q_OBJECT
public:
    // The page shows family's counts as it is made.
    explicit TechnicalInfoWindow(const OpenFamily& family, QWidget* parent = nullptr);

    bool copied() const { return m_copied; }
    // The information text as built (CR LF line breaks).
    const QString& information() const { return m_information; }

    QPlainTextEdit* factsBox() const { return m_factsBox; }
    QPushButton* copyButton() const { return m_copyButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private slots:
    void copyToClipboard();
    // Next: the contact page, after a word about the information when it
    // has not been copied.
    void goToContactPage();
    void cancel();

private:
    // Opens the contact page; says so when no web browser could be started.
    void openContactPage();

    bool m_copied = false;
    QString m_information;
    QLabel* m_intro = nullptr;
    QPlainTextEdit* m_factsBox = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
