/*
 * Prints a page picture or a text document on a printer that is made at first need and then kept.
 * Both print methods and QtPagePrinter's choose() get it through printer(), which asks support()
 * for the print module and leaves the making to the derived class.
 */
#include "viewer/pageprinter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include "core/plainmessage.h"
#include "platform/logger.h"
#include "platform/printsupport.h"

namespace tamsel {

PrintSupport* PagePrinter::support() {
    QString reason;
    PrintSupport* s = printSupport(&reason);
    if (!s) {
        logWarning(QStringLiteral("print: %1").arg(reason));
        ShowPlainMessage(QStringLiteral("Printing is not available: ") + reason, PlainButtons::Ok, {},
                         PlainIcon::Exclamation);
    }
    return s;
}

QPrinter* PagePrinter::printer() {
    // A failure is not remembered: the next call tries again, and the user is told again.
    if (!m_printer)
        if (PrintSupport* s = support()) m_printer = makePrinter(*s);
    return m_printer.get();
}

bool PagePrinter::printPicture(const QImage& page) {
    if (page.isNull()) return false;
    QPrinter* p = printer();
    if (!p) return false;
    // A printer exists only after support() returned the module, so it is fetched here without
    // asking for a reason.
    PrintSupport& s = *printSupport(nullptr);
    QPainter painter;
    if (!painter.begin(s.device(*p))) {
        logWarning(QStringLiteral("print: the printer \"%1\" cannot be opened").arg(s.printerName(*p)));
        return false;
    }
    const QRect area = painter.viewport();
    // Only the width is fitted: a 1200 by 800 picture on an area 4800 wide gets r = 4 and is drawn
    // 4800 by 3200. The null check above keeps the width from being 0.
    const double r = double(area.width()) / page.width();
    painter.drawImage(QRectF(0, 0, area.width(), page.height() * r), page);
    return painter.end();
}

bool PagePrinter::printDocument(QTextDocument& document) {
    QPrinter* p = printer();
    if (!p) return false;
    document.print(printSupport(nullptr)->device(*p));
    // print() returns nothing, so true means only that the document was sent to the printer.
    return true;
}

std::shared_ptr<QPrinter> QtPagePrinter::makePrinter(PrintSupport& support) {
    return support.makePrinter({});
}

bool QtPagePrinter::choose(QWidget* parent) {
    QPrinter* p = printer();
    return p && printSupport(nullptr)->choosePrinter(*p, parent);
}

std::shared_ptr<QPrinter> PdfPagePrinter::makePrinter(PrintSupport& support) {
    return support.makePrinter(m_path);
}

// Counts the calls, which choices() reports, and accepts without making a printer.
bool PdfPagePrinter::choose(QWidget*) {
    ++m_choices;
    return true;
}

}  // namespace tamsel
