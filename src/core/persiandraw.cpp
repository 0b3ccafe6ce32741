/*
 * Draws and measures Persian text stored as font glyph codes in visual order, leftmost first, by
 * turning each code into a Unicode presentation form. The constructor picks the fonts and fills
 * m_map, which gives the meaning of codes below 256 for one font family. pieces() then cuts a line
 * into runs with a font and a width each, and measuring, drawing and visualUnicode() all go
 * through it, so their results agree. The draw and width functions at the end build a painter for
 * a single call.
 */
#include "core/persiandraw.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include "core/globals.h"
#include "platform/codec1256.h"

namespace tamsel {
namespace {

// Unicode presentation forms by base letter: isolated, final, initial, medial
// (0: the letter has no such form). Kaf and yeh take their Persian shapes.
struct LetterForms {
    char16_t base, isolated, final, initial, medial;
};
constexpr LetterForms kForms[] = {
    {0x0621, 0xFE80, 0, 0, 0},
    {0x0622, 0xFE81, 0xFE82, 0, 0},
    {0x0623, 0xFE83, 0xFE84, 0, 0},
    {0x0624, 0xFE85, 0xFE86, 0, 0},
    {0x0625, 0xFE87, 0xFE88, 0, 0},
    {0x0626, 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},
    {0x0627, 0xFE8D, 0xFE8E, 0, 0},
    {0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92},
    {0x0629, 0xFE93, 0xFE94, 0, 0},
    {0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98},
    {0x062B, 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},
    {0x062C, 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},
    {0x062D, 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},
    {0x062E, 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},
    {0x062F, 0xFEA9, 0xFEAA, 0, 0},
    {0x0630, 0xFEAB, 0xFEAC, 0, 0},
    {0x0631, 0xFEAD, 0xFEAE, 0, 0},
    {0x0632, 0xFEAF, 0xFEB0, 0, 0},
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},
    {0x0634, 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},
    {0x0635, 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},
    {0x0636, 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},
    {0x0637, 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},
    {0x0638, 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},
    {0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC},
    {0x063A, 0xFECD, 0xFECE, 0xFECF, 0xFED0},
    {0x0641, 0xFED1, 0xFED2, 0xFED3, 0xFED4},
    {0x0642, 0xFED5, 0xFED6, 0xFED7, 0xFED8},
    {0x0643, 0xFB8E, 0xFB8F, 0xFB90, 0xFB91},
    {0x06A9, 0xFB8E, 0xFB8F, 0xFB90, 0xFB91},
    {0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},
    {0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},
    {0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},
    {0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},
    {0x0648, 0xFEED, 0xFEEE, 0, 0},
    {0x0649, 0xFEEF, 0xFEF0, 0xFBE8, 0xFBE9},
    {0x064A, 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF},
    {0x06CC, 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF},
    {0x067E, 0xFB56, 0xFB57, 0xFB58, 0xFB59},
    {0x0686, 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D},
    {0x0698, 0xFB8A, 0xFB8B, 0, 0},
    {0x06AF, 0xFB92, 0xFB93, 0xFB94, 0xFB95},
    {0x06C1, 0xFBA6, 0xFBA7, 0xFBA8, 0xFBA9},
};

// The order must match lists[] in buildMap(), which is indexed by these values and walked from
// Isolated to Medial.
enum Form { Isolated, Final, Initial, Medial };

// The presentation form of a letter; a letter without initial or medial
// shapes shows its isolated or final one; an unknown letter stays itself.
QChar presentationForm(QChar letter, Form form) {
    for (const LetterForms& f : kForms) {
        if (f.base != letter.unicode()) continue;
        char16_t c = form == Isolated  ? f.isolated
                     : form == Final   ? f.final
                     : form == Initial ? f.initial
                                       : f.medial;
        // A zero entry falls back to the nearest shape: medial alef (0x0627) becomes its final
        // form 0xFE8E, while medial hamza (0x0621), which has no final form either, becomes
        // 0xFE80.
        if (!c)
            c = (form == Initial) ? f.isolated
                                  : (form == Medial ? (f.final ? f.final : f.isolated) : f.isolated);
        return QChar(c);
    }
    return letter;
}

// Goes by bidi class, so Arabic-Indic digits (class AN) and combining marks (class NSM) do not
// count as letters here.
bool isArabicLetterish(QChar c) {
    const auto d = c.direction();
    return d == QChar::DirAL || d == QChar::DirR;
}

constexpr uchar kFathaGlyph = 180, kFathatanGlyph = 200;

// A QFont holds either a pixel or a point size and reports the other as -1. A 9 point font gives 9
// * 96 / 72 = 12 pixels; with neither size set, 10 points give 13.
int pixelSizeOf(const QFont& f) {
    if (f.pixelSize() > 0) return f.pixelSize();
    // Sizes are meant at 96 DPI, whatever the screen reports.
    const qreal pt = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
    return qMax(1, qRound(pt * 96.0 / 72.0));
}

// Keeps the wanted families that are installed, in order of preference. The last one is added
// without a check, so the list is never empty.
QStringList availableFamilies(const QStringList& wanted, const QString& last) {
    QStringList out;
    const QStringList installed = QFontDatabase::families();
    for (const QString& w : wanted)
        if (installed.contains(w, Qt::CaseInsensitive)) out << w;
    out << last;
    return out;
}

}  // namespace

PersianTextPainter::PersianTextPainter(const QFont& boxFont, const QString& family,
                                       const ShapingTables* tables) {
    m_persianFont = boxFont;
    m_persianFont.setFamilies(availableFamilies({"Nazli", "DejaVu Sans"}, "DejaVu Sans"));
    m_persianFont.setPixelSize(pixelSizeOf(boxFont));
    // Copied after the pixel size is set, so both fonts share size, weight and style and differ
    // only in family.
    m_latinFont = m_persianFont;
    m_latinFont.setFamilies({"DejaVu Sans"});
    const QFontMetricsF pm(m_persianFont), lm(m_latinFont);
    // The larger of the two values is kept, so Persian and Latin runs can share one baseline and
    // line height.
    m_ascent = qMax(pm.ascent(), lm.ascent());
    m_descent = qMax(pm.descent(), lm.descent());
    m_blank = pm.horizontalAdvance(QChar(' '));
    buildMap(tables ? *tables : startup().gShapingTables, family.isEmpty() ? boxFont.family() : family);
}

void PersianTextPainter::buildMap(const ShapingTables& t, const QString& familyName) {
    const ShapingFamily family = shapingFamilyFromName(familyName, true);
    // The first claim on a code wins and code 0 is never claimed, so the order of the claims below
    // matters: a code listed as both the isolated and the initial shape of a letter stays
    // isolated, with joinsLeft false.
    auto claim = [this](uchar g, Glyph glyph) {
        if (g && m_map[g].kind == Glyph::Pass) m_map[g] = std::move(glyph);
    };
    // Without loaded tables or a known family the letter codes stay Pass, and pieces() reads them
    // as Windows-1256 bytes instead.
    if (t.isLoaded() && family != ShapingFamily::None) {
        const ShapingFamilyForms& forms = t.families[int(family)];
        const QByteArray* lists[] = {&forms.isolated, &forms.final, &forms.initial, &forms.medial};
        for (int form = Isolated; form <= Medial; ++form) {
            for (int i = 0; i < t.letters.size() && i < 36; ++i) {
                const uchar letter = uchar(t.letters.at(i));
                // The form lists run opposite to the letter list: letter 0 has its code at index
                // 35, letter 35 at index 0. A list too short for an index simply gives that letter
                // no code.
                const int at = 35 - i;
                if (!letter || at >= lists[form]->size()) continue;
                Glyph g;
                g.kind = Glyph::Letter;
                g.text = presentationForm(decode1256Byte(letter), Form(form));
                g.joinsLeft = form == Initial || form == Medial;
                claim(uchar(lists[form]->at(at)), g);
            }
        }
        auto text = [](const QString& s) { return Glyph{Glyph::Text, s, false}; };
        auto letterText = [](const QString& s) { return Glyph{Glyph::Letter, s, false}; };
        auto firstOf = [](const QByteArray& b) {
            return b.isEmpty() ? QString() : QString(decode1256Byte(uchar(b[0])));
        };
        // Slot n - 1 belongs to the family's glyph number n. The first two are the isolated and
        // final lam-alef ligatures; an empty slot makes its code draw nothing, except number 15.
        const QString drawn[17] = {QString(QChar(0xFEFB)), QString(QChar(0xFEFC)), firstOf(t.special1),
                                   firstOf(t.special2),
                                   t.special3.size() == 1 ? firstOf(t.special3) : QString(), QString(),
                                   QString(), ".", "-", "/", "!", "_",
                                   // the closing guillemet sits at the left of right-to-left text
                                   QString(QChar(0x00AB)), QString(QChar(0x00BB)), QString(), "]", "["};
        for (int n = 1; n <= 17 && n <= forms.glyphs.size(); ++n) {
            const uchar g = uchar(forms.glyphs.at(n - 1));
            // Tested before the empty-slot case, because number 15 has an empty slot too and would
            // otherwise vanish. Its shape depends on the neighbour, so pieces() chooses it.
            if (n == 15)
                claim(g, Glyph{Glyph::Hamza, QString(), false});
            else if (n == 6 || n == 7 || drawn[n - 1].isEmpty())
                claim(g, Glyph{Glyph::Nothing, QString(), false});
            else if (n <= 2 || isArabicLetterish(drawn[n - 1].at(0)))
                claim(g, letterText(drawn[n - 1]));
            else
                claim(g, text(drawn[n - 1]));
        }
        // Claimed after the family's own glyphs, so a family that uses this code for something
        // else keeps its meaning. Without tables the code is left alone and decodes as an ordinary
        // Windows-1256 letter.
        claim(kFathatanGlyph, Glyph{Glyph::Letter, QString(QChar(0x064B)), false});
    }
    claim(kFathaGlyph, Glyph{Glyph::Letter, QString(QChar(0x064E)), false});
    // The tatweel counts as joining to the left, so a hamza glyph just left of it takes the joined
    // shape.
    claim(familyTatweelCode(family), Glyph{Glyph::Letter, QString(QChar(0x0640)), true});
    if (family == ShapingFamily::Parwin) claim('&', Glyph{Glyph::Text, ":", false});
}

// Letters become pieces of their own, so text layout can neither reorder them nor join them again.
// A mark code stands left of its letter in the line but must follow it in Unicode, hence the
// waiting marks; those that meet a blank or the end of the line become a piece by themselves.
QVector<PersianTextPainter::Piece> PersianTextPainter::pieces(const QString& line) const {
    QVector<Piece> out;
    QString marks;  // combining marks waiting for the letter to their right
    QString latin;
    auto flushLatin = [&]() {
        if (latin.isEmpty()) return;
        out.push_back({latin, false, 0});
        latin.clear();
    };
    auto flushMarks = [&]() {
        if (marks.isEmpty()) return;
        out.push_back({marks, true, 0});
        marks.clear();
    };
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        QString persian;
        bool blank = false;
        const uint code = c.unicode();
        if (code < 256 && m_map[code].kind != Glyph::Pass) {
            const Glyph& g = m_map[code];
            if (g.kind == Glyph::Nothing) continue;
            if (g.kind == Glyph::Text) {
                flushMarks();
                latin += g.text;
                continue;
            }
            if (g.kind == Glyph::Hamza) {
                // Joined to the letter on its right it can only be alef with hamza.
                const QChar right = i + 1 < line.size() ? line.at(i + 1) : QChar();
                // At the end of the line right is code 0, which is never claimed in m_map, so the
                // hamza there takes the isolated shape 0xFE80.
                const bool joined = right.unicode() < 256 && m_map[right.unicode()].kind == Glyph::Letter &&
                                    m_map[right.unicode()].joinsLeft;
                persian = QString(QChar(joined ? 0xFE84 : 0xFE80));
            } else {
                persian = g.text;
            }
        } else {
            // Codes from 256 up are taken as Unicode already; lower ones that m_map leaves open
            // are Windows-1256 bytes.
            const QChar u = code < 256 ? decode1256Byte(uchar(code)) : c;
            if (u == QChar(' ') || u == QChar(0x00A0)) {
                blank = true;
            } else if (u.isMark()) {
                marks += u;
                continue;
            } else if (isArabicLetterish(u)) {
                persian = u;
            } else if (u.category() == QChar::Other_Control || u.category() == QChar::Other_Format) {
                // Skipped before any flush, so a control or format character such as U+200C does
                // not split a Latin run.
                continue;
            } else {
                flushMarks();
                latin += u;
                continue;
            }
        }
        // The collected Latin run lies to the left of this blank, mark or letter and has to go out
        // first, or the two would change places.
        flushLatin();
        if (blank) {
            flushMarks();
            out.push_back({" ", false, m_blank});
            continue;
        }
        if (persian.size() == 1 && persian.at(0).isMark()) {
            marks += persian;
            continue;
        }
        out.push_back({persian + marks, true, 0});
        marks.clear();
    }
    flushLatin();
    flushMarks();
    // Width 0 means not measured yet; blanks already carry m_blank, the Persian font's blank,
    // whatever stands beside them.
    const QFontMetricsF pm(m_persianFont), lm(m_latinFont);
    for (Piece& p : out)
        if (p.width == 0) p.width = p.persian ? pm.horizontalAdvance(p.text) : lm.horizontalAdvance(p.text);
    return out;
}

qreal PersianTextPainter::width(const QString& glyphLine) const {
    qreal w = 0;
    for (const Piece& p : pieces(glyphLine)) w += p.width;
    return w;
}

// Empty text still splits into one empty line, so its size is zero wide and one lineHeight() high.
QSizeF PersianTextPainter::size(const QString& glyphLines) const {
    const QStringList lines = QString(glyphLines).replace("\r\n", "\n").split('\n');
    qreal w = 0;
    for (const QString& l : lines) w = qMax(w, width(l));
    return {w, lines.size() * lineHeight()};
}

void PersianTextPainter::drawLine(QPainter& painter, qreal x, qreal baselineY,
                                  const QString& glyphLine) const {
    painter.save();
    // The pieces are already in visual order; under a right-to-left painter, a run such as "1."
    // would be laid out with the dot first. The save and restore around it also bring back the
    // caller's font.
    painter.setLayoutDirection(Qt::LeftToRight);
    for (const Piece& p : pieces(glyphLine)) {
        if (p.text != " ") {
            painter.setFont(p.persian ? m_persianFont : m_latinFont);
            painter.drawText(QPointF(x, baselineY), p.text);
        }
        x += p.width;
    }
    painter.restore();
}

void PersianTextPainter::draw(QPainter& painter, const QRectF& rect, const QString& glyphLines,
                              Qt::Alignment alignment) const {
    const QStringList lines = QString(glyphLines).replace("\r\n", "\n").split('\n');
    const qreal total = lines.size() * lineHeight();
    // Top and right are the defaults, and each later test overrides the earlier ones. Centring two
    // lines of height 20 in a rectangle with top 10 and height 100 starts at 10 + (100 - 40) / 2 =
    // 40. Nothing is clipped or wrapped: a right-aligned line that is too wide runs out past the
    // left edge.
    qreal y = rect.top();
    if (alignment & Qt::AlignBottom) y = rect.bottom() - total;
    if (alignment & Qt::AlignVCenter) y = rect.top() + (rect.height() - total) / 2;
    for (const QString& line : lines) {
        const qreal w = width(line);
        qreal x = rect.right() - w;
        if (alignment & Qt::AlignLeft) x = rect.left();
        if (alignment & Qt::AlignHCenter) x = rect.left() + (rect.width() - w) / 2;
        drawLine(painter, x, y + m_ascent, line);
        y += lineHeight();
    }
}

// The result keeps the left-to-right screen order, so Persian words read backwards in it; marks
// follow their letter.
QString PersianTextPainter::visualUnicode(const QString& glyphLine) const {
    QString s;
    for (const Piece& p : pieces(glyphLine)) s += p.text;
    return s;
}

// Fonts and code map are built anew on each call; for many strings in one font, a kept
// PersianTextPainter saves that work.
void drawPersianGlyphText(QPainter& painter, const QRectF& rect, const QString& glyphLines,
                          const QFont& boxFont, const QString& family, Qt::Alignment alignment) {
    PersianTextPainter(boxFont, family).draw(painter, rect, glyphLines, alignment);
}

// Matches what drawPersianGlyphText() draws only when given the same font and family. It takes a
// single line: a line break is dropped as a control character and does not start a new one.
qreal persianGlyphTextWidth(const QString& glyphLine, const QFont& boxFont, const QString& family) {
    return PersianTextPainter(boxFont, family).width(glyphLine);
}

}  // namespace tamsel
