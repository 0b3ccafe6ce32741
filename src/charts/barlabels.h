#pragma once
// The data-point labels of a bar chart, drawn by one item over the plot
// area: each bar's value (the series' label format, "@value" standing for
// the number to the series' label precision) centred at the top inside its bar, in
// its set's label font and colour; an empty bar (value 0) has none. The
// labels follow the plot area when the chart is laid out again and are
// clipped to it. Qt Charts' own labels make a rich-text item with its own
// text document for every bar, which on a unit of fifty pages costs more
// than the rest of the report window.
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QString>

QT_BEGIN_NAMESPACE
class QBarSeries;
class QChart;
QT_END_NAMESPACE

namespace tamsel {

class BarLabels : public QGraphicsItem {
public:
    enum { Type = UserType + 0x7a1 };
    struct Label {
        QString text;
        QFont font;
        QColor colour;
        QPointF baseline;  // where the text starts, in the chart's coordinates
        int set = 0;       // the bar's set and category, from 0
        int category = 0;
    };

    // The series' sets, values, label format and precision are read now (its
    // own labels stay hidden); the chart owns the item. Make it once the
    // series has its axes.
    BarLabels(QChart* chart, QBarSeries* series);

    // The labels shown, placed as the chart was last laid out.
    const QList<Label>& labels() const { return m_labels; }
    QRectF clip() const { return m_clip; }

    int type() const override { return Type; }
    QRectF boundingRect() const override { return m_clip; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void place();

    QChart* m_chart;
    QBarSeries* m_series;
    // What placing a label needs besides its bar: the bar's value, the
    // label's box width, the box's distance below the bar's top (past the
    // bar's pen) and the text's start within the box.
    struct Place {
        double value = 0;
        double boxWidth = 0;
        int inset = 0;
        QPointF textOrigin;
        int shape = 0;  // in m_shapes
    };
    // A text in a font: its box's width, and its glyphs as the painter's
    // font and direction shape them, with their baseline's distance below
    // their top (shaped at the first paint, again when the painter's font
    // or direction is another).
    struct Shape {
        double boxWidth = 0;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QList<QGlyphRun> runs;
        double ascent = 0;
    };
    QList<Label> m_labels;
    QList<Place> m_places;
    QList<Shape> m_shapes;
    QRectF m_clip;
};

}  // namespace tamsel
