#pragma once
// The page preview: while the pointer is on a page button, that page's
// picture, shrunk to the learner's percentage of half the page view's width,
// in a box under the button (kept inside the window). A move anywhere else
// on the window, or leaving it, takes it away.
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace tamsel {

class CourseOptions;
class PictureButton;

class PagePreview : public QObject {
    Q_OBJECT
public:
    PagePreview(QWidget& window, const CourseOptions& options);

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

    QWidget& m_window;
    const CourseOptions& m_options;
    QLabel* m_box = nullptr;    // the preview box
    QLabel* m_image = nullptr;  // the picture, stretched
    int m_previewed = -1;
};

}  // namespace tamsel
