#pragma once
// The author's object grid ("Control Properties"): one read-only row per
// object of the page in list order, one column per stored field, under a
// title row and above one empty row. A double click (or any press) on a row
// outlines its object on the page in red; a right press also passes a right
// click on the object's top-left corner to the page, which opens its editor.
// Esc closes it.
//
// The grid stays on top of the page window, but steps aside while a modal
// dialog (the editor a right press opens, a message) is up, so that it never
// covers the dialog's buttons; it shows again when the dialog closes.
//
// The grid is a snapshot: it is filled when the author presses "Props" and
// not updated by later edits. The outline is drawn on the visible canvas
// only, so the next repaint of the page takes it away.
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "viewer/pageobject.h"

class QTableWidget;

namespace tamsel {

class PageEditingHost;
class PageGesture;

// The grid's cells without a window: row 0 the titles, row i + 1 object i,
// a last empty row; 25 columns.
QVector<QStringList> objectGridRows(const QVector<PageObject>& objects);
// Column 0 of an object's row: its number, after "*" when it is at most one
// pixel wide or high.
QString objectGridRowLabel(const PageObject& object, int index);

class FormControlProps : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 25;

    FormControlProps(PageEditingHost& host, PageGesture* pointer, QWidget* owner);

    // Fills the grid from the page's objects and shows the window on top,
    // without taking the focus from the page.
    void showObjects();
    QTableWidget* grid() const { return m_grid; }
    // Outlines the object of the row on the page; its rectangle in canvas pixels.
    QRect outlineRow(int row);
    // Outline, then a right click on the page at the object's corner.
    void rightPressRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageEditingHost& m_host;
    PageGesture* m_pointer;
    QTableWidget* m_grid;
    // The modal dialog the grid stepped aside for, while it is up.
    QPointer<QWidget> m_yieldedTo;
    QMetaObject::Connection m_yieldEnds;
};

}  // namespace tamsel
