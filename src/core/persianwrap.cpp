/*
 * Breaks source text into lines that fit a pixel width and stretches lines to fill it.
 * WrapPersianText gathers blank-separated units, measures each in its shaped form, and passes
 * every line it has to break to JustifyPersianLine, which inserts filler first and blanks second.
 * Both return unshaped text, so shaping is used here only for measuring.
 */
#include "core/persianwrap.h"

#include <QStringList>
#include <QWidget>

#include "core/globals.h"
#include "core/persiandraw.h"
#include "core/persianshaping.h"
#include "platform/codec1256.h"
#include "platform/recordio.h"

namespace tamsel {
namespace {

// Words of a line, each with the blank that follows it.
QStringList wordsOf(const QString& line) {
    // Consecutive blanks yield words of a single blank, so joining the list gives back the line
    // exactly.
    QStringList words;
    int start = 0;
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) == ' ') {
            words << line.mid(start, i - start + 1);
            start = i + 1;
        }
    }
    if (start < line.size()) words << line.mid(start);
    return words;
}

}  // namespace

QString WrapPersianText(const QFont& boxFont, const QString& text, int width, const QString& family,
                        bool mode, bool justify) {
    const PersianTextPainter measure(boxFont, family);
    const qreal blank = measure.width(" ");
    QString out;
    for (const QString& sourceLine : text.split("\r\n")) {
        // The added blank guarantees that each indexOf(' ') below finds an end, also for the last
        // word.
        const QString s = sourceLine + ' ';
        QString current;  // units, each with its following blank
        qreal running = 0;
        int pos = 0;
        while (pos < s.size()) {
            int end = s.indexOf(' ', pos);
            QString unit = s.mid(pos, end - pos);
            // Exactly one sign means the phrase continues past this blank: in "a $b c$ d" the unit
            // "$b" grows to "$b c$". Without a closing sign the unit stays as it is.
            if (unit.count('$') == 1) {
                // A "$...$" phrase is one unit up to the next blank after its closing sign.
                const int open = s.indexOf('$', pos);
                const int close = s.indexOf('$', open + 1);
                if (close >= 0) {
                    end = s.indexOf(' ', close + 1);
                    unit = s.mid(pos, end - pos);
                }
            }
            pos = end + 1;
            const qreal unitWidth = blank + measure.width(ShapePersianText(unit, family, mode));
            // The emitted line adds a blank at each end: count them, so the
            // line fits once drawn.
            if (current.isEmpty() || running + unitWidth + 2 * blank < width) {
                current += unit + ' ';
                running += unitWidth;
                continue;
            }
            out += ' ' + JustifyPersianLine(boxFont, current, width, family, justify) + ' ' + "\r\n";
            current = unit + ' ';
            running = unitWidth;
        }
        // The last line of each source line is neither justified nor given a leading blank, and
        // the result ends with CR LF.
        out += current + "\r\n";
    }
    return out;
}

QString WrapPersianText(const QWidget* box, const QString& text, int width, const QString& family, bool mode,
                        bool justify) {
    return WrapPersianText(box ? box->font() : QFont(), text, width, family, mode, justify);
}

QString JustifyPersianLine(const QFont& boxFont, const QString& line, int width, const QString& family,
                           bool justify) {
    if (!justify || trimBlanks(family).isEmpty()) return line;
    const PersianTextPainter measure(boxFont, family);
    auto shapedWidth = [&](const QString& s) { return measure.width(ShapePersianText(s, family, true)); };
    QStringList words = wordsOf(line);
    if (words.isEmpty()) return line;
    const ShapingTables& t = startup().gShapingTables;
    const QString filler = t.filler.isEmpty() ? QString() : QString(decode1256Byte(uchar(t.filler.at(0))));
    const qreal fillerWidth = filler.isEmpty() ? 0 : shapedWidth(filler);
    if (fillerWidth > 0) {
        // Rounds down: a gap of 50 with filler 8 asks for 6. A line already too wide gives no
        // positive count and skips the loop.
        const int wanted = int((width - shapedWidth(line)) / fillerWidth);
        int inserted = 0, refusals = 0, i = 0;
        // Fillers go round the words one at a time. The refusal limit ends the loop when no word
        // can take more.
        while (inserted < wanted && refusals <= 300) {
            bool took = false;
            ShapePersianWord(words[i], family, took);
            if (took)
                ++inserted;
            else
                ++refusals;
            if (++i == words.size()) {
                i = 0;
                ++refusals;
            }
        }
    }
    const qreal blank = measure.width(" ");
    if (blank > 0) {
        // Measured again after the fillers; the remaining gap is shared out in turn, so 5 blanks
        // over 3 words become 2, 2 and 1.
        const int extra = int((width - shapedWidth(words.join(QString()))) / blank);
        for (int n = 0; n < extra; ++n) words[n % words.size()] += ' ';
    }
    return words.join(QString());
}

}  // namespace tamsel
