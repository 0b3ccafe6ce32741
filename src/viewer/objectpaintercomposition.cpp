// ObjectPainter: the composition's painter, kept open from one object to the
// next and begun only when an object draws through it, and the pictures
// copied onto a target (straight into its lines where QPainter would give the
// same pixels).
#include <QPainter>

#include <utility>

#include "viewer/objectpainter.h"

namespace tamsel {

ObjectPainter::TargetPainter::TargetPainter(ObjectPainter& owner, QImage& target) : m_target(&target) {
    Composition& c = owner.m_composition;
    if (c.target != &target) return;
    m_composition = &c;
    m_drawing = !c.passing;
}

QPainter& ObjectPainter::TargetPainter::painter() {
    if (m_painter) return *m_painter;
    if (!m_composition) return *(m_painter = &m_own.emplace(m_target));
    Composition& c = *m_composition;
    writeDeferred(c);
    if (!c.painter.isActive()) {
        c.painter.begin(m_target);
        if (c.clip) c.painter.setClipRegion(c.area);
        if (c.modeLeft) c.painter.setCompositionMode(*std::exchange(c.modeLeft, std::nullopt));
    }
    return *(m_painter = &c.painter);
}

QImage* ObjectPainter::TargetPainter::directTarget() {
    // (A painter that smooths edges draws a frame otherwise.)
    auto plain = [](QPainter& p) {
        return p.testRenderHint(QPainter::Antialiasing) ? nullptr : directPage(p);
    };
    if (m_painter) return plain(*m_painter);
    if (m_composition && m_composition->painter.isActive()) return plain(m_composition->painter);
    // A painter begun now would draw unclipped (but for a composition's area) and untransformed.
    if (m_composition && m_composition->clip) return nullptr;
    return m_target->format() == QImage::Format_RGB32 ? m_target : nullptr;
}

void ObjectPainter::TargetPainter::leaveMode(QPainter::CompositionMode mode) {
    if (m_painter)
        m_painter->setCompositionMode(mode);
    else if (m_composition && m_composition->painter.isActive())
        m_composition->painter.setCompositionMode(mode);
    else if (m_composition)
        m_composition->modeLeft = mode;
}

void ObjectPainter::writeDeferred(Composition& c) {
    if (DeferredWrites* later = std::exchange(c.later, nullptr)) later->writeEverything();
}

void ObjectPainter::beginComposition(QImage& target, const QRegion& area, bool rest, DeferredWrites* later) {
    endComposition();
    m_composition.target = &target;
    m_composition.later = later;
    if (rest) {
        m_bufferState = m_passStartState;
        m_composition.context = m_passStartContext;
    } else {
        m_composition.context = context();
        m_passStartState = m_bufferState;
        m_passStartContext = m_composition.context;
    }
    m_composition.area = area;
    m_composition.areaRect = area.rectCount() == 1 ? area.boundingRect() : QRect();
    m_composition.clip = rest && !area.isEmpty();
    m_preparedNext = 0;  // the objects' texts are taken from the first again
}

void ObjectPainter::endComposition() {
    if (m_composition.painter.isActive()) m_composition.painter.end();
    m_composition.target = nullptr;
    m_composition.later = nullptr;  // its owner makes what it kept
    m_composition.modeLeft.reset();
}

void ObjectPainter::finishOn(const QImage& target) {
    if (m_composition.target != &target) return;
    writeDeferred(m_composition);
    if (m_composition.painter.isActive()) m_composition.painter.end();
    m_composition.modeLeft.reset();
}

void ObjectPainter::blitOnto(QImage& target, QPoint at, const QImage& source, QPainter::CompositionMode mode,
                             QRect sourceRect) {
    if (target.isNull() || source.isNull()) return;
    TargetPainter onTarget(*this, target);
    if (!onTarget.drawing()) return;
    const QRect from = sourceRect.isNull() ? source.rect() : sourceRect;
    // A page whose first pass draws only pictures (its icons) begins no painter.
    if (QImage* page = onTarget.directTarget();
        page && copyPictureDirect(*page, at, source, from, mode, onTarget.later())) {
        onTarget.leaveMode(mode);
        return;
    }
    QPainter& p = onTarget.painter();
    p.setCompositionMode(mode);
    drawPicture(p, at, source, from);
}

}  // namespace tamsel
