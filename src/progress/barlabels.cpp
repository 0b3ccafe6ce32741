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
    const QList<QBarSet*> sets = series->barSets();
    for (int s = 0; s < sets.size(); ++s) {
        QBarSet* set = sets[s];
        for (int c = 0; c < set->count(); ++c) {
            const double value = set->at(c);
            if (value == 0.0) continue;
            Label label;
            label.text = series->labelsFormat().replace(
                QStringLiteral("@value"), QString::number(value, 'g', series->labelsPrecision()));
            label.font = set->labelFont();
            label.colour = set->labelColor();
            label.set = int(s);
            label.category = c;
            m_labels << label;
            m_values << value;
        }
    }
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { place(); });
    place();
}

void BarLabels::place() {
    prepareGeometryChange();
    m_clip = m_chart->plotArea();
    const QList<QBarSet*> sets = m_series->barSets();
    const double setCount = double(sets.size());
    const double width = m_series->barWidth();
    QHash<QString, LabelBox> boxes;
    for (int i = 0; i < m_labels.size(); ++i) {
        Label& label = m_labels[i];
        const QString key = label.font.key();
        if (!boxes.contains(key)) boxes.insert(key, labelBox(label.font));
        const LabelBox& box = boxes[key];
        // The bar: its set's share of the category's width, from 0 to its value.
        const double left = label.category - width / 2 + label.set / setCount * width;
        const double right = label.category - width / 2 + (label.set + 1) / setCount * width;
        const QRectF bar = QRectF(m_chart->mapToPosition(QPointF(left, m_values[i]), m_series),
                                  m_chart->mapToPosition(QPointF(right, 0), m_series))
                               .normalized();
        const double boxWidth = QFontMetricsF(label.font).horizontalAdvance(label.text) + box.extraWidth;
        const int inset = sets[label.set]->pen().width() / 2 + 2;
        label.baseline = QPointF(bar.center().x() - boxWidth / 2, bar.top() + inset) + box.textOrigin;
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
