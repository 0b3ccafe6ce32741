/*
 * Turns phrases, given as text or as XML rules, into plain words and builds a recognizer grammar
 * from word lists. Text is lowered, cut at signs and blanks, and each piece is then split again
 * where digits meet letters. The XML path only extracts phrases; it neither lowers them nor spells
 * their digits, so they still need wordsOf before they can be compared or put into a grammar.
 */
#include "platform/commandgrammar.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace tamsel {

namespace {

constexpr const char* kDigitNames[] = {"zero", "one", "two",   "three", "four",
                                       "five", "six", "seven", "eight", "nine"};

bool isWordChar(QChar c) {
    return c.isLetter() || c.isDigit() || c == u'\'';
}

// Spells digit runs and splits letters from digits ("b2b" -> b two b).
void appendToken(QStringList& words, const QString& token) {
    QString letters;
    auto flush = [&] {
        // Apostrophes only inside a word: quotes around a word are not part of it.
        while (letters.startsWith(u'\'')) letters.remove(0, 1);
        while (letters.endsWith(u'\'')) letters.chop(1);
        if (!letters.isEmpty()) words << letters;
        letters.clear();
    };
    for (QChar c : token) {
        if (c.isDigit() && c.digitValue() >= 0 && c.digitValue() <= 9) {
            // The letters gathered so far go out before the digit's name, which keeps the spoken
            // order.
            flush();
            words << QString::fromLatin1(kDigitNames[c.digitValue()]);
        } else {
            letters += c;
        }
    }
    flush();
}

QString decodeXmlText(const QByteArray& xml) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // hasError is meaningful only after the whole input is decoded. The Latin-1 fallback cannot
    // fail, since each byte maps to one character.
    QString text = utf8(xml);
    // The course program writes the file in the system's ANSI code page.
    if (utf8.hasError()) text = QString::fromLatin1(xml);
    return text;
}

}  // namespace

QStringList CommandGrammar::wordsOf(const QString& phrase) {
    QString text = phrase.toLower();
    // This must run before the split, which would drop the sign. The added blanks part its
    // neighbours: "R&B" gives r, and, b.
    text.replace(u'&', QStringLiteral(" and "));
    QStringList words;
    QString token;
    for (QChar c : text) {
        if (isWordChar(c)) {
            token += c;
        } else if (!token.isEmpty()) {
            appendToken(words, token);
            token.clear();
        }
    }
    if (!token.isEmpty()) appendToken(words, token);
    return words;
}

QString CommandGrammar::spokenForm(const QString& text) {
    return wordsOf(text).join(u' ');
}

QStringList CommandGrammar::phrasesFromXml(const QByteArray& xml, QString* error) {
    QXmlStreamReader reader(decodeXmlText(xml));
    QStringList phrases;
    QString phrase;
    bool inRule = false;
    bool inPhrase = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString().toUpper();
            if (name == u"RULE") {
                inRule = true;
                phrase.clear();
            } else if (name == u"P" && inRule) {
                inPhrase = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QString name = reader.name().toString().toUpper();
            if (name == u"P") {
                inPhrase = false;
                // The blank keeps the words of neighbouring P elements apart; surplus blanks go
                // when the rule ends.
                phrase += u' ';
            } else if (name == u"RULE" && inRule) {
                inRule = false;
                QStringList words;
                for (QString w : phrase.split(u' ', Qt::SkipEmptyParts)) {
                    while (w.startsWith(u'+') || w.startsWith(u'-')) w.remove(0, 1);
                    if (!w.isEmpty()) words << w;
                }
                // A rule without words still adds an empty phrase, so positions in the list match
                // the rules.
                phrases << words.join(u' ');
            }
        } else if (token == QXmlStreamReader::Characters && inPhrase) {
            // The reader may deliver one text in several pieces, so they are appended.
            phrase += reader.text();
        }
    }
    // Phrases gathered before the error are discarded too, so a caller never works with part of a
    // file.
    if (reader.hasError()) {
        if (error) *error = reader.errorString();
        return {};
    }
    return phrases;
}

// The words {good, morning} and {hello} give "good morning | hello" as the rule's body. Words are
// inserted as they stand, so they must hold no JSGF signs.
QByteArray CommandGrammar::jsgf(const QList<QStringList>& phraseWords) {
    QStringList alternatives;
    for (const QStringList& words : phraseWords)
        if (!words.isEmpty()) alternatives << words.join(u' ');
    if (alternatives.isEmpty()) return {};
    QString text = QStringLiteral("#JSGF V1.0;\ngrammar commands;\npublic <command> = ");
    text += alternatives.join(QStringLiteral(" | "));
    text += QStringLiteral(";\n");
    return text.toUtf8();
}

}  // namespace tamsel
