#include "progress/chartview.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/logger.h"
#include "platform/moduleloader.h"
#include "progress/chart.h"
#include "progress/chartdrawing.h"

// Linked in by the builds that take no modules (the tests', the sanitizers');
// elsewhere null, and the chart module is loaded.
extern "C" __attribute__((weak)) tamsel::ChartDrawing* tamselChartDrawing(QWidget* parent);

namespace tamsel {
namespace {

// A drawing from the chart module, its view a child of the parent; null with
// *reason set when the module cannot be loaded.
ChartDrawing* makeDrawing(QWidget* parent, QString* reason) {
    const auto entry =
        serviceEntry<ChartDrawingEntry>(&tamselChartDrawing, "libtamsel-charts.so", "tamselChartDrawing", reason);
    return entry ? entry(parent) : nullptr;
}

// The chart's values as the module draws them.
ChartPicture pictureOf(const Chart* chart) {
    ChartPicture p;
    if (!chart) return p;
    const Chart& c = *chart;
    p.empty = false;
    p.pie = c.isPie();
    p.legend = c.legendShown();
    p.backdrop = c.backdropColor();
    p.labelColour = c.labelColor();
    p.labelFontSize = c.labelFontSize();
    p.labels = c.labelComponent() == Chart::LabelNone      ? ChartPicture::NoLabels
               : c.labelComponent() == Chart::LabelPercent ? ChartPicture::PercentLabels
                                                           : ChartPicture::ValueLabels;
    for (int col = 1; col <= c.columnCount(); ++col) p.series.append({c.columnLabelAt(col), c.seriesColor(col)});
    for (int row = 1; row <= c.rowCount(); ++row) {
        p.rows << c.rowLabelAt(row);
        for (int col = 1; col <= c.columnCount(); ++col) p.cells.append(c.cell(row, col));
    }
    p.autoScale = c.autoScale();
    p.minimum = c.axisMinimum();
    p.maximum = c.axisMaximum();
    p.majorDivisions = c.majorDivisions();
    p.categoryTitle = c.categoryTitle();
    p.valueTitle = c.valueTitle();
    return p;
}

}  // namespace

ChartView::ChartView(Chart* chart, QWidget* parent) : QWidget(parent), m_chart(chart) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QString reason;
    m_drawing = makeDrawing(this, &reason);
    if (m_drawing) {
        layout->addWidget(m_drawing->widget());
    } else {
        // The window stays usable; the chart's place says why it is empty.
        const QString message = QStringLiteral("The chart cannot be shown: the chart module could not be loaded: ") + reason;
        logWarning(message);
        auto* label = new QLabel(message, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        // In the desktop's colours, whatever the window's backdrop.
        label->setPalette(QApplication::palette());
        label->setAutoFillBackground(true);
        layout->addWidget(label);
    }
    // The windows set many cells one after the other: draw once they are done.
    if (chart) connect(chart, &Chart::changed, this, &ChartView::scheduleRebuild);
    rebuild();
}

ChartView::~ChartView() = default;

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
    if (m_drawing) m_drawing->draw(pictureOf(m_chart), width(), font());
}

}  // namespace tamsel
