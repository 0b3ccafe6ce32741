#include "viewer/pagepreview.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "controls/picturebutton.h"
#include "core/courseoptions.h"
#include "viewer/pagepicture.h"

namespace tamsel {

PagePreview::PagePreview(QWidget& window, const CourseOptions& options) : m_window(window), m_options(options) {
    // A quick move off the window along its header may send no move over
    // the background at all: leaving the window takes the preview away too.
    window.installEventFilter(this);
}

// Made when first shown: most opens show none before the learner points at a page button.
void PagePreview::makeBox() {
    if (m_box) return;
    m_box = new QLabel(&m_window);
    m_box->setObjectName("PictureFarsi");
    m_box->setStyleSheet("background: white; border: 1px solid #20364f;");
    m_box->hide();
    m_box->setMouseTracking(true);
    m_box->installEventFilter(this);
    m_image = new QLabel(m_box);
    m_image->setObjectName("Image1");
    m_image->setScaledContents(true);
    m_image->setMouseTracking(true);
    m_image->installEventFilter(this);
}

void PagePreview::show(int index, const QString& pageName, const PictureButton* button, const QWidget& view) {
    if (!m_options.pagePreview()) return;
    if (index == m_previewed) return;
    const QImage picture = loadPagePicture(pageName);
    makeBox();
    const int viewWidth = view.width();
    const int width = viewWidth / 2 * m_options.pagePreviewPercent() / 100;
    const int height = viewWidth > 0 ? picture.height() * width / viewWidth : 0;
    m_image->setPixmap(QPixmap::fromImage(picture));
    m_image->setGeometry(0, 0, width, height);
    // under the button, kept inside the window
    QPoint at = button ? QPoint(button->x(), button->y() + button->height() + 2) : view.pos();
    at.setX(std::max(0, std::min(at.x(), m_window.width() - width)));
    m_box->setGeometry(QRect(at, QSize(width, height)));
    m_box->raise();
    m_box->show();
    m_previewed = index;
}

void PagePreview::hide() {
    m_previewed = -1;
    if (!m_box) return;
    m_box->hide();
    m_image->clear();
}

bool PagePreview::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_box || watched == m_image) && event->type() == QEvent::MouseMove) hide();
    if (watched == &m_window && event->type() == QEvent::Leave && m_box && !m_box->isHidden()) hide();
    return QObject::eventFilter(watched, event);
}

}  // namespace tamsel
