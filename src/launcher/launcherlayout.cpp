/*
 * Turns one skin table into the final state of its buttons without touching a widget, so the
 * window, the developer tool and the tests get the same answer. The steps run in a fixed order,
 * each able to overwrite the one before: the rows in index order, the late places, the visibility
 * pass with its hidden list, then the pack rules. Every step works on the one element vector of
 * the result, and relative places read the positions already stored there. The settings button is
 * filled in last and stands apart from that vector.
 */
#include "launcher/launcherlayout.h"

#include "core/globals.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// An index outside the list gives nullptr and the callers then do nothing, so a table entry for a
// skipped element has no effect. The pointer goes into the vector and is good only until the next
// push_back.
ElementState* find(QVector<ElementState>& els, int index) {
    if (index < 0 || index >= els.size()) return nullptr;
    return &els[index];
}

// A face that is not set keeps what the element had, while "" overwrites it with an empty name.
// For the hover face that difference is recorded: "" gives moveCleared true, nullptr leaves it as
// it was.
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
    // The window itself takes the picture only when the skin reads the option and the black
    // background is off.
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

    // The reference must already be in the list; a later or unknown index leaves the element where
    // it is. Below takes the top from its reference but the height from element 0: a reference at
    // top 127, an element 0 that is 40 high and a gap of 7 give 174.
    auto place = [&](ElementState& e, const ElementPlace& where) {
        const ElementState* ref = find(r.elements, where.ref);
        switch (where.kind) {
            case PlaceKind::Fixed:
                e.pos = QPoint(where.left, where.top);
                break;
            case PlaceKind::Unplaced:
                break;
            case PlaceKind::RightOf:
                if (ref)
                    e.pos =
                        QPoint(ref->pos.x() + sizeOf(*ref).width() + where.left, ref->pos.y() + where.top);
                break;
            case PlaceKind::WidthOf:
                if (ref) e.pos = QPoint(sizeOf(*ref).width() + where.left, where.top);
                break;
            case PlaceKind::Below:
                if (ref)
                    e.pos = QPoint(where.left, ref->pos.y() + sizeOf(r.elements[0]).height() + where.top);
                break;
        }
    };

    for (const LayoutElement& spec : layout.elements) {
        // An index must be the next free one, or 0 to restyle element 0. After a gap the list
        // stops growing, so all later rows with higher indexes are skipped too.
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
        // Taken after the push_back above, which may move the vector's storage and would leave an
        // earlier reference dangling.
        ElementState& e = r.elements[spec.index];
        applyPictures(e, spec);
        place(e, spec.place);
        if (spec.tooltip) e.tooltip = QString::fromLatin1(spec.tooltip);
    }
    // By now every element exists, so a place may refer to a higher index than its own.
    for (const LatePlace& late : layout.latePlaces)
        if (ElementState* e = find(r.elements, late.index)) place(*e, late.place);

    for (ElementState& e : r.elements) e.visible = true;
    for (int i : layout.hiddenAfterPass)
        if (ElementState* e = find(r.elements, i)) e->visible = false;

    // Only both flags together skip the rules. Within one rule the shows come after the hides, so
    // an index in both lists ends up visible; disabling leaves visibility alone.
    if (!(designMode && layout.rulesSkippedInDesignMode)) {
        for (const PackRule& rule : layout.packRules) {
            if (rule.pack != packNumber && rule.pack != kAnyPack) continue;
            for (const IndexMove& m : rule.moves)
                if (ElementState* e = find(r.elements, m.index)) e->pos = QPoint(m.left, m.top);
            for (int i : rule.hides)
                if (ElementState* e = find(r.elements, i)) e->visible = false;
            for (int i : rule.shows)
                if (ElementState* e = find(r.elements, i)) e->visible = true;
            for (int i : rule.disables)
                if (ElementState* e = find(r.elements, i)) e->enabled = false;
        }
    }

    if (layout.settingsButton) {
        const SettingsButtonSkin& s = *layout.settingsButton;
        r.hasSettingsSkin = true;
        // -1 marks a button outside the element list, so no rule or hidden list can reach it.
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

// The groups are searched in this order and the first matching row wins.
const LauncherLayout* launcherLayoutFor(const EditionConstants& edition, int16_t editionId) {
    for (const std::span<const LayoutRow> rows :
         {layoutRows01to06(), layoutRows07to10(), layoutRows11to19(), layoutRows20to26()})
        if (const LayoutRow* row = findEditionRow(rows, edition, editionId)) return row->layout;
    return nullptr;
}

}  // namespace tamsel
