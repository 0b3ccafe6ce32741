#pragma once
// Printing the page: the platform's print dialog chooses a printer, and the
// page buffer (the page picture with every object drawn) goes to that
// printer scaled to its page width, the aspect ratio kept; an HTML page is
// printed as its document. QtPagePrinter asks with QPrintDialog; PdfPagePrinter
// (tests and tools) writes a PDF file without asking. The printers and the
// dialog come from the print module (platform/printsupport.h), loaded when
// the learner first prints; without it the learner is told that printing is
// not available and nothing is printed.
#include <QImage>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tamsel {

class PrintSupport;

class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Lets the learner choose; false when cancelled or when there is no printer.
    virtual bool choose(QWidget* parent) = 0;
    // Prints on the printer chosen last; false when it cannot be printed.
    bool printPicture(const QImage& page);
    bool printDocument(QTextDocument& document);

protected:
    // The print module's (the learner told when it cannot be loaded), and
    // the printer made by it; null without them.
    PrintSupport* support();
    QPrinter* printer();
    virtual std::shared_ptr<QPrinter> makePrinter(PrintSupport& support) = 0;

private:
    std::shared_ptr<QPrinter> m_printer;  // the print module's: freed by its code
};

// The printer is set up when the learner first prints (setting it up asks
// the print system for its printers, which a page window's opening would
// otherwise wait for); it is kept, with the learner's choice, from then on.
class QtPagePrinter : public PagePrinter {
public:
    bool choose(QWidget* parent) override;

protected:
    std::shared_ptr<QPrinter> makePrinter(PrintSupport& support) override;
};

class PdfPagePrinter : public PagePrinter {
public:
    explicit PdfPagePrinter(const QString& pdfPath) : m_path(pdfPath) {}
    bool choose(QWidget*) override;
    int choices() const { return m_choices; }

protected:
    std::shared_ptr<QPrinter> makePrinter(PrintSupport& support) override;

private:
    QString m_path;
    int m_choices = 0;
};

}  // namespace tamsel
