// The common dialog wrappers over a scripted backend: filters, flags, what a
// confirmation and a cancel hand back, and the custom colours kept between
// colour dialogs.
#include <QPrinter>
#include <gtest/gtest.h>

#include "platform/commondialogs.h"

using namespace tamsel;

namespace {

// Stands in for the real dialogs. A test fills in the answer, calls a Show method, then reads what
// arrived here. The file, colour, font and print overrides record their request before looking at
// confirm, so a cancelled dialog can be checked for its flags too.
class ScriptedBackend : public DialogBackend {
public:
    // What the next dialog answers.
    bool confirm = true;
    QStringList files;
    // Counts from 1: with 2, the open test gets the second name and pattern pair back.
    int filterIndex = 1;
    uint32_t colour = 0;
    QFont font;
    // Handed back through the print request, and only on a confirmation.
    int pageRange = 0, fromPage = 0, toPage = 0;
    // What the dialogs were asked.
    FileDialogRequest lastFile;
    uint32_t lastColourFlags = 0, lastColourInitial = 0;
    // Copied before the dialog changes the array, so it holds what the caller offered.
    std::array<uint32_t, 16> offeredColours{};
    QFont lastFont;
    PrintDialogRequest lastPrint;

    FileDialogAnswer fileDialog(const FileDialogRequest& r) override {
        lastFile = r;
        // A cancel answers with a default answer; the scripted files and index are left out of it.
        return confirm ? FileDialogAnswer{true, files, filterIndex} : FileDialogAnswer{};
    }
    std::optional<uint32_t> colorDialog(uint32_t initial, uint32_t flags, std::array<uint32_t, 16>& custom,
                                        QWidget*) override {
        lastColourFlags = flags;
        lastColourInitial = initial;
        offeredColours = custom;
        // Written through the reference before confirm is looked at, so the new colour reaches the
        // caller even from a cancelled dialog.
        custom[0] = 0x123456;  // the learner defines a colour
        if (!confirm) return std::nullopt;
        return colour;
    }
    std::optional<QFont> fontDialog(const QFont& initial, QWidget*) override {
        lastFont = initial;
        if (!confirm) return std::nullopt;
        return font;
    }
    bool printDialog(QPrinter& printer, PrintDialogRequest& r) override {
        // Copied before the range and pages below overwrite the request, so it keeps what was
        // asked.
        lastPrint = r;
        if (!confirm) return false;
        r.range = pageRange;
        r.fromPage = fromPage;
        r.toPage = toPage;
        // The copy count travels on the printer, not in the request.
        printer.setCopyCount(2);
        return true;
    }
    bool pageSetupDialog(QPrinter&, QWidget*) override { return confirm; }
};

// The order of the members matters: backend is initialised first, and dialogs then takes ownership
// of it. The plain pointer is only for scripting and reading the backend, and must not be deleted.
struct Dialogs {
    ScriptedBackend* backend = new ScriptedBackend;
    CommonDialogs dialogs{std::unique_ptr<DialogBackend>(backend)};
};

}  // namespace

TEST(CommonDialogs, FiltersInTheirThreeForms) {
    // The blank before the pattern is kept, and a second NUL closes the list. The NULs are added
    // as QChar(0) because one inside a plain literal would end the string there.
    EXPECT_EQ(NulSeparatedFilter("All (*.apc)| *.apc"),
              QString("All (*.apc)") + QChar(0) + " *.apc" + QChar(0) + QChar(0));
    EXPECT_EQ(QtDialogFilters("All (*.apc)| *.apc"), QStringList{"All (*.apc)"});
    // A colon separates like a bar, semicolons become blanks, and the pattern is added to the name
    // in brackets. Above, a name that already shows its pattern doesn't get it twice.
    EXPECT_EQ(QtDialogFilters("Pictures|*.bmp;*.jpg|Text:*.txt"),
              (QStringList{"Pictures (*.bmp *.jpg)", "Text (*.txt)"}));
    EXPECT_TRUE(QtDialogFilters("").isEmpty());
}

TEST(CommonDialogs, OpenAndSaveConfirmedAndCancelled) {
    Dialogs d;
    d.backend->files = {"/home/learner/backup.ndf"};
    d.backend->filterIndex = 2;
    OpenDialogArgs open;
    open.filter = "All (*.ndf)| *.ndf|Any|*.*";
    open.fileMustExist = true;
    open.hideReadOnly = true;
    open.flags = 0x20 | 0x40 | 0x800;  // hook and template bits are never passed on
    ASSERT_TRUE(d.dialogs.ShowOpenDialog(open));
    // Of the caller's bits 0x800 stays while 0x20 and 0x40 are dropped; the two switches add
    // 0x1000 and 0x4.
    EXPECT_EQ(d.backend->lastFile.flags, 0x1000u | 0x4u | 0x800u);
    EXPECT_EQ(d.backend->lastFile.filters, (QStringList{"All (*.ndf)", "Any (*.*)"}));
    EXPECT_EQ(open.fileName, "/home/learner/backup.ndf");
    EXPECT_EQ(open.fileTitle, "backup.ndf");
    EXPECT_EQ(open.filterIndex, 2);
    // The filter comes back starting at the chosen pair: index 2 drops the "All" pair.
    EXPECT_EQ(open.filter, "Any|*.*");
    EXPECT_EQ(open.flags, 0x1000u | 0x4u | 0x800u);
    EXPECT_EQ(d.dialogs.lastResult(), 1);

    d.backend->confirm = false;
    OpenDialogArgs cancelled;
    cancelled.fileName = "old.ndf";
    cancelled.filter = "All (*.ndf)| *.ndf";
    cancelled.filterIndex = 1;
    // A cancel doesn't leave the arguments alone: name, filter and flags are cleared. The index
    // becomes -1 here but 0 for the save dialog below.
    EXPECT_FALSE(d.dialogs.ShowOpenDialog(cancelled));
    EXPECT_EQ(cancelled.fileName, "");
    EXPECT_EQ(cancelled.filterIndex, -1);
    EXPECT_EQ(cancelled.filter, "");
    EXPECT_EQ(cancelled.flags, 0u);
    EXPECT_EQ(d.dialogs.lastResult(), 0);

    SaveDialogArgs save;
    save.filter = "All (*.apc)| *.apc";
    save.filterIndex = 1;
    EXPECT_FALSE(d.dialogs.ShowSaveDialog(save));
    EXPECT_EQ(save.filterIndex, 0);
    EXPECT_EQ(d.backend->lastFile.flags, 0x2u | 0x4u);  // overwrite prompt, hide read-only
    EXPECT_TRUE(d.backend->lastFile.save);
}

TEST(CommonDialogs, ColourDialogKeepsTheCustomColoursAndCancelGivesMinusOne) {
    Dialogs d;
    d.backend->colour = 0x0000FF;  // red
    ColorDialogArgs a;
    a.colour = 0x00FF00;
    ASSERT_TRUE(d.dialogs.ShowColorDialog(a));
    // Red sits in the lowest byte, so 0x0000FF is red and blue is 0xFF0000.
    EXPECT_EQ(a.colour, 0xFF);
    EXPECT_EQ(d.backend->lastColourInitial, 0x00FF00u);
    EXPECT_EQ(d.backend->lastColourFlags, 0x1u | 0x100u);  // initial colour, any colour
    EXPECT_EQ(d.dialogs.customColours()[0], 0x123456u);

    d.backend->confirm = false;
    ColorDialogArgs b;
    b.anyColour = false;
    b.openFull = true;
    b.flags = 0x10;
    EXPECT_FALSE(d.dialogs.ShowColorDialog(b));
    EXPECT_EQ(b.colour, -1);
    EXPECT_EQ(d.backend->offeredColours[0], 0x123456u);  // offered again
    // The caller's 0x10 is dropped. Without anyColour 0x80 replaces 0x100, and openFull adds 0x2.
    EXPECT_EQ(d.backend->lastColourFlags, 0x1u | 0x80u | 0x2u);
    EXPECT_EQ(ColourOfRgb(0xFF), QColor(255, 0, 0));
    EXPECT_EQ(RgbValue(QColor(0, 0, 255)), 0xFF0000u);
}

TEST(CommonDialogs, FontDialogStartsFromTheFontAndHandsItBack) {
    Dialogs d;
    QFont chosen("DejaVu Sans");
    chosen.setPointSizeF(14);
    chosen.setBold(true);
    chosen.setItalic(true);
    d.backend->font = chosen;
    FontDialogArgs a;
    a.font = {"DejaVu Serif", 10, false, false, true, false, 400};
    ASSERT_TRUE(d.dialogs.ShowFontDialog(a));
    EXPECT_EQ(d.backend->lastFont.family(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(d.backend->lastFont.pointSizeF(), 10);
    EXPECT_TRUE(d.backend->lastFont.underline());
    EXPECT_EQ(a.font.name, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(a.font.size, 14);
    EXPECT_TRUE(a.font.bold);
    EXPECT_TRUE(a.font.italic);
    // The underline of the starting font is gone, as the chosen font replaces all of it; bold
    // likewise turns weight 400 into 700.
    EXPECT_FALSE(a.font.underline);
    EXPECT_EQ(a.font.weight, 700);
    EXPECT_EQ(a.flags, 0x1u | 0x40u);  // screen fonts, from the font

    FontDialogArgs limited;
    limited.colour = 255;
    limited.maxSize = 12;
    ASSERT_TRUE(d.dialogs.ShowFontDialog(limited));
    // The backend still answers 14 points; the wrapper cuts that to maxSize.
    EXPECT_DOUBLE_EQ(limited.font.size, 12);
    EXPECT_EQ(limited.flags, 0x1u | 0x40u | 0x100u | 0x2000u);

    d.backend->confirm = false;
    FontDialogArgs kept;
    kept.font.name = "Keep";
    EXPECT_FALSE(d.dialogs.ShowFontDialog(kept));
    // Unlike the file and colour dialogs, a cancelled font dialog leaves the caller's values as
    // they were.
    EXPECT_EQ(kept.font.name, "Keep");
}

TEST(CommonDialogs, PrintDialogAsThePrintButtonCallsIt) {
    Dialogs d;
    d.backend->pageRange = 1;
    d.backend->fromPage = 2;
    d.backend->toPage = 3;
    PrintDialogArgs a;  // all pages, no selection, print to file hidden and disabled
    ASSERT_TRUE(d.dialogs.ShowPrintDialog(a));
    EXPECT_EQ(d.backend->lastPrint.flags, 0x4u | 0x100u | 0x40000u | 0x80000u | 0x100000u);
    EXPECT_EQ(d.backend->lastPrint.maxPage, 65535);
    EXPECT_EQ(a.range, 1);
    EXPECT_EQ(a.fromPage, 2);
    EXPECT_EQ(a.toPage, 3);
    EXPECT_EQ(a.copies, 2);
    // The caller gets a pointer to the printer that dialogs itself hands out, not one of its own.
    EXPECT_EQ(a.printer, d.dialogs.printer());
    EXPECT_EQ(d.dialogs.lastPrinterSettings().copies, 2);

    d.backend->confirm = false;
    PrintDialogArgs b;
    b.range = 2;
    b.fromPage = 5;
    EXPECT_FALSE(d.dialogs.ShowPrintDialog(b));
    EXPECT_EQ(b.range, 2);  // nothing changed
    EXPECT_EQ(b.fromPage, 5);
    EXPECT_EQ(b.printer, nullptr);
    EXPECT_FALSE(d.dialogs.ShowPageSetupDialog(nullptr));
}
