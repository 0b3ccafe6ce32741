#include "progress/barlabels.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace tamsel {

namespace {

// A label's box as Qt Charts lays one out: a text document with half a
// pixel of margin, its text left-aligned. Wider than the text by a fixed
// amount; the text's baseline a fixed distance below the box's top. One
// document per font gives both.
struct LabelBox {
    double extraWidth = 0;
    QPointF textOrigin;  // the first line's start on its baseline
};

// Over the series, under the legend.
constexpr double kZ = 10;

LabelBox labelBox(const QFont& font) {
    QTextDocument doc;
    doc.setDocumentMargin(0.5);
    doc.setDefaultFont(font);
    const QString sample = QStringLiteral("0");
    doc.setPlainText(sample);
    LabelBox box;
    box.extraWidth = doc.size().width() - QFontMetricsF(font).horizontalAdvance(sample);
    const QTextBlock block = doc.firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    box.textOrigin = block.layout()->position() + QPointF(line.x(), line.y() + line.ascent());
    return box;
}

}  // namespace

BarLabels::BarLabels(QChart* chart, QBarSeries* series)
    : QGraphicsItem(chart), m_chart(chart), m_series(series) {
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(kZ);
    // A label's text and font stay as they are: its box is measured once
    // here, one text document per font, and only placed on each layout.
    struct Measure {
        QFont font;
        QFontMetricsF metrics;
        LabelBox box;
        QHash<QString, double> widths;  // of the box, by text: values repeat from bar to bar
    };
    QList<Measure> measures;
    auto measure = [&](const QFont& font) -> Measure& {
        for (Measure& m : measures)
            if (m.font == font) return m;
        measures.append({font, QFontMetricsF(font), labelBox(font), {}});
        return measures.last();
    };
    const QList<QBarSet*> sets = series->barSets();
    for (int s = 0; s < sets.size(); ++s) {
        QBarSet* set = sets[s];
        const QFont font = set->labelFont();
        Measure& m = measure(font);
        const QColor colour = set->labelColor();
        const int inset = set->pen().width() / 2 + 2;
        for (int c = 0; c < set->count(); ++c) {
            const double value = set->at(c);
            if (value == 0.0) continue;
            Label label;
            label.text = series->labelsFormat().replace(
                QStringLiteral("@value"), QString::number(value, 'g', series->labelsPrecision()));
            label.font = font;
            label.colour = colour;
            label.set = int(s);
            label.category = c;
            m_labels << label;
            auto width = m.widths.constFind(label.text);
            if (width == m.widths.constEnd())
                width = m.widths.insert(label.text, m.metrics.horizontalAdvance(label.text) + m.box.extraWidth);
            m_places << Place{value, *width, inset, m.box.textOrigin};
        }
    }
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { place(); });
    place();
}

void BarLabels::place() {
    prepareGeometryChange();
    m_clip = m_chart->plotArea();
    const double setCount = double(m_series->count());
    const double width = m_series->barWidth();
    for (int i = 0; i < m_labels.size(); ++i) {
        Label& label = m_labels[i];
        const Place& at = m_places[i];
        // The bar: its set's share of the category's width, from 0 to its value.
        const double left = label.category - width / 2 + label.set / setCount * width;
        const double right = label.category - width / 2 + (label.set + 1) / setCount * width;
        const QRectF bar = QRectF(m_chart->mapToPosition(QPointF(left, at.value), m_series),
                                  m_chart->mapToPosition(QPointF(right, 0), m_series))
                               .normalized();
        label.baseline = QPointF(bar.center().x() - at.boxWidth / 2, bar.top() + at.inset) + at.textOrigin;
    }
    update();
}

void BarLabels::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setClipRect(m_clip);
    for (const Label& label : m_labels) {
        painter->setFont(label.font);
        painter->setPen(label.colour);
        painter->drawText(label.baseline, label.text);
    }
    painter->restore();
}

}  // namespace tamsel
