#include "controls/buttonface.h"

#include "controls/picturebutton.h"
#include "core/skin.h"

#include <cmath>

namespace tamsel {

void setButtonFaces(PictureButton* button, const ButtonFace& face) {
    if (face.up) button->setPicture(LoadResourcePicture(QLatin1String(face.up)));
    if (face.down) button->setPictureDown(LoadResourcePicture(QLatin1String(face.down)));
    if (face.move) button->setPictureMove(LoadResourcePicture(QLatin1String(face.move)));
}

}  // namespace tamsel

namespace tamsel {

namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor mix(const QColor& from, const QColor& to, double share) {
    auto m = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(m(from.red(), to.red()), m(from.green(), to.green()), m(from.blue(), to.blue()));
}

// Light ink wants a dark face and dark ink a light one.
QColor awayFrom(const QColor& ink) {
    return luminance(ink) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableFace(const QColor& base, const QColor& ink) {
    const QColor target = awayFrom(ink);
    QColor face = base.toRgb();
    for (int step = 0; step < 20 && contrastRatio(face, ink) < 4.5; ++step) face = mix(face, target, 0.2);
    return contrastRatio(face, ink) < 4.5 ? target : face;
}

QColor pressedFace(const QColor& face, const QColor& ink) {
    // Deeper toward the ink's opposite reads as pressed and keeps the caption;
    // a face already at the end goes a step toward the ink instead.
    const QColor deeper = mix(face, awayFrom(ink), 0.35);
    if (std::abs(luminance(deeper) - luminance(face)) > 0.02) return deeper;
    const QColor toward = mix(face, ink, 0.25);
    return contrastRatio(toward, ink) >= 3.0 ? toward : face;
}

}  // namespace tamsel
