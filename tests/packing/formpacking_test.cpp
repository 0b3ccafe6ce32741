// The packing window: program buttons, the joins' inversion and outputs,
// the page-file flag, and the confirmations of the record rewrites.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include "core/globals.h"
#include "core/joinedarchive.h"
#include "packing/contentchecks.h"
#include "packing/formpacking.h"
#include "packing/packer.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::readAll;
using tamsel::test::TempDir;

namespace {

struct Window {
    QStringList messages, questions;
    bool answer = true;
    std::unique_ptr<FormPacking> form;
    Window() {
        PackingServices s;
        s.message = [this](const QString& t) { messages << t; };
        s.confirm = [this](const QString& t) {
            questions << t;
            return answer;
        };
        form = std::make_unique<FormPacking>(nullptr, s);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
    }
};

}  // namespace

TEST(FormPacking, ProgramButtonThenJoinsWithTheirOwnInversion) {
    TempDir dir;
    dir.write("J5U01L01.jpg", QByteArray(40, 'p'));
    dir.write("J5U01A01.wav", QByteArray(40, 'w'));
    dir.write("J5U01L01.Con", QByteArray(1244, 'c'));
    dir.write("zzz.jpg", QByteArray(5, 'z'));
    edition().gInvertedClips = false;
    Window w;
    w.form->setFolder(dir.path());
    w.form->pressProgram(20);  // Fenwhistle, edition 21
    EXPECT_EQ(w.form->selectedEdition(), 21);
    EXPECT_EQ(w.form->pattern(), "*.wav;*.jpg;J*.can;J*.con;zzz*.*;J*.tit");
    EXPECT_EQ(w.form->listedFiles().size(), 4);
    EXPECT_TRUE(w.form->invertPageFiles());

    w.form->join(JoinKind::Media);
    EXPECT_EQ(w.messages.value(0), "end");
    // Edition 21's media archive is not inverted.
    QByteArray got;
    ASSERT_TRUE(JoinedArchive(dir.file("Index.IDX"), dir.file("Joined.DLX")).read("J5U01A01", &got, 100));
    EXPECT_EQ(got, QByteArray(40, 'w'));
    // The page's picture and its object file share a key there; the list says so.
    EXPECT_TRUE(w.form->errorList().join('\n').contains("duplicate key J5U01L01"));

    w.form->join(JoinKind::ObjectFiles);
    EXPECT_EQ(w.messages.value(1), "end") << w.form->errorList().join(",").toStdString();
    ASSERT_TRUE(
        JoinedArchive(dir.file("index.COX"), dir.file("Joined.COD"), JoinedRecordForm::Short, true, true)
            .read("J5U01L01.Con", &got, 2000));
    EXPECT_EQ(got, QByteArray(1244, 'c'));
    // The page-file join clears the packer's flag, never the readers'.
    EXPECT_FALSE(w.form->invertPageFiles());
    EXPECT_FALSE(edition().gInvertedClips);
}

TEST(FormPacking, RewritesAskFirstAndTouchOnlyObjectFiles) {
    TempDir dir;
    PageObject box;
    box.Type = OTBox;
    box.Left = 40;
    const QString con = dir.write("p1U01L01.Con", serializePageObjects({box}));
    const QByteArray picture(1244 * 2, 'j');
    const QString jpg = dir.write("p1U01L01.jpg", picture);
    Window w;
    w.form->setFolder(dir.path());
    w.answer = false;
    w.form->rescalePages();
    EXPECT_EQ(w.questions.size(), 1);
    EXPECT_EQ(parsePageObjects(readAll(con))[0].Left, 40);

    w.answer = true;
    w.form->setPattern("*.*");
    w.form->rescalePages();
    EXPECT_EQ(parsePageObjects(readAll(con))[0].Left, 53);
    EXPECT_EQ(readAll(jpg), picture);
}

// On its screen (1024 x 768 in the test runs, less a title bar) the window
// opens within reach, with any font set: every control lies inside it and no
// button's caption is cut; its minimum size fits too, so the window manager
// never has to push it past the screen.
TEST(FormPacking, EveryControlFitsA1024By768Screen) {
    Window w;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize screen(available.width(), available.height() - 30);
    // As the window opens.
    EXPECT_LE(w.form->width(), screen.width());
    EXPECT_LE(w.form->height(), screen.height());
    const QSize minimum = w.form->minimumSizeHint().expandedTo(w.form->minimumSize());
    EXPECT_LE(minimum.width(), screen.width());
    EXPECT_LE(minimum.height(), screen.height());
    w.form->show();
    QCoreApplication::processEvents();
    ASSERT_LE(w.form->width(), screen.width());
    ASSERT_LE(w.form->height(), screen.height());
    int buttons = 0;
    for (QWidget* c : w.form->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->isWindow()) continue;
        const QRect r(c->mapTo(w.form.get(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(w.form->rect().contains(r)) << c->objectName().toStdString() << " at " << r.x() << ","
                                                << r.y() << " " << r.width() << "x" << r.height();
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            ++buttons;
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 6)
                << b->text().toStdString() << " is cut";
        }
    }
    EXPECT_GT(buttons, 20);
    // "Join Jpg Files and waves" and "Export from Packed Data" among them.
    for (const char* name : {"CmdJoin", "CmdExport"}) {
        QWidget* b = w.form->findChild<QWidget*>(name);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
    }
}

// A folder whose name is longer than the folder list is wide is shown whole:
// the list scrolls sideways instead of cutting the name.
TEST(FormPacking, FolderNamesAreNeverCut) {
    TempDir dir;
    const QString name = "Morrowgate Third Edition - unit pictures and sounds for the CD";
    QDir().mkpath(dir.file(name + "/J5"));
    Window w;
    w.form->show();
    w.form->setFolder(dir.file(name + "/J5"));
    auto* tree = w.form->findChild<QTreeView*>("Dir1");
    ASSERT_TRUE(tree);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    const QModelIndex index = model->index(dir.file(name));
    ASSERT_TRUE(index.isValid());
    // The model reads folders on a thread of its own: wait until it shows the name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->visualRect(index).isValid(); }, 5000));
    QCoreApplication::processEvents();
    const QRect row = tree->visualRect(index);
    EXPECT_GT(tree->fontMetrics().horizontalAdvance(name), tree->viewport()->width());  // the case to show
    EXPECT_GE(row.width(), tree->fontMetrics().horizontalAdvance(name) + tree->iconSize().width())
        << row.width() << " for a name of " << tree->fontMetrics().horizontalAdvance(name);
}
