/*
 * Paints page objects one at a time into an image, either the page being composed or the viewport.
 * PrintAnObject is the way in: it settles the drawing context, tests whether the object touches
 * the area being composed and hands it to the routine for its type. Pen and fill travel from
 * object to object in a SurfaceState, so the drawing order matters, and an object outside the area
 * still runs its routine for the changes it makes there. Texts and check marks are drawn once into
 * cached pictures and then copied; prepare finds a page's pictures in advance and
 * composedTextPicture hands them out in page order. Raster operations (AND, then OR) let icons and
 * signs show the page around them.
 */
#include "viewer/objectpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/skin.h"
#include "viewer/objectgeometry.h"
#include "viewer/worddictionary.h"

namespace tamsel {

namespace {

const QColor kOutlineLilac(240, 178, 255);
const QColor kMarkerGreen(0, 255, 0);
const QColor kAnswerGreen(0, 255, 0);
const QColor kRavelinRed(255, 0, 0);
const QColor kRavelinYellow(255, 255, 0);
const QString kSignFont = QStringLiteral("DejaVu Sans");

// A stored field without its trailing NULs and blanks (the drawn text and
// font name are the same with or without them).
QStringView withoutPadding(const QString& field) {
    // constData, not utf16: a field shared with a block of NULs is not copied.
    const auto* d = reinterpret_cast<const char16_t*>(field.constData());
    qsizetype end = field.size();
    // Four characters at a time while they are all blanks or all NULs (a
    // stored text field is mostly padding), then one at a time.
    constexpr uint64_t kBlanks = 0x0020002000200020ULL;
    // For "abc" and nine blanks the end goes from 12 to 8 to 4; the block "abc " is mixed, so the
    // loop stops there and the single steps bring it to 3. memcpy reads the four characters
    // without demanding 8-byte alignment.
    while (end >= 4) {
        uint64_t four;
        std::memcpy(&four, d + end - 4, sizeof four);
        if (four != kBlanks && four != 0) break;
        end -= 4;
    }
    while (end > 0 && (d[end - 1] == 0 || d[end - 1] == u' ')) --end;
    // The view points into the field's own characters and holds only as long as the field lives
    // unchanged.
    return QStringView(d, end);
}

bool isSymbolFont(const QString& name) {
    return fieldText(name).compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
}

QStringList textLines(const QString& text) {
    // "\r\n" stands first in the pattern so that the pair counts as one break; otherwise an empty
    // line would appear between the two.
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(kBreak);
}

int textWidth(const QFontMetrics& fm, const QStringList& lines) {
    int w = 0;
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    return w;
}

// A QImage without width or height is null and cannot be painted on, so an empty text still gets
// one pixel.
QImage scratchImage(int w, int h, const QColor& back) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(back);
    return img;
}

// A painter on the target with the surface's pen, fill and raster mode.
void applyState(QPainter& p, const SurfaceState& s) {
    p.setRenderHint(QPainter::Antialiasing, false);
    // A pen or brush the painter holds already is not made again (a page of
    // notes sets them thousands of times, mostly to what they were).
    const QPen& pen = p.pen();
    // The width, style and colour are not enough to compare: a painter's default pen has other
    // caps and joins, and they would change the corners of frames.
    if (pen.color() != s.penColor || pen.widthF() != s.penWidth || pen.style() != s.penStyle ||
        pen.capStyle() != Qt::SquareCap || pen.joinStyle() != Qt::MiterJoin || pen.isCosmetic() ||
        pen.brush().style() != Qt::SolidPattern)
        p.setPen(QPen(s.penColor, s.penWidth, s.penStyle, Qt::SquareCap, Qt::MiterJoin));
    const QBrush& brush = p.brush();
    if (s.fillTransparent ? brush.style() != Qt::NoBrush
                          : brush.style() != Qt::SolidPattern || brush.color() != s.fillColor ||
                                !brush.transform().isIdentity())
        p.setBrush(s.fillTransparent ? QBrush(Qt::NoBrush) : QBrush(s.fillColor));
    // With maskPen the colours are combined with the page by AND: on white the pen keeps its own
    // colour, and on black the page stays black, so print under a coloured area remains readable.
    p.setCompositionMode(s.maskPen ? QPainter::RasterOp_SourceAndDestination
                                   : QPainter::CompositionMode_SourceOver);
}

// The surface's pen and fill for drawing straight into the page; none when
// only the painter draws with them (a dotted pen).
std::optional<DirectPen> directPen(const SurfaceState& s) {
    // No value sends the callers to the ordinary painter, which can draw the broken line.
    if (s.penStyle != Qt::SolidLine) return std::nullopt;
    DirectPen pen;
    pen.colour = s.penColor.rgba();
    pen.width = s.penWidth;
    pen.filled = !s.fillTransparent;
    pen.fillColour = s.fillColor.rgba();
    pen.mode = s.maskPen ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_SourceOver;
    return pen;
}

// The rectangle that QPainter::drawRect outlines from corner (l, t) to corner
// (r, b), both included: its size is one less than the pixels it covers.
QRect cornerRect(int l, int t, int r, int b) {
    // Corners 10 and 30 give a width of 20, and a one-pixel pen then covers the 21 columns from 10
    // to 30. Swapped corners give the same rectangle.
    return QRect(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t));
}

QRect objectRect(const PageObject& o) {
    return cornerRect(o.Left, o.Top, o.Right, o.bottom);
}

// Draws lines of text into a scratch image from (x, 0), one line height apart.
void printLines(QImage& scratch, const QFont& font, const QColor& fore, int x, const QStringList& lines) {
    QPainter p(&scratch);
    p.setFont(font);
    p.setPen(fore);
    const QFontMetrics fm(font);
    // drawText takes the baseline, so the ascent is added to bring the top of the first line to y
    // = 0.
    for (int i = 0; i < lines.size(); ++i) p.drawText(x, i * fm.height() + fm.ascent(), lines[i]);
}

// Alignment 2 is centred, 1 is right and other values are left. A 40 wide text in a box of 100
// starts at 30, 60 or 0. A text wider than its box gets a negative start and loses its beginning
// at the box's edge.
int alignedX(int alignment, int boxWidth, int textWidth) {
    if (alignment == 2) return (boxWidth - textWidth) / 2;
    if (alignment == 1) return boxWidth - textWidth;
    return 0;
}

Qt::Alignment qtAlignment(int alignment) {
    if (alignment == 2) return Qt::AlignHCenter | Qt::AlignTop;
    if (alignment == 1) return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

// Red is in the low byte: 255 is pure red and 65280 pure green. The value -1, which some object
// types use for "no background", comes out white here, so callers that need transparency must test
// for it themselves.
QColor windowsColor(int32_t value) {
    if (value == -1) return Qt::white;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Converts at 96 pixels and 72 points to the inch; the 36 rounds to the nearest pixel. 8 points
// are 804 / 72 = 11 pixels and 12 points are 16. The sign is ignored, and 0 gives 1 because a font
// needs a positive pixel size.
int pointsToPixels(int points) {
    return std::max(1, (std::abs(points) * 96 + 36) / 72);
}

void ObjectPainter::drawFrameWith(TargetPainter& onTarget, const QRect& r, const SurfaceState& s) {
    // Without setting the pen and fill on the painter when it goes straight into the page.
    const std::optional<DirectPen> pen = directPen(s);
    // Writing straight into the page needs a target that allows it and a solid pen. If
    // drawFrameDirect declines, the painter below draws the same frame.
    if (QImage* page = onTarget.directTarget();
        page && pen && drawFrameDirect(*page, r, *pen, onTarget.later()))
        return;
    QPainter& p = onTarget.painter();
    applyState(p, s);
    drawFrame(p, r);
}

// Wingdings is replaced by a font with Unicode signs, so a text in it has to go through
// wingdingsToUnicode first, as drawTextPicture does for check marks. A missing name becomes Arial
// and a size of 0 becomes 8 points.
QFont objectFont(const PageObject& o) {
    const QString name = fieldText(o.Font.FontName);
    QFont f(isSymbolFont(name) ? kSignFont : (name.isEmpty() ? QStringLiteral("Arial") : name));
    f.setPixelSize(pointsToPixels(o.Font.FontSize ? o.Font.FontSize : 8));
    f.setBold(o.Font.FontBold != 0);
    f.setItalic(o.Font.FontItalic != 0);
    f.setUnderline(o.Font.FontUnderline != 0);
    return f;
}

// The dictionary may be null, which turns off the word-sound mark. The picture loader is called
// without a test and must be set.
ObjectPainter::ObjectPainter(PictureLoader pictures, ContextSource context, WordDictionary* dictionary)
    : m_pictures(std::move(pictures)), m_context(std::move(context)), m_dictionary(dictionary) {}

// Tells whether drawing the object could change the area being composed. In doubt the answer is
// true: drawing too much costs time, while passing over an object by mistake would leave a hole.
// It uses the composition's target, so it may run only while one is being composed.
bool ObjectPainter::reachesArea(const PageObject& o, const SurfaceState& state, const DrawingContext& c) {
    // The author's marks and labels reach past an object's corners.
    if (c.designMode) return true;
    QRect drawn;
    switch (o.Type) {
        case OTText:
        case OTCheckMark: {
            // A text's size comes from its picture, not from its stored corners, which printText
            // and printCheckMark overwrite. The picture is remembered because a second call of
            // composedTextPicture would take the next object's prepared entry.
            const TextPicture& t = composedTextPicture(o, *m_composition.target);
            m_measured = &o;  // drawn next: the picture is not looked up again
            m_measuredText = &t;
            drawn = QRect(o.Left, o.Top, std::max(1, t.width), std::max(1, t.height));
            break;
        }
        case otshape:
        case OTshapeTip:
        case otline:
        case OTBox:
        case OTCheckBox:
        case OTTextbox:
        case OTMessageText:
            drawn = objectRect(o);
            break;
        case OTHyperlink:
        case OTSoundHyperlink:
            // A rotated outline leaves the stored corners by an amount not worked out here, so it
            // counts as reaching the area.
            if (c.windowRow.rotatedObjects && o.Point.X != 0) return true;
            drawn = objectRect(o);
            break;
        default:
            return true;
    }
    // Pens and circles reach beyond the corners by their width or the radius.
    const int pen = std::max(state.penWidth, GetLineDrawWidth(o.Font.FontSize)) + 2;
    // Circles take their radius from the height alone. An object 10 wide and 40 high has a radius
    // of 20 and sticks out 15 pixels on either side, hence the extra reach to the left and right
    // but not up and down.
    const int radius = std::abs(o.bottom - o.Top) / 2 + 1;
    const QRect reach = drawn.adjusted(-pen - radius, -pen, pen + radius, pen);
    // (A page's first pass has one rectangle, the view: no region's look-up for each object.)
    if (!m_composition.areaRect.isNull()) return m_composition.areaRect.intersects(reach);
    return m_composition.area.intersects(reach);
}

// Draws on a shifted copy, since PrintAnObject may write new Right and bottom values that must not
// reach the page's object in viewport coordinates. The viewport has a pen and fill state of its
// own, so a hover or press leaves the state used for composing the page alone.
void ObjectPainter::drawOnViewport(const PageObject& object, QImage& viewport, int h, int v) {
    PageObject copy = object;
    copy.Left -= h, copy.Right -= h;
    copy.Top -= v, copy.bottom -= v;
    PrintAnObject(copy, viewport, m_viewportState);
}

// Decides two things that must agree: which objects printObject sends to PrintObjectIcon, and
// which ones PrintAnObject exempts from the area test.
bool DrawnAsIcon(const PageObject& o) {
    switch (o.Type) {
        case OTSound:
        case OTMovie:
        case OTMemo:
        case OTPicture:
        case OTRecord:
        case OTMessage:
        case OTHyperlinkIcon:
        case OTRolePlay:
            return true;
        case OTMessageText:
            return !o.Solid;  // a solid one is drawn as its link text
        default:
            return false;
    }
}

void ObjectPainter::PrintAnObject(PageObject& o, QImage& target, SurfaceState& state,
                                  const QString& answerPrefix) {
    if (target.isNull()) return;
    // Told by the image's address: drawing into another image, such as the viewport, takes a fresh
    // context and ignores the area and the prepared pictures.
    const bool composing = m_composition.target == &target;
    const DrawingContext c = composing ? m_composition.context : context();
    // Outside the composition's area the object is passed over, drawing nothing.
    m_composition.passing =
        composing && !m_composition.area.isEmpty() && !DrawnAsIcon(o) && !reachesArea(o, state, c);
    // Runs for a passed-over object too. Its routine still sets the pen, fill and corners that
    // later objects and the hit test depend on.
    printObject(o, target, state, c, answerPrefix);
    m_composition.passing = false;
    // The remembered picture is known by the object's address alone, so it must not last beyond
    // this object: another one could later lie at the same place.
    m_measured = nullptr;
}

void ObjectPainter::printObject(PageObject& o, QImage& target, SurfaceState& state, const DrawingContext& c,
                                const QString& answerPrefix) {
    if (DrawnAsIcon(o)) {
        // In an English-only pack series the icon with this name is left out, and its Right and
        // bottom are not updated either.
        if (o.Type != OTMessageText && c.windowRow.traits().packSeries && c.englishOnly &&
            fieldText(o.PicID).compare(QLatin1String("GRAMMAR1"), Qt::CaseInsensitive) == 0)
            return;
        PrintObjectIcon(o, target);
        return;
    }
    switch (o.Type) {
        case OTMessageText:
            printMessageLink(o, target, state);
            return;
        case OTText:
            printText(o, target);
            return;
        case OTCheckMark:
            printCheckMark(o, target, state, c);
            return;
        case otshape:
        case OTshapeTip:
            printShape(o, target, state);
            return;
        case otline:
            printLine(o, target, state);
            return;
        case OTBox:
            printBox(o, target, state);
            return;
        case OTHyperlink:
        case OTSoundHyperlink:
            printLink(o, target, state, c);
            return;
        case OTTextbox:
            printTextBox(o, target, state, c, answerPrefix);
            return;
        case OTCheckBox:
            printCheckBox(o, target, state, c);
            return;
        case OTSelectMode:
            if (c.designMode) printSelect(o, target, state);
            return;
        default:
            return;
    }
}

// Sets the object's Right and bottom from the picture's size, so the stored object follows the
// picture drawn. When the icon is missing in the unmasked case, the corners stay as they were.
void ObjectPainter::PrintObjectIcon(PageObject& o, QImage& target) {
    const QString id = fieldText(o.PicID);
    const QString mask = fieldText(o.Picmask);
    // Three cases are copied as a plain rectangle: no mask name, a mask name ending in ".TIT" in
    // any case, and no picture under "MAsk" followed by the icon's name. The mask drawn further
    // down is the one named by Picmask, not this one.
    const bool noMask = mask.isEmpty() || mask.toUpper().endsWith(QLatin1String(".TIT")) ||
                        m_pictures(QStringLiteral("MAsk") + id).isNull();
    if (noMask) {
        const QImage icon = m_pictures(id);
        if (icon.isNull()) return;
        o.Right = o.Left + icon.width();
        o.bottom = o.Top + icon.height();
        blitOnto(target, QPoint(o.Left, o.Top), icon.convertToFormat(QImage::Format_RGB32),
                 QPainter::CompositionMode_Source);
        return;
    }
    // The mask is combined by AND first: its black parts clear the page and its white parts keep
    // it. The icon then goes in by OR, where its black surroundings change nothing. In the reverse
    // order the mask would wipe out the icon.
    const QImage maskPicture = m_pictures(mask);
    if (!maskPicture.isNull()) {
        o.Right = o.Left + maskPicture.width();
        o.bottom = o.Top + maskPicture.height();
        blitOnto(target, QPoint(o.Left, o.Top), maskPicture.convertToFormat(QImage::Format_RGB32),
                 QPainter::RasterOp_SourceAndDestination);
    }
    // A missing mask does not stop the icon; it is then combined by OR with the page as it is.
    const QImage icon = m_pictures(id);
    if (icon.isNull()) return;
    o.Right = o.Left + icon.width();
    o.bottom = o.Top + icon.height();
    blitOnto(target, QPoint(o.Left, o.Top), icon.convertToFormat(QImage::Format_RGB32),
             QPainter::RasterOp_SourceOrDestination);
}

ObjectPainter::TextKey ObjectPainter::textPictureKey(const PageObject& o) {
    // What is drawn depends on the text and font name without their NULs and
    // trailing blanks: a field held without padding is shared, not copied.
    auto unpadded = [](const QString& field) {
        const QStringView used = withoutPadding(field);
        return used.size() == field.size() ? field : used.toString();
    };
    const ObjectFont& f = o.Font;
    // Must hold everything drawTextPicture draws from; a property left out would let two different
    // texts share one picture. The position is left out on purpose, so equal texts in different
    // places use the same picture.
    return {o.Type,  f.FontSize,  f.FontBold,           f.FontItalic,    f.FontUnderline,
            o.Color, o.BackColor, unpadded(f.FontName), unpadded(o.Text)};
}

ObjectPainter::TextPicture ObjectPainter::drawTextPicture(const PageObject& o) {
    TextPicture t;
    if (o.Type == OTCheckMark) {
        QFont font = objectFont(o);
        // Raster copies want exact colours: no grey edge pixels in the sign.
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics fm(font);
        const QString sign =
            isSymbolFont(o.Font.FontName) ? wingdingsToUnicode(fieldText(o.Text)) : fieldText(o.Text);
        // A sign with no measured width still gets a picture 100 pixels wide, so the check mark
        // keeps an area on the page.
        const int measured = fm.horizontalAdvance(sign);
        t.width = measured > 0 ? measured : 100;
        t.height = fm.height();
        if (o.BackColor == -1) {
            // Without a background the sign goes through: AND with black on
            // white, then OR with the sign's colour on black.
            t.face = scratchImage(t.width, t.height, Qt::white);
            printLines(t.face, font, Qt::black, 0, {sign});
            t.orPass = scratchImage(t.width, t.height, Qt::black);
            printLines(t.orPass, font, windowsColor(o.Color), 0, {sign});
        } else {
            t.face = scratchImage(t.width, t.height, windowsColor(o.BackColor));
            printLines(t.face, font, windowsColor(o.Color), 0, {sign});
        }
        return t;
    }
    const QFont font = objectFont(o);
    const QFontMetrics fm(font);
    // Unlike a check mark, a text is drawn on a filled background in every case; a BackColor of -1
    // makes it white.
    const QStringList lines = textLines(fieldText(o.Text));
    t.width = textWidth(fm, lines);
    t.height = fm.height() * int(lines.size());
    // A text without width gets no picture but keeps its height, which printText still uses for
    // the corners.
    if (t.width <= 0) return t;
    t.face = scratchImage(t.width, t.height, windowsColor(o.BackColor));
    printLines(t.face, font, windowsColor(o.Color), 0, lines);
    return t;
}

// Compares the same properties that textPictureKey collects. A property added to one must be added
// to the other, or a prepared picture could be taken for an object that looks different.
bool ObjectPainter::drawsAs(const TextKey& k, const PageObject& o) {
    // Mostly the key holds the record's own strings: their place says they
    // are the same (k holds them too, so they cannot have been changed in
    // place since); else their characters do.
    auto same = [](const QString& kept, const QString& field) {
        return (kept.constData() == field.constData() && kept.size() == field.size()) ||
               QStringView(kept) == withoutPadding(field);
    };
    const ObjectFont& f = o.Font;
    return k.type == o.Type && k.fontSize == f.FontSize && k.bold == f.FontBold && k.italic == f.FontItalic &&
           k.underline == f.FontUnderline && k.color == o.Color && k.backColor == o.BackColor &&
           same(k.text, o.Text) && same(k.font, f.FontName);
}

// Finds the object's picture or draws it. The result points into the cache and is good only until
// the next picture is added, since adding may empty the cache or move its entries.
ObjectPainter::TextPictures::const_iterator ObjectPainter::textPictureEntry(const PageObject& o) {
    TextKey key = textPictureKey(o);
    const auto found = m_textPictures.constFind(key);
    if (found != m_textPictures.constEnd()) return found;
    // A handful of pages' worth (at least twice the current page's); a long
    // session does not hoard them.
    if (m_textPictures.size() >= m_textPictureLimit) m_textPictures.clear();
    // Emptying the cache is followed by an insertion, so this one count covers both. prepare and
    // composedTextPicture compare it to learn whether the pointers they keep still hold.
    ++m_textPicturesChanged;
    TextPicture drawn = drawTextPicture(o);
    return m_textPictures.insert(std::move(key), std::move(drawn));
}

// Hands out the prepared pictures in page order, so it must be called once for each text or check
// mark. An entry that does not fit is used up as well, which keeps the following objects in step;
// the object itself is then looked up in the cache. Once a picture has been added, the prepared
// list is no longer used.
const ObjectPainter::TextPicture& ObjectPainter::composedTextPicture(const PageObject& o,
                                                                     const QImage& target) {
    if (m_composition.target == &target && m_preparedWith == m_textPicturesChanged &&
        m_preparedNext < m_prepared.size()) {
        // The next one is this object's, unless the objects changed since.
        const PreparedText& p = m_prepared[m_preparedNext++];
        if (drawsAs(*p.key, o)) return *p.picture;
    }
    return *textPictureEntry(o);
}

// Fills m_prepared with pointers to the cached pictures of a page's texts, in page order, so that
// composing the page needs no look-ups. The objects must be given in the order in which they will
// be drawn.
void ObjectPainter::prepare(const QVector<PageObject>& objects) {
    auto isText = [](const PageObject& o) {
        return !o.isDeleted() && (o.Type == OTText || o.Type == OTCheckMark);
    };
    qsizetype texts = 0;
    for (const PageObject& o : objects)
        if (isText(o)) ++texts;
    // A page with more texts than the cache holds would draw them all again
    // at every composition.
    m_textPictureLimit = std::max<qsizetype>(kMaxTextPictures, 2 * texts);
    // Each picture found is kept for the compositions in turn. A note's
    // picture is often the one of the text or check mark two before it (a
    // page of check marks, say): that one is taken without a look-up.
    auto findAll = [&] {
        m_prepared.clear();
        m_prepared.reserve(texts);
        // The count at the start of the pass. If it has changed by the end, a picture was added
        // and the pointers collected earlier may be stale.
        const quint64 changed = m_textPicturesChanged;
        for (const PageObject& o : objects) {
            if (!isText(o)) continue;
            // (Only while nothing was added: the entries found before may have moved then.)
            const qsizetype n = changed == m_textPicturesChanged ? m_prepared.size() : 0;
            const PreparedText* before = nullptr;
            if (n >= 2 && drawsAs(*m_prepared[n - 2].key, o))
                before = &m_prepared[n - 2];
            else if (n >= 1 && drawsAs(*m_prepared[n - 1].key, o))
                before = &m_prepared[n - 1];
            if (before) {
                // Copied before the append, which may move the elements that the pointer refers
                // to.
                const PreparedText same = *before;
                m_prepared.append(same);
                continue;
            }
            const auto entry = textPictureEntry(o);
            m_prepared.append({&entry.key(), &entry.value()});
        }
        // True when the pass added nothing and its pointers can be kept. A first visit to a page
        // usually fails here, and the second pass then finds what the first has drawn. If that one
        // fails as well, the list is dropped and each text is looked up as it is drawn.
        return changed == m_textPicturesChanged;
    };
    // Pictures drawn now may move the kept ones: then they are all found
    // again, now that they are there.
    if (!findAll() && !findAll()) m_prepared.clear();
    // Ties the list to this state of the cache; composedTextPicture ignores the list as soon as
    // the count differs.
    m_preparedWith = m_textPicturesChanged;
    m_preparedNext = 0;
}

void ObjectPainter::printText(PageObject& o, QImage& target) {
    // The picture found by reachesArea is taken when there is one, so the prepared list moves on
    // by one entry per object.
    const TextPicture& t = m_measured == &o ? *m_measuredText : composedTextPicture(o, target);
    // Set before the width is tested, so an empty text ends up with Right equal to Left instead of
    // keeping old corners.
    o.Right = o.Left + t.width;
    o.bottom = o.Top + t.height;
    if (t.width <= 0) return;
    blitOnto(target, QPoint(o.Left, o.Top), t.face, QPainter::CompositionMode_Source);
}

void ObjectPainter::printCheckMark(PageObject& o, QImage& target, SurfaceState& state,
                                   const DrawingContext& c) {
    const TextPicture& t = m_measured == &o ? *m_measuredText : composedTextPicture(o, target);
    o.Right = o.Left + t.width;
    o.bottom = o.Top + t.height;
    const QPoint at(o.Left, o.Top);
    if (o.BackColor == -1) {
        // The sign is first cut out of the page in black, then filled with its colour: 0 OR colour
        // gives the colour, and around the sign the page's own pixels survive both steps.
        blitOnto(target, at, t.face, QPainter::RasterOp_SourceAndDestination);
        blitOnto(target, at, t.orPass, QPainter::RasterOp_SourceOrDestination);
        if (c.designMode) {
            TargetPainter onTarget(*this, target);
            QPainter& p = onTarget.painter();
            applyState(p, state);
            if (onTarget.drawing()) drawFrame(p, objectRect(o));
        }
        return;
    }
    blitOnto(target, at, t.face, QPainter::CompositionMode_Source);
}

// Fill and mask mode are put back at the end, while the pen's colour and width stay set for the
// objects that follow.
void ObjectPainter::printShape(const PageObject& o, QImage& target, SurfaceState& state) {
    const SurfaceState saved = state;
    state.fillTransparent = false;
    // A Solid of -1 paints over the page; other values combine with it by AND, so the print below
    // shows through the shape.
    state.maskPen = o.Solid != -1;
    state.penWidth = GetLineDrawWidth(o.Font.FontSize);
    state.fillColor = windowsColor(o.BackColor);
    state.penColor = windowsColor(o.Color);
    {
        TargetPainter onTarget(*this, target);
        if (onTarget.drawing() && o.Type == otshape) {
            drawFrameWith(onTarget, objectRect(o), state);
        } else if (onTarget.drawing()) {
            QPainter& p = onTarget.painter();
            applyState(p, state);
            // The circle's size comes from the height; the width only places its centre.
            const int radius = std::abs(o.bottom - o.Top) / 2;
            p.drawEllipse(QPoint((o.Left + o.Right) / 2, (o.Top + o.bottom) / 2), radius, radius);
        }
    }
    state.fillColor = saved.fillColor;
    state.fillTransparent = saved.fillTransparent;
    state.maskPen = saved.maskPen;
}

// The pen's colour is put back but its width stays, and a later object that sets none of its own
// is drawn with it.
void ObjectPainter::printLine(const PageObject& o, QImage& target, SurfaceState& state) {
    const QColor saved = state.penColor;
    state.penColor = windowsColor(o.Color);
    state.penWidth = GetLineDrawWidth(o.Font.FontSize);
    {
        TargetPainter onTarget(*this, target);
        const QPoint from(o.Left, o.Top), to(o.Right, o.bottom);
        if (onTarget.drawing()) {
            QImage* page = onTarget.directTarget();
            const std::optional<DirectPen> pen = directPen(state);
            // The line goes straight into the page where possible. If there is no direct target,
            // the pen is not solid or drawDirect declines, the painter draws it with the same
            // stamps.
            if (!(page && pen && m_lineStamps.drawDirect(*page, from, to, *pen, onTarget.later()))) {
                QPainter& p = onTarget.painter();
                applyState(p, state);
                m_lineStamps.draw(p, from, to);
            }
        }
    }
    state.penColor = saved;
}

// Sets no fill, so the box is filled, or left open, as the objects before it have left the state.
void ObjectPainter::printBox(const PageObject& o, QImage& target, SurfaceState& state) {
    const QColor saved = state.penColor;
    state.penColor = windowsColor(o.Color);
    state.penWidth = GetLineDrawWidth(o.Font.FontSize);
    {
        TargetPainter onTarget(*this, target);
        if (onTarget.drawing()) drawFrameWith(onTarget, objectRect(o), state);
    }
    state.penColor = saved;
}

// Leaves the state changed: a lilac pen and a transparent fill remain for the next object. The
// fill colour is not seen here, because the fill is transparent, but it stays in the state too.
void ObjectPainter::printMessageLink(const PageObject& o, QImage& target, SurfaceState& state) {
    state.fillColor = windowsColor(255);
    state.fillTransparent = true;
    state.penColor = kOutlineLilac;
    state.penWidth = GetLineDrawWidth(o.Font.FontSize);
    TargetPainter onTarget(*this, target);
    QPainter& p = onTarget.painter();
    applyState(p, state);
    if (onTarget.drawing()) drawFrame(p, objectRect(o));
}

void ObjectPainter::printLink(const PageObject& o, QImage& target, SurfaceState& state,
                              const DrawingContext& c) {
    const QColor saved = state.penColor;
    state.fillColor = windowsColor(255);
    state.fillTransparent = true;
    state.penColor = Qt::black;
    state.penWidth = GetLineDrawWidth(o.Font.FontSize);
    const bool outlined = c.designMode || c.windowRow.outlinesObjects;
    // Even a link that is not outlined has set a transparent fill and its pen width by now, and
    // both remain in the state; only the pen's colour is put back.
    if (!outlined) {
        state.penColor = saved;
        return;
    }
    state.penColor = kOutlineLilac;
    if (c.windowRow.rotatedObjects && o.Point.X != 0) {
        finishOn(target);  // it paints the target with a painter of its own
        DrawRotatedRect(target, QPen(state.penColor, state.penWidth), QBrush(Qt::NoBrush),
                        {o.Left, o.Top, o.Right, o.bottom}, o.Point.X);
    } else {
        TargetPainter onTarget(*this, target);
        QPainter& p = onTarget.painter();
        applyState(p, state);
        if (onTarget.drawing()) drawFrame(p, objectRect(o));
    }
    // The word-sound mark of a dictionary word whose sound the dictionary has.
    if (o.isScriptLine() && o.Solid && c.designMode && c.windowRow.traits().packSeries && m_dictionary) {
        const QString text = fieldText(o.Text);
        const int split = text.indexOf(QLatin1String("//"));
        // The dictionary word stands after "//"; a text without the separator is taken whole as
        // the word.
        const QString word = split >= 0 ? trimmed(text.mid(split + 2)) : text;
        if (m_dictionary->HasWordPronunciation(word)) {
            const QImage mark = LoadProgramBitmap(111);
            // The mark is cut to the object's size, so it does not run over the neighbouring text.
            blitOnto(target, QPoint(o.Left, o.Top), mark, QPainter::CompositionMode_Source,
                     QRect(QPoint(0, 0), QSize(o.Right - o.Left, o.bottom - o.Top).boundedTo(mark.size())));
        }
    }
    if (c.designMode && c.showInfo) {
        const QString label = QString::number(o.Color) + QLatin1Char(',') + fieldText(o.Picmask);
        printInfoLabel(target, label, 14, o.Font.FontBold != 0, QPoint(o.Right, o.Top),
                       QSize(o.Right - o.Left, o.bottom - o.Top));
    }
    // The green marks a line with a blank text, in editions that mark these, or with a BackColor
    // of -1.
    const bool emptyLine = c.windowRow.marksBlankTexts && isBlankField(o.Text);
    if (c.designMode && (emptyLine || o.BackColor == -1)) {
        TargetPainter onTarget(*this, target);
        QPainter& p = onTarget.painter();
        // A copy, so that the green fill and the mask mode do not pass to the next object. By AND,
        // white paper turns green and black print stays black.
        SurfaceState marker = state;
        marker.fillTransparent = false;
        marker.maskPen = true;
        marker.fillColor = kMarkerGreen;
        marker.penColor = kMarkerGreen;
        applyState(p, marker);
        if (onTarget.drawing()) drawFrame(p, objectRect(o));
    }
    state.penColor = saved;
}

// White on black, with its top left corner at the given point. A valid span cuts the label to that
// size, while without one the whole label is drawn.
void ObjectPainter::printInfoLabel(QImage& target, const QString& label, int points, bool bold, QPoint at,
                                   QSize span) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    const QFontMetrics fm(font);
    const QStringList lines = textLines(label);
    QImage scratch = scratchImage(textWidth(fm, lines), fm.height() * int(lines.size()), Qt::black);
    printLines(scratch, font, Qt::white, 0, lines);
    const QRect source =
        span.isValid() ? QRect(QPoint(0, 0), span.boundedTo(scratch.size())) : scratch.rect();
    blitOnto(target, at, scratch, QPainter::CompositionMode_Source, source);
}

// Draws one of three forms: the box with a given answer (FileType PFCav), the key's answer printed
// into the gap, or the author's box with the accepted answers. The pen's width is left at 1 and
// its colour as it was.
void ObjectPainter::printTextBox(const PageObject& o, QImage& target, SurfaceState& state,
                                 const DrawingContext& c, const QString& answerPrefix) {
    const QColor saved = state.penColor;
    state.penWidth = 1;
    // Passed over, a box leaves only its pen width: its text is not laid out.
    if (m_composition.passing) return;
    const QFont font = objectFont(o);
    const QFontMetrics fm(font);
    const int alignment = o.PersonajID;
    if (o.FileType == PFCav) {
        {
            TargetPainter onTarget(*this, target);
            QPainter& p = onTarget.painter();
            SurfaceState border = state;
            border.penColor = Qt::black;
            applyState(p, border);
            // The frame lies one pixel outside the text area: the text picture covers Left to
            // Right - 1, and the frame runs along Left - 1 and Right, so the picture copied later
            // does not cover it.
            if (onTarget.drawing()) drawFrame(p, cornerRect(o.Left - 1, o.Top - 1, o.Right, o.bottom));
        }
        const int w = o.Right - o.Left, h = o.bottom - o.Top;
        if (w <= 0 || h <= 0) return;
        QImage scratch = scratchImage(w, h, windowsColor(o.BackColor));
        const QString answer = fieldText(o.Text);
        auto draw = [&](const QString& text, const QColor& colour) {
            if (o.Solid) {
                QPainter p(&scratch);
                p.setFont(font);
                p.setPen(colour);
                p.drawText(QRect(0, 0, w, h), int(qtAlignment(alignment)) | Qt::TextWordWrap, text);
            } else {
                // The start is worked out from the whole answer, even when only the prefix is
                // drawn. The green prefix therefore falls exactly on the first letters of the
                // answer.
                printLines(scratch, font, colour, alignedX(alignment, w, fm.horizontalAdvance(answer)),
                           {text});
            }
        };
        draw(answer, windowsColor(o.Color));
        // Drawn second, over the answer, so that the leading part appears in green.
        if (!answerPrefix.isEmpty()) draw(answerPrefix, kAnswerGreen);
        blitOnto(target, QPoint(o.Left, o.Top), scratch, QPainter::CompositionMode_Source);
        state.penColor = saved;
        return;
    }
    if (!c.designMode) {
        // An edition that checks no answers has no learner's box to mark: the
        // key's box writes its first accepted answer into the printed gap.
        if (!c.hasAnswerCheck) printKeyAnswer(o, target, font);
        state.penColor = saved;
        return;
    }
    const int w = std::abs(o.Right - o.Left), h = std::abs(o.bottom - o.Top);
    QImage scratch = scratchImage(w, h, windowsColor(o.BackColor));
    QString key = fieldText(o.Text);
    // The author sees the accepted answers without the note behind them: "minutes/minute//plural"
    // shows as "minutes/minute".
    if (key.contains(QLatin1String("//"))) key = key.section(QLatin1String("//"), 0, 0);
    if (o.Solid) {
        QPainter p(&scratch);
        p.setFont(font);
        p.setPen(windowsColor(o.Color));
        p.drawText(scratch.rect(), int(qtAlignment(alignment)) | Qt::TextWordWrap, key);
    } else {
        printLines(scratch, font, windowsColor(o.Color), alignedX(alignment, w, fm.horizontalAdvance(key)),
                   {trimmed(key)});
    }
    blitOnto(target, QPoint(o.Left, o.Top), scratch, QPainter::CompositionMode_Source);
    {
        TargetPainter onTarget(*this, target);
        QPainter& p = onTarget.painter();
        SurfaceState box = state;
        box.penColor = Qt::black;
        applyState(p, box);
        if (onTarget.drawing()) drawFrame(p, objectRect(o));
    }
    if (c.showInfo && !o.PicID.startsWith(QChar(0)))
        printInfoLabel(target, fieldText(o.PicID), 10, o.Font.FontBold != 0, QPoint(o.Right, o.Top));
    state.penColor = saved;
}

void ObjectPainter::printKeyAnswer(const PageObject& o, QImage& target, const QFont& font) {
    // "minutes/minute//plural" shows "minutes"
    const QString answer =
        fieldText(o.Text).section(QLatin1String("//"), 0, 0).section(QLatin1Char('/'), 0, 0).trimmed();
    if (answer.isEmpty()) return;
    TargetPainter onTarget(*this, target);
    if (!onTarget.drawing()) return;
    QPainter& p = onTarget.painter();
    // Saved and restored so that this font and pen do not stay on the painter for whatever is
    // drawn with it next.
    p.save();
    p.setFont(font);
    p.setPen(windowsColor(o.Color));
    // A solid box wraps its text from the top; otherwise the answer stands on one line, centred in
    // the height of the gap.
    const int flags = o.Solid ? int(qtAlignment(o.PersonajID)) | Qt::TextWordWrap
                              : int(qtAlignment(o.PersonajID) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    p.drawText(objectRect(o), flags, answer);
    p.restore();
}

void ObjectPainter::printCheckBox(const PageObject& o, QImage& target, SurfaceState& state,
                                  const DrawingContext& c) {
    const int w = o.Right - o.Left, h = o.bottom - o.Top;
    QColor fore = windowsColor(o.Color), back = windowsColor(o.BackColor);
    // Pack series use fixed colours, and the object's own are ignored.
    if (c.windowRow.traits().packSeries) fore = kRavelinRed, back = kRavelinYellow;
    // Passed over, a box draws nothing (its tick is not laid out) and leaves a black pen.
    if (w > 0 && h > 0 && !m_composition.passing) {
        QImage scratch = scratchImage(w, h, back);
        if (o.Solid) {
            // The tick fills the box: the symbol font's sign is an em wide.
            QFont font(kSignFont);
            // The smaller side sets the size, so the tick fits a box that is not square.
            font.setPixelSize(std::max(1, std::min(w, h)));
            font.setBold(true);
            font.setStyleStrategy(QFont::NoAntialias);
            QPainter p(&scratch);
            p.setFont(font);
            p.setPen(fore);
            p.drawText(scratch.rect(), Qt::AlignCenter, wingdingsToUnicode(QString(QChar(0xFC))));
        }
        // A round box combines its square background with the page by AND, so that print under the
        // corners outside the circle is not wiped out.
        const bool circle = c.windowRow.roundCheckBoxes && o.Associate == 1;
        blitOnto(target, QPoint(o.Left, o.Top), scratch,
                 circle ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Source);
        TargetPainter onTarget(*this, target);
        QPainter& p = onTarget.painter();
        SurfaceState outline = state;
        outline.penColor = Qt::black;
        // A square box takes its frame width from the state, that is, from the objects drawn
        // before it.
        outline.penWidth = circle ? 1 : state.penWidth;
        applyState(p, outline);
        if (circle) {
            const int radius = std::abs(o.bottom - o.Top) / 2;
            if (onTarget.drawing())
                p.drawEllipse(QPoint((o.Left + o.Right) / 2, (o.Top + o.bottom) / 2), radius, radius);
        } else {
            if (onTarget.drawing()) drawFrame(p, objectRect(o));
        }
    }
    // The pen is left black for the following objects, or in the box's own colour when the
    // author's label has been drawn.
    state.penColor = Qt::black;
    if (c.designMode && c.showInfo && c.showAnswer) {
        printInfoLabel(target, fieldText(o.PicID), 10, o.Font.FontBold != 0, QPoint(o.Right, o.Top));
        state.penColor = fore;
    }
}

void ObjectPainter::printSelect(const PageObject& o, QImage& target, SurfaceState& state) {
    // The dots and the colour are set on a copy and end with this frame; only the width is passed
    // on to the state.
    SurfaceState dotted = state;
    dotted.penColor = windowsColor(o.Color);
    dotted.penWidth = GetLineDrawWidth(o.Font.FontSize);
    dotted.penStyle = Qt::DotLine;
    state.penWidth = dotted.penWidth;
    TargetPainter onTarget(*this, target);
    QPainter& p = onTarget.painter();
    applyState(p, dotted);
    if (onTarget.drawing()) drawFrame(p, objectRect(o));
}

}  // namespace tamsel
