#include "media/recognizerdecoders.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "platform/commandgrammar.h"
#include "media/commonwords.h"
#include "media/lettertosound.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// The US English model's phones; each becomes a one-phone word of the free
// phone loop that an utterance's words are measured against.
constexpr const char* kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                   "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                   "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                   "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

constexpr char kPhoneWordPrefix[] = "phoneloop_";
// The loop's decoder's beam for its paths and word ends (the engine's own: 1e-48 and 7e-29).
constexpr const char* kCheckBeam = "1e-80";
// The word check's chance of the model's noise filler ([NOISE]) between words,
// where the engine's own is 1e-8. In loud noise the steady noise before the
// voice passed for a rival's fricative ("great" heard as "f r ey t s",
// "don't" as "f ow n"), and right lines were refused by their first word;
// with the filler at hand those frames go to it, for the target's words as
// for their rivals. Clean speech keeps its verdicts; much more (0.2) and
// noise alone passes.
constexpr const char* kCheckFillerProb = "3e-2";
// The grammar's decoder has the filler at hand too, a little less often: a
// right line whose lead-in noise the grammar laid over its first word was
// heard as another phrase or none.
constexpr const char* kGrammarFillerProb = "1e-2";
// Joins a word and the number of its pronunciation in the loop's dictionary ("read__2").
constexpr char kVariantMark[] = "__";

// The word a name of the word check stands for.
QString checkedWord(const QString& name) {
    return name.section(QLatin1String(kVariantMark), 0, 0);
}

constexpr char kRivalPrefix[] = "rival_";
// Words of fewer phones have no rivals: "a", "the", "at" said a little
// unlike themselves must not refuse a right sentence.
constexpr int kMinRivalPhones = 3;
// The dictionary's words near a word of this many phones or more are its
// rivals (nearPronunciations): "core", two consonants from "warm", fits a
// person's "cold" better than "warm" does. Near words of shorter ones refused
// right sentences ("hath" for espeak's "has").
constexpr int kMinNearPhones = 4;
// What a near word two consonants away costs beyond any rival's (log
// probability; e^-14.5 with the rivals' e^-12): it takes a word's place only
// where it fits far better ("Leth" won espeak's "Let's" in noise at e^-13).
constexpr double kTwoEditLogProb = -2.5;

// The model's dictionary by pronunciation, read once per dictionary file:
// each pronunciation as written (phones joined by spaces) and as phone
// numbers (into kPhones), for measuring how near it is to a word's.
struct PhoneDictionary {
    struct Entry {
        std::basic_string<uint8_t> phones;
        QByteArray written;
    };
    QString file;
    std::vector<Entry> entries;
};

int phoneNumber(const QByteArray& phone) {
    for (size_t i = 0; i < std::size(kPhones); ++i)
        if (phone == kPhones[i]) return int(i);
    return -1;
}

// A pronunciation as phone numbers; false when it has a phone the model lacks.
bool phoneNumbers(const QList<QByteArray>& phones, std::basic_string<uint8_t>* out) {
    out->clear();
    for (const QByteArray& phone : phones) {
        const int n = phoneNumber(phone);
        if (n < 0) return false;
        out->push_back(uint8_t(n));
    }
    return true;
}

const PhoneDictionary& pronunciationsOf(const QString& dictionary) {
    static std::mutex lock;
    static std::map<QString, PhoneDictionary> read;  // its entries stay where they are as it grows
    std::lock_guard<std::mutex> guard(lock);
    auto it = read.find(dictionary);
    if (it != read.end()) return it->second;
    PhoneDictionary& out = read[dictionary];
    out.file = dictionary;
    QFile file(dictionary);
    if (!file.open(QIODevice::ReadOnly)) return out;
    QSet<QByteArray> seen;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().simplified();
        const qsizetype space = line.indexOf(' ');
        if (space <= 0) continue;
        const QByteArray written = line.mid(space + 1);
        PhoneDictionary::Entry entry{{}, written};
        if (seen.contains(written) || !phoneNumbers(written.split(' '), &entry.phones)) continue;
        seen.insert(written);
        out.entries.push_back(std::move(entry));
    }
    return out;
}

// Whether each of kPhones is a vowel, by its number.
bool isVowel(uint8_t phone) {
    static const auto vowels = [] {
        static const QSet<QByteArray> names{"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER",
                                            "EY", "IH", "IY", "OW", "OY", "UH", "UW"};
        std::array<bool, std::size(kPhones)> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = names.contains(kPhones[i]);
        return out;
    }();
    return phone < vowels.size() && vowels[phone];
}

// The least cost of the edits (a phone changed, left out or put in) that make
// `a` into `b`, each edit costing `cost` of the phone edited (a change the
// dearer of the two); more than `most` as soon as it must be more.
template <typename Phones, typename Cost>
int editDistance(const Phones& a, const Phones& b, Cost cost, int most) {
    const qsizetype m = qsizetype(a.size()), n = qsizetype(b.size());
    if (std::abs(m - n) > most) return most + 1;
    QVarLengthArray<int, 64> row(n + 1), next(n + 1);
    row[0] = 0;
    for (qsizetype j = 1; j <= n; ++j) row[j] = row[j - 1] + cost(b[j - 1]);
    for (qsizetype i = 1; i <= m; ++i) {
        next[0] = row[0] + cost(a[i - 1]);
        int least = next[0];
        for (qsizetype j = 1; j <= n; ++j) {
            const int changed = a[i - 1] == b[j - 1] ? 0 : std::max(cost(a[i - 1]), cost(b[j - 1]));
            next[j] = std::min({row[j] + cost(a[i - 1]), next[j - 1] + cost(b[j - 1]), row[j - 1] + changed});
            least = std::min(least, next[j]);
        }
        if (least > most) return most + 1;
        std::copy(next.cbegin(), next.cend(), row.begin());
    }
    return row[n];
}

// A near word of the dictionary: its pronunciation, and how many of the
// word's consonants were changed, left out or put in to make it.
struct NearPronunciation {
    QByteArray written;
    int edits = 1;
};

// The dictionary's pronunciations one phone longer or shorter than `phones`:
// a consonant left out or put in, and at most one more consonant changed.
// Vowels stay as they are: a vowel is where an accent, or a voice unlike the
// model, says a word unlike the dictionary ("steel" for espeak's "still"),
// and such rivals refused right sentences; so did consonants changed in
// place ("length" for "Let's", "leary" for espeak's "very").
QList<NearPronunciation> nearPronunciations(const QList<QByteArray>& phones,
                                            const PhoneDictionary& dictionary) {
    // A dialogue asks for the same words again and again: each word's are found once.
    static std::mutex lock;
    static QHash<QByteArray, QList<NearPronunciation>> found;
    const QByteArray key = phones.join(' ') + '/' + dictionary.file.toUtf8();
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = found.constFind(key);
        if (it != found.cend()) return *it;
    }
    QList<NearPronunciation> near;
    std::basic_string<uint8_t> mine;
    if (!phoneNumbers(phones, &mine)) return near;
    constexpr int kMostEdits = 2;
    constexpr int kVowelEdit = kMostEdits + 1;  // more than any near word may have
    for (const PhoneDictionary::Entry& entry : dictionary.entries) {
        const int edits = editDistance(
            mine, entry.phones, [](uint8_t phone) { return isVowel(phone) ? kVowelEdit : 1; }, kMostEdits);
        if (edits < 1 || edits > kMostEdits) continue;
        if (entry.phones.size() == mine.size()) continue;
        near.append({entry.written, edits});
    }
    std::lock_guard<std::mutex> guard(lock);
    found.insert(key, near);
    return near;
}

// The fewest phones that must be changed, left out or put in to make one
// pronunciation into the other.
int phoneDistance(const QList<QByteArray>& a, const QList<QByteArray>& b) {
    return editDistance(a, b, [](const QByteArray&) { return 1; }, std::numeric_limits<int>::max() - 1);
}

// A common word as near a word as this is how the word itself may sound
// ("his" for "has"), not another word said in its place.
constexpr int kMinCommonRivalDistance = 2;

// Whether `a` is `b` with one or more of its R's that follow a vowel and
// come before no vowel (the R of "starts", "more") left out: how a speaker
// who does not say such an R (most of England, the Caribbean) says the word.
bool withoutItsLooseRs(const QList<QByteArray>& a, const QList<QByteArray>& b) {
    if (a.size() >= b.size()) return false;
    qsizetype i = 0;
    for (qsizetype j = 0; j < b.size(); ++j) {
        if (i < a.size() && a[i] == b[j]) {
            ++i;
            continue;
        }
        const bool loose =
            b[j] == "R" && j > 0 && isVowelPhone(b[j - 1]) && (j + 1 == b.size() || !isVowelPhone(b[j + 1]));
        if (!loose) return false;
    }
    return i == a.size();
}

// Whether two pronunciations are one word said with and without its loose
// R's: "starts" said S T AA T S is "starts", not "stotts" said in its place.
bool sameButForLooseRs(const QByteArray& a, const QByteArray& b) {
    const QList<QByteArray> x = a.split(' '), y = b.split(' ');
    return withoutItsLooseRs(x, y) || withoutItsLooseRs(y, x);
}

// A rival's name in the loop's dictionary: its phones ("rival_b_ih_n").
QByteArray rivalName(const QByteArray& phones) {
    return kRivalPrefix + phones.toLower().replace(' ', '_');
}

// The loop's decoder knows no words of its own: the check brings each
// pronunciation the grammar's dictionary has for each word, and its rivals'.
// samePlace: for each word, the pronunciations of the words other lines say
// in its place (rivals as alike as can be, however they sound).
WordCheck wordCheckOf(SphinxDecoder& grammar, const QStringList& words, const QSet<QByteArray>& others,
                      const PhoneDictionary& dictionary, const QList<QByteArray>& common,
                      const QList<QByteArray>& numbers, const QList<QSet<QByteArray>>& samePlace) {
    WordCheck check;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString& word = words[w];
        const QByteArray key = word.toUtf8();
        QList<QByteArray> names{key};
        QSet<QByteArray> own{grammar.pronunciation(key)};
        check.pronunciations.append({key, grammar.pronunciation(key)});
        for (int alt = 2;; ++alt) {
            const QByteArray phones = grammar.pronunciation(key + '(' + QByteArray::number(alt) + ')');
            if (phones.isEmpty()) break;
            names << key + kVariantMark + QByteArray::number(alt);
            check.pronunciations.append({names.back(), phones});
            own.insert(phones);
        }
        check.words << names;
        int fewest = int(grammar.pronunciation(key).count(' ')) + 1;
        for (const QByteArray& variant : std::as_const(own))
            fewest = std::min(fewest, int(variant.count(' ')) + 1);
        check.phoneCounts << fewest;
        QList<QByteArray> rivals;
        QList<double> likeness;
        const QList<QByteArray> phones = grammar.pronunciation(key).split(' ');
        const bool isNumber = numbers.contains(grammar.pronunciation(key));
        QList<double> extra;
        // A word another line says in the word's place, or another number,
        // stays a rival however near it sounds; any other word that is the
        // word itself said with or without its loose R's is not one.
        const auto addRival = [&](const QByteArray& rival, double extraLogProb = 0.0,
                                  std::optional<double> asAlike = std::nullopt, bool byItsSound = true) {
            if (own.contains(rival)) return;
            if (byItsSound && std::any_of(own.cbegin(), own.cend(), [&](const QByteArray& mine) {
                    return sameButForLooseRs(mine, rival);
                }))
                return;
            if (rival.count(' ') + 1 < kMinRivalPhones && !(isNumber && numbers.contains(rival))) return;
            const QByteArray name = rivalName(rival);
            if (rivals.contains(name)) return;
            rivals << name;
            extra << extraLogProb;
            check.pronunciations.append({name, rival});
            const QList<QByteArray> theirs = rival.split(' ');
            double alike = 0;
            for (const QByteArray& mine : std::as_const(own)) {
                const QList<QByteArray> ours = mine.split(' ');
                const double longer = double(std::max(ours.size(), theirs.size()));
                alike = std::max(alike, 1.0 - phoneDistance(ours, theirs) / longer);
            }
            likeness << asAlike.value_or(alike);
        };
        // A number is told from the other numbers, however short.
        if (isNumber)
            for (const QByteArray& number : numbers) addRival(number, 0.0, std::nullopt, false);
        if (phones.size() >= kMinRivalPhones) {
            for (const QByteArray& other : samePlace.value(w)) addRival(other, 0.0, 1.0, false);
            for (const QByteArray& other : others) addRival(other);
            for (const QByteArray& word : common) {
                const bool near = std::any_of(own.cbegin(), own.cend(), [&](const QByteArray& mine) {
                    return phoneDistance(word.split(' '), mine.split(' ')) < kMinCommonRivalDistance;
                });
                if (!near) addRival(word);
            }
            if (phones.size() >= kMinNearPhones)
                for (const NearPronunciation& near : nearPronunciations(phones, dictionary))
                    addRival(near.written, near.edits > 1 ? kTwoEditLogProb : 0.0);
        }
        check.rivals << rivals;
        check.rivalLikeness << likeness;
        check.rivalExtraLogProb << extra;
    }
    return check;
}

// For each word of a line after its first, the pronunciations of the words
// that other lines say after the same word: "Anna" in "Good morning, Ben."
// where another line goes "Good morning, Anna.". A learner mixing up two lines
// says such a word in its place, whatever it sounds like.
QList<QSet<QByteArray>> samePlaceWords(SphinxDecoder& grammar, const QStringList& words,
                                       const QList<QStringList>& lines) {
    QList<QSet<QByteArray>> out(words.size());
    for (qsizetype i = 1; i < words.size(); ++i)
        for (const QStringList& line : lines)
            for (qsizetype j = 1; j < line.size(); ++j)
                if (line[j - 1] == words[i - 1] && line[j] != words[i]) {
                    const QByteArray phones = grammar.pronunciation(line[j].toUtf8());
                    if (!phones.isEmpty()) out[i].insert(phones);
                }
    return out;
}

// Every pronunciation the grammar's dictionary has for a word.
QList<QByteArray> pronunciationsOfWord(SphinxDecoder& grammar, const QByteArray& word) {
    QList<QByteArray> out;
    const QByteArray first = grammar.pronunciation(word);
    if (first.isEmpty()) return out;
    out << first;
    for (int alt = 2;; ++alt) {
        const QByteArray phones = grammar.pronunciation(word + '(' + QByteArray::number(alt) + ')');
        if (phones.isEmpty()) break;
        out << phones;
    }
    return out;
}

QString plainKey(const QString& word) {
    for (QChar c : word)
        if (!((c >= u'a' && c <= u'z') || c == u'\''))
            return QStringLiteral("x") + QString::fromLatin1(word.toUtf8().toHex());
    return word;
}

}  // namespace

QByteArray phoneLoopWord(const QByteArray& phone) {
    return QByteArray(kPhoneWordPrefix) + phone.toLower();
}

QList<QByteArray> phoneLoopWords() {
    QList<QByteArray> words;
    for (const char* phone : kPhones) words << phoneLoopWord(phone);
    return words;
}

bool isPhoneLoopWord(const QString& word) {
    return word.startsWith(QLatin1String(kPhoneWordPrefix));
}

bool isRivalWord(const QString& name) {
    return name.startsWith(QLatin1String(kRivalPrefix));
}

bool setWordCheck(SphinxDecoder& loop, const WordCheck& check, const WordCheckCosts& costs) {
    // A word already known keeps its phones.
    for (const auto& [name, phones] : check.pronunciations) loop.addWord(name, phones);
    QList<std::optional<SphinxDecoder::FillerRun>> runs;
    for (qsizetype i = 0; i < check.words.size(); ++i) {
        const int phones = check.phoneCounts.value(i);
        if (!costs.withPhones || phones < costs.minPhones)
            runs << std::nullopt;
        else if (costs.byWordLength)
            runs << SphinxDecoder::FillerRun{costs.runLogProb + phones * costs.phoneLogProb,
                                             costs.extraPhoneLogProb};
        else
            runs << SphinxDecoder::FillerRun{costs.runLogProb + costs.phoneLogProb, costs.phoneLogProb};
    }
    QList<QList<double>> rivalLogProbs;
    for (qsizetype i = 0; i < check.rivals.size(); ++i) {
        QList<double> logProbs;
        for (qsizetype r = 0; r < check.rivals[i].size(); ++r) {
            const double alike = check.rivalLikeness.value(i).value(r, 1.0);
            // Only the first word borders the lead-in quiet, where its start is least sure.
            const double cost =
                costs.byLikeness && (i == 0 || costs.everyWordByLikeness)
                    ? costs.farRivalLogProb + (costs.rivalLogProb - costs.farRivalLogProb) * alike
                    : costs.rivalLogProb;
            logProbs << cost + check.rivalExtraLogProb.value(i).value(r, 0.0);
        }
        rivalLogProbs << logProbs;
    }
    return loop.setWordsOrFillers(kWordCheckSearch, check.words,
                                  costs.withRivals ? check.rivals : QList<QList<QByteArray>>{}, rivalLogProbs,
                                  costs.withPhones ? phoneLoopWords() : QList<QByteArray>{}, runs);
}

QStringList heardInPlace(const QString& checkPath, const QStringList& words) {
    QStringList path = checkPath.split(u' ', Qt::SkipEmptyParts);
    for (QString& word : path) word = checkedWord(word);
    QStringList heard;
    qsizetype at = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (at < path.size() && path[at] == words[i]) {
            heard << path[at++];
            continue;
        }
        if (at < path.size() && path[at].startsWith(QLatin1String(kRivalPrefix))) {
            heard << path[at++];
            continue;
        }
        heard << QString();
        while (at < path.size() && isPhoneLoopWord(path[at])) ++at;
    }
    return heard;
}

QStringList unheardWords(const QString& checkPath, const QStringList& words, const QStringList& spelling) {
    const QStringList heard = heardInPlace(checkPath, words);
    QStringList unheard;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (heard[i] != words[i]) unheard << spelling.value(i, words[i]);
    return unheard;
}

namespace {

// The loop's decoder, or (wideBeams) the word check's, set up alike.
// removeNoise: the engine's own noise removal.
std::unique_ptr<SphinxDecoder> makeLoop(const AcousticModel& model, SenoneScoring scoring, bool wideBeams,
                                        QString* error, bool removeNoise = true) {
    // The loop's best path is read from its search directly: a lattice
    // search after it finds the same path for a phone loop, only later.
    // The word check's decoder is set up as the loop's, so that it decodes
    // beside it: a decode's scores do not depend on what its decoder
    // decoded before, once it has decoded once. Its beams are wider than the
    // engine's own: in the word check, rivals that fit the last frames (the
    // trailing quiet) well pushed every path into the final state out of the
    // default beams, and the check found no path at all for one utterance in
    // five, so that none of its words could be refused.
    QList<QByteArray> settings{"-bestpath", "no", "-remove_noise", removeNoise ? "yes" : "no"};
    if (wideBeams)
        settings << "-beam" << kCheckBeam << "-wbeam" << kCheckBeam << "-fillprob" << kCheckFillerProb;
    std::unique_ptr<SphinxDecoder> phones = SphinxDecoder::create(model, false, scoring, settings, error);
    if (!phones) return nullptr;
    QList<QByteArray> words;
    for (const QByteArray& word : phoneLoopWords()) {
        if (phones->addWord(word, word.mid(int(sizeof kPhoneWordPrefix) - 1).toUpper())) words << word;
    }
    if (words.isEmpty() || !phones->setWordLoop(kPhoneSearch, words)) {
        if (error) *error = QStringLiteral("The speech recognizer cannot build its phone loop.");
        return nullptr;
    }
    // The loop's decode always follows another: it scores as a warm decoder does.
    phones->warmUp(kPhoneSearch);
    return phones;
}

}  // namespace

std::unique_ptr<SphinxDecoder> createCheckDecoder(const AcousticModel& model, SenoneScoring scoring,
                                                  QString* error) {
    return makeLoop(model, scoring, true, error);
}

bool RecognizerDecoders::create(const AcousticModel& model, SenoneScoring scoring, QString* error,
                                bool removeNoise, bool wordCheck) {
    grammar.reset();
    loop.reset();
    check.reset();
    // The engine scores each frame against the best of the senones it
    // computed, and by default it computes only those its search has active:
    // a grammar of one phrase then flatters its words and one of many phrases
    // does not, so one utterance got other margins, and verdicts, by the
    // grammar it was judged with. The decoders' scores are measured from the
    // same reference in each frame, whatever the grammar: the best Gaussian
    // of every codebook (pocketsphinxscoring.h), or, where the engine's
    // scorer cannot be reached, the best of every senone.
    const QByteArray denoise = removeNoise ? "yes" : "no";
    std::unique_ptr<SphinxDecoder> command = SphinxDecoder::create(
        model, true, scoring, {"-fillprob", kGrammarFillerProb, "-remove_noise", denoise}, error);
    if (!command) return false;
    std::unique_ptr<SphinxDecoder> phones = makeLoop(model, scoring, false, error, removeNoise);
    if (!phones) return false;
    std::unique_ptr<SphinxDecoder> checker =
        wordCheck ? makeLoop(model, scoring, true, error, removeNoise) : nullptr;
    if (wordCheck && !checker) return false;
    // Scores measured two ways cannot be set against each other: where the
    // scorer reached one decoder's engine and not another's, all score every senone.
    const auto measuredAlike = [&](const std::unique_ptr<SphinxDecoder>& d) {
        return !d || d->scoring() == command->scoring();
    };
    if (scoring == SenoneScoring::FromCodebooks && !(measuredAlike(phones) && measuredAlike(checker)))
        return create(model, SenoneScoring::Every, error, removeNoise, wordCheck);
    grammar = std::move(command);
    loop = std::move(phones);
    check = std::move(checker);
    return true;
}

LoadedPhrases loadPhrases(SphinxDecoder& decoder, const QStringList& phrases, const RivalSources& sources) {
    LoadedPhrases out;
    GrammarReport& report = out.report;
    for (const QString& phrase : phrases) {
        QStringList usable, spelling;
        for (const QString& written : phrase.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList words = CommandGrammar::wordsOf(written);
            for (const QString& word : words) {
                // A word of its own keeps the phrase's spelling ("Zorbak," -> "Zorbak").
                const qsizetype at = written.indexOf(word, 0, Qt::CaseInsensitive);
                const QString spelt = words.size() > 1 ? word
                                      : at >= 0        ? written.mid(at, word.size())
                                                       : written;
                if (!decoder.pronunciation(word.toUtf8()).isEmpty()) {
                    usable << word;
                    spelling << (spelt.isEmpty() ? word : spelt);
                    continue;
                }
                const QString phones = guessPronunciation(word);
                // The grammar only ever shows its words through the phrase's
                // spelling, so a word with other letters than a-z gets a plain key.
                const QString key = plainKey(word);
                if (!phones.isEmpty() && decoder.addWord(key.toLatin1(), phones.toLatin1())) {
                    usable << key;
                    spelling << (spelt.isEmpty() ? word : spelt);
                    if (!report.guessedWords.contains(word)) report.guessedWords << word;
                }
                // A word without a pronunciation is left out; the rest of the phrase still counts.
            }
        }
        if (usable.isEmpty()) {
            report.droppedPhrases << phrase;
            continue;
        }
        report.phrases << phrase.simplified();
        out.words << usable;
        out.spelling << spelling;
    }
    // A word's rivals: the content words of the other phrases and of the
    // rival phrases, and the dictionary's words near it (nearPronunciations).
    static const PhoneDictionary kNoWords;
    const PhoneDictionary& near =
        sources.dictionary.isEmpty() ? kNoWords : pronunciationsOf(sources.dictionary);
    QSet<QByteArray> rivalWords;
    for (const QString& phrase : sources.phrases)
        for (const QString& word : CommandGrammar::wordsOf(phrase)) {
            const QByteArray phones = decoder.pronunciation(word.toUtf8());
            if (!phones.isEmpty()) rivalWords.insert(phones);
        }
    QList<QByteArray> common;
    for (const QByteArray& word : commonWords(sources.common)) {
        const QByteArray phones = decoder.pronunciation(word);
        if (!phones.isEmpty()) common << phones;
    }
    QList<QByteArray> numbers;
    if (sources.numbers)
        for (const QByteArray& word : numberWords())
            for (const QByteArray& variant : pronunciationsOfWord(decoder, word)) numbers << variant;
    QList<QStringList> lines;
    if (sources.samePlace) {
        lines = out.words;
        for (const QString& phrase : sources.phrases) lines << CommandGrammar::wordsOf(phrase);
    }
    for (qsizetype p = 0; p < out.words.size(); ++p) {
        QSet<QByteArray> others = rivalWords;
        for (qsizetype q = 0; q < out.words.size(); ++q)
            if (q != p)
                for (const QString& word : out.words[q]) others.insert(decoder.pronunciation(word.toUtf8()));
        if (!sources.own)
            for (const QString& word : out.words[p]) others.remove(decoder.pronunciation(word.toUtf8()));
        else
            for (const QString& word : out.words[p]) others.insert(decoder.pronunciation(word.toUtf8()));
        out.checks << wordCheckOf(decoder, out.words[p], others, near, common, numbers,
                                  samePlaceWords(decoder, out.words[p], lines));
    }
    out.jsgf = CommandGrammar::jsgf(out.words);
    out.loaded = !out.jsgf.isEmpty() && decoder.setGrammar(kCommandSearch, out.jsgf);
    if (!out.loaded) {
        if (!out.jsgf.isEmpty())
            logWarning(
                QStringLiteral("The recognizer refused the grammar: %1").arg(QString::fromUtf8(out.jsgf)));
        report.droppedPhrases << report.phrases;
        report.phrases.clear();
        out.words.clear();
        out.spelling.clear();
        out.checks.clear();
    }
    return out;
}

QList<QByteArray> checkPronunciation(const WordCheck& check, const QByteArray& name) {
    for (const auto& [known, phones] : check.pronunciations)
        if (known == name) {
            QList<QByteArray> split = phones.simplified().split(' ');
            if (split.front().isEmpty()) split.clear();
            return split;
        }
    return {};
}

QList<QList<QByteArray>> checkWordPronunciations(const WordCheck& check, qsizetype k) {
    QList<QList<QByteArray>> out;
    for (const QByteArray& name : check.words.value(k))
        if (QList<QByteArray> phones = checkPronunciation(check, name); !phones.isEmpty()) out << std::move(phones);
    return out;
}

bool isVowelPhone(const QByteArray& phone) {
    static const char* const kVowels[] = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER",
                                          "EY", "IH", "IY", "OW", "OY", "UH", "UW"};
    return std::any_of(std::begin(kVowels), std::end(kVowels), [&](const char* v) { return phone == v; });
}

}  // namespace tamsel
