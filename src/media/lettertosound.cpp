/*
 * Turns a word's spelling into phones by walking it from left to right. At each position the first
 * rule in the table that fits gives its phones and the walk moves on past its letters, so the
 * table's order decides between rules that share letters. "knight" becomes N AY T by way of kn,
 * igh and t.
 */
#include "media/lettertosound.h"

#include <QStringList>

namespace tamsel {

namespace {

// Where in the word a letter group has to stand for its rule to hold; BeforeFrontVowel means that
// e, i or y follows it.
enum class Where { Anywhere, Initial, Final, BeforeFrontVowel };

struct SoundRule {
    const char* letters;
    Where where;
    const char* phones;  // empty: silent
};

// Tried in order at each position: longer groups and context rules first.
constexpr SoundRule kRules[] = {
    {"tch", Where::Anywhere, "CH"},       {"sch", Where::Anywhere, "S K"},
    {"igh", Where::Anywhere, "AY"},       {"ough", Where::Anywhere, "AO"},
    {"augh", Where::Anywhere, "AO"},      {"eigh", Where::Anywhere, "EY"},
    {"kn", Where::Initial, "N"},          {"wr", Where::Initial, "R"},
    {"gh", Where::Initial, "G"},          {"gh", Where::Anywhere, ""},
    {"th", Where::Anywhere, "TH"},        {"sh", Where::Anywhere, "SH"},
    {"ch", Where::Anywhere, "CH"},        {"ph", Where::Anywhere, "F"},
    {"wh", Where::Anywhere, "W"},         {"ck", Where::Anywhere, "K"},
    {"ng", Where::Anywhere, "NG"},        {"qu", Where::Anywhere, "K W"},
    {"ee", Where::Anywhere, "IY"},        {"ea", Where::Anywhere, "IY"},
    {"oo", Where::Anywhere, "UW"},        {"ou", Where::Anywhere, "AW"},
    {"ow", Where::Anywhere, "OW"},        {"oi", Where::Anywhere, "OY"},
    {"oy", Where::Anywhere, "OY"},        {"ai", Where::Anywhere, "EY"},
    {"ay", Where::Anywhere, "EY"},        {"au", Where::Anywhere, "AO"},
    {"aw", Where::Anywhere, "AO"},        {"ie", Where::Anywhere, "IY"},
    {"ei", Where::Anywhere, "EY"},        {"ey", Where::Anywhere, "EY"},
    {"ue", Where::Anywhere, "UW"},        {"ew", Where::Anywhere, "UW"},
    {"ar", Where::Anywhere, "AA R"},      {"er", Where::Anywhere, "ER"},
    {"ir", Where::Anywhere, "ER"},        {"ur", Where::Anywhere, "ER"},
    {"or", Where::Anywhere, "AO R"},      {"c", Where::BeforeFrontVowel, "S"},
    {"g", Where::BeforeFrontVowel, "JH"}, {"e", Where::Final, ""},
    {"y", Where::Initial, "Y"},           {"y", Where::Anywhere, "IY"},
    {"a", Where::Anywhere, "AE"},         {"b", Where::Anywhere, "B"},
    {"c", Where::Anywhere, "K"},          {"d", Where::Anywhere, "D"},
    {"e", Where::Anywhere, "EH"},         {"f", Where::Anywhere, "F"},
    {"g", Where::Anywhere, "G"},          {"h", Where::Anywhere, "HH"},
    {"i", Where::Anywhere, "IH"},         {"j", Where::Anywhere, "JH"},
    {"k", Where::Anywhere, "K"},          {"l", Where::Anywhere, "L"},
    {"m", Where::Anywhere, "M"},          {"n", Where::Anywhere, "N"},
    {"o", Where::Anywhere, "AA"},         {"p", Where::Anywhere, "P"},
    {"q", Where::Anywhere, "K"},          {"r", Where::Anywhere, "R"},
    {"s", Where::Anywhere, "S"},          {"t", Where::Anywhere, "T"},
    {"u", Where::Anywhere, "AH"},         {"v", Where::Anywhere, "V"},
    {"w", Where::Anywhere, "W"},          {"x", Where::Anywhere, "K S"},
    {"z", Where::Anywhere, "Z"},
};

// Tells whether the rule's letters stand at this position and its place condition holds. The
// comparison minds case, which is why the word has to come in lower case.
bool applies(const SoundRule& rule, const QString& word, int at) {
    const QLatin1String letters(rule.letters);
    if (!QStringView(word).mid(at).startsWith(letters)) return false;
    const int after = at + int(letters.size());
    switch (rule.where) {
        case Where::Anywhere:
            return true;
        case Where::Initial:
            return at == 0;
        // A final silent "e" only after at least two other letters ("be" keeps it).
        case Where::Final:
            // In "cake" the e stands at 3 and is silent, giving K AE K; in "be" it stands at 1, so
            // the later plain rule gives EH.
            return after == word.size() && at >= 2;
        case Where::BeforeFrontVowel:
            // The letter after the group is looked at but not consumed: in "ice" the c gives S
            // because of the e, which is then matched by itself. A group that ends the word has no
            // such letter and fails.
            return after < word.size() && QStringLiteral("eiy").contains(word.at(after));
    }
    return false;
}

}  // namespace

QString guessPronunciation(const QString& word) {
    QStringList phones;
    int at = 0;
    while (at < word.size()) {
        const SoundRule* match = nullptr;
        for (const SoundRule& rule : kRules) {
            if (applies(rule, word, at)) {
                match = &rule;
                break;
            }
        }
        if (!match) {  // a letter or sign the rules do not know: skip it
            ++at;
            continue;
        }
        for (const QString& p : QString::fromLatin1(match->phones).split(' ', Qt::SkipEmptyParts)) {
            // Phones are compared, not letters: "bell" gives B EH L, while "accent" keeps both
            // sounds of its cc, K and S.
            if (phones.isEmpty() || phones.last() != p) phones << p;  // doubled letters sound once
        }
        // Silent groups are stepped over too; every rule has at least one letter, so the walk
        // ends.
        at += int(qstrlen(match->letters));
    }
    return phones.join(' ');
}

}  // namespace tamsel
