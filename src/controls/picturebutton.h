#pragma once
// The picture button of every skinned window: a borderless surface showing one
// face per state (up, pressed, hover, disabled), each a bitmap the window
// hands it (controls never load skins), with an optional caption printed over
// the face. Styles: 0 push, 1 toggle (state in isButtonDown), 2 option (state
// in value; the window clears the group's other buttons). A hover picture that
// is a vertical strip of frames (height a multiple of the up picture's)
// animates, faster the nearer the cursor is to the centre; a 25 ms poll
// notices the cursor leaving and restores the up face.
//
// Invariants: the control takes the up picture's size; faces are copied at
// row blitOffsetY() (0 unless set), the disabled face at row 0; a hover or
// disabled face with no bitmap leaves the surface as it was. A button whose
// up or pressed picture is missing draws a plain face in its place: a flat
// face whose colour keeps the caption readable (contrast 4.5 and more), raised
// when up and sunken, deeper and with the caption shifted when pressed or
// chosen. The surface keeps what was drawn last (the hover face is not
// restored by a repaint of the window).
#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "core/skin.h"

namespace tamsel {

class PictureButton : public QWidget, public SkinPictureHolder {
    Q_OBJECT
public:
    enum Style { PushButton = 0, ToggleButton = 1, OptionButton = 2 };

    explicit PictureButton(QWidget* parent = nullptr);

    // Faces. Setting the up picture resizes the control to it.
    void setPicture(const QImage& picture);
    const QImage& picture() const;
    // The up face from a source read when the button is first shown or its
    // face is asked for (it then takes the face's size): a button its skin
    // hides never has it decoded.
    void setPictureWhenShown(std::function<QImage()> source);
    void setPictureDown(const QImage& picture);
    const QImage& pictureDown() const;
    // A strip of more than one frame switches the hover animation on.
    void setPictureMove(const QImage& picture);
    // The row the up, pressed and hover faces are copied at (0: the top).
    void setBlitOffsetY(int row) {
        m_blitOffsetY = row;
        facesChanged();
    }
    int blitOffsetY() const { return m_blitOffsetY; }
    const QImage& pictureMove() const;
    // The hover and pressed faces from a source read when the face is first
    // needed (the pointer comes over the button, it is pressed, its value or
    // the face is asked for): a button the pointer never reaches never has
    // them decoded.
    using FaceSource = std::function<QImage()>;
    void setPictureMoveLater(FaceSource source);
    void setPictureDownLater(FaceSource source);
    void setPictureDisable(const QImage& picture) { m_pictureDisable = picture; }
    const QImage& pictureDisable() const { return m_pictureDisable; }
    void setMaskPicture(const QImage& picture, QRgb maskColor = qRgb(255, 255, 255));

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setCaptionOffsetY(int offset);
    void setForeColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    void setButtonStyle(int style) { m_buttonStyle = style; }
    int buttonStyle() const { return m_buttonStyle; }
    // Option state: nonzero draws the pressed face, 0 the up face (not again
    // when that face of the same value is still shown as setValue drew it).
    void setValue(int value);
    int value() const { return m_value; }
    // Toggle state: only stored (the face follows the press preview).
    void setIsButtonDown(bool down) { m_isButtonDown = down; }
    bool isButtonDown() const { return m_isButtonDown; }
    void setMoveAnimate(bool on) { m_moveAnimate = on; }
    bool moveAnimate() const { return m_moveAnimate; }
    // False: frames in cycles; true: back and forth.
    void setLoopAnimate(bool on) { m_loopAnimate = on; }
    bool loopAnimate() const { return m_loopAnimate; }
    void setIsEnable(bool on) { m_isEnable = on; }
    bool isEnable() const { return m_isEnable; }

    // Draw the pressed, up or disabled face (with the caption).
    void MouseDown();
    void MouseUp();
    void MouseDisable();
    void PrintCaption();
    // Number of hover frames: strip height / up picture height (0 without one).
    int frameCount() const;

    // State for windows and tests.
    const QImage& surface() const { return m_surface; }
    bool hoverShown() const { return m_hoverShown; }
    bool pressedShown() const { return m_pressedShown; }
    int animationFrame() const { return m_frame; }
    QTimer& animateTimer() { return m_animateTimer; }
    QTimer& leaveTimer() { return m_leaveTimer; }

    void setVisible(bool visible) override;

    // Element of a control array added at run time (dropped with its window).
    void setRuntimeCopy(bool copy) { m_runtimeCopy = copy; }
    bool isRuntimeCopy() const override { return m_runtimeCopy; }
    void releaseSkinPictures() override;

    // The leave poll's and the animation's ticks.
    void leavePollTick();
    void animateTick();

signals:
    void Click();
    void DblClick();
    void MouseDownEvent(int button, int shift, float x, float y);
    void MouseMoveEvent(int button, int shift, float x, float y);
    void MouseUpEvent(int button, int shift, float x, float y);
    void MouseMoveOut(int button, int shift, float x, float y);
    void Resize();
    void Paint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Whether the button draws plain faces for missing pictures.
    bool plainUp() const { return m_picture.isNull(); }

private:
    enum class PlainState { Up, Pressed, Disabled };
    // The face drawn for a missing picture, with the caption.
    void drawPlainFace(PlainState state);
    void printCaptionIn(const QColor& ink, int shift);
    void blit(const QImage& face, int sourceTop, int row);
    // A surface of the button's size in its face colour, when none was drawn yet.
    void makeSurfaceIfNone();
    void redrawState();
    void handleClick();

    bool coversButton(const QImage& face) const;
    // Reads the faces still waiting in their sources (const: the faces read
    // are the ones the button already stands for).
    void takeLaterFaces() const;
    void takeUpFace() const;
    // A face waiting in later, read and given to its setter, once.
    void takeFace(FaceSource& later, void (PictureButton::*set)(const QImage&)) const;
    mutable FaceSource m_upLater, m_moveLater, m_downLater;
    QImage m_picture, m_pictureDown, m_pictureMove, m_pictureDisable, m_maskPicture;
    QImage m_surface;
    QString m_caption;
    int m_captionOffsetY = 0;
    QColor m_foreColor = Qt::black;
    int m_buttonStyle = PushButton;
    int m_value = 0;
    bool m_isButtonDown = false;
    bool m_moveAnimate = false;
    bool m_loopAnimate = false;
    bool m_isEnable = true;
    bool m_runtimeCopy = false;

    bool m_hoverShown = false;
    bool m_pressedShown = false;
    // The surface is the face setValue drew for m_value: nothing drawn, no
    // face, font or palette changed since.
    bool m_valueFaceShown = false;
    // What the faces are drawn from changed (pictures, caption, colours, font,
    // size, enabling): counted, so a kept face of an older count is drawn again.
    void facesChanged();
    quint64 m_faceInputs = 0;
    struct KeptFace {
        QImage surface;
        quint64 inputs = 0;
    };
    KeptFace m_keptFaces[2];  // setValue's up and pressed faces
    // The caption's measures in the button's font (see printCaptionIn).
    QString m_measuredCaption;
    int m_captionAdvance = 0, m_captionHeight = 0, m_captionAscent = 0;
    bool m_captionMeasured = false;
    int m_lastButton = 0;
    bool m_nonLeftPress = false;
    int m_frame = 0;
    int m_blitOffsetY = 0;
    bool m_backwards = false;
    bool m_snapping = false;

    QTimer m_animateTimer;
    QTimer m_leaveTimer;
};

}  // namespace tamsel
