/*
 * Lists the page's objects in a table and lets a row act on the page. objectGridRows makes the
 * cell texts from the column table without needing a widget, and showObjects copies them into the
 * grid. outlineRow and rightPressRow read the rectangle back from those cells, not from the
 * objects, so they work on the state at the last filling. An event filter on the whole application
 * handles presses and Esc, and hides the window while a modal dialog is up.
 */
#include "editing/formcontrolprops.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "editing/pageeditor.h"
#include "viewer/pageeditinghost.h"
#include "viewer/pageeditingpart.h"

namespace tamsel {

namespace {

// A stored text as the grid shows it: the whole field, blanks included, up
// to the first NUL.
QString storedText(const QString& field) {
    const qsizetype nul = field.indexOf(QChar(0));
    return nul < 0 ? field : field.left(nul);
}

// Any non-zero value counts as true, so -1 and 1 read the same.
QString boolText(int value) {
    return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

// The order here is the order on the screen, one place further right because column 0 holds the
// row number. The lambdas capture nothing, which lets them convert to plain function pointers.
constexpr struct {
    const char* title;
    QString (*value)(const PageObject&);
} kColumns[] = {
    {"File Type", [](const PageObject& o) { return QString::number(o.FileType); }},
    {"Type", [](const PageObject& o) { return GetObjectType(o.Type); }},
    {"Left", [](const PageObject& o) { return QString::number(o.Left); }},
    {"Top", [](const PageObject& o) { return QString::number(o.Top); }},
    {"Right", [](const PageObject& o) { return QString::number(o.Right); }},
    {"bottom", [](const PageObject& o) { return QString::number(o.bottom); }},
    {"Text", [](const PageObject& o) { return storedText(o.Text); }},
    {"PicID", [](const PageObject& o) { return storedText(o.PicID); }},
    {"PicMove", [](const PageObject& o) { return storedText(o.PicMove); }},
    {"PicDown", [](const PageObject& o) { return storedText(o.PicDown); }},
    {"Picmask", [](const PageObject& o) { return storedText(o.Picmask); }},
    {"FontName", [](const PageObject& o) { return storedText(o.Font.FontName); }},
    {"FontSize", [](const PageObject& o) { return QString::number(o.Font.FontSize); }},
    {"FontBold", [](const PageObject& o) { return boolText(o.Font.FontBold); }},
    {"FontUnderline", [](const PageObject& o) { return boolText(o.Font.FontUnderline); }},
    {"Lock", [](const PageObject& o) { return boolText(o.Lock); }},
    {"Color", [](const PageObject& o) { return QString::number(o.Color); }},
    {"BackColor", [](const PageObject& o) { return QString::number(o.BackColor); }},
    {"Point.X", [](const PageObject& o) { return QString::number(o.Point.X); }},
    {"Point.Y", [](const PageObject& o) { return QString::number(o.Point.Y); }},
    {"Solid", [](const PageObject& o) { return boolText(o.Solid); }},
    {"Associate", [](const PageObject& o) { return QString::number(o.Associate); }},
    {"Personaj ID", [](const PageObject& o) { return QString::number(o.PersonajID); }},
    {"PopupMenu", [](const PageObject& o) { return QString::number(o.PopupMenu); }},
};
// The extra one is the row number's column: 24 fields and the number make 25.
static_assert(std::size(kColumns) + 1 == FormControlProps::kColumns);

// Grid columns, not indexes into the table above: Left is entry 2 there and column 3 here. The
// assertion checks the count alone, so moving an entry means changing these by hand.
constexpr int kLeftColumn = 3, kTopColumn = 4, kRightColumn = 5, kBottomColumn = 6;

int cellNumber(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? int(std::nearbyint(leadingNumber(item->text()))) : 0;
}

}  // namespace

QString objectGridRowLabel(const PageObject& o, int index) {
    // Widening to 64 bits keeps the subtraction from overflowing for coordinates far apart. Left
    // 10 and Right 11 differ by 1, so that object gets the star.
    const bool thin = std::abs(qint64(o.Left) - o.Right) <= 1 || std::abs(qint64(o.Top) - o.bottom) <= 1;
    return (thin ? QStringLiteral("*") : QString()) + QString::number(index + 1);
}

// Three objects give five rows: titles, rows 1 to 3, and a blank one. Row numbers in the grid are
// therefore one above the object's index.
QVector<QStringList> objectGridRows(const QVector<PageObject>& objects) {
    QVector<QStringList> rows;
    QStringList titles{QString()};
    for (const auto& c : kColumns) titles << QLatin1String(c.title);
    rows.append(titles);
    for (int i = 0; i < objects.size(); ++i) {
        QStringList row{objectGridRowLabel(objects[i], i)};
        for (const auto& c : kColumns) row << c.value(objects[i]);
        rows.append(row);
    }
    rows.append(QStringList(FormControlProps::kColumns, QString()));
    return rows;
}

FormControlProps::FormControlProps(PageEditingHost& host, PageGesture* pointer, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_host(host), m_pointer(pointer) {
    setObjectName(QStringLiteral("FormControlProps"));
    setWindowTitle(QStringLiteral("Control Properties"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    // Mouse presses go to the table's viewport and keys to the table itself, so each needs the
    // filter.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(620, 250);
    // The filter on the application is what lets this window notice dialogs it knows nothing about
    // being shown.
    qApp->installEventFilter(this);
}

void FormControlProps::showObjects() {
    const QVector<QStringList> rows = objectGridRows(m_host.objects());
    m_grid->clear();
    // Inside the class this name means the number 25; the free functions above see the column
    // table of the same name.
    m_grid->setColumnCount(kColumns);
    m_grid->setRowCount(int(rows.size()));
    QFont bold = font();
    bold.setBold(true);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(rows[r].value(c));
            if (r == 0 || c == 0) {
                item->setBackground(QColor(0xD4, 0xD0, 0xC8));
                item->setFont(bold);
            }
            // The table takes ownership of the item, and the clear above deletes those of the
            // previous filling.
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->resizeColumnsToContents();
    // Columns fit their contents first and are then capped, so that a long text cannot push the
    // rest out of reach.
    for (int c = 0; c < kColumns; ++c) m_grid->setColumnWidth(c, std::min(m_grid->columnWidth(c), 160));
    show();
    raise();
}

QRect FormControlProps::outlineRow(int row) {
    // Refuses the title row, and the -1 that rowAt gives for a press below the last row.
    if (row <= 0 || row >= m_grid->rowCount()) return {};
    const int h = m_host.scroll().x(), v = m_host.scroll().y();
    // Stored coordinates belong to the whole page, so the scroll position is taken off: Left 300
    // with the page scrolled by 120 lies at 180 on the canvas.
    const QRect r(
        QPoint(cellNumber(m_grid, row, kLeftColumn) - h, cellNumber(m_grid, row, kTopColumn) - v),
        QPoint(cellNumber(m_grid, row, kRightColumn) - h, cellNumber(m_grid, row, kBottomColumn) - v));
    m_host.outlineOnCanvas(r.normalized());
    m_grid->setCurrentCell(row, kBottomColumn);
    // Returned as stored, not normalized: rightPressRow needs the point Left, Top even for an
    // object whose edges are swapped.
    return r;
}

void FormControlProps::rightPressRow(int row) {
    const QRect r = outlineRow(row);
    if (r.isNull() || !m_pointer) return;
    // Button 2 is the right one. The release follows at once, so that the page sees a complete
    // click.
    m_pointer->press(2, 0, r.left(), r.top());
    m_pointer->release();
}

void FormControlProps::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FormControlProps::eventFilter(QObject* watched, QEvent* event) {
    // Esc closes the window, from the grid too (the grid would keep it).
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            close();
            return true;
        }
    }
    // Leaving out this window keeps its own hide and show below from being taken for a dialog's.
    if (watched->isWidgetType() && watched != this &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        auto* w = static_cast<QWidget*>(watched);
        // One dialog at a time is tracked, so a second one opened from it changes nothing. A grid
        // that is not visible is left alone and does not pop up afterwards.
        if (event->type() == QEvent::Show && !m_yieldedTo && isVisible() && w->isWindow() && w->isModal()) {
            m_yieldedTo = w;
            hide();
            // (a dialog deleted while shown is gone without a hide)
            m_yieldEnds = connect(
                w, &QObject::destroyed, this, [this] { show(); }, Qt::SingleShotConnection);
        } else if (event->type() == QEvent::Hide && w == m_yieldedTo) {
            // Without this, the dialog's later destruction would show the grid a second time, even
            // if the author had closed it by then.
            disconnect(m_yieldEnds);
            m_yieldedTo = nullptr;
            show();
        }
        // The event is only observed; other widgets must still get their show or hide.
        return false;
    }
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const int row = m_grid->rowAt(int(e->position().y()));
            if (e->button() == Qt::RightButton && event->type() == QEvent::MouseButtonPress) {
                rightPressRow(row);
                // The application's filter runs before the viewport's own. Swallowing the press
                // here keeps the second one from clicking the page again.
                return true;
            }
            // Other presses go on to the table after the outline, so its usual handling still
            // takes place.
            outlineRow(row);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tamsel
