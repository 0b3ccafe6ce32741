#pragma once
// The splash shown before the launcher by the editions that have one. The
// logo form (the pack series of edition 10 and edition 22) shows the library
// picture "RavelinLogo" in a window cut to the picture's shape (every pixel
// of the top-left pixel's colour is left out) and pulses its opacity between
// 0 and 250 of 255 in steps of 10 every 10 ms; it closes after 8 s. The other
// form shows the picture "Persian" and closes after 4 s.
// Closing by the timer, Esc or a click also shows the launcher when the
// caller asked for it (the splash that is not waited for); a click on the
// logo only closes the splash. A missing picture gives an empty window that
// still closes on time.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tamsel {

class FormSplash : public QWidget {
    Q_OBJECT
public:
    // showLauncher, when set, runs after a close by timer, Esc or a click
    // on the window's own surface (never in the pack series).
    explicit FormSplash(std::function<void()> showLauncher = {}, QWidget* parent = nullptr);

    void load();
    bool isLogoForm() const { return m_logo; }
    int fadeLevel() const { return m_fadeLevel; }
    const QImage& picture() const { return m_picture; }
    QTimer& closeTimer() { return m_closeTimer; }
    QTimer& fadeTimer() { return m_fadeTimer; }
    // One fade step (the fade timer's tick).
    void fadeTick();

    static constexpr int kFadeMaximum = 250;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeAndShowLauncher();
    void unload();
    std::function<void()> m_showLauncher;
    QImage m_picture;
    bool m_logo = false;
    int m_fadeLevel = 0;
    bool m_falling = false;
    bool m_closing = false;
    QTimer m_closeTimer;
    QTimer m_fadeTimer;
};

}  // namespace tamsel
