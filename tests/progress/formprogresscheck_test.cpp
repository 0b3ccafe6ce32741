// The progress report window on the report sample: which tab opens, what
// each tab click draws, the legend and the profile box, the summary tab, and
// an import that changes the root tag only while the window is open.
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QTest>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "charts/barlabels.h"
#include "progress/filechooser.h"
#include "progress/formprogresscheck.h"
#include "progress/progressstore.h"
#include "progressfixture.h"
#include "reporttemplate.h"

using namespace tamsel;

namespace {

class OpenChooser : public FileChooser {
public:
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString& filter) override {
        this->filter = filter;
        return file;
    }
    QString file, filter;
};

class ReportWindow : public test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        useEdition(10, 7);
        m_program.write("Res/default/Book1.xml", sample::reportTemplate("MorrowgateBook1XmlFileVer1.0"));
        CourseState& c = course();
        c.gFirstUnit = "01";
        c.gUnitCount = 4;
        c.gLessonParts = {{"Listening", "L", "Listening", 0, 0}, {"Speaking", "S", "Speaking", 0, 0}};
        SaveExerciseResults("U01", {{"<L1><Exercise1>", 3, 1, 0}});
    }
    std::unique_ptr<FormProgressCheck> open(FormProgressCheck::Variant v = FormProgressCheck::Variant::Pack,
                                            const QString& partTag = {}) {
        auto form = std::make_unique<FormProgressCheck>(v, m_chooser, partTag, m_unit);
        form->load();
        return form;
    }
    static QStringList captions(const QList<QPushButton*>& tabs, bool visibleOnly = true) {
        QStringList out;
        for (QPushButton* b : tabs)
            if (!visibleOnly || !b->isHidden()) out << (b->isChecked() ? "[" + b->text() + "]" : b->text());
        return out;
    }
    OpenChooser m_chooser;
    QString m_unit = "U01";  // the unit the learner is in
};

TEST_F(ReportWindow, OpensOnTheCurrentUnitsFirstSection) {
    auto form = open();
    EXPECT_EQ(captions(form->unitTabs()), (QStringList{"[Unit  1]", "Unit  2", "Unit  3", "Unit  4",
                                                       "Unit  1- 4", "Unit  1- 4 Progress bar"}));
    EXPECT_EQ(captions(form->sectionTabs()), (QStringList{"[Listening]", "Speaking", "Sounds"}));
    EXPECT_EQ(form->bars().rowLabelAt(1), "Greetings");
    EXPECT_EQ(form->bars().cell(1, 1), 3);
    EXPECT_EQ(form->bars().cell(1, 3), 2);  // exercise 2 never worked: its 2 questions
    EXPECT_EQ(form->bars().columnLabelAt(3), "Not Answered");
    EXPECT_EQ(form->legendLabel(4)->text(), "Total Questions:");
    EXPECT_EQ(form->legend().total, "11");
    EXPECT_FALSE(form->profileBox()->isHidden());
    EXPECT_EQ(form->profileValue(1)->text(), "Maryam");
    EXPECT_EQ(form->profileValue(3)->text(), "maryam@example.org");
    for (int row = 0; row < 6; ++row) {  // each value shows whole in its place
        const QLabel* value = form->profileValue(row);
        EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width()) << row;
    }
    EXPECT_TRUE(form->importButton()->isHidden());

    // The same section again does nothing; the Sounds tab draws the listening chart.
    form->CmdTab_Click(0);
    EXPECT_EQ(form->bars().columnCount(), 3);
    form->CmdTab_Click(2);
    EXPECT_EQ(form->bars().columnCount(), 2);
    EXPECT_EQ(form->bars().columnLabelAt(1), "Listened");
    EXPECT_EQ(form->legendLabel(4)->text(), "Total Sounds(Sec):");
    EXPECT_TRUE(form->legendLabel(3)->isHidden());
    EXPECT_EQ(form->legend().total, "26");
}

TEST_F(ReportWindow, StartingTabFollowsTheUnitCodeAndThePartTab) {
    struct Case {
        const char* unit;
        const char* partTag;
        int unitTab;
        int sectionTab;
    } cases[] = {
        {"UAA", "", 0, 0},  // letters: the first unit
        {"U03", "", 2, 1},  // no exercise section in unit 3: its Sounds tab, no blank one
        {"U02", "S", 1, 1}, {"U02", "W", 1, 3},  // beyond the Sounds tab: still the listening chart
        {"U06", "", 5, 0},                       // past the last unit tab: the summary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        m_unit = c.unit;
        auto form = open(FormProgressCheck::Variant::Pack, c.partTag);
        EXPECT_EQ(form->currentUnitTab(), c.unitTab);
        EXPECT_EQ(form->currentSectionTab(), c.sectionTab);
        if (QString(c.partTag) == "W") {
            EXPECT_EQ(form->bars().columnCount(), 2);
        }
    }
}

TEST_F(ReportWindow, AllUnitsAndSummaryTabs) {
    auto form = open(FormProgressCheck::Variant::Course);
    ASSERT_EQ(form->unitTabCount(), 4);
    form->CmdTabMain_Click(4);
    EXPECT_EQ(form->bars().rowLabelAt(1), "Unit  1");
    EXPECT_EQ(form->bars().columnCount(), 3);
    EXPECT_FALSE(form->pieView()->isHidden());

    form->CmdTabMain_Click(5);
    EXPECT_EQ(form->bars().columnCount(), 1);
    EXPECT_EQ(form->bars().rowCount(), 4);
    EXPECT_EQ(form->bars().cell(1, 1), 21);  // 3 of 14
    EXPECT_EQ(form->bars().labelText(1, 1), "21%");
    EXPECT_TRUE(form->pieView()->isHidden());
    EXPECT_TRUE(captions(form->sectionTabs()).isEmpty());
}

TEST_F(ReportWindow, ImportChangesTheRootTagOnlyWhileOpen) {
    const QString root = edition().gProgressRootTag;
    XmlDocument other;
    ASSERT_TRUE(other.loadBytes(sample::reportTemplate("OtherBook")));
    const QString apc = m_program.path() + "/other.apc";
    m_program.write("other.apc", ComplementBytes(other.toBytes()));
    m_chooser.file = apc;
    {
        auto form = open();
        form->CmdLoadXMLDateFile_Click();
        EXPECT_EQ(m_chooser.filter, "All (*.apc)| *.apc");
        EXPECT_EQ(edition().gProgressRootTag, "<OtherBook>");
        EXPECT_EQ(form->bars().cell(1, 1), 0);  // the imported learner has not worked yet
        EXPECT_EQ(form->bars().cell(1, 3), 6);
    }
    EXPECT_EQ(edition().gProgressRootTag, root);
}

// The document's backup of the load is the bytes the report read, written
// once the report is on screen; a report closed before it was painted
// writes it as it goes, whatever the working file holds by then.
TEST_F(ReportWindow, TheBackupHoldsTheBytesReadAndIsWrittenOnceTheReportIsShown) {
    const QString backup = userFolder("default") + "/Book1_Back.xml";
    const QByteArray read = test::readAll(userFolder("default") + "/Book1.xml");
    {
        QFile::remove(backup);
        auto form = open();
        form->show();
        for (int i = 0; i < 500 && !QFileInfo::exists(backup); ++i) QTest::qWait(10);
        EXPECT_EQ(test::readAll(backup), read);
    }
    {
        QFile::remove(backup);
        auto form = open();
        m_program.write("Res/default/Book1.xml", "<changed/>");
    }
    EXPECT_EQ(test::readAll(backup), read);
}

TEST_F(ReportWindow, MissingDocumentOpensEmpty) {
    QFile::remove(userFolder("default") + "/Book1.xml");
    QFile::remove(userFolder("default") + "/Book1_Back.xml");
    auto form = open();
    EXPECT_TRUE(form->profileBox()->isHidden());
    EXPECT_EQ(form->bars().cell(1, 1), 0);
    for (int tab = 0; tab < 6; ++tab) form->CmdTabMain_Click(tab);
    form->CmdTabMain_Click(9);  // no such tab: nothing drawn
}

// A new user's folder without its document (made by hand, or by a build
// that did not copy the template) starts from the edition's template, so
// the charts show the book's pages; a book of ten units keeps all twelve
// unit tabs inside the window, each clickable; a unit without exercises
// shows no section tab without a caption, and its Sounds chart instead.
TEST_F(ReportWindow, ANewUsersReportStartsFromTheTemplateAndEveryTabFitsTheWindow) {
    QFile::remove(userFolder("default") + "/Book1.xml");
    QFile::remove(userFolder("default") + "/Book1_Back.xml");
    m_program.write("Res/xml/Book1.xml", sample::reportTemplate("MorrowgateBook1XmlFileVer1.0"));
    course().gUnitCount = 10;
    auto form = open(FormProgressCheck::Variant::Course);
    EXPECT_TRUE(QFileInfo::exists(userFolder("default") + "/Book1.xml"));
    EXPECT_EQ(form->bars().rowLabelAt(1), "Greetings");
    EXPECT_EQ(form->bars().cell(1, 1), 0);
    EXPECT_EQ(form->bars().cell(1, 3), 6);  // nothing worked yet: every question unanswered

    const QList<QPushButton*> tabs = form->unitTabs();
    ASSERT_EQ(tabs.size(), 12);
    for (int k = 0; k < tabs.size(); ++k) {
        EXPECT_TRUE(form->rect().contains(tabs[k]->geometry())) << k;
        if (k > 0) EXPECT_LE(tabs[k - 1]->geometry().right(), tabs[k]->x()) << k;
        EXPECT_FALSE(tabs[k]->text().isEmpty()) << k;
        if (k < 10)  // the whole caption on the tab or in its tip
            EXPECT_TRUE(tabs[k]->text() == QStringLiteral("Unit %1").arg(SignedNumberText(k + 1)) ||
                        (tabs[k]->text() == QString::number(k + 1) &&
                         tabs[k]->toolTip() == QStringLiteral("Unit %1").arg(k + 1)))
                << tabs[k]->text().toStdString() << " / " << tabs[k]->toolTip().toStdString();
    }

    // Unit 10 has no exercise: its Sounds tab is pressed, no blank tab stands.
    QTest::mouseClick(tabs[9], Qt::LeftButton, {}, tabs[9]->rect().center());
    for (QPushButton* section : form->sectionTabs())
        if (!section->isHidden()) EXPECT_FALSE(section->text().isEmpty());
    EXPECT_EQ(captions(form->sectionTabs()), (QStringList{"[Sounds]"}));

    // The summary tab, the last, answers a click.
    QTest::mouseClick(tabs[11], Qt::LeftButton, {}, tabs[11]->rect().center());
    EXPECT_TRUE(tabs[11]->isChecked());
    EXPECT_TRUE(form->pieView()->isHidden());
}

}  // namespace

namespace {

QChartView* barChartView(QWidget& form) {
    for (QChartView* view : form.findChildren<QChartView*>())
        if (view->chart() && qobject_cast<QBarSeries*>(view->chart()->series().value(0))) return view;
    return nullptr;
}

BarLabels* barLabels(QChartView& view) {
    for (QGraphicsItem* item : view.scene()->items())
        if (item->type() == BarLabels::Type) return static_cast<BarLabels*>(item);
    return nullptr;
}

// The labels of the chart the view shows once it is laid out, its labels
// placed on its plot area.
BarLabels* placedLabels(QChartView& view) {
    for (int i = 0; i < 500; ++i, QTest::qWait(10)) {
        BarLabels* labels = barLabels(view);
        if (labels && !view.chart()->plotArea().isEmpty() && labels->clip() == view.chart()->plotArea())
            return labels;
    }
    return nullptr;
}

}  // namespace

// The unit's chart labels each bar that has a value with that value, centred
// at the top inside the bar that Qt Charts drew for it, also once the chart
// is laid out again; an empty bar has no label. The labels look exactly as Qt
// Charts' own would: the same pixels with its labels instead of ours.
TEST_F(ReportWindow, TheChartLabelsEveryBarWithItsValueWhereQtChartsWould) {
    SaveExerciseResults("U01", {{"<L2><Exercise1>", 5, 1, 0}});
    auto form = open();
    form->show();
    QChartView* view = barChartView(*form);
    ASSERT_TRUE(view);
    BarLabels* labels = placedLabels(*view);
    ASSERT_TRUE(labels);
    auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
    ASSERT_TRUE(series);

    auto checkPlaces = [&] {
        QList<QRectF> bars;
        for (QGraphicsItem* item : view->scene()->items())
            if (item->type() == QGraphicsRectItem::Type && item->isVisible())
                bars << item->sceneBoundingRect();
        QStringList texts;
        for (const BarLabels::Label& label : labels->labels()) {
            texts << QString("%1/%2 %3").arg(label.set).arg(label.category).arg(label.text);
            const QFontMetricsF fm(label.font);
            const QPointF centreTop(label.baseline.x() + fm.horizontalAdvance(label.text) / 2,
                                    label.baseline.y() - fm.ascent());
            const auto bar = std::find_if(bars.begin(), bars.end(), [&](const QRectF& r) {
                return std::abs(r.center().x() - centreTop.x()) < 0.75 && centreTop.y() > r.top() &&
                       centreTop.y() < r.top() + 5;
            });
            EXPECT_NE(bar, bars.end())
                << label.text.toStdString() << " at " << centreTop.x() << "," << centreTop.y();
            EXPECT_TRUE(labels->clip().contains(QPointF(label.baseline.x(), label.baseline.y() - 1)));
        }
        return texts;
    };
    // Unit 1, Listening: page 1 has 3 right, 1 wrong and 2 unanswered of 6;
    // page 2 5 right and 1 wrong, so its unanswered bar is empty.
    const QStringList shown = checkPlaces();
    EXPECT_EQ(shown, (QStringList{"0/0 3", "0/1 5", "1/0 1", "1/1 1", "2/0 2"}));
    ASSERT_EQ(series->barSets()[2]->at(1), 0);

    // A taller chart lays out its plot area again: the labels follow the bars.
    const QRectF plot = view->chart()->plotArea();
    view->parentWidget()->resize(view->parentWidget()->width(), view->parentWidget()->height() - 80);
    for (int i = 0; i < 500 && view->chart()->plotArea() == plot; ++i) QTest::qWait(10);
    labels = placedLabels(*view);
    ASSERT_TRUE(labels);
    ASSERT_NE(labels->clip(), plot);
    EXPECT_EQ(checkPlaces(), shown);

    const QImage ours = view->grab().toImage();
    labels->hide();
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    QTest::qWait(50);
    const QImage qts = view->grab().toImage();
    ASSERT_EQ(ours.size(), qts.size());
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != qts.pixel(x, y);
    EXPECT_EQ(differing, 0);
}
