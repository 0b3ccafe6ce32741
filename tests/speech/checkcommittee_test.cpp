// The word check's committee in loud noise (checkcommittee.h): its members'
// decoders score only the senones their search has active, where the check's
// own decoder scores every one. A member votes with its path alone, so its
// path must be the one a decoder scoring every senone finds on the same
// input: each of pocketsphinx-testdata's people reading their sentence with
// white noise 10 dB below the speech (cleaned as the recognizer cleans it),
// checked for that sentence and for its first one-word change, by every
// member, against a decoder that scores every senone. Skipped when the
// package or sox is missing.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../../benchmarks/speechclips.h"
#include "media/checkcommittee.h"
#include "media/noisesuppressor.h"
#include "media/pocketsphinxrecognizer.h"
#include "media/recognizerdecoders.h"
#include "media/phonemargins.h"
#include "media/pocketsphinxlibrary.h"
#include "media/recognizerengine.h"
#include "loudrecording.h"
#include "quietengine.h"

using namespace tamsel;

namespace {

constexpr int kMembers = 3;  // Settings::loudCheckPhases

// What a path says for a member's vote: its words and where each lies.
QStringList pathOf(const CheckDecode& d) {
    QStringList out{d.found ? d.path : QStringLiteral("(no path)")};
    for (const DecodedSegment& s : d.segments)
        out << QStringLiteral("%1 %2-%3").arg(s.word).arg(s.firstFrame).arg(s.lastFrame);
    return out;
}

TEST(CheckCommitteeTest, AMemberHearsThePathOfADecoderScoringEverySenone) {
    if (const QString lacking = testdata::loudRecordingsLack(); !lacking.isEmpty())
        GTEST_SKIP() << lacking.toStdString();
    const AcousticModel model = Recognizer::installedModels().first();
    QString error;
    ASSERT_TRUE(quietEngine(&error)) << error.toStdString();
    RecognizerDecoders decoders;
    ASSERT_TRUE(decoders.create(model, true, &error)) << error.toStdString();
    std::unique_ptr<SphinxDecoder> everySenone = createCheckDecoder(model, SenoneScoring::Every, &error);
    ASSERT_TRUE(everySenone) << error.toStdString();
    CheckCommittee committee;
    ASSERT_TRUE(committee.create(model, kMembers, &error)) << error.toStdString();
    const PocketSphinxRecognizer::Settings settings;
    const WordCheckCosts costs = settings.loudCosts.value_or(settings.costs);
    QTemporaryDir scratch;
    int compared = 0;
    for (int i = 0; i < int(std::size(testdata::kRecordings)); ++i) {
        const testdata::Recording& r = testdata::kRecordings[i];
        std::string failure;
        const std::vector<int16_t> cleaned =
            testdata::loudAndCleaned(i, scratch.path(), settings.noiseSuppression.suppressDb, &failure);
        ASSERT_FALSE(cleaned.empty()) << failure;
        auto input = std::make_shared<const std::vector<int16_t>>(
            SphinxDecoder::dithered(cleaned.data(), cleaned.size()));
        // Its sentence and the sentence with one word changed, each among the others as rivals.
        QStringList targets{QString::fromUtf8(r.sentence)};
        if (*r.changed[0]) targets << QString::fromUtf8(r.changed[0]);
        for (const QString& target : targets) {
            const RivalSources rivals{model.dictionary, testdata::dialogue(i, target), settings.commonRivals,
                                      settings.numberRivals, settings.ownWordRivals};
            const LoadedPhrases phrase = loadPhrases(*decoders.grammar, {target}, rivals);
            ASSERT_TRUE(phrase.loaded) << target.toStdString();
            const WordCheck& check = phrase.checks.first();
            const auto setUp = [&](SphinxDecoder& decoder) {
                decoder.setSetting("-pip", kNoisyCheckPhoneBonus);
                decoder.setSetting("-silprob", kNoisyCheckSilenceProb);
                return setWordCheck(decoder, check, costs);
            };
            ASSERT_TRUE(setUp(*everySenone));
            committee.start(input, [&](int, SphinxDecoder& decoder, const std::vector<int16_t>& shifted) {
                CheckDecode d;
                d.phrase = setUp(decoder) ? 0 : -1;
                d.found = d.phrase == 0 && decoder.decode(kWordCheckSearch, shifted, &d.path, &d.segments);
                return d;
            });
            const std::vector<CheckDecode>& heard = committee.results();
            ASSERT_EQ(int(heard.size()), kMembers);
            for (int m = 0; m < kMembers; ++m) {
                ASSERT_EQ(heard[size_t(m)].phrase, 0) << "member " << m << " could not set up the check";
                const size_t shift = std::min(CheckCommittee::shiftOf(m, kMembers), input->size());
                const std::vector<int16_t> shifted(input->begin() + qsizetype(shift), input->end());
                CheckDecode reference;
                reference.found =
                    everySenone->decode(kWordCheckSearch, shifted, &reference.path, &reference.segments);
                EXPECT_EQ(pathOf(heard[size_t(m)]).join(u'|').toStdString(),
                          pathOf(reference).join(u'|').toStdString())
                    << r.file << " for \"" << target.toStdString() << "\", member " << m;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
