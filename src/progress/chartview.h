#pragma once
// Draws a Chart through the chart module (Qt Charts): a bar chart (one bar set per column, one
// category per row, value axis as the chart says, data-point labels on the
// bars, drawn by BarLabels) or a pie of the first row's columns. Row labels (or row numbers when
// the rows have none) show whole: when they do not all fit, every second,
// third, ... one shows. Data labels take a colour that reads on their bar. Redrawn whenever the chart
// changes; the view owns nothing of the chart's data. When the chart module
// cannot be loaded, the view says so in the chart's place.
#include <QPointer>
#include <QWidget>

namespace tamsel {

class Chart;
class ChartDrawing;

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(Chart* chart, QWidget* parent = nullptr);
    ~ChartView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void scheduleRebuild();

    QPointer<Chart> m_chart;
    ChartDrawing* m_drawing = nullptr;  // its view is a child of this one
    bool m_pending = false;
};

}  // namespace tamsel
