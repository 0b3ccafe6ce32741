#pragma once
// Baseline and progressive JPEG pictures decoded with libjpeg-turbo straight
// into the 32-bit layout pages are composed in (QImage::Format_RGB32).
// Qt's own JPEG reader decodes each row to 24 bits and converts it; decoding
// to the 32-bit layout in one pass makes a page picture about a tenth
// faster, with the same pixels.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

namespace tamsel {

// False, with the reason, for bytes libjpeg refuses or cannot turn into RGB
// (CMYK pictures, for one); the caller then has Qt's reader try. A picture
// of the same size and layout is decoded into in place (its memory reused).
bool decodeJpegRgb32(const QByteArray& data, QImage* picture, QString* why = nullptr);

// One JPEG picture decoded in two steps into the same picture: its first
// rows now (a view that shows only them can be painted), the others when they
// are wanted. The two steps give the pixels decodeJpegRgb32 gives.
class JpegRowDecode {
public:
    JpegRowDecode();
    ~JpegRowDecode();
    JpegRowDecode(const JpegRowDecode&) = delete;
    JpegRowDecode& operator=(const JpegRowDecode&) = delete;

    // The header read, the picture made (or its memory reused, as
    // decodeJpegRgb32 does) and its rows decoded from the top down to at
    // least `rows` (libjpeg's groups of rows: up to 16 more). False, with the
    // reason, as decodeJpegRgb32; the bytes are kept until the last row.
    bool start(const QByteArray& data, QImage* picture, int rows, QString* why = nullptr);
    // The next rows, down to at least `rows` (all of them past the last),
    // into picture as finish() puts them. False, with the reason, as finish();
    // the decode is then over. (libjpeg is let go by finish() or the end.)
    bool advance(QImage* picture, int rows, QString* why = nullptr);
    // The rows decoded so far, from the top.
    int rowsDone() const;
    bool finished() const;
    // The other rows into picture, which holds the rows decoded so far (the
    // same picture, or one sharing its memory); the rows above are left as
    // they are. False, with the reason, when they cannot be decoded or
    // libjpeg warned (a picture cut short): decodeJpegRgb32 would have
    // refused the bytes.
    bool finish(QImage* picture, QString* why = nullptr);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Opens libjpeg ahead (a warm-up while the program waits for the learner), so
// the first page decode does not map it. False when it is not installed.
bool warmJpegDecoder();

}  // namespace tamsel
