// The online start page against a small web server of the test's own, on
// the loopback address: the query it receives, the replies it gives and
// what the window makes of them.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "launcher/forminternet.h"
#include "platform/browserview.h"
#include "platform/httprequest.h"
#include "platform/winpath.h"
#include "testsupport.h"
#include "onlineservice.h"

namespace tamsel::test {
namespace {

// Runs the online start window against a server in the test and reads back what both sides saw.
// SetUp points the program at the server and swaps the message box and the system browser for
// recorders. run() sends the query, waits for the outcome and, if the window shows, for the page
// text, and the tests then compare the server's request list, the window and the two recorders.
// The reply parser is also tested alone, as a plain function with no server or window.
class OnlinePage : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, but TearDown still runs;
        // m_form is then null, which delete accepts.
        ASSERT_TRUE(useOnlineService(m_dir.file("program"), m_server));
        scripted::plainMessages().answer = [this](const PlainMessage& m) {
            m_messages << m.text;
            return 1;
        };
        scripted::desktop().browser = [this](const QString& url) {
            m_opened << url;
            return true;
        };
    }
    // Sends the query and waits for the reply's outcome (and the page).
    FormInternet* run(bool* shown) {
        auto* form = new FormInternet(appContext().options());
        m_form = form;
        // The spy is connected before load(), so a finished signal can't be missed however early
        // it comes.
        QSignalSpy done(form, &FormInternet::finished);
        const bool sent = form->load();
        EXPECT_TRUE(sent);
        if (sent) {
            // wait() runs the event loop for up to five seconds, which the network traffic needs
            // to make progress.
            EXPECT_TRUE(done.wait(5000));
        }
        *shown = !done.isEmpty() && done.first().first().toBool();
        // The page is fetched after the outcome is known, so its text is polled for up to 100
        // times 50 ms. A page that stays empty ends the loop as well and fails in the caller's
        // checks.
        if (*shown)
            for (int i = 0; i < 100 && form->browser()->toPlainText().isEmpty(); ++i) QTest::qWait(50);
        return form;
    }
    // The QPointer turns null if the window has already deleted itself, so it is never deleted
    // twice.
    void TearDown() override { delete m_form.data(); }

    TempDir m_dir;
    TinyServer m_server;
    QPointer<FormInternet> m_form;
    QStringList m_messages, m_opened;
};

TEST_F(OnlinePage, TrueReplyOpensThePageAtItsSizeOnTheServicesHost) {
    // Four comma-separated fields: show, width, height and page. The second line must not disturb
    // the page name.
    m_server.bodies["/svc/WebFormShowInetrnetPage.aspx"] = "True,640,480,Promo.aspx\r\nsecond line\r\n";
    m_server.bodies["/svc/Promo.aspx"] =
        "<html><body><p>New courses</p><a href=\"https://elsewhere.example/buy\">buy</a></body></html>";
    bool shown = false;
    FormInternet* f = run(&shown);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->size(), QSize(640, 480));
    EXPECT_EQ(f->windowTitle(), "Tamsel Online");
    EXPECT_EQ(f->browser()->geometry(), f->rect());
    EXPECT_TRUE(f->browser()->toPlainText().contains("New courses"));
    ASSERT_EQ(m_server.requests.size(), 2);
    // The query names the installation with encoded values.
    const QUrl query(m_server.requests[0]);
    EXPECT_EQ(query.path(), "/svc/WebFormShowInetrnetPage.aspx");
    const QUrlQuery items(query);
    EXPECT_EQ(items.queryItemValue("ProgramName"), "106");
    EXPECT_EQ(items.queryItemValue("FileVersion"), "1.0.0");
    // The dates are only checked to be present. The raw request is searched for a blank as well,
    // because the parsed query could hide one.
    EXPECT_FALSE(items.queryItemValue("UniFileDate").isEmpty());
    EXPECT_FALSE(items.queryItemValue("DllFileDate").isEmpty());
    EXPECT_TRUE(m_server.requests[0].contains("UniFileDate=") && !m_server.requests[0].contains(' '));
    // The page: the base, the page name and the product with its blank.
    EXPECT_EQ(m_server.requests[1], "/svc/Promo.aspx?PID=%2062");
    // A link of the page opens in the system's browser, not in the window.
    emit f->browser()->anchorClicked(QUrl("https://elsewhere.example/buy"));
    EXPECT_EQ(m_opened, QStringList{"https://elsewhere.example/buy"});
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OnlinePage, OtherRepliesShowNothing) {
    // In turn: a refusal, an empty reply, a path that climbs, a full address, an address with only
    // its host, and a width that is no number.
    const char* replies[] = {"False,640,480,Promo.aspx",       "",
                             "True,640,480,../x.aspx",         "True,640,480,http://other.example/x",
                             "True,640,480,//other.example/x", "True,wide,480,"};
    for (const char* reply : replies) {
        // Cleared in each round, so the count of 1 below covers this reply alone.
        m_server.requests.clear();
        m_server.bodies["/svc/WebFormShowInetrnetPage.aspx"] = reply;
        // Starts as true, so the check proves that run() stored a false.
        bool shown = true;
        QPointer<FormInternet> f = run(&shown);
        EXPECT_FALSE(shown) << reply;
        EXPECT_TRUE(f.isNull() || !f->isVisible()) << reply;
        EXPECT_EQ(m_server.requests.size(), 1) << reply;  // no page asked
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

// Author mode asks the test server, here one that is not there.
TEST_F(OnlinePage, UnreachableServiceLeavesTheWindowHiddenWithTheError) {
    edition().gDesignMode = true;
    // Nothing is expected to listen on port 1 of the loopback address, so the connection itself
    // fails and no reply is read.
    appContext().options().writeText(CourseOptions::kOnlineTestAddress, "http://127.0.0.1:1/svc/");
    bool shown = true;
    FormInternet* f = run(&shown);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->status()->text().startsWith("Error! ")) << f->status()->text().toStdString();
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OnlinePage, MissingContentIndexShowsOneErrorAndSendsNothing) {
    // The index is removed before load(), which then returns false. The form is built here
    // directly because run() expects the query to be sent.
    QFile::remove(winpath::toNative(ResolveFilePath("index.COX", false)));
    FormInternet form(appContext().options());
    EXPECT_FALSE(form.load());
    EXPECT_EQ(m_messages, QStringList{"Error: File not found: index.COX"});
    // Gives a request sent by mistake time to reach the server before the list is checked.
    QTest::qWait(50);
    EXPECT_TRUE(m_server.requests.isEmpty());
}

// The reply's fields by position after the comma split, and the size
// clamped between 200 pixels and the screen.
TEST(OnlineReply, SizesAndPages) {
    const QUrl base("https://online.example/svc/");
    // On this screen a reply of 1800 by 50 becomes 1024 by 200: the width is cut to the screen,
    // the height raised to the minimum.
    const QSize screen(1024, 768);
    const struct {
        const char* reply;
        bool show;
        QSize size;
        const char* page;
    } cases[] = {
        {"True,640,480,Promo.aspx", true, {640, 480}, "https://online.example/svc/Promo.aspx?PID=%2062"},
        {"True,800,600,", true, {800, 600}, "https://online.example/svc/WebFormPageforApp.aspx?PID=%2062"},
        {"True,800,600", true, {800, 600}, "https://online.example/svc/WebFormPageforApp.aspx?PID=%2062"},
        {"True,1800,50, a/b-c_d.aspx ",
         true,
         {1024, 200},
         "https://online.example/svc/a/b-c_d.aspx?PID=%2062"},
        {"True,640,480,x.aspx?evil=1", false, {}, ""},
        {"True,640,480,javascript:alert(1)", false, {}, ""},
        {"Truth", false, {}, ""},
    };
    for (const auto& c : cases) {
        const OnlineReply r = readOnlineReply(c.reply, base, 62, screen);
        EXPECT_EQ(r.show, c.show) << c.reply;
        // A refused reply must give a reason; its size and page are not compared.
        if (!c.show) {
            EXPECT_FALSE(r.why.isEmpty()) << c.reply;
            continue;
        }
        EXPECT_EQ(r.size, c.size) << c.reply;
        // The default form of toString() would show %20 as a blank, so the fully encoded text is
        // compared.
        EXPECT_EQ(r.page.toString(QUrl::FullyEncoded).toStdString(), c.page);
    }
}

}  // namespace
}  // namespace tamsel::test
