#pragma once
// The chart the report windows fill: a grid of rows and columns of values
// with row and column labels, a chart type, a backdrop colour, the value axis
// and per-series (per-column) colours and data-point labels. It holds data
// only, so tests read the cells without pixels; ChartView draws it.
//
// Layout: rows and columns are numbered from 1, as the windows address them.
// A column is one series (one colour, one legend entry); a row is one group
// of bars with its label. A pie shows the columns of its first row.
//
// Invariants: the grid always has rowCount x columnCount cells; changing a
// count keeps the cells, labels and colours that still fit and fills new ones
// with 0 and empty labels; a current row or column
// outside the grid is clamped on use, so no setting ever reaches past it.
#include <QColor>
#include <QObject>
#include <QString>
#include <QVector>

namespace tamsel {

class Chart : public QObject {
    Q_OBJECT
public:
    // The chart types the windows choose; other values draw as bars.
    enum Type : int { Bar3d = 0, Bar2d = 1, Area3d = 4, Pie2d = 14 };
    // What a data-point label shows.
    enum LabelComponent : int { LabelNone = 0, LabelValue = 1, LabelPercent = 2 };

    explicit Chart(Type type = Bar2d, QObject* parent = nullptr);

    int chartType() const { return m_type; }
    void setChartType(int type);
    bool isPie() const { return m_type == Pie2d; }

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    void setRowCount(int rows);
    void setColumnCount(int columns);

    int row() const { return m_row; }
    int column() const { return m_column; }
    void setRow(int row) { m_row = row; }
    void setColumn(int column) { m_column = column; }
    // The current cell's value as text; a text that is not a number stores 0.
    QString data() const;
    void setData(const QString& text);
    void setRowLabel(const QString& label);
    void setColumnLabel(const QString& label);

    // Every cell to 0 and every row label empty; counts, column labels and colours stay.
    void clearData();

    // Direct reads (1-based); outside the grid: 0 and empty labels.
    double cell(int row, int column) const;
    QString rowLabelAt(int row) const;
    QString columnLabelAt(int column) const;

    QColor backdropColor() const { return m_backdrop; }
    void setBackdropColor(const QColor& c);
    // A legend of the series (their column labels) above the plot; off by default.
    bool legendShown() const { return m_legend; }
    void setLegendShown(bool on);

    // The axes' titles under the rows and beside the values; empty: none.
    QString categoryTitle() const { return m_categoryTitle; }
    QString valueTitle() const { return m_valueTitle; }
    void setAxisTitles(const QString& category, const QString& value);

    // Value axis.
    bool autoScale() const { return m_autoScale; }
    double axisMinimum() const { return m_min; }
    double axisMaximum() const { return m_max; }
    int majorDivisions() const { return m_divisions; }
    void setAutoScale(bool on);
    void setAxisRange(double minimum, double maximum, int majorDivisions);

    // Series are the columns, numbered from 1; a series without its own colour uses the default.
    int seriesCount() const { return m_columnCount; }
    QColor seriesColor(int series) const;
    void setSeriesColor(int series, const QColor& color);
    LabelComponent labelComponent() const { return m_labelComponent; }
    QString percentFormat() const { return m_percentFormat; }
    int labelFontSize() const { return m_labelFontSize; }
    QColor labelColor() const { return m_labelColor; }
    // Data-point labels of every series at once.
    void setDataLabels(LabelComponent component, const QString& percentFormat, int fontSize,
                       const QColor& color);
    // The text a data-point label shows for a cell ("7", "35%"); empty without labels.
    QString labelText(int row, int column) const;

signals:
    void changed();

private:
    int clampRow() const;
    int clampColumn() const;
    void resizeGrid(int rows, int columns);

    int m_type;
    int m_rowCount = 1;
    int m_columnCount = 1;
    int m_row = 1;
    int m_column = 1;
    QVector<double> m_cells{0.0};  // row-major
    QVector<QString> m_rowLabels{QString()};
    QVector<QString> m_columnLabels{QString()};
    QVector<QColor> m_seriesColors{QColor()};
    QColor m_backdrop = Qt::white;
    bool m_legend = false;
    QString m_categoryTitle;
    QString m_valueTitle;
    bool m_autoScale = true;
    double m_min = 0;
    double m_max = 100;
    int m_divisions = 4;
    LabelComponent m_labelComponent = LabelNone;
    QString m_percentFormat;
    int m_labelFontSize = 9;
    QColor m_labelColor = Qt::black;
};

}  // namespace tamsel
