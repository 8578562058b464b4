/*
 * Gathers facts about the program, the open family, the operating system, the program folder's
 * disk, the screen and the default printer into a TechnicalFacts. It turns those facts into a CR
 * LF text and shows it in a dialog that lets the user copy it to the clipboard before opening the
 * contact web page. MachineFacts reads the machine and TechnicalInformation only formats, so the
 * text depends on nothing but the facts it is given. The window builds the text once, in its
 * constructor; the copy slot sets m_copied, which Next checks before asking whether to copy. A
 * disk-space reader held in a function-local static can take the place of the system query in
 * MachineFacts.
 */
#include "startup/technicalinfowindow.h"

#include <cmath>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStorageInfo>
#include <QSysInfo>

#include "database/files.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"
#include "startup/startup.h"
#include "startup/version.h"
#include "windowhelpers/weblinks.h"

namespace {

// The paper-size code of the printer's paper; 0 for a paper without one.
int paperCode(const QPageSize& size) {
    // Only the listed page sizes have a code; any other QPageSize id, a custom size included,
    // falls to 0.
    switch (size.id()) {
        case QPageSize::Letter:
            return 1;
        case QPageSize::Tabloid:
            return 3;
        case QPageSize::Ledger:
            return 4;
        case QPageSize::Legal:
            return 5;
        case QPageSize::A3:
            return 8;
        case QPageSize::A4:
            return 9;
        case QPageSize::A5:
            return 11;
        default:
            return 0;
    }
}

// The name comes from the main window entry's paperSizeName function when one is set; without that
// function the result is empty, whatever the code.
QString paperName(int code) {
    const auto& name = mainWindowEntry().paperSizeName;
    return name ? name(code) : QString();
}

// The leading numbers of a version text ("6.1.0-18-amd64" gives 6, 1, 0).
QList<int> versionNumbers(const QString& text) {
    // Collects runs of digits into numbers and stops at the first separator other than a dot, or
    // once three numbers are in. Traced on "6.1.0-18": 6 is stored at the first dot, 1 at the
    // second, and 0 at the '-', which is not a dot, so the loop ends there. A text without digits
    // gives 0, 0, 0.
    QList<int> numbers;
    QString digits;
    // The appended blank ends the last digit run, so a text that ends in digits still stores its
    // final number.
    for (const QChar c : text + u' ') {
        if (c.isDigit()) {
            digits += c;
            continue;
        }
        if (!digits.isEmpty()) numbers.append(digits.toInt());
        digits.clear();
        if (c != u'.' || numbers.size() >= 3) break;
    }
    while (numbers.size() < 3) numbers.append(0);
    return numbers;
}

}  // namespace

void ShowTechnicalInfo(const OpenFamily& family, QWidget* owner) {
    // The window is a stack object, destroyed as soon as showModal returns.
    TechnicalInfoWindow page(family, owner);
    page.showModal();
}

QString KBytesText(qint64 bytes, int divisor) {
    // Rounds to the nearest whole unit, with halves going away from zero, before grouping: 1,536
    // bytes divided by 1024 is 1.5, which becomes 2.
    const qint64 whole = std::llround(static_cast<double>(bytes) / divisor);
    // The digits are grouped without their sign, so a comma never lands right after the minus.
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Commas go in from the right in steps of three: "1234567" takes one at 4 and then one at 1,
    // giving "1,234,567". Three digits or fewer get none.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return whole < 0 ? u'-' + digits : digits;
}

namespace {

DiskSpace systemDiskSpace(const QString& mountPoint) {
    DiskSpace space;
    const QStorageInfo disk(mountPoint);
    // A mount that is invalid or not ready leaves known false, and the text then skips both disk
    // lines.
    if (disk.isValid() && disk.isReady()) {
        space.known = true;
        space.totalBytes = disk.bytesTotal();
        space.freeBytes = disk.bytesFree();
        space.availableBytes = disk.bytesAvailable();
    }
    return space;
}

// It starts empty, so MachineFacts asks the system until setDiskSpaceReader installs a reader.
DiskSpaceReader& diskSpaceReader() {
    static DiskSpaceReader reader;
    return reader;
}

}  // namespace

void setDiskSpaceReader(DiskSpaceReader reader) {
    // Moving an empty std::function in makes the reader test false again.
    diskSpaceReader() = std::move(reader);
}

TechnicalFacts MachineFacts(const OpenFamily& family) {
    TechnicalFacts f;
    f.appPath = AppPath;
    f.personCount = family.config.PersonCount;
    f.marriageCount = family.config.MarriageCount;
    f.fileLoadPath = settings::read(settings::FileLoadPath);
    f.currentFile = settings::read(settings::CurrentFile);

    f.osName = QSysInfo::prettyProductName();
    // The kernel version, not the product name, supplies the three numbers, padded with zeros when
    // it has fewer.
    const QList<int> kernel = versionNumbers(QSysInfo::kernelVersion());
    f.osMajor = kernel[0];
    f.osMinor = kernel[1];
    f.osBuild = kernel[2];

    f.drive = GetDriveName(AppPath);
    // An installed reader takes the place of the system query for both the known flag and the
    // sizes.
    const DiskSpace disk = diskSpaceReader() ? diskSpaceReader()(f.drive) : systemDiskSpace(f.drive);
    if (disk.known) {
        f.diskKnown = true;
        f.diskTotalBytes = disk.totalBytes;
        // Blocks kept for the system are free but cannot take the user's files.
        f.diskFreeBytes = disk.availableBytes;
    }

    // The screen's own pixels: at a scale of 2 a window pixel covers four of
    // them, and the display is set to larger fonts although a window pixel
    // is still 15 twips.
    const double perScreenPixelX = twips::perPixelX() / screen::pixelRatio();
    const double perScreenPixelY = twips::perPixelY() / screen::pixelRatio();
    // Dividing the screen's size in twips by the twips per screen pixel gives device pixels. For
    // example, 1920 window pixels at 15 twips are 28,800 twips; at a ratio of 2 a screen pixel is
    // 7.5 twips, which gives 3840.
    f.screenWidthPixels = static_cast<int>(std::lround(double(screen::widthTwips()) / perScreenPixelX));
    f.screenHeightPixels = static_cast<int>(std::lround(double(screen::heightTwips()) / perScreenPixelY));
    // The stored figure is per screen pixel, so any ratio other than 1 moves it off 15 and the
    // text reports large fonts.
    f.twipsPerPixelX = perScreenPixelX;
    if (const auto& count = mainWindowEntry().screenColourCount) f.colours = count();

    // Without a printer the PDF file output is where everything prints.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        f.printerName = QStringLiteral("PDF File");
        // Imperial measurement picks code 1 and any other system picks 9, the codes paperCode
        // gives Letter and A4.
        const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        f.paperName = paperName(inches ? 1 : 9);
        f.printerPort = QStringLiteral("FILE:");
    } else {
        f.printerName = printer.printerName();
        f.paperName = paperName(paperCode(printer.defaultPageSize()));
        // The printer's location stands as the port text.
        f.printerPort = printer.location();
    }
    return f;
}

QString TechnicalInformation(const TechnicalFacts& f) {
    QString t;
    // Each entry goes through line, which puts NL before its text rather than after, so the text
    // never ends with a break.
    auto line = [&t](const QString& text) { t += NL + text; };
    t += NL;
    line(QStringLiteral("Torvak Family Tree Version: ") + ReleaseText + QStringLiteral(",  Build: ") +
         BuildVersionText());
    line(QStringLiteral("Install Folder: "));
    line(f.appPath);
    line(QStringLiteral("Number of Individuals: ") + Str(f.personCount));
    line(QStringLiteral("Number of Families: ") + Str(f.marriageCount));
    line(QStringLiteral("Current Path and Filename: "));
    line(f.fileLoadPath + f.currentFile);
    // A bare NL leaves a blank line between the program's facts and the system's facts.
    t += NL;
    // An unknown OS name still yields an empty line, so the lines after it keep their place.
    if (!f.osName.isEmpty())
        line(QStringLiteral("OS: ") + f.osName + QStringLiteral(",  Version: ") + Str(f.osMajor) + u'.' +
             QString::number(f.osMinor) + QStringLiteral(",  Build: ") + Str(f.osBuild));
    else
        line(QString());
    if (f.diskKnown) {
        // The total is divided by 1024 and the free space by 1000.
        line(QStringLiteral("Total Disk Space on ") + f.drive + QStringLiteral(":  ") +
             KBytesText(f.diskTotalBytes, 1024) + QStringLiteral(" KBytes"));
        line(QStringLiteral("Free Disk Space on ") + f.drive + QStringLiteral(":  ") +
             KBytesText(f.diskFreeBytes, 1000) + QStringLiteral(" KBytes"));
    }
    // Exactly 15 twips per screen pixel counts as small fonts; any other value, such as 7.5 at a
    // ratio of 2, prints large fonts.
    line(
        QStringLiteral("Screen Resolution = ") + QString::number(f.screenWidthPixels) + u'x' +
        QString::number(f.screenHeightPixels) + u' ' +
        (f.twipsPerPixelX == 15 ? QStringLiteral("using Small Fonts") : QStringLiteral("using Large Fonts")));
    // A divisor of 1 only groups the count with commas; no blank follows the colon.
    line(QStringLiteral("System Colours:") + KBytesText(f.colours, 1) + QStringLiteral(" colours"));
    // MachineFacts always sets a printer name, but a TechnicalFacts built by hand may leave it
    // empty, which drops all three printer lines.
    if (!f.printerName.isEmpty()) {
        line(QStringLiteral("Default Printer: ") + f.printerName);
        line(QStringLiteral("Paper Size: ") + f.paperName);
        line(QStringLiteral("Printer Port: ") + f.printerPort);
    }
    return t;
}

TechnicalInfoWindow::TechnicalInfoWindow(const OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmEmail"), parent) {
    setWindowTitle(QStringLiteral("Contact Torvak Solutions"));
    setFormSize(7970, 7205);
    setCentreOnShow(true);

    m_intro = makeLabel(QStringLiteral("Label1"), QString(), 240, 120, 7400, 2640);
    m_intro->setWordWrap(true);
    makeLabel(QStringLiteral("Label3"), QStringLiteral("Your System Information:"), 240, 2820, 4000, 255);
    m_factsBox = makeTextArea(QStringLiteral("Text1"), 240, 3090, 7400, 2880);
    m_factsBox->setReadOnly(true);
    m_copyButton =
        makeButton(QStringLiteral("butCopyToClip"),
                   QStringLiteral("Copy the Above Information to the Clipboard"), 240, 6180, 4300, 420);
    m_nextButton = makeButton(QStringLiteral("Command1"), QStringLiteral("Next"), 4920, 6180, 1300, 420);
    m_cancelButton = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancel"), 6340, 6180, 1300, 420);
    setCancelButton(m_cancelButton);
    connect(m_copyButton, &QPushButton::clicked, this, &TechnicalInfoWindow::copyToClipboard);
    connect(m_nextButton, &QPushButton::clicked, this, &TechnicalInfoWindow::goToContactPage);
    connect(m_cancelButton, &QPushButton::clicked, this, &TechnicalInfoWindow::cancel);

    m_intro->setText(
        QStringLiteral("If You Have a Technical Problem:") + NL +
        QStringLiteral("Please include the information below in the message along with a description of the "
                       "problem. ") +
        NL +
        QStringLiteral(
            "This information will help us resolve your problem faster and enable us to advise you more "
            "accurately of a course of action.") +
        NL +
        QStringLiteral(
            "To include it in the message click 'Copy the Above Information to the Clipboard' then click "
            "the 'Next' button to open your web browser and display the message web page.") +
        NL +
        QStringLiteral(
            "When the message web page appears select the 'Technical Information' box and paste the "
            "clipboard information by pressing 'Ctrl' 'V' or clicking the 'Paste' button."));
    // The counts are taken only here, when the window is made; the text does not follow later
    // changes to the family.
    m_information = TechnicalInformation(MachineFacts(family));
    // The box gets plain newlines while m_information keeps NL. Copying takes the box's text, so
    // the clipboard receives the newline form.
    m_factsBox->setPlainText(QString(m_information).replace(NL, QStringLiteral("\n")));
}

void TechnicalInfoWindow::copyToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_factsBox->toPlainText());
    // Marks the copy so that Next opens the page without asking.
    m_copied = true;
}

void TechnicalInfoWindow::goToContactPage() {
    // For uncopied text, Cancel closes the window as accepted without opening the page, and Yes
    // copies first. Both Yes and No then lead to the Internet notice, where only OK opens the
    // page.
    if (!m_copied) {
        const int answer = MsgBox(QStringLiteral("You haven't included any technical information. ") + NL +
                                      QStringLiteral("If you have a technical problem this information  ") +
                                      NL + QStringLiteral("can assist us to resolve your problem sooner. ") +
                                      NL + QStringLiteral("  ") + NL +
                                      QStringLiteral("Do you wish to copy the technical information ") + NL +
                                      QStringLiteral("to the clipboard for inclusion in the message?"),
                                  mb::YesNoCancel | mb::Question, QStringLiteral("Contact Torvak solutions"));
        if (answer == mb::Cancel) {
            accept();
            return;
        }
        if (answer == mb::Yes) copyToClipboard();
        const int online =
            MsgBox(QStringLiteral("To contact Torvak Solutions you need to be connected to the Internet."),
                   mb::OKCancel | mb::Information, QStringLiteral("Contact Torvak Solutions"));
        if (online == mb::OK) openContactPage();
        // The window is accepted whether or not the page was opened.
        accept();
        return;
    }
    openContactPage();
    accept();
}

void TechnicalInfoWindow::openContactPage() {
    const QString page = ContactPageAddress();
    OpenWebAddress(page, [page] { SayNoBrowserForPage(page, QStringLiteral("Contact Torvak Solutions")); });
}

void TechnicalInfoWindow::cancel() {
    // Closes as rejected, unlike the Cancel answer in goToContactPage, which accepts.
    done(Rejected);
}
