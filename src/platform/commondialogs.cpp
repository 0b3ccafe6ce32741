/*
 * Shows the file, colour, font and print dialogs behind argument structures that carry the
 * caller's wishes in and the learner's answer out. Each wrapper turns its arguments into a call on
 * one replaceable backend, records 1 or 0 in m_lastResult, and translates the answer back. The
 * custom colours and a default printer are kept between calls, so one dialog sees what an earlier
 * one left. Printing also depends on a separately obtained print support object, and without it
 * those dialogs answer as if cancelled.
 */
#include "platform/commondialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPalette>
#include <QRegularExpression>

#include "platform/logger.h"
#include "platform/printsupport.h"

namespace tamsel {

using namespace dialogflag;

// --- Filters and colours ------------------------------------------------------------------

QList<FilterPair> ParseDialogFilter(const QString& filter) {
    // Both ':' and '|' separate parts, so "Sound|*.wav:All|*.*" gives two pairs. A last part
    // without a partner is dropped.
    QString text = filter;
    text.replace(QLatin1Char(':'), QLatin1Char('|'));
    const QStringList parts = text.split(QLatin1Char('|'));
    QList<FilterPair> pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) pairs.append({parts[i], parts[i + 1]});
    return pairs;
}

// Each separator becomes a NUL and two more end the list. The text thus holds NULs inside, and its
// length must come from the QString, not from a search for the first NUL.
QString NulSeparatedFilter(const QString& filter) {
    QString text = filter;
    text.replace(QLatin1Char('|'), QChar(0));
    text.replace(QLatin1Char(':'), QChar(0));
    return text + QChar(0) + QChar(0);
}

QStringList QtDialogFilters(const QString& filter) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList list;
    for (const FilterPair& pair : ParseDialogFilter(filter)) {
        QString description = pair.description.trimmed();
        // Patterns already written in the description are removed, as they are added again from
        // the pair: "Sound (*.wav)" with "*.wav;*.mp3" becomes "Sound (*.wav *.mp3)". One entry is
        // made for each pair, in the same order, so that a filter index means the same in both
        // lists.
        description.remove(trailingPatterns);
        QString patterns = pair.pattern.trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        list << QStringLiteral("%1 (%2)").arg(description, patterns.simplified());
    }
    return list;
}

// Red sits in the lowest byte, the reverse of the usual 0xRRGGBB: red 255, green 128, blue 0 gives
// 0x0080FF. Alpha is not kept.
uint32_t RgbValue(const QColor& colour) {
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

QColor ColourOfRgb(uint32_t rgb) {
    return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

namespace {

// The desktop's colours in the order of the system colour numbers 0 to 15
// (scroll bar, desktop, active caption, inactive caption, menu, window,
// window frame, menu text, window text, caption text, active border,
// inactive border, application workspace, highlight, highlighted text,
// button face).
constexpr QPalette::ColorRole kSystemColourRoles[16] = {
    QPalette::Mid,    QPalette::Dark,   QPalette::Highlight,  QPalette::Mid,       QPalette::Window,
    QPalette::Base,   QPalette::Shadow, QPalette::WindowText, QPalette::Text,      QPalette::HighlightedText,
    QPalette::Button, QPalette::Button, QPalette::Dark,       QPalette::Highlight, QPalette::HighlightedText,
    QPalette::Button,
};

QFont qtFont(const DialogFont& f) {
    QFont font(f.name);
    if (f.size > 0) font.setPointSizeF(f.size);
    // A weight of zero or less counts as 400, and the rest is held to Qt's usable range of 100 to
    // 900.
    font.setWeight(QFont::Weight(std::clamp(f.weight > 0 ? f.weight : 400, 100, 900)));
    // Bold only raises a lighter weight: 400 becomes 700, while 600 or 900 stays as asked.
    if (f.bold && font.weight() < QFont::DemiBold) font.setWeight(QFont::Bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikethrough);
    return font;
}

DialogFont dialogFont(const QFont& font) {
    DialogFont f;
    f.name = font.family();
    // Sizes are rounded to a tenth of a point, so 11.96 is reported as 12.
    f.size = std::round(font.pointSizeF() * 10) / 10;
    f.weight = font.weight();
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikethrough = font.strikeOut();
    return f;
}

QString fileTitle(const QString& path) {
    return QFileInfo(path).fileName();
}

QString chosenFilter(const QString& filter, int index) {
    const QList<FilterPair> pairs = ParseDialogFilter(filter);
    // Indexes count from 1. The 0 that stands for an unknown filter, or a number past the end,
    // gives an empty text.
    if (index < 1 || index > pairs.size()) return {};
    return pairs[index - 1].description + QLatin1Char('|') + pairs[index - 1].pattern;
}

}  // namespace

// --- Qt's dialogs ---------------------------------------------------------------------------

FileDialogAnswer QtDialogBackend::fileDialog(const FileDialogRequest& r) {
    QFileDialog dialog(r.owner, r.title, r.folder);
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (r.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (r.flags & kAllowMultiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode((r.flags & kFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so a missing flag has to switch the question
    // off.
    if (r.save && !(r.flags & kOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.filters.isEmpty()) {
        dialog.setNameFilters(r.filters);
        // Index 0 and index 1 both select the first filter, and so does an index past the end of
        // the list.
        dialog.selectNameFilter(r.filters.value(std::max(0, r.filterIndex - 1), r.filters.first()));
    }
    if (!r.defaultExtension.isEmpty()) dialog.setDefaultSuffix(r.defaultExtension);
    if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted) return answer;
    // An accepted dialog without a file does not count as confirmed. The wrappers take
    // files.first() on the strength of this, so any other backend must keep the same rule.
    answer.confirmed = !dialog.selectedFiles().isEmpty();
    answer.files = dialog.selectedFiles();
    // indexOf gives -1 for a filter not in the list, which turns into 0 here; the first filter is
    // 1.
    answer.filterIndex = int(r.filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

std::optional<uint32_t> QtDialogBackend::colorDialog(uint32_t initialRgb, uint32_t flags,
                                                     std::array<uint32_t, 16>& customColours,
                                                     QWidget* owner) {
    // Qt keeps one set of custom colours for the process: lend it ours.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ColourOfRgb(customColours[size_t(i)]));
    QColorDialog dialog(ColourOfRgb(initialRgb), owner);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The custom colours are copied back before the cancel check, so colours defined in a
    // cancelled dialog are kept as well.
    for (int i = 0; i < 16; ++i) customColours[size_t(i)] = RgbValue(QColorDialog::customColor(i));
    if (!ok) return std::nullopt;
    return RgbValue(dialog.selectedColor());
}

std::optional<QFont> QtDialogBackend::fontDialog(const QFont& initial, QWidget* owner) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, owner);
    if (!ok) return std::nullopt;
    return chosen;
}

bool QtDialogBackend::printDialog(QPrinter& printer, PrintDialogRequest& r) {
    PrintSupport* support = printSupport(nullptr);
    return support && support->printDialog(printer, r);
}

bool QtDialogBackend::pageSetupDialog(QPrinter& printer, QWidget* owner) {
    PrintSupport* support = printSupport(nullptr);
    return support && support->pageSetupDialog(printer, owner);
}

// --- The wrappers ---------------------------------------------------------------------------

DialogBackend& CommonDialogs::backend() {
    // The default backend is made only when none is in place at first use; one installed earlier
    // is left alone.
    if (!m_backend) m_backend = std::make_unique<QtDialogBackend>();
    return *m_backend;
}

const std::array<uint32_t, 16>& CommonDialogs::customColours() {
    // The desktop's colours fill the set once only. Filling it again would wipe the custom colours
    // that the dialogs write into the same array.
    if (!m_customColoursSet) {
        const QPalette palette = QApplication::palette();
        for (size_t i = 0; i < 16; ++i) m_customColours[i] = RgbValue(palette.color(kSystemColourRoles[i]));
        m_customColoursSet = true;
    }
    return m_customColours;
}

// The printer is made at first need and stays owned by m_printer, so callers must not delete it. A
// failed attempt is not remembered, and the next call tries again.
QPrinter* CommonDialogs::printer() {
    if (!m_printer) {
        QString reason;
        PrintSupport* support = printSupport(&reason);
        if (!support) {
            logWarning(QStringLiteral("no printer: %1").arg(reason));
            return nullptr;
        }
        m_printer = support->makePrinter({});
    }
    return m_printer.get();
}

bool CommonDialogs::ShowOpenDialog(OpenDialogArgs& a) {
    FileDialogRequest r;
    // The hook and template bits are removed, and the booleans can only add bits: a flag already
    // set in a.flags stays set even when its boolean is false.
    r.flags = (a.flags & ~kHookAndTemplate) | (a.fileMustExist ? kFileMustExist : 0) |
              (a.multipleSelection ? kAllowMultiSelect : 0) | (a.readOnly ? kReadOnly : 0) |
              (a.hideReadOnly ? kHideReadOnly : 0);
    r.title = a.title;
    r.folder = a.initialFolder;
    r.fileName = a.fileName;
    r.defaultExtension = a.defaultExtension;
    r.filters = QtDialogFilters(a.filter);
    r.filterIndex = a.filterIndex;
    r.owner = a.owner;
    const FileDialogAnswer answer = backend().fileDialog(r);
    m_lastResult = answer.confirmed ? 1 : 0;
    // Cancelling wipes the arguments, the filter included, so a caller that asks again must fill
    // them in anew. The filter index becomes -1 here but 0 in the save dialog.
    if (!answer.confirmed) {
        a.fileName.clear();
        a.fileTitle.clear();
        a.flags = 0;
        a.filterIndex = -1;
        a.filter.clear();
        return false;
    }
    // Only the first file is passed on, even when several were selected.
    a.fileName = answer.files.first();
    a.fileTitle = fileTitle(a.fileName);
    a.flags = r.flags;
    a.filterIndex = answer.filterIndex;
    // The full filter list is replaced by the chosen pair alone, for example "All|*.*".
    // chosenFilter reads the old list before the assignment, while the index still fits it.
    a.filter = chosenFilter(a.filter, answer.filterIndex);
    return true;
}

bool CommonDialogs::ShowSaveDialog(SaveDialogArgs& a) {
    FileDialogRequest r;
    r.save = true;
    // kHideReadOnly is always added for saving, whatever the caller's flags say.
    r.flags = (a.flags & ~kHookAndTemplate) | (a.overwritePrompt ? kOverwritePrompt : 0) | kHideReadOnly;
    r.title = a.title;
    r.folder = a.initialFolder;
    r.fileName = a.fileName;
    r.defaultExtension = a.defaultExtension;
    r.filters = QtDialogFilters(a.filter);
    r.filterIndex = a.filterIndex;
    r.owner = a.owner;
    const FileDialogAnswer answer = backend().fileDialog(r);
    m_lastResult = answer.confirmed ? 1 : 0;
    if (!answer.confirmed) {
        a.fileName.clear();
        a.fileTitle.clear();
        a.flags = 0;
        a.filterIndex = 0;
        a.filter.clear();
        return false;
    }
    a.fileName = answer.files.first();
    a.fileTitle = fileTitle(a.fileName);
    // These are the flags as requested, not a state read back from the dialog.
    a.flags = r.flags;
    a.filterIndex = answer.filterIndex;
    a.filter = chosenFilter(a.filter, answer.filterIndex);
    return true;
}

bool CommonDialogs::ShowColorDialog(ColorDialogArgs& a) {
    uint32_t flags = (a.flags & ~kColorHookAndTemplate) | kColorRgbInit |
                     (a.anyColour ? kColorAnyColor : kColorSolidColor);
    if (a.openFull) flags |= kColorFullOpen;
    if (a.preventFullOpen) flags |= kColorPreventFullOpen;
    // Called for its effect: it makes sure the array is filled before the backend receives it by
    // reference.
    customColours();
    const auto chosen =
        backend().colorDialog(uint32_t(std::max(a.colour, 0)), flags, m_customColours, a.owner);
    m_lastResult = chosen ? 1 : 0;
    // A cancelled choice is stored as -1. Passed in again, any negative colour is raised to 0 and
    // the dialog starts at black.
    a.colour = chosen ? int32_t(*chosen) : -1;
    return chosen.has_value();
}

std::optional<QColor> CommonDialogs::chooseColor(const QColor& start, QWidget* owner) {
    customColours();
    const auto chosen =
        backend().colorDialog(RgbValue(start), kColorRgbInit | kColorAnyColor, m_customColours, owner);
    m_lastResult = chosen ? 1 : 0;
    if (!chosen) return std::nullopt;
    return ColourOfRgb(*chosen);
}

std::optional<QFont> CommonDialogs::chooseFont(const QFont& start, QWidget* owner) {
    // The font goes through as a QFont, without the size limits and conversions of ShowFontDialog.
    const auto chosen = backend().fontDialog(start, owner);
    m_lastResult = chosen ? 1 : 0;
    return chosen;
}

bool CommonDialogs::ShowFontDialog(FontDialogArgs& a) {
    uint32_t flags = a.flags & ~kFontHookAndTemplate;
    if (a.printerFonts) flags |= kFontPrinterFonts;
    // Screen fonts are the fallback when neither the boolean nor the caller's own flags ask for
    // printer fonts.
    if (!(flags & kFontPrinterFonts)) flags |= kFontScreenFonts;
    if (a.colour != 0) flags |= kFontEffects;
    if (a.minSize != 0 || a.maxSize != 0) flags |= kFontLimitSize;
    flags |= kFontInitToLogFont;
    const auto chosen = backend().fontDialog(qtFont(a.font), a.owner);
    m_lastResult = chosen ? 1 : 0;
    // Unlike the file dialogs, a cancelled font dialog leaves the arguments as they were.
    if (!chosen) return false;
    a.font = dialogFont(*chosen);
    // The backend call carries no limits, so they are applied to the answer: with 8 and 24 as
    // bounds, a chosen 36 becomes 24. A bound of 0 is open, and the maximum wins if the two
    // contradict each other.
    if (flags & kFontLimitSize) {
        if (a.minSize > 0) a.font.size = std::max(a.font.size, a.minSize);
        if (a.maxSize > 0) a.font.size = std::min(a.font.size, a.maxSize);
    }
    a.flags = flags;
    return true;
}

bool CommonDialogs::ShowPrintDialog(PrintDialogArgs& a) {
    PrintDialogRequest r;
    r.flags = a.flags | kPrintReturnDc | kPrintUseDevModeCopies;
    if (a.noPageNumbers) r.flags |= kPrintNoPageNums;
    if (a.noSelection) r.flags |= kPrintNoSelection;
    if (a.printToFile) r.flags |= kPrintToFile;
    if (a.collate) r.flags |= kPrintCollate;
    if (a.noWarning) r.flags |= kPrintNoWarning;
    if (a.disablePrintToFile) r.flags |= kPrintDisablePrintToFile;
    // This switch is inverted: the bit is set when the option is not wanted.
    if (!a.showPrintToFile) r.flags |= kPrintHidePrintToFile;
    if (a.range == 1) r.flags |= kPrintPageNums;
    if (a.range == 2) r.flags |= kPrintSelection;
    r.range = a.range;
    r.fromPage = a.fromPage;
    r.toPage = a.toPage;
    r.owner = a.owner;
    // Without the print module there is no printer: as if cancelled (logged).
    QString reason;
    PrintSupport* support = printSupport(&reason);
    // The caller's own printer comes first; the shared one is made only when none was given.
    QPrinter* target = a.printer ? a.printer : printer();
    if (!support || !target) {
        if (!support) logWarning(QStringLiteral("no print dialog: %1").arg(reason));
        m_lastResult = 0;
        return false;
    }
    // Copies and collation are set on the printer before the dialog runs, so that the backend
    // receives it with the caller's values.
    support->setCopies(*target, a.copies, a.collate);
    const bool ok = backend().printDialog(*target, r);
    m_lastResult = ok ? 1 : 0;
    if (!ok) return false;
    // When the caller gave no printer, this hands out the shared one, which still belongs to this
    // object.
    a.printer = target;
    a.range = r.range;
    a.fromPage = r.fromPage;
    a.toPage = r.toPage;
    // The settings are read after the dialog, since the printer then holds the learner's choices;
    // copies and collation come from there, while the range and pages come from the request.
    m_printerSettings = support->settings(*target);
    a.copies = m_printerSettings.copies;
    a.collate = m_printerSettings.collate;
    a.printToFile = !support->outputFileName(*target).isEmpty();
    return true;
}

bool CommonDialogs::ShowPageSetupDialog(QWidget* owner, QPrinter* target) {
    if (!target) target = printer();
    // The null test comes first because the backend takes a reference; with no printer to be had,
    // the answer is false and no dialog opens.
    const bool ok = target && backend().pageSetupDialog(*target, owner);
    m_lastResult = ok ? 1 : 0;
    return ok;
}

}  // namespace tamsel
