// tamsel-dev answers --program DIR --registry DIR [--page NAME] [--check] [--type I=TEXT]... [--tick I]...
// [--open I=TEXT] [--show] [--print OUT.pdf] [--shot OUT.png]
// Opens the page window of edition 21 on a page of book J5 (J5U01L05, the exercise page, unless --page
// says otherwise) and works its answers as a learner would: --type writes TEXT into answer box I (an index
// of the page's object list) and commits it with Enter, --tick ticks check box I, --show presses Show
// Answer, --open leaves answer box I open with TEXT typed, --print prints the page to a PDF file. --check
// runs the page as an edition with answer checking (the answer file is made from the key, and Show Answer
// marks the page); the results per exercise are printed. It lists the page's answer objects before and after.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>

#include "controls/picturebutton.h"
#include "editing/formmainediting.h"
#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/skin.h"
#include "core/startup.h"
#include "devcommand.h"
#include "devstartup.h"
#include "launcher/bookactions.h"
#include "platform/registry.h"
#include "viewer/formmainprobe.h"
#include "viewer/objectpainter.h"
#include "viewer/pageanswers.h"
#include "viewer/pagecommands.h"
#include "viewer/pageprinter.h"

namespace tamsel::dev {
namespace {


void listAnswers(FormMain& form) {
    const QVector<PageObject>& list = probeOf(form).pageObjects();
    for (int i = 0; i < list.size(); ++i) {
        const PageObject& o = list[i];
        if (o.Type != OTTextbox && o.Type != OTCheckBox) continue;
        out(QStringLiteral("  %1 %2 %3 %4 at %5,%6: %7")
                .arg(i)
                .arg(pageFileExtension(o.FileType), o.Type == OTTextbox ? "box" : "check", fieldText(o.PicID))
                .arg(o.Left)
                .arg(o.Top)
                .arg(o.Type == OTTextbox ? "\"" + fieldText(o.Text) + "\""
                                         : fieldText(o.Text) + (o.Solid ? " [x]" : " [ ]")));
    }
}

int runAnswers(const QStringList& args) {
    QString program, registry, page = QStringLiteral("J5U01L05"), shot, pdf;
    bool check = false, show = false;
    QList<QPair<int, QString>> typed;
    QList<int> ticks;
    QPair<int, QString> open{-1, {}};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--program" && hasValue)
            program = args[++i];
        else if (a == "--registry" && hasValue)
            registry = args[++i];
        else if (a == "--page" && hasValue)
            page = args[++i];
        else if (a == "--shot" && hasValue)
            shot = args[++i];
        else if (a == "--print" && hasValue)
            pdf = args[++i];
        else if (a == "--type" && hasValue) {
            const QString v = args[++i];
            typed.append({v.section('=', 0, 0).toInt(), v.section('=', 1)});
        } else if (a == "--open" && hasValue) {
            const QString v = args[++i];
            open = {v.section('=', 0, 0).toInt(), v.section('=', 1)};
        } else if (a == "--tick" && hasValue)
            ticks.append(args[++i].toInt());
        else if (a == "--check")
            check = true;
        else if (a == "--show")
            show = true;
        else
            return fail("answers: unknown argument " + a);
    }
    if (program.isEmpty() || registry.isEmpty()) return fail("answers: --program and --registry are needed");
    if (QString e = startSampleTool("answers", program, registry); !e.isEmpty()) return fail(e);
    if (check) edition().gHasAnswerCheck = true;
    if (QString e = openSampleBook("answers", page.left(2).toUpper()); !e.isEmpty()) return fail(e);
    PageWindowServices windowServices;
    std::unique_ptr<PdfPagePrinter> printer;
    if (!pdf.isEmpty()) {
        printer = std::make_unique<PdfPagePrinter>(QFileInfo(pdf).absoluteFilePath());
        windowServices.printer = printer.get();
    }
    FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0, withPageEditing(appContext().dialogs(), std::move(windowServices)));
    probeOf(form).SetCurrentUnitLessonPartAndPage(page, 0, 0, true);
    out(QStringLiteral("page %1%2; answer objects:")
            .arg(probeOf(form).currentPageName(), check ? " (answer checking)" : ""));
    listAnswers(*form);
    PageAnswers& answers = probeOf(form).answers();
    for (const auto& [index, text] : typed) {
        answers.TextBoxmakeActive(index);
        if (!answers.answerBoxOpen()) {
            out(QStringLiteral("object %1 is no answer box").arg(index));
            continue;
        }
        answers.floatingBox()->setText(text);
        answers.SetTextBoxToObject();
    }
    for (int index : ticks) answers.SetCheckBoxToObject(index);
    if (!typed.isEmpty() || !ticks.isEmpty()) {
        out(QStringLiteral("after answering:"));
        listAnswers(*form);
    }
    if (show && probeOf(form).showAnswerButton()) {
        if (!probeOf(form).showAnswerButton()->isVisible()) out(QStringLiteral("this page has no answer key"));
        probeOf(form).showAnswerButton()->setIsButtonDown(true);
        answers.CheckCorrectAnswer_Click();
        for (const ExerciseResult& r : answers.lastMarking().results)
            out(QStringLiteral("exercise %1: correct %2 wrong %3 unanswered %4")
                    .arg(r.Key)
                    .arg(r.Correct)
                    .arg(r.Wrong)
                    .arg(r.Unanswered));
    }
    if (open.first >= 0) {
        answers.TextBoxmakeActive(open.first);
        if (answers.answerBoxOpen()) {
            if (answers.floatingBox()->isVisibleTo(form)) answers.floatingBox()->setText(open.second);
            out(QStringLiteral("answer box %1 is open").arg(answers.editedAnswerBox()));
        }
    }
    if (!pdf.isEmpty()) {
        probeOf(form).commands().ButtonPrint_Click();
        out(QStringLiteral("printed to %1").arg(pdf));
    }
    QApplication::processEvents();
    // Under a display the screen is taken (the window fills it with the black background).
    const QPixmap picture = form->screen() && !qEnvironmentVariableIsEmpty("DISPLAY")
                                ? form->screen()->grabWindow(0)
                                : form->grab();
    if (!shot.isEmpty() && !picture.save(shot)) return fail("cannot write " + shot);
    form->close();
    QApplication::processEvents();
    FreePictureLibrary();
    return 0;
}

}  // namespace
}  // namespace tamsel::dev

TAMSEL_DEV_COMMAND(answers, "answers",
                   "--program DIR --registry DIR [--page NAME] [--check] [--type I=TEXT]... [--tick I]... "
                   "[--open I=TEXT] [--show] [--print OUT.pdf] [--shot OUT.png]",
                   tamsel::dev::runAnswers);
