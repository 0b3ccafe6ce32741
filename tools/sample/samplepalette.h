#pragma once
// The sample course's one palette and font, shared by the steps that draw the
// launcher and the page window so both look like one product.
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>

namespace tamsel::sample {

inline const QColor kNavyDark(12, 32, 54);
inline const QColor kNavy(22, 54, 88);
inline const QColor kNavyLight(40, 86, 130);
inline const QColor kTeal(26, 122, 140);
inline const QColor kTealDark(17, 86, 102);
inline const QColor kTealLight(48, 160, 178);
inline const QColor kGold(232, 178, 72);
inline const QColor kGoldLight(250, 214, 128);
inline const QColor kCream(248, 244, 232);
inline const QColor kInk(34, 40, 52);
inline const QColor kRed(168, 44, 50);
inline const QColor kPaper(252, 250, 244);
// The answer key's writing in the gaps, as a page object's colour (red in the low byte): RGB 20, 90, 200.
inline constexpr int32_t kKeyAnswerColour = 0xC85A14;

// The greens of the small tool windows (message box, users window).
inline const QColor kToolBody(207, 223, 200);
inline const QColor kToolFrame(62, 104, 70);
inline const QColor kToolHeader(86, 138, 92);
inline const QColor kToolInk(28, 52, 32);

// DejaVu at a pixel size; fullHinting snaps small captions to the pixel grid.
inline QFont sampleFont(int pixelSize, bool bold = false, bool serif = false, bool fullHinting = false) {
    QFont f(serif ? "DejaVu Serif" : "DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (fullHinting) f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The navy body shared by the windows: lighter at the top, darker at the bottom.
inline void fillNavyGradient(QPainter& p, const QRect& r) {
    QLinearGradient g(0, r.top(), 0, r.top() + r.height());
    g.setColorAt(0, kNavy);
    g.setColorAt(1, kNavyDark);
    p.fillRect(r, g);
}

}  // namespace tamsel::sample
