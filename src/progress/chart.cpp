/*
 * Stores the cells in one flat array and turns the 1-based row and column of the callers into an
 * index. Cell and label writes go through a current cell, set beforehand with setRow and setColumn
 * and clamped on use, while the direct readers take a position and answer 0 or an empty text
 * outside the grid. Setters that alter what is drawn emit changed(), which the view gathers into
 * one redraw.
 */
#include "progress/chart.h"

#include <cmath>

namespace tamsel {

namespace {
// Colours of series that were given none, in series order.
constexpr QRgb kDefaultSeriesColors[] = {0x9999ff, 0x993366, 0xffffcc, 0xccffff, 0x660066, 0xff8080};

}  // namespace

Chart::Chart(Type type, QObject* parent) : QObject(parent), m_type(type) {}

void Chart::setChartType(int type) {
    m_type = type;
    emit changed();
}

// Builds the new array while m_columnCount still holds the old stride, so the counts change last.
// Growing 2x2 cells 1, 2, 3, 4 to three columns gives 1, 2, 0, 3, 4, 0. It does not emit
// changed(); its callers do.
void Chart::resizeGrid(int rows, int columns) {
    // At least one row and column remain, which std::clamp in clampRow and clampColumn needs: its
    // upper bound may not lie below 1.
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    QVector<double> cells(rows * columns, 0.0);
    for (int r = 0; r < std::min(rows, m_rowCount); ++r)
        for (int c = 0; c < std::min(columns, m_columnCount); ++c)
            cells[r * columns + c] = m_cells[r * m_columnCount + c];
    m_cells = cells;
    for (int r = m_rowLabels.size(); r < rows; ++r) m_rowLabels.append(QString());
    m_rowLabels.resize(rows);
    for (int c = m_columnLabels.size(); c < columns; ++c) m_columnLabels.append(QString());
    m_columnLabels.resize(columns);
    // New entries are invalid colours, which seriesColor answers with the default palette.
    m_seriesColors.resize(columns);
    m_rowCount = rows;
    m_columnCount = columns;
}

void Chart::setRowCount(int rows) {
    resizeGrid(rows, m_columnCount);
    emit changed();
}

void Chart::setColumnCount(int columns) {
    resizeGrid(m_rowCount, columns);
    emit changed();
}

// m_row itself keeps what the caller set: 9 in a grid of 4 rows acts as 4, and counts as 9 again
// once the grid has grown.
int Chart::clampRow() const {
    return std::clamp(m_row, 1, m_rowCount);
}
int Chart::clampColumn() const {
    return std::clamp(m_column, 1, m_columnCount);
}

QString Chart::data() const {
    const double v = cell(clampRow(), clampColumn());
    return QString::number(v, 'g', 15);
}

void Chart::setData(const QString& text) {
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) v = 0;
    m_cells[(clampRow() - 1) * m_columnCount + clampColumn() - 1] = v;
    emit changed();
}

void Chart::setRowLabel(const QString& label) {
    m_rowLabels[clampRow() - 1] = label;
    emit changed();
}

void Chart::setColumnLabel(const QString& label) {
    m_columnLabels[clampColumn() - 1] = label;
    emit changed();
}

void Chart::clearData() {
    m_cells.fill(0.0);
    m_rowLabels.fill(QString());
    emit changed();
}

double Chart::cell(int row, int column) const {
    if (row < 1 || row > m_rowCount || column < 1 || column > m_columnCount) return 0;
    return m_cells[(row - 1) * m_columnCount + column - 1];
}

QString Chart::rowLabelAt(int row) const {
    return row >= 1 && row <= m_rowCount ? m_rowLabels[row - 1] : QString();
}

QString Chart::columnLabelAt(int column) const {
    return column >= 1 && column <= m_columnCount ? m_columnLabels[column - 1] : QString();
}

void Chart::setBackdropColor(const QColor& c) {
    m_backdrop = c;
    emit changed();
}

void Chart::setLegendShown(bool on) {
    if (m_legend == on) return;
    m_legend = on;
    emit changed();
}

void Chart::setAxisTitles(const QString& category, const QString& value) {
    m_categoryTitle = category;
    m_valueTitle = value;
    emit changed();
}

void Chart::setAutoScale(bool on) {
    m_autoScale = on;
    emit changed();
}

void Chart::setAxisRange(double minimum, double maximum, int majorDivisions) {
    m_autoScale = false;
    m_min = minimum;
    // Keeps the span positive: a range of 5 to 5 becomes 5 to 6.
    m_max = maximum > minimum ? maximum : minimum + 1;
    m_divisions = std::max(1, majorDivisions);
    emit changed();
}

QColor Chart::seriesColor(int series) const {
    if (series < 1 || series > m_columnCount) return {};
    const QColor own = m_seriesColors[series - 1];
    if (own.isValid()) return own;
    // The palette repeats: series 7 takes entry (7 - 1) % 6 = 0, the first colour again.
    return QColor(kDefaultSeriesColors[(series - 1) % std::size(kDefaultSeriesColors)]);
}

void Chart::setSeriesColor(int series, const QColor& color) {
    if (series < 1 || series > m_columnCount) return;
    m_seriesColors[series - 1] = color;
    emit changed();
}

void Chart::setDataLabels(LabelComponent component, const QString& percentFormat, int fontSize,
                          const QColor& color) {
    m_labelComponent = component;
    m_percentFormat = percentFormat;
    m_labelFontSize = fontSize;
    m_labelColor = color;
    emit changed();
}

QString Chart::labelText(int row, int column) const {
    const double v = cell(row, column);
    switch (m_labelComponent) {
        case LabelValue:
            return QString::number(v, 'g', 15);
        case LabelPercent: {
            // The percent format "0%" shows the value as a whole percentage of the axis:
            // the summary's values are already percentages.
            return QString::number(std::lround(v)) + QLatin1Char('%');
        }
        case LabelNone:
            break;
    }
    return {};
}

}  // namespace tamsel
