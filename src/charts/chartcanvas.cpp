// The chart module (libtamsel-charts.so): a chart's values drawn on Qt
// Charts, loaded when the first chart is shown.
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "charts/barlabels.h"
#include "progress/chartdrawing.h"

namespace tamsel {
namespace {

// The relative luminance of a colour (sRGB, 0 to 1).
double luminance(const QColor& c) {
    // Undoes the sRGB gamma of one channel: dark values lie on a straight segment, the rest on a
    // power curve, so black gives 0 and white gives 1.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A label colour that reads on the given fill: the chart's own when its
// contrast with the fill is at least 3 to 1, else black or white, whichever
// stands out more.
QColor readableOn(const QColor& fill, const QColor& wanted) {
    // The lighter one goes on top, so the order of the arguments does not matter; 0.05 keeps black
    // from dividing by zero.
    auto contrast = [](double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); };
    const double f = luminance(fill);
    // On pure yellow (luminance about 0.93) white reaches only about 1.07 to 1 and is turned down;
    // black, at about 19.6 to 1, is taken instead.
    if (contrast(luminance(wanted), f) >= 3.0) return wanted;
    return contrast(0.0, f) >= contrast(1.0, f) ? QColor(Qt::black) : QColor(Qt::white);
}

// Every step-th of the labels fits in the room its categories take.
int labelStep(const QStringList& labels, const QFont& font, int plotWidth) {
    const int n = int(labels.size());
    // Without labels or room there is nothing to divide by, and the clamp below needs n to be at
    // least 1.
    if (n == 0 || plotWidth <= 0) return 1;
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& l : labels) widest = std::max(widest, fm.horizontalAdvance(l));
    const double perCategory = double(plotWidth) / n;
    // Two average characters are the gap between neighbours. With 50 labels on 500 pixels a
    // category has 10; a widest label of 14 and characters of 7 need 28, so every third label is
    // shown.
    const int step = int(std::ceil((widest + fm.averageCharWidth() * 2) / perCategory));
    // At least 1, so that the loop in draw() moves on; at most n, which still leaves the first
    // label.
    return std::clamp(step, 1, n);
}

// Both the widget on screen and the drawing interface its user holds. No values are kept between
// calls: each draw() builds a whole new chart and show() swaps it in.
class ChartCanvas final : public QChartView, public ChartDrawing {
public:
    explicit ChartCanvas(QWidget* parent) : QChartView(parent) { setRenderHint(QPainter::Antialiasing); }

    QWidget* widget() override { return this; }

    void draw(const ChartPicture& c, int width, const QFont& font) override {
        auto* qchart = new QChart;
        qchart->legend()->setVisible(false);
        qchart->setMargins(QMargins(4, 4, 4, 4));
        // An empty picture still replaces the chart shown before, with a blank one.
        if (c.empty) {
            show(qchart);
            return;
        }
        if (c.legend) {
            qchart->legend()->setVisible(true);
            qchart->legend()->setAlignment(Qt::AlignTop);
            qchart->legend()->setLabelColor(readableOn(c.backdrop, c.labelColour));
        }
        qchart->setBackgroundBrush(c.backdrop);
        qchart->setBackgroundRoundness(0);
        QFont labelFont = font;
        labelFont.setBold(true);
        // Half the picture's size, held between 7 and 14 points: 24 gives 12, 10 gives 7, 40 gives
        // 14. Only the bars' labels use this font.
        labelFont.setPointSize(std::clamp(c.labelFontSize / 2, 7, 14));
        const int columns = int(c.series.size());
        const int rows = int(c.rows.size());

        if (c.pie) {
            auto* pie = new QPieSeries;
            double sum = 0;
            // A pie shows the first row only. Negative cells count as 0 here and in the slices, so
            // the shares are taken of what is drawn.
            for (int col = 0; col < columns; ++col) sum += std::max(0.0, c.cell(0, col));
            for (int col = 0; col < columns; ++col) {
                const double v = std::max(0.0, c.cell(0, col));
                const QColor colour = c.series[col].colour;
                auto* slice = pie->append(c.series[col].label, v);
                slice->setBrush(colour);
                slice->setPen(QPen(Qt::black, 1));
                if (v > 0 && sum > 0) {
                    // Each share is rounded by itself, so three equal slices read 33% each and add
                    // up to 99.
                    slice->setLabel(QString::number(std::lround(v / sum * 100)) + QLatin1Char('%'));
                    slice->setLabelVisible(true);
                    slice->setLabelColor(readableOn(colour, Qt::white));
                    slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
                }
            }
            pie->setPieSize(0.85);
            qchart->addSeries(pie);
        } else {
            auto* bars = new QBarSeries;
            for (int col = 0; col < columns; ++col) {
                const QColor colour = c.series[col].colour;
                auto* set = new QBarSet(c.series[col].label);
                // One set per series with one value per row, so a row's bars stand side by side in
                // the category of that row's index.
                for (int row = 0; row < rows; ++row) set->append(c.cell(row, col));
                set->setBrush(colour);
                set->setPen(QPen(colour.darker(150), 1));
                set->setLabelColor(readableOn(colour, c.labelColour));
                set->setLabelFont(labelFont);
                bars->append(set);
            }
            const bool dataLabels = c.labels != ChartPicture::NoLabels;
            if (dataLabels) {
                // BarLabels reads the format and precision when it is made, so both are set before
                // that. The series' own labels are never switched on, or each value would be drawn
                // twice.
                bars->setLabelsFormat(c.labels == ChartPicture::PercentLabels ? QStringLiteral("@value%")
                                                                              : QStringLiteral("@value"));
                // Six significant digits, not decimals: 33.3333333 becomes 33.3333.
                bars->setLabelsPrecision(6);
            }
            qchart->addSeries(bars);

            // The rows' labels (their numbers when they have none), as many as fit
            // side by side: every step-th, each whole.
            QStringList labels = c.rows;
            // Numbers replace the labels only when all are blank; a single named row keeps the
            // others as they are.
            bool labelled = false;
            for (const QString& label : labels) labelled = labelled || !label.trimmed().isEmpty();
            if (!labelled)
                for (int row = 0; row < rows; ++row) labels[row] = QString::number(row + 1);
            auto* xAxis = new QCategoryAxis;
            // Puts each label at its category's end value instead of mid-range. The bars of row i
            // are centred on i, so the label appended at i stands under them.
            xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            xAxis->setStartValue(-0.5);
            // Half a category beyond the first and last centres, so the outer bars are not cut:
            // three rows run from -0.5 to 2.5.
            xAxis->setRange(-0.5, labels.size() - 0.5);
            xAxis->setLabelsColor(Qt::white);
            xAxis->setGridLineVisible(false);
            // The plot is the view less the value axis's labels and the margins.
            const int plotWidth =
                width - QFontMetrics(xAxis->labelsFont()).horizontalAdvance(QStringLiteral("00000")) - 40;
            const int step = labelStep(labels, xAxis->labelsFont(), plotWidth);
            QStringList used;
            // The value appended is the row's own index, so labels stay under their bars when some
            // are skipped: step 3 on 7 rows labels rows 0, 3 and 6.
            for (int i = 0; i < labels.size(); i += step) {
                // A repeated text gets zero-width spaces until it is unique, which leaves it
                // looking the same; otherwise the axis would refuse it and the row would lose its
                // label.
                QString label = labels[i];
                // The axis keeps one category per label text.
                while (used.contains(label)) label += QChar(0x200B);
                used << label;
                xAxis->append(label, i);
            }
            // An axis has to belong to the chart before the series can be attached to it; the same
            // holds for the value axis below.
            qchart->addAxis(xAxis, Qt::AlignBottom);
            bars->attachAxis(xAxis);

            auto* yAxis = new QValueAxis;
            yAxis->setLabelsColor(Qt::white);
            yAxis->setGridLineColor(QColor(255, 255, 255, 60));
            if (c.autoScale) {
                double top = 0;
                for (double v : c.cells) top = std::max(top, v);
                // With no value above 0 the range would have no height, so it becomes 0 to 1.
                yAxis->setRange(0, top > 0 ? top : 1);
                // Works on the range just set, widening it to round limits and choosing the tick
                // count, so it must come after setRange().
                yAxis->applyNiceNumbers();
                yAxis->setLabelFormat(QStringLiteral("%g"));
            } else {
                yAxis->setRange(c.minimum, c.maximum);
                // Ticks stand at both ends, one more than the divisions: 5 divisions from 0 to 100
                // need 6 ticks, 20 apart.
                yAxis->setTickCount(c.majorDivisions + 1);
                yAxis->setLabelFormat(QStringLiteral("%g"));
            }
            qchart->addAxis(yAxis, Qt::AlignLeft);
            bars->attachAxis(yAxis);
            QFont titleFont = xAxis->labelsFont();
            titleFont.setBold(true);
            const QColor titleColour = readableOn(c.backdrop, Qt::white);
            for (const auto& [axis, title] : {std::pair<QAbstractAxis*, QString>{xAxis, c.categoryTitle},
                                              std::pair<QAbstractAxis*, QString>{yAxis, c.valueTitle}}) {
                // An untitled axis leaves its room to the plot.
                if (title.isEmpty()) continue;
                axis->setTitleText(title);
                axis->setTitleFont(titleFont);
                axis->setTitleBrush(titleColour);
            }
            // One item draws every data label, where Qt Charts would draw its own.
            if (dataLabels) new BarLabels(qchart, bars);
        }
        show(qchart);
        // The chart's brush fills only the chart; this one fills the view around it.
        setBackgroundBrush(c.backdrop);
    }

private:
    // Setting the new chart comes first, so the view has let go of the old one when it is deleted.
    // The old chart takes its series, axes and bar labels with it.
    void show(QChart* qchart) {
        // The view gives up the chart it showed without deleting it.
        QChart* old = chart();
        setChart(qchart);
        delete old;
    }
};

}  // namespace
}  // namespace tamsel

// C linkage keeps the name unmangled, so it can be looked up in the loaded module. The caller gets
// the interface pointer and reaches the widget through widget(); a non-null parent deletes the
// canvas with itself.
extern "C" __attribute__((visibility("default"))) tamsel::ChartDrawing* tamselChartDrawing(QWidget* parent) {
    return new tamsel::ChartCanvas(parent);
}
