// The modules the program loads when a window first needs them (the web,
// the charts, printing), as built beside the executable: each loads on its
// own (it binds to nothing of the program's code, which is not exported to
// it) and does its work through its entry alone. The tests link the modules'
// code in; these load the real files.
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QEventLoop>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

#include "onlineservice.h"
#include "testsupport.h"
#include "platform/commondialogs.h"
#include "platform/moduleloader.h"
#include "platform/printsupport.h"
#include "platform/webtransfer.h"
#include "progress/chartdrawing.h"

namespace tamsel::test {
namespace {

const QString kBin = QStringLiteral(TAMSEL_BINARY_DIR "/bin/");

class ServiceModules : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo::exists(kBin + "libtamsel-windows.so"))
            GTEST_SKIP() << "the modules are linked into the program in this build";
    }

    // The entry of the module file of the build, loaded as the program loads
    // it; null (the failure told) when it cannot be loaded or is the test's
    // own linked-in copy.
    template <class Entry>
    Entry entryOf(const char* file, const char* name, Entry linkedIn) {
        QString reason;
        void* handle = openModule(kBin + QLatin1String(file), &reason);
        auto entry = reinterpret_cast<Entry>(handle ? dlsym(handle, name) : nullptr);
        if (!entry) ADD_FAILURE() << file << ": " << (handle ? dlerror() : qPrintable(reason));
        if (entry == linkedIn) ADD_FAILURE() << file << ": the test's own copy, not the module's";
        return entry == linkedIn ? nullptr : entry;
    }
};

struct Client : WebTransferClient {
    void requestSent() override {}
    void replyData(const QByteArray& bytes) override { body += bytes; }
    void replyFinished(const QByteArray& rest, int s, const QString& r, const QString& e) override {
        body += rest;
        status = s;
        reason = r;
        error = e;
        finished = true;
    }
    QByteArray body;
    int status = 0;
    QString reason, error;
    bool finished = false;
};

TEST_F(ServiceModules, TheWebModuleFetchesAPageThroughItsEntry) {
    const auto entry = entryOf<WebTransferEntry>("libtamsel-web.so", "tamselWebTransfer", &tamselWebTransfer);
    ASSERT_NE(entry, nullptr);

    TinyServer server;
    server.bodies["/svc/page"] = "<p>from the module</p>";
    Client client;
    std::unique_ptr<WebTransfer> transfer(entry(&client));
    transfer->get(QUrl(server.base() + "page"), 5000);
    EXPECT_TRUE(transfer->running());
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (client.finished) loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(client.finished);
    EXPECT_TRUE(client.error.isEmpty()) << client.error.toStdString();
    EXPECT_EQ(client.status, 200);
    EXPECT_EQ(client.body, "<p>from the module</p>");
    EXPECT_FALSE(transfer->running());
}

TEST_F(ServiceModules, TheChartModuleDrawsAChartThroughItsEntry) {
    const auto entry = entryOf<ChartDrawingEntry>("libtamsel-charts.so", "tamselChartDrawing", &tamselChartDrawing);
    ASSERT_NE(entry, nullptr);

    QWidget parent;
    parent.resize(400, 300);
    ChartDrawing* drawing = entry(&parent);  // its view is the parent's child
    ASSERT_EQ(drawing->widget()->parentWidget(), &parent);
    ChartPicture picture;
    picture.empty = false;
    picture.series = {{"Right", Qt::green}, {"Wrong", Qt::red}};
    picture.rows = {"one", "two", "three"};
    picture.cells = {3, 1, 4, 1, 5, 9};
    picture.labels = ChartPicture::ValueLabels;
    drawing->draw(picture, 400, parent.font());
    // One bar set per column, one bar per row: the cells row by row.
    auto* view = qobject_cast<QChartView*>(drawing->widget());
    ASSERT_NE(view, nullptr);
    auto* bars = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), "Right");
    const QList<double> right{3, 4, 5}, wrong{1, 1, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bars->barSets()[0]->at(i), right[i]);
        EXPECT_EQ(bars->barSets()[1]->at(i), wrong[i]);
    }
}

TEST_F(ServiceModules, ThePrintModuleWritesAPdfThroughItsEntry) {
    const auto entry = entryOf<PrintSupportEntry>("libtamsel-print.so", "tamselPrintSupport", &tamselPrintSupport);
    ASSERT_NE(entry, nullptr);

    TempDir dir;
    const QString pdf = dir.file("page.pdf");
    PrintSupport& support = *entry();
    std::shared_ptr<QPrinter> printer = support.makePrinter(pdf);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(support.outputFileName(*printer), pdf);
    support.setCopies(*printer, 3, true);
    EXPECT_EQ(support.settings(*printer).copies, 3);
    EXPECT_TRUE(support.settings(*printer).collate);
    QPainter painter;
    ASSERT_TRUE(painter.begin(support.device(*printer)));
    painter.fillRect(QRect(0, 0, 200, 100), Qt::red);
    ASSERT_TRUE(painter.end());
    printer.reset();  // freed by the module's code
    const QByteArray written = readAll(pdf);
    EXPECT_TRUE(written.startsWith("%PDF-")) << written.left(16).toStdString();
}

}  // namespace
}  // namespace tamsel::test
