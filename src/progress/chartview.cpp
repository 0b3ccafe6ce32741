#include "progress/chartview.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include "progress/chart.h"

namespace tamsel {

class ChartView::Impl {
public:
    QChartView* view = nullptr;
};

ChartView::ChartView(Chart* chart, QWidget* parent) : QWidget(parent), m_chart(chart), m_impl(new Impl) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_impl->view = new QChartView(this);
    m_impl->view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_impl->view);
    // The windows set many cells one after the other: draw once they are done.
    if (chart) connect(chart, &Chart::changed, this, &ChartView::scheduleRebuild);
    rebuild();
}

ChartView::~ChartView() {
    delete m_impl;
}

void ChartView::scheduleRebuild() {
    if (m_pending) return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void ChartView::rebuild() {
    m_pending = false;
    auto* qchart = new QChart;
    qchart->legend()->setVisible(false);
    qchart->setMargins(QMargins(4, 4, 4, 4));
    if (!m_chart) {
        setShownChart(qchart);
        return;
    }
    const Chart& c = *m_chart;
    qchart->setBackgroundBrush(c.backdropColor());
    qchart->setBackgroundRoundness(0);
    QFont labelFont = font();
    labelFont.setBold(true);
    labelFont.setPointSize(std::clamp(c.labelFontSize() / 2, 7, 14));

    if (c.isPie()) {
        auto* pie = new QPieSeries;
        double sum = 0;
        for (int col = 1; col <= c.columnCount(); ++col) sum += std::max(0.0, c.cell(1, col));
        for (int col = 1; col <= c.columnCount(); ++col) {
            const double v = std::max(0.0, c.cell(1, col));
            auto* slice = pie->append(c.columnLabelAt(col), v);
            slice->setBrush(c.seriesColor(col));
            slice->setPen(QPen(Qt::black, 1));
            if (v > 0 && sum > 0) {
                slice->setLabel(QString::number(std::lround(v / sum * 100)) + QLatin1Char('%'));
                slice->setLabelVisible(true);
                slice->setLabelColor(Qt::white);
                slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
            }
        }
        pie->setPieSize(0.85);
        qchart->addSeries(pie);
    } else {
        auto* bars = new QBarSeries;
        for (int col = 1; col <= c.columnCount(); ++col) {
            auto* set = new QBarSet(c.columnLabelAt(col));
            for (int row = 1; row <= c.rowCount(); ++row) set->append(c.cell(row, col));
            set->setBrush(c.seriesColor(col));
            set->setPen(QPen(c.seriesColor(col).darker(150), 1));
            set->setLabelColor(c.labelColor());
            set->setLabelFont(labelFont);
            bars->append(set);
        }
        if (c.labelComponent() != Chart::LabelNone) {
            bars->setLabelsVisible(true);
            bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
            bars->setLabelsFormat(c.labelComponent() == Chart::LabelPercent ? QStringLiteral("@value%")
                                                                            : QStringLiteral("@value"));
            bars->setLabelsPrecision(6);
        }
        qchart->addSeries(bars);

        QStringList categories;
        for (int row = 1; row <= c.rowCount(); ++row) categories << c.rowLabelAt(row);
        auto* xAxis = new QBarCategoryAxis;
        xAxis->append(categories);
        xAxis->setLabelsColor(Qt::white);
        xAxis->setGridLineVisible(false);
        qchart->addAxis(xAxis, Qt::AlignBottom);
        bars->attachAxis(xAxis);

        auto* yAxis = new QValueAxis;
        yAxis->setLabelsColor(Qt::white);
        yAxis->setGridLineColor(QColor(255, 255, 255, 60));
        if (c.autoScale()) {
            double top = 0;
            for (int row = 1; row <= c.rowCount(); ++row)
                for (int col = 1; col <= c.columnCount(); ++col) top = std::max(top, c.cell(row, col));
            yAxis->setRange(0, top > 0 ? top : 1);
            yAxis->applyNiceNumbers();
            yAxis->setLabelFormat(QStringLiteral("%g"));
        } else {
            yAxis->setRange(c.axisMinimum(), c.axisMaximum());
            yAxis->setTickCount(c.majorDivisions() + 1);
            yAxis->setLabelFormat(QStringLiteral("%g"));
        }
        qchart->addAxis(yAxis, Qt::AlignLeft);
        bars->attachAxis(yAxis);
    }
    setShownChart(qchart);
    m_impl->view->setBackgroundBrush(c.backdropColor());
}

void ChartView::setShownChart(QChart* qchart) {
    // The view gives up the chart it showed without deleting it.
    QChart* old = m_impl->view->chart();
    m_impl->view->setChart(qchart);
    delete old;
}

}  // namespace tamsel
