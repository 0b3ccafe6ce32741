// The launcher's online page comes with the rest of the program: the window
// directory the program wires opens it over the launcher, and it asks the
// online service (a web server of the test's own) for its page.
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "core/appcontext.h"
#include "core/plainmessage.h"
#include "launcher/forminternet.h"
#include "launcher/launcherwindow.h"
#include "platform/browserview.h"
#include "testsupport.h"
#include "onlineservice.h"

namespace tamsel::test {
namespace {

TEST(OnlineWiring, TheProgramsDirectoryOpensTheOnlinePageOverTheLauncher) {
    TempDir dir;
    TinyServer server;
    ASSERT_TRUE(useOnlineService(dir.file("program"), server));
    QStringList messages;
    scripted::plainMessages().answer = [&](const PlainMessage& m) {
        messages << m.text;
        return 1;
    };
    server.bodies["/svc/WebFormShowInetrnetPage.aspx"] = "True,640,480,Promo.aspx\r\n";
    server.bodies["/svc/Promo.aspx"] = "<html><body><p>New courses</p></body></html>";

    wireWindows(appContext());
    QWidget launcher;
    static_cast<LauncherWindows&>(appContext().windows()).showOnlinePage(&launcher);
    FormInternet* online = launcher.findChild<FormInternet*>();
    ASSERT_NE(online, nullptr);
    // Shown once the service asks for a page, which then comes.
    for (int i = 0; i < 200 && online->browser()->toPlainText().isEmpty(); ++i) QTest::qWait(25);
    EXPECT_TRUE(online->isVisible());
    EXPECT_TRUE(online->browser()->toPlainText().contains("New courses"));
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(QUrl(server.requests[0]).path(), "/svc/WebFormShowInetrnetPage.aspx");
    EXPECT_TRUE(server.requests[1].startsWith("/svc/Promo.aspx"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    scripted::plainMessages().answer = {};
}

}  // namespace
}  // namespace tamsel::test
