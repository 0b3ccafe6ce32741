#pragma once
// Printing the page: the platform's print dialog chooses a printer, and the
// page buffer (the page picture with every object drawn) goes to that
// printer scaled to its page width, the aspect ratio kept; an HTML page is
// printed as its document. QtPagePrinter asks with QPrintDialog; PdfPagePrinter
// (tests and tools) writes a PDF file without asking.
#include <QImage>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tamsel {

class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Lets the learner choose; false when cancelled.
    virtual bool choose(QWidget* parent) = 0;
    // Prints on the printer chosen last; false when it cannot be printed.
    bool printPicture(const QImage& page);
    bool printDocument(QTextDocument& document);

protected:
    virtual QPrinter& printer() = 0;
};

// The printer is set up when the learner first prints (setting it up asks
// the print system for its printers, which a page window's opening would
// otherwise wait for); it is kept, with the learner's choice, from then on.
class QtPagePrinter : public PagePrinter {
public:
    QtPagePrinter();
    ~QtPagePrinter() override;
    bool choose(QWidget* parent) override;

protected:
    QPrinter& printer() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};

class PdfPagePrinter : public PagePrinter {
public:
    explicit PdfPagePrinter(const QString& pdfPath);
    ~PdfPagePrinter() override;
    bool choose(QWidget*) override;
    int choices() const { return m_choices; }

protected:
    QPrinter& printer() override { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
    int m_choices = 0;
};

}  // namespace tamsel
