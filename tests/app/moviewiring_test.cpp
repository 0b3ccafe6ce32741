// A click on a page's Movie object, through the program's own window
// directory: the movie's name resolves inside the book's movie folder only;
// a name that would leave it, or a folder the working folder would complete,
// gets "File Not Found:" and no player.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "../viewer/formmainfixture.h"
#include "app/wiring.h"
#include "core/courseoptions.h"
#include "launcher/bookactions.h"
#include "movie/formplaymoviewmp.h"
#include "moviewriter.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

// A movie named with a folder, and a plain one.
constexpr QPoint kFolderMovie{200, 120};
constexpr QPoint kPlainMovie{300, 120};

class MovieWiringTest : public FormMainFixture {
protected:
    static PageObject movie(QPoint at, const QString& name) {
        PageObject o;
        o.FileType = PFCon;
        o.Type = OTMovie;
        o.Left = at.x(), o.Top = at.y(), o.Right = o.Left + 24, o.bottom = o.Top + 24;
        o.Text = name;
        o.Picmask = "EPISOD1.tit";
        return o;
    }
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        writer.addMember("J5U01L01.Con", serializePageObjects({movie(kFolderMovie, "sub/x.wmv"),
                                                               movie(kPlainMovie, "EPISOD1.wmv")}));
    }

    // The book opened as the launcher's book button does, the page window by
    // the program's window directory.
    void openThroughTheProgram() {
        wireWindows(appContext());
        scripted::messageBox().show = [this](const MessageRequest& r) {
            m_messages << r.text;
            MessageButtonPressed(0, false, r.optionName);
        };
        scripted::modality().runner = [this](QWidget* w) {
            m_opened << w->objectName();
            w->close();
        };
        appContext().options().setUseMediaPlayer(false);
        ASSERT_TRUE(openBookJ5ThroughDirectory());
        probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
        ASSERT_EQ(probeOf(m_form).pageObjects().size(), 2);
    }

    void TearDown() override {
        scripted::modality().runner = {};
        FormMainFixture::TearDown();
    }

    void click(QPoint at) {
        QWidget* canvas = probeOf(m_form).pictureMain();
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &e);
        }
    }

    // A real movie at `relative` under the test's folder.
    void writeMovieUnderTheTestFolder(const QString& relative) {
        QString why;
        ASSERT_TRUE(tools::writeMovie(
            m_dir.file(relative), {160, 120}, 1, tools::wmvCodecs(),
            [](int) { return solidImage(160, 120, Qt::darkBlue); }, &why))
            << qPrintable(why);
    }

    QStringList m_opened;
};

TEST_F(MovieWiringTest, ANameOutsideTheMovieFolderIsNotFound) {
    if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    // A movie of that name relative to the working folder is never opened.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    writeMovieUnderTheTestFolder("sub/x.wmv");
    openThroughTheProgram();
    click(kFolderMovie + QPoint(5, 5));
    QDir::setCurrent(previous);
    EXPECT_TRUE(m_opened.isEmpty()) << m_opened.join(u' ').toStdString();
    EXPECT_EQ(m_messages, QStringList{"File Not Found:x.wmv"});
}

TEST_F(MovieWiringTest, AMovieInTheBooksMovieFolderPlays) {
    if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    writeMovieUnderTheTestFolder("cd1/123.tzh/MPG/J5/EPISOD1.wmv");  // in the fixture's content root
    openThroughTheProgram();
    click(kPlainMovie + QPoint(5, 5));
    EXPECT_EQ(m_opened, QStringList{"FormPlayMovieWMP"});
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

TEST_F(MovieWiringTest, AMovieFolderTheWorkingFolderWouldCompleteIsRefused) {
    if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    writeMovieUnderTheTestFolder("cd1/123.tzh/MPG/J5/EPISOD1.wmv");
    openThroughTheProgram();
    // The content folder named relative to the working folder: the movie is
    // not looked for there.
    edition().gContentRoot = "cd1\\";
    click(kPlainMovie + QPoint(5, 5));
    QDir::setCurrent(previous);
    EXPECT_TRUE(m_opened.isEmpty()) << m_opened.join(u' ').toStdString();
    EXPECT_EQ(m_messages, QStringList{"File Not Found:EPISOD1.wmv"});
}

}  // namespace
}  // namespace tamsel::test
