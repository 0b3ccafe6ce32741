#pragma once
// What printing asks of the print module (libtamsel-print.so, on Qt Print
// Support, loaded when a window first prints or shows a print dialog): the
// printers, Qt's print and page setup dialogs, and the printer's settings.
// The program holds its printers as QPrinter pointers and reaches them
// through these virtual functions alone, so it links nothing of Qt Print
// Support, and the module needs nothing of the program's own code.
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace tamsel {

struct PrintDialogRequest;
struct PrinterSettings;

class PrintSupport {
public:
    virtual ~PrintSupport() = default;
    // A printer at the print system's resolution; with a file name, one that
    // writes that PDF file at the default resolution.
    virtual std::shared_ptr<QPrinter> makePrinter(const QString& pdfPath) = 0;
    // What a painter or a document draws on.
    virtual QPagedPaintDevice* device(QPrinter& printer) = 0;
    virtual QString printerName(const QPrinter& printer) = 0;
    // Qt's print dialog as it comes; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* owner) = 0;
    // Qt's print dialog set up as the request says; the range and pages come back changed.
    virtual bool printDialog(QPrinter& printer, PrintDialogRequest& request) = 0;
    virtual bool pageSetupDialog(QPrinter& printer, QWidget* owner) = 0;
    virtual void setCopies(QPrinter& printer, int copies, bool collate) = 0;
    // Orientation, paper, copies, resolution and collation as the printer has them now.
    virtual PrinterSettings settings(const QPrinter& printer) = 0;
    // The file printed to; empty for a printer.
    virtual QString outputFileName(const QPrinter& printer) = 0;
};

// The print module's, loaded on the first call; null with *reason set when
// it cannot be loaded.
PrintSupport* printSupport(QString* reason);

// The entry of the print module.
using PrintSupportEntry = PrintSupport* (*)();

}  // namespace tamsel

extern "C" tamsel::PrintSupport* tamselPrintSupport();
