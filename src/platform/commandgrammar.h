#pragma once
// The recognizer's command grammar: a list of phrases, each said as a whole.
// Phrases come as text or from a command grammar file in the XML layout the
// course program writes ("<GRAMMAR><RULE><P>+Good +morning</P></RULE>...",
// one RULE a phrase, "+" marking each word). The recognizer's own grammar is
// JSGF: one public rule whose alternatives are the phrases' dictionary words.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tamsel {

class CommandGrammar {
public:
    // The words of a phrase as the dictionary spells them: lower case, "&"
    // read as "and", digits spelled one by one, other signs dropped, inner
    // apostrophes kept ("don't").
    static QStringList wordsOf(const QString& phrase);
    // The one form in which a target sentence, a phrase and a hypothesis are
    // compared: the words as they are said (wordsOf), joined by single blanks.
    // Hypotheses are spelt without signs while sentences keep theirs
    // ("Good morning, Ben." and "Good morning Ben" give the same form).
    static QString spokenForm(const QString& text);

    // The phrases of a command grammar file, in rule order; the word markers
    // are removed and blanks simplified. An empty list and a reason when the
    // file is not well-formed XML.
    static QStringList phrasesFromXml(const QByteArray& xml, QString* error = nullptr);

    // A JSGF grammar with one public rule whose alternatives are the given
    // word lists (empty lists are left out); empty when none is left.
    static QByteArray jsgf(const QList<QStringList>& phraseWords);
};

}  // namespace tamsel
