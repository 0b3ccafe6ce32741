/*
 * Shows one tall help picture through a fixed viewport and scrolls it by bar, wheel or dragging.
 * The scroll bar's value is the master position: wheel and drag change that value first, and the
 * viewport then takes its top row from the bar. load() sets the picture before the bar's range,
 * because the range is worked out from the picture's height.
 */
#include "launcher/formhelp.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "controls/wheelnotifier.h"
#include "core/globals.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "platform/logger.h"

namespace tamsel {

namespace {
// Picture rows moved per wheel notch.
constexpr int kWheelStep = 50;
}

HelpViewport::HelpViewport(QWidget* parent) : QWidget(parent) {
    setObjectName("PictureMain");
    // Qt no longer clears the background before painting, so paintEvent() has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HelpViewport::setTopRow(int row) {
    if (row == m_row) return;
    m_row = row;
    update();
}

void HelpViewport::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The white also fills what a picture smaller than the viewport leaves free.
    p.fillRect(rect(), Qt::white);
    if (m_picture.isNull()) return;
    // Drawn at full size with row m_row at the top edge; what reaches below the viewport is
    // clipped.
    p.drawImage(QPoint(0, 0), m_picture, QRect(0, m_row, m_picture.width(), m_picture.height()));
}

QPoint HelpViewport::clamp(QPoint pos) const {
    // Vertically the limit is the viewport, not the picture. With a height of 566 a pointer at 600
    // counts as 566, so dragging on beyond the edge scrolls no further.
    return QPoint(qBound(0, pos.x(), m_picture.width()), qBound(0, pos.y(), height()));
}

void HelpViewport::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_dragging = true;
    m_last = clamp(event->position().toPoint());
}

void HelpViewport::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = clamp(event->position().toPoint());
    if (!m_dragging) return;
    // Moving up gives a positive step: from 300 to 280 is 20, which raises the top row by 20 so
    // that the picture follows the pointer.
    const int dy = m_last.y() - pos.y();
    // Each step is measured from the previous event, not from the press, so the receiver can
    // simply add them up.
    m_last = pos;
    if (dy != 0) emit dragged(dy);
}

void HelpViewport::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

FormHelp::FormHelp(QWidget* parent) : SkinnedForm(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("FormHelp");
    // The skin's size, taken when its background is missing.
    setDesignSize(QSize(800, 600));
    m_view = new HelpViewport(this);
    m_view->setGeometry(44, 28, 673, 566);
    m_scroll = new SkinScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName("VScroll1");
    m_scroll->setGeometry(720, 26, 21, 568);
    // An arrow click moves as far as a wheel notch (a vertical bar steps by
    // its small change + 1).
    m_scroll->setSmallChange(kWheelStep - 1);
    m_exit = new PictureButton(this);
    m_exit->setObjectName("MyButton");
    m_wheel = new WheelNotifier(this);
    m_wheel->setObjectName("MouseWheel1");
    m_wheel->hide();
    connect(m_scroll, &SkinScrollBar::Change, this, [this] { m_view->setTopRow(m_scroll->Value()); });
    connect(m_view, &HelpViewport::dragged, this, [this](int dy) {
        m_scroll->setValue(m_scroll->Value() + dy);
        // Reads the value back from the bar instead of reusing the sum, so the view shows what the
        // bar really holds. If Change has already set that row, setTopRow() returns without
        // repainting.
        m_view->setTopRow(m_scroll->Value());
    });
    connect(m_wheel, &WheelNotifier::WheelScroll, this, [this](int16_t distance) { wheelScroll(distance); });
    connect(m_exit, &PictureButton::Click, this, &QWidget::close);
}

void FormHelp::load(const QString& name) {
    loadPicture("Help_BackGround");

    const QImage help = name.isEmpty() ? QImage() : LoadResourcePicture(name);
    // Only a name that finds no picture is noted as missing; an empty name just leaves the view
    // white.
    if (!name.isEmpty() && help.isNull()) noteMissingPicture(name);
    m_view->setHelpPicture(help);

    m_scroll->setMin(0);
    // The largest value puts the picture's last row at the bottom edge: a picture 1600 rows high
    // in a view of 566 gives 1034, and 1034 + 566 = 1600.
    m_scroll->setMax(help.height() - m_view->height());

    m_exit->setPicture(LoadResourcePicture("Help_Exit_Up"));
    if (m_exit->picture().isNull()) noteMissingPicture("Help_Exit_Up");
    m_exit->setPictureDown(LoadResourcePicture("Help_Exit_Down"));
    m_exit->move(773, 0);
    m_exit->setToolTip(LoadResString(107));
    m_scroll->setNavigationButtonFlag(true);
    m_scroll->setPicture(LoadResourcePicture("Help_Scroll_background"));
    m_scroll->setNextDownPic(LoadResourcePicture("Help_scroll_Prev_Down"));
    m_scroll->setNextUpPic(LoadResourcePicture("Help_scroll_prev_Up"));
    m_scroll->setPrevDownPic(LoadResourcePicture("Help_scroll_Next_Down"));
    m_scroll->setPrevUpPic(LoadResourcePicture("Help_scroll_Next_Up"));
    m_scroll->setThumbPic(LoadResourcePicture("Help_scroll_thumb"));
    m_scroll->Init();
    // Brings the view in line with the bar without depending on a Change signal during the setup.
    m_view->setTopRow(m_scroll->Value());

    FitFormToPicture(this);
}

// Each notch away from the learner shows 50 rows higher up, each notch
// toward them 50 rows further down; a fast wheel's several notches count each.
void FormHelp::wheelScroll(int distance) {
    if (distance == 0) return;
    // A positive distance scrolls up: from 200, a distance of 2 leads to 100 and a distance of -1
    // to 250.
    m_scroll->setValue(m_scroll->Value() - kWheelStep * distance);
    m_view->setTopRow(m_scroll->Value());
}

void FormHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 || event->key() == Qt::Key_Escape) {
        close();
        // These keys end here; the rest go on to the base class.
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

void FormHelp::closeEvent(QCloseEvent* event) {
    ReleaseFormPictures(this);
    event->accept();
}

}  // namespace tamsel
