#pragma once
// The hover animation of a page object: its hover picture (PicMove) is a strip
// of frames one below the other, each as large as the still picture (PicID),
// both named bitmaps of the edition's picture library. While the pointer
// rests on the object the page window's 50 ms timer draws the next frame on
// the visible canvas only, at the object's place less the scroll offsets; the
// next copy from the page buffer takes the last frame away again.
//
// Invariants: only whole frames are played; the frame number stays below the
// frame count of the strip being played (it survives from one object to the
// next, so a shorter strip starts again at frame 0).
#include <QImage>
#include <QString>
#include <cstdint>

#include "viewer/pageobject.h"

namespace tamsel {

// Frame count of a strip: strip height / still height, whole frames. Both
// found: frameWidth and frameHeight get the still picture's size. Either
// missing (or of height 0): 0, and the out values are left as they were.
int16_t GetStripFrameCount(const QString& stillName, const QString& stripName, int16_t* frameWidth,
                           int16_t* frameHeight);

class HoverStripAnimation {
public:
    // One tick: draws the current frame of object's strip onto viewport at
    // (Left - h, Top - v) with a plain copy and moves to the next frame.
    void tick(QImage& viewport, const PageObject& object, int h, int v);

    int frame() const { return m_frame; }

private:
    void loadPictures(const QString& still, const QString& strip);

    int16_t m_frame = 0;
    // The last object's pictures, so a tick does not decode them again.
    QString m_stillName, m_stripName;
    QImage m_strip;
    int16_t m_count = 0;
    int16_t m_width = 0;
    int16_t m_height = 0;
};

}  // namespace tamsel
