// HTML parts of the page window and the HTML view beneath them.
#include <QTextBrowser>

#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/plainmessage.h"
#include "formmainfixture.h"
#include "platform/browserview.h"
#include "platform/codec1256.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

// Part R of unit 01 is an HTML part: its page is a Windows-1256 text with a
// link to page 2 of part W and a back link.
class FormMainHtmlTest : public FormMainFixture {
protected:
    // The page mixes line ends on purpose: CR LF twice, then a lone LF and a lone CR. It also
    // holds both "<body" and "<BODY>", so one text shows how each line end is rewritten and that
    // the background match is case-sensitive.
    static QByteArray reviewPage() {
        return "<html><head></head>\r\n<body bgcolor=white>\r\n<p>" + encode1256(QString::fromUtf8("سلام")) +
               "</p><a href=\"J5U01W02_GO\">on</a> <a href=\"x_Back\">back</a>\n<BODY>\r</body></html>";
    }
    // The archive has to be on disk before the book opens, while the Html flag goes onto the parts
    // of the book once open. Tests therefore call this first and only then go to a page of part R.
    void openWithHtmlReview() {
        JoinedArchiveWriter media;
        // All fixture pages go in as bitmaps except J5U01R01, whose member holds the HTML bytes,
        // so moving from part R to another part also switches from text to picture.
        for (const FixturePage& p : kFixturePages)
            media.addMember(QString::fromLatin1(p.name),
                            QByteArray(p.name) == "J5U01R01" ? reviewPage() : fixturePageBitmap(p));
        ASSERT_TRUE(media.write(m_cd + "123.tzh/J5/Index.idx", m_cd + "123.tzh/J5/joined.dlx"));
        openBookJ5();
        ASSERT_TRUE(m_form);
        // The loop takes a reference, so the flag lands in the shared course data and not in a
        // copy.
        for (LessonPart& part : course().gLessonParts)
            if (part.Letter == "R") part.Html = 1;
    }
    QString htmlTemp() const {
        return winpath::toNative(startup().gTempFolder + QStringLiteral("Temp134~2.htm"));
    }
};

TEST_F(FormMainHtmlTest, HtmlPageShowsInTheViewWithItsBackgroundAndItsOwnCodePage) {
    openWithHtmlReview();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01R1", 0, 0, true);
    EXPECT_TRUE(probeOf(m_form).webBrowser()->isVisible());
    EXPECT_TRUE(probeOf(m_form).pictureMain()->isHidden());
    EXPECT_TRUE(probeOf(m_form).vScroll()->isHidden());
    EXPECT_EQ(probeOf(m_form).webBrowser()->geometry(),
              QRect(probeOf(m_form).pictureMain()->pos(), QSize(920, 580)));

    // only the exact "<body" takes the background; the Persian bytes stay as they were
    const QByteArray back =
        winpath::toNative(ResolveFilePath(QStringLiteral("file.jpg"), true)).toLocal8Bit();
    // Each of the source's line ends comes out as LF CR, the last line gets one too, and a final
    // CR LF closes the file. The background attribute is inserted right after "<body", ahead of
    // the space already there, hence two spaces before bgcolor.
    const QByteArray expected = "<html><head></head>\n\r<body  background = '" + back +
                                "'  bgcolor=white>\n\r<p>" + encode1256(QString::fromUtf8("سلام")) +
                                "</p><a href=\"J5U01W02_GO\">on</a> <a href=\"x_Back\">back</a>\n\r<BODY>\n\r"
                                "</body></html>\n\r\r\n";
    // The comparison is on raw bytes, so a Persian text re-encoded on its way to the temporary
    // file would fail here even if it still displayed properly.
    EXPECT_EQ(readAll(htmlTemp()), expected);
    EXPECT_TRUE(probeOf(m_form).webBrowser()->toPlainText().contains(QString::fromUtf8("سلام")));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(FormMainHtmlTest, GoAndBackLinksChangeThePage) {
    openWithHtmlReview();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01R1", 0, 0, true);
    // Emitting the signal stands in for a mouse click on the link; the text before "_GO" names the
    // page to show.
    emit probeOf(m_form).webBrowser()->anchorClicked(QUrl("J5U01W02_GO"));
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01W02");
    EXPECT_TRUE(probeOf(m_form).webBrowser()->isHidden());
    EXPECT_FALSE(probeOf(m_form).pictureMain()->isHidden());
    EXPECT_EQ(qBlue(probeOf(m_form).pictureMain()->viewport().pixel(0, 0)), fixtureBlue("J5U01W02"));

    // Here the handler gets a full address: what stands before the last slash plays no part, and
    // the one-digit J5U01R1 leads to page J5U01R01.
    probeOf(m_form).WebBrowser1_BeforeNavigate2("file:///somewhere/J5U01R1_Back");
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01R01");
    EXPECT_TRUE(probeOf(m_form).webBrowser()->isVisible());
}

// A page of an HTML part that cannot be had leaves the view empty, never
// showing the page before it.
TEST_F(FormMainHtmlTest, MissingHtmlPageEmptiesTheView) {
    openWithHtmlReview();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01R1", 0, 0, true);
    // Without text in the view beforehand, the emptiness checked below would prove nothing.
    ASSERT_FALSE(probeOf(m_form).webBrowser()->toPlainText().isEmpty());
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01R2", 0, 0, true);
    EXPECT_TRUE(probeOf(m_form).webBrowser()->isVisible());
    EXPECT_TRUE(probeOf(m_form).webBrowser()->toPlainText().isEmpty());
}

// In author mode Show Answer stays down across page changes; for the learner
// it goes off. The author's page picture is a file of the content folder: a
// missing one is reported in the plain box.
TEST_F(FormMainHtmlTest, ShowAnswerGoesOffOnAPageChangeOutsideAuthorMode) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    QStringList plain;
    scripted::plainMessages().answer = [&](const PlainMessage& m) {
        plain << m.text;
        return kPlainOk;
    };
    // Both passes press the second page button from the same three layers. Author mode keeps them;
    // for the learner only the middle one changes, PFCan to PFVar. The learner's pass comes last,
    // so the picture checked at the end is the one it loaded.
    for (bool author : {true, false}) {
        edition().gDesignMode = author;
        probeOf(m_form).document().setLayers({PFCon, PFCan, PFCav});
        probeOf(m_form).CmdPageNumber_Click(1);
        EXPECT_EQ(probeOf(m_form).pageLayers(),
                  (author ? QVector<int>{PFCon, PFCan, PFCav} : QVector<int>{PFCon, PFVar, PFCav}))
            << (author ? "author" : "learner");
    }
    // The handler holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    scripted::plainMessages().answer = {};
    // One message for two page changes: the author's pass reports the missing file, the learner's
    // adds nothing.
    EXPECT_EQ(plain, QStringList{"Error Loading File in FormMain->SetPagebutton"});
    EXPECT_EQ(qBlue(probeOf(m_form).pictureMain()->viewport().pixel(0, 0)), fixtureBlue("J5U01L02"));
}

TEST(BrowserViewTest, TextIsDecodedByItsCharsetOrAsTheWindowsCodePage) {
    const QString persian = QString::fromUtf8("درس");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 without charset", "<p>" + persian.toUtf8() + "</p>"},
        {"Windows-1256 without charset", "<p>" + encode1256(persian) + "</p>"},
        {"charset windows-1256",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\"><p>" +
             encode1256(persian) + "</p>"},
        {"charset utf-8", "<meta charset=\"utf-8\"><p>" + persian.toUtf8() + "</p>"},
    };
    // The two cases without a charset can be told apart by their bytes: in Windows-1256 the word
    // is CF D1 D3, and CF followed by D1 is not valid UTF-8.
    for (const auto& c : cases) EXPECT_TRUE(BrowserView::decodeHtml(c.bytes).contains(persian)) << c.name;
}

TEST(BrowserViewTest, FollowsLocalLinksInsideThePagesFolderOnly) {
    TempDir dir;
    const QString a = dir.write("pages/a.htm", "<a href=\"b.htm\">b</a>");
    const QString b = dir.write("pages/b.htm", "<p>page b</p>");
    // This file really exists, so the refusal of "../outside.htm" below comes from its place and
    // not from a failed load.
    dir.write("outside.htm", "<p>outside</p>");
    BrowserView view;
    QStringList reported;
    QObject::connect(&view, &BrowserView::beforeNavigate, [&](const QString& url) { reported << url; });
    ASSERT_TRUE(view.navigate(a));

    // Four links that must leave the view on page a: one above the folder, one on the web, a page
    // command and a file that does not exist.
    for (const char* url : {"../outside.htm", "http://example.com/b.htm", "J5U01L01_GO", "missing.htm"}) {
        emit view.anchorClicked(QUrl(url));
        EXPECT_EQ(view.currentFile(), QFileInfo(a).absoluteFilePath()) << url;
    }
    emit view.anchorClicked(QUrl("b.htm"));
    EXPECT_EQ(view.currentFile(), QFileInfo(b).absoluteFilePath());
    EXPECT_TRUE(view.toPlainText().contains("page b"));
    // Four refused links and one followed make five: a refused link is reported as well, whereas
    // the direct navigate call at the start is not.
    EXPECT_EQ(reported.size(), 5);

    // a handler that shows another page keeps the view there
    QObject::connect(&view, &BrowserView::beforeNavigate, [&](const QString&) { view.navigate(a); });
    // The view is on page b at this point, so ending on a shows that the handler's own navigation
    // took effect and that the clicked link was not loaded over it afterwards.
    emit view.anchorClicked(QUrl("b.htm"));
    EXPECT_EQ(view.currentFile(), QFileInfo(a).absoluteFilePath());
}

}  // namespace
}  // namespace tamsel::test
