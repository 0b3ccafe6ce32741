#pragma once
// The page preview: while the pointer rests on a page button of the current
// row, that page's picture, shrunk to the learner's percentage of half the
// page view's width, in a box under the button (kept inside the window).
//
// One rule takes it away, kept here: while the box is up, an application
// event filter hides it on any pointer move that is not over a page button
// of the row, any press, wheel turn or key, the pointer leaving the window
// and the window being hidden or left for another; the page window also
// hides it on every tab, page and unit change (hide()). Hiding the box lets
// the window repaint what lay under it.
#include <QObject>
#include <QPointer>
#include <QVector>

class QLabel;
class QWidget;

namespace tamsel {

class CourseOptions;
class PictureButton;

class PagePreview : public QObject {
    Q_OBJECT
public:
    // row: the page buttons of the current page row (the tab row's own list).
    PagePreview(QWidget& window, const CourseOptions& options, const QVector<PictureButton*>& row);
    ~PagePreview() override;

    // The preview of page pageName for page button index (button: where it
    // stands; view: the page view, whose width it is shrunk against).
    void show(int index, const QString& pageName, const PictureButton* button, const QWidget& view);
    void hide();
    // The page button previewed, -1 when none.
    int previewed() const { return m_previewed; }
    // The box, null until a preview was first shown.
    QLabel* box() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeBox();
    // Whether an event seen by the application filter ends the preview.
    bool endsPreview(QObject* watched, QEvent* event) const;
    bool overRowButton(const QPoint& global) const;

    QWidget& m_window;
    const CourseOptions& m_options;
    const QVector<PictureButton*>& m_row;
    QLabel* m_box = nullptr;    // the preview box
    QLabel* m_image = nullptr;  // the picture, stretched
    int m_previewed = -1;
    bool m_filtering = false;  // the application filter is installed
};

}  // namespace tamsel
