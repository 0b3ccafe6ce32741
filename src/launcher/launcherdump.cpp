/*
 * Writes the launcher's layout and the course state as plain text, one fact or element to a line.
 * One dumpLayout prints a computed layout and needs no window; the other reads a live form and
 * takes only the names of the pictures, the member and the background from its layout. Both build
 * their element lines with dumpElementLine, so the two texts have the same line format. The
 * functions only read state and return the text; writing it somewhere is left to the caller.
 */
#include "launcher/launcherdump.h"

#include <QStringList>

#include "core/courseplace.h"
#include "core/globals.h"
#include "controls/picturebutton.h"
#include "launcher/formselectbook.h"
#include "launcher/launcherlayout.h"

namespace tamsel {

namespace {

// A cleared picture is told apart from one that was never named, which prints as "-"; the cleared
// flag wins even when a name is present.
QString pictureText(const QString& name, bool cleared = false) {
    if (cleared) return "(cleared)";
    return name.isEmpty() ? "-" : name;
}

}  // namespace

// An invalid size, such as the default QSize(), leaves the size out. With a size, a line begins
// like "3 shown 10,20 51x16". The texts go in through a single arg call, so a "%1" inside a
// tooltip is printed as it stands and not replaced.
QString dumpElementLine(const ElementState& e, QSize size) {
    const QString sizeText =
        size.isValid() ? QString(" %1x%2").arg(size.width()).arg(size.height()) : QString();
    return QString("%1 %2 %3,%4%5 tip=\"%6\" up=%7 move=%8 down=%9 disable=%10")
        .arg(e.index)
        .arg(e.visible ? (e.enabled ? "shown" : "shown-disabled")
                       : (e.enabled ? "hidden" : "hidden-disabled"))
        .arg(e.pos.x())
        .arg(e.pos.y())
        .arg(sizeText, e.tooltip, pictureText(e.up), pictureText(e.move, e.moveCleared), pictureText(e.down),
             pictureText(e.disable));
}

QString dumpLayout(const LayoutResult& layout) {
    QStringList lines;
    lines << QString("member %1").arg(layout.member);
    lines << QString("background %1 in %2").arg(layout.background, layout.backgroundInBox ? "box" : "window");
    for (const ElementState& e : layout.elements) lines << dumpElementLine(e, QSize());
    if (layout.hasSettingsSkin) lines << "settings " + dumpElementLine(layout.settings, QSize());
    return lines.join('\n') + '\n';
}

QString dumpLayout(FormSelectBook& form) {
    QStringList lines;
    const LayoutResult& layout = form.layoutResult();
    const QRect g = form.geometry();
    lines << QString("window %1,%2 %3x%4 %5")
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(form.blackScreen() ? "black-screen" : "fitted");
    lines << QString("member %1").arg(layout.member);
    const QLabel* bg = form.pictureBackground();
    if (layout.backgroundInBox)
        lines << QString("background %1 in box at %2,%3").arg(layout.background).arg(bg->x()).arg(bg->y());
    else
        lines << QString("background %1 in window").arg(layout.background);
    for (int i = 0; i < form.buttonCount(); ++i) {
        const PictureButton* b = form.button(i);
        // Works on a copy, so the form's own layout stays unchanged. The widget's present state
        // then overwrites the computed values, while the picture names remain from the layout; a
        // button beyond the layout's elements prints "-" for its pictures.
        ElementState e = i < layout.elements.size() ? layout.elements[i] : ElementState{};
        e.index = i;
        e.pos = b->pos();
        // isVisibleTo tells whether the button would show with its form, so the result is right
        // even while the form itself is not yet shown.
        e.visible = b->isVisibleTo(&form);
        e.enabled = b->isEnabled();
        e.tooltip = b->toolTip();
        // A hidden button is sized by its face once the face is read.
        lines << dumpElementLine(e, b->picture().isNull() ? b->size() : b->picture().size());
    }
    // These two buttons are not in the form's indexed button list, so they get lines of their own,
    // marked by object name instead of index.
    for (const PictureButton* b : {form.cmdSettings(), form.cmdEnglish()}) {
        lines << QString("%1 %2 %3,%4 %5x%6")
                     .arg(b->objectName(), b->isVisibleTo(&form) ? "shown" : "hidden")
                     .arg(b->x())
                     .arg(b->y())
                     .arg(b->width())
                     .arg(b->height());
    }
    return lines.join('\n') + '\n';
}

QString dumpCourseState() {
    const CourseState& c = course();
    QStringList lines;
    lines << QString("code %1").arg(edition().gEditionCode);
    lines << QString("widths %1,%2,%3,%4,%5,%6,%7")
                 .arg(c.gEditionCodeWidth)
                 .arg(c.gUnitNumberWidth)
                 .arg(c.gUnitLetterWidth)
                 .arg(c.gPageNumberWidth)
                 .arg(c.gPartLetterWidth)
                 .arg(c.gVoiceLetterWidth)
                 .arg(c.gVoiceNumberWidth);
    lines << QString("units %1 first %2").arg(c.gUnitCount).arg(c.gFirstUnit);
    const CoursePlace start = bookStartPlace();  // counted from 1 here
    // Part and page are stored from 0, so part 0, page 4 prints as "part 1 page 5"; the unit code
    // is printed unchanged.
    lines << QString("unit %1 part %2 page %3").arg(start.unitCode).arg(start.lessonPart + 1).arg(start.pageNumber + 1);
    lines << QString("book %1 archive %2 %3")
                 .arg(c.gBookCode.isEmpty() ? "-" : c.gBookCode, startup().gJoinedIndexName,
                      startup().gJoinedDataName);
    lines << QString("parts %1").arg(c.gLessonPartCount);
    // Goes by the length of the list, not by the count printed above, so a difference between the
    // two shows in the text. The row numbers start at 0, unlike the part in the start line.
    for (int i = 0; i < c.gLessonParts.size(); ++i) {
        const LessonPart& p = c.gLessonParts[i];
        lines << QString("part %1 letter=\"%2\" name=\"%3\" caption=\"%4\" hidden=%5 html=%6")
                     .arg(i)
                     .arg(p.Letter, p.Name, p.Caption)
                     .arg(p.Hidden)
                     .arg(p.Html);
    }
    return lines.join('\n') + '\n';
}

}  // namespace tamsel
