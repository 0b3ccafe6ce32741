// tamsel-dev report --program DIR [--edition N] [--pack P] [--user NAME] [--unit CODE] [--units FIRST-LAST]
//                   [--parts LETTERS] [--part-tag L] [--tab K] [--section K] [--fixture] [--shot OUT.png]
// Opens the progress report window on an installation's progress document for
// an edition that keeps one (default: edition 10, pack 7, "Book1.xml"), as the
// page window would: on the unit --unit (default U01) of a book with units
// FIRST to LAST (default 1-4) and parts LETTERS (default "LS"). --tab and
// --section press a unit tab and a section tab afterwards. --fixture writes the
// report sample document into the user's folder when none is there, with some
// results sent through the progress store. Prints the chart's rows and the
// legend; --shot saves a picture of the window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/skin.h"
#include "devcommand.h"
#include "platform/winpath.h"
#include "progress/filechooser.h"
#include "progress/formprogresscheck.h"
#include "progress/progressstore.h"
#include "reporttemplate.h"
#include "core/editiontraits.h"

namespace tamsel::dev {
namespace {

struct PartName {
    char letter;
    const char* caption;
};
constexpr PartName kPartNames[] = {
    {'L', "Listening"}, {'S', "Speaking"}, {'F', "Focus"}, {'W', "Writing"}, {'Z', "Extra"}};

QString captionOf(QChar letter) {
    for (const PartName& p : kPartNames)
        if (QLatin1Char(p.letter) == letter.toUpper()) return QString::fromLatin1(p.caption);
    return QString(letter);
}

// The sample document and a learner's work on it, through the store.
bool writeFixture() {
    const QString native = winpath::toNative(ProgressFilePath(edition().gProgressFile));
    if (native.isEmpty()) return false;
    if (QFile::exists(native)) return true;
    QDir().mkpath(QFileInfo(native).absolutePath());
    QFile f(native);
    const QString root = edition().gProgressRootTag.mid(1, edition().gProgressRootTag.size() - 2);
    if (!f.open(QIODevice::WriteOnly) || f.write(sample::reportTemplate(root)) < 0) return false;
    f.close();
    SaveExerciseResults(QStringLiteral("U01"), {{"<L1><Exercise1>", 3, 1, 0}, {"<S2><Exercise1>", 2, 0, 1}});
    AddListenedTime(QStringLiteral("U01"), QStringLiteral("hello.wav"), 7000);
    AddListenedTime(QStringLiteral("U01"), QStringLiteral("names.wav"), 1999);
    AddListenedTime(QStringLiteral("U01"), QStringLiteral("intro.wav"), 8000);
    SaveExerciseResults(QStringLiteral("U02"), {{"<L1><Exercise1>", 2, 1, 0}, {"<L1><Exercise2>", 4, 2, 1}});
    AddListenedTime(QStringLiteral("U02"), QStringLiteral("time.wav"), 9000);
    SaveExerciseResults(QStringLiteral("U04"), {{"<L1><Exercise1>", 5, 2, 1}});
    AddListenedTime(QStringLiteral("U04"), QStringLiteral("shop.wav"), 4000);
    return true;
}

class NoChooser : public FileChooser {
public:
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&) override { return {}; }
};

int runReport(const QStringList& args) {
    QString program, user = QStringLiteral("default"), unit = QStringLiteral("U01"),
                     parts = QStringLiteral("LS");
    QString partTag, shot;
    int editionId = 10, pack = 7, first = 1, last = 4, tab = -1, section = -1;
    bool fixture = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--program" && hasValue)
            program = args[++i];
        else if (a == "--edition" && hasValue)
            editionId = args[++i].toInt();
        else if (a == "--pack" && hasValue)
            pack = args[++i].toInt();
        else if (a == "--user" && hasValue)
            user = args[++i];
        else if (a == "--unit" && hasValue)
            unit = args[++i];
        else if (a == "--units" && hasValue) {
            const QStringList range = args[++i].split('-');
            first = range.value(0).toInt();
            last = range.value(1).toInt();
        } else if (a == "--parts" && hasValue)
            parts = args[++i];
        else if (a == "--part-tag" && hasValue)
            partTag = args[++i];
        else if (a == "--tab" && hasValue)
            tab = args[++i].toInt();
        else if (a == "--section" && hasValue)
            section = args[++i].toInt();
        else if (a == "--shot" && hasValue)
            shot = args[++i];
        else if (a == "--fixture")
            fixture = true;
        else
            return fail("report: unknown argument " + a);
    }
    if (program.isEmpty()) return fail("report: --program is needed");
    if (!applyEditionConstants(editionId, pack))
        return fail(QStringLiteral("report: no edition %1").arg(editionId));
    EditionConstants& e = edition();
    e.gProgramFolder = toWindowsPath(QDir(program).absolutePath()) + QLatin1Char('\\');
    startup().gUserName = user;
    CourseState& c = course();
    c.gStartUnit = unit;  // the report opens on this unit's tab
    c.gFirstUnit = QStringLiteral("%1").arg(first, 2, 10, QLatin1Char('0'));
    c.gUnitCount = int16_t(last);
    c.gLessonParts.clear();
    for (QChar letter : parts)
        c.gLessonParts.append({captionOf(letter), QString(letter), captionOf(letter), 0, 0});
    c.gLessonPartCount = int16_t(c.gLessonParts.size());
    if (e.gProgressFile.isEmpty())
        out(QStringLiteral("edition %1 keeps no progress file: the report stays empty").arg(editionId));
    if (fixture && !e.gProgressFile.isEmpty() && !writeFixture())
        return fail("report: cannot write the sample progress document");
    LoadPictureLibrary(winpath::toNative(e.gProgramFolder + QStringLiteral("Res\\dll\\") + e.gResourceDll));

    NoChooser chooser;
    auto* form = new FormProgressCheck(
        editionTraits().packSeries ? FormProgressCheck::Variant::Pack : FormProgressCheck::Variant::Course,
        chooser, partTag, unit);
    form->load();
    form->show();
    if (tab >= 0) form->CmdTabMain_Click(tab);
    if (section >= 0) form->CmdTab_Click(section);
    QApplication::processEvents();
    QApplication::processEvents();

    QStringList tabs;
    for (QPushButton* b : form->unitTabs()) tabs << (b->isChecked() ? "[" + b->text() + "]" : b->text());
    out("unit tabs: " + tabs.join(" | "));
    QStringList sections;
    for (QPushButton* b : form->sectionTabs())
        if (b->isVisible()) sections << (b->isChecked() ? "[" + b->text() + "]" : b->text());
    out("section tabs: " + sections.join(" | "));
    const Chart& bars = form->bars();
    QStringList columns;
    for (int col = 1; col <= bars.columnCount(); ++col) columns << bars.columnLabelAt(col);
    out("columns: " + columns.join(" | "));
    for (int row = 1; row <= bars.rowCount(); ++row) {
        QStringList cells;
        for (int col = 1; col <= bars.columnCount(); ++col) cells << QString::number(bars.cell(row, col));
        out(QStringLiteral("row %1 %2: %3").arg(row).arg(bars.rowLabelAt(row), cells.join(' ')));
    }
    const ReportLegend& legend = form->legend();
    out(QStringLiteral("legend: total %1, first %2, second %3, third %4")
            .arg(legend.total, legend.correct, legend.wrong, legend.unsolved));
    if (!shot.isEmpty() && !form->grab().save(shot)) return fail("cannot write " + shot);
    form->close();
    delete form;
    FreePictureLibrary();
    return 0;
}

}  // namespace
}  // namespace tamsel::dev

TAMSEL_DEV_COMMAND(report, "report",
                   "--program DIR [--edition N] [--pack P] [--user NAME] [--unit CODE] [--units FIRST-LAST] "
                   "[--parts LETTERS] [--part-tag L] [--tab K] [--section K] [--fixture] [--shot OUT.png]",
                   tamsel::dev::runReport);
