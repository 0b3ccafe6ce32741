/*
 * Shows a shrunken page picture in a box on the page window and takes it down again. show() loads
 * and places the picture and puts a filter on the whole application; eventFilter() then passes
 * what it sees to endsPreview() and calls hide() when that says so. The previewed index and the
 * filter flag are set by show() and reset by hide(), so a new preview can replace one that is
 * still up.
 */
#include "viewer/pagepreview.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

#include "controls/picturebutton.h"
#include "core/courseoptions.h"
#include "viewer/pagepicture.h"

namespace tamsel {

PagePreview::PagePreview(QWidget& window, const CourseOptions& options, const QVector<PictureButton*>& row)
    : m_window(window), m_options(options), m_row(row) {}

PagePreview::~PagePreview() {
    if (m_filtering) qApp->removeEventFilter(this);
}

// Made when first shown: most opens show none before the learner points at a page button.
void PagePreview::makeBox() {
    if (m_box) return;
    m_box = new QLabel(&m_window);
    m_box->setObjectName("PictureFarsi");
    m_box->setStyleSheet("background: white; border: 1px solid #20364f;");
    m_box->hide();
    // Pointer moves and presses over the box go to the widgets beneath it.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image = new QLabel(m_box);
    m_image->setObjectName("Image1");
    m_image->setScaledContents(true);
}

void PagePreview::show(int index, const QString& pageName, const PictureButton* button, const QWidget& view) {
    if (!m_options.pagePreview()) return;
    if (index == m_previewed) return;
    const QImage picture = loadPagePicture(pageName);
    makeBox();
    const int viewWidth = view.width();
    // A view 1000 wide at 50 percent gives 1000 / 2 * 50 / 100 = 250; a picture 700 high then gets
    // 700 * 250 / 1000 = 175. The height is scaled against the view's width, so a width of 0 must
    // be kept out of the division.
    const int width = viewWidth / 2 * m_options.pagePreviewPercent() / 100;
    const int height = viewWidth > 0 ? picture.height() * width / viewWidth : 0;
    m_image->setPixmap(QPixmap::fromImage(picture));
    m_image->setGeometry(0, 0, width, height);
    // under the button, kept inside the window
    QPoint at = button ? QPoint(button->x(), button->y() + button->height() + 2) : view.pos();
    // In a window 800 wide, a box 250 wide at x 700 moves to 550; one wider than the window starts
    // at 0.
    at.setX(std::max(0, std::min(at.x(), m_window.width() - width)));
    m_box->setGeometry(QRect(at, QSize(width, height)));
    m_box->raise();
    m_box->show();
    m_previewed = index;
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void PagePreview::hide() {
    m_previewed = -1;
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    // isHidden() stays false when only the window was hidden, so the box is still hidden here and
    // does not return with the window.
    if (!m_box || m_box->isHidden()) return;
    const QRect under = m_box->geometry();
    m_box->hide();
    m_image->clear();
    // what the box covered is drawn again now, not at the next pointer move
    m_window.update(under);
}

bool PagePreview::overRowButton(const QPoint& global) const {
    for (const PictureButton* b : m_row)
        if (b && b->isVisible() && b->window() == &m_window && b->rect().contains(b->mapFromGlobal(global)))
            return true;
    return false;
}

bool PagePreview::endsPreview(QObject* watched, QEvent* event) const {
    switch (event->type()) {
        case QEvent::MouseMove: {
            // a move the window does not receive (another window's) ends it too
            const auto* widget = qobject_cast<const QWidget*>(watched);
            // The application filter also sees moves sent to objects that are not widgets; those
            // decide nothing.
            if (!widget || widget->window() != &m_window) return widget != nullptr;
            return !overRowButton(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::TabletPress:
        case QEvent::TouchBegin:
            return true;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            // Child widgets get these events too; only the window's own count.
            return watched == &m_window;
        default:
            return false;
    }
}

bool PagePreview::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed: a press that ends the preview still reaches its target.
    if (m_filtering && endsPreview(watched, event)) hide();
    return QObject::eventFilter(watched, event);
}

}  // namespace tamsel
