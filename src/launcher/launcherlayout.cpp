#include "launcher/launcherlayout.h"

#include "core/globals.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

ElementState* find(QVector<ElementState>& els, int index) {
    if (index < 0 || index >= els.size()) return nullptr;
    return &els[index];
}

void applyPictures(ElementState& e, const LayoutElement& spec) {
    if (spec.up.isSet()) e.up = QString::fromLatin1(spec.up.name);
    if (spec.move.isSet()) {
        e.move = QString::fromLatin1(spec.move.name);
        e.moveCleared = e.move.isEmpty();
    }
    if (spec.down.isSet()) e.down = QString::fromLatin1(spec.down.name);
    if (spec.disable.isSet()) e.disable = QString::fromLatin1(spec.disable.name);
}

}  // namespace

LayoutResult computeLayout(const LauncherLayout& layout, int packNumber, bool designMode, bool blackBackOff,
                           const PictureSizeFn& pictureSize) {
    LayoutResult r;
    r.member = QString::fromLatin1(layout.member);
    r.background = QString::fromLatin1(layout.background);
    r.backgroundInBox = layout.alwaysBackgroundBox || !blackBackOff;

    // Element 0 is there before the skin runs: a 2 x 2 button without pictures,
    // at its design place, visible.
    ElementState zero;
    zero.index = 0;
    zero.pos = QPoint(680, 295);
    zero.visible = true;
    r.elements.push_back(zero);

    auto sizeOf = [&](const ElementState& e) {
        if (e.up.isEmpty()) return QSize(2, 2);
        return pictureSize ? pictureSize(e.up) : QSize();
    };

    for (const LayoutElement& spec : layout.elements) {
        if (spec.index != r.elements.size() && spec.index != 0) {
            logWarning(QString("launcher layout %1: element %2 out of order, skipped")
                           .arg(r.member)
                           .arg(spec.index));
            continue;
        }
        if (spec.index != 0) {
            // A loaded element copies element 0's place and starts hidden.
            ElementState fresh;
            fresh.index = spec.index;
            fresh.pos = r.elements[0].pos;
            fresh.visible = false;
            r.elements.push_back(fresh);
        }
        ElementState& e = r.elements[spec.index];
        applyPictures(e, spec);
        switch (spec.place.kind) {
            case PlaceKind::Fixed:
                e.pos = QPoint(spec.place.left, spec.place.top);
                break;
            case PlaceKind::Unplaced:
                break;
            case PlaceKind::RightOf:
                if (const ElementState* ref = find(r.elements, spec.place.ref)) {
                    e.pos = QPoint(ref->pos.x() + sizeOf(*ref).width() + spec.place.left,
                                   ref->pos.y() + spec.place.top);
                }
                break;
        }
        if (spec.tooltip) e.tooltip = QString::fromLatin1(spec.tooltip);
    }

    for (ElementState& e : r.elements) e.visible = true;
    for (int i : layout.hiddenAfterPass)
        if (ElementState* e = find(r.elements, i)) e->visible = false;

    if (!(designMode && layout.rulesSkippedInDesignMode)) {
        for (const PackRule& rule : layout.packRules) {
            if (rule.pack != packNumber) continue;
            for (const IndexMove& m : rule.moves)
                if (ElementState* e = find(r.elements, m.index)) e->pos = QPoint(m.left, m.top);
            for (int i : rule.hides)
                if (ElementState* e = find(r.elements, i)) e->visible = false;
            for (int i : rule.shows)
                if (ElementState* e = find(r.elements, i)) e->visible = true;
        }
    }

    if (layout.settingsButton) {
        const SettingsButtonSkin& s = *layout.settingsButton;
        r.hasSettingsSkin = true;
        r.settings.index = -1;
        if (s.up.isSet()) r.settings.up = QString::fromLatin1(s.up.name);
        if (s.move.isSet()) r.settings.move = QString::fromLatin1(s.move.name);
        if (s.down.isSet()) r.settings.down = QString::fromLatin1(s.down.name);
        r.settings.pos = QPoint(s.left, s.top);
        r.settings.tooltip = QString::fromLatin1(s.tooltip);
        r.settings.visible = true;
    }
    return r;
}

const LauncherLayout* launcherLayoutFor(const EditionConstants& edition, int16_t editionId) {
    switch (editionId) {
        case 21:
            return &layoutFenwhistle();
        default:
            return nullptr;
    }
}

}  // namespace tamsel
