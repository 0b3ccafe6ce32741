#pragma once
// The help viewer: one tall help picture of the edition's library (named by
// the name loading is given) shown through a 673 x 566
// viewport, scrolled by a skinned vertical bar, by the wheel (50 pixels a
// notch) and by dragging the picture. The bar's value is the picture row at
// the top of the viewport; its range 0 .. picture height - viewport height
// keeps every way of scrolling inside the picture. The exit button, F4 and
// Esc close the window. Missing pictures are named on the window, which then
// keeps the skin's 800 x 600 size.
#include <QImage>
#include <QPoint>

#include "core/skinnedform.h"

namespace tamsel {

class PictureButton;
class SkinScrollBar;
class WheelNotifier;

class HelpViewport : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewport(QWidget* parent = nullptr);
    void setHelpPicture(const QImage& picture) { m_picture = picture; }
    const QImage& helpPicture() const { return m_picture; }
    void setTopRow(int row);
    int topRow() const { return m_row; }

signals:
    // The pointer moved by dy while the picture was held.
    void dragged(int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint clamp(QPoint p) const;
    QImage m_picture;
    int m_row = 0;
    bool m_dragging = false;
    QPoint m_last;
};

class FormHelp : public SkinnedForm {
    Q_OBJECT
public:
    explicit FormHelp(QWidget* parent = nullptr);
    // pictureName: the help picture in the edition's library.
    void load(const QString& pictureName);

    HelpViewport* pictureMain() const { return m_view; }
    SkinScrollBar* vScroll() const { return m_scroll; }
    PictureButton* exitButton() const { return m_exit; }
    WheelNotifier* mouseWheel() const { return m_wheel; }
    // A wheel event of the given notches (+1 away from the learner).
    void wheelScroll(int distance);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    HelpViewport* m_view = nullptr;
    SkinScrollBar* m_scroll = nullptr;
    PictureButton* m_exit = nullptr;
    WheelNotifier* m_wheel = nullptr;
};

}  // namespace tamsel
