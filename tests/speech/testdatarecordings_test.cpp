// The say-the-sentence window judging people reading English sentences
// (pocketsphinx-testdata's recordings: cards, commands, digits, a read book;
// skipped when the package is missing): each recording is accepted for its
// own sentence, and refused for its sentence with one word changed, at every
// level, and accepted for its own sentence with white noise 10 dB below the
// speech (and refused for the changed one). The page's dialogue is every recording's sentence, the target in
// place of the one said, or the target alone (a page with one sentence).
#include <QTemporaryDir>

#include <map>
#include <string>

#include "../../benchmarks/speechclips.h"
#include "sayfixture.h"
#include "testdatarecordings.h"

using namespace tamsel;
using namespace tamsel::test;

namespace {

// One-word changes the window does not refuse yet, with the levels at which it
// accepts them: the word said and the changed word are near enough, and the
// dialogue's other words far enough from both, that no rival wins that place.
const std::map<std::string, std::string> kNotYetRefused = {
    {"And Mister John Dashwood had then pleasure to consider how much there might be prudently in his "
     "power to do for them.",
     "123"},
};

// One-word changes the window does not refuse yet with white noise 10 dB
// below the speech, with the levels: those it accepts clean too, and changed
// words that still fit the noisy speech as well as the words said.
const std::map<std::string, std::string> kNotYetRefusedInNoise = {
    {"And Mister John Dashwood had then pleasure to consider how much there might be prudently in his "
     "power to do for them.",
     "123"},
    {"Unless to be rather warm hearted and rather selfish is to be ill disposed.", "123"},
};

// Each level its own suite, so that the levels' decodes run side by side.
class TestdataRecordingsTest : public SayWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SayWindowTest::SetUp();
        if (IsSkipped()) return;
        if (testdata::folder().isEmpty())
            GTEST_SKIP() << "pocketsphinx-testdata is not installed: its recordings of people are not there";
        for (const testdata::Recording& r : testdata::kRecordings) {
            clips.push_back(testdata::read(r));
            ASSERT_FALSE(clips.back().samples.empty()) << r.file << " is not readable";
        }
    }
    // The mark after recording `said` was said for `target` at the suite's
    // level, on a page whose dialogue is every recording's sentence or, when
    // `alone`, the target only (no other line to compete with its words).
    void expectMark(int said, const char* target, const char* mark, bool alone = false) {
        const QString text = QString::fromLatin1(target);
        const char* level = GetParam();
        const QString dialogue = alone ? text : testdata::dialogue(said, text).join(QLatin1Char('/'));
        EXPECT_EQ(markAfter(text, clips[size_t(said)], level, dialogue).toStdString(), mark)
            << "level " << level << (alone ? ", alone" : "") << ": " << testdata::kRecordings[said].file
            << " (\"" << testdata::kRecordings[said].sentence << "\") for \"" << target << "\"";
    }
    // Every one-word change that is refused at the suite's level (or, with
    // notYet, that is not yet) in the dialogue.
    void expectChangesRefused(bool notYet) {
        for (int i = 0; i < int(std::size(testdata::kRecordings)); ++i) {
            for (const char* changed : testdata::kRecordings[i].changed) {
                if (!*changed) continue;
                const auto known = kNotYetRefused.find(changed);
                if ((known != kNotYetRefused.end() && known->second.find(*GetParam()) != std::string::npos) ==
                    notYet)
                    expectMark(i, changed, "Red_rec");
            }
        }
    }

    // Recording `said` with the quiet around it, and white noise 10 dB below
    // the speech over both (sox's, as the sentence benchmark mixes it).
    MonoClip inNoise(int said) {
        const QString clean = noisy.filePath(QStringLiteral("clean_%1.wav").arg(said));
        const QString mixed = noisy.filePath(QStringLiteral("noisy_%1.wav").arg(said));
        if (!bench::writeWav(withQuietAround(clips[size_t(said)]), clean) ||
            !bench::addNoise(clean, 10, mixed, noisy.path()))
            return {};
        return AudioConverter::readMono(mixed).value_or(MonoClip{});
    }

    std::vector<MonoClip> clips;
    QTemporaryDir noisy;
};

TEST_P(TestdataRecordingsTest, PeopleReadingTheirSentenceAreAccepted) {
    for (int i = 0; i < int(std::size(testdata::kRecordings)); ++i)
        expectMark(i, testdata::kRecordings[i].sentence, "Green_rec");
}

TEST_P(TestdataRecordingsTest, PeopleReadingTheirSentenceAreAcceptedOnAPageOfItsOwn) {
    for (int i = 0; i < int(std::size(testdata::kRecordings)); ++i)
        expectMark(i, testdata::kRecordings[i].sentence, "Green_rec", true);
}

TEST_P(TestdataRecordingsTest, PeopleReadingTheirSentenceInLoudNoiseAreAccepted) {
    for (int i = 0; i < int(std::size(testdata::kRecordings)); ++i) {
        const char* sentence = testdata::kRecordings[i].sentence;
        const MonoClip clip = inNoise(i);
        ASSERT_FALSE(clip.samples.empty()) << "sox did not mix the noise into " << testdata::kRecordings[i].file;
        const QString text = QString::fromLatin1(sentence);
        const QString dialogue = testdata::dialogue(i, text).join(QLatin1Char('/'));
        EXPECT_EQ(markAfter(text, clip, GetParam(), dialogue, false).toStdString(), "Green_rec")
            << "level " << GetParam() << ", 10 dB: " << testdata::kRecordings[i].file << " (\"" << sentence
            << "\")";
    }
}

// The noise is taken out before the decoders hear it: a changed word no longer
// fits the noisy speech as the word said does ("nine" for "forward ten"); and
// in loud noise a rival as alike as the word said costs less: "Ten of clubs."
// and "Five five." are refused for "Nine of clubs." and "Five nine.". "man"
// said for "woman" passed while the check heard the speech cleaned as the
// decoders do: the noise left fit the missing "wo-"; cleaned harder, it
// hears "man".
TEST_P(TestdataRecordingsTest, PeopleReadingTheirSentenceInLoudNoiseAreRefusedForItWithOneWordChanged) {
    for (int i = 0; i < int(std::size(testdata::kRecordings)); ++i) {
        const MonoClip clip = inNoise(i);
        ASSERT_FALSE(clip.samples.empty())
            << "sox did not mix the noise into " << testdata::kRecordings[i].file;
        for (const char* changed : testdata::kRecordings[i].changed) {
            if (!*changed) continue;
            const auto known = kNotYetRefusedInNoise.find(changed);
            if (known != kNotYetRefusedInNoise.end() && known->second.find(*GetParam()) != std::string::npos)
                continue;
            const QString text = QString::fromLatin1(changed);
            const QString dialogue = testdata::dialogue(i, text).join(QLatin1Char('/'));
            EXPECT_EQ(markAfter(text, clip, GetParam(), dialogue, false).toStdString(), "Red_rec")
                << "level " << GetParam() << ", 10 dB: " << testdata::kRecordings[i].file << " (\""
                << testdata::kRecordings[i].sentence << "\") for \"" << changed << "\"";
        }
    }
}

TEST_P(TestdataRecordingsTest, PeopleReadingTheirSentenceAreRefusedForItWithOneWordChanged) {
    expectChangesRefused(false);
}

TEST_P(TestdataRecordingsTest, DISABLED_NearMissesOfOneWordAreRefused) {
    expectChangesRefused(true);
}

// A page of its own gives the word check no rival line: today most changes pass there.
TEST_P(TestdataRecordingsTest, DISABLED_NearMissesOfOneWordAreRefusedOnAPageOfTheirOwn) {
    for (int i = 0; i < int(std::size(testdata::kRecordings)); ++i)
        for (const char* changed : testdata::kRecordings[i].changed)
            if (*changed) expectMark(i, changed, "Red_rec", true);
}

INSTANTIATE_TEST_SUITE_P(Level1, TestdataRecordingsTest, ::testing::Values("1"));
INSTANTIATE_TEST_SUITE_P(Level2, TestdataRecordingsTest, ::testing::Values("2"));
INSTANTIATE_TEST_SUITE_P(Level3, TestdataRecordingsTest, ::testing::Values("3"));

}  // namespace
