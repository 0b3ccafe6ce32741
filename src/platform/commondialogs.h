#pragma once
// The common dialogs every window borrows: open and save file names, colour,
// font, print and page setup. Each wrapper takes its arguments in one struct,
// shows the dialog modally and hands the choices back in the same struct; the
// result is true only when the learner confirmed. The dialogs themselves come
// from a DialogBackend: QtDialogBackend (Qt's dialogs) in the program, a
// scripted one in tests.
//
// Filters are written the program's way, description and pattern
// alternating with "|" (or ":") between them: "All (*.ndf)| *.ndf".
// File names are native paths. Colours are Windows RGB values (red in the
// low byte), -1 meaning none.
//
// State kept for the whole run (one CommonDialogs per program, in the
// application context): the 16 custom colours offered by every colour dialog
// (the system colours until a dialog changes them), the last result (1
// confirmed, 0 cancelled), and the last printer settings.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QPrinter;

namespace tamsel {

// Flag words as the dialogs' callers know them.
namespace dialogflag {
inline constexpr uint32_t kReadOnly = 0x1;
inline constexpr uint32_t kOverwritePrompt = 0x2;
inline constexpr uint32_t kHideReadOnly = 0x4;
inline constexpr uint32_t kHookAndTemplate = 0x20 | 0x40;  // never passed on
inline constexpr uint32_t kAllowMultiSelect = 0x200;
inline constexpr uint32_t kFileMustExist = 0x1000;

inline constexpr uint32_t kColorRgbInit = 0x1;
inline constexpr uint32_t kColorFullOpen = 0x2;
inline constexpr uint32_t kColorPreventFullOpen = 0x4;
inline constexpr uint32_t kColorHookAndTemplate = 0x10 | 0x20;
inline constexpr uint32_t kColorSolidColor = 0x80;
inline constexpr uint32_t kColorAnyColor = 0x100;

inline constexpr uint32_t kFontScreenFonts = 0x1;
inline constexpr uint32_t kFontPrinterFonts = 0x2;
inline constexpr uint32_t kFontHookAndTemplate = 0x8 | 0x10 | 0x200;
inline constexpr uint32_t kFontInitToLogFont = 0x40;
inline constexpr uint32_t kFontEffects = 0x100;
inline constexpr uint32_t kFontLimitSize = 0x2000;

inline constexpr uint32_t kPrintSelection = 0x1;
inline constexpr uint32_t kPrintPageNums = 0x2;
inline constexpr uint32_t kPrintNoSelection = 0x4;
inline constexpr uint32_t kPrintNoPageNums = 0x8;
inline constexpr uint32_t kPrintCollate = 0x10;
inline constexpr uint32_t kPrintToFile = 0x20;
inline constexpr uint32_t kPrintUseDevModeCopies = 0x40000;
inline constexpr uint32_t kPrintNoWarning = 0x80;
inline constexpr uint32_t kPrintReturnDc = 0x100;
inline constexpr uint32_t kPrintDisablePrintToFile = 0x80000;
inline constexpr uint32_t kPrintHidePrintToFile = 0x100000;
}  // namespace dialogflag

struct OpenDialogArgs {
    QString fileName;   // in: the name offered; out: the chosen file
    QString fileTitle;  // out: the chosen file's name without its folder
    bool fileMustExist = false;
    bool multipleSelection = false;  // the first chosen file is returned
    bool readOnly = false;           // in/out
    bool hideReadOnly = false;
    QString filter;       // in: the list; out: the chosen "description|pattern"
    int filterIndex = 0;  // in/out, 1-based; -1 after a cancel
    QString initialFolder;
    QString title;
    QString defaultExtension;
    QWidget* owner = nullptr;
    uint32_t flags = 0;  // in: extra flags; out: the flags the dialog ran with (0 after a cancel)
};

struct SaveDialogArgs {
    QString fileName;
    QString fileTitle;
    bool overwritePrompt = true;
    QString filter;
    int filterIndex = 0;  // 0 after a cancel
    QString initialFolder;
    QString title;
    QString defaultExtension;
    QWidget* owner = nullptr;
    uint32_t flags = 0;
};

struct ColorDialogArgs {
    int32_t colour = 0;  // in/out; -1 after a cancel
    bool anyColour = true;
    bool openFull = false;
    bool preventFullOpen = false;
    QWidget* owner = nullptr;
    uint32_t flags = 0;
};

struct DialogFont {
    QString name;
    double size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int weight = 400;  // 100..900
};

struct FontDialogArgs {
    DialogFont font;  // in/out (unchanged after a cancel)
    bool printerFonts = false;
    int32_t colour = 0;  // non-zero: the effects are offered
    double minSize = 0;  // non-zero limits: the chosen size is kept inside them
    double maxSize = 0;
    QWidget* owner = nullptr;
    uint32_t flags = 0;  // in/out
};

struct PrintDialogArgs {
    int range = 0;  // in/out: 0 all pages, 1 page numbers, 2 selection
    bool noPageNumbers = false;
    int fromPage = 1;  // in/out
    int toPage = -1;   // in/out; below fromPage: no range offered
    bool noSelection = true;
    int copies = 0;  // in/out
    bool showPrintToFile = false;
    bool disablePrintToFile = true;
    bool printToFile = false;  // in/out
    bool collate = false;      // in/out
    bool noWarning = false;
    QWidget* owner = nullptr;
    QPrinter* printer = nullptr;  // null: the program's own printer; out: the printer to draw on
    uint32_t flags = 0;
};

// What the printer was last set to by a print dialog.
struct PrinterSettings {
    int orientation = 0;  // 1 portrait, 2 landscape (0: never set)
    QString paperSize;
    int copies = 0;
    int quality = 0;  // dots per inch
    bool collate = false;
};

// A file dialog as the backend sees it.
struct FileDialogRequest {
    bool save = false;
    QString title;
    QString folder;
    QString fileName;
    QString defaultExtension;
    QStringList filters;  // Qt's form, "All (*.ndf)"
    int filterIndex = 0;  // 1-based; 0: the first
    uint32_t flags = 0;
    QWidget* owner = nullptr;
};
struct FileDialogAnswer {
    bool confirmed = false;
    QStringList files;
    int filterIndex = 0;  // 1-based
};
struct PrintDialogRequest {
    uint32_t flags = 0;
    int range = 0;
    int fromPage = 1, toPage = -1, minPage = 1, maxPage = 65535;
    QWidget* owner = nullptr;
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual FileDialogAnswer fileDialog(const FileDialogRequest& request) = 0;
    // The custom colours are offered and taken back.
    virtual std::optional<uint32_t> colorDialog(uint32_t initialRgb, uint32_t flags,
                                                std::array<uint32_t, 16>& customColours, QWidget* owner) = 0;
    virtual std::optional<QFont> fontDialog(const QFont& initial, QWidget* owner) = 0;
    // Sets the printer up; the request's range and pages come back changed.
    virtual bool printDialog(QPrinter& printer, PrintDialogRequest& request) = 0;
    virtual bool pageSetupDialog(QPrinter& printer, QWidget* owner) = 0;
};

// Qt's own dialogs.
class QtDialogBackend : public DialogBackend {
public:
    FileDialogAnswer fileDialog(const FileDialogRequest& request) override;
    std::optional<uint32_t> colorDialog(uint32_t initialRgb, uint32_t flags,
                                        std::array<uint32_t, 16>& customColours, QWidget* owner) override;
    std::optional<QFont> fontDialog(const QFont& initial, QWidget* owner) override;
    bool printDialog(QPrinter& printer, PrintDialogRequest& request) override;
    bool pageSetupDialog(QPrinter& printer, QWidget* owner) override;
};

// "All (*.ndf)| *.ndf" -> description and pattern pairs.
struct FilterPair {
    QString description;
    QString pattern;
};
QList<FilterPair> ParseDialogFilter(const QString& filter);
// The platform's form: every "|" and ":" a NUL, the list ended by two NULs.
QString NulSeparatedFilter(const QString& filter);
// Qt's form of each pair, "All (*.ndf)".
QStringList QtDialogFilters(const QString& filter);

// Windows RGB value (red in the low byte) and back.
uint32_t RgbValue(const QColor& colour);
QColor ColourOfRgb(uint32_t rgb);

// Making and destroying one needs nothing of the dialogs' code (the start
// makes the program's one before the launcher paints, and the dialogs stay
// with the windows that show them): Qt's dialogs are made when first shown,
// and the printer and its dialogs come from the print module
// (platform/printsupport.h), loaded then. Without it the print and page
// setup dialogs answer as cancelled, logged.
class CommonDialogs {
public:
    // Null: Qt's dialogs.
    explicit CommonDialogs(std::unique_ptr<DialogBackend> backend = nullptr)
        : m_backend(std::move(backend)) {}
    void setBackend(std::unique_ptr<DialogBackend> backend) { m_backend = std::move(backend); }

    bool ShowOpenDialog(OpenDialogArgs& args);
    bool ShowSaveDialog(SaveDialogArgs& args);
    bool ShowColorDialog(ColorDialogArgs& args);
    bool ShowFontDialog(FontDialogArgs& args);
    bool ShowPrintDialog(PrintDialogArgs& args);
    // The object editors' colour and font choices, in Qt's types, through the
    // same backend and custom colours; nothing when the learner cancels.
    std::optional<QColor> chooseColor(const QColor& start, QWidget* owner);
    std::optional<QFont> chooseFont(const QFont& start, QWidget* owner);
    // The printer's paper, orientation and margins; null printer: the program's own.
    bool ShowPageSetupDialog(QWidget* owner, QPrinter* printer = nullptr);

    // 1 confirmed, 0 cancelled.
    int lastResult() const { return m_lastResult; }
    const std::array<uint32_t, 16>& customColours();
    const PrinterSettings& lastPrinterSettings() const { return m_printerSettings; }
    // The program's own printer (made on first use); null when the print
    // module cannot be loaded.
    QPrinter* printer();

private:
    DialogBackend& backend();

    std::unique_ptr<DialogBackend> m_backend;  // null: Qt's, made when first wanted
    std::shared_ptr<QPrinter> m_printer;       // the print module's: freed by its code
    std::array<uint32_t, 16> m_customColours{};
    bool m_customColoursSet = false;
    int m_lastResult = 0;
    PrinterSettings m_printerSettings;
};

}  // namespace tamsel
