// The chart the report windows fill: cells addressed by the current row and
// column, counts that keep what still fits, labels, colours and the value
// axis, and a view that draws whatever the chart holds.
#include <QChartView>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QPieSeries>
#include <gtest/gtest.h>

#include "progress/chart.h"
#include "progress/chartview.h"

using namespace tamsel;

TEST(Chart, CellsAndLabelsFollowTheCurrentRowAndColumn) {
    Chart c;
    c.setColumnCount(3);
    c.setRowCount(2);
    c.setRow(2);
    c.setColumn(3);
    c.setData("7");
    c.setRowLabel("Page two");
    c.setColumnLabel("Not Answered");
    c.setColumn(1);
    c.setData("0.25");
    EXPECT_EQ(c.cell(2, 3), 7);
    EXPECT_EQ(c.cell(2, 1), 0.25);
    EXPECT_EQ(c.data(), "0.25");
    EXPECT_EQ(c.rowLabelAt(2), "Page two");
    EXPECT_EQ(c.columnLabelAt(3), "Not Answered");
    EXPECT_EQ(c.rowLabelAt(1), "");  // untouched labels stay empty
    EXPECT_EQ(c.columnLabelAt(2), "");

    // Growing keeps the cells; shrinking drops only what no longer fits.
    c.setRowCount(4);
    EXPECT_EQ(c.cell(2, 3), 7);
    EXPECT_EQ(c.cell(4, 3), 0);
    c.setColumnCount(2);
    EXPECT_EQ(c.cell(2, 1), 0.25);
    EXPECT_EQ(c.cell(2, 3), 0);  // outside the grid reads 0
    EXPECT_EQ(c.columnLabelAt(3), "");
}

TEST(Chart, OutOfRangeCursorAndBadTextNeverReachPastTheGrid) {
    Chart c;
    c.setColumnCount(2);
    c.setRowCount(0);  // at least one row
    EXPECT_EQ(c.rowCount(), 1);
    c.setRow(9);
    c.setColumn(-3);
    c.setData("12");
    EXPECT_EQ(c.cell(1, 1), 12);  // clamped to the last row, first column
    c.setData("abc");
    EXPECT_EQ(c.cell(1, 1), 0);
    c.setData("nan");
    EXPECT_EQ(c.cell(1, 1), 0);
}

TEST(Chart, SeriesColoursAxisAndDataLabels) {
    Chart c;
    c.setColumnCount(3);
    c.setSeriesColor(2, QColor(255, 0, 0));
    c.setSeriesColor(7, Qt::blue);  // no such series: ignored
    EXPECT_EQ(c.seriesColor(2), QColor(255, 0, 0));
    EXPECT_TRUE(c.seriesColor(1).isValid());
    EXPECT_NE(c.seriesColor(1), c.seriesColor(3));

    c.setAxisRange(0, 100, 4);
    EXPECT_FALSE(c.autoScale());
    EXPECT_EQ(c.axisMaximum(), 100);
    EXPECT_EQ(c.majorDivisions(), 4);

    c.setRow(1);
    c.setColumn(1);
    c.setData("35");
    EXPECT_EQ(c.labelText(1, 1), "");
    c.setDataLabels(Chart::LabelValue, {}, 20, Qt::white);
    EXPECT_EQ(c.labelText(1, 1), "35");
    c.setDataLabels(Chart::LabelPercent, "0%", 20, Qt::white);
    EXPECT_EQ(c.labelText(1, 1), "35%");
}

TEST(ChartView, DrawsBarsPerColumnAndAPieOfTheFirstRow) {
    Chart bars;
    bars.setColumnCount(3);
    bars.setRowCount(2);
    ChartView view(&bars);
    view.resize(400, 300);
    QCoreApplication::processEvents();
    auto* qview = view.findChild<QChartView*>();
    ASSERT_TRUE(qview);
    auto* series = qobject_cast<QBarSeries*>(qview->chart()->series().value(0));
    ASSERT_TRUE(series);
    EXPECT_EQ(series->count(), 3);
    EXPECT_EQ(series->barSets().at(0)->count(), 2);

    bars.setChartType(Chart::Pie2d);
    QCoreApplication::processEvents();
    auto* pie = qobject_cast<QPieSeries*>(qview->chart()->series().value(0));
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->count(), 3);
}

namespace {

QChart* shownChart(ChartView& view) {
    return view.findChild<QChartView*>()->chart();
}

QStringList shownRowLabels(ChartView& view) {
    auto* axis = qobject_cast<QCategoryAxis*>(shownChart(view)->axes(Qt::Horizontal).value(0));
    return axis ? axis->categoriesLabels() : QStringList();
}

}  // namespace

// The row labels show whole: a loudness curve's rows, which have no labels,
// are numbered, and only as many numbers show as fit side by side; data
// labels read on their bars (no white on yellow).
TEST(ChartView, RowLabelsShowWholeAndDataLabelsReadOnTheirBars) {
    Chart loudness;
    loudness.setColumnCount(2);
    loudness.setRowCount(33);
    for (int r = 1; r <= 33; ++r) {
        loudness.setRow(r);
        loudness.setColumn(1);
        loudness.setData(QString::number(7000 + 60 * r));
        loudness.setRowLabel(QString());
    }
    ChartView view(&loudness);
    view.resize(560, 300);
    view.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QStringList shown = shownRowLabels(view);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.first(), "1");
    auto* axis = qobject_cast<QCategoryAxis*>(shownChart(view)->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(axis);
    const double room =
        shownChart(view)->plotArea().width() / 33 * (axis->endValue(shown[1]) - axis->endValue(shown[0]));
    const QFontMetrics fm(axis->labelsFont());
    for (const QString& label : shown) {
        EXPECT_FALSE(label.contains(QChar(0x2026)));
        EXPECT_LE(fm.horizontalAdvance(label), room) << label.toStdString();
    }

    // Named rows, each under its bar while they fit; white labels asked for on
    // green, red and yellow bars: white stays on red only.
    Chart report;
    report.setColumnCount(3);
    report.setRowCount(2);
    report.setSeriesColor(1, QColor(0, 255, 0));
    report.setSeriesColor(2, QColor(255, 0, 0));
    report.setSeriesColor(3, QColor(255, 255, 0));
    report.setDataLabels(Chart::LabelValue, {}, 20, Qt::white);
    for (int r = 1; r <= 2; ++r) {
        report.setRow(r);
        report.setRowLabel(r == 1 ? "Greetings" : "At the station");
    }
    ChartView reportView(&report);
    reportView.resize(789, 597);
    reportView.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownRowLabels(reportView), (QStringList{"Greetings", "At the station"}));
    auto* series = qobject_cast<QBarSeries*>(shownChart(reportView)->series().value(0));
    ASSERT_TRUE(series);
    ASSERT_EQ(series->count(), 3);
    EXPECT_EQ(series->barSets()[0]->labelColor(), QColor(Qt::black));
    EXPECT_EQ(series->barSets()[1]->labelColor(), QColor(Qt::white));
    EXPECT_EQ(series->barSets()[2]->labelColor(), QColor(Qt::black));
}
