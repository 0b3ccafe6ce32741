// The HTML view draws only with files of its page's own folder: a table of
// hostile resources named by a page, each refused while the page still shows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/boundedread.h"
#include "platform/browserview.h"
#include "testsupport.h"

namespace tamsel {
namespace {

QByteArray picture(const char* format, QColor colour) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    test::solidImage(8, 8, colour).save(&buffer, format);
    return bytes;
}

// Opens a FIFO for writing now and then, so a reader stuck on it is let go
// and the test fails instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& path) : m_path(QFile::encodeName(path)) {
        m_thread = std::thread([this] {
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {  // only when someone waits to read
                    m_reader = true;
                    ::close(fd);
                }
            }
        });
    }
    ~FifoWatchdog() {
        m_stop = true;
        m_thread.join();
    }
    bool readerWasStuck() const { return m_reader; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_reader{false};
    std::thread m_thread;
};

TEST(BrowserViewTest, HostileResourcesAreRefusedAndThePageShowsWithoutThem) {
    test::TempDir dir;
    const QByteArray red = picture("PNG", Qt::red);
    dir.write("page/inside.png", red);
    dir.write("page/inside.bmp", picture("BMP", Qt::red));
    dir.write("page/sub/.keep", {});
    dir.write("outside.png", picture("PNG", Qt::blue));
    dir.write("outside.css", "p { color: #0000ff; }");
    const QString back = dir.write("skin/back.png", picture("PNG", Qt::green));
    // an SVG inside the folder that would draw a picture from outside it
    dir.write("page/drawing.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
              "width='8' height='8'><image xlink:href='" +
                  dir.file("outside.png").toUtf8() + "' width='8' height='8'/></svg>");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("page/pipe.png")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("../outside.png", QFile::encodeName(dir.file("page/out.png")).constData()), 0);
    ASSERT_EQ(::symlink("inside.png", QFile::encodeName(dir.file("page/alias.png")).constData()), 0);
    {
        QFile huge(dir.file("page/huge.png"));  // sparse: costs no disk
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(red);
        ASSERT_TRUE(huge.resize(kLargestContentFile + 1));
    }
    const struct {
        QString name;
        bool loaded;
    } cases[] = {
        {"inside.png", true},
        {"inside.bmp", true},
        {"sub/../inside.png", true},
        {"alias.png", true},  // a link that stays inside
        {back, true},         // the background the program put into the page
        {"../outside.png", false},
        {dir.file("outside.png"), false},
        {"file://" + dir.file("outside.png"), false},
        {"out.png", false},  // a link out of the folder
        {"/dev/zero", false},
        {"pipe.png", false},
        {"huge.png", false},
        {"drawing.svg", false},
        {"http://example.org/x.png", false},
        {"data:image/png;base64," + red.toBase64(), false},
    };
    QByteArray html =
        "<html><head><link rel='stylesheet' type='text/css' href='../outside.css'></head>"
        "<body background='" +
        back.toUtf8() + "'><p>the page</p>";
    for (const auto& c : cases)
        if (c.name != back) html += "<img src='" + c.name.toUtf8() + "' width='8' height='8'>";
    html += "</body></html>";
    const QString page = dir.write("page/page.htm", html);

    FifoWatchdog watchdog(dir.file("page/pipe.png"));
    BrowserView view;
    view.resize(400, 300);
    ASSERT_TRUE(view.navigate(page, {back}));
    view.document()->size();  // lays the page out: every picture is asked for
    view.grab();
    EXPECT_FALSE(watchdog.readerWasStuck());
    EXPECT_TRUE(view.toPlainText().contains("the page"));
    for (const auto& c : cases) {
        const QImage got =
            view.document()->resource(QTextDocument::ImageResource, QUrl(c.name)).value<QImage>();
        if (c.loaded)
            EXPECT_EQ(got.size(), QSize(8, 8)) << qPrintable(c.name);
        else
            EXPECT_LE(got.width(), 1) << qPrintable(c.name);  // the empty stand-in
    }
    EXPECT_TRUE(view.document()
                    ->resource(QTextDocument::StyleSheetResource, QUrl("../outside.css"))
                    .toString()
                    .isEmpty());

    // Without the program's word the background is just another file outside.
    ASSERT_TRUE(view.navigate(page));
    EXPECT_LE(view.document()->resource(QTextDocument::ImageResource, QUrl(back)).value<QImage>().width(), 1);
}

// Hidden on its own the view lets its page go (nothing of it is laid out in
// the background any more); hidden with its window it keeps it.
TEST(BrowserViewTest, HiddenOnItsOwnTheViewLetsItsPageGo) {
    test::TempDir dir;
    const QString page = dir.write("page/page.htm", "<html><body><p>the page</p></body></html>");
    QWidget window;
    window.resize(400, 300);
    auto* view = new BrowserView(&window);
    view->resize(300, 200);
    window.show();
    ASSERT_TRUE(view->navigate(page));
    window.hide();
    window.show();
    EXPECT_TRUE(view->toPlainText().contains("the page"));
    EXPECT_EQ(view->currentFile(), QFileInfo(page).absoluteFilePath());
    view->hide();
    EXPECT_TRUE(view->toPlainText().isEmpty());
    EXPECT_TRUE(view->currentFile().isEmpty());
    // and the next page shows as ever
    ASSERT_TRUE(view->navigate(page));
    view->show();
    EXPECT_TRUE(view->toPlainText().contains("the page"));
}

TEST(BrowserViewTest, APageThatIsNotARegularFileIsNotShown) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("pipe.htm")).constData(), 0600), 0);
    FifoWatchdog watchdog(dir.file("pipe.htm"));
    BrowserView view;
    EXPECT_FALSE(view.navigate(dir.file("pipe.htm")));
    EXPECT_FALSE(view.navigate("/dev/zero"));
    EXPECT_FALSE(watchdog.readerWasStuck());
    EXPECT_TRUE(view.currentFile().isEmpty());
}

}  // namespace
}  // namespace tamsel
