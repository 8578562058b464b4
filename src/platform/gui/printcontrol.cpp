#include "platform/gui/printcontrol.h"

#include <QPrinterInfo>

namespace printers {

QString pdfDeviceName() { return QStringLiteral("PDF File"); }
QStringList deviceNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(pdfDeviceName());
    return names;
}
QString defaultDeviceName() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? pdfDeviceName() : name;
}
bool outputAvailable() { return true; }

}  // namespace printers

struct PrintControl::State {
    PageDocument document;
    QString device = printers::defaultDeviceName();
    QString outputFileName;
    QString lastError;
};

PrintControl::PrintControl(QWidget* parent)
    : TwipsGeometry<QAbstractScrollArea>(parent), d(std::make_unique<State>()) {}
PrintControl::~PrintControl() = default;

PageDocument& PrintControl::document() { return d->document; }
const PageDocument& PrintControl::document() const { return d->document; }
void PrintControl::setAction(int action) { d->document.setAction(action); }
int PrintControl::deviceCount() const { return static_cast<int>(printers::deviceNames().size()); }
QString PrintControl::deviceName(int index) const { return printers::deviceNames().value(index); }
QString PrintControl::device() const { return d->device; }
void PrintControl::setDevice(const QString& name) {
    if (printers::deviceNames().contains(name)) d->device = name;
}
bool PrintControl::isPdfDevice() const { return d->device == printers::pdfDeviceName(); }
bool PrintControl::paperSizeSupported(int) const { return true; }
bool PrintControl::printerProperties() { return false; }
QString PrintControl::outputFileName() const { return d->outputFileName; }
void PrintControl::setOutputFileName(const QString& path) { d->outputFileName = path; }
PrintControl::PrintResult PrintControl::printPages(int, int, int) { return Failed; }
PrintControl::PrintResult PrintControl::printShownPage() { return Failed; }
PrintControl::PrintResult PrintControl::printAllPages() { return Failed; }
QString PrintControl::lastError() const { return d->lastError; }
void PrintControl::paintEvent(QPaintEvent*) {}
void PrintControl::resizeEvent(QResizeEvent*) {}
void PrintControl::mouseMoveEvent(QMouseEvent*) {}
void PrintControl::scrollContentsBy(int, int) {}
