#pragma once
// What the chart module (libtamsel-charts.so, on Qt Charts, loaded when the
// first chart is shown) draws: a Chart's values read out into plain data, and
// the view that draws them. The two sides meet through these values, the
// virtual functions and the entry alone, so the module needs nothing of the
// program's own code.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace tamsel {

struct ChartPicture {
    // A series: one column of the chart.
    struct Series {
        QString label;
        QColor colour;
    };
    bool empty = true;  // no chart: an empty plot
    bool pie = false;   // a pie of the first row's columns, else bars
    bool legend = false;
    QColor backdrop = Qt::white;
    QColor labelColour = Qt::black;
    int labelFontSize = 9;
    // The data-point labels: none, the value, the value as a percentage.
    enum Labels { NoLabels, ValueLabels, PercentLabels } labels = NoLabels;
    QVector<Series> series;
    QStringList rows;       // the rows' labels, as the chart has them
    QVector<double> cells;  // row-major, rows.size() x series.size()
    bool autoScale = true;
    double minimum = 0;
    double maximum = 100;
    int majorDivisions = 4;
    QString categoryTitle;
    QString valueTitle;

    double cell(int row, int column) const { return cells.value(row * series.size() + column); }
};

class ChartDrawing {
public:
    virtual ~ChartDrawing() = default;
    // The view, a child of the parent it was made for (which owns it).
    virtual QWidget* widget() = 0;
    // Draws the picture anew, for a view of the width (row labels that do not
    // fit side by side are thinned out); the font is the labels' base font.
    virtual void draw(const ChartPicture& picture, int width, const QFont& font) = 0;
};

// The module's entry: a drawing whose view is a child of the parent.
using ChartDrawingEntry = ChartDrawing* (*)(QWidget* parent);

}  // namespace tamsel

extern "C" tamsel::ChartDrawing* tamselChartDrawing(QWidget* parent);
