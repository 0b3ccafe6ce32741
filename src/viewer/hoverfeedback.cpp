/*
 * Brings up and takes away what belongs to the page object under the pointer. MouseOver compares
 * the old and new index and calls leave for the old object, then enter for the new one; both pick
 * their work by the object's type. Pictures and outlines are painted straight into the host's
 * viewport image, followed by viewportChanged(), while texts go through showLabel into one label
 * shared by the object types that show text. The free functions at the top prepare that label's
 * position and its texts. Conditions such as author mode are read from the painter's drawing
 * context on entering and on leaving.
 */
#include "viewer/hoverfeedback.h"

#include <QLabel>
#include <QPainter>
#include <optional>

#include "core/globals.h"
#include "viewer/objectactions.h"
#include "viewer/objectgeometry.h"
#include "viewer/objectpainter.h"
#include "viewer/pageanimation.h"
#include "viewer/pagehost.h"
#include "viewer/pagepopups.h"
#include "viewer/worddictionary.h"

namespace tamsel {

namespace {

// Geometry numbers carry a leading blank when not negative.
QString number(int32_t v) {
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

}  // namespace

// h and v are the scroll offsets, so the page coordinates of the object become viewport
// coordinates. With no scrolling, an object at Left 700, Top 10, bottom 40 and a 200 by 20 label
// on an 800 wide canvas: top is 10 - 20 = -10, so the label goes to 40 below the object; 700 + 200
// passes 800, so left becomes 600.
QPoint placeMeaningLabel(const PageObject& o, QSize label, int h, int v, int canvasWidth) {
    int left = o.Left - h;
    int top = o.Top - label.height() - v;
    if (top < 0) top = o.bottom - v;
    if (left + label.width() > canvasWidth) left = canvasWidth - label.width();
    return {left, top};
}

// An object from Left 10 to Right 110 reads "Width: \t 100". The closing line break is cut off
// again by showLabel.
QString objectGeometryText(const PageObject& o) {
    return QStringLiteral("Left: \t") + number(o.Left) + QStringLiteral("\r\nTop: \t") + number(o.Top) +
           QStringLiteral("\r\nWidth: \t") + number(o.Right - o.Left) + QStringLiteral("\r\nheight: \t") +
           number(o.bottom - o.Top) + QStringLiteral("\r\n");
}

// The text is cut at "//" before anything else, so line breaks and blanks around the separator
// fall to the later steps: " abc\r\n//xyz" becomes "abc". A "\r\n" inside the translation is
// removed without a blank in its place, which joins the two lines.
QString scriptLineTranslation(const QString& text, bool dropApostrophes) {
    QString t = fieldText(text);
    const int split = t.indexOf(QLatin1String("//"));
    if (split >= 0) t = t.left(split);
    t.remove(QStringLiteral("\r\n"));
    t = t.trimmed();
    if (dropApostrophes) t.remove(QLatin1Char('\''));
    t.replace(QChar(0x06A9), QChar(0x0643));  // keheh (1256: 152) as kaf (1256: 223)
    return t;
}

// The text is split as in scriptLineTranslation. A line such as "//xyz" has nothing before the
// separator and does not count; a text without "//" counts as a whole.
bool IsThereisAnyTranslation(const QVector<PageObject>& objects, int translateButtonLeft) {
    if (translateButtonLeft == 0) return false;
    for (const PageObject& o : objects) {
        if (!o.isScriptLine()) continue;
        const QString text = fieldText(o.Text);
        const int split = text.indexOf(QLatin1String("//"));
        if (!(split >= 0 ? text.left(split) : text).trimmed().isEmpty()) return true;
    }
    return false;
}

void HoverFeedback::setTranslationShown(std::function<void(const QString&)> show) {
    m_showTranslation = std::move(show);
}

// The references are kept, so the host, painter, actions, popups and dictionary must outlive this
// object, and so must the label, which is held as a plain pointer. The label may be null: the code
// tests it before use.
HoverFeedback::HoverFeedback(PageHost& host, ObjectPainter& painter, ObjectActions& actions,
                             PagePopups& popups, WordDictionary& dictionary, QLabel* label,
                             AnswerText answers)
    : m_host(host),
      m_painter(painter),
      m_actions(actions),
      m_popups(popups),
      m_dictionary(dictionary),
      m_label(label),
      m_answers(std::move(answers)) {}

// 12 points become 16 pixels. Setting pixels instead of points keeps the label's size independent
// of the screen's resolution.
QFont HoverFeedback::tipFont() const {
    QFont f(m_painter.context().windowRow.traits().persianText ? QStringLiteral("B Zar")
                                                               : QStringLiteral("Arial"));
    f.setPixelSize(pointsToPixels(12));
    f.setBold(true);
    return f;
}

void HoverFeedback::hideLabel() {
    if (m_label) m_label->hide();
}

// With visible false the label is filled, sized and placed, but its visibility stays as it was.
// enter uses this to prepare a word's meaning first and decide afterwards whether it shows.
void HoverFeedback::showLabel(const PageObject& o, const QString& caption, const QFont& font,
                              Qt::Alignment alignment, bool visible) {
    if (!m_label) return;
    QString text = caption;
    // One closing line break is cut, since it would add an empty line at the bottom of the label.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // The style must be set before adjustSize(), because its padding counts in the label's size.
    if (m_label->styleSheet().isEmpty())
        m_label->setStyleSheet(QStringLiteral("color: white; background: black; padding: 1px;"));
    m_label->setFont(font);
    m_label->setAlignment(alignment);
    m_label->setText(text);
    // Sizing comes before the move: placeMeaningLabel needs the final width and height to keep the
    // label above the object and inside the right edge.
    m_label->adjustSize();
    const QWidget* canvas = m_label->parentWidget();
    m_label->move(placeMeaningLabel(o, m_label->size(), scrollH(m_host), scrollV(m_host),
                                    canvas ? canvas->width() : m_host.viewportSize().width()));
    if (visible) {
        m_label->raise();
        m_label->show();
    }
}

// Page coordinates are turned into viewport coordinates first. A script line's angle in degrees is
// in Point.X, with 0 meaning not rotated.
void HoverFeedback::outline(const PageObject& o, const QColor& colour) {
    const int h = scrollH(m_host), v = scrollV(m_host);
    const ObjectRect r{o.Left - h, o.Top - v, o.Right - h, o.bottom - v};
    QPen pen(colour, GetLineDrawWidth(o.Font.FontSize));
    if (m_painter.context().windowRow.rotatedObjects && o.Point.X != 0) {
        DrawRotatedRect(m_host.viewport(), pen, Qt::NoBrush, r, o.Point.X);
    } else {
        QPainter p(&m_host.viewport());
        p.setPen(pen);
        // drawRect covers one pixel more than the size it is given, so corners 10 and 30 need a
        // width of 20. The minimum and the absolute difference allow for corners stored in swapped
        // order.
        p.drawRect(QRect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::abs(r.Right - r.Left),
                         std::abs(r.Bottom - r.Top)));
    }
    m_host.viewportChanged();
}

// leave must run before enter, since both use the same label: the other way round, leaving would
// hide what the new object has just shown. The old index is checked against the present list,
// which may have become shorter. While the pointer stays on one object nothing happens, so a
// change of shift alone has no effect until another object is entered.
void HoverFeedback::MouseOver(int16_t newObject, int16_t& oldObject, int shift) {
    const QVector<PageObject>& list = m_host.objects();
    if (oldObject != newObject && oldObject >= 0 && oldObject < list.size()) leave(list[oldObject]);
    if (newObject != oldObject) enter(newObject, shift);
    oldObject = newObject;
}

void HoverFeedback::leave(const PageObject& o) {
    const DrawingContext c = m_painter.context();
    if (isIconObject(o.Type)) {
        // The hover strip is stopped first; then the object is drawn with its own PicID over the
        // hover picture.
        if (!isBlankField(o.PicMove)) {
            m_host.stopHoverStrip();
            m_painter.drawOnViewport(o, m_host.viewport(), scrollH(m_host), scrollV(m_host));
            m_host.viewportChanged();
        }
        if (o.Type == OTMessageText && o.Solid) hideLabel();
        if (o.Type == OTMessage && o.Associate != 0) m_popups.closePicture();
        return;
    }
    switch (o.Type) {
        case OTHyperlink:
            // The red outline from enter is not erased but painted over in black, with the same
            // pen width and corners.
            if (c.designMode) outline(o, Qt::black);
            break;
        case OTSoundHyperlink:
            if (c.designMode) outline(o, Qt::black);
            if (o.isScriptLine()) hideLabel();
            break;
        case OTTextbox:
        case OTCheckBox:
        case OTshapeTip:
            hideLabel();
            break;
        default:
            break;
    }
}

// A shift state other than 0 replaces the normal hover altogether. Just 1 in author mode shows
// something, namely the geometry; a combination such as 3 shows nothing.
void HoverFeedback::enter(int index, int shift) {
    const QVector<PageObject>& list = m_host.objects();
    if (index < 0 || index >= list.size()) return;
    // A copy: nothing below may change the stored object.
    const PageObject o = list[index];
    const DrawingContext c = m_painter.context();
    if (shift != 0) {
        if (shift == 1 && c.designMode) showLabel(o, objectGeometryText(o), tipFont(), Qt::AlignLeft);
        return;
    }
    if (isIconObject(o.Type)) {
        if (!isBlankField(o.PicMove)) {
            // Fewer than two frames means a plain hover picture, drawn once here. From two frames
            // on, the host runs the strip until leave stops it.
            const int frames = GetStripFrameCount(fieldText(o.PicID), fieldText(o.PicMove), nullptr, nullptr);
            if (frames < 2) {
                // The painter draws the picture named by PicID, so the hover picture's name is put
                // there on another copy.
                PageObject hover = o;
                hover.PicID = o.PicMove;
                m_painter.drawOnViewport(hover, m_host.viewport(), scrollH(m_host), scrollV(m_host));
                m_host.viewportChanged();
            } else {
                m_host.startHoverStrip(o);
            }
            if (o.Type == OTMessage && o.Associate != 0) m_actions.openMessagePicture(o);
        }
        if (o.Type == OTMessageText && o.Solid) showLabel(o, fieldText(o.Text), tipFont(), Qt::AlignLeft);
        return;
    }
    switch (o.Type) {
        case OTHyperlink:
            if (c.designMode) outline(o, QColor(255, 0, 0));
            return;
        case OTSoundHyperlink: {
            if (c.releaseVersion != 2) return;
            if (c.designMode) outline(o, QColor(255, 0, 0));
            // A solid line is looked up by its PicID and can do without a text; a line that is not
            // solid has its translation in Text and is skipped when that is blank.
            if (!o.isScriptLine() || (!o.Solid && isBlankField(o.Text))) return;
            const bool translate = m_host.translateDown();
            if (o.Solid) {
                QString word = fieldText(o.PicID);  // a local copy: the stored name keeps its "'"
                if (c.windowRow.dropsApostrophes) word.remove(QLatin1Char('\''));
                int32_t record = 0;
                // Stars in the stored name stand for blanks in the dictionary word: "give*up" is
                // looked up as "give up".
                const QString meaning =
                    m_dictionary.GetWordMeaning(word.replace(QLatin1Char('*'), QLatin1Char(' ')), &record);
                showLabel(o, meaning, tipFont(), Qt::AlignLeft, false);
                // Unset means that the label keeps its present visibility. The rules below run in
                // order and a later one overrides an earlier one, so their order matters.
                std::optional<bool> visible;
                if (translate && o.BackColor != -1) visible = true;
                if (c.designMode && c.hasAnswerCheck && o.BackColor != 0) visible = true;
                if (c.windowRow.traits().packSeries && meaning == startup().gMeaningNotFoundGlyphs)
                    visible = false;
                // With flash buttons the left side is -1, and -1 combined with any BackColor is
                // -1, so the rule does nothing. Without them a BackColor of 0 gives 0, which
                // differs from -1: the label shows, even if the rule above has just hidden it.
                if (translate && ((c.useFlashButtons ? -1 : 0) | o.BackColor) != -1) visible = true;
                if (visible && m_label) m_label->setVisible(*visible);
                if (visible && *visible && m_label) m_label->raise();
                return;
            }
            const QString translation = scriptLineTranslation(o.Text, c.windowRow.dropsApostrophes);
            // The listener gets the translation whether or not the label shows, and also when the
            // translation is empty.
            if (m_showTranslation) m_showTranslation(translation);
            QFont font(QStringLiteral("Deh_iran"));
            font.setPixelSize(pointsToPixels(12));
            Qt::Alignment alignment = Qt::AlignRight;
            QString caption = translation;
            // With answer checking, the author sees the part after the first "//" instead of the
            // translation: "a//b//c" gives "b//c".
            if (c.designMode && c.hasAnswerCheck) {
                font = QFont(QStringLiteral("Arial"));
                font.setPixelSize(pointsToPixels(15));
                const QString text = fieldText(o.Text);
                caption = text.contains(QLatin1String("//")) ? text.section(QLatin1String("//"), 1).trimmed()
                                                             : QString();
            }
            // When one of these conditions fails, showLabel still fills and places the label but
            // does not show it.
            const bool show =
                !caption.isEmpty() && o.BackColor != -1 && (translate || (translate && c.useFlashButtons));
            showLabel(o, caption, font, alignment, show);
            return;
        }
        case OTTextbox:
            // m_answers may be an empty function, which must not be called. It takes the object's
            // index, not the object.
            if (m_host.showAnswerDown() && m_answers)
                showLabel(o, m_answers(index), tipFont(), Qt::AlignLeft);
            return;
        case OTCheckBox: {
            // The tip is what follows the first colon: "a: b" shows "b". Without a colon there is
            // no tip.
            const QString text = fieldText(o.Text);
            const int colon = text.indexOf(QLatin1Char(':'));
            if (colon >= 0) showLabel(o, text.mid(colon + 1).trimmed(), tipFont(), Qt::AlignLeft);
            return;
        }
        case OTshapeTip:
            showLabel(o, fieldText(o.Text), tipFont(), Qt::AlignLeft);
            return;
        default:
            return;
    }
}

}  // namespace tamsel
