#include "progress/chartview.h"

#include <QCategoryAxis>
#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include "progress/barlabels.h"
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

namespace {

// The relative luminance of a colour (sRGB, 0 to 1).
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A label colour that reads on the given fill: the chart's own when its
// contrast with the fill is at least 3 to 1, else black or white, whichever
// stands out more.
QColor readableOn(const QColor& fill, const QColor& wanted) {
    auto contrast = [](double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); };
    const double f = luminance(fill);
    if (contrast(luminance(wanted), f) >= 3.0) return wanted;
    return contrast(0.0, f) >= contrast(1.0, f) ? QColor(Qt::black) : QColor(Qt::white);
}

// Every step-th of the labels fits in the room its categories take.
int labelStep(const QStringList& labels, const QFont& font, int plotWidth) {
    const int n = int(labels.size());
    if (n == 0 || plotWidth <= 0) return 1;
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& l : labels) widest = std::max(widest, fm.horizontalAdvance(l));
    const double perCategory = double(plotWidth) / n;
    const int step = int(std::ceil((widest + fm.averageCharWidth() * 2) / perCategory));
    return std::clamp(step, 1, n);
}

}  // namespace

ChartView::~ChartView() {
    delete m_impl;
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Which row labels fit depends on the width.
    if (event->oldSize().width() != event->size().width()) scheduleRebuild();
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
    if (c.legendShown()) {
        qchart->legend()->setVisible(true);
        qchart->legend()->setAlignment(Qt::AlignTop);
        qchart->legend()->setLabelColor(readableOn(c.backdropColor(), c.labelColor()));
    }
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
                slice->setLabelColor(readableOn(c.seriesColor(col), Qt::white));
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
            set->setLabelColor(readableOn(c.seriesColor(col), c.labelColor()));
            set->setLabelFont(labelFont);
            bars->append(set);
        }
        const bool dataLabels = c.labelComponent() != Chart::LabelNone;
        if (dataLabels) {
            bars->setLabelsFormat(c.labelComponent() == Chart::LabelPercent ? QStringLiteral("@value%")
                                                                            : QStringLiteral("@value"));
            bars->setLabelsPrecision(6);
        }
        qchart->addSeries(bars);

        // The rows' labels (their numbers when they have none), as many as fit
        // side by side: every step-th, each whole.
        QStringList labels;
        bool labelled = false;
        for (int row = 1; row <= c.rowCount(); ++row) {
            labels << c.rowLabelAt(row);
            labelled = labelled || !labels.last().trimmed().isEmpty();
        }
        if (!labelled)
            for (int row = 1; row <= c.rowCount(); ++row) labels[row - 1] = QString::number(row);
        auto* xAxis = new QCategoryAxis;
        xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        xAxis->setStartValue(-0.5);
        xAxis->setRange(-0.5, labels.size() - 0.5);
        xAxis->setLabelsColor(Qt::white);
        xAxis->setGridLineVisible(false);
        // The plot is the view less the value axis's labels and the margins.
        const int plotWidth =
            width() - QFontMetrics(xAxis->labelsFont()).horizontalAdvance(QStringLiteral("00000")) - 40;
        const int step = labelStep(labels, xAxis->labelsFont(), plotWidth);
        QStringList used;
        for (int i = 0; i < labels.size(); i += step) {
            QString label = labels[i];
            // The axis keeps one category per label text.
            while (used.contains(label)) label += QChar(0x200B);
            used << label;
            xAxis->append(label, i);
        }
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
        QFont titleFont = xAxis->labelsFont();
        titleFont.setBold(true);
        const QColor titleColour = readableOn(c.backdropColor(), Qt::white);
        for (const auto& [axis, title] : {std::pair<QAbstractAxis*, QString>{xAxis, c.categoryTitle()},
                                          std::pair<QAbstractAxis*, QString>{yAxis, c.valueTitle()}}) {
            if (title.isEmpty()) continue;
            axis->setTitleText(title);
            axis->setTitleFont(titleFont);
            axis->setTitleBrush(titleColour);
        }
        // One item draws every data label, where Qt Charts would draw its own.
        if (dataLabels) new BarLabels(qchart, bars);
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
