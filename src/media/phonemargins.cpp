/*
 * Spells a phrase as a grammar of one-phone words, decodes it, and sets each phone's acoustic
 * score against the phone loop's over the same frames. The path from alignPhrase() goes to
 * phoneMargins(), which has alignedPhones() assign its segments to words, and
 * worstPhoneMarginAboveOthers() reduces the margins to one number. Grammar and assignment both
 * spell the words through spelledWords(), so both steps need the same WordCheck.
 */
#include "media/phonemargins.h"

#include <algorithm>
#include <functional>

#include "media/recognizerdecoders.h"
#include "media/wordmargins.h"

namespace tamsel {

namespace {

// Each word's pronunciations, as phones.
QList<QList<QList<QByteArray>>> spelledWords(const WordCheck& words) {
    QList<QList<QList<QByteArray>>> spelled;
    for (qsizetype k = 0; k < words.words.size(); ++k) {
        QList<QList<QByteArray>> variants;
        for (QList<QByteArray>& phones : checkWordPronunciations(words, k))
            if (!variants.contains(phones)) variants << std::move(phones);
        // A word without pronunciations still gets an entry, so positions here match the word
        // numbers.
        spelled << variants;
    }
    return spelled;
}

}  // namespace

QByteArray phoneAlignmentGrammar(const WordCheck& words) {
    QByteArray rule;
    for (const QList<QList<QByteArray>>& variants : spelledWords(words)) {
        // One word that cannot be spelled leaves no grammar for the whole phrase, and
        // alignPhrase() then returns an empty path.
        if (variants.isEmpty()) return {};
        QList<QByteArray> spelt;
        for (const QList<QByteArray>& phones : variants) {
            QList<QByteArray> loopWords;
            for (const QByteArray& phone : phones) loopWords << phoneLoopWord(phone);
            spelt << loopWords.join(' ');
        }
        rule += " ( " + spelt.join(" | ") + " )";
    }
    if (rule.isEmpty()) return {};
    return "#JSGF V1.0;\ngrammar phones;\npublic <phrase> =" + rule + ";\n";
}

std::vector<AlignedPhone> alignedPhones(const std::vector<DecodedSegment>& path, const WordCheck& words) {
    std::vector<DecodedSegment> phones;
    for (const DecodedSegment& s : path)
        if (!s.filler()) phones.push_back(s);
    const QList<QList<QList<QByteArray>>> spelled = spelledWords(words);
    std::vector<AlignedPhone> out;
    // The path is one pronunciation of each word in turn; where one is the
    // start of another, the rest of the path decides.
    std::function<bool(qsizetype, size_t)> match = [&](qsizetype word, size_t at) {
        // Success needs the words and the phones to run out together.
        if (word == spelled.size()) return at == phones.size();
        for (const QList<QByteArray>& variant : spelled[word]) {
            if (at + size_t(variant.size()) > phones.size()) continue;
            bool same = true;
            for (qsizetype p = 0; p < variant.size() && same; ++p)
                same = phones[at + size_t(p)].word == QString::fromLatin1(phoneLoopWord(variant[p]));
            if (!same) continue;
            // With A and A B as one word's variants, C as the next word and the path A B C, A is
            // taken first, C fails against B, and out is cut back to this size before A B is
            // tried.
            const size_t before = out.size();
            for (qsizetype p = 0; p < variant.size(); ++p)
                out.push_back({int(word), variant[p], phones[at + size_t(p)]});
            if (match(word + 1, at + size_t(variant.size()))) return true;
            out.resize(before);
        }
        return false;
    };
    if (!match(0, 0)) out.clear();
    return out;
}

std::vector<DecodedSegment> alignPhrase(SphinxDecoder& decoder, const char* search, const WordCheck& words,
                                        const std::vector<int16_t>& input) {
    std::vector<DecodedSegment> path;
    const QByteArray grammar = phoneAlignmentGrammar(words);
    // decode() can fill the path and still return false when the hypothesis is empty text, so a
    // failure clears it.
    if (grammar.isEmpty() || !decoder.setGrammar(search, grammar) ||
        !decoder.decode(search, input, nullptr, &path))
        path.clear();
    return path;
}

QList<PhoneMargin> phoneMargins(const std::vector<DecodedSegment>& alignedPath, const WordCheck& words,
                                const QStringList& spelling, const std::vector<DecodedSegment>& loopPath) {
    QList<PhoneMargin> margins;
    for (const AlignedPhone& p : alignedPhones(alignedPath, words)) {
        const DecodedSegment& s = p.segment;
        QString heard;
        int most = 0;
        for (const DecodedSegment& l : loopPath) {
            // Both ends are inclusive: 10..14 and 12..20 share 14 - 12 + 1 = 3 frames, and
            // segments that lie apart give zero or less.
            const int overlap = std::min(s.lastFrame, l.lastFrame) - std::max(s.firstFrame, l.firstFrame) + 1;
            if (overlap <= most) continue;
            most = overlap;
            heard = isPhoneLoopWord(l.word) ? l.word.section(u'_', 1).toUpper() : l.word;
        }
        // The margin is positive where the loop explains the frames better: a loop score of -500
        // against the phone's -800 gives 300.
        margins.append({spelling.value(p.word), QString::fromLatin1(p.phone), heard,
                        s.lastFrame - s.firstFrame + 1,
                        scoreOver(loopPath, s.firstFrame, s.lastFrame) - s.acoustic});
    }
    return margins;
}

double worstPhoneMarginAboveOthers(const QList<PhoneMargin>& phones) {
    QList<QPair<QString, double>> margins;
    for (const PhoneMargin& p : phones) margins.append({p.phone, p.margin});
    return worstMarginAboveOthers(margins, false);
}

}  // namespace tamsel
