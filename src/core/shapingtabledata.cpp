#include "core/shapingtabledata.h"

#include <QSet>

namespace tamsel {
namespace {

QByteArray bytesOf(std::initializer_list<int> codes) {
    QByteArray b;
    for (int c : codes) b.append(char(c));
    return b;
}

// Windows-1256 codes.
const QByteArray kLetters =
    bytesOf({199, 194, 200, 129, 202, 203, 204, 141, 205, 206, 207, 208, 209, 210, 142, 211, 212, 213,
             214, 216, 217, 218, 219, 221, 222, 223, 144, 225, 227, 228, 230, 229, 237, 198, 196, 236});
const QByteArray kNonLeftJoining = bytesOf({199, 194, 207, 208, 209, 210, 142, 230, 196, 195, 197});
const QByteArray kDualJoining = bytesOf({200, 129, 202, 203, 204, 141, 205, 206, 211, 212, 213, 214, 216, 217,
                                         218, 219, 221, 222, 223, 144, 225, 227, 228, 229, 237, 198, 236});
const QByteArray kSeparators =
    bytesOf({' ',  '.',  ',',  ';',  ':', '!', '?', '(', ')', '[', ']', 171, 187, '-', '_', '/', '\\', '"',
             '\'', '\t', '\r', '\n', '$', '+', '*', '=', 157, 161, 186, 191, 193, 133, 150, 215, '&'});

constexpr int kFamilyGlyphsFromPool[] = {1, 2, 3, 4, 5, 7, 12, 13, 14, 15};
// 27 letters with four forms, 9 with two, and the family glyphs above.
constexpr int kCodesNeeded = 27 * 4 + 9 * 2 + 10;

}  // namespace

QByteArray defaultShapingCodePool() {
    // Bytes that must keep their own meaning in a shaped text (harakat, the
    // family tatweel codes, fatha and fathatan glyphs, spaces, marks, letters
    // the tables leave unshaped).
    const QSet<int> keep = {127, 131, 149, 180, 200, 160, 158, 253, 254,
                            241, 242, 245, 246, 248, 250, 192, 201, 197};
    // Characters likely in real texts: taken last, so they keep their meaning.
    const QByteArray likely = bytesOf({145, 146, 147, 148, 151, 233, 176});
    QByteArray pool;
    auto add = [&](int c) {
        if (c && !keep.contains(c) && !pool.contains(char(c))) pool.append(char(c));
    };
    // First the codes a shaped text never holds as themselves: the shaped
    // letters and the characters the rules replace.
    for (char c :
         kLetters + bytesOf({195, 193, 152, 220, 150, 171, 187, 186, 191, 161, 215, 243, 240, '?', 133}))
        add(uchar(c));
    for (int c = 1; c < 32; ++c)
        if (c != '\t' && c != '\n' && c != '\r') add(c);
    for (int c = 0x80; c <= 0xFF; ++c)
        if (!likely.contains(char(c))) add(c);
    // Rare in Persian texts, and needed to make up the count.
    for (char c : QByteArray("`~|^{}\\")) add(uchar(c));
    for (char c : likely) add(uchar(c));
    return pool;
}

ShapingTables buildShapingTables(const QByteArray& pool) {
    ShapingTables t;
    t.letters = kLetters;
    t.separators = kSeparators;
    t.rightJoining = kLetters + bytesOf({195});
    t.nonLeftJoining = kNonLeftJoining;
    t.dualJoining = kDualJoining;
    t.alef = bytesOf({199});
    t.spare7 = bytesOf({0});
    t.lam = bytesOf({225});
    t.special1 = bytesOf({191});  // ARABIC QUESTION MARK
    t.special2 = bytesOf({161});  // ARABIC COMMA
    t.special3 = bytesOf({'?'});
    t.mirrorA = "(";
    t.mirrorB = ")";
    t.filler = bytesOf({220});  // TATWEEL
    for (int f = 0; f < kShapingFamilyCount; ++f) {
        // Every family uses the same codes, each in its own order.
        const QByteArray codes = pool.left(kCodesNeeded);
        int next = f == int(ShapingFamily::Second) ? 0 : f * 7;
        auto take = [&]() { return codes.isEmpty() ? '\0' : codes.at(next++ % codes.size()); };
        ShapingFamilyForms& forms = t.families[f];
        forms.isolated = forms.final = QByteArray(37, '\0');
        forms.initial = forms.medial = QByteArray(36, '\0');
        for (int p = 1; p <= kLetters.size(); ++p) {
            const int at = 37 - p - 1;  // 0-based list position of letter p
            const bool dual = kDualJoining.contains(kLetters.at(p - 1));
            forms.isolated[at] = take();
            forms.final[at] = take();
            // A letter that never joins forward shows its isolated and final
            // shapes where an initial or medial one is asked for.
            forms.initial[at] = dual ? take() : forms.isolated.at(at);
            forms.medial[at] = dual ? take() : forms.final.at(at);
        }
        forms.glyphs = QByteArray(17, '\0');
        for (int g : kFamilyGlyphsFromPool) forms.glyphs[g - 1] = take();
        forms.glyphs[8 - 1] = '.';
        forms.glyphs[9 - 1] = '-';
        forms.glyphs[10 - 1] = '/';
        forms.glyphs[11 - 1] = '!';
        // The two brackets are drawn mirrored, as right-to-left text shows them.
        forms.glyphs[16 - 1] = ']';
        forms.glyphs[17 - 1] = '[';
    }
    return t;
}

ShapingTables defaultShapingTables() {
    return buildShapingTables(defaultShapingCodePool());
}

}  // namespace tamsel
