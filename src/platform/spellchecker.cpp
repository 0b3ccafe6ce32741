/*
 * Checks words against a Hunspell dictionary and builds replacements that keep the surrounding
 * punctuation. A word is first split into its core and the characters around it, then the core is
 * cut at "/" and the parts are looked up one by one. Text crosses to the C library in the
 * dictionary's own encoding and comes back through the same one. The library handle is set in the
 * constructor or stays null, and the public checks test it before the lookup, which relies on it.
 */
#include "platform/spellchecker.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.h>

#include "platform/logger.h"

namespace tamsel {

namespace {

// Searched in this order; the first folder with both files wins.
constexpr const char* kDictionaryFolders[] = {"/usr/share/hunspell", "/usr/share/myspell/dicts",
                                              "/usr/share/myspell"};

bool isWordChar(QChar c) {
    return c.isLetterOrNumber();
}

}  // namespace

// "(e.g.)" splits into "(", "e.g" and ".)". For "--" the first loop takes everything, so before
// holds it all and core and after are empty. Joining the three parts gives the word back.
WordCore WordCore::split(const QString& word) {
    int start = 0, end = int(word.size());
    while (start < end && !isWordChar(word[start])) ++start;
    while (end > start && !isWordChar(word[end - 1])) --end;
    // An apostrophe or full stop that belongs to the word ("don't", "e.g.")
    // stays inside: only the outer characters are set aside.
    return {word.left(start), word.mid(start, end - start), word.mid(end)};
}

// Holds the Hunspell types out of the header. The handle is owned by the checker, whose destructor
// releases it.
struct HunspellSpellChecker::Engine {
    Hunhandle* handle = nullptr;
    QByteArray encoding;  // the dictionary's own, "UTF-8" for en_US

    QByteArray encode(const QString& text) const {
        if (encoding == "UTF-8") return text.toUtf8();
        QStringEncoder e(encoding.constData());
        // An encoding name Qt has no converter for falls back to Latin-1, here and in decode()
        // alike.
        return e.isValid() ? QByteArray(e(text)) : text.toLatin1();
    }
    QString decode(const char* text) const {
        if (encoding == "UTF-8") return QString::fromUtf8(text);
        QStringDecoder d(encoding.constData());
        return d.isValid() ? QString(d(QByteArray(text))) : QString::fromLatin1(text);
    }
};

QString HunspellSpellChecker::findDictionary(const QString& language) {
    for (const char* folder : kDictionaryFolders) {
        const QString base = QString::fromLatin1(folder) + QLatin1Char('/') + language;
        if (QFileInfo::exists(base + QStringLiteral(".aff")) &&
            QFileInfo::exists(base + QStringLiteral(".dic")))
            return QString::fromLatin1(folder);
    }
    return {};
}

// Either failure below returns with a null handle, which is what isOpen() reports; m_engine itself
// exists in both cases.
HunspellSpellChecker::HunspellSpellChecker(const QString& language, const QString& folder)
    : m_engine(std::make_unique<Engine>()) {
    const QString where = folder.isEmpty() ? findDictionary(language) : folder;
    const QString base = where + QLatin1Char('/') + language;
    if (where.isEmpty() || !QFileInfo::exists(base + QStringLiteral(".aff")) ||
        !QFileInfo::exists(base + QStringLiteral(".dic"))) {
        logWarning(QStringLiteral("no spelling dictionary %1 (package hunspell-en-us)").arg(language));
        return;
    }
    m_engine->handle = Hunspell_create(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                       QFile::encodeName(base + QStringLiteral(".dic")).constData());
    if (!m_engine->handle) {
        logWarning(QStringLiteral("the spelling dictionary %1 could not be opened").arg(base));
        return;
    }
    const char* encoding = Hunspell_get_dic_encoding(m_engine->handle);
    // Upper case and one spelling of UTF-8, because encode() and decode() compare the name
    // exactly.
    m_engine->encoding = QByteArray(encoding ? encoding : "UTF-8").toUpper();
    if (m_engine->encoding == "UTF8") m_engine->encoding = "UTF-8";
}

HunspellSpellChecker::~HunspellSpellChecker() {
    if (m_engine->handle) Hunspell_destroy(m_engine->handle);
}

bool HunspellSpellChecker::isOpen() const {
    return m_engine->handle != nullptr;
}

// An answer key joins its alternatives with "/" ("goes/went//gone"): each
// part is a word of its own.
QStringList HunspellSpellChecker::wrongParts(const QString& core) const {
    // Needs an open handle, which both callers check first.
    QStringList wrong;
    for (const QString& part : core.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Split again, since a part can have punctuation of its own: "goes/(went)" looks up "goes"
        // and "went".
        const WordCore w = WordCore::split(part);
        bool letter = false;
        for (QChar c : w.core) letter |= c.isLetter();
        // Parts made of digits alone are not looked up, so "12/cat" depends on "cat" only.
        if (!letter) continue;
        if (Hunspell_spell(m_engine->handle, m_engine->encode(w.core).constData()) == 0) wrong << w.core;
    }
    return wrong;
}

bool HunspellSpellChecker::isCorrect(const QString& word) {
    const WordCore w = WordCore::split(word);
    // Must come before wrongParts(), which passes the handle on unchecked.
    if (!m_engine->handle || w.core.isEmpty()) return true;
    return wrongParts(w.core).isEmpty();
}

QStringList HunspellSpellChecker::suggestions(const QString& word) {
    QStringList out;
    const WordCore w = WordCore::split(word);
    if (!m_engine->handle || w.core.isEmpty()) return out;
    const QStringList wrong = wrongParts(w.core);
    if (wrong.isEmpty()) return out;
    // The suggestions of the first wrong part, in the whole word.
    const QString part = wrong.first();
    // For "(cat/teh)," the core is "cat/teh" and the wrong part "teh" is at 4, so the suggestion
    // "the" yields "(cat/the),".
    const int at = int(w.core.indexOf(part));
    char** list = nullptr;
    const int n = Hunspell_suggest(m_engine->handle, &list, m_engine->encode(part).constData());
    for (int i = 0; i < n; ++i) {
        // Starts from the untouched core each time, because a suggestion may differ in length from
        // the part it replaces.
        QString whole = w.core;
        whole.replace(at, part.size(), m_engine->decode(list[i]));
        out << w.before + whole + w.after;
    }
    // Hunspell allocated the list and has to free it; the texts in out are decoded copies and
    // outlive it.
    if (list) Hunspell_free_list(m_engine->handle, &list, n);
    return out;
}

}  // namespace tamsel
