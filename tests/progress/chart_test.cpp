// The chart the report windows fill: cells addressed by the current row and
// column, counts that keep what still fits, labels, colours and the value
// axis, and a view that draws whatever the chart holds.
#include <QChartView>
#include <QBarSeries>
#include <QBarSet>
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
