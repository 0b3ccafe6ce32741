#pragma once
// The skinned scroll bars: a track picture, a thumb and previous/next buttons
// (released and pressed pictures) handed over by the window. An integer range
// Min..Max maps onto 1-based positions (Value = position + Min - 1) and thumb
// coordinates along the bar: coordinate(p) = nb + floor((p - 1) * L / (count - 1))
// with nb the button size (0 without navigation buttons), w the thumb size,
// S the bar's length and L = S - 2 nb - w. Buttons step (horizontal 1,
// vertical SmallChange + 1) and repeat while held (first repeat after 500 ms,
// then every 15 ms: the platform's timers tick no faster); a track click
// centres the thumb on the pointer; dragging follows the pointer. Every move
// raises Change (a button step raises it twice, as callers expect).
//
// NewHScrollBar and NewVScrollBar are the two orientations; their differences
// (step, sizing, thumb placement across the bar, Max handling, mouse events)
// live in this one class, switched on the orientation.
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "core/skin.h"

namespace tamsel {

class SkinScrollBar : public QWidget, public SkinPictureHolder {
    Q_OBJECT
public:
    enum class PointerState { Nothing, PrevPressed, NextPressed, ThumbDragged };
    static constexpr int kFirstRepeatMs = 500;
    static constexpr int kRepeatMs = 15;

    SkinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    Qt::Orientation orientation() const { return m_orientation; }

    void Init();
    // Moves to a 1-based position; returns the new thumb coordinate (0 when
    // the range holds one value).
    double SetPosition(int position);
    void SetThumb(double oldCoordinate, double newCoordinate);

    void setPicture(const QImage& track);
    const QImage& picture() const { return m_track; }
    void setNextDownPic(const QImage& p) { m_nextDown = p; }
    void setNextUpPic(const QImage& p) { m_nextUp = p; }
    void setPrevDownPic(const QImage& p) { m_prevDown = p; }
    void setPrevUpPic(const QImage& p);
    void setThumbPic(const QImage& p) {
        m_thumb = p;
        m_surfaceStale = true;  // the thumb is drawn anew where it stands
    }
    void setThumbTransPic(const QImage& p) { m_thumbTrans = p; }
    void setDisablePic(const QImage& p) { m_disable = p; }

    int Min() const { return m_min; }
    void setMin(int min);
    int Max() const { return m_max; }
    void setMax(int max);
    int Value() const { return m_position + m_min - 1; }
    void setValue(int value);
    int SmallChange() const { return m_smallChange; }
    void setSmallChange(int change) { m_smallChange = change; }
    bool NavigationButtonFlag() const { return m_navigation; }
    void setNavigationButtonFlag(bool on) { m_navigation = on; }
    // A bar with nothing to scroll may show no thumb: while it is disabled
    // its track alone is drawn (off by default).
    void setHideThumbWhenDisabled(bool on);
    bool thumbShown() const { return !(m_hideIdleThumb && !isEnabled()); }
    bool AutoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool on) { m_autoScroll = on; }

    // Run-time state, for windows and tests.
    int position() const { return m_position; }
    int count() const { return m_count; }
    int thumbCoordinate() const { return m_thumbAt; }
    int buttonSize() const { return m_buttonSize; }
    int trackLength() const;
    PointerState pointerState() const { return m_state; }
    // What the bar shows (drawn when first asked for after a change).
    const QImage& surface() const;
    QTimer& repeatTimer() { return m_timer; }
    void repeatTick();

    void releaseSkinPictures() override;

signals:
    void Change();
    void Paint();
    // Horizontal bar only; X is the coordinate the bar used.
    void MouseDownEvent(int button, int shift, float x, float y);
    void MouseMoveEvent(int button, int shift, float x, float y);
    void MouseUpEvent(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool horizontal() const { return m_orientation == Qt::Horizontal; }
    int nb() const { return m_navigation ? m_buttonSize : 0; }
    int thumbSize() const;
    void drawSurface();
    int length() const;  // S
    int step() const { return horizontal() ? 1 : m_smallChange + 1; }
    int positionOf(double coordinate) const;
    void press(double along, int button);
    void drawAlong(const QImage& image, double along);
    // The picture put on the surface where it stands along the bar, no repaint asked for.
    void putAlong(const QImage& image, double along);
    void drawTrackStrip(double from, double len);
    // The surface drawn again at the next paint; thumbOnly: the change
    // shows or hides the thumb alone, only its place is painted again.
    void repaintSurface(bool thumbOnly = false);
    void setCoordinateFromPointer(double coordinate);

    Qt::Orientation m_orientation;
    QImage m_track, m_nextDown, m_nextUp, m_prevDown, m_prevUp, m_thumb, m_thumbTrans, m_disable;
    QImage m_surface;
    // What a whole repaint of the surface is drawn from, and the last two such
    // surfaces: a page change flips a bar between two looks (its enabling
    // shows or hides the thumb) and takes the one kept instead of drawing it.
    struct Look {
        QSize size;
        int thumbAt = 0, cross = 0, buttons = 0;
        bool thumbShown = false;
        QRgb background = 0;
        qint64 track = 0, thumb = 0, prevUp = 0, nextUp = 0;  // the pictures' cache keys
        bool operator==(const Look&) const = default;
    };
    struct KeptLook {
        Look look;
        QImage surface;
    };
    KeptLook m_kept[2];
    int m_nextKept = 0;
    // The surface is drawn again whole at the next paint or draw on it: a
    // bar dressed setter by setter is drawn once, not at every step.
    bool m_surfaceStale = true;
    int m_min = 0, m_max = 0, m_smallChange = 0;
    bool m_navigation = true, m_autoScroll = true;
    bool m_hideIdleThumb = false;
    int m_count = 1;
    int m_position = 1;
    int m_buttonSize = 0;
    int m_thumbAt = 0;
    int m_cross = 0;
    PointerState m_state = PointerState::Nothing;
    bool m_mouseDown = false;
    int m_grab = 0;
    double m_pressAt = 0;
    QTimer m_timer;
};

class NewHScrollBar : public SkinScrollBar {
    Q_OBJECT
public:
    explicit NewHScrollBar(QWidget* parent = nullptr) : SkinScrollBar(Qt::Horizontal, parent) {}
};

class NewVScrollBar : public SkinScrollBar {
    Q_OBJECT
public:
    explicit NewVScrollBar(QWidget* parent = nullptr) : SkinScrollBar(Qt::Vertical, parent) {}
};

}  // namespace tamsel
