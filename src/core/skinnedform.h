#pragma once
// Base of the borderless skinned windows: paints its background picture at
// (0, 0) and moves when its background is dragged. A press on the background
// records the grab point and starts a 5 ms timer that keeps the grab point
// under the cursor until the release (a grab in the leftmost pixel column
// does not move the window). A press on a child control never drags, whether
// the child takes it or lets it through to the window.
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "core/skin.h"

namespace tamsel {

class SkinnedForm : public QWidget, public SkinPictureHolder {
    Q_OBJECT
public:
    explicit SkinnedForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::FramelessWindowHint);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    void releaseSkinPictures() override;

    // Drag timer interval (5 ms; some windows use 20).
    void setDragInterval(int ms) { m_dragTimer.setInterval(ms); }
    bool isDragging() const { return m_dragTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dragTick();
    QImage m_picture;
    QPoint m_grab;
    QTimer m_dragTimer;
};

}  // namespace tamsel
