// The print module (libtamsel-print.so): printers and their dialogs on Qt
// Print Support, which with the print system's client library is loaded
// only when a window first prints or shows a print dialog.
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/commondialogs.h"
#include "platform/printsupport.h"

namespace tamsel {
namespace {

using namespace dialogflag;

// Holds no state of its own: each call works on the QPrinter it is given, which carries the
// choices from a dialog to the later calls. One instance can therefore serve every caller.
class QtPrintSupport final : public PrintSupport {
public:
    std::shared_ptr<QPrinter> makePrinter(const QString& pdfPath) override {
        // An empty path means a real printer in high-resolution mode. The PDF printer below keeps
        // QPrinter's default screen-resolution mode, so page layout has to go by the device's own
        // resolution.
        if (pdfPath.isEmpty()) return std::make_shared<QPrinter>(QPrinter::HighResolution);
        auto printer = std::make_shared<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        return printer;
    }

    QPagedPaintDevice* device(QPrinter& printer) override { return &printer; }

    QString printerName(const QPrinter& printer) override { return printer.printerName(); }

    bool choosePrinter(QPrinter& printer, QWidget* owner) override {
        QPrintDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }

    // The request is read before the dialog and written back only when it is accepted; after a
    // cancel r is unchanged.
    bool printDialog(QPrinter& printer, PrintDialogRequest& r) override {
        QPrintDialog dialog(&printer, r.owner);
        QAbstractPrintDialog::PrintDialogOptions options;
        // The request's flags switch things off while Qt's options switch them on, hence the
        // negated tests.
        if (!(r.flags & kPrintNoPageNums)) options |= QAbstractPrintDialog::PrintPageRange;
        if (!(r.flags & kPrintNoSelection)) options |= QAbstractPrintDialog::PrintSelection;
        if (!(r.flags & (kPrintHidePrintToFile | kPrintDisablePrintToFile)))
            options |= QAbstractPrintDialog::PrintToFile;
        options |= QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
        dialog.setOptions(options);
        dialog.setMinMax(r.minPage, r.maxPage);
        // A range such as 2 to 5 is passed on; 0 to 0 or 5 to 2 is skipped and the dialog keeps
        // its own values.
        if (r.toPage >= r.fromPage && r.fromPage >= 1) dialog.setFromTo(r.fromPage, r.toPage);
        dialog.setPrintRange(r.range == 1   ? QAbstractPrintDialog::PageRange
                             : r.range == 2 ? QAbstractPrintDialog::Selection
                                            : QAbstractPrintDialog::AllPages);
        if (dialog.exec() != QDialog::Accepted) return false;
        // The same codes as on the way in: 1 for a page range, 2 for the selection, 0 for anything
        // else.
        r.range = dialog.printRange() == QAbstractPrintDialog::PageRange   ? 1
                  : dialog.printRange() == QAbstractPrintDialog::Selection ? 2
                                                                           : 0;
        r.fromPage = dialog.fromPage();
        r.toPage = dialog.toPage();
        return true;
    }

    bool pageSetupDialog(QPrinter& printer, QWidget* owner) override {
        QPageSetupDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }

    void setCopies(QPrinter& printer, int copies, bool collate) override {
        // Zero or a negative count keeps the printer's present number, while collation is set
        // either way.
        if (copies > 0) printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
    }

    PrinterSettings settings(const QPrinter& printer) override {
        PrinterSettings s;
        s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        // This is Qt's readable, localized name, made for display rather than for comparing.
        s.paperSize = printer.pageLayout().pageSize().name();
        s.copies = printer.copyCount();
        s.quality = printer.resolution();
        s.collate = printer.collateCopies();
        return s;
    }

    QString outputFileName(const QPrinter& printer) override { return printer.outputFileName(); }
};

}  // namespace
}  // namespace tamsel

// C linkage keeps the name unmangled, so it can be looked up in the loaded module. The object is
// built on the first call and belongs to the module: callers must not delete it.
extern "C" __attribute__((visibility("default"))) tamsel::PrintSupport* tamselPrintSupport() {
    static tamsel::QtPrintSupport support;
    return &support;
}
