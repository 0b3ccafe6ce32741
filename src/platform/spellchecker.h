#pragma once
// Our stand-in for the word processor's spell checker: one dictionary opened
// for as long as the object lives, asked for the suggestions of a word and
// whether a word is spelled right. The real one is Hunspell with the en_US
// dictionary of hunspell-en-us (/usr/share/hunspell); tests use a fake.
//
// A word is what the caller cut at blanks, so it may carry punctuation:
// leading and trailing characters that are neither letters nor digits are
// set aside before the dictionary is asked and put back around every
// suggestion, so "teh," suggests "the," and a change keeps the comma. A word
// without a letter ("12", "--") is always right. The alternatives of an
// answer key joined by "/" are words of their own.
#include <QString>
#include <QStringList>

#include <memory>

namespace tamsel {

class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    // False when no dictionary could be opened (every word then passes).
    virtual bool isOpen() const = 0;
    // The dictionary's suggestions, best first; empty for a right word too.
    virtual QStringList suggestions(const QString& word) = 0;
    virtual bool isCorrect(const QString& word) = 0;
};

// The punctuation around a word and its core, as both checkers split it.
struct WordCore {
    QString before, core, after;
    static WordCore split(const QString& word);
};

class HunspellSpellChecker : public SpellChecker {
public:
    // language "en_US": <folder>/en_US.aff and .dic; an empty folder searches
    // the system's dictionary folders.
    explicit HunspellSpellChecker(const QString& language = QStringLiteral("en_US"),
                                  const QString& folder = {});
    ~HunspellSpellChecker() override;

    bool isOpen() const override;
    QStringList suggestions(const QString& word) override;
    bool isCorrect(const QString& word) override;

    // The folder that holds <language>.aff and .dic, or empty.
    static QString findDictionary(const QString& language);

private:
    QStringList wrongParts(const QString& core) const;

    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace tamsel
