#pragma once
// An invisible 32 x 32 control that turns its window's wheel, move and resize
// events into signals: WheelScroll with whole notches (the signed delta over
// 120, toward zero: +1 away from the user, -1 toward), Status texts while the
// window moves or resizes ("Form is moving...", "Form is sizing...") and
// "Finished moving." / "Finished sizing." once it has been still for a moment,
// and MouseEnter / MouseLeave for the control itself (a hidden control gets
// neither). It watches the window that holds it from the moment it is given a
// parent until it is destroyed; the window's own handling is never changed.
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tamsel {

class WheelNotifier : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 250;

    explicit WheelNotifier(QWidget* parent = nullptr);
    ~WheelNotifier() override;

    // The notches of a wheel delta.
    static int16_t notches(int delta);

signals:
    void MouseEnter();
    void MouseLeave();
    void WheelScroll(int16_t distance);
    void Status(const QString& status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void watch();
    void finished();

    QPointer<QWidget> m_watched;
    bool m_mouseInside = false;
    bool m_lastWasMove = false;
    bool m_moveSizeSeen = false;
    QTimer m_settle;
};

}  // namespace tamsel
