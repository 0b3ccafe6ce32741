/*
 * Shows a string of legacy glyph codes as right-aligned Persian text. The codes are kept as given,
 * and PersianTextPainter turns them into Unicode at each paint.
 */
#include "dictionary/meaninglabel.h"

#include <QPainter>

#include "core/persiandraw.h"

namespace tamsel {
namespace {

const QString kFamily = QStringLiteral("Tarkib");

QFont labelFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(20);
    return f;
}

}  // namespace

MeaningLabel::MeaningLabel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LabelMeaning"));
}

void MeaningLabel::setGlyphText(const QString& glyphs) {
    if (glyphs == m_glyphs) return;
    m_glyphs = glyphs;
    update();
}

// Built with the same font and family as in paintEvent; change both together, or this no longer
// reports what is drawn.
QString MeaningLabel::drawnText() const {
    return PersianTextPainter(labelFont(), kFamily).visualUnicode(m_glyphs);
}

void MeaningLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_back.isValid()) p.fillRect(rect(), m_back);
    p.setPen(Qt::black);
    PersianTextPainter(labelFont(), kFamily)
        .draw(p, QRectF(rect()).adjusted(4, 4, -4, -4), m_glyphs, Qt::AlignRight | Qt::AlignTop);
}

}  // namespace tamsel
