#pragma once
// Base of the borderless skinned windows: paints its background picture at
// (0, 0) and moves when its background is dragged. A press on the background
// records the grab point and starts a 5 ms timer that keeps the grab point
// under the cursor until the release (a grab in the leftmost pixel column
// does not move the window). A press on a child control never drags, whether
// the child takes it or lets it through to the window.
//
// A window whose background comes from the library by name (loadPicture)
// remembers the names the library lacked: it logs each once and shows them in
// a note at its top, so a learner sees which picture is missing rather than an
// empty box. Without a background the window takes its design size, when it
// has one (FitFormToPicture).
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "core/skin.h"

class QLabel;

namespace tamsel {

class SkinnedForm : public QWidget, public SkinPictureHolder {
    Q_OBJECT
public:
    explicit SkinnedForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::FramelessWindowHint);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    // The named library picture as the background; a missing one is noted.
    QImage loadPicture(const QString& name);
    // Notes a picture of the window that the library lacks (logged once).
    void noteMissingPicture(const QString& name);
    const QStringList& missingPictures() const { return m_missing; }
    // The size the window takes when it has no background picture (invalid:
    // the extent of its controls).
    void setDesignSize(const QSize& size) { m_designSize = size; }
    QSize designSize() const { return m_designSize; }
    void releaseSkinPictures() override;

    // Drag timer interval (5 ms; some windows use 20).
    void setDragInterval(int ms) { m_dragTimer.setInterval(ms); }
    bool isDragging() const { return m_dragTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dragTick();
    void placeMissingNote();
    QImage m_picture;
    QStringList m_missing;
    QLabel* m_missingNote = nullptr;
    QSize m_designSize;
    QPoint m_grab;
    QTimer m_dragTimer;
};

}  // namespace tamsel
