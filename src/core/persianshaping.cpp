/*
 * Turns Windows-1256 Persian lines into glyph bytes in visual order and looks after the shared
 * tables this needs. ShapePersianText settles mode, blank lines and family, then passes the
 * encoded bytes to shapeBytes, which slides a window over the line and builds the output from its
 * right end by prepending. ShapePersianWord works earlier, on source text that is still to be
 * shaped. The tables live in startup(); LoadShapingTablesFrom stores them only after a successful
 * parse and reshapes an existing not-found message, so BuildMeaningNotFoundTexts may run before or
 * after loading.
 */
#include "core/persianshaping.h"

#include <QFile>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "core/shapingtabledata.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/recordio.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

// Windows-1256 codes the rules name.
constexpr uchar kKeheh = 152, kKaf = 223, kZwnj = 157, kEnDash = 150, kRightGuillemet = 187,
                kLeftGuillemet = 171, kArabicSemicolon = 186, kFatha = 243, kMultiply = 215, kEllipsis = 133,
                kTatweel = 220, kAlefHamza = 195, kHamza = 193, kFathatan = 240;

// Joining class of one character. Flags may overlap: a letter can be both right and nonLeft, and
// latin is set only together with sep, so a Latin character ends a joined group as a separator
// does. A character with no flag set is not a separator, so its neighbours choose their forms as
// if a letter stood there.
struct CharClass {
    bool nonLeft = false;
    bool right = false;
    bool dual = false;
    bool sep = false;
    bool latin = false;
};

bool isLatin(uchar c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool holds(const QByteArray& field, uchar c) {
    return field.contains(char(c));
}

bool classifyLetters(const ShapingTables& t, uchar c, CharClass& k) {
    k.nonLeft = holds(t.nonLeftJoining, c);
    k.right = holds(t.rightJoining, c);
    k.dual = holds(t.dualJoining, c);
    return k.nonLeft || k.right || k.dual;
}

// The first two characters of a padded line: separator, then Latin, then letters.
CharClass classifySeparatorFirst(const ShapingTables& t, uchar c) {
    CharClass k;
    if (holds(t.separators, c)) {
        k.sep = true;
    } else if (isLatin(c)) {
        k.latin = k.sep = true;
    } else {
        classifyLetters(t, c, k);
    }
    return k;
}

// Every later character: letters first, then separator, then Latin.
CharClass classifyLettersFirst(const ShapingTables& t, uchar c) {
    // A byte listed both as a separator and in a joining field is a letter here, but a separator
    // in classifySeparatorFirst. Merging the two functions would change how such a byte shapes at
    // the start of a line.
    CharClass k;
    if (classifyLetters(t, c, k)) return k;
    if (holds(t.separators, c)) {
        k.sep = true;
    } else if (isLatin(c)) {
        k.latin = k.sep = true;
    }
    return k;
}

// Compares only the first byte of the field. An empty field matches nothing, so without tables the
// lam-alef, mirror and special rules simply do not apply.
bool isSingle(const QByteArray& field, uchar c) {
    return field.size() >= 1 && uchar(field.at(0)) == c;
}

// The window is p, q, n (previous, current, next in reading order); each pass emits q, and n only
// helps to choose its form. kpp is the class of the character before p, needed for lam-alef alone.
QByteArray shapeBytes(const ShapingTables& t, const QByteArray& line, ShapingFamily family) {
    const ShapingFamilyForms& forms = t.families[int(family)];
    // A family glyph the tables leave empty (tables not loaded) keeps the
    // character as it is rather than turning it into a NUL.
    auto familyGlyph = [&](int n, uchar q) -> QByteArray {
        // n counts from 1, so glyph 1 is byte 0 of the field. A missing or zero entry falls back
        // to q.
        const uchar g = n - 1 < forms.glyphs.size() ? uchar(forms.glyphs.at(n - 1)) : 0;
        return QByteArray(1, char(g ? g : q));
    };
    // The blanks give the first and last characters a neighbour, and keep T.at(1) valid for an
    // empty line, for which the loop does not run.
    const QByteArray T = ' ' + line + ' ';
    QByteArray O;
    QByteArray R;  // pending Latin run, in its own order
    uchar p = uchar(T.at(0)), q = uchar(T.at(1));
    CharClass kpp, kp = classifySeparatorFirst(t, p), kq = classifySeparatorFirst(t, q);
    bool placeholder = false;
    for (int i = 2; i < T.size(); ++i) {
        const uchar n = uchar(T.at(i));
        const CharClass kn = classifyLettersFirst(t, n);
        const int p1 = t.letters.indexOf(char(q));
        if (p1 >= 0) {
            const QByteArray* list;
            // The form follows from both neighbours. For a line of two joining letters X and Y,
            // with blank as a separator, X has a separator only before it and takes the initial
            // form; Y has one only after it and takes the final form, or the isolated one if X is
            // nonLeft.
            if (kp.sep && !kn.sep) {
                list = &forms.initial;
            } else if (!kp.sep && kn.sep) {
                list = (kq.right && !kp.nonLeft) ? &forms.final : &forms.isolated;
            } else if (!kp.sep && !kn.sep) {
                // Between two non-separators, a nonLeft predecessor breaks the join, so q begins a
                // new group and falls through to the initial list.
                if (kq.dual && !kp.nonLeft)
                    list = &forms.medial;
                else if (kq.right && kq.nonLeft && !kq.dual && !kp.nonLeft)
                    list = &forms.final;
                else
                    list = &forms.initial;
            } else {
                list = &forms.isolated;
            }
            // The form lists run opposite to t.letters: letter 0 is at index 35 and letter 35 at
            // index 0. An index outside the list leaves the character unshaped.
            const int at = 35 - p1;  // position 37 - p, counted from 0
            QByteArray glyph(1, at >= 0 && at < list->size() ? list->at(at) : char(q));
            bool nowPlaceholder = false;
            // Lam before alef emits a blank that only holds the place; the next pass replaces it
            // with the combined glyph.
            if (isSingle(t.lam, q) && isSingle(t.alef, n)) {
                glyph = " ";
                nowPlaceholder = true;
            } else if (isSingle(t.alef, q) && isSingle(t.lam, p) && placeholder) {
                // Output grows at the front, so the placeholder is byte 0. Glyph 1 is the unjoined
                // lam-alef, used when a separator or a nonLeft letter precedes the lam; glyph 2
                // joins to the letter before. At the start of a line " LA " the padding blank, as
                // a separator, gives glyph 1.
                O.remove(0, 1);
                glyph = familyGlyph(kpp.nonLeft || kpp.sep ? 1 : 2, q);
            }
            // R was read before q, so it must stand to the right of the new glyph: "ab" followed
            // by "." gives "." and then "ab".
            O.prepend(glyph + R);
            R.clear();
            placeholder = nowPlaceholder;
        } else if (kq.latin) {
            R.append(char(q));
        } else {
            // Table-defined characters are tested before the fixed codes, so a byte the tables
            // name never reaches the fixed rules below. Reordering the chain could change its
            // glyph.
            QByteArray g;
            if (isSingle(t.special1, q))
                g = familyGlyph(3, q);
            else if (isSingle(t.mirrorB, q))
                g = t.mirrorA.left(1);
            else if (isSingle(t.mirrorA, q))
                g = t.mirrorB.left(1);
            else if (isSingle(t.special2, q))
                g = familyGlyph(4, q);
            else if (t.special3.size() == 1 && uchar(t.special3.at(0)) == q)
                g = familyGlyph(5, q);
            else if (q == kZwnj)
                g = familyGlyph(7, q);
            else if (q == '.')
                g = familyGlyph(8, q);
            else if (q == '-' || q == kEnDash)
                g = familyGlyph(9, q);
            else if (q == '/')
                g = familyGlyph(10, q);
            else if (q == '!')
                g = familyGlyph(11, q);
            else if (q == '_')
                g = familyGlyph(12, q);
            else if (q == kRightGuillemet)
                g = familyGlyph(13, q);
            else if (q == kLeftGuillemet)
                g = familyGlyph(14, q);
            else if (q == '[')
                g = familyGlyph(16, q);
            else if (q == ']')
                g = familyGlyph(17, q);
            else if (q == kArabicSemicolon)
                g = ";";
            else if (q == kFatha)
                g = QByteArray(1, char(180));
            else if (q == kMultiply)
                g = "*";
            else if (q == kEllipsis)
                g = ".";
            else if (q == kTatweel)
                g = QByteArray(1, char(familyTatweelCode(family) ? familyTatweelCode(family) : kTatweel));
            else if (q == kAlefHamza || q == kHamza)
                g = familyGlyph(15, q);
            else if (q == ':')
                g = family == ShapingFamily::Parwin ? "&" : ":";
            else if (q == '\t')
                g = " ";
            else if (q == kFathatan)
                g = QByteArray(1, char(200));
            else
                g = QByteArray(1, char(q));
            if (g.isEmpty()) g = QByteArray(1, char(q));  // an empty mirror field
            O.prepend(g + R);
            R.clear();
            placeholder = false;
        }
        kpp = kp;
        p = q;
        kp = kq;
        q = n;
        kq = kn;
    }
    // A Latin run still pending at the end belongs at the far left. If everything else was blank,
    // only the run is returned and those blanks are dropped.
    if (trimBlanks(QString::fromLatin1(O)).isEmpty()) return R;
    return R + O;
}

// Shaping goes on without tables; the learner hears of it once per run.
void reportMissingTables(const QString& detail) {
    // The flag is set before reporting, so later failures in the same run are neither logged nor
    // shown. Design mode logs without a message.
    if (startup().gShapingTablesReported) return;
    startup().gShapingTablesReported = true;
    logError(QString("%1 (%2)").arg(kShapingTablesMissing, detail));
    if (!edition().gDesignMode) ShowPlainMessage(kShapingTablesMissing);
}

const QByteArray kNotFoundMessage = [] {
    // Held as int because codes above 127 in a braced char list would be a narrowing conversion
    // where char is signed.
    const int codes[] = {227, 202, 199, 211, 221, 199, 228, 229, 161, 32, 227, 218, 228, 237,
                         32,  199, 237, 228, 32,  230, 199, 142, 229, 32, 207, 209, 32,  221,
                         209, 229, 228, 144, 32,  129, 237, 207, 199, 32, 228, 212, 207, 46};
    QByteArray b;
    for (int c : codes) b.append(char(c));
    return b;
}();

}  // namespace

bool LoadShapingTablesFrom(const QString& nativePath) {
    StartupState& s = startup();
    if (s.gShapingTables.isLoaded()) return true;
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly)) {
        reportMissingTables(nativePath.isEmpty() ? QString("no content folder") : nativePath);
        return false;
    }
    // One record is all the file should hold; reading a little more lets a
    // longer file through while never trusting its size.
    const QByteArray data = f.read(kShapingRecordSize);
    QString why;
    ShapingTables t;
    // Parsing goes into a local copy, so a failed load leaves the shared tables as they were.
    if (!parseShapingTables(data, &t, &why) || !t.isLoaded()) {
        reportMissingTables(why.isEmpty() ? QString("no letters in %1").arg(nativePath) : why);
        return false;
    }
    s.gShapingTables = t;
    // The not-found glyphs must match what these tables make of the text.
    if (!s.gMeaningNotFoundText.isEmpty())
        s.gMeaningNotFoundGlyphs = ShapePersianText(t, s.gMeaningNotFoundText, "Tarkib", true);
    return true;
}

void LoadShapingTables() {
    if (startup().gShapingTables.isLoaded()) return;
    // An unresolved path is passed on as an empty one; opening it fails and the report then says
    // there is no content folder.
    const QString path = ResolveFilePath(kShapingTablesFile, true, 0);
    LoadShapingTablesFrom(path.isEmpty() ? QString() : winpath::toNative(path));
}

QString ShapePersianText(const ShapingTables& tables, const QString& line, const QString& family, bool mode) {
    if (!mode) return line;
    if (trimBlanks(line).isEmpty()) return QString();
    if (trimBlanks(family).isEmpty()) return line;
    QByteArray bytes = encode1256(line);
    // Both kaf codes are reduced to one before shaping, so the tables are looked up with kKaf
    // only.
    bytes.replace(char(kKeheh), char(kKaf));
    const ShapingFamily f = shapingFamilyFromName(family);
    if (f == ShapingFamily::None) return QString();
    return QString::fromLatin1(shapeBytes(tables, bytes, f));
}

QString ShapePersianText(const QString& line, const QString& family, bool mode) {
    return ShapePersianText(startup().gShapingTables, line, family, mode);
}

QString ShapePersianLines(const QString& text, const QString& family, bool mode) {
    const QStringList pieces = (text + "\r\n").split("\r\n");
    QString out;
    // split() leaves one empty piece after the appended CR LF; it is not a line.
    for (int i = 0; i + 1 < pieces.size(); ++i) out += ShapePersianText(pieces[i], family, mode) + "\r\n";
    out.chop(2);
    return out;
}

// Inserts at most one filler per call; JustifyPersianLine calls it repeatedly to widen a line.
// Position i is found in the encoded bytes but used on the QString, so the two must match
// character for byte.
void ShapePersianWord(QString& word, const QString& family, bool& inserted) {
    inserted = false;
    const ShapingTables& t = startup().gShapingTables;
    if (shapingFamilyFromName(family, true) == ShapingFamily::None || word.size() < 3 || t.filler.isEmpty())
        return;
    const QByteArray w = encode1256(word);
    const bool tatweelDual = holds(t.dualJoining, kTatweel);
    // Pairs (w[i-1], w[i]) with i running as the middle of the three-character
    // window, so the last character never starts or ends a pair.
    for (int i = 1; i + 1 < w.size(); ++i) {
        const uchar a = uchar(w.at(i - 1)), b = uchar(w.at(i));
        // The first letter must join onwards, while the second may be of either kind that accepts
        // a join from it. If the tables class tatweel as dual, a pair containing one qualifies
        // too.
        const bool joined =
            holds(t.dualJoining, a) && (holds(t.dualJoining, b) || holds(t.nonLeftJoining, b));
        const bool viaTatweel = tatweelDual && (a == kTatweel || b == kTatweel);
        if (!(joined || viaTatweel)) continue;
        if (isSingle(t.lam, a) && isSingle(t.alef, b)) continue;
        word.insert(i, decode1256Byte(uchar(t.filler.at(0))));
        inserted = true;
        return;
    }
}

void BuildMeaningNotFoundTexts() {
    StartupState& s = startup();
    s.gMeaningNotFoundText = decode1256(kNotFoundMessage);
    const ShapingTables tables = s.gShapingTables.isLoaded() ? s.gShapingTables : defaultShapingTables();
    s.gMeaningNotFoundGlyphs = ShapePersianText(tables, s.gMeaningNotFoundText, "Tarkib", true);
}

}  // namespace tamsel
