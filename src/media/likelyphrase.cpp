#include "media/likelyphrase.h"

#include <cmath>
#include <limits>

#include "media/speechendpointer.h"

namespace tamsel {

namespace {

// About how long a written letter takes to say (espeak at 150 words a
// minute, and people reading: "Ben" 0.25 s, "Anna. How are you?" 1 s).
constexpr double kSecondsPerLetter = 0.075;
// The quiet a pause holds at the end of the utterance so far (the short pause's 0.12 s to the pause's 0.2 s).
constexpr double kPauseSeconds = 0.15;

int letters(const QStringList& words) {
    int n = 0;
    for (const QString& w : words)
        for (const QChar c : w) n += c.isLetterOrNumber();
    return n;
}

}  // namespace

int likelyPhraseOf(const QList<QStringList>& spelling, const HypothesisAt& last, size_t heardSamples) {
    if (last.words.isEmpty()) return -1;
    const int said = int(last.words.split(u' ', Qt::SkipEmptyParts).size());
    const double after =
        std::max(0.0, double(heardSamples) - double(last.samples)) / SpeechEndpointer::kSampleRate - kPauseSeconds;
    int best = -1;
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < spelling.size(); ++i) {
        const QString written = spelling[i].join(u' ');
        if (written == last.words) return i;
        if (!written.startsWith(last.words + u' ')) continue;
        const double left = letters(spelling[i].mid(said)) * kSecondsPerLetter;
        const double off = std::abs(left - after);
        if (off < nearest) {
            nearest = off;
            best = i;
        }
    }
    return best;
}

}  // namespace tamsel
