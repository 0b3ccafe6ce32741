#pragma once
// A spell checker answering from a table: each misspelt word with its
// suggestions (none: a wrong word the checker cannot mend); every other word
// is right. Punctuation around a word is set aside as the real one does.
#include <QMap>

#include "platform/spellchecker.h"

namespace tamsel::test {

class FakeSpellChecker : public SpellChecker {
public:
    explicit FakeSpellChecker(QMap<QString, QStringList> wrong = {}) : m_wrong(std::move(wrong)) {}

    bool isOpen() const override { return open; }
    QStringList suggestions(const QString& word) override {
        asked << word;
        const WordCore w = WordCore::split(word);
        QStringList out;
        for (const QString& s : m_wrong.value(w.core)) out << w.before + s + w.after;
        return out;
    }
    bool isCorrect(const QString& word) override { return !m_wrong.contains(WordCore::split(word).core); }

    bool open = true;
    QStringList asked;

private:
    QMap<QString, QStringList> m_wrong;
};

}  // namespace tamsel::test
