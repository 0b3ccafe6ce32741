#include "viewer/pageprinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "platform/logger.h"

namespace tamsel {

bool PagePrinter::printPicture(const QImage& page) {
    if (page.isNull()) return false;
    QPrinter& p = printer();
    QPainter painter;
    if (!painter.begin(&p)) {
        logWarning(QStringLiteral("print: the printer \"%1\" cannot be opened").arg(p.printerName()));
        return false;
    }
    const QRect area = painter.viewport();
    const double r = double(area.width()) / page.width();
    painter.drawImage(QRectF(0, 0, area.width(), page.height() * r), page);
    return painter.end();
}

bool PagePrinter::printDocument(QTextDocument& document) {
    document.print(&printer());
    return true;
}

QtPagePrinter::QtPagePrinter() = default;
QtPagePrinter::~QtPagePrinter() = default;

QPrinter& QtPagePrinter::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool QtPagePrinter::choose(QWidget* parent) {
    QPrintDialog dialog(&printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

PdfPagePrinter::PdfPagePrinter(const QString& pdfPath) : m_printer(std::make_unique<QPrinter>()) {
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfPath);
}
PdfPagePrinter::~PdfPagePrinter() = default;

bool PdfPagePrinter::choose(QWidget*) {
    ++m_choices;
    return true;
}

}  // namespace tamsel
