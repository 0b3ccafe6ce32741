// tamsel-dev walk-editions --program DIR --registry DIR [--edition N] [--author] [--shots FOLDER]
//                          [--discs FILE] [--jobs N]
//     starts every edition of the program selector on a course (the sample's),
// each in a process of its own, as a learner would: a splash is clicked
// away, the launcher shows, a press on its first book button opens the
// book, the page window shows its first page, F4 goes back, the launcher's Exit and the question's OK end
// the program. A walk passes when every step happened, no other message box
// was shown and the log holds no "missing", "could not be loaded" or
// "not Found" line. Prints one line per edition ("edition 22 Bellhollow:
// pass") in the selector's order and exits 1 when any failed. --author walks
// author mode as well (the "Design" switch); --shots saves each launcher and
// first page.
//
// The editions that take their content from their labelled disc only (3, 4
// and 15) run with "Content on CD" ticked and find their disc among the
// volumes; --discs FILE presents the discs a file lists (the sample's
// "volumes.txt", LABEL=FOLDER lines) through TAMSEL_DEV_VOLUMES. Each walk
// runs on its own copy of the registry and its own instance lock, --jobs at
// a time (default: the processor count, at most 8).
//
// The process of one walk is the same command with --one N [--design].
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/wiring.h"
#include "controls/messageboxform.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/editionstart.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/stringtable.h"
#include "devcommand.h"
#include "launcher/bookactions.h"
#include "launcher/formselectbook.h"
#include "launcher/formsplash.h"
#include "packing/formselectprogram.h"
#include "platform/registry.h"
#include "platform/volumes.h"
#include "viewer/formmain.h"

namespace tamsel::dev {
namespace {

const char* kUsage =
    "--program DIR --registry DIR [--edition N] [--author] [--shots FOLDER] [--discs FILE] [--jobs N]";

// Log lines that fail a walk.
const char* const kBadLogWords[] = {"missing", "could not be loaded", "not Found"};

template <typename T>
T* visibleTopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// The first button of the launcher that opens a book with a code.
int firstBookButton(const FormSelectBook& form) {
    const BookTable* table = bookTableFor(edition(), startup().gEditionId);
    if (!table) return -1;
    for (const BookEntry& b : table->books)
        if (b.code && *b.code && b.index < form.buttonCount() && form.button(b.index) &&
            form.button(b.index)->isVisible())
            return b.index;
    return -1;
}

// The launcher's Exit button: the one whose action is an exit.
PictureButton* exitButton(const FormSelectBook& form) {
    const BookTable* table = bookTableFor(edition(), startup().gEditionId);
    if (!table) return nullptr;
    for (const ActionEntry& a : table->actions) {
        const bool exit = a.action == LauncherAction::Exit ||
                          a.action == LauncherAction::ExitFromMessageFile ||
                          a.action == LauncherAction::ExitProgram;
        if (exit && a.index < form.buttonCount() && form.button(a.index) && form.button(a.index)->isVisible())
            return form.button(a.index);
    }
    return nullptr;
}

// Input as the window system delivers it: to the widget under the point,
// or the window's focus widget for keys.
// The page window's Exit button: the visible picture button whose tip says so.
PictureButton* pageExitButton(const FormMain& page) {
    for (PictureButton* b : page.findChildren<PictureButton*>())
        if (b->isVisible() && b->toolTip().compare(QLatin1String("Exit"), Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

void clickAtCentre(QWidget* w) {
    const QPointF at = w->rect().center();
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void pressKey(QWidget* window, int key) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Input is delivered from the event loop, not from the driver's tick: a
// window it opens may run a loop of its own while the driver goes on.
void later(QWidget* w, void (*input)(QWidget*)) {
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, [guard, input] {
        if (guard) input(guard);
    });
}

// One walk, in this process.
int walkOne(const QString& program, const QString& registry, int16_t editionId, bool design,
            const QString& shots) {
    AppContext& context = appContext();
    context.applicationPath = QDir(program).absolutePath();
    context.registry().setRoot(QDir(registry).absolutePath());
    writeDeveloperSwitch(editionId, QStringLiteral("Design"), design);
    // Content on CD only where the edition has nothing else.
    writeDeveloperSwitch(editionId, QStringLiteral("Compile"), EditionNeedsItsDisc(editionId, design));
    wireWindows(context);

    QStringList problems;
    enum class Step { Launcher, Book, Page, BackToLauncher, Exit };
    Step step = Step::Launcher;
    QString firstPage;
    const QString exitQuestion = GetMessageText(147);
    const QString tag = QStringLiteral("%1%2").arg(editionId).arg(design ? "-author" : "");

    // The program ends at once, as it does for a learner: the walk's result
    // is printed then.
    auto finish = [&] {
        if (firstPage.isEmpty()) problems << QStringLiteral("no page was opened");
        for (const QString& p : problems) out("problem: " + p);
        out(problems.isEmpty() ? "walked " + firstPage : QStringLiteral("failed"));
        std::fflush(nullptr);
        std::_Exit(problems.isEmpty() ? 0 : 1);
    };
    context.seams.exitProcess = [&](int) {
        if (step != Step::Exit) problems << QStringLiteral("the program ended before the walk did");
        finish();
    };
    // Boxes are answered from the keyboard, as a learner would: the exit
    // question with Enter, any other box (a fault) with Esc.
    context.seams.messageBoxShown = [&](QWidget* box) {
        auto* form = static_cast<FormMessage*>(box);
        const QString text = form->Label1()->text();
        // The launcher's offer of the tutorial help is a question, not a
        // fault: it is answered No.
        const bool offer = text == QLatin1String("Do you want to watch the Tutorial Help?");
        const bool expected = step == Step::Exit && text == exitQuestion;
        if (offer) {
            QTimer::singleShot(0, form, [form] { pressKey(form, Qt::Key_Escape); });
            return;
        }
        if (!expected) problems << QStringLiteral("message box: ") + text.simplified();
        QTimer::singleShot(0, form,
                           [form, expected] { pressKey(form, expected ? Qt::Key_Return : Qt::Key_Escape); });
    };

    QElapsedTimer clock;
    clock.start();
    QTimer driver;
    driver.setInterval(25);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (clock.elapsed() > 40000) {
            // A window that never lets go (a nested modal loop) cannot be
            // left through the event loop: report and end here.
            const char* names[] = {"launcher", "book", "first page", "back to the launcher", "the end"};
            problems << QStringLiteral("stuck waiting for: %1").arg(names[int(step)]);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    problems << QStringLiteral("open window: ") + w->metaObject()->className();
            finish();
        }
        // The program's plain messages are faults here too; Esc closes them.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box && box->isVisible() && !box->property("walkSeen").toBool()) {
                box->setProperty("walkSeen", true);
                problems << QStringLiteral("message: ") + box->text().simplified();
                QTimer::singleShot(0, box, [box] { pressKey(box, Qt::Key_Escape); });
                return;
            }
        // A splash is clicked away, as a learner would, rather than waited for.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* splash = qobject_cast<FormSplash*>(w);
                splash && splash->isVisible() && !splash->property("walkSeen").toBool()) {
                splash->setProperty("walkSeen", true);
                if (!shots.isEmpty()) splash->grab().save(shots + "/splash-" + tag + ".png");
                later(splash, [](QWidget* w) { clickAtCentre(w); });
                return;
            }
        // A window that asks before the book (the users window of the
        // header-bar editions) is closed: nobody logs in.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal() && !qobject_cast<FormMessage*>(w) &&
                w->objectName().contains(QLatin1String("User"), Qt::CaseInsensitive)) {
                if (!shots.isEmpty()) w->grab().save(shots + "/users-" + tag + ".png");
                w->close();
                return;
            }
        FormSelectBook* launcher = visibleTopLevel<FormSelectBook>();
        FormMain* page = visibleTopLevel<FormMain>();
        switch (step) {
            case Step::Launcher:
                if (!launcher || launcher->isUnloading()) return;
                if (!shots.isEmpty()) launcher->grab().save(shots + "/launcher-" + tag + ".png");
                step = Step::Book;
                return;
            case Step::Book: {
                const int index = firstBookButton(*launcher);
                if (index < 0) {
                    problems << QStringLiteral("the launcher shows no book button");
                    step = Step::BackToLauncher;
                    return;
                }
                step = Step::Page;
                later(launcher->button(index), [](QWidget* b) { clickAtCentre(b); });
                return;
            }
            case Step::Page:
                if (!page || page->currentPageName().isEmpty()) return;
                firstPage = page->currentPageName();
                QApplication::processEvents();
                if (!shots.isEmpty()) page->grab().save(shots + "/page-" + tag + ".png");
                step = Step::BackToLauncher;
                // The window's own Exit button, else F4.
                if (PictureButton* exit = pageExitButton(*page))
                    later(exit, [](QWidget* b) { clickAtCentre(b); });
                else
                    later(page, [](QWidget* w) { pressKey(w, Qt::Key_F4); });
                return;
            case Step::BackToLauncher:
                if (page || !launcher || launcher->isUnloading()) return;
                if (PictureButton* exit = exitButton(*launcher)) {
                    step = Step::Exit;
                    later(exit, [](QWidget* b) { clickAtCentre(b); });
                } else {
                    problems << QStringLiteral("the launcher has no Exit button");
                    finish();
                }
                return;
            case Step::Exit:
                return;
        }
    });
    driver.start();
    startFromSelector(editionId);
    QApplication::exec();
    // Most editions end from the launcher by leaving the program's loop.
    if (step != Step::Exit) problems << QStringLiteral("the program ended before the walk did");
    finish();
    return 1;
}

// One walk of the whole command: an edition in one mode, in its own process.
struct WalkJob {
    const SelectorRow* row = nullptr;
    bool author = false;
    QString name;
    QString folder;  // its log, registry copy and instance lock
    QProcess* process = nullptr;
    QElapsedTimer clock;
    bool done = false;
    QStringList problems;
    QString page;
};

// A private copy of the registry's hive files, so walks at the same time
// never write one file.
bool copyRegistry(const QString& from, const QString& to) {
    QDir().mkpath(to);
    bool ok = true;
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        ok &= QFile::copy(f.absoluteFilePath(), to + "/" + f.fileName());
    return ok;
}

void collect(WalkJob& job) {
    const QString output = QString::fromUtf8(job.process->readAll());
    for (const QString& line : output.split('\n')) {
        if (line.startsWith("problem: ")) job.problems << line.mid(9);
        if (line.startsWith("walked ")) job.page = line.mid(7);
    }
    if (job.page.isEmpty() && job.problems.isEmpty())
        job.problems << "no result: " + output.right(300).simplified();
    QFile logFile(job.folder + "/walk.log");
    if (logFile.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(logFile.readAll()).split('\n'))
            for (const char* word : kBadLogWords)
                if (line.contains(QLatin1String(word))) job.problems << "log: " + line.section(' ', 2);
}

void report(const WalkJob& job) {
    if (job.problems.isEmpty()) {
        QString note;
        if (EditionNeedsItsDisc(job.row->edition, job.author))
            note = job.author ? QStringLiteral(", no author root: content from its disc")
                              : QStringLiteral(", content from its disc");
        out(job.name + ": pass (" + job.page + note + ")");
        return;
    }
    out(job.name + ": FAIL");
    QStringList problems = job.problems;
    problems.removeDuplicates();
    for (const QString& p : problems) out("    " + p);
    if (EditionNeedsItsDisc(job.row->edition, job.author) &&
        !qEnvironmentVariableIsSet(Volumes::kDeveloperSetting))
        out(
            QStringLiteral("    (this edition reads its content from its disc only: "
                           "--discs OUT/volumes.txt presents the sample's)"));
}

int runWalk(const QStringList& args) {
    QString program, registry, shots, discs;
    int16_t only = 0, one = 0;
    int jobs = std::min(8, std::max(1, QThread::idealThreadCount()));
    bool author = false, design = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool more = i + 1 < args.size();
        if (a == "--program" && more)
            program = args[++i];
        else if (a == "--registry" && more)
            registry = args[++i];
        else if (a == "--edition" && more)
            only = int16_t(args[++i].toInt());
        else if (a == "--one" && more)
            one = int16_t(args[++i].toInt());
        else if (a == "--shots" && more)
            shots = QDir(args[++i]).absolutePath();
        else if (a == "--discs" && more)
            discs = args[++i];
        else if (a == "--jobs" && more)
            jobs = std::max(1, args[++i].toInt());
        else if (a == "--author")
            author = true;
        else if (a == "--design")
            design = true;
        else
            return fail(QString("walk-editions ") + kUsage);
    }
    if (program.isEmpty() || registry.isEmpty()) return fail(QString("walk-editions ") + kUsage);
    if (!shots.isEmpty()) QDir().mkpath(shots);
    if (one) return walkOne(program, registry, one, design, shots);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!discs.isEmpty()) {
        QFile file(discs);
        if (!file.open(QIODevice::ReadOnly)) return fail("walk-editions: cannot read " + discs);
        env.insert(QString::fromLatin1(Volumes::kDeveloperSetting), QString::fromUtf8(file.readAll()));
    }
    QTemporaryDir work;
    QList<WalkJob> all;
    for (const SelectorRow& row : selectorRows()) {
        if (only && row.edition != only) continue;
        for (const bool authorMode : {false, true}) {
            if (authorMode && !author) continue;
            WalkJob job;
            job.row = &row;
            job.author = authorMode;
            job.name = QStringLiteral("edition %1 %2%3")
                           .arg(row.edition)
                           .arg(row.caption)
                           .arg(authorMode ? " (author)" : "");
            job.folder = work.filePath(QStringLiteral("walk-%1-%2").arg(row.edition).arg(authorMode));
            all.append(job);
        }
    }

    int running = 0, next = 0, reported = 0, failed = 0;
    QEventLoop loop;
    std::function<void()> startMore = [&] {
        while (running < jobs && next < all.size()) {
            WalkJob& job = all[next++];
            QProcessEnvironment jobEnv = env;
            jobEnv.insert("TAMSEL_LOG_FILE", job.folder + "/walk.log");
            jobEnv.insert("TAMSEL_LOCK_DIR", job.folder + "/lock");
            job.process = new QProcess(&loop);
            job.process->setProcessEnvironment(jobEnv);
            job.process->setProcessChannelMode(QProcess::MergedChannels);
            if (!copyRegistry(registry, job.folder + "/registry")) {
                job.problems << "the registry could not be copied";
                job.done = true;
                continue;
            }
            QStringList childArgs = {"walk-editions",
                                     "--program",
                                     program,
                                     "--registry",
                                     job.folder + "/registry",
                                     "--one",
                                     QString::number(job.row->edition)};
            if (job.author) childArgs << "--design";
            if (!shots.isEmpty()) childArgs << "--shots" << shots;
            WalkJob* j = &job;
            QObject::connect(job.process, &QProcess::finished, &loop, [&, j] {
                collect(*j);
                j->done = true;
                --running;
                startMore();
            });
            job.clock.start();
            job.process->start(QCoreApplication::applicationFilePath(), childArgs);
            ++running;
        }
        // Results in the selector's order, as soon as each is known.
        while (reported < all.size() && all[reported].done) {
            const WalkJob& job = all[reported++];
            if (!job.problems.isEmpty()) ++failed;
            report(job);
            std::fflush(stdout);
        }
        if (reported == all.size()) loop.quit();
    };
    QTimer watchdog;
    watchdog.setInterval(500);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        for (WalkJob& job : all)
            if (job.process && !job.done && job.process->state() != QProcess::NotRunning &&
                job.clock.elapsed() > 60000) {
                job.problems << "did not end within 60 s";
                job.process->kill();
            }
    });
    watchdog.start();
    QTimer::singleShot(0, &loop, [&] { startMore(); });
    loop.exec();
    out(QStringLiteral("%1 passed, %2 failed").arg(all.size() - failed).arg(failed));
    return failed ? 1 : 0;
}

}  // namespace

TAMSEL_DEV_COMMAND(walkeditions, "walk-editions", kUsage, runWalk);

}  // namespace tamsel::dev
