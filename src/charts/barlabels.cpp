#include "charts/barlabels.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGlyphRun>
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
        QHash<QString, int> shapes;  // in m_shapes, by text: values repeat from bar to bar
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
            auto shape = m.shapes.constFind(label.text);
            if (shape == m.shapes.constEnd()) {
                Shape made;
                made.boxWidth = m.metrics.horizontalAdvance(label.text) + m.box.extraWidth;
                m_shapes.append(made);
                shape = m.shapes.insert(label.text, int(m_shapes.size()) - 1);
            }
            m_places << Place{value, m_shapes[*shape].boxWidth, inset, m.box.textOrigin, *shape};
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
    for (int i = 0; i < m_labels.size(); ++i) {
        const Label& label = m_labels[i];
        painter->setFont(label.font);
        painter->setPen(label.colour);
        // The glyphs drawText() would shape for the painter's font, shaped
        // once for every label of the same text: values repeat from bar to bar.
        Shape& shape = m_shapes[m_places[i].shape];
        if (shape.runs.isEmpty() || shape.font != painter->font() || shape.direction != painter->layoutDirection()) {
            shape.font = painter->font();
            shape.direction = painter->layoutDirection();
            QTextLayout layout(label.text, shape.font, painter->device());
            QTextOption option;
            option.setTextDirection(shape.direction);
            layout.setTextOption(option);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            shape.ascent = line.ascent();
            shape.runs = layout.glyphRuns();
        }
        for (const QGlyphRun& run : shape.runs) painter->drawGlyphRun(label.baseline - QPointF(0, shape.ascent), run);
    }
    painter->restore();
}

}  // namespace tamsel
